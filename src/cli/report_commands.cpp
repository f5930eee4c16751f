// roamlet-cli stats and navigation: the tour information text and the
// check of where the scene buttons lead.
#include "app/queries/navigation_check.h"
#include "app/platform/system_paths.h"
#include "app/queries/tour_statistics.h"
#include "cli/cli_session.h"
#include "cli/terminal_text.h"
#include "app/document/open_tour.h"

namespace roamlet::cli {

namespace {

// Reads arguments[0] without checking it. The tour is opened with load messages going to the
// standard error, and its statistics are printed as one text.
int RunStats(const std::vector<std::string>& arguments, Context& context) {
    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, TourPathFromSystem(arguments[0]))) return 1;
    PrintTourText(context.out, TourStatistics(cli.session.tour()));
    return 0;
}

int RunNavigation(const std::vector<std::string>& arguments, Context& context) {
    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, TourPathFromSystem(arguments[0]))) return 1;
    // One line per entry: the item's key, a tab, then the entry's text. PrintTourText converts it
    // to UTF-8 and ends the line.
    for (const NavigationEntry& entry : CheckNavigation(cli.session.tour()))
        PrintTourText(context.out, NodeKey(entry.Node) + "\t" + entry.Text);
    return 0;
}

}  // namespace

const Command StatsCommand{
    "stats", "TOUR",
    "Prints the tour information: how many levels, locations, scenes, links, information pages and businesses the "
    "tour has, how many of them have descriptions, pictures and contact details, and how large these are. Exit "
    "status 0 when the tour was read, 1 when it could not be (its load messages go to the standard error).",
    1, 1, RunStats};

const Command NavigationCommand{
    "navigation", "TOUR",
    "Lists, one a line with the key of the item to edit, the scenes whose buttons lead nowhere, the locations "
    "joined one way only, the locations no button of another location leads to, and the levels with no way in or "
    "out. Prints nothing when there is nothing to report. Exit status 0 when the tour was read, 1 when it could "
    "not be.",
    1, 1, RunNavigation};

}  // namespace roamlet::cli
