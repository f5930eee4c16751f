// The commands that pack a tour into a zip archive and unpack one.
#include <string>
#include <vector>

#include "app/platform/system_paths.h"
#include "archive/tour_archive.h"
#include "cli/cli_session.h"
#include "cli/terminal_text.h"
#include "model/values.h"
#include "app/document/open_tour.h"

namespace roamlet::cli {

namespace {

// Opens the tour named by the first argument and packs it into the zip named by the second.
// Missing files are only listed; the command fails only when the export reports a Problem.
int RunExport(const std::vector<std::string>& arguments, Context& context) {
    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, TourPathFromSystem(arguments[0]))) return 1;
    const std::string zip = TourPathFromSystem(arguments[1]);
    const ArchiveExport result = ExportTourArchive(cli.session.tour(), zip);
    // Missing files go to the standard error before any problem, so they are shown even when the
    // export then fails.
    for (const Text& missing : result.Missing) PrintTourText(context.err, "Missing (left out): " + missing);
    if (!result.Problem.empty()) {
        PrintTourText(context.err, result.Problem);
        return 1;
    }
    PrintTourText(context.out, zip + ": the tour and " + FormatCount(result.Files, "# file{s}") + ".");
    return 0;
}

// Needs no session or open tour: both arguments are converted with TourPathFromSystem and passed
// straight to the unpacker.
int RunUnpack(const std::vector<std::string>& arguments, Context& context) {
    const ArchiveUnpack result = UnpackTourArchive(TourPathFromSystem(arguments[0]), TourPathFromSystem(arguments[1]));
    if (!result.Problem.empty()) {
        PrintTourText(context.err, result.Problem);
        return 1;
    }
    // On success the only output is the tour file's path.
    PrintTourText(context.out, result.TourFile);
    return 0;
}

}  // namespace

// Both counts are 2, so RunCli rejects any other number of arguments with exit 2 before RunExport
// runs.
const Command ExportCommand{
    "export", "TOUR FILE.zip",
    "Writes one zip archive holding the tour file and every file it uses, under names relative to the tour: files "
    "in the tour's folder as the tour names them, files from elsewhere in pictures, photos and sounds as collect "
    "names them (in the archive only: the tour and its folder are not changed). Missing files are listed and left "
    "out. Exit status 0 when the archive was written, 1 otherwise.",
    2, 2, RunExport};

const Command UnpackCommand{
    "unpack", "FILE.zip FOLDER",
    "Unpacks an archive made by export into FOLDER, which must exist, and prints the tour file's path. An archive "
    "is treated as coming from a stranger: entries with full paths or \"..\", links and other special entries, two "
    "entries of the same name, entries already in FOLDER, an archive larger than a tour could need, or one without "
    "a tour file at its top are refused with a message, and nothing is written. Exit status 0 when unpacked, 1 "
    "otherwise.",
    2, 2, RunUnpack};

}  // namespace roamlet::cli
