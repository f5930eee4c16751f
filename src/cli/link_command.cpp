// roamlet-cli import-links: links from a browser's bookmarks, read by the
// editor's readers and added by its link import.
#include <filesystem>

#include "app/document/link_import.h"
#include "app/platform/system_paths.h"
#include "bookmarks/bookmark_links.h"
#include "bookmarks/bookmark_readers.h"
#include "cli/cli_session.h"
#include "cli/terminal_text.h"
#include "model/values.h"
#include "app/document/open_tour.h"
#include "app/document/save_tour.h"

namespace roamlet::cli {

namespace {

// Reads its own arguments rather than a shared reader: --dry-run, positional arguments, and a
// refusal of anything else that starts with "--".
int RunImportLinks(const std::vector<std::string>& arguments, Context& context) {
    std::vector<std::string> positional;
    bool dryRun = false;
    // An unknown option here returns 2 without printing the command's usage, unlike the file
    // commands.
    for (const std::string& argument : arguments) {
        if (argument == "--dry-run") {
            dryRun = true;
        } else if (argument.starts_with("--")) {
            context.err << "roamlet-cli: unknown option " << argument << "\n";
            return 2;
        } else {
            positional.push_back(argument);
        }
    }
    // Exactly two positional arguments are expected, in the order TOUR, then FILE-OR-FOLDER.
    if (positional.size() != 2) {
        context.err << "roamlet-cli: expected TOUR FILE-OR-FOLDER\n";
        return 2;
    }

    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, TourPathFromSystem(positional[0]))) return 1;
    BookmarkSource source;
    std::string error;
    // The bookmarks are read only after the tour has opened. A read error prints its text and
    // returns 1 before the tour changes.
    if (!ReadBookmarksAt(positional[1], source, error)) {
        context.err << "roamlet-cli: " << error << "\n";
        return 1;
    }
    // A truncated read is only a warning; the entries that were read are still imported.
    if (source.Truncated)
        context.err << "roamlet-cli: not all of the bookmarks in " << positional[1] << " could be read: only the first "
                    << MaxBookmarkEntries << " entries, and folders down to " << MaxBookmarkDepth
                    << " levels, are taken.\n";

    // Every question of the import takes its quiet answer: a link of the
    // tour with a bookmark's name is kept, and the bookmark left out.
    const int count = ImportLinks(cli.session, LinksInFolder(source.Root), LinkImportOptions{});
    // The import also runs on a dry run, so the listing below can show the links, but the tour is
    // saved only when it is not a dry run and the import changed the document.
    if (!dryRun && cli.session.document.Modified() && !SaveTour(cli.session, false)) return 1;
    // The imported links are the last of the tour's list.
    const std::vector<TourLink>& links = cli.session.tour().Links;
    // The last count entries are the new ones: with count 3 and 10 links, indices 7 to 9 are
    // printed. With count 0 the loop starts at the size and prints nothing.
    for (size_t i = links.size() - static_cast<size_t>(count); i < links.size(); ++i)
        PrintTourText(context.out, links[i].Name + "\t" + links[i].Target);
    PrintTourText(context.out, FormatCount(count, "# link{s}") + (dryRun ? " to import (not saved)." : " imported."));
    return 0;
}

}  // namespace

const Command ImportLinksCommand{
    "import-links", "TOUR FILE-OR-FOLDER [--dry-run]",
    "Adds a link to the tour for every bookmark of FILE-OR-FOLDER, as the editor's bookmarks import does: a "
    "Chromium-family \"Bookmarks\" file, a Firefox \"places.sqlite\" database, a bookmarks file exported as HTML, or "
    "a folder of \".url\" Internet shortcuts, told apart by what they hold. Links appear on all pages in the same "
    "window; bookmarks of one title get numbered names; a link the tour already has by a bookmark's name is kept and "
    "that bookmark left out; a bookmark of a file on this computer is refused and ends the import there, as Cancel "
    "does in the editor. Saves the tour over its file (keeping the previous file as TOUR.bak) and then prints "
    "each link imported, its name and address, and their number; --dry-run prints what would be imported and "
    "saves nothing.",
    2, 3, RunImportLinks};

}  // namespace roamlet::cli
