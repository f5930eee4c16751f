// roamlet-cli preview: the preview page of one item, as the editor shows it
// in the browser, written to a file or to the standard output.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/platform/system_paths.h"
#include "cli/cli_session.h"
#include "compiler/compiler.h"
#include "compiler/font_catalogue.h"
#include "compiler/preview.h"
#include "app/document/open_tour.h"

namespace roamlet::cli {

namespace {

namespace fs = std::filesystem;

// TOUR KEY [--output FILE], names as the command line gave them.
struct Options {
    std::string tour;
    std::string key;
    std::string output;
};

// Arguments are read left to right. "--output" takes the next argument as the file, and a later
// one replaces an earlier one. Any other "--" word, and any third plain word, is refused at once.
// Exactly two plain words are needed: the tour, then the key. Example: "t.tour c03 --output
// p.html" gives tour t.tour, key c03 and output p.html.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::ostream& err) {
    std::vector<std::string> plain;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A trailing "--output" with nothing after it fails this test and is reported by the next
        // branch as an unexpected argument.
        if (a == "--output" && i + 1 < arguments.size()) {
            options.output = arguments[++i];
        } else if (a.starts_with("--") || plain.size() == 2) {
            err << "roamlet-cli: unexpected argument " << a << "\n";
            return false;
        } else {
            plain.push_back(a);
        }
    }
    if (plain.size() != 2) {
        err << "roamlet-cli: give the tour file and an item key\n";
        return false;
    }
    options.tour = plain[0];
    options.key = plain[1];
    return true;
}

// Copies the written page to the output file, or to `out`.
bool HandOver(const std::string& page, const std::string& output, std::ostream& out, std::ostream& err) {
    // The page path is in the tour's own form, so it is turned back into a system path before
    // opening.
    std::ifstream in(SystemPath(page), std::ios::binary);
    // With no output file, the page is streamed to `out`, and success is `out`'s state after the
    // flush.
    if (output.empty()) {
        out << in.rdbuf();
        out.flush();
        return static_cast<bool>(out);
    }
    // The file is truncated. If it cannot be opened, the copy is skipped and the failed flush
    // below prints the message.
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    if (file) file << in.rdbuf();
    if (file.flush()) return true;
    err << "roamlet-cli: cannot write " << output << "\n";
    return false;
}

// Exit status 2 means bad arguments. Status 1 means the tour could not be opened, the preview
// folder could not be made, or no page was handed over.
int RunPreview(const std::vector<std::string>& arguments, Context& context) {
    Options options;
    if (!ParseOptions(arguments, options, context.err)) return 2;
    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, TourPathFromSystem(options.tour))) return 1;

    PreviewFiles files;
    if (!PreparePreviewFolder(files)) {
        context.err << "roamlet-cli: no folder of your own could be made for the preview files\n";
        return 1;
    }
    // The compiler gets the tour's folder as the absolute, normalised parent of the tour file as
    // typed, converted to the tour's path form.
    const std::string tourFolder = TourPathFromSystem(fs::absolute(options.tour).lexically_normal().parent_path().string());
    NoFontCatalogue fonts;
    Compiler compiler(cli.session.tour(), cli.session.ui, CompilerFolders{"", context.dataFolder, tourFolder}, fonts);
    // A key that names no node has no page, as the picture files have none.
    const TourNode node = NodeOfKey(options.key).value_or(TourNode{NodeKind::Pictures});
    // The callback copies each page path it receives while the preview files still exist. Its
    // result becomes `shown`.
    const bool shown = PreviewItem(compiler, files, node, false, [&](const std::string& page) {
        return HandOver(page, options.output, context.out, context.err);
    });
    // Runs whether or not a page was shown, after the copy has already been made.
    DeletePreviewFiles(files, false);
    return shown ? 0 : 1;
}

}  // namespace

const Command PreviewCommand{
    "preview", "TOUR KEY [--output FILE]",
    "Writes the preview page of the item KEY (an item key such as c03 for location 3, S23 for its scene facing "
    "east, i01, b02, Z00, D0, l or /) to FILE, or to the standard output, as the editor shows it in the browser: "
    "pictures where they lie, links to other pages disabled. An item whose page would be empty or hidden prints "
    "the editor's message (\"This page in your tour is currently empty.\") to the standard error. Exit status 0 "
    "when the page was written, 1 otherwise.",
    2, 4, RunPreview};

}  // namespace roamlet::cli
