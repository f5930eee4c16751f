// The grid settings dialog: its opening values, the checks of the line
// counts, OK as one step (with or without aligning the locations), Cancel,
// and the three commands that open it.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/document/item_commands.h"
#include "ui/dialogs/grid_dialog.h"
#include "ui/ui_test_support.h"
#include "ui/platform/modal_answer.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

// Each test starts a window on a new tour with two locations at (33,47) and (12,88). These
// positions are what the alignment and undo checks compare against.
class GridDialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        window->resize(900, 700);
        NewTour();
        // Neither position lies on the 10-by-20 grid used below. With 20 vertical lines X moves to
        // a multiple of 5 (33 to 35, 12 to 10), and with 10 horizontal lines Y moves to a multiple
        // of 10 (47 to 50, 88 to 90).
        for (auto [x, y] : {std::pair{33.0f, 47.0f}, std::pair{12.0f, 88.0f}}) {
            int level = 1;
            ASSERT_TRUE(AddItem(window->session(), "c"_node, "", AddProgrammatic, level));
            // These writes overwrite whatever position AddItem gave the new location, so the
            // starting coordinates are fixed.
            tour().Locations.back().X = x;
            tour().Locations.back().Y = y;
        }
        // Clears the message boxes recorded while setting up, so each test counts only the boxes
        // its own dialog raises.
        host.boxes.clear();
    }
    // Counts the undoable steps the document holds; the tests compare it before and after OK to
    // prove that exactly one step is added.
    size_t Steps() { return window->session().document.StepCount(); }
    // Leaves a line-count list, as moving the focus away does.
    static void Leave(QWidget* field) {
        // The FocusOut event goes straight to the field, so the dialog's check of the typed count
        // runs without moving the real focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }
};

// The dialog must open showing the tour's own values, and OK must store all four settings as a
// single undo step.
TEST_F(GridDialogTest, OpensWithTheTourGridAndOkStoresItAsOneStep) {
    tour().Settings.SnapToGrid = false;
    tour().Settings.ShowGrid = true;
    // 25 and 40 are both among the offered counts, so the lists show them as their current text.
    tour().Settings.GridHLines = 25;
    tour().Settings.GridVLines = 40;
    GridDialog dialog(window->session(), window.get());
    EXPECT_EQ(dialog.windowTitle(), "Grid Settings");
    EXPECT_FALSE(dialog.snapBox()->isChecked());
    EXPECT_TRUE(dialog.showBox()->isChecked());
    EXPECT_EQ(dialog.linesList(0)->currentText(), "25");
    EXPECT_EQ(dialog.linesList(1)->currentText(), "40");
    EXPECT_FALSE(dialog.alignBox()->isChecked());
    EXPECT_TRUE(dialog.okButton()->isDefault());
    QStringList offered;
    for (int i = 0; i < dialog.linesList(0)->count(); ++i) offered << dialog.linesList(0)->itemText(i);
    EXPECT_EQ(offered, (QStringList{"5", "10", "20", "25", "40", "50", "100"}));

    // The baseline is taken after the dialog is built, so any step counted below comes from OK
    // alone.
    const size_t steps = Steps();
    dialog.snapBox()->setChecked(true);
    dialog.showBox()->setChecked(false);
    dialog.linesList(0)->setEditText("10");
    dialog.linesList(1)->setEditText("20");
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TourSettings& s = tour().Settings;
    EXPECT_TRUE(s.SnapToGrid);
    EXPECT_FALSE(s.ShowGrid);
    EXPECT_EQ(s.GridHLines, 10);
    EXPECT_EQ(s.GridVLines, 20);
    // The align box was left unchecked, so location 1 keeps its X of 33.
    EXPECT_EQ(tour().Location(1).X, 33.0f) << "not aligned unless asked";
    EXPECT_EQ(Steps(), steps + 1);
    // UpdateMenu refreshes the map menu's check marks from the tour, so the two actions reflect
    // what OK stored.
    window->UpdateMenu("mnuMap");
    EXPECT_TRUE(window->action("mnuMapSnap")->isChecked());
    EXPECT_FALSE(window->action("mnuMapShowGrid")->isChecked());
}

TEST_F(GridDialogTest, AligningMovesEveryLocationToTheNearestCrossingInTheSameStep) {
    GridDialog dialog(window->session(), window.get());
    dialog.linesList(0)->setEditText("10");
    dialog.linesList(1)->setEditText("20");
    dialog.alignBox()->setChecked(true);
    const size_t steps = Steps();
    dialog.okButton()->click();
    EXPECT_FLOAT_EQ(tour().Location(1).X, 35);
    EXPECT_FLOAT_EQ(tour().Location(1).Y, 50);
    EXPECT_FLOAT_EQ(tour().Location(2).X, 10);
    EXPECT_FLOAT_EQ(tour().Location(2).Y, 90);
    EXPECT_EQ(Steps(), steps + 1);
    // One Undo puts back both the location and the line count, which proves that the move and the
    // settings share one step. 50 is the vertical count the new tour had before OK.
    ASSERT_TRUE(window->session().document.Undo());
    EXPECT_EQ(tour().Location(1).X, 33.0f);
    EXPECT_EQ(tour().Settings.GridVLines, 50);
}

// Typed counts are tidied rather than refused where possible. 12.6 rounds to 13, 2 is raised to 4,
// 150 and 1,000 are lowered to 100, and spaces are trimmed. A word or an empty field is refused
// with a message.
TEST_F(GridDialogTest, LineCountsAreWholeNumbersFromFourToAHundred) {
    struct Case {
        const char* typed;
        const char* shown;   // "" when refused
    };
    const Case cases[] = {{"12.6", "13"}, {"2", "4"}, {"150", "100"}, {"1,000", "100"}, {" 40 ", "40"},
                          {"many", ""},   {"", ""}};
    GridDialog dialog(window->session(), window.get());
    // Shown so that the isVisible check at the end reflects whether OK closed the dialog.
    dialog.show();
    for (const Case& c : cases) {
        // Cleared for each case so the size of host.boxes reflects only this entry's message.
        host.boxes.clear();
        dialog.linesList(1)->setEditText(QString::fromLatin1(c.typed));
        Leave(dialog.linesList(1));
        if (*c.shown) {
            EXPECT_TRUE(host.boxes.empty()) << c.typed;
            EXPECT_EQ(dialog.linesList(1)->currentText(), c.shown) << c.typed;
        } else {
            ASSERT_EQ(host.boxes.size(), 1u) << c.typed;
            EXPECT_EQ(host.boxes[0].prompt, "Please enter a number.");
            // Only the icon bits of the style are compared; the button bits are masked out.
            EXPECT_EQ(host.boxes[0].style & MbIconMask, MbExclamation);
        }
    }
    // OK checks the lists too, and a refused one keeps the dialog open.
    const size_t steps = Steps();
    host.boxes.clear();
    dialog.linesList(1)->setEditText("lots");
    // OK runs the same check as leaving the field. "lots" is refused, so no step is added and the
    // dialog stays open.
    dialog.okButton()->click();
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Steps(), steps);
}

TEST_F(GridDialogTest, CancelChangesNothing) {
    const Tour before = tour();
    const size_t steps = Steps();
    GridDialog dialog(window->session(), window.get());
    dialog.snapBox()->setChecked(false);
    dialog.linesList(0)->setEditText("5");
    dialog.alignBox()->setChecked(true);
    dialog.cancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(tour().Settings, before.Settings);
    EXPECT_EQ(tour().Locations, before.Locations);
    EXPECT_EQ(Steps(), steps);
}

// Four routes open the dialog: the map menu, the item menu for two keys with the flag set and
// unset, and a right click on the map view.
TEST_F(GridDialogTest, OpenedFromTheMapMenuTheMapPopUpAndTheItemMenu) {
    const std::function<void()> openers[] = {
        [this] { Trigger("mnuMapGridSettings"); },
        [this] {
            // popUpChoice is the caption the window's pop-up handling picks, so the menu chooses
            // the Grid entry.
            popUpChoice = "&Grid...";
            window->ShowItemMenu("V01", true);
        },
        [this] {
            popUpChoice = "&Grid...";
            window->ShowItemMenu("R01", false);
        },
        [this] {
            popUpChoice = "&Grid...";
            const QPoint at(5, 5);
            // A right-button press at (5,5) inside the map view opens its pop-up menu.
            QMouseEvent press(QEvent::MouseButtonPress, at, window->mapView()->mapToGlobal(at), Qt::RightButton,
                              Qt::RightButton, Qt::NoModifier);
            QApplication::sendEvent(window->mapView(), &press);
        },
    };
    // Each route stores a different count (5, 10, 15, 20), so a value left over from an earlier
    // route cannot pass.
    int lines = 5;
    for (const auto& open : openers) {
        bool seen = false;
        WhenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<GridDialog*>(modal);
            seen = dialog != nullptr;
            // Any other modal window is closed so that open() returns; seen stays false and the
            // test fails.
            if (!dialog) {
                modal->close();
                return;
            }
            dialog->linesList(0)->setEditText(QString::number(lines));
            dialog->okButton()->click();
        });
        open();
        EXPECT_TRUE(seen);
        EXPECT_EQ(tour().Settings.GridHLines, lines);
        lines += 5;
    }
}

}  // namespace
}  // namespace roamlet::test
