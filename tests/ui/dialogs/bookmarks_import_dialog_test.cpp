/*
 * Tests the dialog that imports bookmarks from browser stores, exported HTML files and shortcut
 * folders into the tour's links. One test reaches the dialog through the main window's item menu,
 * with HOME pointed at a temporary folder that holds a Chromium bookmark file. The other tests
 * build a BookmarksImportSetup with explicit Locations, load it with LoadBookmarkSources and
 * construct the dialog directly. They then work its folder tree, bookmark list, page options and
 * buttons. Answers to message boxes are queued on the scripted host beforehand and used in the
 * order the questions appear, and the recorded boxes are checked afterwards.
 */
#include "ui/dialogs/bookmarks_import_dialog.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "support/test_session.h"
#include "ui/accessible_names.h"
#include "bookmarks/bookmark_fixtures.h"
#include "ui/platform/modal_answer.h"
#include "ui/ui_test_support.h"

namespace roamlet {
namespace {

using test::TempFolder;
using test::WriteBytes;

// Converts a path string to QString so it can be appended to the Qt-side HtmlFiles list or
// returned from ChooseSource.
QString Q(const std::string& path) { return QString::fromStdString(path); }

// Returns the first direct child whose first-column text equals text, or null. A null parent also
// yields null, so a chain such as Child(Child(root, a), b) returns null when any level is missing,
// and one ASSERT_TRUE checks the whole path.
QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text) {
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text) return parent->child(i);
    return nullptr;
}

// Collects the text of every item in list order, for comparing with an expected QStringList.
QStringList Listed(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// Reuses WindowTest, whose window, host, popUpChoice and sample loader the menu test below drives.
class BookmarksImportFromMenu : public test::WindowTest {};

// The item pop-up menu of the links group opens the import over the user's
// home folder; importing the whole of a folder is one step that Undo takes back.
TEST_F(BookmarksImportFromMenu, ImportsAFolderOfTheBrowsersBookmarks) {
    TempFolder home;
    // Lays out one Chromium profile under the temporary home so the dialog's default locations
    // find a browser store.
    std::filesystem::create_directories(home / ".config/chromium/Default");
    WriteBytes(home / ".config/chromium/Default/Bookmarks", test::ChromiumBookmarksJson());
    // The real HOME is kept so it can be restored once ShowItemMenu returns. The swap has to
    // happen before that call, because the dialog is opened and run inside it.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().c_str());
    StartWithSample();
    // Counted after the sample is loaded, so the later checks measure only what the import added
    // and what Undo removed.
    const int linksBefore = window->session().tour().LinkCount();

    QStringList seen;
    // Runs while the dialog is modal inside ShowItemMenu. It records the root's text and the
    // listing of the Walks folder, then presses OK with no bookmark selected.
    test::WhenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<BookmarksImportDialog*>(modal);
        ASSERT_TRUE(dialog);
        QTreeWidgetItem* root = dialog->folderTree()->topLevelItem(0);
        seen << root->text(0);
        // Follows Chromium (Default), then Bookmarks bar, then Walks; a missing level makes the
        // assert below fail instead of dereferencing null.
        QTreeWidgetItem* walks = Child(Child(Child(root, "Chromium (Default)"), "Bookmarks bar"), "Walks");
        ASSERT_TRUE(walks);
        dialog->folderTree()->setCurrentItem(walks);
        seen << Listed(dialog->bookmarkList());
        dialog->okButton()->click();   // nothing selected: asks, Yes imports the whole folder
    });
    // The item menu entry is chosen by its full text, including the & accelerator marker.
    popUpChoice = "&Import links from browser bookmarks...";
    window->ShowItemMenu("l", false);
    qputenv("HOME", oldHome);

    // The root's text comes first, followed by the single bookmark that the Walks folder lists.
    EXPECT_EQ(seen, (QStringList{"Favourites", "Cliff walk"}));
    const Tour& tour = window->session().tour();
    ASSERT_EQ(tour.LinkCount(), linksBefore + 1);
    EXPECT_EQ(tour.Link(tour.LinkCount()).Name, "Cliff walk");
    EXPECT_EQ(tour.Link(tour.LinkCount()).Target, "https://walks.example/cliff");
    EXPECT_TRUE(tour.Link(tour.LinkCount()).AllPages);
    // The second-to-last box is the question raised by pressing OK with nothing selected, and the
    // last box reports the one link imported.
    ASSERT_GE(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[host.boxes.size() - 2].prompt,
              "You have not selected any links.\r\nDo you want to import all of the links in this folder?");
    EXPECT_EQ(host.lastBox().prompt, "1 link was imported successfully.");
    // The window's tree has to follow the tour: one child per link after the import, and back to
    // the old count after Undo.
    EXPECT_EQ(window->tree()->childKeys("l").size(), static_cast<size_t>(tour.LinkCount()));
    EXPECT_EQ(window->session().document.UndoName(), "Import links");
    window->session().document.Undo();
    EXPECT_EQ(window->session().tour().LinkCount(), linksBefore);
    EXPECT_EQ(window->tree()->childKeys("l").size(), static_cast<size_t>(linksBefore));
}

// Builds the dialog without a main window: TestSession supplies the session and the scripted host,
// and each test writes its sources into a fresh TempFolder.
class BookmarksImportDialogTest : public ::testing::Test {
protected:
    // Calls test::TestApplication before each test, ahead of any widget being built.
    void SetUp() override { test::TestApplication(); }
    test::TestSession t;
    TempFolder folder;

    // The sample export, the only store the dialog is given.
    BookmarksImportSetup ExportedFileOnly() {
        WriteBytes(folder / "export.html", test::ExportedHtml());
        BookmarksImportSetup setup;
        // Resetting Locations first leaves the written file as the only place the loader reads.
        setup.Locations = {};
        setup.Locations.HtmlFiles << Q(folder / "export.html");
        return setup;
    }
};

// An exported file given to the dialog, a folder of shortcuts opened from
// it, the page options and the question about a link of the same name.
TEST_F(BookmarksImportDialogTest, OpenedSourcesPageOptionsAndAnExistingLink) {
    // Three sources in all: the exported file, plus a folder of two shortcut files that differ in
    // key case and line endings and are both listed by file name.
    WriteBytes(folder / "export.html", test::ExportedHtml());
    std::filesystem::create_directories(folder / "Shortcuts");
    WriteBytes(folder / "Shortcuts/Harbour.url", "[InternetShortcut]\r\nURL=http://harbour.example/\r\n");
    WriteBytes(folder / "Shortcuts/Notes.url", "url=file:///home/ann/notes.html\n");
    // An existing link named in lower case. The later import of "Harbour" is asked about as
    // already existing, so the name match ignores case.
    TourLink old;
    old.Name = "harbour";
    old.Target = "http://old.example/";
    t.tour().Links.push_back(old);

    BookmarksImportSetup setup;
    setup.Locations = {};
    setup.Locations.HtmlFiles << Q(folder / "export.html");
    // Answers the dialog's picker requests: the Shortcuts folder when a folder is wanted, an empty
    // string otherwise.
    setup.ChooseSource = [&](QWidget*, bool wantFolder) { return wantFolder ? Q(folder / "Shortcuts") : QString(); };
    // The sources are loaded before construction and moved into the dialog.
    BookmarkLoad load = LoadBookmarkSources(setup.Locations);
    BookmarksImportDialog dialog(t.session, std::move(load), setup);
    EXPECT_EQ(dialog.windowTitle(), "Import links from browser bookmarks");
    // A fresh dialog has overwrite checked and the pages list disabled until the specific-pages
    // option is chosen.
    EXPECT_TRUE(dialog.overwriteBox()->isChecked());
    EXPECT_FALSE(dialog.pagesList()->isEnabled());

    QTreeWidgetItem* root = dialog.folderTree()->topLevelItem(0);
    ASSERT_TRUE(Child(root, "export.html"));
    EXPECT_TRUE(Child(Child(Child(root, "export.html"), "Walks"), "Inner"));

    // Opening a folder adds it to the tree, makes it the current item and lists its shortcuts.
    dialog.openFolderButton()->click();
    EXPECT_EQ(dialog.folderTree()->currentItem()->text(0), "Shortcuts");
    EXPECT_EQ(Listed(dialog.bookmarkList()), (QStringList{"Harbour", "Notes"}));

    dialog.specificPagesOption()->setChecked(true);
    EXPECT_TRUE(dialog.pagesList()->isEnabled());
    // No page checked: the warning's Cancel keeps the dialog open.
    t.host.answers = {AnswerCancel};
    // Every shortcut is selected, so only the empty page choice stands in the way of the import.
    dialog.bookmarkList()->selectAll();
    dialog.ImportSelected();
    EXPECT_EQ(t.host.lastBox().prompt,
              "You have not selected any pages in your tour on which to include this link.");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Still only the one old link, because the cancelled warning imported nothing.
    EXPECT_EQ(t.session.tour().LinkCount(), 1);

    // Checking the page named Links satisfies the page rule for the second attempt.
    const QList<QListWidgetItem*> links = dialog.pagesList()->findItems("Links", Qt::MatchExactly);
    ASSERT_EQ(links.size(), 1);
    links[0]->setCheckState(Qt::Checked);
    dialog.overwriteBox()->setChecked(false);
    dialog.newWindowBox()->setChecked(true);
    // "Harbour" exists: No keeps the old link; the local file is refused.
    t.host.answers = {AnswerNo, AnswerOk};
    dialog.ImportSelected();
    // prompts() lists every box text in order; the last two are the overwrite question and the
    // refusal of the file link.
    const std::vector<std::string> prompts = t.host.prompts();
    ASSERT_GE(prompts.size(), 3u);
    EXPECT_EQ(prompts[prompts.size() - 2],
              "The following link already exists in your tour:\r\nHarbour\r\n\r\nDo you want to overwrite it?");
    EXPECT_EQ(prompts.back().rfind("The following link cannot be imported into the tour", 0), 0u);   // nothing imported: no report
    EXPECT_EQ(t.session.tour().LinkCount(), 1);
    // Answering No left the old link's target untouched.
    EXPECT_EQ(t.session.tour().Link(1).Target, "http://old.example/");
    EXPECT_EQ(dialog.Imported(), 0);
    // The dialog still closes as accepted even though no link came in.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The checked pages are stored on the link joined by CRLF, Home Page before Site Map, which is not
// the order they were checked in; AllPages is cleared and NewWindow set.
TEST_F(BookmarksImportDialogTest, ChosenPagesAndWindowOptionGoToEveryLink) {
    const BookmarksImportSetup setup = ExportedFileOnly();
    BookmarksImportDialog dialog(t.session, LoadBookmarkSources(setup.Locations), setup);
    // Selecting the export.html node lists that file's bookmarks; the second of the two is the one
    // imported.
    dialog.folderTree()->setCurrentItem(Child(dialog.folderTree()->topLevelItem(0), "export.html"));
    ASSERT_EQ(dialog.bookmarkList()->count(), 2);
    dialog.bookmarkList()->item(1)->setSelected(true);
    dialog.specificPagesOption()->setChecked(true);
    for (const char* page : {"Site Map", "Home Page"})
        dialog.pagesList()->findItems(page, Qt::MatchExactly).at(0)->setCheckState(Qt::Checked);
    dialog.newWindowBox()->setChecked(true);
    dialog.ImportSelected();
    ASSERT_EQ(t.session.tour().LinkCount(), 1);
    const TourLink& link = t.session.tour().Link(1);
    EXPECT_EQ(link.Name, "After the folder");
    EXPECT_TRUE(link.NewWindow);
    EXPECT_FALSE(link.AllPages);
    EXPECT_EQ(link.Pages, "Home Page\r\nSite Map");
    EXPECT_EQ(t.host.lastBox().prompt, "1 link was imported successfully.");
}

// With only an empty home folder to search, one box says nothing was found, under the dialog's
// title. The dialog is still shown and is closed here by the handler, so RunBookmarksImport
// returns 0 imported.
TEST_F(BookmarksImportDialogTest, NoBookmarksFoundIsSaidAndTheDialogStillOffersAFile) {
    BookmarksImportSetup setup;
    setup.Locations = {};
    setup.Locations.Home = Q(folder.path());
    test::WhenModalShows([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(RunBookmarksImport(nullptr, t.session, setup), 0);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "Sorry, no browser bookmarks could be found.");
    EXPECT_EQ(t.host.boxes[0].title, "Import links from browser bookmarks");
}

// A screen reader has a name for every control.
TEST_F(BookmarksImportDialogTest, EveryControlHasAName) {
    const BookmarksImportSetup setup = ExportedFileOnly();
    BookmarksImportDialog dialog(t.session, LoadBookmarkSources(setup.Locations), setup);
    // CollectUnnamed adds each control that lacks an accessible name to the set, which is printed
    // if the test fails.
    dialog.show();
    std::set<std::string> unnamed;
    test::CollectUnnamed(&dialog, unnamed);
    EXPECT_TRUE(unnamed.empty()) << test::Listed(unnamed);
}

}  // namespace
}  // namespace roamlet
