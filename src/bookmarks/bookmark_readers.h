// The readers of the bookmark stores browsers keep, of exported bookmark
// files and of folders of Internet shortcuts. Paths are the system's
// (UTF-8). Each fills `source.Root` and returns false with a description in
// `error` when the file is missing, damaged or not what it should be. Only
// regular files are read: a pipe, a device or a socket is refused.
#pragma once

#include <string>
#include <string_view>

#include "bookmarks/bookmark_tree.h"

namespace roamlet {

// A Firefox profile's "places.sqlite", read from a copy so that a running
// browser's lock does not matter, and opened read-only. Its bookmark
// tables must be tables; the rows read and the time taken are bounded.
bool ReadFirefoxPlaces(const std::string& placesFile, BookmarkSource& source, std::string& error);

// A Chromium-family profile's "Bookmarks" JSON file, read as a stream.
bool ReadChromiumBookmarks(const std::string& bookmarksFile, BookmarkSource& source, std::string& error);

// A bookmarks file exported as HTML by a browser.
bool ReadHtmlBookmarks(const std::string& htmlFile, BookmarkSource& source, std::string& error);

// A folder of ".url" Internet shortcuts and its subfolders.
bool ReadUrlShortcutFolder(const std::string& folder, BookmarkSource& source, std::string& error);

// The address of an Internet shortcut's text: after the first "URL=" in
// any case, up to the end of that line, without surrounding blanks; UTF-8
// (a shortcut in the other system's code page is converted).
std::string UrlShortcutAddress(std::string_view text);

// Reads a file or folder the user named by what it holds: a folder of
// shortcuts, a places database, a Chromium JSON file or an HTML export.
// `source.Name` becomes the file's name.
bool ReadBookmarksAt(const std::string& path, BookmarkSource& source, std::string& error);

}  // namespace roamlet
