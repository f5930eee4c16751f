// Importing links from the user's browser bookmarks: a tree of the
// browsers' bookmark folders, the bookmarks of the chosen folder, and the
// window and page options that every imported link takes.
#pragma once

#include <QDialog>
#include <deque>
#include <functional>

#include "ui/bookmarks/bookmark_sources.h"
#include "ui/fields/pages_list.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace roamlet {

struct Session;

struct BookmarksImportSetup {
    // Where to look for bookmarks; the user's home folder unless set.
    BookmarkLocations Locations = DefaultBookmarkLocations();
    // Asks for an exported bookmarks file (folder = false) or a folder of
    // Internet shortcuts; empty when the user cancelled.
    std::function<QString(QWidget* parent, bool folder)> ChooseSource;
};

class BookmarksImportDialog : public QDialog {
    Q_OBJECT
public:
    BookmarksImportDialog(Session& session, BookmarkLoad load, BookmarksImportSetup setup, QWidget* parent = nullptr);

    static QString Caption();
    // The command that opens it: the Links list's button and the pop-up
    // menu's entry.
    static QString CommandText();
    int Imported() const { return imported_; }

    // The controls, for the tests.
    QTreeWidget* folderTree() const { return tree_; }
    QListWidget* bookmarkList() const { return list_; }
    QCheckBox* overwriteBox() const { return overwrite_; }
    QCheckBox* newWindowBox() const { return newWindow_; }
    QRadioButton* specificPagesOption() const { return specificPages_; }
    PagesList* pagesList() const { return pages_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* openFileButton() const { return openFile_; }
    QPushButton* openFolderButton() const { return openFolder_; }

    // OK: imports the selected bookmarks (or, after asking, the whole
    // folder) and closes; stays open after a refusal.
    void ImportSelected();

private:
    void AddSource(BookmarkSource source);
    void AddFolderNodes(QTreeWidgetItem* parent, const BookmarkFolder& folder);
    void ListFolder();
    void OpenChosen(bool folder);
    bool CollectPages(std::string& pages);

    Session& session_;
    BookmarksImportSetup setup_;
    // Kept in a deque: the tree's nodes point at the folders.
    std::deque<BookmarkSource> sources_;
    int imported_ = 0;

    QTreeWidget* tree_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* overwrite_ = nullptr;
    QCheckBox* newWindow_ = nullptr;
    QRadioButton* allPages_ = nullptr;
    QRadioButton* specificPages_ = nullptr;
    PagesList* pages_ = nullptr;
    QPushButton* openFile_ = nullptr;
    QPushButton* openFolder_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Reads the user's bookmarks and shows the import dialog modally; the
// number of links imported. For the item pop-up menu and the file list.
int RunBookmarksImport(QWidget* parent, Session& session, BookmarksImportSetup setup = {});

}  // namespace roamlet
