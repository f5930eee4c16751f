/*
 * Tests the commit side of the property panel. Text typed into a row, a list choice or a check box
 * is checked, normalised and stored in the tour as one named undo step, or else refused with a
 * message box and no step. The fixture builds one level, location, information page, business and
 * link, and sends row-0 renames through RenameItem, so names face the same checks as any rename.
 * Commit reports the text as stored, which is how the tests see rounding, clamping, trimming and
 * separator changes.
 */
#include "app/rules/panel_commit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/document/item_commands.h"
#include "app/rules/tour_details_rules.h"
#include "model/values.h"
#include "support/node_keys.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TestSession;

class PanelCommit : public ::testing::Test {
protected:
    TestSession t;
    // Passed to every commit. Rename is set in SetUp, while Snap is set only by the snapping test.
    PanelCommitHooks hooks;

    void SetUp() override {
        Tour& tour = t.tour();
        TourLevel level;
        level.Name = "Ground";
        level.MapWidth = 2;
        // Width 2 in unit 3, the unit the map size test treats as kilometres.
        level.MapWidthUnits = 3;
        tour.Levels.push_back(level);
        TourLocation location;
        location.Name = "Quay";
        location.X = 10;
        location.Y = 20;
        // Level 1 is the level pushed above, because Level and Location take numbers that start at
        // 1.
        location.Level = 1;
        tour.Locations.push_back(location);
        TourInfoPage page;
        page.Name = "History";
        tour.InfoPages.push_back(page);
        TourBusiness business;
        business.Name = "Fish Bar";
        tour.Businesses.push_back(business);
        TourLink link;
        link.Name = "Ferries";
        link.Target = "http://ferry.example/";
        link.LinkType = 1;
        tour.Links.push_back(link);
        // The name is passed by reference, so the hook can change it in place before the row
        // reports it.
        hooks.Rename = [this](const TourNode& node, std::string& name) {
            return RenameItem(t.session, node, name, RenameApply);
        };
    }
    const Tour& tour() { return t.session.tour(); }

    // Commits `typed` into a row; the text as stored, or "refused".
    std::string Commit(const char* key, int row, std::string typed) {
        // Starts at 1, matching the fixture link's LinkType. It is passed by reference to the
        // commit.
        int linkType = 1;
        // On success typed holds the stored form, so the caller sees any normalisation.
        if (!CommitPanelText(t.session, Node(key), row, typed, linkType, hooks)) return "refused";
        return typed;
    }
};

TEST_F(PanelCommit, CoordinatesAreRoundedClampedAndSnapped) {
    // Typed coordinates are rounded to three decimals: 50.1234 becomes 50.123.
    EXPECT_EQ(Commit("c01", 1, "50.1234"), "50.123");
    EXPECT_FLOAT_EQ(tour().Location(1).X, 50.123f);
    // Coordinates are clamped to 0-100, so 120 is stored as 100.
    EXPECT_EQ(Commit("c01", 2, "120"), "100");
    EXPECT_FLOAT_EQ(tour().Location(1).Y, 100.0f);

    // A grid of 50 divisions snaps the one coordinate typed.
    hooks.Snap = [](MapPercent p) { return MapPercent{std::round(p.X / 2) * 2, std::round(p.Y / 2) * 2}; };
    // Y is set to 33.3 by a separate edit. The snap would make Y 34 (33.3/2 = 16.65, which rounds
    // to 17, times 2), so Y staying 33.3 proves that only the typed X is snapped: 50.123/2 rounds
    // to 25, times 2 gives 50.
    t.session.document.Edit("Move", EditScope::Item(Collection::Locations, 1),
                            [](Tour& tour, ItemMoves&) { tour.Location(1).Y = 33.3f; });
    EXPECT_EQ(Commit("c01", 1, "50.1234"), "50");
    EXPECT_FLOAT_EQ(tour().Location(1).X, 50.0f);
    EXPECT_FLOAT_EQ(tour().Location(1).Y, 33.3f);
}

// A non-number is refused for both a coordinate row and a map size row. Each refusal shows one box
// and adds no step.
TEST_F(PanelCommit, NumbersThatAreNotNumbersAreRefused) {
    const size_t steps = t.session.document.StepCount();
    EXPECT_EQ(Commit("c01", 1, "east"), "refused");
    EXPECT_EQ(Commit("R01", 2, "wide"), "refused");
    ASSERT_EQ(t.host.boxes.size(), 2u);
    EXPECT_EQ(t.host.boxes[0].prompt, "Please enter a number.");
    EXPECT_EQ(t.session.document.StepCount(), steps);
}

TEST_F(PanelCommit, MapSizesKeepToTheirUnit) {
    // Row 2 is Map width. A kilometre value below one metre is raised to 0.001.
    EXPECT_EQ(Commit("R01", 2, "0.0001"), "0.001");   // 1 metre in kilometres
    EXPECT_DOUBLE_EQ(tour().Level(1).MapWidth, 0.001);
    // Row 3 is Map height. 1e20 is held at 1e12, and the stored text is that limit in
    // FormatPlainNumber form.
    EXPECT_EQ(Commit("R01", 3, "1e20"), FormatPlainNumber(1e12));
    // Choosing metres for a width of 0.001 km holds it at 1 metre.
    EXPECT_TRUE(CommitPanelList(t.session, "R01"_node, 2, 0));
    EXPECT_EQ(tour().Level(1).MapWidthUnits, 0);
    EXPECT_DOUBLE_EQ(tour().Level(1).MapWidth, 1);
    EXPECT_EQ(t.session.document.UndoName(), "Edit map width units");
}

TEST_F(PanelCommit, TextRowsAreCheckedAndStoredAsOneNamedStep) {
    // Each semicolon becomes a comma and the spacing is left as typed.
    EXPECT_EQ(Commit("c01", 3, "boats; fish;nets"), "boats, fish,nets");
    EXPECT_EQ(tour().Location(1).Keywords, "boats, fish,nets");
    // The step name comes from the row caption, here "Keywords".
    EXPECT_EQ(t.session.document.UndoName(), "Edit keywords");
    EXPECT_TRUE(t.session.document.Undo());
    EXPECT_EQ(tour().Location(1).Keywords, "");

    // Leading and trailing spaces are trimmed before storing.
    EXPECT_EQ(Commit("B01", 2, "  Chips  "), "Chips");
    EXPECT_EQ(tour().Business(1).ShortInfo, "Chips");
    // Business keywords forbid ':'.
    EXPECT_EQ(Commit("b01", 3, "fish:chips"), "refused");
    // Row 0 of B31 is Tel, not a name row, so the Rename hook leaves the business name alone.
    EXPECT_EQ(Commit("B31", 0, "0123 456"), "0123 456");   // the telephone row renames nothing
    EXPECT_EQ(tour().Business(1).Telephone, "0123 456");
    EXPECT_EQ(tour().Business(1).Name, "Fish Bar");
    EXPECT_EQ(Commit("D2", 0, "Ann"), "Ann");
    EXPECT_EQ(tour().Settings.AuthorName, "Ann");
    EXPECT_EQ(Commit("D0", 1, "Old Harbour"), "Old Harbour");
    EXPECT_EQ(tour().Settings.AreaName, "Old Harbour");
    // Place name forbids '<'. The home page row then refuses "bad<address" too, and the stored
    // home page stays empty.
    EXPECT_EQ(Commit("D0", 1, "Old <Harbour>"), "refused");
    EXPECT_EQ(Commit("D2", 1, "bad<address"), "refused");
    EXPECT_EQ(tour().Settings.AuthorHomePage, "");

    std::string description = "It was built in 1850.";
    // Row 4 of C11 is the large description area beyond the four text rows, and it is stored under
    // its own step name.
    int linkType = 0;
    ASSERT_TRUE(CommitPanelText(t.session, "C11"_node, 4, description, linkType, hooks));
    EXPECT_EQ(tour().Location(1).Description, "It was built in 1850.");
    EXPECT_EQ(t.session.document.UndoName(), "Edit description");
}

TEST_F(PanelCommit, ThePagesSettingsAreStepsOfTheirOwn) {
    // The language tag is stored trimmed, and it gets its own step name.
    EXPECT_EQ(Commit("*", 1, " de-CH "), "de-CH");
    EXPECT_EQ(tour().Settings.PageLanguage, "de-CH");
    EXPECT_EQ(t.session.document.UndoName(), "Edit language of the pages");
    // Free text that is not a language tag is refused with the PageLanguageRefusal text, and the
    // earlier tag is kept.
    EXPECT_EQ(Commit("*", 1, "Swiss German"), "refused");
    EXPECT_EQ(t.host.lastBox().prompt, PageLanguageRefusal());
    EXPECT_EQ(tour().Settings.PageLanguage, "de-CH");

    const size_t steps = t.session.document.StepCount();
    // Row 4 of A0 is the "Pages for phones" box below the rows. Ticking it adds exactly one step,
    // which undo reverses.
    EXPECT_TRUE(CommitPanelCheck(t.session, "A0"_node, 4, true));
    EXPECT_TRUE(tour().Settings.PhonePages);
    EXPECT_EQ(t.session.document.StepCount(), steps + 1);
    EXPECT_EQ(t.session.document.UndoName(), "Edit pages for phones");
    EXPECT_TRUE(t.session.document.Undo());
    EXPECT_FALSE(tour().Settings.PhonePages);
    // A4 has no box below its rows, so the commit returns false.
    EXPECT_FALSE(CommitPanelCheck(t.session, "A4"_node, 4, true));   // no such box there
}

TEST_F(PanelCommit, RowZeroRenamesTheItem) {
    EXPECT_EQ(Commit("c01", 0, "Old Quay"), "Old Quay");
    EXPECT_EQ(tour().Location(1).Name, "Old Quay");
    const size_t boxes = t.host.boxes.size();
    // The name of an information page counts as taken. It is refused with a box and the old name
    // stays.
    EXPECT_EQ(Commit("c01", 0, "History"), "refused");   // an information page's name
    EXPECT_GT(t.host.boxes.size(), boxes);
    EXPECT_EQ(tour().Location(1).Name, "Old Quay");
    // Location names forbid the underscore.
    EXPECT_EQ(Commit("c01", 0, "Quay_2"), "refused");
}

TEST_F(PanelCommit, ListsAndCheckBoxes) {
    // A list index is not always the stored value: Captions entry 0 stores CaptionPosition 2. The
    // other rows here store their index as it is.
    EXPECT_TRUE(CommitPanelList(t.session, "A0"_node, 1, 0));
    EXPECT_EQ(tour().Settings.CaptionPosition, 2);
    EXPECT_TRUE(CommitPanelList(t.session, "A0"_node, 3, 2));
    EXPECT_EQ(tour().Settings.NavigationType, 2);
    EXPECT_TRUE(CommitPanelList(t.session, "b01"_node, 1, 5));
    EXPECT_EQ(tour().Business(1).BusinessType, 5);
    EXPECT_TRUE(CommitPanelList(t.session, "X03"_node, 3, 4));
    EXPECT_EQ(tour().Settings.Features[3].FeaturePosition, 4);
    EXPECT_TRUE(CommitPanelList(t.session, "R01"_node, 1, 6));
    EXPECT_EQ(tour().Level(1).MapOrientation, 6);

    // SmallPrintItems holds all four D4 boxes in one number. Clearing box 1 leaves 13 from the
    // session's starting value.
    EXPECT_TRUE(CommitPanelCheck(t.session, "D4"_node, 1, false));
    EXPECT_EQ(tour().Settings.SmallPrintItems, 13);
    // Clearing the "Pages in tour" box leaves AutoLinks at 2.
    EXPECT_TRUE(CommitPanelCheck(t.session, "A4"_node, 1, false));
    EXPECT_EQ(tour().Settings.Compile.AutoLinks, 2);
    EXPECT_TRUE(CommitPanelCheck(t.session, "L01"_node, 3, true));
    EXPECT_TRUE(tour().Link(1).NewWindow);
    // Row 0 of a level node writes the tour-wide ShowDistances setting.
    EXPECT_TRUE(CommitPanelCheck(t.session, "R01"_node, 0, true));
    EXPECT_TRUE(tour().Settings.ShowDistances);
    EXPECT_EQ(t.session.document.UndoName(), "Edit use of distances");
    EXPECT_TRUE(t.session.document.Undo());
    EXPECT_FALSE(tour().Settings.ShowDistances);
}

TEST_F(PanelCommit, StepNamesFollowTheCaption) {
    // A trailing range after two spaces and a trailing colon are dropped. "Keywords" and
    // "Description" lose their capital, but "X" and "HTML" keep theirs.
    EXPECT_EQ(PanelStepName("Keywords"), "Edit keywords");
    EXPECT_EQ(PanelStepName("X  (0-100)"), "Edit X");
    EXPECT_EQ(PanelStepName("Description:"), "Edit description");
    EXPECT_EQ(PanelStepName("HTML code"), "Edit HTML code");
}

}  // namespace
}  // namespace roamlet
