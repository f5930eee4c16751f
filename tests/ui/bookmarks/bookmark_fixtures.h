// Bookmark stores written by the tests: a Firefox places database with the
// tables the reader uses, a Chromium "Bookmarks" file, an exported HTML
// file and Internet shortcuts.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace roamlet::test {

// Runs the SQL on a new database file; true when every statement ran.
inline bool WriteDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The fixed folders of a profile and a few bookmarks: a folder in the menu,
// two bookmarks in the toolbar stored out of order, a separator, a saved
// search ("place:") and a tag, none of which are bookmarks to import.
inline const char* FirefoxPlacesSql() {
    return R"(
CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER,
                            position INTEGER, title LONGVARCHAR, guid TEXT UNIQUE);
INSERT INTO moz_places VALUES (1, 'https://harbour.example/', 'Harbour'), (2, 'https://ferry.example/times', NULL),
  (3, 'https://walks.example/cliff', 'Cliff'), (4, 'place:sort=8&maxResults=10', NULL),
  (5, 'https://tagged.example/', NULL);
INSERT INTO moz_bookmarks VALUES
  (1, 2, NULL, 0, 0, '', 'root________'),
  (2, 2, NULL, 1, 0, 'menu', 'menu________'),
  (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'),
  (4, 2, NULL, 1, 2, 'tags', 'tags________'),
  (5, 2, NULL, 1, 3, 'unfiled', 'unfiled_____'),
  (10, 1, 1, 3, 2, 'Harbour & quay', 'b1'),
  (11, 1, 2, 3, 0, 'Ferry times', 'b2'),
  (12, 3, NULL, 3, 1, NULL, 's1'),
  (13, 2, NULL, 2, 0, 'Walks', 'f1'),
  (14, 1, 3, 13, 0, NULL, 'b3'),
  (15, 1, 4, 5, 0, 'Most visited', 'q1'),
  (16, 2, NULL, 4, 0, 'coast', 't1'),
  (17, 1, 5, 16, 0, NULL, 't2');
)";
}

inline const char* ChromiumBookmarksJson() {
    return R"({
 "checksum": "0",
 "roots": {
  "bookmark_bar": {"children": [
     {"name": "Harbour", "type": "url", "url": "https://harbour.example/"},
     {"children": [{"name": "Cliff walk", "type": "url", "url": "https://walks.example/cliff"}],
      "name": "Walks", "type": "folder"}],
   "name": "Bookmarks bar", "type": "folder"},
  "other": {"children": [{"name": "", "type": "url", "url": "mailto:office@harbour.example"}],
   "name": "Other bookmarks", "type": "folder"},
  "synced": {"children": [], "name": "Mobile bookmarks", "type": "folder"}
 },
 "version": 1
})";
}

inline const char* ExportedHtml() {
    return R"(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks Menu</H1>
<DL><p>
    <DT><A HREF="https://harbour.example/?a=1&amp;b=2" ADD_DATE="1">Harbour &amp; quay &#8211; caf&eacute;</A>
    <DT><H3 ADD_DATE="2">Walks</H3>
    <DL><p>
        <DT><a href='https://walks.example/cliff'>Cliff walk</a>
        <DT><H3>Inner</H3>
        <DL><p>
            <DT><A HREF=https://inner.example/>Inner bookmark
        </DL><p>
    </DL><p>
    <DT><A HREF="https://after.example/">After the folder</A>
</DL><p>
)";
}

}  // namespace roamlet::test
