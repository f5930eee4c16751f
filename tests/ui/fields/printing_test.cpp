/*
 * Tests for printing: the Qt print dialog, text blocks laid out on pages, a printer that cannot
 * start, and the print fonts. The fixture's makePrinter writes an A4 PDF into a temporary folder.
 * PrintedText reads that PDF back with pdftotext, so tests can count characters and pages. The
 * modal dialog is answered by a handler set with WhenModalShows before it opens.
 */
#include "ui/fields/printing.h"

#include <QDialog>
#include <QFontInfo>

#include "field_test_support.h"
#include "ui/platform/modal_answer.h"

namespace roamlet {
namespace {

class PrintingTest : public test::FieldTest {};

TEST_F(PrintingTest, TheRealPrintDialogCanBeCancelledOrAccepted) {
    auto printer = services.printing.makePrinter();
    // The handler is set before the call, so the dialog is rejected as soon as it shows and
    // RunQtPrintDialog returns.
    test::WhenModalShows([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    EXPECT_EQ(RunQtPrintDialog(*printer, nullptr), PrintDialogAnswer::Cancelled);
    test::WhenModalShows([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    EXPECT_EQ(RunQtPrintDialog(*printer, nullptr), PrintDialogAnswer::Print);
}

TEST_F(PrintingTest, BlocksRefuseEmptyTextsAndCutWordsWiderThanThePage) {
    auto printer = services.printing.makePrinter();
    {
        PrintJob job(*printer);
        ASSERT_TRUE(job.Started());
        // An empty text is refused rather than printed as a blank block.
        EXPECT_FALSE(job.PrintTextBlock("", PrintLeft, PrintBody));
        // 400 W's with no space are wider than a line, so they must be cut across several lines.
        // The checks below find a first line of more than 20 and fewer than 400 W's, and all 400
        // present.
        EXPECT_TRUE(job.PrintTextBlock(std::string(400, 'W') + "\r\n\r\nend", PrintCentred, PrintBody));
        EXPECT_TRUE(job.Finish());
    }
    const std::string printed = PrintedText();
    const size_t first = printed.find('W');
    ASSERT_NE(first, std::string::npos);
    const size_t lineEnd = printed.find('\n', first);
    const size_t widthOfFirstLine = lineEnd - first;
    EXPECT_GT(widthOfFirstLine, 20u);
    EXPECT_LT(widthOfFirstLine, 400u);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), 'W'), 400);
}

TEST_F(PrintingTest, PagesFillDownToTheBottomMarginThenStartAgain) {
    auto printer = services.printing.makePrinter();
    PrintJob job(*printer);
    std::string text;
    for (int line = 0; line < 40; ++line) text += "line\r\n";
    EXPECT_TRUE(job.PrintTextBlock(text, PrintLeft, PrintBody));
    EXPECT_EQ(job.Pages(), 1);   // 41 lines of 10 pt fit the 269 mm between the margins; 82 do not
    // A second block of 40 lines no longer fits below the first, so the job starts a second page.
    EXPECT_TRUE(job.PrintTextBlock(text, PrintLeft, PrintBody));
    EXPECT_EQ(job.Pages(), 2);
}

TEST_F(PrintingTest, APrinterThatCannotStartIsReported) {
    // makePrinter reads pdf each time it is called, so this path, inside a folder that does not
    // exist, is used by the printer made next.
    pdf = folder / "no such folder/printed.pdf";
    EXPECT_FALSE(PrintPictureFile(t.session, services.printing, nullptr, QImage(10, 10, QImage::Format_RGB32)));
    ASSERT_EQ(t.host.boxes.size(), 1u);
    // The failure is reported in a single exclamation box, and the busy state is not left set.
    EXPECT_EQ(t.host.boxes[0].prompt.rfind("The following error occurred:\r\n\r\n", 0), 0u);
    EXPECT_EQ(t.host.boxes[0].icon(), MbExclamation);
    EXPECT_EQ(t.session.ui.BusyState(), NotBusy);
}

TEST(PrintFonts, StylesAndASansSerifFace) {
    struct Case {
        int style;
        double size;
        bool bold, italic, underline;
    };
    // Body is 10 pt plain, Heading 12 pt bold and underlined, and Small 8 pt italic. Every style
    // asks for a sans-serif face.
    for (const Case& c : std::vector<Case>{{PrintBody, 10, false, false, false},
                                           {PrintHeading, 12, true, false, true},
                                           {PrintSmall, 8, false, true, false}}) {
        const QFont font = PrintFont(c.style);
        EXPECT_EQ(font.pointSizeF(), c.size);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(font.underline(), c.underline);
        EXPECT_EQ(font.styleHint(), QFont::SansSerif);
    }
}

}  // namespace
}  // namespace roamlet
