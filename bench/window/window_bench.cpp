// Opening a tour at every limit: read alone, as the command-line tool does,
// and in the editor's window (offscreen) until its tree and map are drawn.
// The window should take at most 1.3 times as long. The two are timed in
// turns, so that a busy machine slows both alike; the figures are the
// median and the best of RUNS (default 9, at least 9).
//
//   window_bench [RUNS]
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "bench/tourfile/generate_tour.h"
#include "tests/support/scripted_host.h"
#include "app/document/open_tour.h"
#include "tourfile/tour_writer.h"
#include "ui/main/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace roamlet;

double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr double Goal = 1.3;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(9, std::atoi(argv[1])) : 9;

    // The tour without map pictures: the figures are of the tour, not of
    // decoding pictures.
    Tour tour = bench::GenerateLimitTour(ROAMLET_SOURCE_DATA_DIR);
    for (TourLevel& level : tour.Levels) level.Map.clear();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("roamlet-window-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "limits.vtr").string();
    std::ofstream(path, std::ios::binary) << BuildTourText(tour);

    std::vector<double> read, window;
    auto readAlone = [&] {
        test::ScriptedHost host;
        MemorySettingsStore store;
        Session session(host, store);
        const auto start = Clock::now();
        if (!OpenTour(session, path)) return false;
        read.push_back(Milliseconds(start));
        return true;
    };
    auto openInWindow = [&] {
        test::ScriptedHost host;
        MemorySettingsStore store;
        MainWindow main(host, store, ROAMLET_SOURCE_DATA_DIR);
        main.StartUp();
        QApplication::processEvents();
        const auto start = Clock::now();
        if (!main.OpenTourFile(path)) return false;
        QApplication::processEvents();
        window.push_back(Milliseconds(start));
        main.session().document.MarkSaved();
        return true;
    };
    // One of each per round, in alternating order, so that neither always
    // follows the other's freeing of a whole tour.
    for (int i = 0; i < runs; ++i) {
        const bool ok = i % 2 == 0 ? readAlone() && openInWindow() : openInWindow() && readAlone();
        if (!ok) return 1;
    }
    std::filesystem::remove_all(folder);
    const double r = Median(read), w = Median(window);
    std::printf("Tour at every limit (%d locations), %d runs\n", tour.LocationCount(), runs);
    std::printf("read alone        median %8.1f ms  best %8.1f ms\n", r, Best(read));
    std::printf("opened in window  median %8.1f ms  best %8.1f ms\n", w, Best(window));
    std::printf("ratio: %.2f (median; best %.2f) (goal: at most %.1f)\n", w / r, Best(window) / Best(read), Goal);
    return 0;
}
