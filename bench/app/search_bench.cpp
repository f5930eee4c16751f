// Find and replace, the tour information text and the navigation check on
// a tour at every limit. "quay" is in every location's name and in every
// long text, so the search finds it nearly everywhere and the replacement
// renames every location. Each is run RUNS times (default 3); the best and
// worst times are printed. The aim is under 100 ms each.
//
//   search_bench [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/queries/navigation_check.h"
#include "app/document/session.h"
#include "app/queries/text_search.h"
#include "app/queries/tour_statistics.h"
#include "bench/tourfile/generate_tour.h"
#include "model/scenes.h"
#include "support/scripted_host.h"

namespace {

using namespace roamlet;
using Clock = std::chrono::steady_clock;

void Time(const char* what, int runs, const std::function<std::string()>& run) {
    std::vector<double> ms;
    std::string figure;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        figure = run();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-24s best %8.1f ms   worst %8.1f ms   %s%s\n", what, ms.front(), ms.back(), figure.c_str(),
                ms.front() < 100 ? "" : "   (over 100 ms)");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    Tour limit = bench::GenerateLimitTour();
    UpdateAllConnections(limit);

    SearchOptions options;
    options.Find = "quay";
    options.Replacement = "wharf";

    Time("find", runs, [&] {
        const SearchResult r = FindText(limit, options);
        return std::to_string(r.Finds.size()) + " places" + (r.TooManyFinds ? " (stopped at the limit)" : "");
    });
    SearchOptions nowhere = options;
    nowhere.Find = "nowhere to be found";
    Time("find nothing", runs, [&] { return std::to_string(FindText(limit, nowhere).Finds.size()) + " places"; });

    // Every run replaces in a session of its own, made beforehand, so that
    // each has the same work and only the replacement is timed.
    test::ScriptedHost host;
    MemorySettingsStore store;
    std::vector<std::unique_ptr<Session>> sessions;
    for (int i = 0; i < runs; ++i) {
        sessions.push_back(std::make_unique<Session>(host, store));
        sessions.back()->document.Reset(limit);
    }
    int next = 0;
    Time("replace all", runs, [&] {
        Session& session = *sessions[static_cast<size_t>(next++)];
        const SearchResult r = ReplaceText(session, options);
        return std::to_string(r.Finds.size()) + " places, " + std::to_string(session.document.StepCount()) + " step";
    });
    Time("statistics", runs, [&] {
        return std::to_string(TourStatistics(limit, [](std::string_view) { return std::optional<std::uint64_t>(); })
                                  .size()) +
               " characters";
    });
    Time("navigation", runs, [&] { return std::to_string(CheckNavigation(limit).size()) + " entries"; });
    // Every button left to the automatic choice: the forward buttons look
    // for the nearest location in their direction.
    Tour automatic = limit;
    for (TourLocation& location : automatic.Locations)
        for (TourScene& scene : location.Scenes) {
            scene.SceneConnectionName = {};
            scene.SceneConnection = {-1, -1, -1, -1};
        }
    Time("navigation (automatic)", runs,
         [&] { return std::to_string(CheckNavigation(automatic).size()) + " entries"; });
    return 0;
}
