/*
 * Checks the help book in the source data folder. Every page the program opens must exist, and
 * pages must be UTF-8 HTML with one title, one heading and no scripts. Every link must land on an
 * existing page and anchor, and the contents must reach every page. The file also tests how
 * HelpPageUrl maps topics to file URLs, and how ShowHelp opens a page through an injected
 * UrlOpener and falls back to a HelpWindow when the opener fails at once or later. The helpers
 * read pages as UTF-8 and collect the first capture group of each regular-expression match.
 */
#include "ui/main/platform/help_book.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextBrowser>
#include <fstream>
#include <map>

#include "support/temp_folder.h"
#include "support/test_session.h"
#include "ui/main/platform/help_window.h"

namespace roamlet {
namespace {

// The book's folder comes from a path fixed at build time, so these tests read the sources, not an
// installed copy.
const QString BookFolder = QStringLiteral(ROAMLET_SOURCE_DATA_DIR "/help");

// The pages the program and its editors open by name.
const char* const RequiredPages[] = {
    "index", "topics", "tutorial", "main_window", "tour_manager", "map_view", "property_panel", "levels",
    "drag_and_drop", "item_menu", "location_editor", "page_editor", "link_editor", "tour_details", "appearance",
    "banners", "grid_and_distance", "item_lists", "find_replace", "about_statistics", "compile", "page_preview",
    "opening_dialog", "navigation_check", "importing_photographs",
};

// Gives an empty string when the page cannot be read, so checks on its content fail instead of
// aborting.
QString ReadPage(const QString& name) {
    QFile file(BookFolder + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns capture group 1 of every match, in order; each pattern passed here has exactly one
// group.
QStringList Matches(const QString& text, const QString& pattern) {
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext()) found << it.next().captured(1);
    return found;
}

// Counts only visible top-level HelpWindows, so a closed window is not counted.
QList<HelpWindow*> HelpWindows() {
    QList<HelpWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(w); help && help->isVisible()) found << help;
    return found;
}

// Lists only .html files, sorted by name, so help.css and any folders are left out.
QStringList BookPages() { return QDir(BookFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name); }

TEST(HelpBook, HasEveryPageTheProgramOpens) {
    for (const char* page : RequiredPages)
        EXPECT_TRUE(QFile::exists(BookFolder + QLatin1Char('/') + QLatin1String(page) + QStringLiteral(".html"))) << page;
    // The style sheet fetches nothing either.
    const QString css = ReadPage(QStringLiteral("help.css"));
    EXPECT_FALSE(css.isEmpty());
    EXPECT_FALSE(css.contains(QStringLiteral("url(")) || css.contains(QStringLiteral("@import")));
}

TEST(HelpBook, PagesAreSelfContainedWithTitleAndCharset) {
    const QStringList pages = BookPages();
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& name : pages) {
        SCOPED_TRACE(name.toStdString());
        QFile file(BookFolder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A stateful decoder is used so that hasError can report bytes that are not valid UTF-8.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        EXPECT_FALSE(utf8.hasError());
        EXPECT_TRUE(text.startsWith(QStringLiteral("<!DOCTYPE html>")));
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        const QStringList titles = Matches(text, QStringLiteral("<title>([^<]*)</title>"));
        ASSERT_EQ(titles.size(), 1);
        EXPECT_FALSE(titles[0].trimmed().isEmpty());
        EXPECT_EQ(Matches(text, QStringLiteral("<h1>([^<]+)</h1>")).size(), 1);
        EXPECT_FALSE(text.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    }
}

TEST(HelpBook, EveryLinkLeadsToAPageAndAnchorOfTheBook) {
    // First pass: collect each page's id attributes. A repeated id shows up because the set ends
    // up smaller than the list.
    std::map<QString, QSet<QString>> anchors;
    for (const QString& name : BookPages()) {
        const QStringList ids = Matches(ReadPage(name), QStringLiteral("\\sid=\"([^\"]+)\""));
        anchors[name] = QSet<QString>(ids.begin(), ids.end());
        EXPECT_EQ(anchors[name].size(), ids.size()) << name.toStdString() << ": an anchor is given twice";
    }
    QSet<QString> linkedTo;
    for (const QString& name : BookPages()) {
        // Second pass: every href or src must be relative, with no colon and no leading slash. An
        // empty file part, as in #keys, means the page itself. A fragment must be one of that
        // page's ids, and every page reached is recorded for the check below.
        for (const QString& target : Matches(ReadPage(name), QStringLiteral("(?:href|src)=\"([^\"]*)\""))) {
            SCOPED_TRACE((name + QStringLiteral(" -> ") + target).toStdString());
            EXPECT_FALSE(target.contains(QLatin1Char(':')) || target.startsWith(QLatin1Char('/')));
            const qsizetype hash = target.indexOf(QLatin1Char('#'));
            const QString file = hash < 0 ? target : target.left(hash);
            const QString page = file.isEmpty() ? name : file;
            ASSERT_TRUE(QFile::exists(BookFolder + QLatin1Char('/') + page));
            linkedTo << page;
            if (hash >= 0) {
                EXPECT_TRUE(anchors[page].contains(target.mid(hash + 1)));
            }
        }
    }
    // No page is left where nobody can find it.
    for (const QString& name : BookPages()) {
        EXPECT_TRUE(linkedTo.contains(name)) << name.toStdString();
    }
}

// Links to lower-case, underscore-named pages from index.html and topics.html together must cover
// every page.
TEST(HelpBook, ContentsAndIndexReachEveryPage) {
    const QStringList contents = Matches(ReadPage(QStringLiteral("index.html")) + ReadPage(QStringLiteral("topics.html")),
                                         QStringLiteral("href=\"([a-z_]+\\.html)"));
    for (const QString& name : BookPages()) {
        EXPECT_TRUE(contents.contains(name)) << name.toStdString();
    }
}

// Only exact lower-case names of existing pages are taken, with an optional anchor. An unknown
// page, upper case, a relative path or an empty topic all open index.html. An anchor that is not a
// plain name is dropped and its page kept.
TEST(HelpBook, TopicsBecomePageUrls) {
    const std::string data = ROAMLET_SOURCE_DATA_DIR;
    auto page = [](const char* name) { return QUrl::fromLocalFile(QDir(BookFolder).absoluteFilePath(QLatin1String(name))); };
    QUrl anchored = page("map_view.html");
    anchored.setFragment(QStringLiteral("keys"));
    const std::pair<std::string, QUrl> cases[] = {
        {"index", page("index.html")},
        {"tutorial", page("tutorial.html")},
        {"location_editor", page("location_editor.html")},
        {"map_view#keys", anchored},
        {"no_such_page", page("index.html")},     // an unknown topic opens the contents
        {"", page("index.html")},
        {"../help/tutorial", page("index.html")},  // nothing outside the book's plain names
        {"Tutorial", page("index.html")},
        {"map_view#<x>", page("map_view.html")},
        {"nowhere#keys", page("index.html")},
    };
    for (const auto& [topic, url] : cases) EXPECT_EQ(HelpPageUrl(data, topic), url) << topic;
}

// Without the book, HelpPageUrl gives an empty URL; a folder named like the page does not count as
// the page.
TEST(HelpBook, AFolderWithoutTheBookGivesNoUrl) {
    test::TempFolder data;
    EXPECT_TRUE(HelpPageUrl(data.path(), "index").isEmpty());
    // A folder of that name is not a page.
    std::filesystem::create_directories(data / "help/index.html");
    EXPECT_TRUE(HelpPageUrl(data.path(), "index").isEmpty());
}

// With the book present, the opener gets the compile page's file URL and no box appears. With an
// empty program folder, nothing is opened and an exclamation box names the expected help folder.
TEST(HelpBook, ShowHelpOpensThePageOrSaysWhereTheBookShouldBe) {
    test::TestSession t;
    QList<QUrl> opened;
    bool opens = true;
    const UrlOpener open = [&](const QUrl& url, std::function<void()>) {
        opened << url;
        return opens;
    };
    t.session.programFolder = ROAMLET_SOURCE_DATA_DIR;
    EXPECT_TRUE(ShowHelp(t.session, "compile", open));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QDir(BookFolder).absoluteFilePath(QStringLiteral("compile.html"))));
    EXPECT_TRUE(t.host.boxes.empty());

    test::TempFolder empty;
    t.session.programFolder = empty.path();
    EXPECT_FALSE(ShowHelp(t.session, "compile", open));
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "The help pages could not be found.\r\nThey should be in the folder \"" +
                                          empty.path() + "/help\".");
    EXPECT_EQ(t.host.boxes[0].title, "Help");
    EXPECT_EQ(t.host.boxes[0].icon(), MbExclamation);
}

// Whether the browser fails at once or its opener reports it later, the
// page is shown in the program's own help window, without a message.
TEST(HelpBook, WithoutABrowserThePageOpensInTheHelpWindow) {
    // When later is true the opener succeeds and keeps the callback, which the test then calls;
    // when it is false the opener refuses at once. Each pass uses its own topic, so the window's
    // source is checked against that page.
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "failure reported later" : "failure at once");
        test::TestSession t;
        t.session.programFolder = ROAMLET_SOURCE_DATA_DIR;
        std::function<void()> reportLater;
        const UrlOpener open = [&](const QUrl&, std::function<void()> failedLater) {
            reportLater = std::move(failedLater);
            return later;
        };
        const QString topic = later ? QStringLiteral("levels") : QStringLiteral("compile");
        EXPECT_TRUE(ShowHelp(t.session, topic.toStdString(), open));
        if (later) reportLater();
        const QList<HelpWindow*> windows = HelpWindows();
        ASSERT_EQ(windows.size(), 1);
        EXPECT_TRUE(windows[0]->isVisible());
        EXPECT_EQ(windows[0]->browser()->source(), QUrl::fromLocalFile(QDir(BookFolder).absoluteFilePath(topic + ".html")));
        EXPECT_TRUE(t.host.boxes.empty());
    }
    // Closes the help windows so that none stay open for later tests.
    for (HelpWindow* window : HelpWindows()) window->close();
}

}  // namespace
}  // namespace roamlet
