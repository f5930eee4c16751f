/*
 * Flattens a bookmark folder tree into the links the link import takes, converting each bookmark's
 * name and address from UTF-8 to Windows-1252 on the way.
 */
#include "bookmarks/bookmark_links.h"

#include "model/cp1252.h"

namespace roamlet {

namespace {

// Appends the folder's own bookmarks before recursing, so a folder's links come before any of its
// subfolders' links.
void Collect(const BookmarkFolder& folder, std::vector<BookmarkLink>& links) {
    for (const Bookmark& bookmark : folder.Bookmarks) links.push_back(LinkOfBookmark(bookmark));
    for (const BookmarkFolder& sub : folder.Folders) Collect(sub, links);
}

}  // namespace

BookmarkLink LinkOfBookmark(const Bookmark& bookmark) {
    return {Utf8ToCp1252(bookmark.Name), Utf8ToCp1252(bookmark.Address)};
}

std::vector<BookmarkLink> LinksInFolder(const BookmarkFolder& folder) {
    std::vector<BookmarkLink> links;
    Collect(folder, links);
    return links;
}

}  // namespace roamlet
