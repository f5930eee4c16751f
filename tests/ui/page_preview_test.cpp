// The window's page preview: the preview folder made at start-up, the
// Tour and Location menus' Preview items opening their pages in the
// browser, and the files deleted when the window closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QClipboard>
#include <QGuiApplication>
#include <filesystem>
#include <string>

#include "ui_test_support.h"

namespace roamlet::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The fixture keeps the preview pages in the "roamlet" folder under previewPlace. Each page is
// numbered by the preview counter.
class PagePreviewTest : public WindowTest {
protected:
    std::string Folder() const { return previewPlace / "roamlet"; }
    std::string PreviewFile(int n) const { return Folder() + "/Roamlet Preview " + std::to_string(n) + ".htm"; }
    // The page the browser was last given.
    std::string LastOpenedPage() const {
        // Returns an empty string when the browser was never given a page. Otherwise it reads the
        // page's file from the last opened URL.
        return openedUrls.isEmpty() ? std::string() : ReadBytes(openedUrls.last().toLocalFile().toStdString());
    }
};

// The folder and its leftover pages are made before the window starts, with mode 0755. At start-up
// the leftovers must be gone and the folder must have mode 0700. lstat checks the folder entry
// itself rather than anything a link would lead to.
TEST_F(PagePreviewTest, StartUpMakesAPrivateFolderAndClearsWhatWasLeft) {
    fs::create_directories(Folder());
    ::chmod(Folder().c_str(), 0755);
    WriteBytes(PreviewFile(1), "left by a run that did not close");
    WriteBytes(PreviewFile(2), "left too");
    Start();
    EXPECT_FALSE(fs::exists(PreviewFile(1)));
    EXPECT_FALSE(fs::exists(PreviewFile(2)));
    struct stat st {};
    ASSERT_EQ(::lstat(Folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(window->previewFiles().Folder, Folder());
}

TEST_F(PagePreviewTest, EveryTourMenuPreviewOpensItsPage) {
    StartWithSample();
    struct Item {
        const char* action;
        std::string title;   // "" when the page is empty
    };
    const Item items[] = {
        {"mnuTourPreview0", "Home Page"},         {"mnuTourPreview1", "Links"},
        {"mnuTourPreview2", "Local information"}, {"mnuTourPreview3", "Site Map"},
        {"mnuTourPreview4", "Acknowledgements"},  {"mnuTourPreviewZ0", "Places to stay"},
        {"mnuTourPreviewZ1", "Places to eat"},    {"mnuTourPreviewZ4", ""},
        {"mnuTourPreviewZ6", "Local services"},
    };
    // Only pages that are written use up a number, so the file of the n-th written page ends in n.
    int pages = 0;
    for (const Item& item : items) {
        SCOPED_TRACE(item.action);
        host.boxes.clear();
        const qsizetype before = openedUrls.size();
        Trigger(item.action);
        // An empty page opens nothing and explains itself in a box titled Preview.
        if (item.title.empty()) {
            EXPECT_EQ(openedUrls.size(), before);
            ASSERT_EQ(host.boxes.size(), 1u);
            EXPECT_EQ(host.boxes[0].prompt, "This page in your tour is currently empty.");
            EXPECT_EQ(host.boxes[0].title, "Preview");
            continue;
        }
        ++pages;
        ASSERT_EQ(openedUrls.size(), before + 1);
        EXPECT_TRUE(host.boxes.empty());
        EXPECT_EQ(openedUrls.last(), QUrl::fromLocalFile(QString::fromStdString(PreviewFile(pages))));
        // The page's title names the tour, the page and "(Preview)".
        EXPECT_THAT(LastOpenedPage(), HasSubstr("<TITLE>Harbour Town Virtual Tour - " + item.title + " (Preview)</TITLE>"));
    }
    // After all the items, the counter equals the number of pages written, and the window is no
    // longer busy.
    EXPECT_EQ(window->previewFiles().Counter, pages);
    EXPECT_EQ(host.pointer, NotBusy);
    EXPECT_EQ(window->session().ui.BusyState(), NotBusy);
}

TEST_F(PagePreviewTest, TheLocationMenuPreviewsTheCurrentLocationsScenes) {
    StartWithSample();
    window->SelectItem("c01", false);
    // The menu is updated first, so that only the facings of c01 that have a page are enabled.
    window->UpdateMenu(QStringLiteral("mnuLocation"));
    int opened = 0;
    for (int f = 0; f < 8; ++f) {
        QAction* a = window->action(QStringLiteral("mnuLocationPreview%1").arg(f));
        if (!a->isEnabled()) continue;
        a->trigger();
        ASSERT_EQ(openedUrls.size(), ++opened);
        EXPECT_THAT(LastOpenedPage(), HasSubstr(tour().Location(1).Name + " (Preview)</TITLE>"));
        // The page must contain the scene's photograph reference without its first seven
        // characters.
        EXPECT_THAT(LastOpenedPage(), HasSubstr(tour().Location(1).Scenes[static_cast<size_t>(f)].ScenePhoto.substr(7)));
    }
    EXPECT_GT(opened, 0);
}

// In a new tour the Links page is empty. It gets its own message, with the information icon.
TEST_F(PagePreviewTest, AnEmptyLinksPageIsExplained) {
    Start();
    NewTour();
    host.boxes.clear();
    Trigger("mnuTourPreview1");
    EXPECT_TRUE(openedUrls.isEmpty());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, "The Links page in your tour is currently empty.");
    EXPECT_EQ(host.boxes[0].title, "Preview");
    EXPECT_EQ(host.boxes[0].icon(), MbInformation);
}

// The message names the page and, on Yes, puts its address on the
// clipboard, to be pasted into a browser started by hand.
TEST_F(PagePreviewTest, WithoutABrowserTheMessageNamesThePageAndOffersItsAddress) {
    StartWithSample();
    // With the browser failing, PreviewItem returns false. The page is still written, and its file
    // is the one the current counter names.
    browserWorks = false;
    for (const int answer : {AnswerNo, AnswerYes}) {
        SCOPED_TRACE(answer);
        QGuiApplication::clipboard()->setText(QStringLiteral("left there"));
        host.boxes.clear();
        host.answers = {answer};
        EXPECT_FALSE(window->PreviewItem("D0", false));
        const std::string page = PreviewFile(window->previewFiles().Counter);
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].prompt, "Sorry, your web browser could not be loaded.\r\n\r\n"
                                        "The page is the file\r\n" + page + "\r\n\r\n"
                                        "Do you want its address copied to the clipboard, so that you can paste it "
                                        "into a web browser?");
        EXPECT_EQ(host.boxes[0].buttons(), MbYesNo);
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  answer == AnswerYes ? QStringLiteral("file://") + QString::fromStdString(page).replace(QLatin1Char(' '), QStringLiteral("%20"))
                                      : QStringLiteral("left there"));
    }
}

// With checkOnly set, PreviewItem only reports whether the item has a page: c01 and l do, i099
// does not. Nothing is written, opened or shown, and the counter stays at 0.
TEST_F(PagePreviewTest, CheckOnlyWritesNothing) {
    StartWithSample();
    EXPECT_TRUE(window->PreviewItem("c01", true));
    EXPECT_TRUE(window->PreviewItem("l", true));
    EXPECT_FALSE(window->PreviewItem("i099", true));
    EXPECT_TRUE(openedUrls.isEmpty());
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(window->previewFiles().Counter, 0);
}

TEST_F(PagePreviewTest, ClosingTheWindowDeletesThePreviews) {
    StartWithSample();
    Trigger("mnuTourPreview0");
    Trigger("mnuTourPreview0");
    ASSERT_EQ(openedUrls.size(), 2);
    EXPECT_TRUE(fs::exists(PreviewFile(1)));
    EXPECT_TRUE(fs::exists(PreviewFile(2)));
    // The document is marked saved so that close() is not stopped by a save question.
    window->session().document.MarkSaved();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(fs::exists(PreviewFile(1)));
    EXPECT_FALSE(fs::exists(PreviewFile(2)));
}

TEST_F(PagePreviewTest, AWindowThatStaysOpenKeepsItsPreviews) {
    StartWithSample();
    Trigger("mnuTourPreview0");
    // Closing is cancelled by the save question: the page stays.
    window->session().document.Edit("Rename", EditScope::Settings(), [](Tour& t, ItemMoves&) { t.Settings.TourName += "!"; });
    host.answers = {AnswerCancel};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(fs::exists(PreviewFile(1)));
}

}  // namespace
}  // namespace roamlet::test
