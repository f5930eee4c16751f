// roamlet-cli find and replace: the search of every text of the tour with
// the rules of the find and replace dialog.
#include <optional>

#include "app/platform/system_paths.h"
#include "app/queries/text_search.h"
#include "cli/cli_session.h"
#include "cli/terminal_text.h"
#include "model/cp1252.h"
#include "model/values.h"
#include "app/document/open_tour.h"
#include "app/document/save_tour.h"

namespace roamlet::cli {

namespace {

struct SearchLine {
    std::string tourPath;
    SearchOptions options;
    bool dryRun = false;
};

// The tour, the texts (one to find, and one to replace it with when
// `replacing`) and the switches; nothing, with the reason printed, when
// they are wrong.
std::optional<SearchLine> ReadSearchLine(const std::vector<std::string>& arguments, bool replacing,
                                         Context& context) {
    // Defaults for a command line: whole words off, and MatchCase left as SearchOptions sets it.
    SearchLine line;
    line.options.WholeWord = false;
    // Nobody is there to be asked: file references stay right unless told.
    line.options.MissingFiles = MissingFileRule::Leave;
    std::vector<std::string> positional;
    // --dry-run and --allow-missing-files are accepted only by replace. For find, they fall
    // through to the unknown-option message.
    for (const std::string& argument : arguments) {
        if (argument == "--match-case") {
            line.options.MatchCase = true;
        } else if (argument == "--whole-word") {
            line.options.WholeWord = true;
        } else if (argument == "--dry-run" && replacing) {
            line.dryRun = true;
        } else if (argument == "--allow-missing-files" && replacing) {
            line.options.MissingFiles = MissingFileRule::Change;
        } else if (argument.starts_with("--")) {
            context.err << "roamlet-cli: unknown option " << argument << "\n";
            return std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    // find needs two plain arguments (tour, text) and replace needs three (tour, old, new).
    if (positional.size() != (replacing ? 3u : 2u)) {
        context.err << "roamlet-cli: expected the tour and " << (replacing ? "the two texts" : "the text") << "\n";
        return std::nullopt;
    }
    line.tourPath = TourPathFromSystem(positional[0]);
    // Texts are converted to Windows-1252 before the checks below, so the 500 limit counts
    // converted bytes.
    line.options.Find = Utf8ToCp1252(positional[1]);
    if (replacing) line.options.Replacement = Utf8ToCp1252(positional[2]);
    // Only an empty search text is refused. An empty replacement is allowed.
    if (line.options.Find.empty()) {
        context.err << "Please enter the piece of text that you want to find.\n";
        return std::nullopt;
    }
    if (line.options.Find.size() > 500 || line.options.Replacement.size() > 500) {
        context.err << "Sorry, the text you have entered is too long.\n";
        return std::nullopt;
    }
    return line;
}

// Prints a status line first, then one tab-separated line per find: key, place, part of tour,
// type, count. A too-many-finds warning goes to the standard error.
void PrintFinds(const Tour& tour, const SearchResult& result, bool replacing, Context& context) {
    PrintTourText(context.out, SearchStatusText(result, replacing));
    for (const TextFind& find : result.Finds)
        PrintTourText(context.out, NodeKey(find.Node) + "\t" + find.Place + "\t" + FindPartOfTour(tour, find) + "\t" +
                                       TextTypeWord(find.Type) + "\t" + FindCountText(find));
    if (result.TooManyFinds) PrintTourText(context.err, TooManyFindsMessage);
}

int RunFind(const std::vector<std::string>& arguments, Context& context) {
    const std::optional<SearchLine> line = ReadSearchLine(arguments, false, context);
    if (!line) return 2;
    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, line->tourPath)) return 1;
    PrintFinds(cli.session.tour(), FindText(cli.session.tour(), line->options), false, context);
    return 0;
}

int RunReplace(const std::vector<std::string>& arguments, Context& context) {
    const std::optional<SearchLine> line = ReadSearchLine(arguments, true, context);
    if (!line) return 2;
    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, line->tourPath)) return 1;
    // ReplaceText changes the tour held in the session. With --dry-run these changes are made too,
    // but only in memory.
    const SearchResult result = ReplaceText(cli.session, line->options);
    PrintFinds(cli.session.tour(), result, true, context);
    if (result.FailedReplacements > 0)
        PrintTourText(context.err, FailedReplacementsWarning(result.FailedReplacements));
    if (result.LeftFileReferences > 0)
        PrintTourText(context.err, FormatCount(result.LeftFileReferences, "# file reference{s}") +
                                       " left as they were, because no file has the new name "
                                       "(--allow-missing-files changes them anyway).");

    // Counts every position of each find whose outcome is not Invalid. Example: finds with 2 and 3
    // positions plus an Invalid one with 1 give 5.
    int replaced = 0;
    for (const TextFind& find : result.Finds)
        if (find.Outcome != FindOutcome::Invalid) replaced += static_cast<int>(find.Positions.size());
    // The replacements are told once they are in the file.
    if (!line->dryRun && cli.session.document.Modified() && !SaveTour(cli.session, false)) return 1;
    PrintTourText(context.out, FormatCount(replaced, "# replacement{s}") + (line->dryRun ? " (not saved)." : "."));
    return 0;
}

}  // namespace

const Command FindCommand{
    "find", "TOUR TEXT [--match-case] [--whole-word]",
    "Lists each place of the tour where TEXT occurs, one a line: the key of the item to edit, the place, the part "
    "of the tour, the type of information and the number of occurrences. Case is ignored and parts of words count "
    "unless the switches say otherwise. Exit status 0 when the tour was read (found or not), 1 when it could not "
    "be (its load messages go to the standard error).",
    2, 4, RunFind};

const Command ReplaceCommand{
    "replace", "TOUR OLD NEW [--match-case] [--whole-word] [--allow-missing-files] [--dry-run]",
    "Replaces OLD by NEW in every text of the tour as the Replace dialog does (names are renamed with their "
    "references; a replacement that is not allowed in a field, or that would make it too long, is listed as "
    "\"Invalid\" or \"Too long\"; a file reference that names a file and would then name none is left as it was and "
    "listed as \"No such file\", unless --allow-missing-files is given), lists the places as find does, prints the number of replacements and saves the "
    "tour over its file (keeping the previous file as TOUR.bak), unless --dry-run is given.",
    3, 7, RunReplace};

}  // namespace roamlet::cli
