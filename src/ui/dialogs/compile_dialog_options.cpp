// The compile dialog's options page: the destination folder with its
// folder tree and "Create a new folder", and the coding of the pages with
// the rules of the home page name and the page extension.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>

#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "compiler/html_writer.h"
#include "model/values.h"
#include "ui/dialogs/compile_dialog.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Characters a name may not hold: MainPageLeft strips them, NewFolder refuses a name that has one,
// and PageExtensionLeft strips them together with spaces and line breaks.
constexpr std::string_view ForbiddenInNames = "\\/:*?\"<>|";
constexpr const char* CompileTitle = "Compile Tour";
constexpr const char* NewFolderTitle = "New Folder";

// Keeps the characters of text that are not in characters, in their order. For example, "a:b?c"
// with ForbiddenInNames gives "abc", and an empty text gives an empty string.
std::string WithoutAnyOf(std::string_view text, std::string_view characters) {
    std::string out;
    for (char ch : text)
        if (characters.find(ch) == std::string_view::npos) out += ch;
    return out;
}

// The size test comes first so that substr never gets a start past the end of the text. An empty
// ending matches any text.
bool EndsWithNoCase(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && EqualsNoCase(std::string_view(text).substr(text.size() - ending.size()), ending);
}

// Names of pages the compiler writes itself: a home page named after one
// of them could take its place.
bool ConflictsWithPageName(const std::string& name) {
    // The name is cut at its first digit or dot, then trimmed and lowered. So "Sitemap2.htm"
    // reduces to "sitemap" and " links.html" to "links", and both are refused. With no digit or
    // dot, npos keeps the whole name.
    const size_t stem = name.find_first_of("0123456789.");
    const std::string word = ToLower(Trim(name.substr(0, stem)));
    for (const char* page : {"local", "sitemap", "acknowledgements", "links", "location", "info", "blist", "business",
                             "terms"})
        if (word == page) return true;
    return false;
}

// The error_code overload keeps a missing or unreadable path from throwing; any such failure
// counts as no folder.
bool FolderExists(const std::string& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(SystemPath(folder), ec);
}

}  // namespace

QWidget* CompileDialog::CreateDestinationFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Destination folder"), options_);
    frame->setObjectName(QStringLiteral("fraDestFolder"));
    auto* description =
        new QLabel(QStringLiteral("Please specify the folder into which you want the tour to be compiled."), frame);
    description->setWordWrap(true);
    txtDestFolder_ = new QLineEdit(frame);
    txtDestFolder_->setObjectName(QStringLiteral("txtDestFolder"));
    description->setBuddy(txtDestFolder_);

    // The model lists only folders and drives, without "." and "..", starting from the file system
    // root. The tree hides every column but the first, so only names show.
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QDir::rootPath());
    tvwDestFolder_ = new QTreeView(frame);
    tvwDestFolder_->setObjectName(QStringLiteral("dirDestFolder"));
    tvwDestFolder_->setAccessibleName(QStringLiteral("Folders"));
    tvwDestFolder_->setModel(folders_);
    tvwDestFolder_->setHeaderHidden(true);
    for (int column = 1; column < folders_->columnCount(); ++column) tvwDestFolder_->hideColumn(column);
    tvwDestFolder_->setMinimumHeight(160);

    cmdNewFolder_ = new QPushButton(QStringLiteral("Create a &new  folder..."), frame);
    cmdNewFolder_->setObjectName(QStringLiteral("cmdNewFolder"));
    cmdNewFolder_->setAutoDefault(false);
    auto* newRow = new QHBoxLayout;
    newRow->addStretch();
    newRow->addWidget(cmdNewFolder_);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(description);
    layout->addWidget(txtDestFolder_);
    layout->addWidget(tvwDestFolder_, 1);
    layout->addLayout(newRow);

    // A folder picked in the tree becomes the destination through FolderChosenInTree, which
    // ignores the moves made by ShowFolderInTree. Typed text is taken only when editing finishes,
    // not on each keystroke.
    connect(tvwDestFolder_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { FolderChosenInTree(); });
    connect(txtDestFolder_, &QLineEdit::editingFinished, this, [this] { DestinationTyped(); });
    connect(cmdNewFolder_, &QPushButton::clicked, this, [this] { NewFolder(); });
    return frame;
}

QWidget* CompileDialog::CreateCodingFrame() {
    auto* frame = new QGroupBox(QStringLiteral("Coding of pages in tour"), options_);
    frame->setObjectName(QStringLiteral("fraCoding"));
    auto* description = new QLabel(
        QStringLiteral("These are technical options and should have little effect on the look and feel of your tour."),
        frame);
    description->setWordWrap(true);

    lblMainPage_ = new QLabel(QStringLiteral("File name of home page:"), frame);
    txtMainPage_ = new QLineEdit(frame);
    txtMainPage_->setObjectName(QStringLiteral("txtMainPage"));
    txtMainPage_->setMaxLength(40);
    lblMainPage_->setBuddy(txtMainPage_);
    // Wide enough for either caption, so that the frame keeps its size
    // when the distribution changes.
    lblMainPage_->setMinimumWidth(lblMainPage_->fontMetrics().horizontalAdvance(
        QStringLiteral("File name of introduction page:")) + 4);
    lblPageExtension_ = new QLabel(frame);
    lblPageExtension_->setObjectName(QStringLiteral("lblPageExtension"));
    auto* mainPageRow = new QHBoxLayout;
    mainPageRow->setSpacing(0);
    mainPageRow->addWidget(txtMainPage_, 1);
    mainPageRow->addWidget(lblPageExtension_);

    auto* extensionLabel = new QLabel(QStringLiteral("Page files end &in:"), frame);
    cmbPageExtension_ = new QComboBox(frame);
    cmbPageExtension_->setObjectName(QStringLiteral("cmbPageExtension"));
    cmbPageExtension_->setEditable(true);
    // The box is editable but never adds typed text to its list, so the list keeps its two
    // entries. Typed text is checked by PageExtensionLeft.
    cmbPageExtension_->addItems({QStringLiteral(".htm"), QStringLiteral(".html")});
    cmbPageExtension_->setInsertPolicy(QComboBox::NoInsert);
    extensionLabel->setBuddy(cmbPageExtension_);

    auto* caseLabel = new QLabel(QStringLiteral("File &names are in:"), frame);
    cmbFilenameCase_ = new QComboBox(frame);
    cmbFilenameCase_->setObjectName(QStringLiteral("cmbFilenameCase"));
    cmbFilenameCase_->addItems({QStringLiteral("UPPER CASE"), QStringLiteral("Initial Capitals"),
                                QStringLiteral("lower case")});
    caseLabel->setBuddy(cmbFilenameCase_);

    auto* tagLabel = new QLabel(QStringLiteral("Format of &tags:"), frame);
    cmbTagCase_ = new QComboBox(frame);
    cmbTagCase_->setObjectName(QStringLiteral("cmbTagCase"));
    // Builds 27 entries, one for each mix of three cases for tag, attribute and value. An entry's
    // index is t*9 + a*3 + v, so entry 5 is t=0, a=1, v=2.
    for (int t = 0; t < 3; ++t)
        for (int a = 0; a < 3; ++a)
            for (int v = 0; v < 3; ++v)
                cmbTagCase_->addItem(ToQString("<" + NameCase("Tag", t) + " " + NameCase("Attribute", a) + "=\"" +
                                               NameCase("Value", v) + "\">"));
    cmbTagCase_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    tagLabel->setBuddy(cmbTagCase_);

    auto* spacingLabel = new QLabel(QStringLiteral("&Layout of HTML code:"), frame);
    cmbCodeSpacing_ = new QComboBox(frame);
    cmbCodeSpacing_->setObjectName(QStringLiteral("cmbCodeSpacing"));
    cmbCodeSpacing_->addItems({QStringLiteral("Compact"), QStringLiteral("Widely-spaced")});
    spacingLabel->setBuddy(cmbCodeSpacing_);

    chkCSS_ = new QCheckBox(QStringLiteral("Use Cascading &Style Sheets"), frame);
    chkCSS_->setObjectName(QStringLiteral("chkCSS"));

    auto* grid = new QGridLayout;
    grid->addWidget(lblMainPage_, 0, 0);
    grid->addLayout(mainPageRow, 0, 1);
    grid->addWidget(extensionLabel, 1, 0);
    grid->addWidget(cmbPageExtension_, 1, 1);
    grid->addWidget(caseLabel, 2, 0);
    grid->addWidget(cmbFilenameCase_, 2, 1);
    grid->addWidget(tagLabel, 3, 0);
    grid->addWidget(cmbTagCase_, 3, 1);
    grid->addWidget(spacingLabel, 4, 0);
    grid->addWidget(cmbCodeSpacing_, 4, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(description);
    layout->addLayout(grid);
    layout->addWidget(chkCSS_);

    connect(cmbFilenameCase_, &QComboBox::activated, this, [this] { FileNameCaseClicked(); });
    connect(txtMainPage_, &QLineEdit::editingFinished, this, [this] { MainPageLeft(); });
    // Leaving the edit field and picking a list entry run the same check. It returns at once when
    // the text already equals the accepted extension.
    connect(cmbPageExtension_->lineEdit(), &QLineEdit::editingFinished, this, [this] { PageExtensionLeft(); });
    connect(cmbPageExtension_, &QComboBox::activated, this, [this] { PageExtensionLeft(); });
    return frame;
}

// ---- distribution and coding

void CompileDialog::DistributionClicked() {
    // Only distribution 0 enables the search listing. Each distribution keeps its own name in
    // mainPageName_, so switching shows the name stored for that distribution, not the text typed
    // before.
    const int d = Distribution();
    cmbSearchListing_->setEnabled(d == 0);
    lblSearchListing_->setEnabled(d == 0);
    lblMainPage_->setText(QStringLiteral("File name of %1 page:").arg(d == 1 ? "introduction" : "home"));
    txtMainPage_->setText(ToQString(mainPageName_[static_cast<size_t>(d)]));
    // Applies the chosen case to the shown name and extension again; this is skipped while the
    // case box has no current item (index -1).
    if (cmbFilenameCase_->currentIndex() >= 0) FileNameCaseClicked();
}

// Index 1 (Initial Capitals) is done by hand, so "my HOME" becomes "My home"; other indices go to
// NameCase. The name is changed in place in mainPageName_. The extension is upper case only for
// index 0, giving ".HTM", and lower case otherwise.
void CompileDialog::FileNameCaseClicked() {
    const int fileCase = cmbFilenameCase_->currentIndex();
    std::string& name = mainPageName_[static_cast<size_t>(Distribution())];
    if (fileCase == 1) {
        name = ToLower(name);
        if (!name.empty()) name = ToUpper(name.substr(0, 1)) + name.substr(1);
    } else {
        name = NameCase(name, fileCase);
    }
    txtMainPage_->setText(ToQString(name));
    SetPageExtension(fileCase == 0 ? ToUpper(extension_) : ToLower(extension_));
}

// Keeps extension_, the combo's edit text and the label after the home page name in step. In this
// file, only this method assigns extension_.
void CompileDialog::SetPageExtension(const std::string& extension) {
    extension_ = extension;
    cmbPageExtension_->setEditText(ToQString(extension));
    lblPageExtension_->setText(ToQString(extension));
}

// Returns true when the name is unchanged or accepted. On a refusal it shows the cleaned text,
// warns and gives the field focus again, and the stored name stays as it was.
bool CompileDialog::MainPageLeft() {
    std::string& stored = mainPageName_[static_cast<size_t>(Distribution())];
    const std::string typed = FromQString(txtMainPage_->text());
    if (typed == stored) return true;
    // Forbidden characters and line breaks are removed and the ends trimmed, so "  my:page\r\n"
    // becomes "mypage".
    std::string name = Trim(WithoutAnyOf(typed, ForbiddenInNames));
    name = Trim(WithoutAnyOf(name, "\r\n"));
    const char* refusal = nullptr;
    // A leading dot is refused, so a bare ".htm" cannot be cut down to an empty stem below.
    if (name.empty())
        refusal = "You must provide a valid file name.";
    else if (name.front() == '.')
        refusal = "This is not a valid file name.";
    else if (ConflictsWithPageName(name))
        refusal = "Sorry, this name is not permitted, because it might conflict with the name of another page in the "
                  "tour.";
    if (refusal) {
        txtMainPage_->setText(ToQString(name));
        Warn(refusal);
        txtMainPage_->setFocus();
        return false;
    }
    // A ".html" or ".htm" ending, in any case, is cut from the name and becomes the page extension
    // as typed. So "Index.HTML" stores "Index" and sets the extension ".HTML".
    for (const char* ending : {".html", ".htm"}) {
        if (EndsWithNoCase(name, ending)) {
            SetPageExtension(name.substr(name.size() - std::string_view(ending).size()));
            name.resize(name.size() - std::string_view(ending).size());
            break;
        }
    }
    // Any other current extension is also cut, but only when something remains before it. With
    // ".php" accepted, "start.php" stores "start".
    if (EndsWithNoCase(name, extension_) && name.size() > extension_.size()) name.resize(name.size() - extension_.size());
    stored = name;
    txtMainPage_->setText(ToQString(name));
    return true;
}

// Returns true when the typed extension is unchanged or accepted. A refused value stays in the box
// with focus, and extension_ keeps the old value.
bool CompileDialog::PageExtensionLeft() {
    const std::string typed = FromQString(cmbPageExtension_->currentText());
    if (typed == extension_) return true;
    // Forbidden characters, spaces and line breaks are removed, and a dot is added in front when
    // missing. So "ht m" becomes ".htm", and an empty entry becomes ".", which is refused.
    std::string extension = WithoutAnyOf(typed, std::string(ForbiddenInNames) + " \r\n");
    if (extension.empty() || extension.front() != '.') extension.insert(0, ".");
    cmbPageExtension_->setEditText(ToQString(extension));
    const char* refusal = nullptr;
    if (extension == ".")
        refusal = "You must provide a valid file extension.";
    else if (extension.size() >= 8)
        refusal = "This file extension is too long.";
    if (refusal) {
        Warn(refusal);
        cmbPageExtension_->setFocus();
        return false;
    }
    // Any extension other than .htm or .html needs the user's OK; Cancel keeps focus in the box
    // and leaves extension_ unchanged. The test ignores case, so ".HTM" passes without the
    // question.
    if (!EqualsNoCase(extension, ".htm") && !EqualsNoCase(extension, ".html") &&
        session_.ui.ShowMessage("Web pages should normally end with .htm or .html.\r\n"
                                "If you use other file extensions, the pages may not be displayed properly by web "
                                "browsers.",
                                MbOkCancel | MbInformation, CompileTitle) == AnswerCancel) {
        cmbPageExtension_->setFocus();
        return false;
    }
    SetPageExtension(extension);
    return true;
}

// ---- the destination folder

std::string CompileDialog::CurrentFolder() const {
    // Returns the destination when one is set, else the path of the tree's current item, which is
    // empty when the tree has none.
    if (!folder_.empty()) return folder_;
    return TourPathFromQt(folders_->filePath(tvwDestFolder_->currentIndex()));
}

void CompileDialog::ShowFolderInTree(const std::string& folder) {
    // A folder that is gone: the nearest folder above it that is there.
    std::filesystem::path shown = folder;
    std::error_code ec;
    while (!shown.empty() && !std::filesystem::is_directory(SystemPath(shown.string()), ec) &&
           shown.parent_path() != shown)
        shown = shown.parent_path();
    const QModelIndex index = folders_->index(SystemQPath(shown.string()));
    // A path the model cannot find gives an invalid index, and the tree is left as it was.
    if (!index.isValid()) return;
    // setCurrentIndex fires currentChanged; the flag makes FolderChosenInTree ignore that signal
    // instead of calling SetDestination again.
    movingTree_ = true;
    tvwDestFolder_->setCurrentIndex(index);
    tvwDestFolder_->expand(index);
    tvwDestFolder_->scrollTo(index);
    movingTree_ = false;
}

bool CompileDialog::SetDestination(const std::string& folder) {
    // Loops until the folder is a readable directory, or until the user answers anything but
    // Retry. On giving up, the field and the tree go back to the previous destination.
    for (;;) {
        if (QFileInfo(SystemQPath(folder)).isDir() && QDir(SystemQPath(folder)).isReadable()) break;
        if (session_.ui.ShowMessage("Cannot read folder " + folder + ".", MbRetryCancel | MbCritical) != AnswerRetry) {
            txtDestFolder_->setText(ToQString(folder_));
            ShowFolderInTree(folder_);
            return false;
        }
    }
    // The path is normalised and trailing slashes are dropped, keeping a lone "/". So
    // "/home/u/tour/./" ends as "/home/u/tour".
    folder_ = std::filesystem::path(folder).lexically_normal().string();
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    txtDestFolder_->setText(ToQString(folder_));
    ShowFolderInTree(folder_);
    return true;
}

void CompileDialog::FolderChosenInTree() {
    if (movingTree_) return;
    const QString path = folders_->filePath(tvwDestFolder_->currentIndex());
    // No path means the tree has no current item, and the destination is left alone.
    if (!path.isEmpty()) SetDestination(TourPathFromQt(path));
}

void CompileDialog::DestinationTyped() {
    const std::string typed = Trim(FromQString(txtDestFolder_->text()));
    // An unchanged text does nothing, so leaving the field after SetDestination wrote to it
    // triggers no second check. An emptied field clears the destination without any check.
    if (typed == folder_) return;
    if (typed.empty()) {
        folder_.clear();
        return;
    }
    SetDestination(typed);
}

void CompileDialog::NewFolder() {
    const std::string parent = CurrentFolder();
    // Without a current folder there is nowhere to create one.
    if (parent.empty()) return;
    std::string name = "New Folder";
    // The proposed name is the first of "New Folder", "New Folder 2", "New Folder 3" and so on
    // that does not exist yet.
    for (int n = 2; FolderExists(JoinPath(parent, name)); ++n) name = "New Folder " + std::to_string(n);
    // Asks until the name is accepted; Cancel or an empty answer stops without creating anything.
    // A name over 128 characters is cut to 128 and offered again after the warning.
    for (;;) {
        const std::optional<std::string> answer =
            session_.ui.host().InputBox("Enter the name of a new folder to create in " + parent + ":", NewFolderTitle, name);
        if (!answer || answer->empty()) return;
        name = *answer;
        const char* refusal = nullptr;
        if (name.size() > 128) {
            refusal = "Sorry, this name is too long.";
            name.resize(128);
        } else if (ContainsAnyOf(name, ForbiddenInNames)) {
            refusal = "Sorry, this is not a valid folder name.";
        } else if (FolderExists(JoinPath(parent, name))) {
            refusal = "A folder with this name exists already.\r\nPlease choose a different name.";
        }
        if (!refusal) break;
        session_.ui.ShowMessage(refusal, MbExclamation, NewFolderTitle);
    }
    const std::string created = JoinPath(parent, name);
    std::error_code ec;
    // On failure the system's reason is shown and the destination is unchanged. On success the new
    // folder becomes the destination and is shown in the tree.
    std::filesystem::create_directory(SystemPath(created), ec);
    if (ec) {
        FolderNotCreated(ec, NewFolderTitle);
        return;
    }
    SetDestination(created);
}

}  // namespace roamlet
