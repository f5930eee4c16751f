// Speed and memory of saving and loading a tour at every limit, each beside
// its reference measured in the same run (loading beside pugixml's parse of
// the same bytes, saving beside building the text and a plain write, flush
// and rename of it), and the speed of reading a tour of many long, unclosed
// element names. Times are the median and the best of RUNS (default 9).
//
//   tourfile_bench [RUNS]
#include <fcntl.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "bench/tourfile/generate_tour.h"
#include "app/document/open_tour.h"
#include "app/document/save_tour.h"
#include "tourfile/tour_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

class QuietHost : public roamlet::Host {
public:
    int boxes = 0;
    int MessageBox(const std::string&, int, const std::string&) override {
        ++boxes;
        return roamlet::AnswerOk;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::string ChooseFile(bool, int, const std::string&, const std::string&, bool) override { return {}; }
    void SetPointer(int) override {}
    void SetStatusText(const std::string&) override {}
    std::string StatusText() const override { return {}; }
    void ProcessEvents() override {}
};

struct Run {
    QuietHost host;
    roamlet::MemorySettingsStore store;
    roamlet::Session session{host, store};
};

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
    }
    return -1;
}

void ResetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time this program has used, in seconds, on all its
// threads: unlike the clock, it does not count the time other programs
// take the processor away.
double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Best(std::vector<double> times) {
    return *std::min_element(times.begin(), times.end());
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// The bytes written to a new file beside `path`, flushed to the disk and
// renamed over it: what any save must do at least.
bool PlainWrite(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".plain";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    return written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

// One line: the median and best time, and the ratio of the medians to the
// reference's with its goal.
void Line(const char* what, const std::vector<double>& times, double megabytes, const char* note) {
    std::printf("  %-34s median %8.1f ms  best %8.1f ms  %7.1f MB/s  %s\n", what, Median(times) * 1e3,
                Best(times) * 1e3, megabytes / Median(times), note);
}
void Ratio(const char* what, const std::vector<double>& times, const std::vector<double>& reference, double goal) {
    std::printf("  ratio: %.2f (goal: at most %.1f)  %s: median against median of %zu runs; best against best %.2f\n",
                Median(times) / Median(reference), goal, what, times.size(), Best(times) / Best(reference));
}

// A hostile tour: `count` distinct elements with names of over 64
// characters, none of them closed, each of which sends the reader looking
// for its end tag.
std::string LongUnclosedNames(int count) {
    std::string text = "<TOUR><TOURINFO><NAME>Long names</NAME></TOURINFO>";
    const std::string prefix(64, 'N');
    for (int i = 0; i < count; ++i) text += "<" + prefix + std::to_string(i) + ">\r\n";
    return text + "</TOUR>";
}

// Reads the text `runs` times; the best time.
double ReadTime(const std::string& text, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        Run run;
        auto start = Clock::now();
        if (!roamlet::ReadTourText(run.session, text)) std::fprintf(stderr, "the text holds no tour\n");
        times.push_back(Seconds(start));
    }
    return Best(times);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "roamlet-tourfile-bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "limits.vtr").string();

    std::vector<double> build, save, load, plainSave, pugixml, loadProcessor, pugixmlProcessor;
    size_t size = 0;
    {
        Run run;
        run.session.document.Reset(roamlet::bench::GenerateLimitTour());
        run.session.document.SetTourPath(path);
        for (int i = 0; i < runs; ++i) {
            auto start = Clock::now();
            std::string text = roamlet::BuildTourText(run.session.tour());
            build.push_back(Seconds(start));
            size = text.size();
        }
        for (int i = 0; i < runs; ++i) {
            auto start = Clock::now();
            if (!roamlet::SaveTour(run.session, false)) {
                std::fprintf(stderr, "saving %s failed\n", path.c_str());
                return 1;
            }
            save.push_back(Seconds(start));
        }
        // The reference: building the text and a plain write of it.
        const std::string plain = path + ".reference";
        for (int i = 0; i < runs; ++i) {
            auto start = Clock::now();
            const std::string text = roamlet::BuildTourText(run.session.tour());
            if (!PlainWrite(plain, text)) {
                std::fprintf(stderr, "writing %s failed\n", plain.c_str());
                return 1;
            }
            plainSave.push_back(Seconds(start));
        }
    }
    // The reference of loading: pugixml's DOM parse of the same bytes (a
    // fresh copy each run, made before the clock starts).
    std::string file;
    {
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (int i = 0; i < runs; ++i) {
        std::string bytes = file;
        auto start = Clock::now();
        const double processor = ProcessorSeconds();
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer_inplace(bytes.data(), bytes.size());
        pugixml.push_back(Seconds(start));
        pugixmlProcessor.push_back(ProcessorSeconds() - processor);
        if (i == 0 && !parsed) std::fprintf(stderr, "note: pugixml: %s\n", parsed.description());
    }
    for (int i = 0; i < runs; ++i) {
        Run run;
        auto start = Clock::now();
        const double processor = ProcessorSeconds();
        if (!roamlet::OpenTour(run.session, path)) {
            std::fprintf(stderr, "loading %s failed\n", path.c_str());
            return 1;
        }
        load.push_back(Seconds(start));
        loadProcessor.push_back(ProcessorSeconds() - processor);
        if (i == 0 && run.host.boxes != 0) std::fprintf(stderr, "warning: the load showed %d message(s)\n", run.host.boxes);
    }

    // Memory of one load: what the loaded tour keeps, and the peak on top.
    ResetPeak();
    const long before = StatusKb("VmRSS");
    long kept = 0;
    long peak = 0;
    {
        Run run;
        roamlet::OpenTour(run.session, path);
        malloc_trim(0);
        kept = StatusKb("VmRSS") - before;
        peak = StatusKb("VmHWM") - before;
    }

    const double mb = static_cast<double>(size) / 1e6;
    std::printf("tour at every limit: %zu bytes (%.1f MB), %d runs\n", size, mb, runs);
    Line("build text", build, mb, "");
    Line("save", save, mb, "(the program's safe save)");
    Line("build text and plain write", plainSave, mb, "(write, flush to disk, rename)");
    Ratio("save against build and plain write", save, plainSave, 1.2);
    Line("load", load, mb, "(read, parse, connections, set-up)");
    Line("pugixml DOM parse", pugixml, mb, "(load_buffer_inplace, default options)");
    Ratio("load against pugixml", load, pugixml, 1.5);
    // The same in processor time, which a busy machine disturbs less.
    std::printf("  processor time: load median %.1f ms, pugixml median %.1f ms, ratio %.2f\n",
                Median(loadProcessor) * 1e3, Median(pugixmlProcessor) * 1e3,
                Median(loadProcessor) / Median(pugixmlProcessor));
    std::printf("  memory      model %.1f MB, peak while loading %.1f MB, above the model %.1f MB = %.2f x file size\n",
                kept / 1024.0, peak / 1024.0, (peak - kept) / 1024.0, (peak - kept) * 1024.0 / static_cast<double>(size));

    // Reading stays linear in the file's size whatever its element names.
    std::printf("distinct unclosed elements with names of over 64 characters, best of %d runs\n", runs);
    for (int count : {12000, 42000}) {
        const std::string text = LongUnclosedNames(count);
        const double seconds = ReadTime(text, runs);
        const double megabytes = static_cast<double>(text.size()) / 1e6;
        std::printf("  %6d elements %6.2f MB  read %8.1f ms  %8.1f MB/s\n", count, megabytes, seconds * 1e3,
                    megabytes / seconds);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
