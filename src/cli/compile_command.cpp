// roamlet-cli compile: the whole site of a tour, as the compile dialog
// makes it, with the log on the standard output.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "app/platform/system_paths.h"
#include "cli/commands.h"
#include "cli/console_host.h"
#include "fonts/fontconfig_catalogue.h"
#include "compiler/compiler.h"
#include "compiler/output_folder.h"
#include "model/cp1252.h"
#include "app/document/open_tour.h"

namespace roamlet::cli {

namespace {

namespace fs = std::filesystem;

// Written only by the signal handler and read in ProcessEvents; a volatile sig_atomic_t is the
// type a handler may write to. It is reset to 0 before each compile.
volatile std::sig_atomic_t interrupted = 0;

// Given C linkage because it is passed to std::signal as a handler.
extern "C" void OnInterrupt(int) { interrupted = 1; }

// Terminal text: UTF-8 with plain line feeds.
std::string ForTerminal(const std::string& text) {
    // CP1252 to UTF-8, with every '\r' dropped, so "a\r\nb" becomes "a\nb".
    std::string out;
    for (char ch : Cp1252ToUtf8(text))
        if (ch != '\r') out += ch;
    return out;
}

// Answers Ignore to compile errors when asked to, and turns Ctrl+C into the
// dialog's Cancel.
class CompileHost : public ConsoleHost {
public:
    CompileHost(std::ostream& messages, bool ignoreErrors) : ConsoleHost(messages), ignoreErrors_(ignoreErrors) {}
    int MessageBox(const std::string& prompt, int style, const std::string& title) override {
        // The question is still shown through the console host. Only an Abort/Retry/Ignore box has
        // its answer replaced by Ignore, and only when --ignore-errors was given; every other box
        // keeps the console's answer.
        const int answer = ConsoleHost::MessageBox(prompt, style, title);
        return ignoreErrors_ && (style & MbButtonsMask) == MbAbortRetryIgnore ? AnswerIgnore : answer;
    }
    void ProcessEvents() override {
        // Polled during the run. A Ctrl+C only reaches the compiler once RunCompile has linked it
        // here; before that the flag is just left set.
        if (interrupted && compiler) compiler->CancelRequested = true;
    }
    Compiler* compiler = nullptr;

private:
    bool ignoreErrors_;
};

// The log, line by line, and a progress bar when the output is a terminal.
class ConsoleMonitor : public CompileMonitor {
public:
    ConsoleMonitor(std::ostream& out, bool bar) : out_(out), bar_(bar) {}
    void LogLine(const std::string& text) override {
        // The bar is erased before the line is written and redrawn after it, so the bar always
        // stays below the last log line.
        ClearBar();
        out_ << ForTerminal(text) << '\n';
        DrawBar();
    }
    void SetProgressMaximum(int maximum) override { maximum_ = maximum; }
    void SetProgressValue(int value) override {
        value_ = value;
        DrawBar();
    }
    void SetProgressVisible(bool visible) override {
        // Clears before updating shown_, because ClearBar writes only while shown_ is true.
        if (!visible) ClearBar();
        shown_ = visible;
    }
    void SetInformation(const std::string& text) override { information = text; }
    void RunEnded() override {
        // Marks the bar hidden, so no later log line redraws it.
        ClearBar();
        shown_ = false;
        out_.flush();
    }
    std::string information;

private:
    void DrawBar() {
        // maximum_ <= 0 keeps the division below from running by zero. For example, value 30 of
        // 120 fills 30*40/120 = 10 '#' and 30 '-', then prints "30/120". The closing '\r' lets the
        // next draw overwrite the bar.
        if (!bar_ || !shown_ || maximum_ <= 0) return;
        constexpr int kWidth = 40;
        const int filled = value_ * kWidth / maximum_;
        out_ << '[' << std::string(static_cast<size_t>(filled), '#') << std::string(static_cast<size_t>(kWidth - filled), '-')
             << "] " << value_ << '/' << maximum_ << '\r' << std::flush;
    }
    void ClearBar() {
        // "\r" returns to the line's start and "\033[K" erases to its end, removing the bar.
        if (bar_ && shown_) out_ << "\r\033[K";
    }
    std::ostream& out_;
    bool bar_;
    // Starts true, so the bar is drawn as soon as a maximum and a value arrive, unless the
    // compiler hides it first.
    bool shown_ = true;
    int maximum_ = 0;
    int value_ = 0;
};

// The names are as the command line gave them (the system's UTF-8).
struct Options {
    std::string tour;
    std::string output;
    int distribution = -1;   // -1 as stored, 0 web, 1 CD-ROM
    int phonePages = -1;     // -1 as stored, 0 classic pages, 1 pages for phones (Compiler::PhonePagesOverride)
    bool emptyFolder = false;
    bool ignoreErrors = false;
    // hardware_concurrency may return 0, so std::max keeps the default at one job or more.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// `option`, one of a pair that exclude each other, as the pair's choice: 0
// for the first, 1 for the second. False, after telling, when the other one
// was given before.
bool ChooseOneOf(const std::string& option, std::string_view first, std::string_view second, int& choice,
                 std::ostream& err) {
    // Giving the same option twice is accepted. For example, "--cd" after "--web" finds choice 0
    // against chosen 1 and fails.
    const int chosen = option == second ? 1 : 0;
    if (choice >= 0 && choice != chosen) {
        err << "roamlet-cli: give " << first << " or " << second << ", not both\n";
        return false;
    }
    choice = chosen;
    return true;
}

bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::ostream& err) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A trailing "--output" or "--jobs" with no value fails this test and ends at the
        // unexpected-argument branch, because it starts with "--".
        if (a == "--output" && i + 1 < arguments.size()) {
            options.output = arguments[++i];
        } else if (a == "--web" || a == "--cd") {
            if (!ChooseOneOf(a, "--web", "--cd", options.distribution, err)) return false;
        } else if (a == "--classic-pages" || a == "--phone-pages") {
            if (!ChooseOneOf(a, "--classic-pages", "--phone-pages", options.phonePages, err)) return false;
        } else if (a == "--empty-folder") {
            options.emptyFolder = true;
        } else if (a == "--ignore-errors") {
            options.ignoreErrors = true;
        } else if (a == "--jobs" && i + 1 < arguments.size()) {
            const std::string& n = arguments[++i];
            const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), options.jobs);
            // The whole text must be a number: "4x" leaves end short of the text's end, and "0" or
            // "65" are out of range.
            if (error != std::errc() || end != n.data() + n.size() || options.jobs < 1 || options.jobs > 64) {
                err << "roamlet-cli: --jobs takes a number from 1 to 64\n";
                return false;
            }
        } else if (a.starts_with("--") || !options.tour.empty()) {
            err << "roamlet-cli: unexpected argument " << a << "\n";
            return false;
        } else {
            options.tour = a;
        }
    }
    if (options.tour.empty()) {
        err << "roamlet-cli: no tour file given\n";
        return false;
    }
    // What a tour file names is not the user's choice: only a folder given
    // here is ever emptied.
    if (options.emptyFolder && options.output.empty()) {
        err << "roamlet-cli: --empty-folder needs --output DIR (the folder stored in the tour is never emptied)\n";
        return false;
    }
    return true;
}

// A path of the system as an absolute path named as the tour names files.
fs::path AbsoluteTourPath(const fs::path& systemPath) {
    return TourPathFromSystem(fs::absolute(systemPath).lexically_normal().string());
}

// The destination, named as the tour names files: --output, or the tour's
// stored folder taken from the tour's folder when relative.
std::string Destination(const Options& options, const Tour& tour, const std::string& tourFolder) {
    if (!options.output.empty()) return AbsoluteTourPath(options.output).string();
    std::string stored = tour.Settings.Compile.OutputFolder;
    // Backslashes are turned into '/'. A relative folder is joined to the tour's folder, so
    // "..\site" with "/home/t" becomes "/home/t/../site", which normalises to "/home/site".
    for (char& ch : stored)
        if (ch == '\\') ch = '/';
    if (stored.empty()) return {};
    fs::path folder = stored;
    if (folder.is_relative()) folder = fs::path(tourFolder) / folder;
    return folder.lexically_normal().string();
}

std::string ProgramFolder() {
    std::error_code ec;
    // /proc/self/exe links to the running executable. Its parent is the program's folder, or an
    // empty string when the link cannot be read.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : TourPathFromSystem(program.parent_path().string());
}

int RunCompile(const std::vector<std::string>& arguments, Context& context) {
    Options options;
    if (!ParseOptions(arguments, options, context.err)) {
        // Any parse error prints the compile usage and exits with 2, like the usage errors in
        // RunCli.
        CommandUsage(context.err, CompileCommand);
        return 2;
    }

    // Built here instead of with CliSession, so the session's questions go through CompileHost's
    // Ignore and Ctrl+C handling.
    CompileHost host(context.err, options.ignoreErrors);
    MemorySettingsStore store;
    Session session(host, store);
    const std::string& dataFolder = context.dataFolder;
    session.programFolder = dataFolder;
    if (!OpenTour(session, TourPathFromSystem(options.tour))) return 1;

    const std::string tourFolder = AbsoluteTourPath(options.tour).parent_path().string();
    const std::string destination = Destination(options, session.tour(), tourFolder);
    if (destination.empty()) {
        context.err << "roamlet-cli: the tour names no destination folder; give --output DIR\n";
        return 2;
    }
    // The destination is checked against both the data folder and the executable's folder. The
    // first refusal exits with 1 before any folder is created.
    for (const std::string& program : {dataFolder, ProgramFolder()}) {
        const std::string refusal = DestinationFolderRefusal(destination, tourFolder, program);
        if (!refusal.empty()) {
            context.err << ForTerminal(refusal) << '\n';
            return 1;
        }
    }
    context.out << "Destination folder: " << ForTerminal(destination) << '\n';
    std::error_code ec;
    // The destination is created before it is emptied and compiled into; SystemPath turns the
    // tour-style name back into a path of the system.
    fs::create_directories(SystemPath(destination), ec);
    if (ec) {
        context.err << "roamlet-cli: cannot create " << ForTerminal(destination) << ": " << ec.message() << '\n';
        return 1;
    }
    // Emptying happens only when the folder holds files. Its failure is reported, but the compile
    // still goes on.
    if (options.emptyFolder && FolderHasFiles(destination)) {
        context.out << "Emptying folder...\n";
        if (!EmptyOutputFolder(destination))
            context.err << "An error occurred while attempting to empty the folder.\n"
                           "Some of the files may not have been removed.\n";
    }

    // A copy, so the --web or --cd choice changes only the compiled tour, never the session's
    // tour.
    Tour tour = session.tour();
    if (options.distribution >= 0) tour.Settings.Compile.CdVersion = options.distribution == 1;
    // The bar is drawn only when writing to std::cout on a terminal; any other stream gets the
    // plain log.
    const bool terminal = &context.out == &std::cout && isatty(STDOUT_FILENO);
    ConsoleMonitor monitor(context.out, terminal);
    FontconfigCatalogue fonts;
    Compiler compiler(tour, session.ui, CompilerFolders{destination, dataFolder, tourFolder}, fonts, &monitor);
    compiler.PhonePagesOverride = options.phonePages;
    compiler.Jobs = options.jobs;
    // Linked before the handler is installed, so the first Ctrl+C can already cancel.
    host.compiler = &compiler;
    interrupted = 0;
    // The handler is installed only around CompileTour, and the previous handler is restored right
    // after it.
    auto previous = std::signal(SIGINT, OnInterrupt);
    const CompileOutcome outcome = CompileTour(compiler);
    std::signal(SIGINT, previous);
    context.out << ForTerminal(monitor.information) << '\n';
    // Only a Completed outcome exits with 0; every other outcome exits with 1.
    return outcome == CompileOutcome::Completed ? 0 : 1;
}

}  // namespace

// RunCli rejects fewer than 1 or more than 10 arguments; ParseOptions then checks each option and
// its value.
const Command CompileCommand{
    "compile",
    "TOUR [--output DIR] [--web|--cd] [--classic-pages|--phone-pages] [--empty-folder] [--ignore-errors] [--jobs N]",
    "Compiles the tour into a web site in DIR, or in the tour's own destination folder (taken from the tour's "
    "folder when relative), as the tour's options say or, with --web or --cd, for the web or for CD-ROM. "
    "--classic-pages makes the classic pages and --phone-pages pages for phones (they fit small screens and work "
    "with screen readers), whatever the tour's layout setting says; the tour is not changed. "
    "--empty-folder first deletes the files (not the subfolders) of DIR; it needs --output. A compile error "
    "abandons the file it concerns and an error of the run aborts it; with --ignore-errors both are ignored. "
    "--jobs N writes the pages on N threads (default: one per processor core); the site, the log and the "
    "questions are the same whatever N is. "
    "Prints the destination folder, the compile log and the summary; Ctrl+C cancels. Exit status 0 when the "
    "tour was compiled, 1 when a file was left out after an error or the run was aborted or cancelled.",
    1, 10, RunCompile};

}  // namespace roamlet::cli
