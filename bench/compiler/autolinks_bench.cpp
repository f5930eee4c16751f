// What automatic links cost a compile: the tour at every limit, every
// location, information page and business carrying its name and five
// keywords, compiled with automatic links on and off; and, on a sample of
// page texts, the one-pass search against one search per phrase.
//
//   autolinks_bench [--folder DIR] [--jobs N] [--only on|off] [RUNS]
//
// RUNS (default 9) compiles each way; the figures are their medians and
// bests, and the ratio that of the medians. --jobs gives the compiler's
// threads (default: one per core). --only compiles RUNS times one way and
// nothing else, for a profiler.
// The files go into a new folder below DIR (default: the temporary folder).
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/platform/messages.h"
#include "bench/compiler/bench_figures.h"
#include "bench/compiler/bench_media.h"
#include "bench/tourfile/generate_tour.h"
#include "compiler/automatic_links.h"
#include "compiler/compiler.h"
#include "compiler/font_catalogue.h"
#include "compiler/html_writer.h"
#include "compiler/phrase_matcher.h"
#include "tests/support/scripted_host.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace roamlet;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The CPU time the process (all its threads) has spent in its own code, not
// in the system's: links add work of the program's own, little of the system's.
double UserSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec) * 1e-6;
}

// The CPU time of the whole process (all its threads) so far.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Five keywords of an item of its own, and for the first item of each kind
// a pair of words that the generated texts now and then hold, so that pages
// get links (about one word in a hundred).
std::string FiveKeywords(const std::string& kind, int n, const char* common) {
    std::string keywords;
    for (const char* word : {"gulls", "pier", "tide", "cobbles", "lamp"})
        keywords += (keywords.empty() ? "" : ", ") + kind + " " + std::to_string(n) + " " + word;
    if (n == 1) keywords += std::string(", ") + common;
    return keywords;
}

class QuietHost : public test::ScriptedHost {
public:
    void SetStatusText(const std::string& text) override { status = text; }
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 9;
    std::string only;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    fs::path base = fs::temp_directory_path();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--folder" && i + 1 < argc)
            base = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    const fs::path root = bench::NewBenchFolder(base, "roamlet-autolinks-bench");
    if (root.empty()) return 1;
    const fs::path tourFolder = root / "tour", programFolder = root / "program";

    Tour tour = bench::GenerateLimitTour(programFolder.string());
    for (int n = 1; n <= tour.LocationCount(); ++n) tour.Location(n).Keywords = FiveKeywords("location", n, "ferry lighthouse");
    for (int n = 1; n <= tour.InfoPageCount(); ++n) tour.InfoPage(n).Keywords = FiveKeywords("information", n, "cobbles pier");
    for (int n = 1; n <= tour.BusinessCount(); ++n) tour.Business(n).Keywords = FiveKeywords("business", n, "gulls cliffs");
    tour.Settings.Compile.AutoLinkIgnore.clear();
    bench::CreateMedia(tour, tourFolder, programFolder);

    QuietHost host;
    host.defaultAnswer = AnswerIgnore;
    Messenger ui(host);
    NoFontCatalogue fonts;
    size_t phrases = 0;
    uintmax_t siteOff = 0, siteOn = 0;   // bytes written by the last compile each way
    bench::RunTimes offCpu, onCpu, offUser, onUser;
    auto compile = [&](int autoLinks, const fs::path& folder) {
        tour.Settings.Compile.AutoLinks = autoLinks;
        fs::create_directories(folder);
        sync();
        const auto start = Clock::now();
        const double startCpu = ProcessSeconds(), startUser = UserSeconds();
        Compiler c(tour, ui, CompilerFolders{folder.string(), programFolder.string(), tourFolder.string()}, fonts);
        c.Jobs = jobs;
        if (CompileTour(c) != CompileOutcome::Completed) {
            std::printf("the compile did not complete\n");
            std::exit(1);
        }
        const double seconds = Seconds(start);
        (autoLinks ? onCpu : offCpu).Add(ProcessSeconds() - startCpu);
        (autoLinks ? onUser : offUser).Add(UserSeconds() - startUser);
        if (autoLinks) phrases = c.AutoLinkPhrases.PhraseList().size();
        uintmax_t bytes = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) bytes += entry.file_size();
        (autoLinks ? siteOn : siteOff) = bytes;
        fs::remove_all(folder);
        return seconds;
    };
    std::printf("compiler threads: %d\n", jobs);
    if (!only.empty()) {
        for (int run = 0; run < runs; ++run)
            std::printf("links %s: %.3f s\n", only.c_str(), compile(only == "on" ? 3 : 0, root / std::to_string(run)));
        fs::remove_all(root);
        return 0;
    }
    bench::RunTimes off, on;
    for (int run = 0; run < runs; ++run) {
        const std::string number = std::to_string(run + 1);
        // Alternate which comes first, so that neither always follows the
        // other's deletions.
        const bool onFirst = run % 2 == 1;
        const double first = compile(onFirst ? 3 : 0, root / ("first" + number));
        const double second = compile(onFirst ? 0 : 3, root / ("second" + number));
        on.Add(onFirst ? first : second);
        off.Add(onFirst ? second : first);
        std::printf("run %d: links off %.3f s, links on %.3f s\n", run + 1, onFirst ? second : first,
                    onFirst ? first : second);
    }
    std::printf("phrases: %zu\n", phrases);
    std::printf("site: %.1f MiB with links off, %.1f MiB with links on\n", static_cast<double>(siteOff) / (1 << 20),
                static_cast<double>(siteOn) / (1 << 20));
    off.Print("compile with links off:");
    on.Print("compile with links on: ");
    std::printf("links add %.1f %% to the compile (%.0f ms)\n", (on.Median() / off.Median() - 1) * 100,
                (on.Median() - off.Median()) * 1000);
    std::printf("CPU time of a compile: links off median %.3f s, links on median %.3f s (%.0f ms more)\n",
                offCpu.Median(), onCpu.Median(), (onCpu.Median() - offCpu.Median()) * 1000);
    std::printf("of it in the program's own code: links off median %.3f s, links on median %.3f s (%.0f ms more)\n",
                offUser.Median(), onUser.Median(), (onUser.Median() - offUser.Median()) * 1000);
    bench::PrintRatio(on, off, 1.05);

    // The search alone on a sample of texts: every fiftieth location's
    // description and every tenth information page. Making the phrase list
    // and the search's automaton are timed apart from the passes.
    tour.Settings.Compile.AutoLinks = 3;
    Compiler c(tour, ui, CompilerFolders{(root / "sample").string(), programFolder.string(), tourFolder.string()},
               fonts);
    auto startList = Clock::now();
    InitialiseCompiler(c);
    const double listSeconds = Seconds(startList);
    tour.Settings.Compile.AutoLinks = 0;
    startList = Clock::now();
    InitialiseCompiler(c);
    const double withoutListSeconds = Seconds(startList);
    tour.Settings.Compile.AutoLinks = 3;
    InitialiseCompiler(c);
    const auto startPrepared = Clock::now();
    c.AutoLinkPhrases.Prepared();
    const double preparedSeconds = Seconds(startPrepared);
    std::printf("made once a compile: the phrase list %.1f ms, the search %.1f ms\n",
                (listSeconds - withoutListSeconds) * 1000, preparedSeconds * 1000);
    std::vector<std::string> texts;
    for (int n = 1; n <= tour.LocationCount(); n += 50) texts.push_back(TextToHtml(c, tour.Location(n).Description, 0));
    for (int n = 1; n <= tour.InfoPageCount(); n += 10) texts.push_back(TextToHtml(c, tour.InfoPage(n).Info, 0));
    size_t characters = 0;
    for (const std::string& t : texts) characters += t.size();
    double seconds[2] = {0, 0};
    for (int stepByStep = 0; stepByStep < 2; ++stepByStep) {
        const auto start = Clock::now();
        for (const std::string& t : texts) InsertPageLinks(c, t, "index.htm", stepByStep == 1);
        seconds[stepByStep] = Seconds(start);
    }
    // The automaton alone, made from the list's phrases and run over the
    // sample: looking everywhere, and at word starts as the compile does.
    std::vector<std::string> patterns;
    for (const LinkPhrase& p : c.AutoLinkPhrases.PhraseList()) patterns.push_back(p.Phrase);
    for (const auto& [starts, name] : {std::pair{PhraseStarts::Anywhere, "anywhere"},
                                       std::pair{PhraseStarts::WordStarts, "at word starts"}}) {
        const auto startMatcher = Clock::now();
        const PhraseMatcher matcher(patterns, starts);
        const double matcherSeconds = Seconds(startMatcher);
        size_t finds = 0;
        const auto startScan = Clock::now();
        for (int pass = 0; pass < 10; ++pass)
            for (const std::string& t : texts) matcher.FindAll(t, [&](uint32_t, size_t) { ++finds; });
        const double scanSeconds = Seconds(startScan) / 10;
        std::printf("automaton looking %s: %zu states, %zu with a full row, made in %.1f ms; its scan alone %.0f "
                    "MB/s (%zu finds)\n",
                    name, matcher.States(), matcher.Rows(), matcherSeconds * 1000,
                    static_cast<double>(characters) / scanSeconds * 1e-6, finds / 10);
    }
    std::printf("sample of %zu texts (%zu KiB): one pass %.4f s (%.0f MB/s), one search per phrase %.3f s "
                "(%.0f times slower)\n",
                texts.size(), characters >> 10, seconds[0], static_cast<double>(characters) / seconds[0] * 1e-6,
                seconds[1], seconds[1] / seconds[0]);
    fs::remove_all(root);
    return 0;
}
