/*
 * Builds a modal dialog that shows bookmark sources as a folder tree under one "Favourites" node,
 * lists the bookmarks of the current folder, and imports the selected ones as links using the
 * overwrite, window and page options. Each source is moved into the sources_ deque, and every tree
 * node below the root stores the address of its BookmarkFolder in a custom item role. List rows
 * therefore match that folder's bookmarks by index, which ImportSelected depends on. Sources come
 * from the load passed in and from files or folders the user opens later. RunBookmarksImport loads
 * the configured locations, warns when nothing usable was found, then runs the dialog and returns
 * the number of links imported.
 */
#include "ui/dialogs/bookmarks_import_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/document/link_import.h"
#include "app/document/session.h"
#include "bookmarks/bookmark_links.h"
#include "model/cp1252.h"
#include "model/values.h"
#include "ui/fields/pages_list.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Item data slot on tree nodes that holds a BookmarkFolder address as an integer.
constexpr int FolderRole = Qt::UserRole + 1;

// The root node never gets FolderRole set, so its QVariant is invalid and value<quintptr>() yields
// 0. Both the root and a null item therefore map to nullptr.
const BookmarkFolder* FolderOf(const QTreeWidgetItem* item) {
    return item ? reinterpret_cast<const BookmarkFolder*>(item->data(0, FolderRole).value<quintptr>()) : nullptr;
}

// Default chooser. Qt's dialogs return an empty string when cancelled, and OpenChosen treats that
// as doing nothing.
QString ChooseWithFileDialog(QWidget* parent, bool folder) {
    if (folder)
        return QFileDialog::getExistingDirectory(parent, QStringLiteral("Open favourites folder"));
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open bookmarks file"), QString(),
                                        QStringLiteral("Bookmarks files (*.html *.htm);;All files (*)"));
}

// Each error gets its own message box, shown one after another, under the dialog's caption.
void ShowLoadErrors(Session& session, const BookmarkLoad& load) {
    for (const std::string& error : load.Errors)
        session.ui.ShowMessage("The following error occurred while loading the favourites list:\r\n\r\n" +
                                   Utf8ToCp1252(error),
                               MbExclamation, FromQString(BookmarksImportDialog::Caption()));
}

}  // namespace

QString BookmarksImportDialog::Caption() { return QStringLiteral("Import links from browser bookmarks"); }

QString BookmarksImportDialog::CommandText() { return QLatin1Char('&') + Caption() + QStringLiteral("..."); }

BookmarksImportDialog::BookmarksImportDialog(Session& session, BookmarkLoad load, BookmarksImportSetup setup,
                                             QWidget* parent)
    : QDialog(parent), session_(session), setup_(std::move(setup)) {
    setWindowTitle(Caption());
    // CustomizeWindowHint is what lets the close-button hint be dropped, so the dialog can only be
    // left through OK or Cancel.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    setModal(true);
    // Filling in the default here lets OpenChosen call ChooseSource without checking it; a caller
    // can still supply its own chooser.
    if (!setup_.ChooseSource) setup_.ChooseSource = ChooseWithFileDialog;

    auto* intro = new QLabel(QStringLiteral("Use this dialogue to automatically import links from your browser "
                                            "bookmarks to use in the tour."),
                             this);
    intro->setWordWrap(true);

    auto* linksFrame = new QGroupBox(QStringLiteral("Links to import"), this);
    auto* pick = new QLabel(QStringLiteral("Please select the link(s) you wish to import:"), linksFrame);
    tree_ = new QTreeWidget(linksFrame);
    tree_->setObjectName(QStringLiteral("tvwFavourites"));
    tree_->setHeaderHidden(true);
    list_ = new QListWidget(linksFrame);
    list_->setObjectName(QStringLiteral("lstFavourites"));
    list_->setAccessibleName(QStringLiteral("Links in the folder"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pick->setBuddy(tree_);
    auto* splitter = new QSplitter(linksFrame);
    splitter->addWidget(tree_);
    splitter->addWidget(list_);
    splitter->setChildrenCollapsible(false);
    openFile_ = new QPushButton(QStringLiteral("Open bookmarks &file..."), linksFrame);
    openFile_->setToolTip(QStringLiteral("Add the bookmarks of a file exported by a web browser"));
    openFolder_ = new QPushButton(QStringLiteral("Open favourites f&older..."), linksFrame);
    openFolder_->setToolTip(QStringLiteral("Add a folder of Internet shortcut (.url) files"));
    // Without autoDefault, pressing Enter while one of these has focus still triggers OK, the
    // default button, instead of opening a file dialog.
    for (QPushButton* b : {openFile_, openFolder_}) b->setAutoDefault(false);
    overwrite_ = new QCheckBox(QStringLiteral("Automatically &overwrite existing links"), linksFrame);
    overwrite_->setObjectName(QStringLiteral("chkOverwrite"));
    overwrite_->setChecked(true);
    auto* sourceButtons = new QHBoxLayout;
    sourceButtons->addWidget(openFile_);
    sourceButtons->addWidget(openFolder_);
    sourceButtons->addStretch();
    auto* linksLayout = new QVBoxLayout(linksFrame);
    linksLayout->addWidget(pick);
    linksLayout->addWidget(splitter, 1);
    linksLayout->addLayout(sourceButtons);
    linksLayout->addWidget(overwrite_);

    newWindow_ = new QCheckBox(QStringLiteral("Always open these links in a separate &window"), this);
    newWindow_->setObjectName(QStringLiteral("chkNewWindow"));
    auto* pagesFrame = new QGroupBox(QStringLiteral("On which pages do you want these links to appear?"), this);
    allPages_ = new QRadioButton(QStringLiteral("&All pages"), pagesFrame);
    specificPages_ = new QRadioButton(QStringLiteral("&Specific pages:"), pagesFrame);
    allPages_->setChecked(true);
    pages_ = new PagesList(pagesFrame);
    pages_->setObjectName(QStringLiteral("lstPages"));
    pages_->Fill(session_.tour(), "", false, 0);
    // The pages list starts disabled to match All pages being checked. The connection below then
    // keeps it enabled only while Specific pages is checked.
    pages_->setEnabled(false);
    connect(specificPages_, &QRadioButton::toggled, pages_, &QWidget::setEnabled);
    auto* pagesLayout = new QVBoxLayout(pagesFrame);
    pagesLayout->addWidget(allPages_);
    pagesLayout->addWidget(specificPages_);
    pagesLayout->addWidget(pages_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setDefault(true);
    // OK is wired straight to ImportSelected rather than through the box's accepted signal, so the
    // dialog closes only when ImportSelected calls accept() and stays open after any refusal.
    connect(ok_, &QPushButton::clicked, this, &BookmarksImportDialog::ImportSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(newWindow_);
    right->addWidget(pagesFrame, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(linksFrame, 3);
    middle->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(middle, 1);
    layout->addWidget(buttons);

    setTabOrder(tree_, list_);
    setTabOrder(list_, openFile_);
    setTabOrder(openFile_, openFolder_);
    setTabOrder(openFolder_, overwrite_);
    setTabOrder(overwrite_, newWindow_);
    setTabOrder(newWindow_, allPages_);
    setTabOrder(allPages_, specificPages_);
    setTabOrder(specificPages_, pages_);

    // The single top-level node must exist before any AddSource call, because each source hangs
    // under topLevelItem(0). Selecting this node lists nothing, since it carries no folder.
    auto* root = new QTreeWidgetItem(tree_, {QStringLiteral("Favourites")});
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    for (BookmarkSource& source : load.Sources) AddSource(std::move(source));
    root->setExpanded(true);
    tree_->setCurrentItem(root);
    // The current item was set before the signal below is connected, so the list has to be filled
    // explicitly; with the root current it stays empty.
    ListFolder();
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { ListFolder(); });
    // The double-click selects its row first, so it imports that bookmark at once.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { ImportSelected(); });
    connect(openFile_, &QPushButton::clicked, this, [this] { OpenChosen(false); });
    connect(openFolder_, &QPushButton::clicked, this, [this] { OpenChosen(true); });
    resize(sizeHint().expandedTo(QSize(720, 440)));
}

// The source is moved in first and the nodes are built from the stored copy. Deque push_back never
// moves existing elements, so folder addresses held by earlier nodes stay valid.
void BookmarksImportDialog::AddSource(BookmarkSource source) {
    sources_.push_back(std::move(source));
    const BookmarkSource& added = sources_.back();
    auto* node = new QTreeWidgetItem(tree_->topLevelItem(0), {QString::fromStdString(added.Name)});
    node->setToolTip(0, QDir::toNativeSeparators(QString::fromStdString(added.Origin)));
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    node->setData(0, FolderRole, QVariant::fromValue(reinterpret_cast<quintptr>(&added.Root)));
    AddFolderNodes(node, added.Root);
    // A truncated source was cut at MaxBookmarkEntries entries or MaxBookmarkDepth levels; the
    // message names both limits.
    if (added.Truncated)
        session_.ui.ShowMessage("Not all of the bookmarks in " + Utf8ToCp1252(added.Origin) +
                                    " could be read: only the first " + std::to_string(MaxBookmarkEntries) +
                                    " entries, and folders down to " + std::to_string(MaxBookmarkDepth) +
                                    " levels, are listed.",
                                MbInformation, FromQString(Caption()));
}

// Adds only subfolders, depth first, in the folder's own order. Bookmarks are never tree nodes;
// ListFolder shows them on the right.
void BookmarksImportDialog::AddFolderNodes(QTreeWidgetItem* parent, const BookmarkFolder& folder) {
    for (const BookmarkFolder& sub : folder.Folders) {
        auto* node = new QTreeWidgetItem(parent, {QString::fromStdString(sub.Name)});
        node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        node->setData(0, FolderRole, QVariant::fromValue(reinterpret_cast<quintptr>(&sub)));
        AddFolderNodes(node, sub);
    }
}

// Rebuilt on each current-item change. Row i is folder->Bookmarks[i], the mapping ImportSelected
// uses. With the root or no item current, the list stays empty.
void BookmarksImportDialog::ListFolder() {
    list_->clear();
    const BookmarkFolder* folder = FolderOf(tree_->currentItem());
    if (!folder) return;
    for (const Bookmark& bookmark : folder->Bookmarks) {
        auto* item = new QListWidgetItem(QString::fromStdString(bookmark.Name), list_);
        item->setToolTip(QString::fromStdString(bookmark.Address));
    }
}

void BookmarksImportDialog::OpenChosen(bool folder) {
    const QString path = setup_.ChooseSource(this, folder);
    // Empty means the user cancelled the chooser.
    if (path.isEmpty()) return;
    BookmarkLoad load;
    session_.ui.SetBusy(Busy, "Loading favourites list...");
    LoadChosenBookmarks(path, load);
    session_.ui.SetBusy(NotBusy);
    ShowLoadErrors(session_, load);
    for (BookmarkSource& source : load.Sources) {
        AddSource(std::move(source));
        QTreeWidgetItem* root = tree_->topLevelItem(0);
        // The last child of the root is the node AddSource just appended. Making it current fires
        // currentItemChanged and lists its bookmarks, so after the loop the last added source is
        // shown.
        tree_->setCurrentItem(root->child(root->childCount() - 1));
    }
}

// With All pages chosen this returns true and leaves the string empty without consulting the pages
// list; otherwise the result of pages_->Collect decides.
bool BookmarksImportDialog::CollectPages(std::string& pages) {
    pages.clear();
    return !specificPages_->isChecked() || pages_->Collect(session_.ui, pages, "this link");
}

// Checks run in a fixed order: pages, then an empty folder, then an empty selection. Each refusal
// returns early and leaves the dialog open.
void BookmarksImportDialog::ImportSelected() {
    LinkImportOptions options;
    if (!CollectPages(options.Pages)) return;
    if (list_->count() == 0) {
        session_.ui.ShowMessage("The selected favourites folder is empty.", MbExclamation);
        return;
    }
    // With nothing selected the user is asked. Yes selects every row and the import continues; any
    // other answer stops here.
    if (list_->selectedItems().isEmpty()) {
        if (session_.ui.ShowMessage("You have not selected any links.\r\nDo you want to import all of the links in "
                                    "this folder?",
                                    MbYesNo | MbQuestion) != AnswerYes)
            return;
        list_->selectAll();
    }
    const BookmarkFolder* folder = FolderOf(tree_->currentItem());
    if (!folder) return;
    std::vector<BookmarkLink> bookmarks;
    // Bounded by both counts so a row index can never pass the folder's bookmark vector.
    for (int i = 0; i < list_->count() && i < static_cast<int>(folder->Bookmarks.size()); ++i) {
        if (!list_->item(i)->isSelected()) continue;
        bookmarks.push_back(LinkOfBookmark(folder->Bookmarks[static_cast<size_t>(i)]));
    }
    options.Overwrite = overwrite_->isChecked();
    options.NewWindow = newWindow_->isChecked();
    options.AllPages = allPages_->isChecked();
    imported_ += ImportLinks(session_, bookmarks, options);
    // The dialog is hidden before the report message so that message does not appear over it.
    // accept() then ends exec().
    hide();
    ReportImportedLinks(session_, imported_);
    accept();
}

int RunBookmarksImport(QWidget* parent, Session& session, BookmarksImportSetup setup) {
    const std::string caption = FromQString(BookmarksImportDialog::Caption());
    session.ui.SetBusy(Busy, "Loading favourites list...");
    BookmarkLoad load = LoadBookmarkSources(setup.Locations);
    session.ui.SetBusy(NotBusy);
    ShowLoadErrors(session, load);
    // Without bookmarks the dialog still opens: the user may open an
    // exported file or a folder of shortcuts from it.
    if (load.Sources.empty() && load.Errors.empty()) {
        session.ui.ShowMessage("Sorry, no browser bookmarks could be found.", MbExclamation, caption);
    } else {
        // A source counts as non-empty when its top level holds at least one bookmark or folder.
        // For example, two sources whose roots are both empty leave any false and trigger the
        // warning below.
        bool any = false;
        for (const BookmarkSource& source : load.Sources)
            any = any || !source.Root.Bookmarks.empty() || !source.Root.Folders.empty();
        // The empty-bookmarks warning needs at least one source; a load with errors only gets just
        // its error messages.
        if (!any && !load.Sources.empty())
            session.ui.ShowMessage("Sorry, your browser bookmarks appear to be empty.", MbExclamation, caption);
    }
    BookmarksImportDialog dialog(session, std::move(load), std::move(setup), parent);
    dialog.exec();
    // imported_ only grows in ImportSelected, so a cancelled dialog returns 0.
    return dialog.Imported();
}

}  // namespace roamlet
