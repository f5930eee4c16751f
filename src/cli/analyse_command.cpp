// roamlet-cli analyse: the report the compile dialog shows before its
// options, on the standard output.
#include <filesystem>

#include "app/platform/system_paths.h"
#include "cli/cli_session.h"
#include "compiler/analysis.h"
#include "model/cp1252.h"
#include "app/document/open_tour.h"

namespace roamlet::cli {

namespace {

// Exits with 1 only when the tour cannot be opened. Any report, including an empty one, exits with
// 0. arguments[0] always exists because the command takes exactly one argument.
int RunAnalyse(const std::vector<std::string>& arguments, Context& context) {
    CliSession cli(context.err, context);
    const std::string path = TourPathFromSystem(arguments[0]);
    if (!OpenTour(cli.session, path)) return 1;
    // The folder comes from the absolute, normalised path, so a bare name such as "t.vtr" yields
    // the current folder rather than an empty parent.
    const std::string tourFolder =
        TourPathFromSystem(std::filesystem::absolute(arguments[0]).lexically_normal().parent_path().string());
    // Terminal text: UTF-8 with plain line feeds.
    std::string report = Cp1252ToUtf8(AnalyseTour(cli.session.tour(), tourFolder));
    // The report is converted from CP1252 to UTF-8 and its carriage returns are dropped, so "\r\n"
    // line ends become "\n".
    std::erase(report, '\r');
    context.out << report;
    // An empty report prints nothing at all; any other report is made to end with exactly one line
    // feed.
    if (!report.empty() && report.back() != '\n') context.out << '\n';
    return 0;
}

}  // namespace

const Command AnalyseCommand{
    "analyse", "TOUR",
    "Prints the report the compile dialog shows before its options: the details not filled in, and the buttons, "
    "features, locations, levels, maps, information pages, businesses and links that are missing or will be left "
    "out. Prints nothing when there is nothing to report. Exit status 0 when the tour was read, 1 when it could "
    "not be (its load messages go to the standard error).",
    1, 1, RunAnalyse};

}  // namespace roamlet::cli
