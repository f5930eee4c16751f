/*
 * Prints text or a picture by painting with QPainter on a QPrinter, in device units converted from
 * millimetres. RunJob chains the steps: make the printer, run the dialog, set the busy state, run
 * a PrintJob in its own scope, report a failure, then clear the busy state. PrintJob begins
 * painting in its constructor and ends in Finish or its destructor. y_ holds the top of the next
 * line, so successive blocks run down the pages.
 */
#include "ui/fields/printing.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "app/rules/field_rules.h"
#include "app/platform/messages.h"
#include "app/document/session.h"
#include "ui/fields/field_services.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

PrintDialogAnswer RunQtPrintDialog(QPrinter& printer, QWidget* parent) {
    // The no-printer check applies only to native output, so a printer set to PDF goes straight to
    // the dialog. No dialog is shown when the answer is NoPrinter.
    if (printer.outputFormat() == QPrinter::NativeFormat &&
        (QPrinterInfo::availablePrinters().isEmpty() || QPrinterInfo::defaultPrinter().isNull()))
        return PrintDialogAnswer::NoPrinter;
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted ? PrintDialogAnswer::Print : PrintDialogAnswer::Cancelled;
}

bool ShowPrintDialog(Messenger& ui, QPrinter& printer, QWidget* parent, const PrintSetup& setup) {
    const auto answer = setup.runDialog ? setup.runDialog(printer, parent) : RunQtPrintDialog(printer, parent);
    switch (answer) {
        case PrintDialogAnswer::Print: return true;
        case PrintDialogAnswer::Cancelled:
        case PrintDialogAnswer::NoPrinter: return false;
        // RunQtPrintDialog never returns Failed, so only a replacement runDialog reaches the
        // question below.
        case PrintDialogAnswer::Failed: break;
    }
    const int choice = ui.ShowMessage(
        "The print dialog box could not be displayed because an error occurred.\r\nDo you want to print a copy anyway?",
        MbYesNo | MbExclamation, "Print");
    if (choice != AnswerYes) return false;
    // Printing after a failed dialog always makes a single copy.
    printer.setCopyCount(1);
    return true;
}

QFont PrintFont(int style) {
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::SansSerif);
    // Heading is 12 pt bold and underlined, small is 8 pt italic, and any other style is a 10 pt
    // body.
    font.setPointSizeF(style == PrintHeading ? 12 : style == PrintSmall ? 8 : 10);
    font.setBold(style == PrintHeading);
    font.setUnderline(style == PrintHeading);
    font.setItalic(style == PrintSmall);
    return font;
}

PrintJob::PrintJob(QPrinter& printer) : printer_(printer) {
    // Full-page mode puts the origin at the paper edge, so the 14 mm margins are measured by this
    // code alone.
    printer_.setFullPage(true);
    // If begin fails, started_ stays false and every print call returns false.
    started_ = painter_.begin(&printer_);
}

PrintJob::~PrintJob() { Finish(); }

// Example: 14 mm at 1200 dpi is 14 * 1200 / 25.4 ≈ 661.4 device units.
double PrintJob::Mm(double millimetres) const { return millimetres * printer_.resolution() / 25.4; }

void PrintJob::NewPage() {
    printer_.newPage();
    ++pages_;
    y_ = Mm(PrintMarginMm);
}

bool PrintJob::PrintTextBlock(const std::string& text, int alignment, int style) {
    if (!started_ || text.empty()) return false;
    // The page rectangle is taken at the printer resolution, the same units Mm produces.
    const QRectF page = printer_.pageLayout().fullRectPixels(printer_.resolution());
    const double margin = Mm(PrintMarginMm);
    const double width = page.width() - 2 * margin;
    if (width <= 0 || page.height() - 2 * margin <= 0) return false;
    painter_.setFont(PrintFont(style));
    const QFontMetricsF metrics(painter_.font(), &printer_);
    // The first block starts at the top margin; later blocks continue where the previous one
    // ended.
    if (y_ < margin) y_ = margin;
    const auto fits = [&](std::string_view piece) { return metrics.horizontalAdvance(ToQString(piece)) <= width; };
    for (const std::string& piece : BreakPrintedText(text, fits)) {
        const double height = metrics.height();
        // A line that would cross the bottom margin moves to a new page first.
        if (y_ + height > page.height() - margin) NewPage();
        const QString printed = ToQString(piece);
        const double pieceWidth = metrics.horizontalAdvance(printed);
        double x = margin;
        // Example with a 9921-unit page, a 661-unit margin and a 2000-unit piece: right alignment
        // gives x = 7260 and centred gives 661 + (8599 - 2000) / 2 = 3960.5.
        if (alignment == PrintRight) x = page.width() - margin - pieceWidth;
        if (alignment == PrintCentred) x = margin + (width - pieceWidth) / 2;
        // drawText places the baseline, so the ascent is added to the line's top.
        painter_.drawText(QPointF(x, y_ + metrics.ascent()), printed);
        y_ += height;
    }
    return true;
}

bool PrintJob::PrintPicture(const QImage& picture) {
    if (!started_ || picture.isNull()) return false;
    const QRectF page = printer_.pageLayout().fullRectPixels(printer_.resolution());
    const double margin = Mm(PrintMarginMm);
    // The smaller ratio keeps the proportions and can enlarge. Example: 2000x1000 into an
    // 8599x12709 area gives min(4.30, 12.7), so the picture spans the full width and about 4300
    // units of height.
    const double scale = std::min((page.width() - 2 * margin) / picture.width(),
                                  (page.height() - 2 * margin) / picture.height());
    if (scale <= 0) return false;
    painter_.drawImage(QRectF(margin, margin, picture.width() * scale, picture.height() * scale), picture);
    return true;
}

bool PrintJob::Finish() {
    // After the painter has ended, Finish returns false, so the destructor's call after an
    // explicit Finish does nothing.
    if (!painter_.isActive()) return false;
    return painter_.end();
}

namespace {

std::unique_ptr<QPrinter> MakePrinter(const PrintSetup& setup) {
    return setup.makePrinter ? setup.makePrinter() : std::make_unique<QPrinter>(QPrinter::HighResolution);
}

// Runs a print job between the dialog and the end of the busy state.
bool RunJob(Session& session, const PrintSetup& setup, QWidget* parent, const std::string& status,
            const std::function<bool(PrintJob&)>& print) {
    auto printer = MakePrinter(setup);
    if (!ShowPrintDialog(session.ui, *printer, parent, setup)) return false;
    session.ui.SetBusy(Busy, status);
    bool printed = false;
    {
        PrintJob job(*printer);
        // Printing counts as done only if the job started, every step succeeded and ending the
        // document succeeded.
        printed = job.Started() && print(job);
        if (printed) printed = job.Finish();
    }
    if (!printed) ReportFieldFailure(session, "The printer did not accept the document.");
    session.ui.SetBusy(NotBusy);
    return printed;
}

}  // namespace

bool PrintFieldText(Session& session, const PrintSetup& setup, QWidget* parent, const std::string& text,
                    const std::string& fieldName, int alignment) {
    return RunJob(session, setup, parent, "Printing text...", [&](PrintJob& job) {
        const TourSettings& settings = session.tour().Settings;
        const std::string title = PrintedTourTitle(settings);
        // An empty title is skipped; any block that fails stops the job and leads to the failure
        // message.
        if (!title.empty() && !job.PrintTextBlock(title, alignment, PrintHeading)) return false;
        if (!job.PrintTextBlock(fieldName + "\r\n", alignment, PrintHeading)) return false;
        if (!job.PrintTextBlock(text, alignment, PrintBody)) return false;
        const QDateTime now = QDateTime::currentDateTime();
        const QLocale locale;
        // The closing lines receive the current time and date in the locale's short time and long
        // date formats.
        const std::string closing = PrintedClosingLines(settings, FromQString(locale.toString(now.time(), QLocale::ShortFormat)),
                                                        FromQString(locale.toString(now.date(), QLocale::LongFormat)));
        return job.PrintTextBlock(closing, alignment, PrintSmall);
    });
}

bool PrintPictureFile(Session& session, const PrintSetup& setup, QWidget* parent, const QImage& picture) {
    return RunJob(session, setup, parent, "Printing picture...",
                  [&](PrintJob& job) { return job.PrintPicture(picture); });
}

}  // namespace roamlet
