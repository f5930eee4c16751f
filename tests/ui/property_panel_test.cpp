// The property panel in the window: what it shows for each kind of item,
// edits stored as single steps, refusals and the commit before saving.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/rules/panel_rules.h"
#include "model/item_keys.h"
#include "model/values.h"
#include "support/temp_folder.h"
#include "ui_test_support.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

// Finds panel controls by object name plus row index, so Box(1) looks for "txtPropertyValue1".
// WindowTest supplies window, host, tour() and Trigger.
class PropertyPanelTest : public WindowTest {
protected:
    template <class W>
    W* Control(const char* name, int index = -1) {
        const QString full = QString::fromLatin1(name) + (index >= 0 ? QString::number(index) : QString());
        W* w = window->propertyPanel()->findChild<W*>(full);
        // EXPECT rather than ASSERT, since GoogleTest's ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_NE(w, nullptr) << full.toStdString();
        return w;
    }
    QLineEdit* Box(int row) { return Control<QLineEdit>("txtPropertyValue", row); }
    QComboBox* List(int row) { return Control<QComboBox>("cmbPropertyValue", row); }
    QCheckBox* Check(int row) { return Control<QCheckBox>("chkProperty", row); }
    QPlainTextEdit* Large() { return Control<QPlainTextEdit>("txtPropertyValue4"); }
    QPushButton* Button() { return Control<QPushButton>("cmdProperties"); }
    std::string Title() { return Control<QLabel>("lblProperty5")->text().toStdString(); }

    // The rows the panel shows: "label=text" for a text box, "label[index]"
    // for a list, "check:caption=0/1" for a check box.
    std::string Rows() {
        // Walks rows 0 to 3. A visible check box stands for its whole row and a hidden label skips
        // the row. Otherwise the label is followed by the text box's text and/or the list's
        // current text.
        std::string rows;
        for (int i = 0; i < 4; ++i) {
            QLabel* label = Control<QLabel>("lblProperty", i);
            // isVisibleTo the panel, so rows count even while the window itself is not shown.
            if (Check(i)->isVisibleTo(window->propertyPanel())) {
                rows += "check:" + Check(i)->text().toStdString() + "=" + (Check(i)->isChecked() ? "1" : "0") + ";";
                continue;
            }
            if (!label->isVisibleTo(window->propertyPanel())) continue;
            rows += label->text().toStdString();
            if (Box(i)->isVisibleTo(window->propertyPanel())) rows += "=" + Box(i)->text().toStdString();
            if (List(i)->isVisibleTo(window->propertyPanel())) rows += "[" + List(i)->currentText().toStdString() + "]";
            rows += ";";
        }
        return rows;
    }
    // Only sets the text. The value reaches the tour through CommitPendingEdits, the Return key,
    // or a save.
    void Type(int row, const QString& text) { Box(row)->setText(text); }
    void PressKey(QWidget* w, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    void Undo() { Trigger("mnuEditUndo"); }
};

// Selects each kind of item and checks its rows, its title and the button text. The expected rows
// are built from the sample tour's own values. The two tables turn LinkType and BusinessType
// numbers into the texts of their lists.
TEST_F(PropertyPanelTest, ShowsTheRowsOfEachKindOfItem) {
    StartWithSample();
    ASSERT_GE(tour().LinkCount(), 1);
    ASSERT_GE(tour().BusinessCount(), 1);
    ASSERT_GE(tour().InfoPageCount(), 1);
    const Tour& t = tour();
    const TourLocation& quay = t.Location(1);
    const TourSettings& s = t.Settings;
    const char* const linkTypes[] = {"local file", "another site", "e-mail address"};
    const char* const businessTypes[] = {"places to stay", "places to eat", "things to do", "shopping",
                                         "entertainment", "getting around", "local services"};
    struct Case {
        std::string key;
        std::string rows;
        std::string button;
    };
    const Case cases[] = {
        {"c01",
         "Name=" + quay.Name + ";X  (0-100)=" + PanelNumberText(quay.X) + ";Y  (0-100)=" + PanelNumberText(quay.Y) +
             ";Keywords=" + quay.Keywords + ";",
         "More properties..."},
        {"L01",
         "Title=" + t.Link(1).Name + ";Link to[" + linkTypes[t.Link(1).LinkType] + "];Address=" + t.Link(1).Target +
             ";check:Open in new window=" + (t.Link(1).NewWindow ? "1" : "0") + ";",
         "More properties..."},
        {"b01",
         "Name=" + t.Business(1).Name + ";Type[" + businessTypes[t.Business(1).BusinessType] +
             "];Info=" + t.Business(1).ShortInfo + ";Keywords=" + t.Business(1).Keywords + ";",
         "More properties..."},
        {"i01", "Name=" + t.InfoPage(1).Name + ";Keywords=" + t.InfoPage(1).Keywords + ";", "More properties..."},
        {"V01", "Name=" + t.Level(1).Name + ";", "Select map..."},
        {"D0",
         "Tour title=" + s.TourName + ";Place name=" + s.AreaName + ";Catchphrase=" + s.Catchphrase +
             ";Keywords=" + s.TourKeywords + ";",
         "More properties..."},
        {"D2", "Author name=" + s.AuthorName + ";Home page=" + s.AuthorHomePage + ";E-mail=" + s.AuthorEmail + ";",
         "More properties..."},
        {"*", "Title=" + s.TourName + ";Language of the pages=" + s.PageLanguage + ";", "Tour information..."},
        {"M01", "", "Select map..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        window->SelectItem(c.key, false);
        EXPECT_EQ(window->SelectedKey(), c.key);
        EXPECT_EQ(Rows(), c.rows);
        // The title label holds a leading space followed by the capitalised specific description
        // of the node.
        EXPECT_EQ(Title(), " " + Capitalise(DescribeNode(t, Node(c.key), DescSpecific)));
        EXPECT_EQ(Button()->text().toStdString(), c.button);
    }

    // This key shows the quay's Description in the large box, with no button below it.
    window->SelectItem("C11", false);
    EXPECT_TRUE(Large()->isVisibleTo(window->propertyPanel()));
    EXPECT_EQ(Large()->toPlainText().toStdString(), quay.Description);
    EXPECT_FALSE(Button()->isVisibleTo(window->propertyPanel()));
    EXPECT_EQ(Large()->toolTip(), "Description:");
}

// A section's description is read whole in the window as it first opens.
TEST_F(PropertyPanelTest, ASectionsDescriptionIsShownWhole) {
    // The window is shown so the label gets a real width. The description is wider than that
    // width, so the label must be tall enough to wrap it whole and still end above the button.
    StartWithSample();
    window->show();
    auto* info = Control<QLabel>("lblProperty4");
    for (const char* key : {"d", "a"}) {   // tour details, appearance
        SCOPED_TRACE(key);
        window->SelectItem(key, false);
        ASSERT_TRUE(info->isVisibleTo(window->propertyPanel()));
        EXPECT_GT(info->fontMetrics().horizontalAdvance(info->text()), info->width());   // more than one line
        EXPECT_GE(info->height(), info->heightForWidth(info->width()));
        EXPECT_LE(info->geometry().bottom(), Button()->geometry().top());
    }
}

// Each case types into one row, commits, checks the stored value and its undo name, then undoes.
// An empty step skips the undo-name check. "quay; boats" is stored as "quay, boats", so the box
// must show the stored value and not the typed text.
TEST_F(PropertyPanelTest, EachCommitIsOneStepThatOneUndoTakesBack) {
    StartWithSample();
    struct Case {
        std::string key;
        int row;
        QString typed;
        std::string expected;
        std::function<std::string(const Tour&)> stored;
        std::string step;
    };
    const Case cases[] = {
        {"c01", 3, "quay; boats", "quay, boats", [](const Tour& t) { return t.Location(1).Keywords; }, "Edit keywords"},
        {"c01", 0, "Old Quay", "Old Quay", [](const Tour& t) { return t.Location(1).Name; }, ""},
        {"L01", 0, "Ferry times", "Ferry times", [](const Tour& t) { return t.Link(1).Name; }, ""},
        {"B31", 1, "0999 123", "0999 123", [](const Tour& t) { return t.Business(1).Fax; }, "Edit fax"},
        {"i01", 1, "past, old", "past, old", [](const Tour& t) { return t.InfoPage(1).Keywords; }, "Edit keywords"},
        {"D0", 2, "Come and see", "Come and see", [](const Tour& t) { return t.Settings.Catchphrase; }, "Edit catchphrase"},
        {"V01", 0, "Street level", "Street level", [](const Tour& t) { return t.Level(1).Name; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        window->SelectItem(c.key, false);
        const std::string before = c.stored(tour());
        // The previous case's Undo emptied the undo stack, so every case starts with nothing to
        // undo.
        ASSERT_FALSE(window->session().document.CanUndo());
        Type(c.row, c.typed);
        ASSERT_TRUE(window->CommitPendingEdits());
        EXPECT_EQ(c.stored(tour()), c.expected);
        if (!c.step.empty()) {
            EXPECT_EQ(window->session().document.UndoName(), c.step);
        }
        EXPECT_EQ(Box(c.row)->text().toStdString(), c.stored(tour()));
        Undo();   // one undo takes the whole edit back
        EXPECT_EQ(c.stored(tour()), before);
        EXPECT_FALSE(window->session().document.CanUndo());
        // Reselecting refills the box from the tour after the undo.
        window->SelectItem(c.key, false);
        EXPECT_EQ(Box(c.row)->text().toStdString(), before);
    }
}

// In a box with nothing typed, Undo and Redo are the tour's; what was typed
// in it is taken back first.
TEST_F(PropertyPanelTest, UndoAndRedoKeysInABoxReachTheTourWhenNothingIsTyped) {
    StartWithSample();
    window->show();
    // Showing and activating the window lets the key presses below reach the box as a user's
    // would.
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    auto press = [](QWidget* box, QKeyCombination keys) {
        QKeyEvent event(QEvent::KeyPress, keys.key(), keys.keyboardModifiers());
        QApplication::sendEvent(box, &event);
    };
    const QKeyCombination undo(Qt::ControlModifier, Qt::Key_Z);
    const QKeyCombination redos[] = {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z),
                                     QKeyCombination(Qt::ControlModifier, Qt::Key_Y)};
    // Runs the same sequence with each redo combination. The trailing Undo and MarkSaved bring the
    // tour back to its first name, in a clean state, for the next pass.
    for (const QKeyCombination redo : redos) {
        window->SelectItem("c01", false);
        const std::string name = tour().Location(1).Name;
        Type(0, "Old Quay");
        ASSERT_TRUE(window->CommitPendingEdits());
        Box(0)->setFocus(Qt::OtherFocusReason);

        // Nothing is typed in the box, so Ctrl+Z takes back the tour's rename and the box shows
        // the old name again.
        press(Box(0), undo);
        EXPECT_EQ(tour().Location(1).Name, name);
        EXPECT_EQ(Box(0)->text().toStdString(), name);
        press(Box(0), redo);
        EXPECT_EQ(tour().Location(1).Name, "Old Quay");
        EXPECT_EQ(Box(0)->text(), "Old Quay");
        EXPECT_EQ(QApplication::focusWidget(), Box(0));

        // Typing pending: the box takes back its own typing, the tour stays.
        Box(0)->end(false);
        Box(0)->insert(QStringLiteral("s"));
        press(Box(0), undo);
        EXPECT_EQ(Box(0)->text(), "Old Quay");
        EXPECT_EQ(tour().Location(1).Name, "Old Quay");
        // The tour's undo step is still the rename, which shows the key only took back the typing.
        EXPECT_EQ(window->session().document.UndoName(), "Rename location");

        Undo();
        window->session().document.MarkSaved();
    }

    // The large text box likewise.
    window->SelectItem("D1", false);
    ASSERT_TRUE(Large()->isVisibleTo(window->propertyPanel()));
    const std::string info = tour().Settings.TourDescription;
    Large()->setPlainText(QStringLiteral("A new text"));
    ASSERT_TRUE(window->CommitPendingEdits());
    Large()->setFocus(Qt::OtherFocusReason);
    press(Large(), undo);
    EXPECT_EQ(tour().Settings.TourDescription, info);
}

TEST_F(PropertyPanelTest, ListsAndCheckBoxesStoreAtOnce) {
    StartWithSample();
    window->SelectItem("A0", false);
    List(1)->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, so the signal is emitted here as a user's
    // choice would. List index 0 stores CaptionPosition 2, so the index and the stored value
    // differ.
    emit List(1)->activated(0);
    EXPECT_EQ(tour().Settings.CaptionPosition, 2);

    window->SelectItem("L01", false);
    const bool newWindow = tour().Link(1).NewWindow;
    // A click stores at once, without a commit. The undo brings back both the tour's value and the
    // check box's state.
    Check(3)->click();
    EXPECT_EQ(tour().Link(1).NewWindow, !newWindow);
    Undo();
    EXPECT_EQ(Check(3)->isChecked(), newWindow);

    // Showing an item with another value changes nothing in the tour.
    window->session().document.MarkSaved();
    window->SelectItem("D4", false);
    window->SelectItem("L01", false);
    window->SelectItem("R01", false);
    EXPECT_FALSE(window->session().document.Modified());
}

TEST_F(PropertyPanelTest, ThePagesForPhonesAndTheLanguageOfThePages) {
    StartWithSample();
    // Set in the tour before selecting, so the check box starts unchecked.
    tour().Settings.PhonePages = false;
    window->SelectItem("A0", false);
    QCheckBox* phone = Check(4);
    ASSERT_TRUE(phone->isVisibleTo(window->propertyPanel()));
    EXPECT_EQ(phone->text(), QStringLiteral("Pages for phones"));
    EXPECT_FALSE(phone->isChecked());
    // Below the four rows, clear of the button.
    EXPECT_GT(phone->geometry().top(), List(3)->geometry().bottom());
    EXPECT_FALSE(phone->geometry().intersects(Button()->geometry()));
    // A picture of the panel, into $ROAMLET_GRAB_DIR when that is set.
    auto grab = [this](const char* name) {
        // Does nothing unless ROAMLET_GRAB_DIR is set.
        if (const QString grabs = qEnvironmentVariable("ROAMLET_GRAB_DIR"); !grabs.isEmpty())
            window->propertyPanel()->grab().save(grabs + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    };
    grab("panel_layout");
    phone->click();
    EXPECT_TRUE(tour().Settings.PhonePages);
    EXPECT_EQ(window->session().document.UndoName(), "Edit pages for phones");
    Undo();
    EXPECT_FALSE(tour().Settings.PhonePages);
    EXPECT_FALSE(phone->isChecked());

    window->SelectItem("L01", false);
    EXPECT_FALSE(phone->isVisibleTo(window->propertyPanel()));

    window->SelectItem("*", false);
    grab("panel_tour");
    // The language box accepts at most 35 characters.
    EXPECT_EQ(Box(1)->maxLength(), 35);
    const size_t boxes = host.boxes.size();
    Type(1, QStringLiteral("Welsh"));   // five letters: a tag
    ASSERT_TRUE(window->CommitPendingEdits());
    EXPECT_EQ(tour().Settings.PageLanguage, "Welsh");
    // "cy GB" is refused with exactly one message box and the old value stays. "cy-GB" is then
    // accepted.
    Type(1, QStringLiteral("cy GB"));
    EXPECT_FALSE(window->CommitPendingEdits());
    ASSERT_EQ(host.boxes.size(), boxes + 1);
    EXPECT_EQ(tour().Settings.PageLanguage, "Welsh");
    Type(1, QStringLiteral("cy-GB"));
    ASSERT_TRUE(window->CommitPendingEdits());
    EXPECT_EQ(tour().Settings.PageLanguage, "cy-GB");
    EXPECT_EQ(window->session().document.UndoName(), "Edit language of the pages");
}

TEST_F(PropertyPanelTest, LocationCoordinatesSnapToTheGrid) {
    StartWithSample();
    window->SelectItem("c01", false);
    ASSERT_TRUE(tour().Settings.SnapToGrid);
    // With 50 vertical grid lines and snapping on, 50.1234 snaps to 50 and the box shows "50".
    tour().Settings.GridVLines = 50;
    Type(1, "50.1234");
    ASSERT_TRUE(window->CommitPendingEdits());
    EXPECT_FLOAT_EQ(tour().Location(1).X, 50.0f);
    EXPECT_EQ(Box(1)->text(), "50");
    // Turns snapping off through the menu. Return then commits the value kept to three decimals,
    // 50.123. A Y of 120 is stored and shown as 100.
    Trigger("mnuMapSnap");   // snapping off
    ASSERT_FALSE(tour().Settings.SnapToGrid);
    Type(1, "50.1234");
    PressKey(Box(1), Qt::Key_Return);
    EXPECT_FLOAT_EQ(tour().Location(1).X, 50.123f);
    Type(2, "120");
    ASSERT_TRUE(window->CommitPendingEdits());
    EXPECT_EQ(Box(2)->text(), "100");
}

TEST_F(PropertyPanelTest, ARefusedValueKeepsTheEdit) {
    StartWithSample();
    window->SelectItem("c01", false);
    const float x = tour().Location(1).X;
    const size_t boxes = host.boxes.size();
    // A non-number is refused with one message box. The typed text stays in the box and X is
    // unchanged.
    Type(1, "east");
    EXPECT_FALSE(window->CommitPendingEdits());
    ASSERT_EQ(host.boxes.size(), boxes + 1);
    EXPECT_EQ(host.boxes.back().prompt, "Please enter a number.");
    EXPECT_EQ(Box(1)->text(), "east");
    EXPECT_EQ(tour().Location(1).X, x);

    // A name already used by an information page is refused by the rename.
    Type(1, QString::fromStdString(PanelNumberText(x)));
    Type(0, QString::fromStdString(tour().InfoPage(1).Name));
    EXPECT_FALSE(window->CommitPendingEdits());
    // At least one more box than before; the exact count is not checked.
    EXPECT_GT(host.boxes.size(), boxes + 1);
    EXPECT_EQ(Box(0)->text().toStdString(), tour().InfoPage(1).Name);
    EXPECT_NE(tour().Location(1).Name, tour().InfoPage(1).Name);

    // Escape gives the pending edit up.
    PressKey(Box(0), Qt::Key_Escape);
    EXPECT_EQ(Box(0)->text().toStdString(), tour().Location(1).Name);
    // Once Escape has dropped the edit, nothing is pending and the commit succeeds.
    EXPECT_TRUE(window->CommitPendingEdits());
}

// The description is typed but not committed. Saving must store it before writing, so the saved
// tour holds it and is not left modified.
TEST_F(PropertyPanelTest, SavingStoresThePendingEditFirst) {
    StartWithSample();
    TempFolder folder;
    window->SelectItem("D1", false);
    Large()->setPlainText(QStringLiteral("A new description."));
    // The host answers the save dialog with this path.
    host.fileAnswers.push_back(folder.path() + "/saved.vtr");
    ASSERT_TRUE(window->SaveTourFile(true));
    EXPECT_EQ(tour().Settings.TourDescription, "A new description.");
    EXPECT_FALSE(window->session().document.Modified());
}

}  // namespace
}  // namespace roamlet::test
