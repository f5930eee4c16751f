// A compile on one, two and eight threads gives the same run: the same
// files with the same bytes, the same lines in the details box in the same
// order, the same progress, the same boxes and the same status line; also
// when the user cancels part of the way through, and when pages meet
// errors. The tours: the sample tour, the tour at every limit, and tours
// made at random (shared and missing pictures, shared sounds, automatic
// links) from fixed seeds. And the site kept in memory is the site written
// into the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/document/open_tour.h"
#include "bench/compiler/bench_media.h"
#include "bench/tourfile/generate_tour.h"
#include "compiler/compiler.h"
#include "compiler/compiler_fixture.h"
#include "compiler/output.h"
#include "model/scenes.h"
#include "support/test_session.h"

namespace roamlet::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Cancels the run when the status line has been set `cancelAt` times.
class CancellingHost : public test::ScriptedHost {
public:
    Compiler* compiler = nullptr;
    size_t cancelAt = 0;   // 0: never
    void ProcessEvents() override {
        ScriptedHost::ProcessEvents();
        if (compiler && cancelAt > 0 && statusTexts.size() >= cancelAt) compiler->CancelRequested = true;
    }
};

class ProgressMonitor : public RecordingMonitor {
public:
    std::vector<int> values;
    void SetProgressValue(int v) override {
        RecordingMonitor::SetProgressValue(v);
        values.push_back(v);
    }
};

// What a run showed and left behind. Files by name, with their size and a
// digest of their bytes (the tour at every limit makes half a gigabyte).
struct RunSeen {
    CompileOutcome outcome = CompileOutcome::Completed;
    std::map<std::string, std::pair<size_t, size_t>> files;
    std::vector<std::string> log, boxes, status;
    std::vector<int> progress;
    int abandoned = 0, ignored = 0;
    size_t halfWrittenPages = 0;   // pages without their end
};

// A tour with what it refers to in place: in the folders given, or in
// folders of its own that it names.
struct TourCase {
    std::string name;
    std::function<Tour(fs::path& tourFolder, fs::path& programFolder)> make;
};

// A few locations with shared, own and missing pictures, shared sounds,
// information pages and businesses, automatic links, classic pages or
// pages for phones.
Tour RandomTour(unsigned seed, const fs::path& tourFolder, const fs::path& programFolder) {
    std::mt19937 random(seed);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto picture = [&](const std::string& name, int width, int height) {
        bench::WriteFile(tourFolder / name, bench::Gif(width, height, 64));
        return name;
    };
    const char* const kWords[] = {"harbour", "pier", "old mill", "lighthouse", "the quay", "gulls", "ferry"};
    auto words = [&](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += std::string(i ? " " : "") + kWords[below(7)];
        return text;
    };
    Tour tour = bench::GenerateLimitTour(programFolder.string());
    tour.Levels.resize(1);
    tour.Locations.clear();
    tour.InfoPages.resize(static_cast<size_t>(below(4)));
    tour.Businesses.clear();
    tour.Links.resize(static_cast<size_t>(below(3)));
    TourSettings& s = tour.Settings;
    s.Compile.AutoLinks = below(2) ? 3 : 0;
    s.Compile.UseStyleSheets = below(2);
    s.PhonePages = below(3) == 0;
    bench::WriteFile(tourFolder / "waves.wav", "RIFF....WAVEfmt ");
    const int locations = 3 + below(12);
    for (int n = 1; n <= locations; ++n) {
        TourLocation location;
        location.Name = "Location " + std::to_string(n) + " " + words(2);
        location.Level = 1;
        location.X = static_cast<float>(below(100));
        location.Y = static_cast<float>(below(100));
        location.Description = words(5 + below(30)) + "\r\n" + words(below(20));
        location.Keywords = words(1) + ", " + words(2);
        if (below(3) == 0) location.SoundName = "waves.wav";
        for (int f = 0; f < 8; ++f) {
            if (below(2)) continue;
            const int kind = below(10);
            location.Scenes[static_cast<size_t>(f)].ScenePhoto =
                kind == 0   ? std::string("missing" + std::to_string(below(2)) + ".gif")
                : kind < 3  ? picture("shared" + std::to_string(below(3)) + ".gif", 300, 200)
                            : picture("photo" + std::to_string(n) + "-" + std::to_string(f) + ".gif", 400, 300);
            location.MainScene = f;
        }
        tour.Locations.push_back(location);
    }
    for (size_t i = 0; i < tour.InfoPages.size(); ++i) tour.InfoPage(static_cast<int>(i) + 1).Keywords = words(1);
    for (int n = 1, count = below(8); n <= count; ++n) {
        TourBusiness business;
        business.Name = "Business " + std::to_string(n) + " " + words(1);
        business.BusinessType = below(7);
        business.Location = 1 + below(locations);
        business.Description = words(10 + below(20));
        if (below(2)) business.Logo = below(4) ? picture("shared0.gif", 300, 200) : "missing1.gif";
        tour.Businesses.push_back(business);
    }
    return tour;
}

class ParallelPagesTest : public ::testing::TestWithParam<TourCase> {
protected:
    void SetUp() override {
        setenv("SOURCE_DATE_EPOCH", "1709596800", 1);
        std::string pattern = (fs::temp_directory_path() / "roamlet-parallel-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        tourFolder = root / "tour";
        programFolder = root / "program";
        fs::create_directories(tourFolder);
        fs::create_directories(programFolder);
        tour = GetParam().make(tourFolder, programFolder);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    RunSeen Compile(int jobs, size_t cancelAt = 0, SiteOutput* output = nullptr,
                    const std::function<void(const fs::path&)>& older = {}) {
        // The same folder for every run: the summary names it.
        const fs::path out = root / "site";
        fs::create_directories(out);
        if (older) older(out);
        CancellingHost host;
        host.defaultAnswer = AnswerIgnore;
        host.cancelAt = cancelAt;
        Messenger ui(host);
        FakeFontCatalogue fonts;
        ProgressMonitor monitor;
        RunSeen run;
        {
            Compiler c(tour, ui, CompilerFolders{out.string(), programFolder.string(), tourFolder.string()}, fonts,
                       &monitor);
            c.Jobs = jobs;
            c.Output = output;
            host.compiler = &c;
            run.outcome = CompileTour(c);
            run.abandoned = c.AbandonedFiles;
            run.ignored = c.IgnoredErrors;
        }
        for (const auto& entry : fs::directory_iterator(out)) {
            if (entry.is_directory()) continue;
            const std::string bytes = ReadAll(entry.path());
            const std::string name = entry.path().filename().string();
            run.files[name] = {bytes.size(), std::hash<std::string>{}(bytes)};
            if (name.ends_with(".htm") && !bytes.ends_with("</HTML>") && !bytes.ends_with("</html>"))
                ++run.halfWrittenPages;
        }
        fs::remove_all(out);
        run.log = monitor.log;
        run.progress = monitor.values;
        for (const auto& box : host.boxes) run.boxes.push_back(box.prompt);
        run.status = host.statusTexts;
        return run;
    }

    // The same lines; else where they part.
    static void ExpectSameLines(const std::vector<std::string>& a, const std::vector<std::string>& b,
                                const std::string& what) {
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        if (i == a.size() && i == b.size()) return;
        ADD_FAILURE() << what << ": line " << i << " of " << a.size() << " and " << b.size() << ": \""
                      << (i < a.size() ? a[i] : "(none)") << "\" against \"" << (i < b.size() ? b[i] : "(none)")
                      << "\"";
    }

    static void ExpectSameRun(const RunSeen& a, const RunSeen& b, const std::string& what) {
        EXPECT_EQ(a.outcome, b.outcome) << what;
        EXPECT_EQ(a.files.size(), b.files.size()) << what;
        for (const auto& [name, file] : a.files) {
            auto it = b.files.find(name);
            if (it == b.files.end()) {
                ADD_FAILURE() << what << ": " << name << " missing";
                continue;
            }
            EXPECT_EQ(it->second, file) << what << ": " << name << " differs";
        }
        ExpectSameLines(a.log, b.log, what + ", details");
        EXPECT_EQ(a.progress, b.progress) << what;
        ExpectSameLines(a.boxes, b.boxes, what + ", boxes");
        ExpectSameLines(a.status, b.status, what + ", status line");
        EXPECT_EQ(a.abandoned, b.abandoned) << what;
        EXPECT_EQ(a.ignored, b.ignored) << what;
        EXPECT_EQ(b.halfWrittenPages, 0u) << what;
    }

    fs::path root, tourFolder, programFolder;
    Tour tour;
};

TEST_P(ParallelPagesTest, AnyNumberOfThreadsGivesTheSameRun) {
    const RunSeen one = Compile(1);
    ASSERT_FALSE(one.files.empty());
    for (int jobs : {2, 8}) ExpectSameRun(one, Compile(jobs), std::to_string(jobs) + " threads");
}

// What the small tours show as well as the tour at every limit would.
class SmallTourTest : public ParallelPagesTest {};

TEST_P(SmallTourTest, CancelLeavesTheSameCompletePages) {    const size_t lines = Compile(1).status.size();
    // Among the first pages, among the pages of the items, near their end.
    for (size_t cancelAt : {lines / 3, lines / 2, lines * 2 / 3, lines - lines / 10}) {
        const RunSeen one = Compile(1, cancelAt);
        ASSERT_EQ(one.outcome, CompileOutcome::Cancelled);
        for (int jobs : {2, 8})
            ExpectSameRun(one, Compile(jobs, cancelAt),
                          std::to_string(jobs) + " threads, cancelled at " + std::to_string(cancelAt));
    }
}

// The site kept in memory is the site written into the folder.
TEST_P(SmallTourTest, MemoryOutputHoldsTheSameSite) {
    const RunSeen folder = Compile(2);
    MemoryOutput memory;
    const RunSeen kept = Compile(2, 0, &memory);
    EXPECT_TRUE(kept.files.empty());
    std::map<std::string, std::pair<size_t, size_t>> files;
    for (const auto& [name, file] : memory.Files()) {
        const std::string bytes = file.CopiedFrom.empty() ? file.Bytes : ReadAll(file.CopiedFrom);
        files[name] = {bytes.size(), std::hash<std::string>{}(bytes)};
    }
    EXPECT_EQ(files, folder.files);
    ExpectSameLines(folder.log, kept.log, "details");
}

// Into a folder that holds an older site, each page there already and one
// page's name taken by a folder: the pages are written over, and the folder
// reported, as on one thread.
TEST_P(SmallTourTest, AnOlderSiteIsWrittenOverAsOnOneThread) {
    std::vector<std::string> pages;
    for (const auto& [name, file] : Compile(1).files)
        if (name.ends_with(".htm")) pages.push_back(name);
    ASSERT_GT(pages.size(), 2u);
    const std::string taken = pages[pages.size() / 2];
    auto older = [&](const fs::path& out) {
        for (const std::string& name : pages) std::ofstream(out / name) << "older";
        fs::remove(out / taken);
        fs::create_directory(out / taken);
    };
    const RunSeen one = Compile(1, 0, nullptr, older);
    ASSERT_FALSE(one.boxes.empty()) << taken;
    EXPECT_EQ(one.files.count(taken), 0u);
    EXPECT_NE(one.files.at(pages.front()).first, 5u);   // not "older"
    for (int jobs : {2, 8}) ExpectSameRun(one, Compile(jobs, 0, nullptr, older), std::to_string(jobs) + " threads");
}

// A missing picture is asked about once, by the first page that shows it.
TEST_P(SmallTourTest, EachErrorIsReportedOnce) {    const RunSeen two = Compile(2);
    std::map<std::string, int> times;
    for (const std::string& prompt : two.boxes) ++times[prompt];
    for (const auto& [prompt, n] : times) EXPECT_EQ(n, 1) << prompt;
    EXPECT_EQ(two.ignored, static_cast<int>(two.boxes.size()));
}

Tour SampleTour(fs::path& tourFolder, fs::path& programFolder) {
    test::TestSession session;
    session.session.programFolder = ROAMLET_SOURCE_DATA_DIR;
    tourFolder = std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town";
    programFolder = ROAMLET_SOURCE_DATA_DIR;
    EXPECT_TRUE(ReadTourText(session.session, ReadAll(tourFolder / "Harbour Town.vtr")));
    return session.tour();
}

Tour LimitTour(fs::path& tourFolder, fs::path& programFolder) {
    Tour tour = bench::GenerateLimitTour(programFolder.string());
    bench::CreateMedia(tour, tourFolder, programFolder);
    return tour;
}

std::vector<TourCase> SmallTours() {
    std::vector<TourCase> cases{{"Sample", SampleTour}};
    for (unsigned seed : {11u, 23u, 37u, 41u})
        cases.push_back({"Random" + std::to_string(seed), [seed](fs::path& tour, fs::path& program) {
                             return RandomTour(seed, tour, program);
                         }});
    return cases;
}

std::vector<TourCase> AllTours() {
    std::vector<TourCase> cases = SmallTours();
    cases.push_back({"Limits", LimitTour});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<TourCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Tours, ParallelPagesTest, ::testing::ValuesIn(AllTours()), CaseName);
INSTANTIATE_TEST_SUITE_P(Tours, SmallTourTest, ::testing::ValuesIn(SmallTours()), CaseName);

}  // namespace
}  // namespace roamlet::testing
