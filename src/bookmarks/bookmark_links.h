// Bookmarks as the link import takes them.
#pragma once

#include <vector>

#include "app/document/link_import.h"
#include "bookmarks/bookmark_tree.h"

namespace roamlet {

// The bookmark with its texts in Windows-1252, as the tour keeps them.
BookmarkLink LinkOfBookmark(const Bookmark& bookmark);

// Every bookmark of the folder and of its subfolders: the folder's own
// first, then each subfolder's, depth first.
std::vector<BookmarkLink> LinksInFolder(const BookmarkFolder& folder);

}  // namespace roamlet
