/*
 * Tests TextField, a multi-line box with tool buttons for load, save, clear, copy, paste and
 * print. The model's text is a byte string with CRLF line breaks, while the edit widget holds
 * Unicode with bare line feeds, so tests check both sides. Host prompts are scripted through
 * t.host.answers and t.host.fileAnswers, which are consumed in order. The print tests steer the
 * fixture's print dialog through dialogAnswer and inspect what was printed and how many pages it
 * took.
 */
#include "ui/fields/text_field.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

#include "app/rules/field_rules.h"
#include "field_test_support.h"

namespace roamlet {
namespace {

class TextFieldTest : public test::FieldTest {
protected:
    // The second argument is the field's caption; the print test expects it among the printed
    // lines.
    TextField field{services, QStringLiteral("Text of information page")};

    // Selects from one position to another with the anchor at from, as a drag would. Positions
    // count characters in the widget, where each CRLF is a single line feed.
    void Select(int from, int to) {
        QTextCursor cursor = field.edit()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        field.edit()->setTextCursor(cursor);
    }
};

TEST_F(TextFieldTest, KeepsTheModelsBytesAndLineBreaks) {
    // The bytes are not valid UTF-8, so the round trip must keep the model's encoding; the CRLF
    // pairs come back unchanged although the widget holds line feeds.
    const std::string text = "Caf\xe9 on the quay\r\n\r\nOpen \x96 daily";
    field.SetText(text);
    EXPECT_EQ(field.Text(), text);
    EXPECT_EQ(field.edit()->toPlainText(), QString::fromUtf8("Café on the quay\n\nOpen – daily"));
}

TEST_F(TextFieldTest, LoadsAWindows1252FileAndSavesItBack) {
    t.host.fileAnswers.push_back(test::DataFile("notes.txt"));
    field.Command(TextLoad);
    EXPECT_EQ(t.host.choosers.at(0).kind, 1);
    // The loaded text must equal the file's raw bytes, not a re-encoded form of them.
    EXPECT_EQ(field.Text(), test::FileBytes(test::DataFile("notes.txt")));
    EXPECT_TRUE(t.host.boxes.empty());

    const std::string saved = folder / "saved.txt";
    t.host.fileAnswers.push_back(saved);
    field.Command(TextSave);
    // The second chooser, used for saving, is a save dialog; the written file must match the
    // original byte for byte.
    EXPECT_TRUE(t.host.choosers.at(1).save);
    EXPECT_EQ(test::FileBytes(saved), test::FileBytes(test::DataFile("notes.txt")));
}

TEST_F(TextFieldTest, LoadingAnEmptyFileSaysSo) {
    const std::string empty = folder / "empty.txt";
    // Creates a zero-length file; loading it must report this in one box.
    std::ofstream(empty).close();
    t.host.fileAnswers.push_back(empty);
    field.Command(TextLoad);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "This text file is empty.");
}

TEST_F(TextFieldTest, OverwritingAskFirstAndCancelKeepsTheText) {
    field.SetText("Keep me");
    // The overwrite question is answered from this list: Cancel keeps the text, and OK lets Clear
    // empty it.
    t.host.answers = {AnswerCancel};
    field.Command(TextClear);
    EXPECT_EQ(field.Text(), "Keep me");
    EXPECT_EQ(t.host.boxes.at(0).prompt, "The text that you have already entered will be overwritten.");
    t.host.answers = {AnswerOk};
    field.Command(TextClear);
    EXPECT_EQ(field.Text(), "");
}

TEST_F(TextFieldTest, CopyWithoutASelectionCopiesEverything) {
    field.SetText("one\r\ntwo");
    field.Command(TextCopy);
    // With no selection the whole text is copied, with each CRLF turned into a line feed.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one\ntwo"));
    // In "one\ntwo" positions 4 to 7 cover "two", because the line break counts as one character.
    Select(4, 7);
    field.Command(TextCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("two"));
}

TEST_F(TextFieldTest, PasteTellsAboutAnEmptyClipboard) {
    // The test expects the clipboard to start with no text; an explicitly empty text set
    // afterwards gives a different prompt.
    field.Command(TextPaste);
    EXPECT_EQ(t.host.boxes.at(0).prompt, "There is no text on the clipboard to be pasted.");
    // setMimeData takes ownership of the data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setText(QString());
    QGuiApplication::clipboard()->setMimeData(data);
    field.Command(TextPaste);
    ASSERT_EQ(t.host.boxes.size(), 2u);
    EXPECT_EQ(t.host.boxes[1].prompt, "The text on the clipboard is empty.");
}

TEST_F(TextFieldTest, PasteIsCutToTheRoomLeft) {
    // A 50-character limit with 100 characters on the clipboard: after OK to the truncation
    // question only 50 are pasted.
    field.SetMaxLength(50);
    QGuiApplication::clipboard()->setText(QString(100, QLatin1Char('x')));
    t.host.answers = {AnswerOk};
    field.Command(TextPaste);
    EXPECT_EQ(field.Text(), std::string(50, 'x'));
    EXPECT_EQ(t.host.boxes.at(0).prompt, "The text on the clipboard is too long.\r\nIt will be truncated.");

    // 45 characters with 10 selected leave room for 15.
    field.SetText(std::string(45, 'a'));
    Select(5, 15);
    t.host.answers = {AnswerOk};
    field.Command(TextPaste);
    // 45 - 10 = 35 characters are kept, and 50 - 35 = 15 x's replace the selection, giving 5 + 15
    // + 30 = 50 characters.
    EXPECT_EQ(field.Text(), std::string(5, 'a') + std::string(15, 'x') + std::string(30, 'a'));

    t.host.answers = {AnswerOk, AnswerCancel};   // overwrite yes, truncation no
    field.Command(TextPaste);
    // The field is already full, so refusing the truncation still leaves 50 characters that begin
    // with the original letters.
    EXPECT_EQ(field.Text().size(), 50u);
    EXPECT_EQ(field.Text()[0], 'a');
}

TEST_F(TextFieldTest, NothingToSaveCopyOrPrint) {
    // On an empty field each of the three buttons must stop at the same message, and dialogsShown
    // must stay at zero.
    for (int action : {TextSave, TextCopy, TextPrint}) field.button(action)->click();
    ASSERT_EQ(t.host.boxes.size(), 3u);
    for (const auto& box : t.host.boxes) EXPECT_EQ(box.prompt, "You have not entered any text.");
    EXPECT_EQ(dialogsShown, 0);
}

TEST_F(TextFieldTest, PrintsTitleNameTextAndClosingLines) {
    // The tour settings supply the printed title and closing line around the caption and the text.
    TourSettings& settings = t.tour().Settings;
    settings.TourName = "Harbour Town";
    settings.AuthorName = "Ann Example";
    settings.AuthorEmail = "ann@example.com";
    field.SetText("Fishing boats land their catch at dawn.\r\n\r\nThe market opens at six.");
    field.Command(TextPrint);
    ASSERT_TRUE(Printed());
    const std::string printed = test::FieldTest::PrintedText();
    // The stream message carries the whole printed text, so a failure shows what actually came
    // out.
    for (const char* expected : {"Harbour Town", "Text of information page", "Fishing boats land their catch at dawn.",
                                 "The market opens at six.", "By Ann Example - ann@example.com",
                                 "Printed by Roamlet Virtual Tour Creator 2.0 at"})
        EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
    EXPECT_EQ(PrintedPages(), 1);
    EXPECT_TRUE(t.host.boxes.empty());
    // The first status text recorded must be the printing message.
    EXPECT_EQ(t.host.statusTexts.at(0), "Printing text...");
}

TEST_F(TextFieldTest, ALongTextRunsOnToMorePages) {
    std::string text;
    // 150 lines are expected to need at least two pages, and the last line must still appear in
    // the output.
    for (int line = 1; line <= 150; ++line) text += "Line " + std::to_string(line) + " of a long text\r\n";
    field.SetText(text);
    field.Command(TextPrint);
    EXPECT_GE(PrintedPages(), 2);
    const std::string printed = test::FieldTest::PrintedText();
    EXPECT_NE(printed.find("Line 150 of a long text"), std::string::npos);
}

TEST_F(TextFieldTest, CancelledDialogPrintsNothingAndAFailedOneOffersOneCopy) {
    field.SetText("Words");
    // Cancelled and NoPrinter both print nothing and show no box.
    dialogAnswer = PrintDialogAnswer::Cancelled;
    field.Command(TextPrint);
    dialogAnswer = PrintDialogAnswer::NoPrinter;
    field.Command(TextPrint);
    EXPECT_FALSE(Printed());
    EXPECT_TRUE(t.host.boxes.empty());

    dialogAnswer = PrintDialogAnswer::Failed;
    // Each Failed dialog asks whether to print a copy anyway: the first No prints nothing, and the
    // second Yes prints.
    t.host.answers = {AnswerNo, AnswerYes};
    field.Command(TextPrint);
    EXPECT_FALSE(Printed());
    field.Command(TextPrint);
    EXPECT_TRUE(Printed());
    ASSERT_EQ(t.host.boxes.size(), 2u);
    EXPECT_EQ(t.host.boxes[0].title, "Print");
    EXPECT_EQ(t.host.boxes[0].prompt,
              "The print dialog box could not be displayed because an error occurred.\r\nDo you want to print a copy anyway?");
}

TEST_F(TextFieldTest, LeavingTheBoxRunsItsCheck) {
    int left = 0;
    // Counts emissions of left, which must happen only when the check passes on a real departure.
    QObject::connect(&field, &TextField::left, [&] { ++left; });
    // The check may edit the text in place: it rejects any '<' and otherwise appends a full stop.
    field.SetLeaveCheck([](std::string& text) {
        if (text.find('<') != std::string::npos) return false;
        text += ".";
        return true;
    });
    // Sends a focus-out event straight to the edit widget with the given reason, without moving
    // focus.
    const auto leave = [&](Qt::FocusReason reason) {
        QFocusEvent event(QEvent::FocusOut, reason);
        QApplication::sendEvent(field.edit(), &event);
    };
    field.SetText("Tidy");
    leave(Qt::TabFocusReason);
    EXPECT_EQ(field.Text(), "Tidy.");
    EXPECT_EQ(left, 1);
    leave(Qt::ActiveWindowFocusReason);   // another window: not leaving the field
    EXPECT_EQ(left, 1);

    field.SetText("<b>");
    // A failing check sends no left signal and selects the whole text.
    leave(Qt::MouseFocusReason);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(field.edit()->textCursor().selectedText(), QStringLiteral("<b>"));
}

TEST_F(TextFieldTest, CodeFieldsHaveTheirOwnTips) {
    // The fourth argument makes a code field, whose buttons carry code tooltips; the ordinary
    // field keeps its text tooltips.
    TextField code(services, QStringLiteral("Extra code"), nullptr, true);
    EXPECT_EQ(code.button(TextClear)->toolTip(), QStringLiteral("Clear HTML code"));
    EXPECT_EQ(code.button(TextPrint)->toolTip(), QStringLiteral("Print code"));
    EXPECT_EQ(field.button(TextPaste)->toolTip(), QStringLiteral("Paste text from clipboard"));
}

}  // namespace
}  // namespace roamlet
