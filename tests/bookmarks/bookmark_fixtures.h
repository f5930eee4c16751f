// Bookmark stores written by the tests: a Firefox places database with the
// tables the reader uses, a Chromium "Bookmarks" file, an exported HTML
// file and Internet shortcuts.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace roamlet::test {

// A file of tests/bookmarks/data (also the seeds of the bookmarks fuzz
// target). Found from the source tree's examples folder, which every test
// program knows, since the name of this header may be relative to the build.
inline std::string BookmarkFixture(const char* name) {
    const std::filesystem::path source = std::filesystem::path(ROAMLET_EXAMPLES_DIR).parent_path();
    return ReadBytes((source / "tests" / "bookmarks" / "data" / name).string());
}

// The fixed folders of a profile and a few bookmarks: a folder in the menu,
// two bookmarks in the toolbar stored out of order, a separator, a saved
// search ("place:") and a tag, none of which are bookmarks to import.
inline std::string FirefoxPlacesSql() { return BookmarkFixture("places.sql"); }

// A Chromium profile's bookmark bar with a folder, other bookmarks with an
// untitled e-mail address, and empty synced bookmarks.
inline std::string ChromiumBookmarksJson() { return BookmarkFixture("Bookmarks"); }

// An export with entities, nested folders, both quotes and a bare address.
inline std::string ExportedHtml() { return BookmarkFixture("bookmarks.html"); }

// Runs the SQL on a new database file; true when every statement ran.
inline bool WriteDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace roamlet::test
