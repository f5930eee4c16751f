/*
 * Exercises the item-adding commands against a TestSession, whose window and host stubs record
 * calls, message boxes and input prompts instead of showing anything. AddItem runs in four modes.
 * AddCheckKind only tests a key. AddFromFile adds silently, without tree calls and without setting
 * TourModified. AddProgrammatic and AddInteractive both record an undoable step and mark the tour
 * changed, and the interactive mode also selects the item and, except for levels, opens its
 * editor. CheckItemName and CheckTextField tidy the string they are given in place, and their
 * refusal messages are checked word for word.
 */
#include "app/document/item_commands.h"
#include "model/item_keys.h"

#include <gtest/gtest.h>

#include "support/node_keys.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TestSession;

// Each test gets a fresh session, and tour is a reference into it, so every change made through
// t.session shows up here at once.
class Items : public ::testing::Test {
protected:
    TestSession t;
    Tour& tour = t.tour();

    // Adds an item in file mode, so no dialogs, window calls or modified flag result; for a
    // location the number is the level it is placed on, and a failure stops the test with the kind
    // and name shown.
    void AddQuietly(std::string_view kind, const std::string& name, int number = 0) {
        ASSERT_TRUE(AddItem(t.session, Node(kind), name, AddFromFile, number)) << kind << " " << name;
    }
};

TEST_F(Items, KindKeysAreNormalised) {
    struct Case {
        const char* key;
        bool known;
    };
    // Lower-case l and v are taken as well as L and V, z and Z03 are accepted, while x, upper-case
    // C and the empty key are refused; because of the &&, an unknown key never reaches AddItem.
    for (const Case& c : {Case{"b", true}, Case{"c", true}, Case{"i", true}, Case{"L", true}, Case{"V", true},
                          Case{"&", true}, Case{"l", true}, Case{"v", true}, Case{"Z03", true}, Case{"z", true},
                          Case{"x", false}, Case{"C", false}, Case{"", false}})
        EXPECT_EQ(NodeOfKey(c.key) && AddItem(t.session, Node(c.key), "Thing", AddCheckKind), c.known) << c.key;
    EXPECT_EQ(tour.BusinessCount() + tour.LocationCount() + tour.LevelCount(), 0);   // mode 1 makes nothing

    // Z03 creates a business whose BusinessType is the 3 of its key, and l and v create a link and
    // a level just as L and V would.
    AddQuietly("Z03", "Shop");
    AddQuietly("&", "Page");
    AddQuietly("l", "Link");
    AddQuietly("v", "Level");
    EXPECT_EQ(tour.Business(1).BusinessType, 3);
    EXPECT_EQ(tour.InfoPageCount(), 1);
    EXPECT_EQ(tour.LinkCount(), 1);
    EXPECT_EQ(tour.LevelCount(), 1);
}

TEST_F(Items, FileModeIsSilentAndLeavesTheTreeAlone) {
    int number = 0;
    // The same number variable is reused across the three calls, since AddItem can write back the
    // position it used.
    ASSERT_TRUE(AddItem(t.session, "i"_node, "About", AddFromFile, number));
    ASSERT_TRUE(AddItem(t.session, "L"_node, "Elsewhere", AddFromFile, number));
    ASSERT_TRUE(AddItem(t.session, "c"_node, "Harbour", AddFromFile, number));
    EXPECT_TRUE(t.window.calls.empty());
    EXPECT_TRUE(t.host.boxes.empty());
    EXPECT_FALSE(tour.TourModified);
    // A file-mode information page is not shown on all pages and lists only the home page, and a
    // file-mode link likewise starts without AllPages.
    EXPECT_FALSE(tour.InfoPage(1).AllPages);
    EXPECT_EQ(tour.InfoPage(1).Pages, "Home Page");
    EXPECT_FALSE(tour.Link(1).AllPages);
    EXPECT_EQ(tour.Location(1).X, 0);
    // Every scene of a file-mode location starts with all four connections at -1, meaning no
    // button target.
    for (const auto& scene : tour.Location(1).Scenes)
        EXPECT_EQ(scene.SceneConnection, (std::array<int, 4>{-1, -1, -1, -1}));
}

TEST_F(Items, ProgrammaticModeAddsTheNodeOnly) {
    // The stub window hands back this point for a new location; the expected X and Y below show
    // how AddItem adjusts it.
    t.window.newLocationPoint = {33.33349, 120};
    t.window.shownLevel = 2;
    ASSERT_TRUE(AddItem(t.session, "c"_node, "Harbour", AddProgrammatic));
    ASSERT_TRUE(AddItem(t.session, "i"_node, "About", AddProgrammatic));
    // Programmatic mode asks the window for a centre point once, for the location only, and adds a
    // tree node for each item without selecting or editing it; nodes are named by kind and a
    // two-digit number.
    EXPECT_EQ(t.window.calls, (std::vector<std::string>{"NewLocationPoint centre", "AddItemNode c01",
                                                         "AddItemNode i01"}));
    const TourLocation& location = tour.Location(1);
    EXPECT_FLOAT_EQ(location.X, 33.333f);   // rounded to 3 decimals
    EXPECT_FLOAT_EQ(location.Y, 100);       // held at 100
    EXPECT_EQ(location.Level, 2);           // the level shown
    // Unlike file mode, a programmatically added information page is shown on all pages.
    EXPECT_TRUE(tour.InfoPage(1).AllPages);
    // Every addition is a step of the edit history, and so a change.
    EXPECT_TRUE(tour.TourModified);
    EXPECT_EQ(t.session.document.UndoName(), "Add information page");
}

TEST_F(Items, InteractiveModeSelectsMarksAndOpensTheEditor) {
    t.window.lastClickPoint = {10, 20};
    int number = -3;   // level 3, at the last clicked point
    ASSERT_TRUE(AddItem(t.session, "c"_node, "", AddInteractive, number));
    // An empty name in interactive mode gets a generated default rather than being refused.
    EXPECT_EQ(tour.Location(1).Name, "New location");
    EXPECT_EQ(tour.Location(1).Level, 3);
    EXPECT_FLOAT_EQ(tour.Location(1).X, 10);
    EXPECT_TRUE(tour.TourModified);
    // Interactive order: place at the last click, add the node, clear the old selection, select
    // the new item, then open its editor.
    EXPECT_EQ(t.window.calls,
              (std::vector<std::string>{"NewLocationPoint last click", "AddItemNode c01", "ForgetSelection",
                                        "SelectItem c01", "EditItem c01"}));
}

TEST_F(Items, GeneratedNamesTakeTheNextFreeNumber) {
    // With New location and New location (2) taken, the next generated name skips to (3).
    AddQuietly("c", "New location");
    AddQuietly("c", "New location (2)");
    ASSERT_TRUE(AddItem(t.session, "c"_node, "", AddInteractive));
    EXPECT_EQ(tour.Location(3).Name, "New location (3)");
    // A name of only spaces counts as empty and gets the link default.
    ASSERT_TRUE(AddItem(t.session, "L"_node, "  ", AddInteractive));
    EXPECT_EQ(tour.Link(1).Name, "New link");
    // Z02 adds a business of type 2 under the business default name; no message box appears for
    // any generated name.
    ASSERT_TRUE(AddItem(t.session, "Z02"_node, "", AddInteractive));
    EXPECT_EQ(tour.Business(1).Name, "New business");
    EXPECT_EQ(tour.Business(1).BusinessType, 2);
    EXPECT_TRUE(t.host.boxes.empty());
}

// One name check: an item of existingKind is first added under the name existing, then name is
// checked for key, and accepted says whether CheckItemName should pass it.
struct NameCase {
    const char* existingKind;
    const char* existing;
    const char* key;
    const char* name;
    bool accepted;
};

// Locations, information pages and businesses share one name space, with
// case; links and levels each have their own, without case.
TEST_F(Items, NameSpaces) {
    // Keys numbered 0 stand for a new item; a key numbered 01 names the item added first, which
    // may keep its own name, while the same number under another kind still clashes.
    const NameCase cases[] = {
        {"c", "Shop", "c0", "shop", true},
        {"c", "Shop", "c0", "Shop", false},
        {"c", "Shop", "i0", "Shop", false},
        {"i", "Shop", "b0", "Shop", false},
        {"b", "Shop", "L0", "Shop", true},
        {"V", "Ground", "V0", "ground", false},
        {"L", "Our site", "L0", "OUR SITE", false},
        {"L", "Our site", "V0", "Our site", true},
        {"c", "Shop", "c01", "Shop", true},   // the item itself
        {"c", "Shop", "i01", "Shop", false},  // same number, other kind
        {"V", "Ground", "V01", "GROUND", true},
    };
    for (const auto& c : cases) {
        // A fresh session per case keeps names from earlier cases out of each check.
        TestSession fresh;
        int number = 0;
        ASSERT_TRUE(AddItem(fresh.session, Node(c.existingKind), c.existing, AddFromFile, number));
        std::string name = c.name;
        EXPECT_EQ(CheckItemName(fresh.session, name, Node(c.key)), c.accepted) << c.key << " " << c.name;
        // Each refusal shows exactly one message box and each acceptance shows none.
        EXPECT_EQ(fresh.host.boxes.size(), c.accepted ? 0u : 1u);
    }
}

TEST_F(Items, ReservedPageNamesConflictAsPages) {
    // The reserved page names clash regardless of case, as LINKS PAGE and site map show.
    for (const char* reserved : {"Home Page", "LINKS PAGE", "Local information", "site map", "Acknowledgements",
                                 "Roamlet"}) {
        std::string name = reserved;
        EXPECT_FALSE(CheckItemName(t.session, name, "c0"_node)) << reserved;
        EXPECT_EQ(t.host.lastBox().prompt,
                  "The name you have chosen conflicts with the name of an existing page.\r\nPlease choose a different "
                  "one.");
        EXPECT_EQ(t.host.lastBox().icon(), MbExclamation);
    }
    std::string level = "Home Page";
    EXPECT_TRUE(CheckItemName(t.session, level, "V0"_node));   // levels have no page
    AddQuietly("V", "Ground");
    // Once the level Ground exists, ground clashes with it, since level names ignore case.
    std::string clash = "ground";
    EXPECT_FALSE(CheckItemName(t.session, clash, "V0"_node));
    EXPECT_EQ(t.host.lastBox().prompt,
              "The name you have chosen conflicts with the name of an existing level.\r\nPlease choose a different "
              "one.");
}

TEST_F(Items, NamesAreTidiedAndChecked) {
    // Outer spaces and the surrounding quotes are stripped, then the spaces just inside the quotes
    // too, leaving Old Mill.
    std::string quoted = "  \" Old Mill \"  ";
    EXPECT_TRUE(CheckItemName(t.session, quoted, "c0"_node));
    EXPECT_EQ(quoted, "Old Mill");

    // An underscore is among the refused characters for a business name, and the message lists the
    // whole refused set.
    std::string bad = "Fish_and_chips";
    EXPECT_FALSE(CheckItemName(t.session, bad, "b0"_node));
    EXPECT_EQ(t.host.lastBox().prompt, "Sorry, you cannot use any of the following characters:\r\n < > | _ \"");

    std::string link = "<b>bold</b> link";   // links and levels may hold them
    EXPECT_TRUE(CheckItemName(t.session, link, "L0"_node));

    // 101 characters is too long for a location name, yet a 1000-character link name passes, so
    // that length limit does not hold for links.
    std::string longName(101, 'x');
    EXPECT_FALSE(CheckItemName(t.session, longName, "c0"_node));
    EXPECT_EQ(t.host.lastBox().prompt, "The name you have entered is too long.");
    std::string longLink(1000, 'x');
    EXPECT_TRUE(CheckItemName(t.session, longLink, "L0"_node));
}

TEST_F(Items, InsertingALevelRenumbersLocations) {
    for (const char* level : {"One", "Two", "Three"}) AddQuietly("V", level);
    // Locations L1 to L4 sit on levels 1, 2, 3 and 3, each named by its position when added.
    for (int level : {1, 2, 3, 3}) AddQuietly("c", "L" + std::to_string(tour.LocationCount() + 1), level);
    // Non-default map settings on level 2 show whether the new level copies them.
    tour.Level(2).MapOrientation = 2;
    tour.Level(2).MapWidth = 300;
    tour.Level(2).MapWidthUnits = 0;

    // Interactive level adds prompt for the name, and the host stub returns this queued answer.
    t.host.inputAnswers.push_back("Mezzanine");
    int number = 2;
    ASSERT_TRUE(AddItem(t.session, "V"_node, "", AddInteractive, number));
    // Inserting at 2 keeps the requested position, and the old level 2, Two, moves to 3.
    EXPECT_EQ(number, 2);
    ASSERT_EQ(tour.LevelCount(), 4);
    EXPECT_EQ(tour.Level(2).Name, "Mezzanine");
    EXPECT_EQ(tour.Level(3).Name, "Two");
    EXPECT_EQ(tour.Level(2).MapOrientation, 2);   // copied from level 2
    EXPECT_EQ(tour.Level(2).MapWidth, 300);
    EXPECT_EQ(tour.Level(2).MapWidthUnits, 0);
    std::vector<int> levels;
    for (const auto& location : tour.Locations) levels.push_back(location.Level);
    // Every location on level 2 or above moves up one, so levels 1, 2, 3, 3 become 1, 3, 4, 4,
    // while level 1 stays.
    EXPECT_EQ(levels, (std::vector<int>{1, 3, 4, 4}));

    ASSERT_EQ(t.host.inputs.size(), 1u);
    EXPECT_EQ(t.host.inputs[0].title, "Add Level");
    EXPECT_EQ(t.host.inputs[0].prompt,
              "Enter the name of the new level you wish to add (for example, 'First floor'):");
    EXPECT_EQ(t.host.inputs[0].defaultText, "New level");
    EXPECT_EQ(t.window.calls, (std::vector<std::string>{"AddItemNode V02", "ForgetSelection",
                                                         "SelectItem V02"}));   // no editor for levels
}

TEST_F(Items, AppendedLevelsAndTheirMapSize) {
    AddQuietly("V", "One");
    tour.Level(1).MapWidth = 5;
    int number = 0;
    // Number 0 appends, and AddItem writes the new position, 2, back into number.
    ASSERT_TRUE(AddItem(t.session, "V"_node, "Two", AddInteractive, number));
    EXPECT_EQ(number, 2);
    EXPECT_EQ(tour.Level(2).MapWidth, 5);   // copied from level 1
    number = 9;
    // In programmatic mode the appended level gets a fixed map size instead of copying one.
    ASSERT_TRUE(AddItem(t.session, "V"_node, "Three", AddProgrammatic, number));
    EXPECT_EQ(number, 3);                   // beyond the end: appended
    EXPECT_EQ(tour.Level(3).MapWidth, 1);   // programmatic: 1 x 1 km
    EXPECT_EQ(tour.Level(3).MapWidthUnits, 3);
}

TEST_F(Items, CancelledOrRefusedLevelNamesAddNothing) {
    // A cancelled prompt, a blank answer and a name that matches Ground ignoring case each add no
    // level, leaving only Ground.
    t.host.inputAnswers.push_back(std::nullopt);
    EXPECT_FALSE(AddItem(t.session, "V"_node, "", AddInteractive));
    t.host.inputAnswers.push_back("   ");
    EXPECT_FALSE(AddItem(t.session, "V"_node, "", AddInteractive));
    AddQuietly("V", "Ground");
    t.host.inputAnswers.push_back("GROUND");
    EXPECT_FALSE(AddItem(t.session, "V"_node, "", AddInteractive));
    EXPECT_EQ(tour.LevelCount(), 1);
}

struct LimitCase {
    const char* kind;
    int limit;
    const char* message;
    const char* title;
};

TEST_F(Items, CollectionsRefuseBeyondTheirLimit) {
    // Each row fills one collection to its limit, then tries once more in file mode and once in
    // interactive mode.
    const LimitCase cases[] = {
        {"V", MaxLevels, "Sorry, you have too many levels in your tour.", "Add level"},
        {"i", MaxInfoPages, "Sorry, you have too many information pages in your tour.", "Add information page"},
        {"b", MaxBusinesses, "Sorry, you have too many businesses in your tour.", "Add business"},
    };
    for (const auto& c : cases) {
        TestSession fresh;
        // File mode lets every item up to the limit in, each with a distinct name.
        for (int i = 0; i < c.limit; ++i)
            ASSERT_TRUE(AddItem(fresh.session, Node(c.kind), "Item " + std::to_string(i), AddFromFile));
        EXPECT_FALSE(AddItem(fresh.session, Node(c.kind), "One more", AddFromFile));
        EXPECT_TRUE(fresh.host.boxes.empty());   // silent while reading a file
        // The same refusal in interactive mode shows one warning naming the collection.
        EXPECT_FALSE(AddItem(fresh.session, Node(c.kind), "One more", AddInteractive));
        ASSERT_EQ(fresh.host.boxes.size(), 1u);
        EXPECT_EQ(fresh.host.boxes[0].prompt, c.message);
        EXPECT_EQ(fresh.host.boxes[0].title, c.title);
        EXPECT_EQ(fresh.host.boxes[0].icon(), MbExclamation);
    }
}

TEST_F(Items, CheckTextFieldTidiesAndRefusesForbiddenCharacters) {
    // Spaces, line breaks and the quotes around the text are all stripped, while inner characters
    // such as & are kept.
    std::string text = "  \r\n\"Ann & Bob\"\r\n  ";
    EXPECT_TRUE(CheckTextField(t.session, text, "\"<>|"));
    EXPECT_EQ(text, "Ann & Bob");

    // A single forbidden character gets the singular message, several get a list with each
    // character set apart by spaces.
    std::string one = "a|b";
    EXPECT_FALSE(CheckTextField(t.session, one, "|"));
    EXPECT_EQ(t.host.lastBox().prompt, "Sorry, you cannot use the character |");
    std::string several = "<b>";
    EXPECT_FALSE(CheckTextField(t.session, several, "\"<>|"));
    EXPECT_EQ(t.host.lastBox().prompt, "Sorry, you cannot use any of the following characters:\r\n \" < > |");

    // An empty forbidden set accepts anything.
    std::string free = "Anything <goes>";
    EXPECT_TRUE(CheckTextField(t.session, free, ""));

    // Accepting this word also makes a SetActiveWindowBackground call on the window, which the
    // test checks.
    std::string word = "Quibbling";
    EXPECT_TRUE(CheckTextField(t.session, word, ""));
    EXPECT_TRUE(t.window.called("SetActiveWindowBackground 16744576"));   // 0xFF8080
}

}  // namespace
}  // namespace roamlet
