// Speed and memory of compiling a tour at every limit, compared in the same
// run with a plain program that writes the same bytes to the same file
// names and copies the same pictures.
//
//   compiler_bench [--cd] [--folder DIR] [--keep] [--jobs N] [--only-compile] [RUNS]
//
// RUNS (default 9) runs of each side; the figures are their medians and
// bests, and the ratio that of the medians. --jobs gives the compiler's
// threads (default: one per core).
//
// The files go into a new folder below DIR (default: the temporary folder);
// a folder on a RAM disk (/dev/shm) takes the disk out of the figures.
// --keep leaves that folder in place with the first run's site and names it,
// so that the output of two builds (or two numbers of threads) can be
// compared (set SOURCE_DATE_EPOCH to give both the same date).
// Then the classic pages and the pages for phones are compiled in turn, and
// their times compared. --only-compile runs nothing but the compiles (for
// a profiler) and prints their times.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/platform/messages.h"
#include "bench/compiler/bench_figures.h"
#include "bench/compiler/bench_media.h"
#include "bench/tourfile/generate_tour.h"
#include "compiler/compiler.h"
#include "compiler/font_catalogue.h"
#include "tests/support/scripted_host.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace roamlet;

long PeakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Processor time used so far: user and system seconds.
std::pair<double, double> CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return {s(usage.ru_utime), s(usage.ru_stime)};
}

// Wall, user and system seconds of a piece of work.
struct Timing {
    double wall = 1e30, user = 0, system = 0;
};
template <typename Work>
Timing Measure(Work work) {
    const auto cpu = CpuSeconds();
    const auto start = Clock::now();
    work();
    Timing t;
    t.wall = Seconds(start);
    const auto after = CpuSeconds();
    t.user = after.first - cpu.first;
    t.system = after.second - cpu.second;
    return t;
}

bool IsWrittenText(const fs::path& p) {
    const std::string e = p.extension().string();
    return e == ".htm" || e == ".inf" || e == ".js" || e == ".txt";
}

struct PlainFile {
    std::string name;
    std::string bytes;   // pages: their text; copies: empty
    bool copied = false;
};

// The same output, written without the compiler: each page's bytes into a
// new file of the same name, each copied file copied.
void PlainWriter(const std::vector<PlainFile>& files, const fs::path& copiedFrom, const fs::path& out) {
    for (const PlainFile& f : files) {
        const fs::path target = out / f.name;
        if (f.copied) {
            fs::copy_file(copiedFrom / f.name, target, fs::copy_options::overwrite_existing);
        } else {
            std::FILE* file = std::fopen(target.c_str(), "wb");
            if (!file) continue;
            std::fwrite(f.bytes.data(), 1, f.bytes.size(), file);
            std::fclose(file);
        }
    }
}

// The scripted host, but showing the status text as a status bar does
// instead of logging every one: a run sets it for each file, and the log
// of every run would be counted as the compiler's time.
class StatusBarHost : public test::ScriptedHost {
public:
    void SetStatusText(const std::string& text) override { status = text; }
};

}  // namespace

int main(int argc, char** argv) {
    bool cd = false;
    bool keep = false;
    bool onlyCompile = false;
    int runs = 9;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    fs::path base = fs::temp_directory_path();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cd")
            cd = true;
        else if (a == "--keep")
            keep = true;
        else if (a == "--only-compile")
            onlyCompile = true;
        else if (a == "--folder" && i + 1 < argc)
            base = argv[++i];
        else if (a == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    const fs::path root = bench::NewBenchFolder(base, "roamlet-compiler-bench");
    if (root.empty()) return 1;
    const fs::path tourFolder = root / "tour", programFolder = root / "program";

    Tour tour = bench::GenerateLimitTour(programFolder.string());
    tour.Settings.Compile.CdVersion = cd;
    bench::CreateMedia(tour, tourFolder, programFolder);
    std::printf("tour at every limit: %d levels, %d locations, %d information pages, %d links, %d businesses (%s)\n",
                tour.LevelCount(), tour.LocationCount(), tour.InfoPageCount(), tour.LinkCount(), tour.BusinessCount(),
                cd ? "CD-ROM" : "web");
    std::printf("compiler threads: %d\n", jobs);

    StatusBarHost host;   // errors are ignored, and listed at the end
    host.defaultAnswer = AnswerIgnore;
    Messenger ui(host);
    NoFontCatalogue fonts;
    int pages = 0;
    long compilerPeak = 0;
    uintmax_t bytes = 0;
    // The compiler's whole run into `folder`.
    auto compile = [&](const fs::path& folder) {
        Compiler compiler(tour, ui, CompilerFolders{folder.string(), programFolder.string(), tourFolder.string()}, fonts);
        compiler.Jobs = jobs;
        if (CompileTour(compiler) != CompileOutcome::Completed) {
            std::printf("the compile did not complete\n");
            std::exit(1);
        }
        pages = compiler.ProgressValue;
        if (compilerPeak == 0) compilerPeak = PeakMemoryKiB();   // before the plain writer loads its files
    };
    if (onlyCompile) {
        bench::RunTimes times;
        for (int run = 0; run < runs; ++run) {
            const fs::path folder = root / ("compiled" + std::to_string(run + 1));
            fs::create_directories(folder);
            const Timing t = Measure([&] { compile(folder); });
            times.Add(t.wall);
            std::printf("run %d: compiler %.3f s (%.3f s user, %.3f s system)\n", run + 1, t.wall, t.user, t.system);
            fs::remove_all(folder);
        }
        times.Print("compiler:    ");
        std::printf("peak memory (VmHWM) after compiling: %.1f MiB\n", compilerPeak / 1024.0);
        fs::remove_all(root);
        return 0;
    }
    Timing bestCompile, bestPlain;
    bench::RunTimes compileTimes, plainTimes;
    for (int run = 0; run < runs; ++run) {
        // Fresh folders every run: a folder that held many deleted files
        // makes creating files in it slow on some file systems.
        const std::string number = std::to_string(run + 1);
        const fs::path compiled = root / ("compiled" + number), plain = root / ("plain" + number);
        for (const fs::path& f : {compiled, plain, root / ("reference" + number)}) fs::create_directories(f);
        sync();
        // Odd runs write the plain copy first, so that neither side always
        // meets the file system right after the other's deletions.
        const bool plainFirst = run % 2 == 1;
        const fs::path reference = plainFirst ? root / ("reference" + number) : compiled;
        Timing compileTime;
        if (plainFirst)
            compile(reference);
        else
            compileTime = Measure([&] { compile(compiled); });

        std::vector<PlainFile> files;
        bytes = 0;
        for (const auto& e : fs::directory_iterator(reference)) {
            PlainFile f{e.path().filename().string(), {}, !IsWrittenText(e.path())};
            if (!f.copied) {
                std::ifstream in(e.path(), std::ios::binary);
                f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            bytes += e.file_size();
            files.push_back(std::move(f));
        }
        sync();
        const Timing plainTime = Measure([&] { PlainWriter(files, reference, plain); });
        if (plainFirst) {
            files.clear();
            sync();
            compileTime = Measure([&] { compile(compiled); });
        }
        compileTimes.Add(compileTime.wall);
        plainTimes.Add(plainTime.wall);
        if (compileTime.wall < bestCompile.wall) bestCompile = compileTime;
        if (plainTime.wall < bestPlain.wall) bestPlain = plainTime;
        std::printf("run %d: compiler %.3f s, plain writer %.3f s\n", run + 1, compileTime.wall, plainTime.wall);
        // Only the first run's site is kept (with --keep): nine runs of
        // everything would not fit on a RAM disk.
        for (const fs::path& f : {compiled, plain, root / ("reference" + number)})
            if (!keep || run > 0 || f != compiled) fs::remove_all(f);
    }
    std::printf("files: %zu MiB in the output folder, %d pages\n", static_cast<size_t>(bytes >> 20), pages);
    compileTimes.Print("compiler:    ");
    plainTimes.Print("plain writer:");
    for (const auto& [name, t] : {std::pair{"compiler:    ", bestCompile}, std::pair{"plain writer:", bestPlain}})
        std::printf("%s best run %.0f pages/s; processor: %.3f s user, %.3f s system\n", name, pages / t.wall, t.user,
                    t.system);
    bench::PrintRatio(compileTimes, plainTimes, 1.2);
    std::printf("peak memory (VmHWM) after compiling: %.1f MiB\n", compilerPeak / 1024.0);

    // Pages for phones beside the classic pages, compiled in turn (each
    // side first in every other run) into fresh folders.
    bench::RunTimes classicTimes, phoneTimes;
    auto compileAs = [&](int phonePages, const fs::path& folder) {
        fs::create_directories(folder);
        sync();
        return Measure([&] {
                   Compiler compiler(tour, ui, CompilerFolders{folder.string(), programFolder.string(), tourFolder.string()},
                                     fonts);
                   compiler.PhonePagesOverride = phonePages;
                   compiler.Jobs = jobs;
                   CompileTour(compiler);
               })
            .wall;
    };
    for (int run = 0; run < runs; ++run) {
        const std::string number = std::to_string(run + 1);
        for (int side : run % 2 == 0 ? std::vector<int>{0, 1} : std::vector<int>{1, 0}) {
            const fs::path folder = root / ((side ? "phone" : "classic") + number);
            const double t = compileAs(side, folder);
            (side ? phoneTimes : classicTimes).Add(t);
            fs::remove_all(folder);   // each run meets the same free space
        }
    }
    classicTimes.Print("classic pages:   ");
    phoneTimes.Print("pages for phones:");
    std::printf("pages for phones against classic: ");
    bench::PrintRatio(phoneTimes, classicTimes, 1.1);
    std::printf("message boxes: %zu\n", host.boxes.size());
    for (size_t i = 0; i < host.boxes.size() && i < 3; ++i) std::printf("  %s\n", host.boxes[i].prompt.c_str());
    if (keep)
        std::printf("output kept in %s\n", root.c_str());
    else
        fs::remove_all(root);
    return 0;
}
