// The readers of the bookmark stores this desktop's browsers keep, of
// exported bookmark files and of folders of Internet shortcuts. Each fills
// `source.Root` and returns false with a description in `error` when the
// file is missing, damaged or not what it should be.
#pragma once

#include <QString>

#include "ui/bookmarks/bookmark_tree.h"

namespace roamlet {

// A Firefox profile's "places.sqlite", read from a copy so that a running
// browser's lock does not matter.
bool ReadFirefoxPlaces(const QString& placesFile, BookmarkSource& source, QString& error);

// A Chromium-family profile's "Bookmarks" JSON file.
bool ReadChromiumBookmarks(const QString& bookmarksFile, BookmarkSource& source, QString& error);

// A bookmarks file exported as HTML by a browser.
bool ReadHtmlBookmarks(const QString& htmlFile, BookmarkSource& source, QString& error);

// A folder of ".url" Internet shortcuts and its subfolders.
bool ReadUrlShortcutFolder(const QString& folder, BookmarkSource& source, QString& error);

// The address of an Internet shortcut's text: after the first "URL=" in
// any case, up to the end of that line, without surrounding blanks.
QString UrlShortcutAddress(const QByteArray& text);

}  // namespace roamlet
