// Telling a bookmarks file by what it holds, not by its name: the user may
// have copied or renamed it.
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "app/platform/file_io.h"
#include "bookmarks/bookmark_readers.h"

namespace roamlet {

namespace {

// Unreadable means the path could not be opened as a regular file; the other kinds name the reader
// to use.
enum class Kind { Unreadable, Places, Json, Html };

// Only the first 64 bytes are looked at, which is enough for the database header and any leading
// blanks.
Kind KindOfFile(const std::string& path, std::string& error) {
    std::string why;
    const int descriptor = OpenRegularFile(path, why);
    if (descriptor < 0) {
        error = "The file " + path + " could not be read: " + why;
        return Kind::Unreadable;
    }
    char start[64] = {};
    const ssize_t n = ::read(descriptor, start, sizeof start);
    ::close(descriptor);
    // A read error (-1) or an empty file gives an empty head, which matches nothing below and ends
    // as Html.
    const std::string_view head(start, n > 0 ? static_cast<size_t>(n) : 0);
    // The SQLite header is 16 bytes, its terminating zero included, so the view is built with an
    // explicit length.
    if (head.starts_with(std::string_view("SQLite format 3\0", 16))) return Kind::Places;
    // Skips a UTF-8 byte order mark and then blanks; for example, a mark followed by "\n {" leaves
    // first at 5, pointing at '{'.
    size_t first = head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (first < head.size() && std::strchr(" \t\r\n", head[first])) ++first;
    return first < head.size() && head[first] == '{' ? Kind::Json : Kind::Html;
}

}  // namespace

bool ReadBookmarksAt(const std::string& path, BookmarkSource& source, std::string& error) {
    source.Origin = path;
    source.Name = std::filesystem::path(path).filename().string();
    std::error_code ec;
    // A folder is taken as a folder of shortcuts before anything is opened or read.
    if (std::filesystem::is_directory(path, ec)) return ReadUrlShortcutFolder(path, source, error);
    switch (KindOfFile(path, error)) {
        case Kind::Unreadable: return false;
        case Kind::Places: return ReadFirefoxPlaces(path, source, error);
        case Kind::Json: return ReadChromiumBookmarks(path, source, error);
        case Kind::Html: break;
    }
    // Anything that is neither a database nor JSON, an empty file included, is read as an HTML
    // export.
    return ReadHtmlBookmarks(path, source, error);
}

}  // namespace roamlet
