// The Tour Manager and the levels: adding, renaming, moving and removing
// items and levels, and the selection following between the tree, the
// level list and the map.
#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/document/item_commands.h"
#include "model/item_keys.h"
#include "ui/platform/modal_answer.h"
#include "three_levels_tour.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

// A new tour with levels P, Q, R and two locations on each.
class TourManager : public ThreeLevelsTest {
protected:
    // Reads the level list's entries in display order, so the fixture gives P, Q, R.
    std::vector<std::string> Levels() const {
        std::vector<std::string> names;
        for (int i = 0; i < window->levelList()->count(); ++i) names.push_back(window->levelList()->itemText(i).toStdString());
        return names;
    }
    // Pairs each level node's key under "v" with its shown text, e.g. "V02 Q", so a test can check
    // that keys stay numbered by position while names move with the levels.
    std::vector<std::string> LevelNodes() const {
        std::vector<std::string> texts;
        for (const std::string& key : window->tree()->childKeys("v")) texts.push_back(key + " " + window->tree()->node(key)->text(0).toStdString());
        return texts;
    }
};

// Locations are numbered across the whole tour in the order they were built, so level 2 holds
// locations 3 and 4 (Q1, Q2). Their keys follow M02 and R02, which take the level's own number.
TEST_F(TourManager, LocationsSitUnderTheirLevels) {
    EXPECT_EQ(Levels(), (std::vector<std::string>{"P", "Q", "R"}));
    EXPECT_EQ(window->tree()->childKeys("V02"), (std::vector<std::string>{"M02", "R02", "c03", "c04"}));
    // The first location of level 3 was named 'P' + 2 = 'R' followed by "1".
    EXPECT_EQ(window->tree()->node("c05")->text(0), "R1");
}

// Inserting above level 2 puts New at 2 and moves Q and R to 3 and 4. Location 3 (Q1) had level 2,
// so it now has level 3 and its node moves under V03, while the selection stays on the V02 key.
TEST_F(TourManager, InsertingALevelAboveTheCurrentOneRenumbers) {
    window->SelectItem("V02", false);
    // The name is queued before the command runs because the Add Level prompt takes its answer
    // from host.inputAnswers.
    host.inputAnswers.push_back("New");
    Trigger("mnuLevelAddAbove");
    EXPECT_EQ(Levels(), (std::vector<std::string>{"P", "New", "Q", "R"}));
    EXPECT_EQ(LevelNodes(), (std::vector<std::string>{"V01 P", "V02 New", "V03 Q", "V04 R"}));
    EXPECT_EQ(tour().Location(3).Level, 3);
    EXPECT_EQ(window->tree()->parentKey("c03"), "V03");
    EXPECT_EQ(window->SelectedKey(), "V02");
    EXPECT_EQ(window->CurrentLevel(), 2);
    EXPECT_EQ(host.inputs.back().title, "Add Level");
}

// R moves to the top, giving R, P, Q. Location 5 (R1) goes from level 3 to 1, P1 from 1 to 2 and
// Q1 from 2 to 3, and R's locations c05 and c06 now sit under V01.
TEST_F(TourManager, MovingALevelTakesItsLocationsAlong) {
    window->SelectItem("V03", false);
    Trigger("mnuLevelMoveTop");
    EXPECT_EQ(Levels(), (std::vector<std::string>{"R", "P", "Q"}));
    EXPECT_EQ(LevelNodes(), (std::vector<std::string>{"V01 R", "V02 P", "V03 Q"}));
    EXPECT_EQ(tour().Location(5).Level, 1);
    EXPECT_EQ(tour().Location(1).Level, 2);
    EXPECT_EQ(tour().Location(3).Level, 3);
    EXPECT_EQ(window->tree()->childKeys("V01"), (std::vector<std::string>{"M01", "R01", "c05", "c06"}));
    EXPECT_EQ(window->SelectedKey(), "V01");
    EXPECT_EQ(window->CurrentLevel(), 1);

    // The selection followed R to V01, so moving it down swaps it with P, giving P, R, Q.
    Trigger("mnuLevelMoveDown");
    EXPECT_EQ(Levels(), (std::vector<std::string>{"P", "R", "Q"}));
}

// The first level can only move down, the last only up, and the middle one both ways. Remove stays
// enabled for each of them because three levels exist.
TEST_F(TourManager, LevelMenuFollowsThePosition) {
    struct Case {
        int level;
        bool up, down;
    };
    for (const Case& c : {Case{1, false, true}, Case{2, true, true}, Case{3, true, false}}) {
        window->SelectItem(NodeKey({NodeKind::Level, 0, c.level}), false);
        // The Level menu's enabled states are refreshed for the new selection before they are
        // read.
        window->UpdateMenu("mnuLevel");
        EXPECT_EQ(window->action("mnuLevelMoveUp")->isEnabled(), c.up) << c.level;
        EXPECT_EQ(window->action("mnuLevelMoveTop")->isEnabled(), c.up) << c.level;
        EXPECT_EQ(window->action("mnuLevelMoveDown")->isEnabled(), c.down) << c.level;
        EXPECT_EQ(window->action("mnuLevelMoveBottom")->isEnabled(), c.down) << c.level;
        EXPECT_TRUE(window->action("mnuLevelRemove")->isEnabled());
    }
}

// Removing Q asks first; the queued Yes answers that question. Its two locations go, and the four
// left renumber, so R1 and R2 become c03 and c04 under V02 and c05 no longer exists.
TEST_F(TourManager, RemovingALevelRemovesItsLocations) {
    window->SelectItem("V02", false);
    host.answers.push_back(AnswerYes);
    Trigger("mnuLevelRemove");
    EXPECT_EQ(host.boxes.at(0).prompt, "Do you want to remove the level Q and all of its contents?");
    EXPECT_EQ(Levels(), (std::vector<std::string>{"P", "R"}));
    EXPECT_EQ(LevelNodes(), (std::vector<std::string>{"V01 P", "V02 R"}));
    ASSERT_EQ(tour().LocationCount(), 4);
    EXPECT_EQ(window->tree()->childKeys("V02"), (std::vector<std::string>{"M02", "R02", "c03", "c04"}));
    EXPECT_EQ(window->tree()->node("c03")->text(0), "R1");
    EXPECT_FALSE(window->tree()->hasNode("c05"));
    EXPECT_EQ(window->CurrentLevel(), 2);   // the last entry becomes current
}

// Each round removes the level at V02: first Q, after which R takes V02, then R. P is left alone,
// and each removal needs its own Yes answer.
TEST_F(TourManager, TheOnlyLevelStays) {
    for (int i = 0; i < 2; ++i) {
        window->SelectItem("V02", false);
        host.answers.push_back(AnswerYes);
        ASSERT_TRUE(window->RemoveItem("V02", 0));
    }
    window->UpdateMenu("mnuLevel");
    EXPECT_FALSE(window->action("mnuLevelRemove")->isEnabled());
    EXPECT_FALSE(window->action("mnuLevelMove")->isEnabled());
    // Removing the last level fails, and the box it shows is a message rather than a question.
    EXPECT_FALSE(window->RemoveItem("V01", 0));
    EXPECT_EQ(host.lastBox().prompt, "You must keep at least one level in your tour.");
    EXPECT_EQ(Levels(), (std::vector<std::string>{"P"}));
    // Its pop-up menu offers no Remove.
    window->ShowItemMenu("V01", true);
    // popUpCaptions holds the captions of the menu ShowItemMenu just built, ampersands included.
    EXPECT_FALSE(popUpCaptions.contains("&Remove level"));
    EXPECT_TRUE(popUpCaptions.contains("Re&name level..."));
}

// Removing Q1 (c03) shifts every later location down by one: Q2 becomes c03, R1 becomes c04 and R2
// becomes c05, so keys c06 and S06 disappear. The selection falls back to the level, V02.
TEST_F(TourManager, RemovingALocationRenumbersTheLaterNodes) {
    window->SelectItem("c03", false);
    host.answers.push_back(AnswerYes);
    ASSERT_TRUE(window->RemoveItem("c03", 0));
    EXPECT_EQ(host.boxes.at(0).prompt, "Do you want to remove the location Q1?");
    EXPECT_EQ(window->tree()->childKeys("V02"), (std::vector<std::string>{"M02", "R02", "c03"}));
    EXPECT_EQ(window->tree()->node("c03")->text(0), "Q2");
    EXPECT_EQ(window->tree()->node("c05")->text(0), "R2");
    EXPECT_TRUE(window->tree()->hasNode("S75"));
    EXPECT_FALSE(window->tree()->hasNode("c06"));
    EXPECT_FALSE(window->tree()->hasNode("S06"));
    EXPECT_EQ(window->SelectedKey(), "V02");
    // The removal marks the tour as modified.
    EXPECT_TRUE(tour().TourModified);
}

// A level's rename reaches both the list entry at index 2 and the tree node.
TEST_F(TourManager, RenamingChangesNodeAndLevelList) {
    std::string name = "Roof";
    ASSERT_TRUE(window->RenameItem("V03", name, 0));
    EXPECT_EQ(window->levelList()->itemText(2), "Roof");
    EXPECT_EQ(window->tree()->node("V03")->text(0), "Roof");
    name = "quay";
    ASSERT_TRUE(window->RenameItem("C01", name, 0));   // a part names its location
    EXPECT_EQ(tour().Location(1).Name, "quay");
    // The stored name keeps the typed case, "quay", while the node shows it as "Quay".
    EXPECT_EQ(window->tree()->node("c01")->text(0), "Quay");
    // An empty name is refused: RenameItem returns false, a box asks for a name, and the stored
    // name stays "quay".
    name = "";
    EXPECT_FALSE(window->RenameItem("c01", name, 0));
    EXPECT_EQ(host.lastBox().prompt, "You must enter a name.");
    EXPECT_EQ(tour().Location(1).Name, "quay");
}

// Renaming in place: whatever key ends the edit, only the node edited takes
// the typed name, the highlight stays on it and no editor opens.
TEST_F(TourManager, AnInPlaceRenameChangesOnlyTheEditedNode) {
    // The window is made active, and checked to be so, before key events go to the in-place
    // editor.
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(window->isActiveWindow());
    struct Case {
        Qt::Key key;
        const char* command;   // a menu item, or "" for the Rename command on the location
        std::string edited;
    };
    // Tab, Backtab (sent with Shift), Return and Enter each end an edit, on level 2 opened from
    // the menu and on location 3 opened through RenameItem.
    const Case cases[] = {
        {Qt::Key_Tab, "mnuLevelRename", "V02"},   {Qt::Key_Backtab, "mnuLevelRename", "V02"},
        {Qt::Key_Return, "mnuLevelRename", "V02"}, {Qt::Key_Tab, "", "c03"},
        {Qt::Key_Return, "", "c03"},               {Qt::Key_Enter, "", "c03"},
    };
    int round = 0;
    for (const Case& c : cases) {
        // Each round types its own name, "Renamed 1" to "Renamed 6", so a name left from an
        // earlier round cannot pass for this one.
        const std::string typed = "Renamed " + std::to_string(++round);
        // Each round starts on c04, and later checks expect the selection to have moved onto the
        // edited node while c04 keeps its name.
        window->SelectItem("c04", false);   // Q2, on the level renamed
        if (*c.command) {
            Trigger(c.command);
        } else {
            std::string none;
            // Called with an empty name and 3, RenameItem leaves an editor open in the tree, which
            // the next lines require.
            window->RenameItem(c.edited, none, 3);
        }
        auto* editor = window->tree()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << round;
        editor->setText(QString::fromStdString(typed));
        QKeyEvent press(QEvent::KeyPress, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        // Deferred deletions run now, so a closed editor waiting to be deleted is no longer found
        // by findChild.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The edit ended there and then: no editor moved on to another row.
        EXPECT_FALSE(window->tree()->isRenaming()) << round;
        EXPECT_EQ(window->tree()->findChild<QLineEdit*>(), nullptr) << round;
        EXPECT_EQ(window->tree()->node(c.edited)->text(0).toStdString(), typed) << round;
        EXPECT_EQ(c.edited == "V02" ? tour().Level(2).Name : tour().Location(3).Name, typed) << round;
        EXPECT_EQ(tour().Location(4).Name, "Q2") << round;
        // The Links node and V03 keep their texts, so a Tab that ends the edit renamed no other
        // row.
        EXPECT_EQ(window->tree()->node("l")->text(0), "Links") << round;
        EXPECT_EQ(window->tree()->node("V03")->text(0), "R") << round;
        EXPECT_EQ(window->SelectedKey(), c.edited) << round;
        EXPECT_EQ(window->tree()->selectedKey(), c.edited) << round;
        // Any box shown fails the round, and its prompt is printed with the failure.
        EXPECT_TRUE(host.boxes.empty()) << round << ": " << (host.boxes.empty() ? "" : host.lastBox().prompt);
    }
}

TEST_F(TourManager, AWindowClosedDuringARenameGivesTheRenameUp) {
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    std::string none;
    window->RenameItem("c03", none, 3);
    auto* editor = window->tree()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Half typed");
    ASSERT_TRUE(window->tree()->isRenaming());
    // The document is marked saved, so the window is destroyed with no unsaved changes but with
    // the rename still open.
    window->session().document.MarkSaved();
    // The window goes away with the editor open: the half-typed name must
    // not reach the half-destroyed window (it threw or crashed there).
    window.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

// The new location's editor is closed as soon as it shows, so the trigger returns. The new
// location is the last one, so its key is built from LocationCount.
TEST_F(TourManager, AddingALocationFromTheMenuSelectsItsNode) {
    window->SelectItem("V02", false);
    // The new location opens in its editor.
    test::WhenModalShows([](QWidget* editor) { editor->close(); });
    Trigger("mnuLocationAdd");
    const std::string key = NodeKey({NodeKind::Location, 0, tour().LocationCount()});
    EXPECT_EQ(window->tree()->parentKey(key), "V02");
    EXPECT_EQ(window->SelectedKey(), key);
    EXPECT_EQ(window->CurrentLocation(), tour().LocationCount());
    EXPECT_EQ(tour().Location(tour().LocationCount()).Name, "New location");
    EXPECT_EQ(host.statusTexts.back(), "New location is selected");
}

// Selecting a scene of location 5 makes level 3 current on the map. Choosing list index 0 then
// selects V01 and sets the current location to 0.
TEST_F(TourManager, SelectionFollowsBetweenTreeLevelListAndMap) {
    window->SelectItem("S05", false);
    EXPECT_EQ(window->CurrentLevel(), 3);
    EXPECT_EQ(window->mapView()->level(), 3);
    EXPECT_EQ(window->CurrentLocation(), 5);
    EXPECT_EQ(window->tree()->selectedKey(), "S05");
    window->levelList()->setCurrentIndex(0);
    EXPECT_EQ(window->SelectedKey(), "V01");
    EXPECT_EQ(window->CurrentLocation(), 0);
    EXPECT_EQ(window->tree()->selectedKey(), "V01");
}

// The window follows the tree's selection whatever changes it: the view's
// current row, or an assistive technology selecting a row.
TEST_F(TourManager, TheWindowFollowsTheTreesSelectionWhateverChangesIt) {
    // setCurrentItem changes the view's current row directly, bypassing SelectItem. The window
    // must still follow, showing the map for level 2 and Q1 in the name box.
    window->SelectItem("V01", false);
    TourTree* tree = window->tree();
    tree->setCurrentItem(tree->node("c03"));
    EXPECT_EQ(window->SelectedKey(), "c03");
    EXPECT_EQ(window->mapView()->level(), 2);
    EXPECT_EQ(window->propertyPanel()->findChild<QLineEdit*>("txtPropertyValue0")->text(), "Q1");

    // V03 is opened so that R2 has a row in the accessible table. The loop stops at the first row
    // named R2.
    tree->node("V03")->setExpanded(true);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(tree)->tableInterface();
    ASSERT_NE(table, nullptr);
    int row = -1;
    for (int r = 0; r < table->rowCount() && row < 0; ++r)
        if (table->cellAt(r, 0)->text(QAccessible::Name) == "R2") row = r;
    ASSERT_GE(row, 0);
    // Selecting the row through the accessibility interface must move the window's selection,
    // level and property panel just like a click.
    EXPECT_TRUE(table->selectRow(row));
    EXPECT_EQ(window->SelectedKey(), "c06");
    EXPECT_EQ(tree->selectedKey(), "c06");
    EXPECT_EQ(window->CurrentLevel(), 3);
    EXPECT_EQ(window->mapView()->level(), 3);
    EXPECT_EQ(window->propertyPanel()->findChild<QLineEdit*>("txtPropertyValue0")->text(), "R2");
}

// A trailing "_" in an image key marks an empty form: M01 has no map yet. V01 takes the "_" once
// both of its locations are gone.
TEST_F(TourManager, EmptyFormsFollowTheTour) {
    EXPECT_EQ(window->tree()->nodeImageKey("M01"), "M0_");
    EXPECT_EQ(window->tree()->nodeImageKey("V01"), "V0");
    window->SelectItem("V01", false);
    host.answers.push_back(AnswerYes);
    host.answers.push_back(AnswerYes);
    // After the first removal, P2 becomes c01, so the same key removes it too. Two Yes answers are
    // queued, one for each question.
    ASSERT_TRUE(window->RemoveItem("c01", 0));
    ASSERT_TRUE(window->RemoveItem("c01", 0));
    EXPECT_EQ(window->tree()->nodeImageKey("V01"), "V0_");
}

// The chooser's answer is queued before the command runs. The chosen map is stored in level 2, its
// node's image key loses the "_", and Remove becomes enabled.
TEST_F(TourManager, SelectingAMapStoresItAndReloads) {
    host.fileAnswers.push_back(std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town/Maps/Town Map.gif");
    window->SelectItem("V02", false);
    Trigger("mnuMapSelect");
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_EQ(host.choosers[0].kind, 2);
    EXPECT_EQ(host.choosers[0].title, "Select Map");
    EXPECT_FALSE(tour().Level(2).Map.empty());
    EXPECT_TRUE(window->mapView()->hasMap());
    EXPECT_EQ(window->tree()->nodeImageKey("M02"), "M0");
    EXPECT_TRUE(tour().TourModified);
    window->UpdateMenu("mnuMap");
    EXPECT_TRUE(window->action("mnuMapRemove")->isEnabled());
}

}  // namespace
}  // namespace roamlet::test
