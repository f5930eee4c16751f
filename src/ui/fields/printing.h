// Printing of texts and pictures: the print dialog, a print job measured in
// millimetres with 14 mm margins, and the text block that breaks lines and
// pages. The printer and the dialog come from a PrintSetup, so that tests
// print into a PDF file.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace roamlet {

class Messenger;
struct Session;

// What the print dialog gave.
enum class PrintDialogAnswer { Print, Cancelled, NoPrinter, Failed };

struct PrintSetup {
    // Makes the printer of a job (a high-resolution system printer unless
    // replaced).
    std::function<std::unique_ptr<QPrinter>()> makePrinter;
    // Shows the print dialog on the printer (QPrintDialog unless replaced).
    std::function<PrintDialogAnswer(QPrinter&, QWidget*)> runDialog;
};

// QPrintDialog without page numbers, selection and printing to a file;
// no answer when there is no printer at all.
PrintDialogAnswer RunQtPrintDialog(QPrinter& printer, QWidget* parent);

// ShowPrintDialog: true when printing is to go ahead. Cancelling, or no
// printer, is a quiet no; any other failure asks whether to print one
// copy anyway.
bool ShowPrintDialog(Messenger& ui, QPrinter& printer, QWidget* parent, const PrintSetup& setup);

// The three print styles: 0 body, 1 heading, 2 small.
enum PrintStyle : int { PrintBody = 0, PrintHeading = 1, PrintSmall = 2 };
// Alignment numbers: 0 left, 1 right, 2 centred.
enum PrintAlignment : int { PrintLeft = 0, PrintRight = 1, PrintCentred = 2 };

inline constexpr double PrintMarginMm = 14.0;

// "Helvetica", or the system's matching sans-serif face, in a style.
QFont PrintFont(int style);

// One document on a printer: the position moves down the pages as blocks
// are printed.
class PrintJob {
public:
    explicit PrintJob(QPrinter& printer);
    ~PrintJob();
    // False when the printer could not be started.
    bool Started() const { return started_; }

    // PrintTextBlock: false for an empty text or a page without room.
    bool PrintTextBlock(const std::string& text, int alignment, int style);
    // The picture at the top left margin, scaled to fill the printable area
    // with its proportions kept.
    bool PrintPicture(const QImage& picture);
    // Ends the document (sends it to the printer).
    bool Finish();

    int Pages() const { return pages_; }

private:
    double Mm(double millimetres) const;
    void NewPage();

    QPrinter& printer_;
    QPainter painter_;
    bool started_ = false;
    double y_ = 0;   // device units from the top of the page
    int pages_ = 1;
};

// Prints a text field: the tour's title, the field's name, the text and the
// closing lines. Says nothing and prints nothing when the dialog is
// cancelled; false after a failure message.
bool PrintFieldText(Session& session, const PrintSetup& setup, QWidget* parent, const std::string& text,
                    const std::string& fieldName, int alignment);
// Prints a picture over the printable area of one page.
bool PrintPictureFile(Session& session, const PrintSetup& setup, QWidget* parent, const QImage& picture);

}  // namespace roamlet
