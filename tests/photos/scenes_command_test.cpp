// roamlet-cli scenes-360 on synthetic 360-degree photographs, run as the
// user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "photos/panorama_fixture.h"
#include "photos/panorama_views.h"
#include "support/cli_runner.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

using test::ReadBytes;
using test::TempFolder;

// One location, Market Square, with an old East photograph that the eight cut scenes replace.
const char* const kTour =
    "<TOUR><VERSION>2</VERSION><LEVEL><NAME>Town</NAME>"
    "<LOCATION><NAME>Market Square</NAME><X>10</X><Y>20</Y><EAST><PHOTO>old.jpg</PHOTO></EAST></LOCATION>"
    "</LEVEL></TOUR>";

// The default views and the eight facings in compass order. Each file is named "<location>
// <facing>.jpg", in a folder named from the tour's file name, relative to the tour's folder.
const char* const kPlan =
    "Views: 640 x 480, 75 degrees wide, pitch 0, quality 85\n"
    "North\tOld Town photos/Market Square North.jpg\n"
    "Northeast\tOld Town photos/Market Square Northeast.jpg\n"
    "East\tOld Town photos/Market Square East.jpg\n"
    "Southeast\tOld Town photos/Market Square Southeast.jpg\n"
    "South\tOld Town photos/Market Square South.jpg\n"
    "Southwest\tOld Town photos/Market Square Southwest.jpg\n"
    "West\tOld Town photos/Market Square West.jpg\n"
    "Northwest\tOld Town photos/Market Square Northwest.jpg\n";

// The tour lies in a subfolder, with a space in its name, apart from the picture; photos is where
// the scenes are expected to go.
class Scenes360 : public ::testing::Test {
protected:
    TempFolder folder;
    std::string tour = folder / "tour/Old Town.vtr";
    std::string picture = folder / "pano.jpg";
    std::string photos = folder / "tour/Old Town photos";

    void SetUp() override {
        std::filesystem::create_directories(folder / "tour");
        test::WriteBytes(tour, kTour);
    }

    test::CliResult Run(const std::string& options) {
        // The location is given in lower case, yet the output names Market Square, so it is
        // matched without regard to letter case.
        return test::RunCli(folder, "scenes-360 " + test::ShellQuote(tour) + " " + test::ShellQuote(picture) +
                                        " --location 'market square' " + options);
    }

    // Nothing written beside the tour, the tour as it was.
    void ExpectUnchanged() {
        EXPECT_EQ(ReadBytes(tour), kTour);
        EXPECT_FALSE(std::filesystem::exists(photos));
        // No .bak file shows the tour was not saved over.
        EXPECT_FALSE(std::filesystem::exists(tour + ".bak"));
    }
};

TEST_F(Scenes360, ADryRunPrintsThePlanAndWritesNothing) {
    test::PanoramaTags tags;
    tags.MarkEquirectangular = true;
    // A recorded heading of 90 is reported as north lying 90 degrees from the left edge.
    tags.PoseHeading = 90;
    test::WritePanorama(picture, 800, 400, 90, tags);
    const test::CliResult r = Run("--dry-run");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, std::string("pano.jpg: 800 x 400 pixels, marked as a 360-degree photograph\n"
                                 "North: 90 degrees from the left edge, from the heading the picture records\n") +
                         kPlan + "8 scenes of Market Square to write (nothing written, not saved).\n");
    EXPECT_EQ(r.err, "");
    ExpectUnchanged();
}

TEST_F(Scenes360, NorthComesFromTheAuthorThePictureOrTheLeftEdge) {
    struct Case {
        const char* what;
        test::PanoramaTags tags;
        const char* options;
        const char* north;   // the lines after the picture's, up to the views
    };
    test::PhotoTags Towards10, MagneticSouth;
    Towards10.Direction = 10;
    MagneticSouth.Direction = 200;
    MagneticSouth.Magnetic = true;
    // Each case drops one source: --north wins over a recorded heading, the heading wins over the
    // image direction, and with neither the left edge is used with a note. In the magnetic case
    // the expected 340 equals 180 − 200 wrapped into 0 to 360.
    const Case cases[] = {
        {"given", {true, 90, Towards10}, "--north 12.5", "North: 12.5 degrees from the left edge, as given\n"},
        {"heading", {true, 90, Towards10}, "", "North: 90 degrees from the left edge, from the heading the picture records\n"},
        {"magnetic direction", {false, std::nullopt, MagneticSouth}, "",
         "North: 340 degrees from the left edge, from the picture's image direction (magnetic north, used as "
         "recorded)\n"},
        {"nothing", {}, "",
         "North: the left edge of the picture (it does not say where north is)\n"
         "Note: give --north with the column (in degrees from the left edge) that faces north to turn the views.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WritePanorama(picture, 400, 200, 0, c.tags);
        const test::CliResult r = Run(std::string("--dry-run ") + c.options);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Only the lines between the picture's line and "Views:" are compared.
        const size_t start = r.out.find('\n') + 1;
        EXPECT_EQ(r.out.substr(start, r.out.find("Views:") - start), c.north);
    }
}

TEST_F(Scenes360, WritesTheViewsAndSavesTheTour) {
    test::WritePanorama(picture, 800, 400, 0);
    // Every view option is changed from its default, and each written view is read back to check
    // its 320 x 240 size.
    const test::CliResult r = Run("--size 320x240 --fov 90 --pitch -10 --quality 70");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Views: 320 x 240, 90 degrees wide, pitch -10, quality 70\n"), std::string::npos);
    EXPECT_NE(r.out.find("8 scenes of Market Square written and saved.\n"), std::string::npos) << r.out;
    const std::string saved = ReadBytes(tour);
    for (const char* facing : {"North", "East", "Northwest"}) {
        const std::string reference = std::string("Old Town photos/Market Square ") + facing + ".jpg";
        EXPECT_NE(saved.find("<PHOTO>" + reference + "</PHOTO>"), std::string::npos) << facing;
        const PanoramaInfo view = ReadPanoramaInfo(folder / ("tour/" + reference));
        EXPECT_EQ(view.Width, 320);
        EXPECT_EQ(view.Height, 240);
    }
    // The old East photograph is no longer referenced, and the .bak holds the tour as first
    // written.
    EXPECT_EQ(saved.find("old.jpg"), std::string::npos);
    EXPECT_EQ(ReadBytes(tour + ".bak"), kTour);
    // Again: the files there are not written over.
    const test::CliResult again = Run("--size 320x240");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // A second run finds the first files in place and writes "… North 2.jpg" and so on, leaving 16
    // files: eight from each run.
    EXPECT_NE(again.out.find("North\tOld Town photos/Market Square North 2.jpg\n"), std::string::npos) << again.out;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(photos), {}), 16);
}

TEST_F(Scenes360, RefusesPicturesAndOptionsItCannotUse) {
    struct Case {
        const char* what;
        int width, height;       // of the picture written; 0 for `bytes`
        std::string bytes;
        const char* options;
        int exitCode;
        const char* err;
    };
    // Option values out of range exit with 2 and the "roamlet-cli:" prefix, while pictures that
    // cannot be used exit with 1. Neither prints anything on standard output or changes the tour.
    const Case cases[] = {
        {"not 2:1", 400, 300, "", "", 1,
         "pano.jpg is 400 x 300 pixels: not twice as wide as high, nor marked as a 360-degree photograph. Give "
         "--force to cut it all the same.\n"},
        {"not a JPEG", 0, 0, "GIF89a", "", 1, "pano.jpg is not a JPEG picture.\n"},
        {"field of view", 400, 200, "", "--fov 30", 2, "roamlet-cli: --fov takes a number from 45 to 120, not 30\n"},
        {"pitch", 400, 200, "", "--pitch 31", 2, "roamlet-cli: --pitch takes a number from -30 to 30, not 31\n"},
        {"quality", 400, 200, "", "--quality 0", 2, "roamlet-cli: --quality takes a number from 1 to 100, not 0\n"},
        {"size", 400, 200, "", "--size 640", 2,
         "roamlet-cli: --size takes WIDTHxHEIGHT in whole pixels from 16 to 8192, not 640\n"},
        {"north", 400, 200, "", "--north -1", 2, "roamlet-cli: --north takes a number from 0 to 360, not -1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.width)
            test::WritePanorama(picture, c.width, c.height, 0);
        else
            test::WriteBytes(picture, c.bytes);
        const test::CliResult r = Run(c.options);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        ExpectUnchanged();
    }
    // A cut-short picture passes the look at its size, but not decoding.
    test::WritePanorama(picture, 400, 200, 0);
    const std::string whole = ReadBytes(picture);
    // Half the bytes of a good 400 x 200 picture are kept.
    test::WriteBytes(picture, whole.substr(0, whole.size() / 2));
    test::CliResult r = Run("");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "pano.jpg is cut short: the picture in it is incomplete.\n");
    ExpectUnchanged();
    // A picture of another shape is cut when asked.
    test::WritePanorama(picture, 400, 300, 0);
    // --force lets the 400 x 300 picture through; with --dry-run, only the first line of the
    // report is checked.
    r = Run("--force --dry-run");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "pano.jpg: 400 x 300 pixels, cut as a 360-degree photograph as asked");
}

}  // namespace
}  // namespace roamlet
