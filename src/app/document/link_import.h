// Turning bookmarks the user picked into links of the tour: the questions
// about existing links, the refusals of addresses a tour cannot link to, and
// one step of the edit history for the whole import.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace roamlet {

struct Session;

// A bookmark as the import dialog hands it over: Windows-1252 texts.
struct BookmarkLink {
    std::string Name;
    std::string Address;
};

// The window and page options every imported link takes.
struct LinkImportOptions {
    bool Overwrite = true;     // replace a link of the same name without asking first
    bool NewWindow = false;
    bool AllPages = true;
    std::string Pages;         // pages text, used when not AllPages
};

// A bookmark's title as a link name: trimmed, line breaks and control
// characters made blanks, cut to the length a link name may have.
std::string LinkNameOfBookmark(std::string_view title);

// Imports the bookmarks in order until the user stops; the links that were
// removed and added become one step, "Import links". Returns the number of
// links imported.
int ImportLinks(Session& session, const std::vector<BookmarkLink>& bookmarks, const LinkImportOptions& options);

// The closing information about `count` links imported (nothing for none).
void ReportImportedLinks(Session& session, int count);

}  // namespace roamlet
