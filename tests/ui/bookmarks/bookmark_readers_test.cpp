/*
 * Tests the four bookmark readers (a Firefox places database, a Chromium JSON file, an exported
 * HTML file and a folder of Internet shortcuts) against stores written into a temporary folder.
 * Each reader takes a path, fills a BookmarkSource and an error string, and returns whether it
 * read the store. The helpers flatten one folder into lists of names or "name = address" texts, so
 * each test compares a whole level at once. The later tests feed damaged and hostile stores and
 * check the refusal message, the Truncated flag and the caps MaxBookmarkDepth, MaxBookmarkEntries
 * and MaxBookmarkText.
 */
#include "ui/bookmarks/bookmark_readers.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "bookmark_fixtures.h"

namespace roamlet {
namespace {

using test::TempFolder;
using test::WriteBytes;

// The readers take QString paths, while the paths built from TempFolder here are std::string.
QString Q(const std::string& path) { return QString::fromStdString(path); }

// Only the direct subfolders, in the order the reader stored them, so each test checks order as
// well as content.
QStringList FolderNames(const BookmarkFolder& folder) {
    QStringList names;
    for (const BookmarkFolder& sub : folder.Folders) names << sub.Name;
    return names;
}

// Only the folder's own bookmarks, not those of its subfolders.
QStringList BookmarkTexts(const BookmarkFolder& folder) {
    QStringList texts;
    for (const Bookmark& b : folder.Bookmarks) texts << b.Name + " = " + b.Address;
    return texts;
}

// A folder with no subfolders has depth 0. A root holding one folder, which holds another, gives 1
// + (1 + 0) = 2.
int Depth(const BookmarkFolder& folder) {
    int deepest = 0;
    for (const BookmarkFolder& sub : folder.Folders) deepest = std::max(deepest, 1 + Depth(sub));
    return deepest;
}

TEST(FirefoxPlaces, FoldersInTheirOrderWithoutSeparatorsSearchesOrTags) {
    TempFolder folder;
    ASSERT_TRUE(test::WriteDatabase(folder / "places.sqlite", test::FirefoxPlacesSql()));
    BookmarkSource source;
    QString error;
    ASSERT_TRUE(ReadFirefoxPlaces(Q(folder / "places.sqlite"), source, error)) << error.toStdString();
    const BookmarkFolder& root = source.Root;
    // The fixture's menu (2), toolbar (3) and unfiled (5) folders become the three top folders,
    // under the names given here rather than their stored titles, while the tags folder (4) does
    // not appear.
    EXPECT_EQ(FolderNames(root), (QStringList{"Bookmarks Menu", "Bookmarks Toolbar", "Other Bookmarks"}));
    EXPECT_EQ(FolderNames(root.Folders[0]), QStringList{"Walks"});
    // Bookmark 14 has no title, and its place's title 'Cliff' is not used: the name falls back to
    // the address.
    EXPECT_EQ(BookmarkTexts(root.Folders[0].Folders[0]),
              QStringList{"https://walks.example/cliff = https://walks.example/cliff"});
    // The toolbar rows sit at positions 2, 0 and 1, so this order shows they are sorted by
    // position, with the separator at 1 dropped.
    EXPECT_EQ(BookmarkTexts(root.Folders[1]), (QStringList{"Ferry times = https://ferry.example/times",
                                                           "Harbour & quay = https://harbour.example/"}));
    // Unfiled holds only the "place:" search, so nothing is left in it.
    EXPECT_TRUE(root.Folders[2].Bookmarks.empty());
    EXPECT_FALSE(source.Truncated);
}

TEST(FirefoxPlaces, ReadsADatabaseTheBrowserHoldsLockedAndItsUnwrittenLog) {
    TempFolder folder;
    const std::string path = folder / "places.sqlite";
    // The database is put in WAL mode, so the next connection's changes can stay in the log file.
    ASSERT_TRUE(test::WriteDatabase(path, std::string("PRAGMA journal_mode=WAL;") + test::FirefoxPlacesSql()));
    // The browser keeps its connection open with changes only in the log,
    // and holds the database locked.
    sqlite3* browser = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &browser), SQLITE_OK);
    // Autocheckpoint 0 keeps rows 9 and 30 in the log only, and the exclusive lock is held while
    // the reader runs. The reader must still see the new bookmark.
    ASSERT_EQ(sqlite3_exec(browser,
                           "PRAGMA wal_autocheckpoint=0; "
                           "INSERT INTO moz_places VALUES (9, 'https://new.example/', NULL); "
                           "INSERT INTO moz_bookmarks VALUES (30, 1, 9, 5, 0, 'Just added', 'n1'); "
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    BookmarkSource source;
    QString error;
    EXPECT_TRUE(ReadFirefoxPlaces(Q(path), source, error)) << error.toStdString();
    ASSERT_EQ(source.Root.Folders.size(), 3u);
    // Bookmark 30 has parent 5, so it lands in the third top folder, Other Bookmarks.
    EXPECT_EQ(BookmarkTexts(source.Root.Folders[2]), QStringList{"Just added = https://new.example/"});
    // The lock is released only after the read, so it was held the whole time.
    sqlite3_exec(browser, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(browser);
}

TEST(ChromiumBookmarks, RootsInTheBrowsersOrder) {
    TempFolder folder;
    WriteBytes(folder / "Bookmarks", test::ChromiumBookmarksJson());
    BookmarkSource source;
    QString error;
    ASSERT_TRUE(ReadChromiumBookmarks(Q(folder / "Bookmarks"), source, error)) << error.toStdString();
    // The three roots come in the order bar, other, synced, each named by its own "name" field.
    EXPECT_EQ(FolderNames(source.Root), (QStringList{"Bookmarks bar", "Other bookmarks", "Mobile bookmarks"}));
    const BookmarkFolder& bar = source.Root.Folders[0];
    EXPECT_EQ(BookmarkTexts(bar), QStringList{"Harbour = https://harbour.example/"});
    EXPECT_EQ(BookmarkTexts(bar.Folders.at(0)), QStringList{"Cliff walk = https://walks.example/cliff"});
    // A bookmark with an empty name takes its address as its name.
    EXPECT_EQ(BookmarkTexts(source.Root.Folders[1]),
              QStringList{"mailto:office@harbour.example = mailto:office@harbour.example"});
}

TEST(HtmlBookmarks, ExportedFileWithNestedFoldersAndEntities) {
    TempFolder folder;
    WriteBytes(folder / "bookmarks.html", test::ExportedHtml());
    BookmarkSource source;
    QString error;
    ASSERT_TRUE(ReadHtmlBookmarks(Q(folder / "bookmarks.html"), source, error)) << error.toStdString();
    const BookmarkFolder& root = source.Root;
    // Entities are decoded both in the name (&amp;, &#8211;, &eacute;) and in the address (&amp;).
    // "After the folder" follows a closed nested list, so it belongs to the root again.
    EXPECT_EQ(BookmarkTexts(root), (QStringList{QString::fromUtf8("Harbour & quay \u2013 caf\u00e9 = "
                                                                  "https://harbour.example/?a=1&b=2"),
                                                "After the folder = https://after.example/"}));
    ASSERT_EQ(FolderNames(root), QStringList{"Walks"});
    EXPECT_EQ(BookmarkTexts(root.Folders[0]), QStringList{"Cliff walk = https://walks.example/cliff"});
    // Lower-case tags, a single-quoted href and an unquoted HREF whose A tag is never closed are
    // all read.
    ASSERT_EQ(FolderNames(root.Folders[0]), QStringList{"Inner"});
    EXPECT_EQ(BookmarkTexts(root.Folders[0].Folders[0]), QStringList{"Inner bookmark = https://inner.example/"});
}

TEST(UrlShortcuts, AddressAfterUrlInEitherCaseUpToTheLineEnd) {
    struct Case {
        const char* text;
        const char* address;
    };
    // The cases are CRLF lines, a lower-case key with spaces trimmed, no section header, no URL
    // line at all, and an empty first URL line that yields "" rather than the second address.
    for (const Case& c : {Case{"[InternetShortcut]\r\nURL=http://a.example/\r\nIconIndex=0\r\n", "http://a.example/"},
                          Case{"[InternetShortcut]\nurl=  http://b.example/x  \nIconFile=x\n", "http://b.example/x"},
                          Case{"Url=http://c.example/", "http://c.example/"},
                          Case{"[InternetShortcut]\r\nIconIndex=0\r\n", ""},
                          Case{"URL=\r\nURL=http://second.example/", ""}})
        EXPECT_EQ(UrlShortcutAddress(c.text), QString::fromLatin1(c.address)) << c.text;
}

TEST(UrlShortcuts, FolderOfShortcutsAndSubfolders) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "Travel");
    WriteBytes(folder / "Harbour.url", "[InternetShortcut]\r\nURL=http://harbour.example/\r\n");
    WriteBytes(folder / "ferry.URL", "[InternetShortcut]\nurl=http://ferry.example/\n");
    WriteBytes(folder / "notes.txt", "URL=http://not.example/");
    WriteBytes(folder / "Travel/Caf\xc3\xa9.url", "URL=http://cafe.example/");
    BookmarkSource source;
    QString error;
    // The extension matches in any case (ferry.URL) and notes.txt is skipped. A name is the file
    // name without its extension.
    ASSERT_TRUE(ReadUrlShortcutFolder(Q(folder.path()), source, error));
    // "ferry" comes before "Harbour", so the sort ignores case: in byte order 'H' would come
    // first.
    EXPECT_EQ(BookmarkTexts(source.Root),
              (QStringList{"ferry = http://ferry.example/", "Harbour = http://harbour.example/"}));
    ASSERT_EQ(FolderNames(source.Root), QStringList{"Travel"});
    // A UTF-8 file name in a subfolder becomes a subfolder and a name.
    EXPECT_EQ(BookmarkTexts(source.Root.Folders[0]), QStringList{QString::fromUtf8("Caf\u00e9 = http://cafe.example/")});
}

// Every reader refuses a damaged or foreign file with a message naming it.
TEST(DamagedStores, AreRefusedWithADescription) {
    using Reader = std::function<bool(const QString&, BookmarkSource&, QString&)>;
    struct Case {
        const char* what;
        const char* file;
        std::string content;
        Reader read;
    };
    const std::string json = test::ChromiumBookmarksJson();
    // Each case gives a file name, its bytes and the reader to try.
    const Case cases[] = {
        {"truncated JSON", "Bookmarks", json.substr(0, json.size() / 2), ReadChromiumBookmarks},
        {"JSON without roots", "Bookmarks", R"({"version": 1})", ReadChromiumBookmarks},
        {"not JSON", "Bookmarks", "\x89PNG\r\n\x1a\n", ReadChromiumBookmarks},
        {"garbage HTML", "bookmarks.html", "<html><body><p>Nothing <b>here</b></body>", ReadHtmlBookmarks},
        {"binary HTML", "bookmarks.html", std::string("\0\x01\x02\xff<<<>>>", 10), ReadHtmlBookmarks},
        {"not a database", "places.sqlite", "This is not a database, only text.\n", ReadFirefoxPlaces},
        {"an empty database", "places.sqlite", "", ReadFirefoxPlaces},
        {"missing file", "", "", ReadChromiumBookmarks},
        {"missing places", "", "", ReadFirefoxPlaces},
        {"missing folder", "", "", ReadUrlShortcutFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // An empty file name stands for a path named "gone" that is never written, which tests a
        // missing file or folder.
        const std::string path = *c.file ? folder / c.file : folder / "gone";
        if (*c.file) WriteBytes(path, c.content);
        BookmarkSource source;
        QString error;
        EXPECT_FALSE(c.read(Q(path), source, error));
        // Every refusal must name the path it was given.
        EXPECT_TRUE(error.contains(Q(path))) << error.toStdString();
    }
}

TEST(DamagedStores, DamagedDatabasePagesAreRefused) {
    TempFolder folder;
    const std::string path = folder / "places.sqlite";
    ASSERT_TRUE(test::WriteDatabase(path, test::FirefoxPlacesSql()));
    std::string bytes = test::ReadBytes(path);
    // Every seventh byte from offset 100 onward is overwritten. SQLite's 100-byte file header
    // stays whole, so the file still opens as a database while its pages are damaged.
    for (size_t i = 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';
    WriteBytes(path, bytes);
    BookmarkSource source;
    QString error;
    EXPECT_FALSE(ReadFirefoxPlaces(Q(path), source, error));
    // Only a message is required here, not that it names the path.
    EXPECT_FALSE(error.isEmpty());
}

// Hostile stores: deep nesting, a flood of entries and very long names
// stay within the caps.
TEST(HostileStores, DeepNestingIsCut) {
    TempFolder folder;
    std::string html = "<DL>";
    std::string json = R"({"roots": {"bookmark_bar": )";
    // There are 300 nested HTML lists, each with a folder and one bookmark, and 300 nested JSON
    // folders around a single deepest bookmark.
    for (int i = 0; i < 300; ++i) {
        html += "<DT><H3>Level</H3><DL><DT><A HREF=\"http://d.example/\">Deep</A>";
        json += R"({"type": "folder", "name": "Level", "children": [)";
    }
    json += R"({"type": "url", "name": "Deepest", "url": "http://d.example/"})";
    // This closes the 300 children arrays and folder objects, then "}}" closes roots and the top
    // object.
    for (int i = 0; i < 300; ++i) json += "]}";
    json += "}}";
    WriteBytes(folder / "deep.html", html);
    WriteBytes(folder / "Bookmarks", json);

    std::string path = folder.path();
    // 80 nested "d" folders, with one shortcut at the bottom.
    for (int i = 0; i < 80; ++i) path += "/d";
    std::filesystem::create_directories(path);
    WriteBytes(path + "/deep.url", "URL=http://d.example/");

    const std::pair<std::string, std::function<bool(const QString&, BookmarkSource&, QString&)>> stores[] = {
        {folder / "deep.html", ReadHtmlBookmarks},
        {folder / "Bookmarks", ReadChromiumBookmarks},
        {folder.path(), ReadUrlShortcutFolder},
    };
    for (const auto& [file, read] : stores) {
        SCOPED_TRACE(file);
        BookmarkSource source;
        QString error;
        // The return value is ignored because either outcome is allowed; the checks below hold for
        // both.
        read(Q(file), source, error);   // JSON this deep may be refused by the parser: either way no crash
        // As counted by Depth, the tree may go at most one level past MaxBookmarkDepth.
        EXPECT_LE(Depth(source.Root), MaxBookmarkDepth + 1);
        // Each store must be refused with a message or read with Truncated set, never read in full
        // without notice.
        EXPECT_TRUE(!error.isEmpty() || source.Truncated);
    }
}

TEST(HostileStores, AFloodOfEntriesAndLongNamesAreCapped) {
    TempFolder folder;
    std::string html = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>";
    // A 50000-character name comes first, so it must be kept and cut to MaxBookmarkText.
    html += "<DT><A HREF=\"http://long.example/\">" + std::string(50000, 'n') + "</A>";
    // There are MaxBookmarkEntries + 5000 short entries plus the long one, and only the first
    // MaxBookmarkEntries survive.
    for (int i = 0; i < MaxBookmarkEntries + 5000; ++i) html += "<DT><A HREF=\"http://e.example/\">E</A>\n";
    WriteBytes(folder / "flood.html", html);
    BookmarkSource source;
    QString error;
    ASSERT_TRUE(ReadHtmlBookmarks(Q(folder / "flood.html"), source, error));
    EXPECT_TRUE(source.Truncated);
    EXPECT_EQ(static_cast<int>(source.Root.Bookmarks.size()), MaxBookmarkEntries);
    EXPECT_EQ(source.Root.Bookmarks[0].Name.size(), MaxBookmarkText);

    std::string sql = test::FirefoxPlacesSql();
    // Ids run from 100 to 100 + MaxBookmarkEntries + 100, which is MaxBookmarkEntries + 101 rows.
    // Each is a bookmark of place 1 in unfiled (5) with a unique guid, and none clashes with the
    // fixture's ids up to 17.
    sql += "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 100 + " +
           std::to_string(MaxBookmarkEntries + 100) +
           ") INSERT INTO moz_bookmarks SELECT i, 1, 1, 5, i, 'F', 'g' || i FROM n;";
    ASSERT_TRUE(test::WriteDatabase(folder / "places.sqlite", sql));
    BookmarkSource places;
    ASSERT_TRUE(ReadFirefoxPlaces(Q(folder / "places.sqlite"), places, error)) << error.toStdString();
    EXPECT_TRUE(places.Truncated);
    size_t total = 0;
    // The cap counts bookmarks across all top folders together, not per folder.
    for (const BookmarkFolder& top : places.Root.Folders) total += top.Bookmarks.size();
    EXPECT_LE(total, static_cast<size_t>(MaxBookmarkEntries));
}

}  // namespace
}  // namespace roamlet
