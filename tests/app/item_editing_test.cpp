/*
 * Tests removing, renaming and moving tour items through RemoveItem, RenameItem and MoveLevel on a
 * small fixture tour with three levels, five locations, three businesses, a link and an
 * information page. Each test follows a change into every place that refers to the item: scene
 * connections and their names, business locations, and the page lists of links and information
 * pages. Removal and rename modes choose between asking, testing without change and applying
 * quietly. Applied changes form one undo step and set TourModified, while refusals leave the tour
 * untouched. Level moves report the position the level ended at, for the window to follow.
 */
#include "app/document/item_commands.h"

#include <gtest/gtest.h>

#include "support/node_keys.h"
#include "support/pages_text.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

using test::Pages;
using test::TestSession;

// Gathers each location's level in location order, so renumbering can be compared as one vector.
std::vector<int> LevelsOfLocations(const Tour& tour) {
    std::vector<int> levels;
    for (const auto& location : tour.Locations) levels.push_back(location.Level);
    return levels;
}

// Gathers level names in order, showing where a moved or removed level went.
std::vector<std::string> NamesOfLevels(const Tour& tour) {
    std::vector<std::string> names;
    for (const auto& level : tour.Levels) names.push_back(level.Name);
    return names;
}


// Three levels P, Q, R; five locations (level in brackets): Harbour (1),
// Mill (2), Church (1), Tower (3), Quay (2); businesses at Church, Tower
// and nowhere; a link and an information page shown on several pages.
class Editing : public ::testing::Test {
protected:
    TestSession t;
    Tour& tour = t.tour();

    // The vectors index from 0 while accessors such as Location(3) count from 1, so Levels[2] is
    // R, level 3.
    void SetUp() override {
        for (const char* name : {"P", "Q", "R"}) {
            TourLevel level;
            level.Name = name;
            tour.Levels.push_back(level);
        }
        // Only R gets a map, orientation and width, so moving or clearing it can be traced.
        tour.Levels[2].Map = "r.gif";
        tour.Levels[2].MapOrientation = 3;
        tour.Levels[2].MapWidth = 250;
        const std::pair<const char*, int> places[] = {
            {"Harbour", 1}, {"Mill", 2}, {"Church", 1}, {"Tower", 3}, {"Quay", 2}};
        for (const auto& [name, level] : places) {
            TourLocation location;
            location.Name = name;
            location.Level = level;
            // Every location gets a photograph for facing 0, which makes that scene non-empty.
            location.Scenes[0].ScenePhoto = "n.jpg";
            tour.Locations.push_back(location);
        }
        // Business locations are location numbers, with 0 for none; the names come out as Shop at
        // 3, Shop at 4 and Shop at 0.
        for (int location : {3, 4, 0}) {
            TourBusiness business;
            business.Name = "Shop at " + std::to_string(location);
            business.Location = location;
            tour.Businesses.push_back(business);
        }
        TourLink link;
        link.Name = "Elsewhere";
        // The link's page list names Church, Tower and a business, so removing or renaming each
        // can be seen in it.
        link.Pages = Pages({"Home Page", "Church", "Shop at 4", "Tower"});
        tour.Links.push_back(link);
        TourInfoPage page;
        page.Name = "History";
        // church in lower case checks that matching against page names ignores case.
        page.Pages = Pages({"church", "History"});
        tour.InfoPages.push_back(page);
        // Confirmation boxes are answered Yes unless a test sets otherwise.
        t.host.defaultAnswer = AnswerYes;
    }

    // Returns the connections of one facing of a location by reference, so tests can set them
    // directly.
    std::array<int, 4>& Connections(int location, int facing = 0) {
        return tour.Location(location).Scenes[static_cast<size_t>(facing)].SceneConnection;
    }
    std::vector<std::string> LocationNames() const {
        std::vector<std::string> names;
        for (const auto& location : tour.Locations) names.push_back(location.Name);
        return names;
    }
    std::vector<int> LocationLevels() const { return LevelsOfLocations(tour); }
    std::vector<std::string> LevelNames() const { return NamesOfLevels(tour); }
};

TEST_F(Editing, RemovingALocationRenumbersEveryReference) {
    // Harbour's buttons lead to Church (3), Tower (4) facing east, Quay (5)
    // and nowhere; Tower's back button leads to Harbour.
    Connections(1) = {30, 42, 59, 0};
    // The first button's name points at Church, which is removed below; the second names Tower
    // with a facing suffix.
    tour.Location(1).Scenes[0].SceneConnectionName = {"Church", "Tower|E", "Quay|NW", "_no"};
    Connections(4) = {-1, -1, -1, 10};

    // Removing Church, location 3, asks first, and the fixture answers Yes.
    const RemoveOutcome outcome = RemoveItem(t.session, "c03"_node, RemoveAsk);

    ASSERT_TRUE(outcome.Removed);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.lastBox().prompt, "Do you want to remove the location Church?");
    EXPECT_EQ(t.host.lastBox().title, "Delete");
    EXPECT_EQ(t.host.lastBox().buttons(), MbYesNo);
    EXPECT_EQ(t.host.lastBox().defaultButton(), 1);   // No

    EXPECT_EQ(LocationNames(), (std::vector<std::string>{"Harbour", "Mill", "Tower", "Quay"}));
    // The tens of each connection give the location number: 30 pointed at Church and becomes -1,
    // 42 and 59 drop by ten to 32 and 49 as Tower and Quay move down, and 0 stays.
    EXPECT_EQ(Connections(1), (std::array<int, 4>{-1, 32, 49, 0}));
    EXPECT_EQ(tour.Location(1).Scenes[0].SceneConnectionName[0], "");    // now decided automatically
    EXPECT_EQ(tour.Location(1).Scenes[0].SceneConnectionName[1], "Tower|E");
    // Tower is now location 3 and keeps its back button at 10, since Harbour stays number 1.
    EXPECT_EQ(Connections(3), (std::array<int, 4>{-1, -1, -1, 10}));
    // Business 1 was at Church and now has no location, business 2 follows Tower from 4 to 3, and
    // business 3 stays at 0.
    EXPECT_EQ(tour.Business(1).Location, 0);
    EXPECT_EQ(tour.Business(2).Location, 3);
    EXPECT_EQ(tour.Business(3).Location, 0);
    // Church leaves the link's pages, and the lower-case church leaves the information page's
    // list, leaving only History.
    EXPECT_EQ(tour.Link(1).Pages, Pages({"Home Page", "Shop at 4", "Tower"}));
    EXPECT_EQ(tour.InfoPage(1).Pages, "History");
    EXPECT_TRUE(tour.TourModified);

    // One step of the edit history, which takes all of it back.
    EXPECT_EQ(t.session.document.UndoName(), "Remove location");
    // Undo restores locations, business positions and page lists together.
    t.session.document.Undo();
    EXPECT_EQ(LocationNames(), (std::vector<std::string>{"Harbour", "Mill", "Church", "Tower", "Quay"}));
    EXPECT_EQ(tour.Business(1).Location, 3);
    EXPECT_EQ(tour.Link(1).Pages, Pages({"Home Page", "Church", "Shop at 4", "Tower"}));
}

TEST_F(Editing, ModesDecideBetweenAskingTestingAndRemovingQuietly) {
    struct Case {
        int mode;
        int answer;
        bool removed;
        size_t boxes;
        const char* step;
    };
    // Ask with No shows a box and removes nothing; Ask with Yes removes and records a step;
    // test-only reports Removed without asking or changing anything; quiet mode removes without a
    // box.
    for (const Case& c : {Case{RemoveAsk, AnswerNo, false, 1, ""}, Case{RemoveAsk, AnswerYes, true, 1, "Remove link"},
                          Case{RemoveTestOnly, 0, true, 0, ""}, Case{RemoveQuietly, 0, true, 0, "Remove link"}}) {
        TestSession s;
        // Each case copies the fixture tour into a fresh session, so its edit history starts
        // empty.
        s.tour() = tour;
        s.host.defaultAnswer = c.answer;
        const RemoveOutcome outcome = RemoveItem(s.session, "L01"_node, c.mode);
        EXPECT_EQ(outcome.Removed, c.removed) << "mode " << c.mode;
        EXPECT_EQ(s.host.boxes.size(), c.boxes) << "mode " << c.mode;
        EXPECT_EQ(s.session.document.UndoName(), c.step) << "mode " << c.mode;
        // Only a real removal, not a test-only one, may change the link count or set TourModified.
        const bool gone = c.removed && c.mode != RemoveTestOnly;
        EXPECT_EQ(s.tour().LinkCount(), gone ? 0 : 1) << "mode " << c.mode;
        EXPECT_EQ(s.tour().TourModified, gone) << "mode " << c.mode;
    }
}

TEST_F(Editing, EmptyPartsAndTheLastLevelCannotBeRemoved) {
    // A copy cut to its first level gives the case where the last level would go.
    Tour single = tour;
    single.Levels.resize(1);
    struct Case {
        const char* key;
        bool singleLevel;
        const char* prompt;
        const char* title;
    };
    // M01 is P's empty map, S31 by its prompt is Harbour's Southeast scene with no photograph, X01
    // is an empty counter, and V01 on the single-level copy is the last level.
    const Case cases[] = {
        {"M01", false, "This the map of P is already empty.", "Delete"},
        {"S31", false, "This the scene at Harbour facing Southeast is already empty.", "Delete"},
        {"X01", false, "This the counter is already empty.", "Delete"},
        {"V01", true, "You must keep at least one level in your tour.", "Remove level"},
    };
    for (const Case& c : cases) {
        for (int mode : {RemoveAsk, RemoveTestOnly, RemoveQuietly}) {
            TestSession s;
            s.tour() = c.singleLevel ? single : tour;
            const Tour before = s.tour();
            EXPECT_FALSE(RemoveItem(s.session, Node(c.key), mode)) << c.key << " mode " << mode;
            EXPECT_EQ(s.tour().LevelCount(), before.LevelCount());
            EXPECT_EQ(s.tour().LocationCount(), before.LocationCount());
            EXPECT_FALSE(s.tour().TourModified);
            // Only the asking mode explains the refusal, with an information icon; the other modes
            // stay silent.
            if (mode != RemoveAsk) {
                EXPECT_TRUE(s.host.boxes.empty()) << c.key << " mode " << mode;
                continue;
            }
            ASSERT_EQ(s.host.boxes.size(), 1u) << c.key;
            EXPECT_EQ(s.host.lastBox().prompt, c.prompt);
            EXPECT_EQ(s.host.lastBox().title, c.title);
            EXPECT_EQ(s.host.lastBox().icon(), MbInformation);
        }
    }
}

TEST_F(Editing, KeysThatNameNothingRemovableBeepOnlyWhenAsking) {
    // Each of these keys names nothing that can be removed: asking reports a beep instead of a
    // box, and quiet mode neither removes nor beeps.
    for (const char* key : {"d", "C01", "Z03", "c09", "V00", "S81", "*"}) {
        EXPECT_TRUE(RemoveItem(t.session, Node(key), RemoveAsk).Beep) << key;
        const RemoveOutcome quiet = RemoveItem(t.session, Node(key), RemoveQuietly);
        EXPECT_FALSE(quiet.Removed) << key;
        EXPECT_FALSE(quiet.Beep) << key;
    }
    EXPECT_TRUE(t.host.boxes.empty());
    EXPECT_EQ(tour.LocationCount(), 5);
}

TEST_F(Editing, RemovingALevelTakesItsLocationsAndMovesTheHigherLevelsDown) {
    Connections(4) = {10, 20, 30, 50};   // Tower: Harbour, Mill, Church, Quay
    // Removing level P takes Harbour and Church, its two locations, with it.
    const RemoveOutcome outcome = RemoveItem(t.session, "V01"_node, RemoveAsk);
    ASSERT_TRUE(outcome.Removed);
    EXPECT_EQ(t.host.lastBox().prompt, "Do you want to remove the level P and all of its contents?");

    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"Q", "R"}));
    EXPECT_EQ(LocationNames(), (std::vector<std::string>{"Mill", "Tower", "Quay"}));
    // Mill, Tower and Quay step down a level, so 2, 3, 2 become 1, 2, 1.
    EXPECT_EQ(LocationLevels(), (std::vector<int>{1, 2, 1}));
    // Tower is now location 2; 10 and 30 pointed at the removed Harbour and Church and become -1,
    // 20 for Mill becomes 10, and 50 for Quay becomes 30.
    EXPECT_EQ(Connections(2), (std::array<int, 4>{-1, 10, -1, 30}));
    EXPECT_EQ(tour.Link(1).Pages, Pages({"Home Page", "Shop at 4", "Tower"}));
    // Business 2 followed Tower from location 4 to 2.
    EXPECT_EQ(tour.Business(2).Location, 2);

    EXPECT_EQ(t.session.document.UndoName(), "Remove level");
}

TEST_F(Editing, RemovingPartsEmptiesThemAndKeepsTheirNodes) {
    // east is a reference, so it shows the scene as it is after the removals below.
    TourScene& east = tour.Location(2).Scenes[2];
    // Mill's east scene is filled in every field and made the main scene, with connections in
    // every slot.
    east = {"e.jpg", "Ann", "http://ann.example/", "Busy", "the mill pond", {"Harbour", "", "", ""}, {10, 0, -1, 19}};
    tour.Location(2).MainScene = 2;
    // With facing 0's photograph gone, facing 5 is the only one with a photograph, which decides
    // the new main scene.
    tour.Location(2).Scenes[0].ScenePhoto.clear();
    tour.Location(2).Scenes[5].ScenePhoto = "sw.jpg";
    tour.Settings.Features[1].FeatureCode = "<b>counter</b>";

    // S22 clears Mill's east scene, M03 clears R's map and X01 clears the code of Features[1],
    // each in quiet mode.
    for (const char* key : {"S22", "M03", "X01"}) {
        const RemoveOutcome outcome = RemoveItem(t.session, Node(key), RemoveQuietly);
        ASSERT_TRUE(outcome.Removed) << key;
    }
    EXPECT_EQ(east.ScenePhoto + east.ScenePhotoAuthor + east.ScenePhotoHomePage + east.SceneInfo + east.SceneFacing,
              "");
    EXPECT_EQ(east.SceneConnection, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(east.SceneConnectionName[0], "");
    EXPECT_EQ(tour.Location(2).MainScene, 5);   // the first facing left with a photograph
    EXPECT_EQ(tour.Level(3).Map, "");
    EXPECT_EQ(tour.Level(3).MapWidth, 250);     // only the picture goes
    EXPECT_EQ(tour.Settings.Features[1].FeatureCode, "");
}

TEST_F(Editing, RemovedPagesLeaveEveryPagesText) {
    // Removing business 2, Shop at 4, drops it from the link's pages and keeps the other entries
    // in order.
    ASSERT_TRUE(RemoveItem(t.session, "b02"_node, RemoveQuietly));
    EXPECT_EQ(tour.Link(1).Pages, Pages({"Home Page", "Church", "Tower"}));
    ASSERT_TRUE(RemoveItem(t.session, "b01"_node, RemoveQuietly));

    // A second information page lists History, so removing page 1 must also clear it from another
    // page's list, leaving only Home Page in what is now page 1.
    TourInfoPage second;
    second.Name = "Walks";
    second.Pages = Pages({"Home Page", "History"});
    tour.InfoPages.push_back(second);
    ASSERT_TRUE(RemoveItem(t.session, "i01"_node, RemoveQuietly));
    EXPECT_EQ(tour.InfoPage(1).Pages, "Home Page");
}

TEST_F(Editing, RenamingALocationFollowsItIntoPagesAndConnections) {
    // Connection names that match Church in any case are renamed, a suffix after | is kept with
    // the spaces around the bar dropped, and Churchyard only starts with the name, so it stays.
    tour.Location(1).Scenes[0].SceneConnectionName = {"church", "Church | se", "Churchyard", ""};
    std::string name = "  St Mary's ";
    // C13 renames Church, location 3, and the name passed in comes back trimmed.
    ASSERT_TRUE(RenameItem(t.session, "C13"_node, name, RenameApply));
    EXPECT_EQ(name, "St Mary's");
    EXPECT_EQ(tour.Location(3).Name, "St Mary's");
    EXPECT_EQ(tour.Link(1).Pages, Pages({"Home Page", "St Mary's", "Shop at 4", "Tower"}));
    EXPECT_EQ(tour.InfoPage(1).Pages, Pages({"St Mary's", "History"}));
    EXPECT_EQ(tour.Location(1).Scenes[0].SceneConnectionName,
              (std::array<Text, 4>{"St Mary's", "St Mary's|se", "Churchyard", ""}));
    EXPECT_TRUE(tour.TourModified);
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(Editing, EachKindOfItemTakesItsName) {
    struct Case {
        const char* key;
        const char* name;
        std::function<Text(const Tour&)> stored;
    };
    // D3 names the tour itself, whose name lives in Settings.TourName.
    const Case cases[] = {
        {"b01", "Bakery", [](const Tour& x) { return x.Business(1).Name; }},
        {"i01", "Legends", [](const Tour& x) { return x.InfoPage(1).Name; }},
        {"L01", "Elsewhere <b>", [](const Tour& x) { return x.Link(1).Name; }},
        {"V02", "Cellar", [](const Tour& x) { return x.Level(2).Name; }},
        {"D3", "Old Town", [](const Tour& x) { return x.Settings.TourName; }},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_TRUE(RenameItem(t.session, Node(c.key), name, RenameQuietly)) << c.key;
        EXPECT_EQ(c.stored(tour), c.name) << c.key;
    }
    // Renaming information page 1 also renames its own entry in its page list, from History to
    // Legends.
    EXPECT_EQ(tour.InfoPage(1).Pages, Pages({"church", "Legends"}));
}

TEST_F(Editing, RenameRefusals) {
    struct Case {
        const char* key;
        const char* name;
        int mode;
        const char* message;   // "" for none
    };
    // Empty names are refused with a box when applied and silently when quiet; maps, counters and
    // missing locations refuse without a box; a clash with a page name shows its box even in quiet
    // mode; level q clashes with Q ignoring case.
    const Case cases[] = {
        {"c01", "", RenameApply, "You must enter a name."},
        {"*", "", RenameApply, "You must enter a name for your virtual tour."},
        {"c01", "", RenameQuietly, ""},
        {"M01", "Plan", RenameApply, ""},
        {"X01", "Plan", RenameApply, ""},
        {"c09", "Plan", RenameApply, ""},
        {"c01", "Mill", RenameApply,
         "The name you have chosen conflicts with the name of an existing page.\r\nPlease choose a different one."},
        {"c01", "History", RenameQuietly,
         "The name you have chosen conflicts with the name of an existing page.\r\nPlease choose a different one."},
        {"V01", "q", RenameApply,
         "The name you have chosen conflicts with the name of an existing level.\r\nPlease choose a different one."},
    };
    for (const Case& c : cases) {
        TestSession s;
        s.tour() = tour;
        std::string name = c.name;
        EXPECT_FALSE(RenameItem(s.session, Node(c.key), name, c.mode)) << c.key << " " << c.name;
        // Each refusal leaves the names untouched and the tour unmodified.
        EXPECT_EQ(s.tour().Location(1).Name, "Harbour");
        EXPECT_EQ(s.tour().Level(1).Name, "P");
        EXPECT_FALSE(s.tour().TourModified);
        if (*c.message == '\0') {
            EXPECT_TRUE(s.host.boxes.empty()) << c.key << " " << c.name;
        } else {
            ASSERT_EQ(s.host.boxes.size(), 1u) << c.key << " " << c.name;
            EXPECT_EQ(s.host.lastBox().prompt, c.message);
            EXPECT_EQ(s.host.lastBox().icon(), MbExclamation);
        }
    }
}

TEST_F(Editing, TestModeTakesTheKeyAsItIs) {
    // Test mode only says whether a key could be renamed: b03 and V03 exist, V04 is past the three
    // levels, and a map cannot be renamed.
    const std::pair<const char*, bool> cases[] = {
        {"c01", true}, {"C01", false}, {"b03", true}, {"i01", true}, {"L01", true}, {"V03", true},
        {"*", true},   {"d", false},   {"M01", false}, {"V04", false}, {"Z00", false},
    };
    for (const auto& [key, renamable] : cases) {
        std::string name;
        EXPECT_EQ(RenameItem(t.session, Node(key), name, RenameTestOnly), renamable) << key;
    }
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(Editing, TheRenameCommandAsksForTheName) {
    // Three queued answers: a padded name, a cancel and a blank.
    t.host.inputAnswers = {std::string("  Quayside  "), std::nullopt, std::string("   ")};
    std::string name;
    ASSERT_TRUE(RenameItem(t.session, "C05"_node, name, RenameAsk));
    ASSERT_EQ(t.host.inputs.size(), 1u);
    EXPECT_EQ(t.host.inputs[0].prompt, "Please enter a new name:");
    EXPECT_EQ(t.host.inputs[0].title, "Rename location");
    // The prompt offers the current name, and the answer is trimmed before use.
    EXPECT_EQ(t.host.inputs[0].defaultText, "Quay");
    EXPECT_EQ(tour.Location(5).Name, "Quayside");
    EXPECT_EQ(name, "Quayside");

    EXPECT_FALSE(RenameItem(t.session, "V01"_node, name, RenameAsk));   // cancelled
    EXPECT_FALSE(RenameItem(t.session, "V01"_node, name, RenameAsk));   // blank
    EXPECT_EQ(tour.Level(1).Name, "P");
    EXPECT_TRUE(t.host.boxes.empty());

    EXPECT_FALSE(RenameItem(t.session, "M01"_node, name, RenameAsk));   // nothing to ask for
    EXPECT_EQ(t.host.inputs.size(), 3u);
}

TEST_F(Editing, MovingALevelTakesItsMapAndLocationsAlong) {
    // Moving level 3 to position 1 renumbers every location: Tower on R goes to 1 and those on P
    // and Q move up one, so 1, 2, 1, 3, 2 become 2, 3, 2, 1, 3.
    const LevelMove move = MoveLevel(t.session, 3, 1);
    ASSERT_TRUE(move.Moved);
    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"R", "P", "Q"}));
    EXPECT_EQ(LocationLevels(), (std::vector<int>{2, 3, 2, 1, 3}));
    // Map, orientation and width travel with R to its new position.
    EXPECT_EQ(tour.Level(1).Map, "r.gif");
    EXPECT_EQ(tour.Level(1).MapOrientation, 3);
    EXPECT_EQ(tour.Level(1).MapWidth, 250);
    EXPECT_EQ(move.To, 1);
    EXPECT_TRUE(tour.TourModified);
    EXPECT_TRUE(t.host.boxes.empty());
    EXPECT_TRUE(t.window.calls.empty());   // the window follows from the result
}

TEST_F(Editing, LevelMovesBetweenPositions) {
    struct Case {
        int from, to;
        std::vector<std::string> levels;
        std::vector<int> locationLevels;   // Harbour, Mill, Church, Tower, Quay
        int position;
    };
    // Moving 1 to 2 and 2 to 1 both swap P and Q; 1 to 9 is clamped to the last position, 3; 2 to
    // 2 counts as moved but changes nothing.
    const Case cases[] = {
        {1, 2, {"Q", "P", "R"}, {2, 1, 2, 3, 1}, 2},
        {2, 1, {"Q", "P", "R"}, {2, 1, 2, 3, 1}, 1},
        {1, 3, {"Q", "R", "P"}, {3, 1, 3, 2, 1}, 3},
        {1, 9, {"Q", "R", "P"}, {3, 1, 3, 2, 1}, 3},
        {2, 2, {"P", "Q", "R"}, {1, 2, 1, 3, 2}, 2},
    };
    for (const Case& c : cases) {
        TestSession s;
        s.tour() = tour;
        const LevelMove move = MoveLevel(s.session, c.from, c.to);
        ASSERT_TRUE(move.Moved);
        EXPECT_EQ(NamesOfLevels(s.tour()), c.levels) << c.from << " to " << c.to;
        EXPECT_EQ(LevelsOfLocations(s.tour()), c.locationLevels) << c.from << " to " << c.to;
        EXPECT_EQ(move.To, c.position);
    }
    // Level 0, a level past the three and target 0 are refused, and the order stays P, Q, R.
    for (const auto& [from, to] : {std::pair{0, 1}, std::pair{4, 1}, std::pair{1, 0}})
        EXPECT_FALSE(MoveLevel(t.session, from, to).Moved) << from << " to " << to;
    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"P", "Q", "R"}));
}

}  // namespace
}  // namespace roamlet
