// Following every scene button of a tour to find where navigation fails.
#include "app/queries/navigation_check.h"

#include <algorithm>
#include <set>
#include <utility>

#include "model/item_keys.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

namespace {

std::string SceneName(const Tour& tour, int location, int facing) {
    return tour.Location(location).Name + ", facing " + FacingName(facing);
}

std::string LevelName(const Tour& tour, int level) {
    return "Level '" + tour.Level(level).Name + "'";
}

// Where the buttons of each scene lead, found once.
struct Graph {
    // For each location (0-based), the scenes with a photo and, for each,
    // the locations its buttons reach.
    struct Scene {
        int Facing = 0;
        std::vector<int> Targets;   // location numbers, may repeat
    };
    std::vector<std::vector<Scene>> Locations;
};

// Each of the eight facings with a photo becomes a scene. Each of its four button slots is
// resolved as the pages resolve it, and a slot reaching no location (0 or less) adds no target. A
// location without photos ends up with an empty scene list.
Graph FollowButtons(const Tour& tour) {
    Graph graph;
    graph.Locations.resize(static_cast<size_t>(tour.LocationCount()));
    for (int n = 1; n <= tour.LocationCount(); ++n) {
        for (int facing = 0; facing < 8; ++facing) {
            if (tour.Location(n).Scenes[static_cast<size_t>(facing)].ScenePhoto.empty()) continue;
            Graph::Scene scene{facing, {}};
            for (int slot = 0; slot < 4; ++slot) {
                const SceneRef to = ResolveConnection(tour, n, facing, slot);
                if (to.Location > 0) scene.Targets.push_back(to.Location);
            }
            graph.Locations[static_cast<size_t>(n - 1)].push_back(std::move(scene));
        }
    }
    return graph;
}

int LevelOf(const Tour& tour, int location) {
    const int level = tour.Location(location).Level;
    // A level number outside 1..LevelCount becomes 0, a slot that the level checks skip.
    return level >= 1 && level <= tour.LevelCount() ? level : 0;
}

}  // namespace

std::vector<NavigationEntry> CheckNavigation(const Tour& tour) {
    std::vector<NavigationEntry> entries;
    // Navigation type 0 ends the check before any buttons are followed.
    if (tour.Settings.NavigationType == 0) return entries;
    const Graph graph = FollowButtons(tour);
    const int count = tour.LocationCount();
    auto scenesOf = [&](int n) -> const std::vector<Graph::Scene>& { return graph.Locations[static_cast<size_t>(n - 1)]; };

    // Pairs (from, to) of different locations some button joins.
    std::set<std::pair<int, int>> joined;
    // Buttons leading back to their own location are left out of joined, so they count neither for
    // the one-way test nor for reaching a location.
    for (int n = 1; n <= count; ++n)
        for (const Graph::Scene& scene : scenesOf(n))
            for (int to : scene.Targets)
                if (to != n) joined.emplace(n, to);

    for (int n = 1; n <= count; ++n) {
        for (const Graph::Scene& scene : scenesOf(n)) {
            // A scene with at least one target is not a dead end, even when that target is its own
            // location.
            if (!scene.Targets.empty()) continue;
            entries.push_back({NavigationProblem::DeadEnd, n, scene.Facing, 0, {NodeKind::Scene, scene.Facing, n},
                               SceneName(tour, n, scene.Facing) + ": no button leads anywhere."});
        }
    }

    for (int n = 1; n <= count; ++n) {
        std::set<int> reported;
        for (const Graph::Scene& scene : scenesOf(n)) {
            for (int to : scene.Targets) {
                // A pair is one way when no scene of the target leads back. The reported set keeps
                // each target once per location: three scenes of location 2 leading to 5 give one
                // entry, on the first of those scenes.
                if (to == n || joined.contains({to, n}) || !reported.insert(to).second) continue;
                entries.push_back({NavigationProblem::OneWay, n, scene.Facing, to, {NodeKind::Scene, scene.Facing, n},
                                   SceneName(tour, n, scene.Facing) + " leads to " + tour.Location(to).Name +
                                       ", but no scene of " + tour.Location(to).Name + " leads back."});
            }
        }
    }

    std::vector<bool> reached(static_cast<size_t>(count) + 1, false);
    // Since joined holds no self-pairs, only buttons from other locations mark a location reached.
    // A location without photo scenes is never reported.
    for (const auto& [from, to] : joined) reached[static_cast<size_t>(to)] = true;
    for (int n = 1; n <= count; ++n) {
        if (reached[static_cast<size_t>(n)] || scenesOf(n).empty()) continue;
        entries.push_back({NavigationProblem::Unreachable, n, -1, 0, TourNode{NodeKind::Location, 0, n},
                           "No button of another location leads to " + tour.Location(n).Name + "."});
    }

    // Levels: only those with scenes, and only when two or more have them.
    const int levels = tour.LevelCount();
    std::vector<bool> hasScenes(static_cast<size_t>(levels) + 1), wayIn(hasScenes), wayOut(hasScenes);
    for (int n = 1; n <= count; ++n)
        if (!scenesOf(n).empty()) hasScenes[static_cast<size_t>(LevelOf(tour, n))] = true;
    for (const auto& [from, to] : joined) {
        // Only pairs crossing levels count: a button from level 1 to level 2 gives level 1 a way
        // out and level 2 a way in.
        const int a = LevelOf(tour, from), b = LevelOf(tour, to);
        if (a == b) continue;
        wayOut[static_cast<size_t>(a)] = true;
        wayIn[static_cast<size_t>(b)] = true;
    }
    // With fewer than two levels holding scenes, a level has nowhere to go, so no level entries
    // are made.
    if (std::count(hasScenes.begin() + 1, hasScenes.end(), true) < 2) return entries;
    // All NoWayIn entries come before all NoWayOut entries, each group in level order.
    for (const NavigationProblem problem : {NavigationProblem::NoWayIn, NavigationProblem::NoWayOut}) {
        const bool in = problem == NavigationProblem::NoWayIn;
        for (int level = 1; level <= levels; ++level) {
            const auto l = static_cast<size_t>(level);
            if (!hasScenes[l] || (in ? wayIn[l] : wayOut[l])) continue;
            entries.push_back({problem, 0, -1, level, TourNode{NodeKind::Level, 0, level},
                               LevelName(tour, level) + (in ? ": no button of another level leads onto it."
                                                            : ": no button leads from it to another level.")});
        }
    }
    return entries;
}

}  // namespace roamlet
