/*
 * Tests CheckNavigation, which reads a tour's resolved scene connections and reports, in a fixed
 * order, scenes with no way on, one-way links, locations nobody leads to, and levels with no way
 * in or out. The fixture builds scenes whose buttons all lead nowhere, then joins a few forward
 * buttons by name. Every check first runs UpdateAllConnections, which turns those names into
 * connection numbers. Entries formats each result as its NodeKey followed by its text.
 */
#include "app/queries/navigation_check.h"

#include <gtest/gtest.h>

#include "model/scenes.h"

namespace roamlet {
namespace {

// Ground: Harbour (north and south scenes), Pier (north), Store (no
// scenes); Roof: Tower (north). Every button leads nowhere unless joined.
class Navigation : public ::testing::Test {
protected:
    Tour tour;

    void SetUp() override {
        tour.Levels.resize(2);
        tour.Levels[0].Name = "Ground";
        tour.Levels[1].Name = "Roof";
        Add("Harbour", 1, {North, South});
        Add("Pier", 1, {North});
        Add("Tower", 2, {North});
        Add("Store", 1, {});
        // Harbour and Pier lead to each other, and Tower leads to Harbour with nothing leading
        // back. Store has no scenes and is never reported.
        Join(1, North, "Pier|North");
        Join(2, North, "Harbour|North");
        Join(3, North, "Harbour|North");
    }

    void Add(const char* name, int level, std::initializer_list<int> facings) {
        TourLocation l;
        l.Name = name;
        l.Level = level;
        for (int f : facings) {
            // Scenes are indexed by facing, so a facing constant selects the scene directly.
            TourScene& scene = l.Scenes[static_cast<size_t>(f)];
            scene.ScenePhoto = "photo.jpg";
            // Filling every slot with "_none" makes each button lead nowhere until Join sets one.
            scene.SceneConnectionName.fill("_none");
        }
        tour.Locations.push_back(l);
    }

    // The forward button of the scene leads to `target` ("Name|Facing").
    void Join(int location, int facing, const char* target) {
        tour.Location(location).Scenes[static_cast<size_t>(facing)].SceneConnectionName[SlotForward] = target;
    }

    std::vector<std::string> Entries() {
        UpdateAllConnections(tour);
        std::vector<std::string> lines;
        for (const NavigationEntry& e : CheckNavigation(tour)) lines.push_back(NodeKey(e.Node) + " " + e.Text);
        return lines;
    }
};

TEST_F(Navigation, FindsEachKindOfProblem) {
    const std::vector<std::string> expected = {
        "S41 Harbour, facing South: no button leads anywhere.",
        "S03 Tower, facing North leads to Harbour, but no scene of Harbour leads back.",
        "c03 No button of another location leads to Tower.",
        "V02 Level 'Roof': no button of another level leads onto it.",
        "V01 Level 'Ground': no button leads from it to another level.",
    };
    EXPECT_EQ(Entries(), expected);
}

TEST_F(Navigation, NamesTheLocationAndFacingOfEachEntry) {
    UpdateAllConnections(tour);
    const std::vector<NavigationEntry> entries = CheckNavigation(tour);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].Problem, NavigationProblem::DeadEnd);
    // Location and Other are numbered from 1. For the one-way entry, Other is the target location,
    // Harbour = 1. For entries[3], the Roof level entry, it is the level number 2.
    EXPECT_EQ(entries[0].Location, 1);
    EXPECT_EQ(entries[0].Facing, South);
    EXPECT_EQ(entries[1].Problem, NavigationProblem::OneWay);
    EXPECT_EQ(entries[1].Other, 1);
    EXPECT_EQ(entries[3].Other, 2);
}

TEST_F(Navigation, AConnectedTourHasNoEntries) {
    // This one button clears all five problems. Harbour's south scene now leads on, Tower gains a
    // way in, so its link to Harbour is no longer one-way, Roof gains a way in, and Ground a way
    // out.
    Join(1, South, "Tower|North");
    EXPECT_EQ(Entries(), std::vector<std::string>{});
}

TEST_F(Navigation, TurningWithinALocationIsAWayOnButNoWayIn) {
    // Harbour's south scene turns to its north scene with the left button.
    tour.Location(1).Scenes[South].SceneConnectionName[SlotLeft] = "Harbour|North";
    const std::vector<std::string> entries = Entries();
    ASSERT_FALSE(entries.empty());
    // The dead-end entry for Harbour's south scene is gone, yet Tower's link is still reported as
    // one-way. A turn to another scene of the same location counts as a way on but not as a way
    // back.
    EXPECT_EQ(entries[0], "S03 Tower, facing North leads to Harbour, but no scene of Harbour leads back.");
}

TEST_F(Navigation, ATourWithoutButtonsHasNoEntries) {
    // With navigation type 0 the tour has no buttons, and nothing is reported.
    tour.Settings.NavigationType = 0;
    EXPECT_EQ(Entries(), std::vector<std::string>{});
}

}  // namespace
}  // namespace roamlet
