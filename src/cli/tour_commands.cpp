// The tour file commands: new, check and resave.
#include <filesystem>

#include "app/platform/system_paths.h"
#include "app/document/tour_session.h"
#include "cli/cli_session.h"
#include "app/document/open_tour.h"
#include "app/document/save_tour.h"

namespace roamlet::cli {

namespace {

// File names of the command line are the system's; the tour keeps its
// paths as Windows-1252 (see TourPathFromSystem).
int RunNew(const std::vector<std::string>& arguments, Context& context) {
    // The command-line name becomes a tour path, and is turned back into a system path for the
    // existence test.
    const std::string path = TourPathFromSystem(arguments[0]);
    std::error_code ec;
    // The error_code form cannot throw. A failed check reports the file as not existing.
    if (std::filesystem::exists(SystemPath(path), ec)) {
        context.err << "roamlet-cli: " << arguments[0] << " already exists\n";
        return 1;
    }
    CliSession cli(context.err, context);
    // The blank tour gets the target path before saving, so SaveTour writes to FILE.
    StartBlankTour(cli.session);
    cli.session.document.SetTourPath(path);
    return SaveTour(cli.session, false) ? 0 : 1;
}

int RunCheck(const std::vector<std::string>& arguments, Context& context) {
    // Unlike the other commands, the session reports to the standard output, because printing the
    // load messages is this command's result.
    CliSession cli(context.out, context);
    return OpenTour(cli.session, TourPathFromSystem(arguments[0])) ? 0 : 1;
}

int RunResave(const std::vector<std::string>& arguments, Context& context) {
    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, TourPathFromSystem(arguments[0]))) return 1;
    // With OUT given, the path is changed before saving, so the save goes to OUT instead of IN.
    if (arguments.size() > 1) cli.session.document.SetTourPath(TourPathFromSystem(arguments[1]));
    return SaveTour(cli.session, false) ? 0 : 1;
}

}  // namespace

const Command NewCommand{"new", "FILE",
                         "Writes a new tour (one level, \"Ground Level\", and the settings of a new tour, "
                         "pages for phones among them) to FILE, which must not exist yet.",
                         1, 1, RunNew};

const Command CheckCommand{"check", "FILE",
                           "Opens the tour and prints, in order, the text of every message the editor would "
                           "show while loading it, one block per message. Exit status 0 when FILE holds a tour, "
                           "1 when it does not or cannot be read.",
                           1, 1, RunCheck};

const Command ResaveCommand{"resave", "IN [OUT]",
                            "Opens the tour IN and saves it in the current format to OUT, or over IN (keeping "
                            "the previous file as IN.bak). Load messages go to the standard error.",
                            1, 2, RunResave};

}  // namespace roamlet::cli
