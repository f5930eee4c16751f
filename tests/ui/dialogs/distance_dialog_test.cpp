// The distance and direction dialog of a level: opening values, greying,
// the size checks and unit clamping, the question about the order of the
// units, OK as one step, Cancel, and opening it from the item menu.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/item_status.h"
#include "ui/dialogs/distance_dialog.h"
#include "ui/ui_test_support.h"
#include "ui/platform/modal_answer.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

// The values follow the order of the dialog's unit lists (metres, feet, yards, kilometres, miles,
// nautical miles, as checked in OpensWithTheLevelAndTourValues), so each one serves both as a list
// index for setCurrentIndex and as the number stored in the tour's unit fields.
enum Unit { Metres = 0, Feet = 1, Yards = 2, Kilometres = 3, Miles = 4, NauticalMiles = 5 };

// Level 1 "Harbour": 2.5 km across, 800 m down, west at the top.
class DistanceDialogTest : public WindowTest {
protected:
    // The level and tour fields are written straight into tour() after NewTour, so every test
    // starts from the same Harbour level: 2.5 km by 800 m with west at the top, and distances
    // shown in yards and miles.
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        NewTour();
        std::string name = "Harbour";
        ASSERT_TRUE(window->RenameItem("V01", name, 0));
        TourLevel& l = tour().Level(1);
        l.MapWidth = 2.5;
        l.MapWidthUnits = Kilometres;
        l.MapHeight = 800;
        l.MapHeightUnits = Metres;
        l.MapOrientation = West;
        // Distances start switched on, so every size and unit control starts enabled and the
        // greying test has something to switch off.
        tour().Settings.ShowDistances = true;
        tour().Settings.BritishSpelling = true;
        // Yards below miles is an order that raises no question, so a plain OK in the other tests
        // stores its values without a box.
        tour().Settings.DistanceSmallUnit = Yards;
        tour().Settings.DistanceLargeUnit = Miles;
        // Clearing here means each test sees only the boxes its own steps raise.
        host.boxes.clear();
    }
    // Compares the document's step count before and after an action, which shows whether OK
    // recorded exactly one step or Cancel recorded none.
    size_t Steps() { return window->session().document.StepCount(); }
    // Sends a focus-out event with the tab reason straight to the control, so the dialog's leave
    // handling runs without any real change of focus; this fixture derives from WindowTest, so
    // DialogTest's helper is not in reach.
    static void Leave(QWidget* field) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }
};

TEST_F(DistanceDialogTest, OpensWithTheLevelAndTourValues) {
    DistanceDialog dialog(window->session(), 1, window.get());
    EXPECT_EQ(dialog.windowTitle(), "Distance and direction");
    QStringList frames;
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) frames << box->title();
    // The expected order of the two frame titles depends on the order in which findChildren
    // returns the group boxes.
    EXPECT_EQ(frames, (QStringList{"Distance and direction on Harbour", "Use of distance measurements in the tour"}));
    EXPECT_EQ(dialog.sizeBox(0)->text(), "2.5");
    EXPECT_EQ(dialog.sizeUnitList(0)->currentText(), "kilometres");
    EXPECT_EQ(dialog.sizeBox(1)->text(), "800");
    EXPECT_EQ(dialog.sizeUnitList(1)->currentText(), "metres");
    EXPECT_EQ(dialog.orientationList()->currentText(), "West is at the top");
    // Index 1 of the orientation list is north-east, which is what lets the Northeast value act as
    // an index in the later tests.
    EXPECT_EQ(dialog.orientationList()->itemText(1), "North-east is at the top");
    EXPECT_TRUE(dialog.showBox()->isChecked());
    EXPECT_TRUE(dialog.britishBox()->isChecked());
    EXPECT_EQ(dialog.britishBox()->text(), "Use &British spellings of \"metre\" and \"kilometre\"");
    EXPECT_EQ(dialog.distanceUnitList(0)->currentText(), "yards");
    EXPECT_EQ(dialog.distanceUnitList(1)->currentText(), "miles");
    QStringList units;
    for (int i = 0; i < dialog.distanceUnitList(1)->count(); ++i) units << dialog.distanceUnitList(1)->itemText(i);
    EXPECT_EQ(units, (QStringList{"metres", "feet", "yards", "kilometres", "miles", "nautical miles"}));
    EXPECT_TRUE(dialog.okButton()->isDefault());
}

// With distances switched off, every size, unit and spelling control and its label must be greyed,
// while the direction list stays live; OK must still save the values typed into the greyed
// controls.
TEST_F(DistanceDialogTest, UntickingDistancesGreysTheirControlsButOkStillStoresThem) {
    DistanceDialog dialog(window->session(), 1, window.get());
    dialog.showBox()->setChecked(false);
    // objectName labels a failure with the control that stayed enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.sizeBox(0), dialog.sizeUnitList(0), dialog.sizeBox(1),
                                                      dialog.sizeUnitList(1), dialog.britishBox(),
                                                      dialog.distanceUnitList(0), dialog.distanceUnitList(1)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // Labels with no buddy are skipped, and so is the direction list's label, because that
        // list stays enabled.
        if (label->buddy() && label->buddy() != dialog.orientationList()) {
            EXPECT_FALSE(label->isEnabled()) << label->text().toStdString();
        }
    }
    EXPECT_TRUE(dialog.orientationList()->isEnabled());

    const size_t steps = Steps();
    dialog.sizeBox(0)->setText("3");
    dialog.sizeUnitList(0)->setCurrentIndex(Miles);
    // Northeast is an orientation value here, not a Unit, and it picks the list entry at that
    // index.
    dialog.orientationList()->setCurrentIndex(Northeast);
    dialog.britishBox()->setChecked(false);
    dialog.distanceUnitList(0)->setCurrentIndex(Feet);
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // All the level and tour changes land in a single step, so one Undo later reverts them
    // together.
    EXPECT_EQ(Steps(), steps + 1);
    const TourLevel& l = tour().Level(1);
    // Three miles is well over one metre, so the value is stored exactly as typed.
    EXPECT_EQ(l.MapWidth, 3);
    EXPECT_EQ(l.MapWidthUnits, Miles);
    EXPECT_EQ(l.MapHeight, 800);
    EXPECT_EQ(l.MapOrientation, Northeast);
    const TourSettings& s = tour().Settings;
    EXPECT_FALSE(s.ShowDistances);
    EXPECT_FALSE(s.BritishSpelling);
    EXPECT_EQ(s.DistanceSmallUnit, Feet);
    EXPECT_EQ(s.DistanceLargeUnit, Miles);

    // The dialog still exists after OK; ticking the box again shows the greying follows the tick
    // both ways.
    dialog.showBox()->setChecked(true);
    EXPECT_TRUE(dialog.britishBox()->isEnabled());

    // One Undo restores both the level's width and the tour's distance setting, which shows both
    // went into the same step.
    ASSERT_TRUE(window->session().document.Undo());
    EXPECT_EQ(tour().Level(1).MapWidth, 2.5);
    EXPECT_TRUE(tour().Settings.ShowDistances);
}

// Worked cases: 0.1 feet is raised to one metre, shown as 3.2808 feet; 0 metres becomes 1; 0.5 km
// is kept because it is above one metre; an empty box in yards becomes 1.0936; "1,500" is read
// with its thousands separator as 1500; "wide" is refused with one box and no clamped value is
// checked.
TEST_F(DistanceDialogTest, SizesAreHeldToAtLeastOneMetreInTheirUnit) {
    struct Case {
        const char* typed;
        int unit;
        const char* shown;   // "" when refused
    };
    const Case cases[] = {{"0.1", Feet, "3.2808"}, {"0", Metres, "1"},        {"0.5", Kilometres, "0.5"},
                          {"", Yards, "1.0936"},   {"1,500", Metres, "1500"}, {"wide", Metres, ""}};
    DistanceDialog dialog(window->session(), 1, window.get());
    dialog.show();
    for (const Case& c : cases) {
        host.boxes.clear();
        dialog.sizeUnitList(0)->setCurrentIndex(c.unit);
        dialog.sizeBox(0)->setText(QString::fromLatin1(c.typed));
        Leave(dialog.sizeBox(0));
        // An empty expected text marks a refused entry, so only those cases expect a box.
        if (*c.shown) {
            EXPECT_TRUE(host.boxes.empty()) << c.typed;
            EXPECT_EQ(dialog.sizeBox(0)->text(), c.shown) << c.typed;
        } else {
            ASSERT_EQ(host.boxes.size(), 1u) << c.typed;
            EXPECT_EQ(host.boxes[0].prompt, "Please enter a number.");
        }
    }
    // Leaving the unit list clamps its box for the new unit.
    dialog.sizeBox(1)->setText("1");
    // The box already holds "1" in metres; picking feet and then leaving the list raises it to one
    // metre in feet.
    dialog.sizeUnitList(1)->setCurrentIndex(Feet);
    Leave(dialog.sizeUnitList(1));
    EXPECT_EQ(dialog.sizeBox(1)->text(), "3.2808");
}

// The question must come up only when the unit for short distances is larger than the one for long
// distances. Kilometres over metres and yards over feet ask it; metres under kilometres and miles
// under nautical miles do not. A No answer keeps the dialog open and records nothing.
TEST_F(DistanceDialogTest, ShortDistancesInLargerUnitsAreQuestioned) {
    const QString question = QStringLiteral(
        "Displaying small distances in large units of measurement while displaying large distances in small units of "
        "measurement does not make sense.\r\n\r\nDo you want to do it anyway?");
    struct Case {
        int small, large;
        bool asked;
        int answer;
        bool stored;
    };
    const Case cases[] = {{Kilometres, Metres, true, AnswerNo, false},
                          {Kilometres, Metres, true, AnswerYes, true},
                          {Metres, Kilometres, false, 0, true},
                          {Yards, Feet, true, AnswerNo, false},
                          {Miles, NauticalMiles, false, 0, true}};
    for (const Case& c : cases) {
        host.boxes.clear();
        // An answer is queued only when a question is expected, so a question that should not
        // appear finds no answer waiting.
        if (c.asked) host.answers.push_back(c.answer);
        const size_t steps = Steps();
        // A new dialog for each case, because a stored case closes its dialog.
        DistanceDialog dialog(window->session(), 1, window.get());
        dialog.show();
        dialog.distanceUnitList(0)->setCurrentIndex(c.small);
        dialog.distanceUnitList(1)->setCurrentIndex(c.large);
        dialog.okButton()->click();
        ASSERT_EQ(host.boxes.size(), c.asked ? 1u : 0u) << c.small << " " << c.large;
        if (c.asked) {
            EXPECT_EQ(QString::fromStdString(host.boxes[0].prompt), question);
            EXPECT_EQ(host.boxes[0].style, MbYesNo | MbInformation);
        }
        // A dialog still visible after OK shows the values were held back so the user can change
        // the units.
        EXPECT_EQ(dialog.isVisible(), !c.stored);
        EXPECT_EQ(Steps(), steps + (c.stored ? 1 : 0));
        if (c.stored) {
            EXPECT_EQ(tour().Settings.DistanceSmallUnit, c.small);
        }
        // Dropping any unused answer keeps it from answering a box in the next case.
        host.answers.clear();
    }
}

TEST_F(DistanceDialogTest, CancelChangesNothing) {
    // A full copy of the tour, so Levels and Settings can be compared whole after the dialog is
    // cancelled.
    const Tour before = tour();
    const size_t steps = Steps();
    DistanceDialog dialog(window->session(), 1, window.get());
    dialog.sizeBox(0)->setText("9");
    dialog.orientationList()->setCurrentIndex(South);
    dialog.showBox()->setChecked(false);
    dialog.cancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(tour().Levels, before.Levels);
    EXPECT_EQ(tour().Settings, before.Settings);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(DistanceDialogTest, TheItemMenuOpensItForTheCurrentLevelAndTheNodeFollows) {
    // The callback runs when a modal window opens; any other modal is closed so that the menu call
    // returns instead of waiting.
    WhenModalShows([](QWidget* modal) {
        auto* dialog = qobject_cast<DistanceDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->orientationList()->setCurrentIndex(North);
        dialog->okButton()->click();
    });
    // The menu entry is chosen by its exact text, including the ampersand of its shortcut.
    popUpChoice = "&Distance and direction...";
    window->ShowItemMenu("V01", true);
    EXPECT_EQ(tour().Level(1).MapOrientation, North);
    // The status text of the level's node reads the new orientation, which shows the node is
    // updated after OK.
    EXPECT_EQ(DescribeItemStatus(tour(), "R01"_node),
              "Harbour: north is at the top, area measures 2.5 kilometres x 800 metres.");
}

}  // namespace
}  // namespace roamlet::test
