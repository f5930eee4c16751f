// The compile dialog: the check of the tour, the options of the compile
// (destination folder, distribution, coding of the pages) and the run with
// its progress and log, after which the tour can be viewed in the browser.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <system_error>

#include "compiler/compiler.h"
#include "ui/main/platform/desktop.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeView;
class QWidget;

namespace roamlet {

class CompileRunner;
struct Session;

class CompileDialog : public QDialog, private CompileMonitor {
    Q_OBJECT
public:
    enum class Stage { Analysis, Options, Running, Finished };

    // Analyses the tour at once: a tour with nothing to report opens on the
    // options. `open` hands the home page to the browser.
    CompileDialog(Session& session, UrlOpener open, QWidget* parent = nullptr);
    ~CompileDialog() override;

    Stage stage() const { return stage_; }
    // The options page (the first "Continue").
    void ShowOptions();
    // Asks whether a destination that holds files is emptied first; false
    // when the user cancelled.
    bool ConfirmEmptyFolder(const std::string& folder);
    // The controls into the tour's compile options, as one step of the
    // tour's history when anything changed.
    void StoreOptions();
    // Moves the destination to a folder (as the tour names files); false,
    // after the "Cannot read folder" message, when it cannot be read.
    bool SetDestination(const std::string& folder);
    const std::string& destination() const { return folder_; }
    // The outcome of the finished run and the page "View tour now" opens.
    CompileOutcome outcome() const;
    std::string mainPagePath() const;

    // ---- the controls, for the tests
    QLabel* infoLabel() const { return lblInfo_; }
    QPushButton* okButton() const { return cmdOK_; }
    QPushButton* cancelButton() const { return cmdCancel_; }
    QPlainTextEdit* details() const { return txtDetails_; }
    QProgressBar* progress() const { return progCompile_; }
    QWidget* options() const { return options_; }
    QRadioButton* distribution(int index) const { return optDistribution_[static_cast<size_t>(index)]; }
    QLineEdit* destinationField() const { return txtDestFolder_; }
    QTreeView* folderTree() const { return tvwDestFolder_; }
    QPushButton* newFolderButton() const { return cmdNewFolder_; }
    QLabel* mainPageLabel() const { return lblMainPage_; }
    QLineEdit* mainPage() const { return txtMainPage_; }
    QLabel* pageExtensionLabel() const { return lblPageExtension_; }
    QComboBox* pageExtension() const { return cmbPageExtension_; }
    QComboBox* fileNameCase() const { return cmbFilenameCase_; }
    QComboBox* tagCase() const { return cmbTagCase_; }
    QComboBox* codeSpacing() const { return cmbCodeSpacing_; }
    QCheckBox* styleSheets() const { return chkCSS_; }
    QComboBox* searchListing() const { return cmbSearchListing_; }

public slots:
    // Cancel while compiling asks whether to abandon the run.
    void reject() override;

private:
    void CreateControls();
    QWidget* CreateDestinationFrame();
    QWidget* CreateCodingFrame();
    void AnalyseTour();
    void OkClicked();
    void Compile();
    void ViewTour();

    // ---- handlers
    void DistributionClicked();
    void FileNameCaseClicked();
    bool MainPageLeft();
    bool PageExtensionLeft();
    void FolderChosenInTree();
    void DestinationTyped();
    void NewFolder();
    void SetPageExtension(const std::string& extension);
    void ShowFolderInTree(const std::string& folder);
    std::string CurrentFolder() const;
    int Distribution() const;
    void Warn(const std::string& text);
    // "Error creating folder:" with the system's reason.
    void FolderNotCreated(const std::error_code& error, const std::string& title);

    // ---- CompileMonitor: the run's reports, on the window's thread
    void LogLine(const std::string& text) override;
    void SetProgressMaximum(int maximum) override;
    void SetProgressValue(int value) override;
    void SetProgressVisible(bool visible) override;
    void SetInformation(const std::string& text) override;
    void RunSucceeded() override;
    void RunIncomplete(int abandonedFiles) override;
    void RunEnded() override;
    void AppendDetails(const QString& text);

    Session& session_;
    UrlOpener open_;
    CompileRunner* runner_ = nullptr;
    Stage stage_ = Stage::Analysis;
    std::array<std::string, 2> mainPageName_;   // web home page, CD-ROM introduction page
    std::string extension_;                      // the accepted page extension
    std::string folder_;                         // the destination folder (Windows-1252)
    bool movingTree_ = false;

    QLabel* lblInfo_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPlainTextEdit* txtDetails_ = nullptr;
    QProgressBar* progCompile_ = nullptr;
    QWidget* options_ = nullptr;
    std::array<QRadioButton*, 2> optDistribution_{};
    QLineEdit* txtDestFolder_ = nullptr;
    QTreeView* tvwDestFolder_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QPushButton* cmdNewFolder_ = nullptr;
    QLabel* lblMainPage_ = nullptr;
    QLineEdit* txtMainPage_ = nullptr;
    QLabel* lblPageExtension_ = nullptr;
    QComboBox* cmbPageExtension_ = nullptr;
    QComboBox* cmbFilenameCase_ = nullptr;
    QComboBox* cmbTagCase_ = nullptr;
    QComboBox* cmbCodeSpacing_ = nullptr;
    QCheckBox* chkCSS_ = nullptr;
    QLabel* lblSearchListing_ = nullptr;
    QComboBox* cmbSearchListing_ = nullptr;
};

}  // namespace roamlet
