// The commands that keep a tour's files together: collect (copy the files
// from outside into the tour's folder) and relink (find missing files in a
// folder).
#include <string>
#include <vector>

#include "app/document/collect_files.h"
#include "app/document/relink_files.h"
#include "app/platform/system_paths.h"
#include "cli/cli_session.h"
#include "cli/terminal_text.h"
#include "model/values.h"
#include "app/document/open_tour.h"
#include "app/document/save_tour.h"

namespace roamlet::cli {

namespace {

// The positional arguments and whether --dry-run was given; nullopt (after
// the usage) for an unknown switch.
struct FileCommandLine {
    std::vector<std::string> Positional;
    bool DryRun = false;
};
// Sorts the arguments into --dry-run and positional ones. Any other argument starting with "--",
// or no positional argument at all, prints the command's usage to the error stream and returns
// false, which each caller turns into exit status 2. How many positional arguments are allowed
// beyond one is left to each command.
bool ReadLine(const std::vector<std::string>& arguments, const Command& command, Context& context,
              FileCommandLine& line) {
    for (const std::string& argument : arguments) {
        if (argument == "--dry-run") {
            line.DryRun = true;
        } else if (argument.starts_with("--")) {
            context.err << "roamlet-cli: unknown option " << argument << "\n";
            CommandUsage(context.err, command);
            return false;
        } else {
            line.Positional.push_back(argument);
        }
    }
    if (line.Positional.empty()) {
        CommandUsage(context.err, command);
        return false;
    }
    return true;
}

// Saves the tour unless this is a dry run; the last line says which.
int Finish(CliSession& cli, bool dryRun, bool changed, Context& context) {
    // A dry run and an unchanged tour both skip saving, and only a failed save gives 1. The
    // message checks for a dry run first, so a dry run never reports a save even when changed is
    // true.
    if (!dryRun && changed && !SaveTour(cli.session, false)) return 1;
    PrintTourText(context.out, dryRun ? "Nothing was changed (--dry-run)." : changed ? "The tour was saved." : "Nothing to change.");
    return 0;
}

// Declared ahead so the Command objects below can name them, while their bodies can name those
// Commands for the usage text.
int RunCollect(const std::vector<std::string>& arguments, Context& context);
int RunRelink(const std::vector<std::string>& arguments, Context& context);

}  // namespace

const Command CollectCommand{
    "collect", "TOUR [--dry-run]",
    "Copies every picture, photograph and sound the tour uses that lies outside the tour's folder into its "
    "subfolders pictures, photos and sounds, and makes those references relative; a file of the same name and "
    "other contents gets a number, the same file is copied once, and a missing file is listed, not guessed. "
    "Prints each file and where it goes, then saves the tour over its file (keeping the previous file as "
    "TOUR.bak), unless --dry-run is given, which copies nothing. Exit status 0 when done, 1 when the tour could not "
    "be read, a file could not be copied (then nothing is copied) or the tour could not be saved.",
    1, 2, RunCollect};

const Command RelinkCommand{
    "relink", "TOUR FOLDER [--dry-run]",
    "Looks for each file the tour names but that cannot be found, by its name (without regard to case) in FOLDER "
    "and its subfolders, and names the file found instead; a name found more than once is listed with its "
    "candidates and left as it is. Saves the tour over its file (keeping TOUR.bak) unless --dry-run is given. "
    "Exit status 0 when done, 1 when the tour could not be read or saved.",
    2, 3, RunRelink};

namespace {

int RunCollect(const std::vector<std::string>& arguments, Context& context) {
    FileCommandLine line;
    if (!ReadLine(arguments, CollectCommand, context, line)) return 2;
    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, TourPathFromSystem(line.Positional[0]))) return 1;
    // The plan is made before anything is printed or copied. A non-empty Refusal stops the command
    // with status 1 and leaves the tour unsaved.
    const CollectPlan plan = PlanCollect(cli.session.tour());
    if (!plan.Refusal.empty()) {
        PrintTourText(context.err, plan.Refusal);
        return 1;
    }
    for (const CollectedFile& file : plan.Files)
        PrintTourText(context.out, file.Source + " -> " + file.NewReference + (file.Copy ? "" : " (there already)"));
    for (const Text& missing : plan.Missing) PrintTourText(context.out, "Missing: " + missing);
    PrintTourText(context.out, "To copy: " + DescribeCollect(plan) + ".");
    // A dry run stops after the listing: Finish, with changed false, prints the dry-run line and
    // returns 0 without copying anything.
    if (line.DryRun) return Finish(cli, true, false, context);
    // Copying comes before ApplyCollect, so references are rewritten only once every file has been
    // copied. A problem text returns 1 before the tour changes.
    if (const std::string problem = CopyCollectedFiles(plan); !problem.empty()) {
        PrintTourText(context.err, problem);
        return 1;
    }
    return Finish(cli, false, ApplyCollect(cli.session, plan), context);
}

int RunRelink(const std::vector<std::string>& arguments, Context& context) {
    FileCommandLine line;
    if (!ReadLine(arguments, RelinkCommand, context, line)) return 2;
    // ReadLine accepts one or more positional arguments, but relink needs exactly TOUR and FOLDER,
    // so any other count also prints the usage and returns 2.
    if (line.Positional.size() != 2) {
        CommandUsage(context.err, RelinkCommand);
        return 2;
    }
    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, TourPathFromSystem(line.Positional[0]))) return 1;
    const std::vector<MissingFile> found = FindMissingFiles(cli.session.tour(), TourPathFromSystem(line.Positional[1]));
    for (const MissingFile& file : found) {
        // A non-empty Chosen means a single match was taken. An empty Chosen with no candidates
        // means nothing was found. Several candidates leave the reference unchanged and are only
        // listed.
        if (!file.Chosen.empty())
            PrintTourText(context.out, file.Reference + " -> " + file.Chosen);
        else if (file.Candidates.empty())
            PrintTourText(context.out, file.Reference + ": not found");
        else {
            PrintTourText(context.out, file.Reference + ": found more than once, left as it is:");
            for (const std::string& candidate : file.Candidates) PrintTourText(context.out, "  " + candidate);
        }
    }
    if (found.empty()) PrintTourText(context.out, "No file of the tour is missing.");
    // On a dry run the && short-circuits, so ApplyFoundFiles is never called and the session keeps
    // its references. Finish then prints the dry-run line.
    return Finish(cli, line.DryRun, !line.DryRun && ApplyFoundFiles(cli.session, found), context);
}

}  // namespace

}  // namespace roamlet::cli
