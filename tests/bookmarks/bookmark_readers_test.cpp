/*
 * Tests the bookmark readers on stores written into temporary folders, from well-formed ones to
 * damaged and hostile ones. Each test writes a store with the fixture helpers and calls a reader
 * that fills a BookmarkSource and an error string and returns whether it succeeded. The result
 * tree is then flattened into lists of folder names or "name = address" texts, so one comparison
 * checks content and order together. The Reader alias lets table-driven tests run the same checks
 * over several readers, and the hostile cases hold the readers to MaxBookmarkDepth,
 * MaxBookmarkEntries, MaxBookmarkText, time limits and refusing anything but regular files.
 */
#include "bookmarks/bookmark_readers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bookmarks/bookmark_fixtures.h"

namespace roamlet {
namespace {

using test::TempFolder;
using test::WriteBytes;

using Texts = std::vector<std::string>;
using Reader = std::function<bool(const std::string&, BookmarkSource&, std::string&)>;

// Lists only the direct subfolders, in the order the reader stored them, so expectations check
// ordering as well as membership.
Texts FolderNames(const BookmarkFolder& folder) {
    Texts names;
    for (const BookmarkFolder& sub : folder.Folders) names.push_back(sub.Name);
    return names;
}

// Joins name and address with " = " for the folder's own bookmarks only; bookmarks in subfolders
// need their own call.
Texts BookmarkTexts(const BookmarkFolder& folder) {
    Texts texts;
    for (const Bookmark& b : folder.Bookmarks) texts.push_back(b.Name + " = " + b.Address);
    return texts;
}

// Counts folder levels below the given folder: a folder with no subfolders gives 0, and a chain of
// root, then A, then B gives 2.
int Depth(const BookmarkFolder& folder) {
    int deepest = 0;
    for (const BookmarkFolder& sub : folder.Folders) deepest = std::max(deepest, 1 + Depth(sub));
    return deepest;
}

// Only three root folders come out, so the fixture's separator, "place:" search and tag produce no
// entries, and the two toolbar bookmarks stored out of order come back in the order checked below.
TEST(FirefoxPlaces, FoldersInTheirOrderWithoutSeparatorsSearchesOrTags) {
    TempFolder folder;
    ASSERT_TRUE(test::WriteDatabase(folder / "places.sqlite", test::FirefoxPlacesSql()));
    BookmarkSource source;
    std::string error;
    ASSERT_TRUE(ReadFirefoxPlaces(folder / "places.sqlite", source, error)) << error;
    const BookmarkFolder& root = source.Root;
    EXPECT_EQ(FolderNames(root), (Texts{"Bookmarks Menu", "Bookmarks Toolbar", "Other Bookmarks"}));
    EXPECT_EQ(FolderNames(root.Folders[0]), Texts{"Walks"});
    // This bookmark's name equals its address.
    EXPECT_EQ(BookmarkTexts(root.Folders[0].Folders[0]),
              Texts{"https://walks.example/cliff = https://walks.example/cliff"});
    EXPECT_EQ(BookmarkTexts(root.Folders[1]), (Texts{"Ferry times = https://ferry.example/times",
                                                           "Harbour & quay = https://harbour.example/"}));
    EXPECT_TRUE(root.Folders[2].Bookmarks.empty());
    EXPECT_FALSE(source.Truncated);
}

TEST(FirefoxPlaces, ReadsADatabaseTheBrowserHoldsLockedAndItsUnwrittenLog) {
    TempFolder folder;
    const std::string path = folder / "places.sqlite";
    ASSERT_TRUE(test::WriteDatabase(path, std::string("PRAGMA journal_mode=WAL;") + test::FirefoxPlacesSql()));
    // The browser keeps its connection open with changes only in the log,
    // and holds the database locked.
    sqlite3* browser = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &browser), SQLITE_OK);
    // With automatic checkpoints off, the new bookmark stays only in the log, not the main file;
    // exclusive locking mode and an open exclusive transaction then keep the browser's connection
    // holding the database while the reader runs. The inserted row has parent 5, which the reader
    // places in the third root folder.
    ASSERT_EQ(sqlite3_exec(browser,
                           "PRAGMA wal_autocheckpoint=0; "
                           "INSERT INTO moz_places VALUES (9, 'https://new.example/', NULL); "
                           "INSERT INTO moz_bookmarks VALUES (30, 1, 9, 5, 0, 'Just added', 'n1'); "
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    BookmarkSource source;
    std::string error;
    EXPECT_TRUE(ReadFirefoxPlaces(path, source, error)) << error;
    ASSERT_EQ(source.Root.Folders.size(), 3u);
    // The bookmark that exists only in the log must appear, so the reader sees changes the browser
    // has not yet copied into the main file.
    EXPECT_EQ(BookmarkTexts(source.Root.Folders[2]), Texts{"Just added = https://new.example/"});
    // Ends the browser's transaction and closes its connection only after the read has been
    // checked.
    sqlite3_exec(browser, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(browser);
}

TEST(ChromiumBookmarks, RootsInTheBrowsersOrder) {
    TempFolder folder;
    WriteBytes(folder / "Bookmarks", test::ChromiumBookmarksJson());
    BookmarkSource source;
    std::string error;
    ASSERT_TRUE(ReadChromiumBookmarks(folder / "Bookmarks", source, error)) << error;
    // All three roots come out in this order, the mobile one included though it holds nothing.
    EXPECT_EQ(FolderNames(source.Root), (Texts{"Bookmarks bar", "Other bookmarks", "Mobile bookmarks"}));
    const BookmarkFolder& bar = source.Root.Folders[0];
    EXPECT_EQ(BookmarkTexts(bar), Texts{"Harbour = https://harbour.example/"});
    // at() makes a missing folder a test failure rather than an out-of-range read.
    EXPECT_EQ(BookmarkTexts(bar.Folders.at(0)), Texts{"Cliff walk = https://walks.example/cliff"});
    // The untitled e-mail entry is given its address as its name.
    EXPECT_EQ(BookmarkTexts(source.Root.Folders[1]),
              Texts{"mailto:office@harbour.example = mailto:office@harbour.example"});
}

TEST(HtmlBookmarks, ExportedFileWithNestedFoldersAndEntities) {
    TempFolder folder;
    WriteBytes(folder / "bookmarks.html", test::ExportedHtml());
    BookmarkSource source;
    std::string error;
    ASSERT_TRUE(ReadHtmlBookmarks(folder / "bookmarks.html", source, error)) << error;
    const BookmarkFolder& root = source.Root;
    // Entities are decoded in the name and in the address ("&amp;" in the query becomes "&"), and
    // the bookmark after the folder stays in the root, so a folder's contents end where its list
    // closes.
    EXPECT_EQ(BookmarkTexts(root), (Texts{std::string("Harbour & quay \u2013 caf\u00e9 = "
                                                                  "https://harbour.example/?a=1&b=2"),
                                                "After the folder = https://after.example/"}));
    // Asserted before indexing Folders[0], so a missing folder stops the test instead of reading
    // out of range.
    ASSERT_EQ(FolderNames(root), Texts{"Walks"});
    EXPECT_EQ(BookmarkTexts(root.Folders[0]), Texts{"Cliff walk = https://walks.example/cliff"});
    ASSERT_EQ(FolderNames(root.Folders[0]), Texts{"Inner"});
    EXPECT_EQ(BookmarkTexts(root.Folders[0].Folders[0]), Texts{"Inner bookmark = https://inner.example/"});
}

TEST(UrlShortcuts, AddressAfterUrlInEitherCaseUpToTheLineEnd) {
    struct Case {
        const char* text;
        const char* address;
    };
    // Cases: CRLF lines, a lower-case key with blanks trimmed from the address, no section header,
    // no URL line at all giving "", and an empty first URL line giving "" though a second one
    // follows, so only the first URL line counts.
    for (const Case& c : {Case{"[InternetShortcut]\r\nURL=http://a.example/\r\nIconIndex=0\r\n", "http://a.example/"},
                          Case{"[InternetShortcut]\nurl=  http://b.example/x  \nIconFile=x\n", "http://b.example/x"},
                          Case{"Url=http://c.example/", "http://c.example/"},
                          Case{"[InternetShortcut]\r\nIconIndex=0\r\n", ""},
                          Case{"URL=\r\nURL=http://second.example/", ""}})
        EXPECT_EQ(UrlShortcutAddress(c.text), std::string(c.address)) << c.text;
}

TEST(UrlShortcuts, FolderOfShortcutsAndSubfolders) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "Travel");
    WriteBytes(folder / "Harbour.url", "[InternetShortcut]\r\nURL=http://harbour.example/\r\n");
    WriteBytes(folder / "ferry.URL", "[InternetShortcut]\nurl=http://ferry.example/\n");
    WriteBytes(folder / "notes.txt", "URL=http://not.example/");
    WriteBytes(folder / "Travel/Caf\xc3\xa9.url", "URL=http://cafe.example/");
    BookmarkSource source;
    std::string error;
    // Only files ending in ".url" in any case become bookmarks, named by the file name without its
    // extension; notes.txt is skipped although it holds a URL line.
    ASSERT_TRUE(ReadUrlShortcutFolder(folder.path(), source, error));
    // "ferry" comes before "Harbour", the reverse of plain byte order, where upper case sorts
    // first.
    EXPECT_EQ(BookmarkTexts(source.Root),
              (Texts{"ferry = http://ferry.example/", "Harbour = http://harbour.example/"}));
    ASSERT_EQ(FolderNames(source.Root), Texts{"Travel"});
    // The UTF-8 file name in the subfolder is kept as the bookmark's name.
    EXPECT_EQ(BookmarkTexts(source.Root.Folders[0]), Texts{std::string("Caf\u00e9 = http://cafe.example/")});
}

// Every reader refuses a damaged or foreign file with a message naming it.
TEST(DamagedStores, AreRefusedWithADescription) {
    struct Case {
        const char* what;
        const char* file;
        std::string content;
        Reader read;
    };
    const std::string json = test::ChromiumBookmarksJson();
    // Empty file names stand for stores that are never written; the empty database case writes a
    // zero-byte file, which SQLite opens as a database with no tables, so the reader has to refuse
    // it for lacking its tables.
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
        // A case with no file name gets a path that is never created, testing a missing file,
        // database or folder.
        const std::string path = *c.file ? folder / c.file : folder / "gone";
        if (*c.file) WriteBytes(path, c.content);
        BookmarkSource source;
        std::string error;
        EXPECT_FALSE(c.read(path, source, error));
        // The message must contain the whole path, not just a description of the fault.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

TEST(DamagedStores, DamagedDatabasePagesAreRefused) {
    TempFolder folder;
    const std::string path = folder / "places.sqlite";
    ASSERT_TRUE(test::WriteDatabase(path, test::FirefoxPlacesSql()));
    std::string bytes = test::ReadBytes(path);
    // Starting at byte 100 leaves SQLite's 100-byte file header whole, so the file still opens as
    // a database while every seventh byte of its pages is overwritten.
    for (size_t i = 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';
    WriteBytes(path, bytes);
    BookmarkSource source;
    std::string error;
    EXPECT_FALSE(ReadFirefoxPlaces(path, source, error));
    EXPECT_FALSE(error.empty());
}

// Hostile stores: deep nesting, a flood of entries and very long names
// stay within the caps.
TEST(HostileStores, DeepNestingIsCut) {
    TempFolder folder;
    std::string html = "<DL>";
    std::string json = R"({"roots": {"bookmark_bar": )";
    // Each HTML level opens a folder and its list and adds a bookmark, and never closes either,
    // giving 300 open levels; the JSON nests 300 folders with one bookmark at the bottom.
    for (int i = 0; i < 300; ++i) {
        html += "<DT><H3>Level</H3><DL><DT><A HREF=\"http://d.example/\">Deep</A>";
        json += R"({"type": "folder", "name": "Level", "children": [)";
    }
    json += R"({"type": "url", "name": "Deepest", "url": "http://d.example/"})";
    for (int i = 0; i < 300; ++i) json += "]}";
    json += "}}";
    WriteBytes(folder / "deep.html", html);
    WriteBytes(folder / "Bookmarks", json);

    std::string path = folder.path();
    // 80 nested "d" directories with a shortcut at the bottom test the shortcut folder reader's
    // depth cap.
    for (int i = 0; i < 80; ++i) path += "/d";
    std::filesystem::create_directories(path);
    WriteBytes(path + "/deep.url", "URL=http://d.example/");

    const std::pair<std::string, Reader> stores[] = {
        {folder / "deep.html", ReadHtmlBookmarks},
        {folder / "Bookmarks", ReadChromiumBookmarks},
        {folder.path(), ReadUrlShortcutFolder},
    };
    for (const auto& [file, read] : stores) {
        SCOPED_TRACE(file);
        BookmarkSource source;
        std::string error;
        read(file, source, error);   // JSON this deep may be refused by the parser: either way no crash
        // MaxBookmarkDepth + 1 allows for the level counted by Depth that the reader's own cap may
        // not count.
        EXPECT_LE(Depth(source.Root), MaxBookmarkDepth + 1);
        // Whichever way a reader handles the depth, it must report it, either as an error or by
        // marking the source truncated.
        EXPECT_TRUE(!error.empty() || source.Truncated);
    }
}

TEST(HostileStores, AFloodOfEntriesAndLongNamesAreCapped) {
    TempFolder folder;
    std::string html = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL>";
    // The first bookmark's name is 50,000 characters, and MaxBookmarkEntries + 5,000 more follow,
    // so both the entry cap and the text cap are reached in one file.
    html += "<DT><A HREF=\"http://long.example/\">" + std::string(50000, 'n') + "</A>";
    for (int i = 0; i < MaxBookmarkEntries + 5000; ++i) html += "<DT><A HREF=\"http://e.example/\">E</A>\n";
    WriteBytes(folder / "flood.html", html);
    BookmarkSource source;
    std::string error;
    ASSERT_TRUE(ReadHtmlBookmarks(folder / "flood.html", source, error));
    EXPECT_TRUE(source.Truncated);
    EXPECT_EQ(static_cast<int>(source.Root.Bookmarks.size()), MaxBookmarkEntries);
    // The long name is cut to exactly MaxBookmarkText, not dropped.
    EXPECT_EQ(source.Root.Bookmarks[0].Name.size(), MaxBookmarkText);

    std::string sql = test::FirefoxPlacesSql();
    // The recursive query counts i from 100 to 100 + MaxBookmarkEntries + 100, adding
    // MaxBookmarkEntries + 101 rows with parent 1 on top of the fixture's own bookmarks.
    sql += "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 100 + " +
           std::to_string(MaxBookmarkEntries + 100) +
           ") INSERT INTO moz_bookmarks SELECT i, 1, 1, 5, i, 'F', 'g' || i FROM n;";
    ASSERT_TRUE(test::WriteDatabase(folder / "places.sqlite", sql));
    BookmarkSource places;
    ASSERT_TRUE(ReadFirefoxPlaces(folder / "places.sqlite", places, error)) << error;
    EXPECT_TRUE(places.Truncated);
    size_t total = 0;
    for (const BookmarkFolder& top : places.Root.Folders) total += top.Bookmarks.size();
    // Only bookmarks directly in the top folders are summed, and that sum must stay within the
    // cap.
    EXPECT_LE(total, static_cast<size_t>(MaxBookmarkEntries));
}

// A file whose tags never close, or that is nothing but blanks after a
// "<", is read in time proportional to its size.
TEST(HostileStores, HtmlIsReadInLinearTime) {
    // Each input is a shape that a scanner which searched ahead again from every "<", quote or "&"
    // would take quadratic time on; the result is not checked, only the time.
    const std::pair<const char*, std::string> files[] = {
        {"blanks after <", "<" + std::string(300000, ' ')},
        {"line breaks after <", "<" + std::string(300000, '\n')},
        {"tags without an end", [] { std::string t; for (int i = 0; i < 100000; ++i) t += "<a "; return t; }()},
        {"addresses without a quote's end",
         "<DL><a " + [] { std::string t; for (int i = 0; i < 60000; ++i) t += "href=\"x "; return t; }() + ">"},
        {"ampersands", "<DL><DT><A HREF=\"x\">" + std::string(300000, '&') + "</A>"},
        {"one long tag", "<h3 " + std::string(300000, '<') + ">"},
    };
    for (const auto& [what, html] : files) {
        SCOPED_TRACE(what);
        TempFolder folder;
        WriteBytes(folder / "bookmarks.html", html);
        BookmarkSource source;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        ReadHtmlBookmarks(folder / "bookmarks.html", source, error);
        // Two seconds is a loose bound for 300,000-byte inputs, reached only if a reader's time
        // grows faster than the input.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
}

// Named and numbered references of any HTML name are decoded; what only
// looks like one is kept as it stands.
TEST(HtmlBookmarks, CharacterReferences) {
    const std::pair<const char*, const char*> cases[] = {
        {"Caf&eacute; &amp; bar", "Caf\u00e9 & bar"},
        {"&thetasym;&#8364;&#x20AC;", "\u03d1\u20ac\u20ac"},
        {"&nosuch; &amp &#; &#xZZ; &#0; &#1114112;", "&nosuch; &amp &#; &#xZZ; &#0; &#1114112;"},
        {"a&nbsp;b", "a b"},
    };
    for (const auto& [text, decoded] : cases) {
        SCOPED_TRACE(text);
        TempFolder folder;
        // The text is wrapped as the title of a single bookmark so that its decoded name can be
        // compared alone.
        WriteBytes(folder / "b.html", std::string("<DL><DT><A HREF=\"http://x.example/\">") + text + "</A>");
        BookmarkSource source;
        std::string error;
        ASSERT_TRUE(ReadHtmlBookmarks(folder / "b.html", source, error)) << error;
        ASSERT_EQ(source.Root.Bookmarks.size(), 1u);
        EXPECT_EQ(source.Root.Bookmarks[0].Name, decoded);
    }
}

// Only regular files are read: a pipe or a device, also behind a link or
// named like a shortcut, is refused at once and never blocks.
TEST(HostileStores, PipesAndDevicesAreRefused) {
    TempFolder folder;
    // A reader opening the pipe would wait for a writer forever, and one reading /dev/zero through
    // the link would never reach an end.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (folder / "zero").c_str()), 0);
    // ReadBookmarksAt is included, so telling a store's kind by its content must also refuse these
    // paths before reading them.
    const Reader readers[] = {ReadHtmlBookmarks, ReadChromiumBookmarks, ReadFirefoxPlaces, ReadBookmarksAt};
    for (const char* name : {"fifo", "zero"}) {
        for (const Reader& read : readers) {
            SCOPED_TRACE(name);
            BookmarkSource source;
            std::string error;
            EXPECT_FALSE(read(folder / name, source, error));
            EXPECT_NE(error.find("not a file"), std::string::npos) << error;
        }
    }
    TempFolder shortcuts;
    ASSERT_EQ(::mkfifo((shortcuts / "Pipe.url").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (shortcuts / "Zero.url").c_str()), 0);
    WriteBytes(shortcuts / "Real.url", "URL=http://real.example/");
    BookmarkSource source;
    std::string error;
    // Inside a shortcut folder the pipe and device named like shortcuts are skipped rather than
    // failing the whole folder, and the real shortcut is still read.
    ASSERT_TRUE(ReadUrlShortcutFolder(shortcuts.path(), source, error)) << error;
    EXPECT_EQ(BookmarkTexts(source.Root), Texts{"Real = http://real.example/"});
}

// A database made to look like a profile's is refused when its bookmark
// tables are views (an endless one among them) or missing, and when a
// value is too large to read; a database of tables is read as before.
TEST(HostileStores, PlacesWhoseTablesAreNotTablesAreRefused) {
    const std::string places =
        "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);";
    // Cases: moz_bookmarks as an endless recursive view, as a view of 1,000 rows whose titles are
    // 10,000,000-byte blobs, left out entirely, and the real fixture with one title set to
    // 3,000,000 bytes.
    const std::pair<const char*, std::string> cases[] = {
        {"an endless view",
         places + "CREATE VIEW moz_bookmarks AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                  "SELECT i AS id, 1 AS type, 1 AS fk, 1 AS parent, i AS position, 'x' AS title, 'g' AS guid FROM n;"},
        {"a view of large values",
         places + "CREATE VIEW moz_bookmarks AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                  "WHERE i < 1000) SELECT i AS id, 1 AS type, 1 AS fk, 1 AS parent, i AS position, "
                  "zeroblob(10000000) AS title, 'g' AS guid FROM n;"},
        {"no bookmarks table", places},
        {"a value too large",
         std::string(test::FirefoxPlacesSql()) + "UPDATE moz_bookmarks SET title = CAST(zeroblob(3000000) AS TEXT) "
                                                "WHERE id = 10;"},
    };
    for (const auto& [what, sql] : cases) {
        SCOPED_TRACE(what);
        TempFolder folder;
        ASSERT_TRUE(test::WriteDatabase(folder / "places.sqlite", sql));
        BookmarkSource source;
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(ReadFirefoxPlaces(folder / "places.sqlite", source, error));
        // Five seconds allows opening and checking the database, but not walking the endless view
        // or reading the large blobs.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_NE(error.find("not a readable Firefox bookmarks database"), std::string::npos) << error;
    }
}

// A file or folder named by the user is read by what it holds, whatever
// its name.
TEST(BookmarkKinds, FilesAreToldByWhatTheyHold) {
    TempFolder folder;
    ASSERT_TRUE(test::WriteDatabase(folder / "copy.db", test::FirefoxPlacesSql()));
    // A byte-order mark, a line feed and a space come before the JSON, so detection must skip
    // them; the HTML is stored under Chromium's file name.
    WriteBytes(folder / "export.html", std::string("\xEF\xBB\xBF\n ") + test::ChromiumBookmarksJson());
    WriteBytes(folder / "Bookmarks", test::ExportedHtml());
    std::filesystem::create_directories(folder / "Links");
    WriteBytes(folder / "Links/Ferry.url", "URL=http://ferry.example/");
    // The Links folder holds one shortcut and no subfolders, so its root has no folder names.
    const std::pair<const char*, Texts> cases[] = {
        {"copy.db", {"Bookmarks Menu", "Bookmarks Toolbar", "Other Bookmarks"}},
        {"export.html", {"Bookmarks bar", "Other bookmarks", "Mobile bookmarks"}},
        {"Bookmarks", {"Walks"}},
        {"Links", {}},
    };
    for (const auto& [name, folders] : cases) {
        SCOPED_TRACE(name);
        BookmarkSource source;
        std::string error;
        ASSERT_TRUE(ReadBookmarksAt(folder / name, source, error)) << error;
        // The source takes the name of the last component of the given path.
        EXPECT_EQ(source.Name, name);
        EXPECT_EQ(FolderNames(source.Root), folders);
    }
}

}  // namespace
}  // namespace roamlet
