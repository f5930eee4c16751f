// The status line speaks of the tour as it is now: the selection's sentence
// and a property box's length follow renames, typing, undo and redo.
#include <QLabel>
#include <QLineEdit>

#include "app/document/item_commands.h"
#include "ui_test_support.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

class StatusLine : public WindowTest {
protected:
    std::string Status() { return window->statusPanel(1)->text().toStdString(); }
    QLineEdit* NameBox() { return window->propertyPanel()->findChild<QLineEdit*>(QStringLiteral("txtPropertyValue0")); }
    void Rename(const std::string& key, std::string name) {
        ASSERT_TRUE(roamlet::RenameItem(window->session(), Node(key), name, RenameApply));
    }
};

TEST_F(StatusLine, TheSelectedLocationIsCalledByItsNameAfterRenamesUndoAndRedo) {
    StartWithSample();
    window->SelectItem("c02", false);
    window->SelectItem("c01", false);
    const std::string name = tour().Location(1).Name;
    EXPECT_EQ(Status(), name + " is selected");

    Rename("c01", "Town Square");
    EXPECT_EQ(Status(), "Town Square is selected");
    Trigger("mnuEditUndo");
    EXPECT_EQ(Status(), name + " is selected");
    Trigger("mnuEditRedo");
    EXPECT_EQ(Status(), "Town Square is selected");

    // Another text on the line is left alone by later edits.
    window->SetPanelText("Drag here to adjust the width of the Tour Manager");
    Rename("c01", "Market");
    EXPECT_EQ(Status(), "Drag here to adjust the width of the Tour Manager");
}

TEST_F(StatusLine, ABoxsLengthFollowsTypingUndoAndRedo) {
    StartWithSample();
    window->SelectItem("c02", false);
    window->SelectItem("c01", false);
    QLineEdit* box = NameBox();
    ASSERT_NE(box, nullptr);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(box, &enter);
    const std::string before = Status();
    const std::string prefix = before.substr(0, before.find(": ") + 2);
    const auto length = [&](const std::string& text) { return prefix + std::to_string(text.size()) + " characters long"; };
    EXPECT_EQ(before, length(tour().Location(1).Name));

    box->setText(QStringLiteral("Town Square by the sea"));
    EXPECT_EQ(Status(), length("Town Square by the sea"));
    const std::string name = tour().Location(1).Name;
    box->setText(QString::fromStdString(name));   // typed back: nothing pending
    EXPECT_EQ(Status(), length(name));

    Rename("c01", "Market Place at the pier");
    EXPECT_EQ(Status(), length("Market Place at the pier"));
    // After an undo or redo the line speaks of the name as it is now: the
    // box's length, or the selection when the window selected it afresh.
    const auto current = [&](const std::string& text) {
        return Status() == length(text) || Status() == text + " is selected";
    };
    Trigger("mnuEditUndo");
    EXPECT_TRUE(current(name)) << Status();
    Trigger("mnuEditRedo");
    EXPECT_TRUE(current("Market Place at the pier")) << Status();
}

}  // namespace
}  // namespace roamlet::test
