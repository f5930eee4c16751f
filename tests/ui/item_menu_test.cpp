// The item pop-up menu of tree nodes and map items, its connection choices
// for scene buttons, and the sentences shown while hovering over items.
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/document/item_commands.h"
#include "model/item_keys.h"
#include "model/item_status.h"
#include "ui/main/tree_nodes.h"
#include "ui_test_support.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

// A new tour: levels "Ground" and "Cliff"; on Ground "Quay" with photographs
// facing north and east, and "Harbour" north of it; one of each other item.
class ItemMenuTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        window->resize(900, 700);
        NewTour();
        std::string name = "Ground";
        // Level 1 is renamed so the tests see "Ground" and the added level "Cliff".
        ASSERT_TRUE(window->RenameItem("V01", name, 0));
        int number = 2;
        ASSERT_TRUE(AddItem(window->session(), "V"_node, "Cliff", AddProgrammatic, number));
        AddLocation("Quay", 50, 50, {North, East});
        AddLocation("Harbour", 50, 20, {South});
        for (const char* kind : {"L", "i", "b"}) {
            number = 0;
            ASSERT_TRUE(AddItem(window->session(), Node(kind), std::string("A ") + kind, AddProgrammatic, number)) << kind;
        }
        // Gives the link a target and the business a home page, so their menus offer Test link and
        // Visit business home page.
        tour().Link(1).Target = "www.example.com";
        tour().Link(1).LinkType = 1;
        tour().Business(1).HomePage = "www.shop.example";
        // Rebuilds the tree and redraws level 1 after the direct model edits, then clears the
        // boxes raised during setup so each test starts with none.
        window->BuildTree();
        window->RefreshView(1);
        host.boxes.clear();
    }
    // Adds a location on level 1 at x, y and gives a scene photograph to each listed direction;
    // the direction values index Scenes directly.
    void AddLocation(const char* name, float x, float y, std::initializer_list<int> photos) {
        int level = 1;
        ASSERT_TRUE(AddItem(window->session(), "c"_node, name, AddProgrammatic, level));
        TourLocation& l = tour().Locations.back();
        l.X = x;
        l.Y = y;
        for (int f : photos) l.Scenes[static_cast<size_t>(f)].ScenePhoto = "p.jpg";
    }
    // Selects the item, opens its menu and returns the captions the fake pop-up runner recorded;
    // offerHide adds the trailing Hide entry.
    QStringList MenuOf(const std::string& key, bool offerHide = true) {
        window->SelectItem(key, false);
        window->ShowItemMenu(key, offerHide);
        return popUpCaptions;
    }
    // Sends the key press straight to the map view, which handles the Shift-letter menu keys.
    void MapKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(window->mapView(), &press);
    }
};

struct MenuCase {
    const char* key;
    QStringList captions;   // without the final "&Hide Tour Manager"
};

TEST_F(ItemMenuTest, EntriesOfEachKindOfItem) {
    const QString info = QStringLiteral("&Tour information...");
    // Each case pairs a node key with its expected captions in menu order; the same list is
    // checked both with and without the Hide entry.
    const MenuCase cases[] = {
        {"*", {"&Edit tour details...", "Re&name virtual tour...", "&Preview home page", info, "&Compile tour"}},
        {"d", {"&Edit tour details...", info}},
        {"D0", {"&Edit basic detials...", "&Preview home page", info}},
        {"D5", {"&Edit CD-ROM details...", info}},
        {"a", {"&Edit appearance..."}},
        {"X00", {"&Edit banner..."}},
        {"v", {"&Edit tour details...", "&Add level"}},
        {"V01", {"S&elect map...", "&Move level", "Re&name level...", "&Remove level", "&Insert level",
                 "&Preview home page", "&Distance and direction...", "&Grid..."}},
        {"M02", {"S&elect map...", "&Preview home page", "&Distance and direction...", "&Grid..."}},
        {"R01", {"&Edit distance and direction settings...", "&Grid..."}},
        {"c01", {"&Edit location...", "Re&name location...", "&Remove location", "Add new location", "&Preview location"}},
        {"C11", {"&Edit description...", "&Preview location"}},
        {"S01", {"&Edit scene...", "&Remove scene", "&Preview scene"}},
        {"S31", {"&Edit scene..."}},
        {"&", {"&Edit information pages...", "Add new information page"}},
        {"i01", {"&Edit information page...", "Re&name information page...", "&Remove information page",
                 "Add new information page"}},
        {"Z00", {"&Edit businesses...", "Add new business", "&Preview Places to stay page"}},
        {"b01", {"&Edit business...", "Re&name business...", "&Remove business", "Add new business",
                 "&Visit business home page"}},
        {"B31", {"&Edit contact details...", "&Visit business home page"}},
        {"l", {"&Edit links...", "Add new link", "&Import links from browser bookmarks...", "&Preview links page"}},
        {"L01", {"&Edit link...", "Re&name link...", "&Remove link", "Add new link", "&Import links from browser bookmarks...",
                 "&Preview link", "&Test link"}},
    };
    for (const MenuCase& c : cases) {
        EXPECT_EQ(MenuOf(c.key), c.captions + QStringList{"&Hide Tour Manager"}) << c.key;
        EXPECT_EQ(MenuOf(c.key, false), c.captions) << c.key;
    }
}

TEST_F(ItemMenuTest, EditIsTheBoldDefaultEntry) {
    QString shownDefault;
    // Records the default action only if it is shown bold, and returns nullptr so nothing is run.
    window->SetPopUpRunner([&](QMenu& menu, const QPoint&) -> QAction* {
        if (QAction* a = menu.defaultAction(); a && a->font().bold()) shownDefault = a->text();
        return nullptr;
    });
    window->ShowItemMenu("c01", false);
    EXPECT_EQ(shownDefault, "&Edit location...");
}

TEST_F(ItemMenuTest, PreviewIsOfferedOnlyForPagesWithSomethingOnThem) {
    // A new information page has no text and so offers no preview; once Info is set, the entry
    // appears.
    EXPECT_FALSE(MenuOf("i01").contains("&Preview information page"));
    window->session().document.Edit("Text", EditScope::Item(Collection::InfoPages, 1),
                                    [](Tour& t, ItemMoves&) { t.InfoPage(1).Info = "Built in 1850."; });
    EXPECT_TRUE(MenuOf("i01").contains("&Preview information page"));
    // Setting popUpChoice makes the fake runner pick that entry, and the preview must open exactly
    // one URL.
    popUpChoice = "&Preview information page";
    MenuOf("i01");
    EXPECT_EQ(openedUrls.size(), 1);
}

TEST_F(ItemMenuTest, OnlyTheLevelLeftCannotBeRemoved) {
    // After the second level is removed only V01 is left, and its menu must lack Remove.
    ASSERT_TRUE(window->RemoveItem("V02", RemoveQuietly));
    EXPECT_FALSE(MenuOf("V01").contains("&Remove level"));
}

TEST_F(ItemMenuTest, TestLinkHandsTheTargetToTheBrowser) {
    popUpChoice = "&Test link";
    MenuOf("L01");
    ASSERT_EQ(openedUrls.size(), 1);
    EXPECT_TRUE(openedUrls[0].toString().contains("www.example.com"));
}

// Shift and a button letter on the map open the menu of that button of
// the selected scene.
TEST_F(ItemMenuTest, ConnectionChoicesOfASceneButton) {
    // A reference into the model, so each check below reads the value stored at that moment.
    const int& forward = tour().Location(1).Scenes[North].SceneConnection[SlotForward];
    window->SelectItem("S01", false);
    MapKey(Qt::Key_F, Qt::ShiftModifier);
    const int target = window->mapView()->buttons().Target[SlotForward];
    // The target number is the location number times 10 plus the direction: 10 * 2 + South is
    // Harbour's south scene.
    ASSERT_EQ(target, 10 * 2 + South) << "Quay's north scene leads forward to Harbour's south scene";
    EXPECT_EQ(popUpCaptions.join('|').toStdString(),
              "&Edit scene...|&Remove scene|&Automatic connection from Forward button|"
              "&Fixed connection from Forward button|Remove &connection from Forward button|&Preview scene");

    struct Choice {
        const char* caption;
        int stored;
    };
    // Fixed stores the target, Remove stores 0 and Automatic stores -1; each change must add
    // exactly one step.
    const Choice choices[] = {{"&Fixed connection from Forward button", target},
                              {"Remove &connection from Forward button", 0},
                              {"&Automatic connection from Forward button", -1}};
    for (const Choice& c : choices) {
        const size_t steps = window->session().document.StepCount();
        popUpChoice = c.caption;
        // Reselecting before each key press reopens the menu for the same scene.
        window->SelectItem("S01", false);
        MapKey(Qt::Key_F, Qt::ShiftModifier);
        EXPECT_EQ(forward, c.stored) << c.caption;
        EXPECT_EQ(window->session().document.StepCount(), steps + 1) << c.caption;
    }
    // Choosing the value already stored makes no step.
    const size_t steps = window->session().document.StepCount();
    window->SelectItem("S01", false);
    MapKey(Qt::Key_F, Qt::ShiftModifier);
    EXPECT_EQ(window->session().document.StepCount(), steps);

    // Undo reverses only the last change, from automatic back to the 0 that Remove stored.
    ASSERT_TRUE(window->session().document.Undo());
    EXPECT_EQ(forward, 0);
}

// Quay's north scene has nothing behind it: the Back button leads nowhere
// unless a connection is stored.
TEST_F(ItemMenuTest, ConnectionChecksAndHiddenChoices) {
    TourScene& scene = tour().Location(1).Scenes[North];
    struct Case {
        int stored;
        const char* captions;   // the connection entries, with * for a check mark
    };
    // -1 is automatic, 0 is none and other values are fixed. With nothing behind the scene, Fixed
    // shows only when a fixed value is stored, and Remove only when something is stored.
    const Case cases[] = {
        {-1, "*&Automatic connection from Back button|Remove &connection from Back button"},
        {0, "&Automatic connection from Back button"},
        {10 * 2 + South, "&Automatic connection from Back button|*&Fixed connection from Back button|"
                         "Remove &connection from Back button"},
    };
    for (const Case& c : cases) {
        scene.SceneConnection[SlotBack] = c.stored;
        QStringList captions;
        // The runner collects the visible connection entries, marks checked ones with *, and
        // chooses nothing.
        window->SetPopUpRunner([&](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* a : menu.actions())
                if (a->isVisible() && a->text().contains("onnection from"))
                    captions << (a->isChecked() ? "*" : "") + a->text();
            return nullptr;
        });
        window->SelectItem("c01", false);
        window->SelectItem("S01", false);
        MapKey(Qt::Key_B, Qt::ShiftModifier);
        EXPECT_EQ(captions.join('|').toStdString(), c.captions) << c.stored;
    }
}

TEST_F(ItemMenuTest, HoveringOverANodeShowsItsSentence) {
    // Shown so the tree lays out item rectangles that the mouse can hover over.
    window->show();
    tour().Settings.AreaName = "Fowey";
    for (const char* key : {"D0", "c01", "V01", "l", "S01"}) {
        QTreeWidgetItem* node = window->tree()->node(key);
        ASSERT_NE(node, nullptr) << key;
        // Scrolled into view so the centre of the node's rectangle lies inside the viewport.
        window->tree()->scrollToItem(node);
        const QPoint at = window->tree()->visualItemRect(node).center();
        QMouseEvent move(QEvent::MouseMove, at, window->tree()->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->tree()->viewport(), &move);
        // The status panel must match DescribeItemStatus for the node under the mouse.
        EXPECT_EQ(window->statusPanel(1)->text().toStdString(), DescribeItemStatus(tour(), Node(key))) << key;
    }
    // The last node hovered is S01, whose photograph is the p.jpg set in setup.
    EXPECT_EQ(window->statusPanel(1)->text(), "Scene: photograph is p.jpg");
}

}  // namespace
}  // namespace roamlet::test
