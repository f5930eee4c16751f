// The compile dialog over a main window and a scripted host: the check of
// the tour, the options and their rules, the destination folder, and whole
// runs into a temporary folder.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>

#include "ui/accessible_names.h"
#include "compiler/analysis.h"
#include "ui/platform/modal_answer.h"
#include "ui/dialogs/compile_dialog.h"
#include "ui/main/platform/qt_text.h"
#include "ui/ui_test_support.h"

namespace roamlet::test {
namespace {

namespace fs = std::filesystem;

// Drops every carriage return so that a CRLF-separated constant can be compared with label text
// that uses bare newlines.
std::string Shown(const std::string& text) {
    std::string out;
    for (char ch : text)
        if (ch != '\r') out += ch;
    return out;
}

// WindowTest supplies window, host and the sample loaders; output is a fresh temporary folder that
// each dialog compiles into.
class CompileDialogTest : public WindowTest {
protected:
    TempFolder output;

    // Builds a dialog whose browser callback records each URL and returns browserWorks, so a test
    // can make "View tour now" succeed or fail; the callback's second argument is ignored. The
    // dialog is shown without a modal loop, so tests can click its buttons directly.
    std::unique_ptr<CompileDialog> Open() {
        auto dialog = std::make_unique<CompileDialog>(
            window->session(),
            [this](const QUrl& url, std::function<void()>) {
                openedUrls << url;
                return browserWorks;
            },
            window.get());
        dialog->show();
        return dialog;
    }
    // The sample tour's dialog on its options page, compiling into `output`.
    std::unique_ptr<CompileDialog> OpenOnOptions() {
        // Loads the sample only when no window exists yet, so a test can start it, change the
        // tour's settings first and keep those changes.
        if (!window) StartWithSample();
        auto dialog = Open();
        // Continue is pressed only when the dialog opened on the analysis page.
        if (dialog->stage() == CompileDialog::Stage::Analysis) dialog->okButton()->click();
        EXPECT_EQ(dialog->stage(), CompileDialog::Stage::Options);
        // setText does not raise editingFinished, so the signal is emitted by hand; the dialog
        // checks and takes the destination on that signal.
        dialog->destinationField()->setText(QString::fromStdString(output.path()));
        emit dialog->destinationField()->editingFinished();
        return dialog;
    }
    // Pumps events in slices of up to 20 ms until the run reaches Finished or 60 s pass, so the
    // run's progress is processed. Returns whether it finished.
    static bool WaitForRun(CompileDialog& dialog) {
        QDeadlineTimer deadline(60000);
        while (dialog.stage() != CompileDialog::Stage::Finished && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return dialog.stage() == CompileDialog::Stage::Finished;
    }
    // The compile options as stored in the tour, read after a run to see what the dialog wrote
    // back.
    const CompileOptions& options() { return window->session().tour().Settings.Compile; }
};

TEST_F(CompileDialogTest, ShowsTheAnalysisUntilContinueThenTheOptions) {
    Start();
    // A new tour has no author yet, so the dialog opens on the analysis page with missing
    // information listed.
    NewTour();
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Compile virtual tour"));
    EXPECT_EQ(dialog->stage(), CompileDialog::Stage::Analysis);
    // Shown removes the CR characters from AnalysisInformation so it can be compared with the
    // label.
    EXPECT_EQ(FromQString(dialog->infoLabel()->text()), Shown(std::string(AnalysisInformation)));
    const QString report = dialog->details()->toPlainText();
    EXPECT_TRUE(report.startsWith(QStringLiteral("MISSING INFORMATION:"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral(" - The name of the tour's author.")));
    EXPECT_EQ(dialog->okButton()->text(), QStringLiteral("Continue"));
    EXPECT_TRUE(dialog->options()->isHidden());

    // Continue moves to the options page, hides the report and clears its text.
    dialog->okButton()->click();
    EXPECT_EQ(dialog->stage(), CompileDialog::Stage::Options);
    EXPECT_EQ(dialog->okButton()->text(), QStringLiteral("Compile"));
    EXPECT_FALSE(dialog->options()->isHidden());
    EXPECT_TRUE(dialog->details()->isHidden());
    EXPECT_TRUE(dialog->details()->toPlainText().isEmpty());
    // A new tour is for the web: its home page, the search listing enabled.
    EXPECT_TRUE(dialog->distribution(0)->isChecked());
    EXPECT_EQ(dialog->mainPageLabel()->text(), QStringLiteral("File name of home page:"));
    EXPECT_EQ(dialog->mainPage()->text(), QStringLiteral("index"));
    EXPECT_EQ(dialog->pageExtensionLabel()->text(), QStringLiteral(".htm"));
    // There are 27 tag-case entries, from all upper case at index 0 to all lower case at the last.
    EXPECT_EQ(dialog->tagCase()->count(), 27);
    EXPECT_EQ(dialog->tagCase()->itemText(0), QStringLiteral("<TAG ATTRIBUTE=\"VALUE\">"));
    EXPECT_EQ(dialog->tagCase()->itemText(26), QStringLiteral("<tag attribute=\"value\">"));
    // The expected index is a value reduced modulo the 27 entries, which gives 1.
    EXPECT_EQ(dialog->tagCase()->currentIndex(), 55 % 27);
    // Index 2 is the lower-case file name choice, which matches "index" and ".htm" above.
    EXPECT_EQ(dialog->fileNameCase()->currentIndex(), 2);
    EXPECT_TRUE(dialog->searchListing()->isEnabled());
}

TEST_F(CompileDialogTest, DistributionAndFileNameCaseShowTheirMainPage) {
    auto dialog = OpenOnOptions();
    // The second distribution swaps in the introduction page and disables the search listing.
    dialog->distribution(1)->click();
    EXPECT_EQ(dialog->mainPageLabel()->text(), QStringLiteral("File name of introduction page:"));
    EXPECT_EQ(dialog->mainPage()->text(), QStringLiteral("intro"));
    EXPECT_FALSE(dialog->searchListing()->isEnabled());

    struct Case {
        int fileCase;
        const char* page;
        const char* extension;
    };
    // Each file name case rewrites both the page name and the extension label: 0 gives all upper
    // case, 1 capitalised, 2 lower case.
    for (const Case& c : {Case{0, "INTRO", ".HTM"}, Case{1, "Intro", ".htm"}, Case{2, "intro", ".htm"}}) {
        dialog->fileNameCase()->setCurrentIndex(c.fileCase);
        // setCurrentIndex does not emit activated, so it is emitted here to run the dialog's
        // handler.
        emit dialog->fileNameCase()->activated(c.fileCase);
        EXPECT_EQ(dialog->mainPage()->text(), QString::fromLatin1(c.page)) << c.fileCase;
        EXPECT_EQ(dialog->pageExtensionLabel()->text(), QString::fromLatin1(c.extension)) << c.fileCase;
    }
}

TEST_F(CompileDialogTest, HomePageNameRules) {
    auto dialog = OpenOnOptions();
    struct Case {
        const char* typed;
        const char* refusal;   // "" when accepted
        const char* name;      // the name kept
        const char* extension;
    };
    // An extension typed with the name is split off and shown beside it, and / and * are dropped.
    // Names that could clash with tour pages, blank names and names starting with a dot are each
    // refused with one exclamation box.
    const Case cases[] = {
        {"index.html", "", "index", ".html"},
        {"start.htm", "", "start", ".htm"},
        {"linkspage", "", "linkspage", ".htm"},
        {"we/lc*ome", "", "welcome", ".htm"},
        {"links", "Sorry, this name is not permitted, because it might conflict with the name of another page in the tour.",
         "", ".htm"},
        {"Location5", "Sorry, this name is not permitted, because it might conflict with the name of another page in the tour.",
         "", ".htm"},
        {"info.htm", "Sorry, this name is not permitted, because it might conflict with the name of another page in the tour.",
         "", ".htm"},
        {"  ", "You must provide a valid file name.", "", ".htm"},
        {".hidden", "This is not a valid file name.", "", ".htm"},
    };
    for (const Case& c : cases) {
        // Each case starts again from .htm and index. The boxes are cleared after that reset, so
        // only the box raised by the typed name is counted.
        dialog->pageExtension()->setEditText(QStringLiteral(".htm"));
        emit dialog->pageExtension()->lineEdit()->editingFinished();
        dialog->mainPage()->setText(QStringLiteral("index"));
        emit dialog->mainPage()->editingFinished();
        host.boxes.clear();

        dialog->mainPage()->setText(QString::fromLatin1(c.typed));
        emit dialog->mainPage()->editingFinished();
        if (*c.refusal) {
            ASSERT_EQ(host.boxes.size(), 1u) << c.typed;
            EXPECT_EQ(host.lastBox().prompt, c.refusal) << c.typed;
            EXPECT_EQ(host.lastBox().icon(), MbExclamation);
        } else {
            EXPECT_TRUE(host.boxes.empty()) << c.typed;
            EXPECT_EQ(dialog->mainPage()->text(), QString::fromLatin1(c.name)) << c.typed;
        }
        // A refused name still leaves the extension label at .htm.
        EXPECT_EQ(dialog->pageExtensionLabel()->text(), QString::fromLatin1(c.extension)) << c.typed;
    }
}

TEST_F(CompileDialogTest, PageExtensionRules) {
    auto dialog = OpenOnOptions();
    struct Case {
        const char* typed;
        int answer;            // to the question about unusual extensions
        const char* message;   // "" when none
        const char* shown;     // the extension beside the home page name afterwards
    };
    // Extensions are given a leading dot and lose their spaces. A lone dot counts as empty and
    // seven letters are too long. Any extension other than .htm or .html raises a question, where
    // Cancel keeps .htm and Ok accepts it.
    const Case cases[] = {
        {"html", 0, "", ".html"},
        {" .h tm", 0, "", ".htm"},
        {".", 0, "You must provide a valid file extension.", ".htm"},
        {".abcdefg", 0, "This file extension is too long.", ".htm"},
        {"php", AnswerCancel, "Web pages should normally end with .htm or .html.\r\n", ".htm"},
        {".shtml", AnswerOk, "Web pages should normally end with .htm or .html.\r\n", ".shtml"},
    };
    for (const Case& c : cases) {
        dialog->pageExtension()->setEditText(QStringLiteral(".htm"));
        emit dialog->pageExtension()->lineEdit()->editingFinished();
        host.boxes.clear();
        // An answer is queued only for the cases that ask a question; 0 means no box is expected.
        if (c.answer) host.answers.push_back(c.answer);

        dialog->pageExtension()->setEditText(QString::fromLatin1(c.typed));
        emit dialog->pageExtension()->lineEdit()->editingFinished();
        if (*c.message) {
            ASSERT_EQ(host.boxes.size(), 1u) << c.typed;
            // starts_with is used because the question goes on past its first line.
            EXPECT_TRUE(host.lastBox().prompt.starts_with(c.message)) << host.lastBox().prompt;
        } else {
            EXPECT_TRUE(host.boxes.empty()) << c.typed;
        }
        EXPECT_EQ(dialog->pageExtensionLabel()->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST_F(CompileDialogTest, RefusesTheTourFolderAndTheProgramFolder) {
    auto dialog = OpenOnOptions();
    // Both the sample tour's own folder and the program's data folder must be refused.
    const std::string tourFolder = fs::path(SampleTourPath()).parent_path().string();
    struct Case {
        std::string folder;
        std::string message;
    };
    const Case cases[] = {
        {tourFolder, "It is not advisable to compile the tour into the same folder as the source files."},
        {ROAMLET_SOURCE_DATA_DIR, "It is not advisable to compile the tour into the same folder as the Roamlet Virtual "
                                  "Tour Creator application."},
    };
    for (const Case& c : cases) {
        host.boxes.clear();
        // SetDestination accepts these folders; the refusal only comes when Compile is pressed.
        ASSERT_TRUE(dialog->SetDestination(c.folder));
        dialog->okButton()->click();
        ASSERT_EQ(host.boxes.size(), 1u) << c.folder;
        EXPECT_EQ(host.lastBox().prompt, c.message + "\r\nPlease choose or create a different folder.");
        EXPECT_EQ(host.lastBox().title, "Compile Tour");
        EXPECT_EQ(host.lastBox().icon(), MbExclamation);
        // After the refusal the dialog stays on the options page.
        EXPECT_EQ(dialog->stage(), CompileDialog::Stage::Options);
    }
    // Nothing was stored in the tour, because no run started.
    EXPECT_FALSE(window->session().document.CanUndo());
}

TEST_F(CompileDialogTest, AFolderThatCannotBeReadKeepsTheDestination) {
    auto dialog = OpenOnOptions();
    const std::string missing = output / "not there";
    // Retry tries to read the missing folder again and fails a second time, then Cancel gives up.
    // That makes two boxes, and the earlier destination stays in both the dialog and the field.
    host.answers = {AnswerRetry, AnswerCancel};
    dialog->destinationField()->setText(QString::fromStdString(missing));
    emit dialog->destinationField()->editingFinished();
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.lastBox().prompt, "Cannot read folder " + missing + ".");
    EXPECT_EQ(host.lastBox().buttons(), MbRetryCancel);
    EXPECT_EQ(host.lastBox().icon(), MbCritical);
    EXPECT_EQ(dialog->destination(), output.path());
    EXPECT_EQ(dialog->destinationField()->text(), QString::fromStdString(output.path()));
}

TEST_F(CompileDialogTest, CreatesANewFolderUnderTheName) {
    auto dialog = OpenOnOptions();
    fs::create_directory(output / "New Folder");
    // Four answers, used in order: a name with a slash, 130 characters, an existing name, then a
    // usable one.
    host.inputAnswers = {std::string("a/b"), std::string(130, 'x'), std::string("New Folder"), std::string("Site")};
    dialog->newFolderButton()->click();

    ASSERT_EQ(host.inputs.size(), 4u);
    EXPECT_EQ(host.inputs[0].prompt, "Enter the name of a new folder to create in " + output.path() + ":");
    EXPECT_EQ(host.inputs[0].title, "New Folder");
    // The suggested name skips the existing "New Folder" and becomes "New Folder 2".
    EXPECT_EQ(host.inputs[0].defaultText, "New Folder 2");
    // After the too-long answer, the next prompt offers that name cut to 128 characters.
    EXPECT_EQ(host.inputs[2].defaultText, std::string(128, 'x'));
    const std::vector<std::string> expected = {
        "Sorry, this is not a valid folder name.", "Sorry, this name is too long.",
        "A folder with this name exists already.\r\nPlease choose a different name."};
    // Only the three rejected names raise boxes. The accepted one creates the folder and becomes
    // the destination.
    EXPECT_EQ(host.prompts(), expected);
    EXPECT_EQ(host.lastBox().title, "New Folder");
    EXPECT_TRUE(fs::is_directory(output / "Site"));
    EXPECT_EQ(dialog->destination(), output / "Site");
}

TEST_F(CompileDialogTest, EmptyingAFolderThatHoldsFiles) {
    struct Case {
        int answer;
        bool compiled;
        bool oldFileKept;
    };
    // Cancel stops before compiling, No compiles over the old files, and Yes empties the folder
    // first. The subfolder keep survives all three answers, so emptying removes files only.
    for (const Case& c : {Case{AnswerCancel, false, true}, Case{AnswerNo, true, true}, Case{AnswerYes, true, false}}) {
        host.boxes.clear();
        auto dialog = OpenOnOptions();
        fs::create_directory(output / "keep");
        std::ofstream(output / "old.txt") << "old";
        host.answers = {c.answer};
        dialog->okButton()->click();
        ASSERT_FALSE(host.boxes.empty());
        EXPECT_EQ(host.boxes[0].prompt,
                  "There are already files present in this folder.\r\n\r\n"
                  "Do you want the folder to be emptied before the tour is compiled?\r\n"
                  "(If you click 'No', some of the files may be overwritten anyway.)");
        EXPECT_EQ(host.boxes[0].buttons(), MbYesNoCancel);
        EXPECT_EQ(host.boxes[0].icon(), MbQuestion);
        EXPECT_EQ(host.boxes[0].title, "Compile Tour");
        if (c.compiled) {
            ASSERT_TRUE(WaitForRun(*dialog));
        }
        EXPECT_EQ(dialog->stage(), c.compiled ? CompileDialog::Stage::Finished : CompileDialog::Stage::Options);
        EXPECT_EQ(fs::exists(output / "old.txt"), c.oldFileKept) << c.answer;
        EXPECT_TRUE(fs::is_directory(output / "keep"));
        EXPECT_EQ(fs::exists(output / "index.htm"), c.compiled);
        // The output folder is recreated empty for the next case, which opens a new dialog on it.
        fs::remove_all(output.path());
        fs::create_directory(output.path());
    }
}

TEST_F(CompileDialogTest, CompilesTheTourAndOpensItsHomePage) {
    auto dialog = OpenOnOptions();
    // Once the run starts, OK is disabled and the progress bar replaces the options.
    dialog->okButton()->click();
    EXPECT_EQ(dialog->stage(), CompileDialog::Stage::Running);
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    EXPECT_TRUE(dialog->options()->isHidden());
    EXPECT_FALSE(dialog->progress()->isHidden());
    ASSERT_TRUE(WaitForRun(*dialog));

    EXPECT_EQ(dialog->outcome(), CompileOutcome::Completed);
    EXPECT_TRUE(host.boxes.empty()) << host.lastBox().prompt;
    EXPECT_TRUE(fs::exists(output / "index.htm"));
    EXPECT_TRUE(fs::exists(output / "favicon.ico"));
    EXPECT_TRUE(dialog->progress()->isHidden());
    EXPECT_EQ(dialog->infoLabel()->text(), QStringLiteral("Your virtual tour was compiled successfully.\n"
                                                          "Please review the information below for details."));
    const QString log = dialog->details()->toPlainText();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Initialising compiler..."))) << log.left(200).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("YOUR VIRTUAL TOUR HAS BEEN SUCCESSFULLY COMPILED INTO THE FOLDER:")));
    EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("Close"));
    ASSERT_EQ(dialog->okButton()->text(), QStringLiteral("View tour now"));
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    // The destination went into the tour.
    EXPECT_EQ(options().OutputFolder, output.path());

    // "View tour now" passes the home page to the callback as a local file URL.
    dialog->okButton()->click();
    ASSERT_EQ(openedUrls.size(), 1);
    EXPECT_EQ(openedUrls[0], QUrl::fromLocalFile(QString::fromStdString(output / "index.htm")));
}

TEST_F(CompileDialogTest, WithoutABrowserViewTourNowOffersToCopyTheHomePagesAddress) {
    auto dialog = OpenOnOptions();
    dialog->okButton()->click();
    ASSERT_TRUE(WaitForRun(*dialog));
    ASSERT_TRUE(host.boxes.empty()) << host.lastBox().prompt;
    // The callback now reports failure, so "View tour now" asks whether to copy the page's
    // address. Yes puts the fully encoded file URL on the clipboard, and the dialog stays open.
    browserWorks = false;
    QGuiApplication::clipboard()->clear();
    host.answers = {AnswerYes};
    dialog->okButton()->click();
    ASSERT_EQ(host.boxes.size(), 1u);
    const std::string page = output / "index.htm";
    EXPECT_NE(host.boxes[0].prompt.find("could not be loaded"), std::string::npos) << host.boxes[0].prompt;
    EXPECT_NE(host.boxes[0].prompt.find("\r\n" + page + "\r\n"), std::string::npos) << host.boxes[0].prompt;
    EXPECT_EQ(host.boxes[0].buttons(), MbYesNo);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QUrl::fromLocalFile(QString::fromStdString(page)).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CompileDialogTest, ACompileErrorIsAskedInTheWindowAndTheRunGoesOn) {
    auto dialog = OpenOnOptions();
    // A folder where the home page should go: the page cannot be written.
    fs::create_directory(output / "index.htm");
    // Cancel at the compiler's Retry/Cancel error gives up on the home page. The run still
    // finishes as Incomplete, and other pages such as acknowledgements.htm are written.
    host.answers = {AnswerCancel};
    dialog->okButton()->click();
    ASSERT_TRUE(WaitForRun(*dialog));

    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "Compiler Error");
    EXPECT_TRUE(host.boxes[0].prompt.starts_with("Sorry, the tour cannot continue compiling, because "))
        << host.boxes[0].prompt;
    EXPECT_EQ(host.boxes[0].buttons(), MbRetryCancel);
    EXPECT_EQ(dialog->outcome(), CompileOutcome::Incomplete);
    EXPECT_TRUE(fs::exists(output / "acknowledgements.htm"));
    // Unlike after a cancelled run, OK stays enabled after an incomplete one.
    EXPECT_TRUE(dialog->okButton()->isEnabled());
}

TEST_F(CompileDialogTest, PagesForPhonesAlwaysUseStyleSheetsAndKeepTheClassicChoice) {
    StartWithSample();
    // Phone pages show the style sheets box checked and disabled, yet the stored false survives
    // the run, and so does the spacing chosen here.
    ASSERT_TRUE(window->session().tour().Settings.PhonePages);
    tour().Settings.Compile.UseStyleSheets = false;
    auto dialog = OpenOnOptions();
    EXPECT_TRUE(dialog->styleSheets()->isChecked());
    EXPECT_FALSE(dialog->styleSheets()->isEnabled());
    dialog->codeSpacing()->setCurrentIndex(0);
    dialog->okButton()->click();
    ASSERT_TRUE(WaitForRun(*dialog));
    EXPECT_FALSE(options().WidelySpaced);
    EXPECT_FALSE(options().UseStyleSheets);
}

TEST_F(CompileDialogTest, OptionsAreStoredAsOneUndoableStep) {
    StartWithSample();
    tour().Settings.PhonePages = false;   // classic pages: style sheets are a choice
    auto dialog = OpenOnOptions();
    // A snapshot for checking that Undo restores every option.
    const CompileOptions before = options();
    dialog->distribution(1)->click();
    dialog->fileNameCase()->setCurrentIndex(0);
    emit dialog->fileNameCase()->activated(0);
    dialog->tagCase()->setCurrentIndex(26);
    dialog->codeSpacing()->setCurrentIndex(0);
    dialog->styleSheets()->setChecked(false);
    dialog->okButton()->click();
    ASSERT_TRUE(WaitForRun(*dialog));

    // Distribution 1 sets CdVersion and writes INTRO.HTM and AUTORUN.INF. The home page name is
    // unchanged, because only the introduction page name was shown and edited.
    EXPECT_TRUE(options().CdVersion);
    EXPECT_EQ(options().IntroPageFile, "INTRO");
    EXPECT_EQ(options().HomePageFile, before.HomePageFile);
    EXPECT_EQ(options().PageExtension, ".HTM");
    EXPECT_EQ(options().CaseCode, 26);
    EXPECT_FALSE(options().WidelySpaced);
    EXPECT_FALSE(options().UseStyleSheets);
    EXPECT_TRUE(window->session().document.Modified());
    EXPECT_TRUE(fs::exists(output / "INTRO.HTM"));
    EXPECT_TRUE(fs::exists(output / "AUTORUN.INF"));
    // All the option changes form a single step named "Compile options".
    EXPECT_EQ(window->session().document.UndoName(), "Compile options");
    EXPECT_EQ(window->session().document.StepCount(), 1u);
    ASSERT_TRUE(window->session().document.Undo());
    EXPECT_EQ(options(), before);

    // Compiling again with nothing changed records nothing.
    window->session().document.Redo();
    auto again = Open();
    if (again->stage() == CompileDialog::Stage::Analysis) again->okButton()->click();
    // The folder holds the first run's files, so the emptying question is asked, and No compiles
    // over them.
    host.answers = {AnswerNo};
    again->okButton()->click();
    ASSERT_TRUE(WaitForRun(*again));
    EXPECT_EQ(window->session().document.StepCount(), 1u);
}

TEST_F(CompileDialogTest, CancelAsksThenAbandonsTheRun) {
    auto dialog = OpenOnOptions();
    // Cancel during a run asks first. Yes abandons the run, but the dialog stays visible until the
    // run stops.
    dialog->okButton()->click();
    host.answers = {AnswerYes};
    dialog->cancelButton()->click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.lastBox().prompt, "Are you sure you want to abandon compiling the tour?");
    EXPECT_EQ(host.lastBox().buttons(), MbYesNo);
    EXPECT_EQ(host.lastBox().icon(), MbQuestion);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_TRUE(WaitForRun(*dialog));

    EXPECT_EQ(dialog->outcome(), CompileOutcome::Cancelled);
    EXPECT_TRUE(dialog->details()->toPlainText().endsWith(QStringLiteral("Compilation of tour cancelled.")));
    EXPECT_EQ(dialog->infoLabel()->text(), QStringLiteral("The compilation of your tour was not completed.\n"
                                                          "Please review the information below for details."));
    // After a cancelled run there is nothing to view, so OK is disabled and Cancel now reads
    // Close.
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("Close"));
    dialog->cancelButton()->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CompileDialogTest, TheMenuItemAndTheToolButtonOpenTheDialog) {
    StartWithSample();
    // Both the menu command and the tool button open the dialog modally; the handler captures its
    // title and closes it.
    for (const char* command : {"mnuTourCompile", "tbrMain8"}) {
        QString shown;
        WhenModalShows([&shown](QWidget* modal) {
            shown = modal->windowTitle();
            modal->close();
        });
        Trigger(command);
        EXPECT_EQ(shown, QStringLiteral("Compile virtual tour")) << command;
    }
}

// A screen reader has a name for every control, on both pages.
TEST_F(CompileDialogTest, EveryControlHasAName) {
    StartWithSample();
    auto dialog = Open();
    std::set<std::string> unnamed;
    CollectUnnamed(dialog.get(), unnamed);
    // Names are collected on the analysis page and again on the options page, because the options
    // are hidden while the analysis is shown.
    if (dialog->stage() == CompileDialog::Stage::Analysis) dialog->okButton()->click();
    ASSERT_EQ(dialog->stage(), CompileDialog::Stage::Options);
    CollectUnnamed(dialog.get(), unnamed);
    EXPECT_TRUE(unnamed.empty()) << Listed(unnamed);
}

}  // namespace
}  // namespace roamlet::test
