// Where this desktop's browsers keep the user's bookmarks, and reading
// all of them for the import dialog with the shared readers.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "bookmarks/bookmark_tree.h"

namespace roamlet {

// What to look through: the home folder's browser profiles and a
// "Favorites" folder brought over from the other system, plus files and
// folders the user chose.
struct BookmarkLocations {
    QString Home;
    QStringList HtmlFiles;
    QStringList ShortcutFolders;
};

// The home folder of the user running the program.
BookmarkLocations DefaultBookmarkLocations();

struct BookmarkLoad {
    std::vector<BookmarkSource> Sources;
    // One description (UTF-8) for each store that was there but could not
    // be read.
    std::vector<std::string> Errors;
};

// Reads every store found; a store that is not there is no error.
BookmarkLoad LoadBookmarkSources(const BookmarkLocations& locations);

// Reads one exported file or one folder of shortcuts the user chose.
bool LoadChosenBookmarks(const QString& path, BookmarkLoad& load);

}  // namespace roamlet
