// Importing a folder of photographs: listing the folder, reading every
// photograph's EXIF data, planning the locations and adding them, each
// timed. Only the metadata is read, so reading should cost little more than
// listing; the aim is under 2 s for 1,000 photographs in all. The folder is
// written first (250 places, four directions each), untimed.
//
//   photo_bench [PHOTOS]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/document/photo_import.h"
#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "photos/photo_fixture.h"
#include "photos/photo_metadata.h"
#include "support/scripted_host.h"

namespace {

using namespace roamlet;
using Clock = std::chrono::steady_clock;

// Milliseconds elapsed since start on the steady clock.
double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

}  // namespace

int main(int argc, char** argv) {
    // A thousand photographs by default, and at least one.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("roamlet-photo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Metres per degree of latitude from the mean Earth radius, about 111,195 m.
    const double metresPerDegree = 6371008.8 * 3.14159265358979 / 180;
    for (int i = 0; i < count; ++i) {
        // Four photographs share each place, e.g. photographs 0 to 3 belong to place 0.
        const int place = i / 4;
        test::PhotoTags tags;
        // Places lie on a grid of 16 columns, 20 m apart; place 17 falls in row 1, column 1, 20 m
        // north and 20 m east of the first. Longitude is divided by cos(51.5 degrees) so that a
        // step is also 20 m east.
        tags.Latitude = 51.5 + (place / 16) * 20 / metresPerDegree;
        tags.Longitude = -0.1 + (place % 16) * 20 / (metresPerDegree * std::cos(51.5 * 3.14159265358979 / 180));
        // The four photographs of a place face 3, 93, 183 and 273 degrees.
        tags.Direction = (i % 4) * 90 + 3;
        char name[32];
        // Zero-padded names such as photo00042.jpg.
        std::snprintf(name, sizeof name, "photo%05d.jpg", i);
        test::WritePhoto((folder / name).string(), tags);
    }

    Clock::time_point start = Clock::now();
    // Listing is timed alone as the baseline against which reading EXIF is compared.
    const size_t listed = ListPhotoFiles(folder.string(), false).size();
    const double listMs = Since(start);

    start = Clock::now();
    const std::vector<PhotoRecord> photos = ReadFolderPhotos(folder.string(), false);
    const double readMs = Since(start);

    test::ScriptedHost host;
    MemorySettingsStore store;
    Session session(host, store);
    Tour tour;
    TourLevel& level = tour.Levels.emplace_back();
    level.MapWidth = level.MapHeight = 1;   // a square kilometre
    session.document.Reset(tour);
    PhotoLayoutOptions options;
    options.BaseName = "Bench";
    start = Clock::now();
    const PhotoPlan plan = PlanPhotoLocations(session.tour(), photos, {51.5, -0.1, 10, 90}, options);
    const double planMs = Since(start);
    start = Clock::now();
    const size_t added = ImportPhotoPlan(session, plan).size();
    const double importMs = Since(start);

    std::printf("list the folder     %8.1f ms   %zu photographs\n", listMs, listed);
    // The 0.001 ms floor avoids dividing by zero when listing takes no measurable time.
    std::printf("read their EXIF     %8.1f ms   (%.1f times the listing)\n", readMs, readMs / std::max(listMs, 0.001));
    std::printf("plan the locations  %8.1f ms   %zu locations, %zu left out\n", planMs, plan.Locations.size(),
                plan.LeftOut.size());
    std::printf("add them            %8.1f ms   %zu added\n", importMs, added);
    // The total leaves out listing and is checked against the 2 s aim.
    const double total = readMs + planMs + importMs;
    std::printf("import in all       %8.1f ms%s\n", total, total < 2000 ? "" : "   (over 2 s)");
    std::filesystem::remove_all(folder);
    return 0;
}
