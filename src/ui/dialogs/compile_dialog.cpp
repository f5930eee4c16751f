/*
 * Walks the author through compiling a tour in stages: an analysis report (skipped when empty),
 * the options, the run, and the finished state. One OK button changes caption and action with
 * stage_. Options are loaded from the tour's compile settings and written back as a single
 * document change only when they differ. The run goes through a CompileRunner, which the dialog
 * owns and which is handed the dialog itself. The methods under "the run's reports" update the
 * log, progress bar, information line and buttons. While a run is going, Cancel or Escape asks
 * before abandoning it and never closes the dialog directly.
 */
#include "ui/dialogs/compile_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "app/document/editor_edits.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "compiler/analysis.h"
#include "compiler/output_folder.h"
#include "model/values.h"
#include "ui/dialogs/compile_runner.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Character cap on the details log; AppendDetails drops the oldest lines to stay under it.
constexpr int DetailsLimit = 32000;
constexpr const char* CompileTitle = "Compile Tour";

// A text of the tour (CR LF line breaks) as the boxes show it.
QString ShownText(const std::string& text) { return ToQString(text).remove(QLatin1Char('\r')); }

QComboBox* ListOf(std::initializer_list<const char*> entries, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const char* entry : entries) list->addItem(QString::fromLatin1(entry));
    return list;
}

}  // namespace

CompileDialog::CompileDialog(Session& session, UrlOpener open, QWidget* parent)
    : QDialog(parent), session_(session), open_(std::move(open)) {
    setObjectName(QStringLiteral("frmCompile"));
    setWindowTitle(QStringLiteral("Compile virtual tour"));
    setModal(true);
    CreateControls();
    runner_ = new CompileRunner(session_.ui.host(), *this, this);
    // Once the runner finishes, OK switches to viewing the compiled tour.
    connect(runner_, &CompileRunner::Finished, this, [this] { stage_ = Stage::Finished; });
    // Runs last because it needs the controls, and it may go straight to the options when the
    // analysis finds nothing.
    AnalyseTour();
}

CompileDialog::~CompileDialog() {
    // The run ends before the controls it reports to go.
    delete runner_;
    // Cleared because reject() tests runner_ before using it.
    runner_ = nullptr;
}

void CompileDialog::CreateControls() {
    lblInfo_ = new QLabel(this);
    lblInfo_->setObjectName(QStringLiteral("lblInfo"));
    lblInfo_->setWordWrap(true);
    // At least three lines tall, so longer information texts fit.
    lblInfo_->setMinimumHeight(lblInfo_->fontMetrics().lineSpacing() * 3);
    lblInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    txtDetails_ = new QPlainTextEdit(this);
    txtDetails_->setObjectName(QStringLiteral("txtDetails"));
    txtDetails_->setReadOnly(true);
    txtDetails_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // No caret: the box is only read.
    txtDetails_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    progCompile_ = new QProgressBar(this);
    progCompile_->setObjectName(QStringLiteral("progCompile"));
    progCompile_->setVisible(false);

    options_ = new QWidget(this);
    auto* distributionFrame = new QGroupBox(QStringLiteral("How tour will be distributed"), options_);
    distributionFrame->setObjectName(QStringLiteral("fraDistribution"));
    optDistribution_[0] = new QRadioButton(QStringLiteral("On the &web (or a similar network)"), distributionFrame);
    optDistribution_[1] = new QRadioButton(QStringLiteral("On CD-&ROM (or similar media)"), distributionFrame);
    auto* distributionLayout = new QVBoxLayout(distributionFrame);
    for (QRadioButton* option : optDistribution_) {
        distributionLayout->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this] { DistributionClicked(); });
    }
    QWidget* destinationFrame = CreateDestinationFrame();
    QWidget* codingFrame = CreateCodingFrame();

    lblSearchListing_ = new QLabel(QStringLiteral("Allow search &engines to list:"), options_);
    cmbSearchListing_ = ListOf({"None of the pages", "Home page only", "All main content pages", "All pages"}, options_);
    cmbSearchListing_->setObjectName(QStringLiteral("cmbSearchListing"));
    lblSearchListing_->setBuddy(cmbSearchListing_);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(lblSearchListing_);
    searchRow->addWidget(cmbSearchListing_, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(distributionFrame);
    left->addWidget(destinationFrame, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(codingFrame);
    right->addLayout(searchRow);
    right->addStretch();
    auto* optionsLayout = new QHBoxLayout(options_);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->addLayout(left, 1);
    optionsLayout->addLayout(right, 1);
    // Hidden until ShowOptions; the details box holds the space first.
    options_->setVisible(false);

    cmdOK_ = new QPushButton(QStringLiteral("Continue"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    // As wide as its longest caption from the start: the buttons keep
    // their places when the caption changes.
    cmdOK_->setMinimumWidth(cmdOK_->fontMetrics().horizontalAdvance(QStringLiteral("View tour now")) +
                            cmdOK_->sizeHint().width() - cmdOK_->fontMetrics().horizontalAdvance(cmdOK_->text()));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK_, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    // The buttons beside the information line: the summary of a run
    // points to "the button above".
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(lblInfo_, 1);
    top->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(txtDetails_, 1);
    layout->addWidget(options_, 1);
    layout->addWidget(progCompile_);
    resize(780, 540);
}

void CompileDialog::AnalyseTour() {
    const Tour& tour = session_.tour();
    session_.ui.SetBusy(Busy, "Analyzing tour");
    // Qualified so the free analysis function is called, not this member.
    const std::string report = roamlet::AnalyseTour(tour, FolderOf(tour.TourPath));
    session_.ui.SetBusy(NotBusy);
    // An empty report skips the analysis stage; otherwise OK must be clicked to reach the options.
    if (report.empty()) {
        ShowOptions();
        return;
    }
    lblInfo_->setText(ShownText(std::string(AnalysisInformation)));
    txtDetails_->setPlainText(ShownText(report));
}

void CompileDialog::ShowOptions() {
    stage_ = Stage::Options;
    lblInfo_->setText(QStringLiteral(
        "Click 'Compile' to assemble the tour into a set of web pages and supporting files that are ready to be "
        "uploaded to the Internet or distributed on CD-ROM."));
    cmdOK_->setText(QStringLiteral("Compile"));

    const CompileOptions& o = session_.tour().Settings.Compile;
    std::string stored = o.OutputFolder;
    // Backslashes become slashes so stored Windows-style paths parse. For example, "..\site"
    // becomes "../site"; it is then joined under the tour's folder and lexically normalised, so
    // with tour folder /home/t it ends as /home/site.
    for (char& ch : stored)
        if (ch == '\\') ch = '/';
    if (!stored.empty() && std::filesystem::path(stored).is_relative())
        stored = JoinPath(FolderOf(session_.tour().TourPath), stored);
    folder_ = stored.empty() ? std::string() : std::filesystem::path(stored).lexically_normal().string();
    txtDestFolder_->setText(ToQString(folder_));
    // With no stored folder, the tree opens at the home folder while the text box stays empty.
    ShowFolderInTree(folder_.empty() ? TourPathFromQt(QDir::homePath()) : folder_);

    // Index 0 is the web home page name and index 1 the CD intro page name; StoreOptions writes
    // back only the one for the chosen distribution.
    mainPageName_ = {o.HomePageFile, o.IntroPageFile};
    SetPageExtension(o.PageExtension);
    optDistribution_[o.CdVersion ? 1 : 0]->setChecked(true);
    // CaseCode packs both choices as filename × 27 + tag. For example, 56 gives filename index 2
    // and tag index 2. Both are clamped to the list ranges.
    cmbFilenameCase_->setCurrentIndex(std::clamp(o.CaseCode / 27, 0, 2));
    cmbTagCase_->setCurrentIndex(std::clamp(o.CaseCode % 27, 0, 26));
    cmbCodeSpacing_->setCurrentIndex(o.WidelySpaced ? 1 : 0);
    // Pages for phones always use style sheets; the tour's own choice is
    // kept for its classic pages.
    const bool phonePages = session_.tour().Settings.PhonePages;
    chkCSS_->setChecked(o.UseStyleSheets || phonePages);
    chkCSS_->setEnabled(!phonePages);
    chkCSS_->setToolTip(phonePages ? QStringLiteral("Pages for phones always use style sheets.") : QString());
    cmbSearchListing_->setCurrentIndex(std::clamp(o.SearchListing, 0, 3));
    // Brings the controls that depend on the distribution into line with the option just checked.
    DistributionClicked();

    options_->setVisible(true);
    txtDetails_->setVisible(false);
    txtDetails_->clear();
    optDistribution_[o.CdVersion ? 1 : 0]->setFocus();
}

void CompileDialog::OkClicked() {
    // Nothing happens while running; the button is also disabled then.
    switch (stage_) {
        case Stage::Analysis: ShowOptions(); break;
        case Stage::Options: Compile(); break;
        case Stage::Running: break;
        case Stage::Finished: ViewTour(); break;
    }
}

// Yes empties the folder, No keeps its files, Cancel stops the compile. A failed emptying is
// reported but the compile still goes ahead.
bool CompileDialog::ConfirmEmptyFolder(const std::string& folder) {
    if (!FolderHasFiles(folder)) return true;
    const int answer = session_.ui.ShowMessage(
        "There are already files present in this folder.\r\n\r\n"
        "Do you want the folder to be emptied before the tour is compiled?\r\n"
        "(If you click 'No', some of the files may be overwritten anyway.)",
        MbYesNoCancel | MbQuestion, CompileTitle);
    if (answer == AnswerCancel) return false;
    if (answer != AnswerYes) return true;
    session_.ui.SetBusy(Busy, "Emptying folder...");
    const bool emptied = EmptyOutputFolder(folder);
    session_.ui.SetBusy(NotBusy);
    if (!emptied)
        session_.ui.ShowMessage(
            "An error occurred while attempting to empty the folder.\r\n"
            "Some of the files may not have been removed.",
            MbExclamation, CompileTitle);
    return true;
}

void CompileDialog::StoreOptions() {
    // Starts from the stored settings so fields this dialog does not edit are kept.
    CompileOptions o = session_.tour().Settings.Compile;
    o.CdVersion = Distribution() == 1;
    (o.CdVersion ? o.IntroPageFile : o.HomePageFile) = mainPageName_[static_cast<size_t>(Distribution())];
    o.PageExtension = extension_;
    o.CaseCode = cmbTagCase_->currentIndex() + cmbFilenameCase_->currentIndex() * 27;
    o.WidelySpaced = cmbCodeSpacing_->currentIndex() == 1;
    // While disabled (phone pages), the checkbox is forced on, so the tour's stored choice is left
    // alone.
    if (chkCSS_->isEnabled()) o.UseStyleSheets = chkCSS_->isChecked();
    o.SearchListing = cmbSearchListing_->currentIndex();
    o.OutputFolder = folder_;
    // Unchanged options make no document change.
    if (o == session_.tour().Settings.Compile) return;
    ChangeCompileOptions(session_.document, o);
}

void CompileDialog::Compile() {
    if (!MainPageLeft() || !PageExtensionLeft()) return;
    const std::string folder = folder_;
    if (folder.empty()) {
        Warn("Please specify the folder into which you want the tour to be compiled.");
        return;
    }
    const std::string tourFolder = FolderOf(session_.tour().TourPath);
    // The destination is checked against both the configured program folder and the running
    // executable's folder, and the first refusal stops the compile.
    for (const std::string& program : {session_.programFolder, TourPathFromQt(QCoreApplication::applicationDirPath())}) {
        const std::string refusal = DestinationFolderRefusal(folder, tourFolder, program);
        if (!refusal.empty()) {
            Warn(refusal);
            return;
        }
    }
    std::error_code ec;
    // The error_code overload does not throw, and an existing folder is no error.
    std::filesystem::create_directories(SystemPath(folder), ec);
    if (ec) {
        FolderNotCreated(ec, CompileTitle);
        return;
    }
    if (!ConfirmEmptyFolder(folder)) return;
    // Options are saved only once the folder exists and the user has not cancelled.
    StoreOptions();

    stage_ = Stage::Running;
    cmdOK_->setEnabled(false);
    options_->setVisible(false);
    txtDetails_->clear();
    txtDetails_->setVisible(true);
    lblInfo_->setText(QStringLiteral("Please wait while your virtual tour is compiled..."));
    progCompile_->setValue(0);
    progCompile_->setVisible(true);
    cmdCancel_->setFocus();
    runner_->Start(session_.tour(), CompilerFolders{folder, session_.programFolder, tourFolder},
                   session_.ui.DefaultStatusText());
}

void CompileDialog::ViewTour() {
    const std::string page = runner_->MainPagePath();
    // An empty path means there is no main page, and nothing opens.
    if (!page.empty()) OpenPage(session_, page, open_);
}

void CompileDialog::reject() {
    // Escape also arrives here. During a run, Yes only cancels the run, and the dialog stays open
    // to show how it ended.
    if (runner_ && runner_->Running()) {
        if (session_.ui.ShowMessage("Are you sure you want to abandon compiling the tour?", MbYesNo | MbQuestion) ==
            AnswerYes)
            runner_->Cancel();
        return;
    }
    QDialog::reject();
}

CompileOutcome CompileDialog::outcome() const { return runner_->Outcome(); }
std::string CompileDialog::mainPagePath() const { return runner_->MainPagePath(); }

// 0 is web and 1 is CD-ROM; StoreOptions and the page names use this index.
int CompileDialog::Distribution() const { return optDistribution_[1]->isChecked() ? 1 : 0; }

void CompileDialog::FolderNotCreated(const std::error_code& error, const std::string& title) {
    session_.ui.ShowMessage("Error creating folder:\r\n\r\n" + FromQString(QString::fromStdString(error.message())),
                            MbExclamation, title);
}

void CompileDialog::Warn(const std::string& text) { session_.ui.ShowMessage(text, MbExclamation, CompileTitle); }

// ---- the run's reports

void CompileDialog::AppendDetails(const QString& text) {
    txtDetails_->appendPlainText(text);
    // The oldest lines go first when the box would hold too much.
    QTextDocument* document = txtDetails_->document();
    // Whole first lines are removed until the text fits, always keeping at least one line.
    while (document->characterCount() > DetailsLimit && document->blockCount() > 1) {
        QTextCursor cursor(document->firstBlock());
        cursor.select(QTextCursor::BlockUnderCursor);
        // Extends the selection over the line's paragraph separator so no blank first line is left
        // behind.
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // Keeps the newest line in view.
    txtDetails_->verticalScrollBar()->setValue(txtDetails_->verticalScrollBar()->maximum());
}

void CompileDialog::LogLine(const std::string& text) { AppendDetails(ShownText(text)); }
// A maximum of at least 1 keeps QProgressBar out of its busy mode, which a 0–0 range turns on.
void CompileDialog::SetProgressMaximum(int maximum) { progCompile_->setMaximum(std::max(maximum, 1)); }
// Values past the maximum are clamped.
void CompileDialog::SetProgressValue(int value) { progCompile_->setValue(std::min(value, progCompile_->maximum())); }
void CompileDialog::SetProgressVisible(bool visible) { progCompile_->setVisible(visible); }
void CompileDialog::SetInformation(const std::string& text) { lblInfo_->setText(ShownText(text)); }

void CompileDialog::RunSucceeded() {
    cmdOK_->setEnabled(true);
    QApplication::beep();
}

// The count is ignored; like a success, an incomplete run still lets OK view the tour.
void CompileDialog::RunIncomplete(int) {
    cmdOK_->setEnabled(true);
    QApplication::beep();
}

void CompileDialog::RunEnded() {
    cmdOK_->setText(QStringLiteral("View tour now"));
    progCompile_->setVisible(false);
    cmdCancel_->setText(QStringLiteral("Close"));
    // OK keeps focus when it was re-enabled; otherwise focus goes to Close.
    if (cmdOK_->isEnabled())
        cmdOK_->setFocus();
    else
        cmdCancel_->setFocus();
}

}  // namespace roamlet
