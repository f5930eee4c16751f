// Cutting the eight views of a location from a 360-degree photograph:
// opening an 8000 x 4000 picture and writing eight 1024 x 768 JPEG views,
// beside decoding the picture alone, each run in a process of its own so
// that its peak memory (VmHWM) is its own. The aim is under 1 s and 300 MB
// on two cores. The picture is written first (untimed): colour bands with
// noise, so that it compresses like a photograph.
//
//   panorama_bench [RUNS]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <vips/vips.h>

#include "photos/panorama_views.h"

namespace {

using namespace roamlet;
using Clock = std::chrono::steady_clock;

// The size of the synthetic picture; WritePicture holds its raw pixels as 8000 * 4000 * 3 =
// 96,000,000 bytes.
constexpr int kWidth = 8000, kHeight = 4000;

// What a child sends back through the pipe as raw bytes, so it must stay a plain struct; an Ms of
// -1 marks a failed or lost run.
struct Figures {
    double Ms = 0;
    double PeakMb = 0;
};

// Reads the calling process's own VmHWM, given in kB after the six-character "VmHWM:" prefix; atof
// skips the spaces and stops at " kB", and dividing by 1024 gives MB. Returns 0 when the line is
// absent.
double PeakMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

// Runs the work in a child process; its time and peak memory, or -1 ms
// when it failed.
Figures InChild(const std::function<bool()>& work) {
    int channel[2];
    // Without a pipe no figures can come back, so the run counts as failed.
    if (::pipe(channel) != 0) return {-1, 0};
    // Each run gets a fresh process, so its VmHWM starts from the small parent rather than from
    // earlier runs.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const Clock::time_point start = Clock::now();
        const bool done = work();
        // PeakMb is read after the work so that the peak includes it.
        Figures figures{std::chrono::duration<double, std::milli>(Clock::now() - start).count(), PeakMb()};
        if (!done) figures.Ms = -1;
        // The exit code only tells whether the whole struct went into the pipe; _exit skips atexit
        // handlers and stdio flushing inherited from the parent.
        const ssize_t written = ::write(channel[1], &figures, sizeof figures);
        ::_exit(written == sizeof figures ? 0 : 1);
    }
    ::close(channel[1]);
    Figures figures{-1, 0};
    // A failed fork or a short read (the child died before writing) gives -1.
    if (child < 0 || ::read(channel[0], &figures, sizeof figures) != sizeof figures) figures = {-1, 0};
    ::close(channel[0]);
    int status = 0;
    // Reaps the child; its exit status is not examined, because success is judged by the bytes
    // read.
    if (child > 0) ::waitpid(child, &status, 0);
    return figures;
}

bool WritePicture(const std::string& path) {
    // libvips is initialised only inside the children that use it, never in the parent.
    if (vips_init("panorama_bench") != 0) return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
    // Fixed seed, so every run of the benchmark writes the same picture.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 12);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Splits the width into eight vertical bands numbered 0 to 7, e.g. x = 4500 gives
            // 36000 / 8000 = 4.
            const int band = x * 8 / kWidth;
            unsigned char* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 3];
            // A smooth shade between about 28 and 228 that varies along both axes.
            const double shade = 128 + 60 * std::sin(y * 0.01) + 40 * std::cos(x * 0.003);
            // Bit c of the band shifts channel c by +25 or -25 before the noise; band 5 (binary
            // 101) lifts red and blue and lowers green; the result is clamped to 0..255.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<unsigned char>(
                    std::clamp(shade + ((band >> c) & 1) * 50 - 25 + noise(random), 0.0, 255.0));
        }
    }
    // The image wraps the buffer without copying it, so pixels must outlive it until the unref.
    VipsImage* image = vips_image_new_from_memory(pixels.data(), pixels.size(), kWidth, kHeight, 3, VIPS_FORMAT_UCHAR);
    // JPEG quality 90; the nullptr ends the option list.
    const int failed = vips_jpegsave(image, path.c_str(), "Q", 90, nullptr);
    g_object_unref(image);
    return failed == 0;
}

bool DecodeAlone(const std::string& path) {
    if (vips_init("panorama_bench") != 0) return false;
    VipsImage* loaded = nullptr;
    // Sequential access lets libvips decode in a single pass from top to bottom.
    if (vips_jpegload(path.c_str(), &loaded, "access", VIPS_ACCESS_SEQUENTIAL, nullptr) != 0) return false;
    // Copying to memory forces the whole picture to be decoded, which is the reference cost for
    // cutting; the copy is freed at once and only its success is reported.
    VipsImage* decoded = vips_image_copy_memory(loaded);
    g_object_unref(loaded);
    if (decoded) g_object_unref(decoded);
    return decoded != nullptr;
}

bool CutEight(const std::string& path, const std::filesystem::path& out) {
    Panorama panorama;
    if (!panorama.Open(path)) return false;
    ViewSettings settings;
    settings.Width = 1024;
    settings.Height = 768;
    // Facings 0 to 7 become view0.jpg to view7.jpg in the run's folder; the first failed view ends
    // the run as failed.
    for (int facing = 0; facing < 8; ++facing)
        if (!panorama.WriteView(facing, settings, (out / ("view" + std::to_string(facing) + ".jpg")).string()))
            return false;
    return true;
}

// Takes the runs by value, so sorting leaves the caller's order alone; after sorting, front is the
// best time and index size / 2 the median (the upper middle for an even count, e.g. index 2 of 4);
// the peak is the largest of all runs. Needs at least one run.
void Report(const char* what, std::vector<Figures> runs) {
    std::ranges::sort(runs, {}, &Figures::Ms);
    double peak = 0;
    for (const Figures& f : runs) peak = std::max(peak, f.PeakMb);
    std::printf("%-26s best %7.1f ms   median %7.1f ms   peak memory %6.1f MB\n", what, runs.front().Ms,
                runs[runs.size() / 2].Ms, peak);
}

}  // namespace

int main(int argc, char** argv) {
    // Five runs by default; a count of zero, a negative count or a non-number becomes one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The process id in the name keeps simultaneous benchmarks apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("roamlet-panorama-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string picture = (folder / "panorama.jpg").string();
    // Written in a child as well, so the parent never holds the picture's pixels; only failure is
    // checked.
    if (InChild([&] { return WritePicture(picture); }).Ms < 0) {
        std::fprintf(stderr, "panorama_bench: the picture could not be written\n");
        return 1;
    }
    std::printf("picture: %d x %d, %.1f MB of JPEG; %d runs each, every run a process of its own\n", kWidth, kHeight,
                std::filesystem::file_size(picture) / 1e6, runs);

    std::vector<Figures> decode, cut;
    for (int i = 0; i < runs; ++i) {
        // Decoding and cutting alternate in each round, so a slow spell of the machine falls on
        // both.
        decode.push_back(InChild([&] { return DecodeAlone(picture); }));
        cut.push_back(InChild([&] { return CutEight(picture, folder); }));
        // A single failed run ends the benchmark with no figures.
        if (decode.back().Ms < 0 || cut.back().Ms < 0) {
            std::fprintf(stderr, "panorama_bench: a run failed\n");
            return 1;
        }
    }
    Report("decode the picture alone", decode);
    Report("open and cut 8 views", cut);
    auto median = [](std::vector<Figures> v) {
        std::ranges::sort(v, {}, &Figures::Ms);
        return v[v.size() / 2].Ms;
    };
    // The ratios compare cutting with decoding, e.g. a best of 600 ms against 200 ms prints 3.00.
    const double bestCut = std::ranges::min(cut, {}, &Figures::Ms).Ms;
    const double bestDecode = std::ranges::min(decode, {}, &Figures::Ms).Ms;
    std::printf("cutting / decoding        best %.2f   median %.2f\n", bestCut / bestDecode,
                median(cut) / median(decode));
    double peak = 0;
    // The memory aim uses the highest peak of the cutting runs only, beside their median time.
    for (const Figures& f : cut) peak = std::max(peak, f.PeakMb);
    std::printf("aim: under 1000 ms and 300 MB: %s\n", median(cut) < 1000 && peak < 300 ? "met" : "NOT met");
    // Removes the picture and the views together with the folder.
    std::filesystem::remove_all(folder);
    return 0;
}
