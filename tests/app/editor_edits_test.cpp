/*
 * Each editor edit is checked here to make exactly one undo step under its own name, and undoing
 * that step must restore the tour. Fill builds a small fixed tour, and each EditCase pairs a step
 * name with an edit to run and a check of its result. The main test runs every case on a fresh
 * session and compares the tour before and after the undo with Same. The last test checks that a
 * grid change leaves locations in place when Align is off, and gives the name of the step that
 * takes a business off the map.
 */
#include "app/document/editor_edits.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/document/map_edits.h"
#include "model/tour_node.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

// Two levels with maps, two locations off the grid's crossings, a business
// and a link.
void Fill(Tour& tour) {
    // Each level's map is named after the level, for example "Ground.png", so the Remove map case
    // can check that only level 2 loses its map.
    for (const char* name : {"Ground", "Roof"}) {
        TourLevel& level = tour.Levels.emplace_back();
        level.Name = name;
        level.Map = std::string(name) + ".png";
    }
    // Quay lands at (12.4, 87.6) and Market at (61, 39), both on level 1; the Grid settings case
    // works its expected coordinates out from these points.
    for (const float x : {12.4f, 61.0f}) {
        TourLocation& l = tour.Locations.emplace_back();
        l.Name = x < 50 ? "Quay" : "Market";
        l.Level = 1;
        l.X = x;
        l.Y = 100 - x;
    }
    // The link's Pages text is the business name, so renaming the business in the Edit business
    // case must also rewrite the link's pages.
    tour.Businesses.emplace_back().Name = "Fish Bar";
    TourLink& link = tour.Links.emplace_back();
    link.Name = "Ferries";
    link.Target = "http://ferry.example/";
    link.Pages = "Fish Bar";
}

// Compares settings, levels, locations, links, information pages and businesses; an undo counts as
// exact when all of these match.
bool Same(const Tour& a, const Tour& b) {
    return a.Settings == b.Settings && a.Levels == b.Levels && a.Locations == b.Locations && a.Links == b.Links &&
           a.InfoPages == b.InfoPages && a.Businesses == b.Businesses;
}

// step is the name UndoName must report after the edit; edit returns whether a change was made;
// made checks the changed tour before the undo.
struct EditCase {
    const char* step;
    std::function<bool(Session&)> edit;
    std::function<bool(const Tour&)> made;
};

// Each edit is one step of its own name, and undoing it gives back the tour
// it began with; every test runs with the scope check on, so the edit also
// stays inside the scope it names.
TEST(EditorEdits, EachIsOneNamedStepThatUndoes) {
    // look, options and link are built once and captured by reference by the edits below.
    TourSettings look;
    look.Colours[0] = 0x010203;
    CompileOptions options;
    options.PageExtension = "htm";
    TourLink link;
    link.Name = "Buses";
    link.Target = "http://bus.example/";
    const EditCase cases[] = {
        {"Appearance", [&](Session& s) { return ChangeAppearance(s.document, look); },
         [](const Tour& t) { return t.Settings.Colours[0] == 0x010203; }},
        {"Compile options", [&](Session& s) { return ChangeCompileOptions(s.document, options); },
         [](const Tour& t) { return t.Settings.Compile.PageExtension == "htm"; }},
        {"Edit link", [&](Session& s) { return ChangeLink(s.document, 1, link); },
         [](const Tour& t) { return t.Link(1).Name == "Buses"; }},
        {"Distance and direction",
         [](Session& s) { return ChangeDistances(s.document, 2, {.Show = true, .LargeUnit = 4, .Width = 2.5, .Height = 1.5, .Orientation = 2});
         },
         [](const Tour& t) {
             // Distances are set only on level 2, so level 1's MapWidth must still be 1.
             return t.Settings.ShowDistances && t.Settings.DistanceLargeUnit == 4 && t.Level(2).MapWidth == 2.5 &&
                    t.Level(2).MapOrientation == 2 && t.Level(1).MapWidth == 1;
         }},
        {"Grid settings",
         [](Session& s) { return ChangeGrid(s.document, {.Snap = true, .Show = true, .HLines = 10, .VLines = 4, .Align = true}); },
         // 12.4 across a grid of 4 lines goes to 0, 61 to 50; 87.6 and 39
         // down a grid of 10 to 90 and 40.
         [](const Tour& t) {
             return t.Settings.GridVLines == 4 && t.Location(1).X == 0 && t.Location(2).X == 50 &&
                    t.Location(1).Y == 90 && t.Location(2).Y == 40;
         }},
        {"Remove map", [](Session& s) { return RemoveMap(s.document, 2); },
         [](const Tour& t) { return t.Level(2).Map.empty() && !t.Level(1).Map.empty(); }},
        {"Locate business", [](Session& s) { return LocateBusiness(s.document, 1, 2); },
         [](const Tour& t) { return t.Business(1).Location == 2; }},
        {"Snap to grid", [](Session& s) { return SetSnapToGrid(s.document, false); },
         [](const Tour& t) { return !t.Settings.SnapToGrid; }},
        {"Change pages", [](Session& s) { return ChangeItemPages(s.document, *NodeOfKey("L01"), "Quay", false); },
         [](const Tour& t) { return t.Link(1).Pages == "Quay" && !t.Link(1).AllPages; }},
        {"Change pages", [](Session& s) { return ChangeItemPages(s.document, *NodeOfKey("X02"), "Market", true); },
         [](const Tour& t) { return t.Settings.Features[2].FeaturePages == "Market" && t.Settings.Features[2].FeatureAllPages; }},
        {"Edit scene",
         [](Session& s) {
             // The location is copied, one scene's info is changed on the copy, and the whole
             // location is stored back.
             TourLocation edited = s.tour().Location(2);
             edited.Scenes[3].SceneInfo = "Stalls";
             return StoreEditedScene(s.document, 2, edited);
         },
         [](const Tour& t) { return t.Location(2).Scenes[3].SceneInfo == "Stalls"; }},
        {"Edit business",
         [](Session& s) {
             TourBusiness renamed = s.tour().Business(1);
             renamed.Name = "Chip Shop";
             return StoreBusiness(s, 1, renamed);
         },
         // A new name changes in the pages texts too.
         [](const Tour& t) { return t.Business(1).Name == "Chip Shop" && t.Link(1).Pages == "Chip Shop"; }},
        {"Add information page",
         [](Session& s) {
             TourInfoPage page;
             page.Name = "History";
             return StoreInfoPage(s, 1, page);
         },
         [](const Tour& t) { return t.InfoPageCount() == 1 && t.InfoPage(1).Name == "History"; }},
        {"Show grid", [](Session& s) { return SetShowGrid(s.document, true); },
         [](const Tour& t) { return t.Settings.ShowGrid; }},
    };
    // Each case gets a fresh session with snapping on and the grid hidden, so turning snap off and
    // showing the grid are real changes.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.step);
        test::TestSession t;
        Fill(t.tour());
        t.tour().Settings.SnapToGrid = true;
        t.tour().Settings.ShowGrid = false;
        // The copy is taken before the edit. After one Undo the tour must match it and CanUndo
        // must be false, which shows the edit pushed a single step.
        const Tour before = t.session.tour();
        ASSERT_TRUE(c.edit(t.session));
        EXPECT_TRUE(c.made(t.session.tour()));
        EXPECT_EQ(t.session.document.UndoName(), c.step);
        ASSERT_TRUE(t.session.document.Undo());
        EXPECT_TRUE(Same(t.session.tour(), before));
        EXPECT_FALSE(t.session.document.CanUndo());
    }
}

TEST(EditorEdits, AGridWithoutAligningLeavesTheLocationsWhereTheyAre) {
    test::TestSession t;
    Fill(t.tour());
    // Align is left unset, so the grid settings change while location 1 stays at 12.4 instead of
    // moving to 0.
    ASSERT_TRUE(ChangeGrid(t.session.document, {.Snap = true, .HLines = 10, .VLines = 4}));
    EXPECT_FLOAT_EQ(t.session.tour().Location(1).X, 12.4f);
    EXPECT_EQ(t.session.tour().Settings.GridHLines, 10);
    // Taking a business off the map names its step for what it does.
    t.tour().Businesses[0].Location = 1;
    // Location 0 takes the business off the map, and its step gets a different name from "Locate
    // business".
    ASSERT_TRUE(LocateBusiness(t.session.document, 1, 0));
    EXPECT_EQ(t.session.document.UndoName(), "Do not locate business");
}

}  // namespace
}  // namespace roamlet
