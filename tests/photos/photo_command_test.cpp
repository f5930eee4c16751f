// roamlet-cli import-photos on a street of photographs, run as the user would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "photos/panorama_fixture.h"
#include "photos/photo_fixture.h"
#include "support/cli_runner.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

using test::CliResult;
using test::ReadBytes;
using test::ShellQuote;
using test::StreetShot;
using test::TempFolder;

// Level 1 a square kilometre; level 2 a map 100 m wide and 200 m high with
// East at the top.
const char* const kTour =
    "<TOUR><VERSION>2</VERSION><LEVEL><NAME>Town</NAME></LEVEL>"
    "<LEVEL><NAME>High Street</NAME><MAPORIENTATION>2</MAPORIENTATION><MAPWIDTH>100</MAPWIDTH>"
    "<MAPWIDTHUNITS>0</MAPWIDTHUNITS><MAPHEIGHT>200</MAPHEIGHT><MAPHEIGHTUNITS>0</MAPHEIGHTUNITS></LEVEL></TOUR>";

// The plan the import prints for the street that WriteStreet lays out: one tab-separated line per
// location with its name, map position and the photograph chosen for each facing, then one line
// per photograph left out, with the reason. With the anchor at 50, 90 on level 2 (200 m high, East
// at the top), each 20 m east moves a place up by 10, so 50, 90 becomes 50, 80. far.jpg, 250 m
// east, lands at 90 − 125 = −35.
const char* const kStreetPlan =
    "Street 1\t50, 90\tNorth: p0-n.jpg\tEast: p0-e.jpg\tSouth: p0-s.jpg\n"
    "Street 2\t50, 80\tNorth: p1-n.jpg\tEast: p1-e.jpg\tSoutheast: p1-se.jpg\tWest: p1-w.jpg\n"
    "Street 3\t50, 70\tSouth: p2-s.jpg\tWest: p2-w.jpg\n"
    "Street 4\t50, 60\tNorth: p3-n.jpg\tEast: p3-e2.jpg\n"
    "Street 5\t50, 50\tNortheast: p4-ne.jpg\tSouthwest: p4-sw.jpg\n"
    "Left out\tnodir.jpg\tno direction\n"
    "Left out\tnogps.jpg\tno position\n"
    "Left out\tfar.jpg\toutside the map at (50%, -35%)\n"
    "Left out\tp3-e1.jpg\tsame facing as p3-e2.jpg\n";

// Members are initialised in declaration order, so folder must stay above tour and street, whose
// initialisers take their paths from it.
class ImportPhotos : public ::testing::Test {
protected:
    TempFolder folder;
    std::string tour = folder / "t.vtr";
    std::string street = folder / "Street";

    // Each test starts from a fresh copy of the two-level tour and the seventeen street
    // photographs.
    void SetUp() override {
        test::WriteBytes(tour, kTour);
        test::WriteStreet(street);
    }

    // The tour and street paths are shell-quoted as single words, while the options are appended
    // as they are, so the shell splits them into separate arguments.
    CliResult Run(const std::string& options) {
        return test::RunCli(folder, "import-photos " + ShellQuote(tour) + " " + ShellQuote(street) + " " + options);
    }
};

TEST_F(ImportPhotos, ADryRunPrintsThePlanAndLeavesTheTour) {
    // The anchor ties latitude 51.5, longitude -0.1 to map position 50, 90, where Street 1 is
    // placed.
    const CliResult r = Run("--level 2 --anchor 51.5,-0.1@50,90 --dry-run");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, std::string(kStreetPlan) + "5 locations to add (not saved).\n");
    EXPECT_EQ(ReadBytes(tour), kTour);
}

TEST_F(ImportPhotos, ARealRunSavesATourThatLoadsCleanly) {
    // The same options in another order, with --radius 5 added, print the same plan as the dry
    // run.
    const CliResult r = Run("--anchor 51.5,-0.1@50,90 --radius 5 --level 2");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, std::string(kStreetPlan) + "5 locations added.\n");
    const std::string saved = ReadBytes(tour);
    EXPECT_NE(saved.find("<NAME>Street 5</NAME>"), std::string::npos);
    // The photographs lie in the tour's folder: named relative to it.
    EXPECT_NE(saved.find("<PHOTO>Street/p1-se.jpg</PHOTO>"), std::string::npos);
    EXPECT_EQ(ReadBytes(tour + ".bak"), kTour);

    // check, compile and navigation run on the saved tour as separate commands; empty output from
    // check and navigation means they report nothing about it.
    const CliResult check = test::RunCli(folder, "check " + ShellQuote(tour));
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_EQ(check.out, "");
    // The street compiles, every place can be reached, and the buttons lead along it.
    const CliResult compiled =
        test::RunCli(folder, "compile " + ShellQuote(tour) + " --output " + ShellQuote(folder / "site"));
    EXPECT_EQ(compiled.exitCode, 0) << compiled.out << compiled.err;
    const CliResult navigation = test::RunCli(folder, "navigation " + ShellQuote(tour));
    EXPECT_EQ(navigation.out, "");
    // location1e.htm is expected to link ahead to location2e.htm, the page of the next place along
    // the street.
    EXPECT_NE(ReadBytes(folder / "site/location1e.htm").find("<A HREF=\"location2e.htm\">Go forward</A> to Street 2"),
              std::string::npos);
    // Importing again adds five more, numbered on.
    const CliResult again = Run("--level 2 --anchor 51.5,-0.1@50,90 --dry-run");
    // Five locations exist after the first run, so the first new one is Street 6, again at 50, 90
    // where the anchor puts it.
    EXPECT_NE(again.out.find("Street 6\t50, 90"), std::string::npos) << again.out;
}

// Usage errors exit with 2 and the "roamlet-cli:" prefix; a level the tour lacks exits with 1.
TEST_F(ImportPhotos, WrongLinesAndLimitsAreRefused) {
    struct Case {
        const char* options;
        int exitCode;
        const char* err;
    };
    for (const Case& c : {
             // A line without --anchor gets the usage line. An anchor with only a latitude, and
             // level 0, are refused as bad options. Level 3 is refused because the tour has two
             // levels.
             Case{"--level 2 --recursive --dry-run", 2, "roamlet-cli: expected TOUR FOLDER --level N --anchor LAT,LON@X,Y\n"},
             Case{"--level 2 --anchor 51.5@50,90", 2, "roamlet-cli: unknown or incomplete option --anchor\n"},
             Case{"--level 0 --anchor 51.5,-0.1@50,90", 2, "roamlet-cli: unknown or incomplete option --level\n"},
             Case{"--level 3 --anchor 51.5,-0.1@50,90", 1, "The tour has no level 3.\n"},
         }) {
        const CliResult r = Run(c.options);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.options;
        EXPECT_EQ(r.err, c.err) << c.options;
    }
    EXPECT_EQ(ReadBytes(tour), kTour);
}

// A 360-degree photograph among the street's makes a location of its own,
// cut into eight scenes beside the tour once the import is no dry run.
TEST_F(ImportPhotos, APanoramaBecomesALocationWithEightScenes) {
    test::PanoramaTags tags;
    tags.MarkEquirectangular = true;
    tags.PoseHeading = 0;
    StreetShot place;
    // The panorama stands 100 m east of the first place, which the plan puts at 50, 90 − 50 = 40,
    // after Street 5 at 80 m.
    place.East = 100;
    tags.Exif.Latitude = test::ShotLatitude(place);
    tags.Exif.Longitude = test::ShotLongitude(place);
    test::WritePanorama(street + "/pano.jpg", 400, 200, 180, tags);
    std::string plan = kStreetPlan;
    // The expected line is inserted before the first "Left out" line, so it follows the five
    // street locations.
    plan.insert(plan.find("Left out"), "Street 6\t50, 40\t360\u00B0 photograph: pano.jpg\n");

    const CliResult dry = Run("--level 2 --anchor 51.5,-0.1@50,90 --dry-run");
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(dry.out, plan + "6 locations to add (not saved).\n");
    // "t photos", named from the tour file t.vtr, is where the cut scenes go; a dry run must not
    // create it.
    EXPECT_FALSE(std::filesystem::exists(folder / "t photos"));

    const CliResult r = Run("--level 2 --anchor 51.5,-0.1@50,90");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, plan + "6 locations added.\n");
    const std::string saved = ReadBytes(tour);
    for (const char* facing : {"North", "Southeast", "Northwest"}) {
        // Scenes are named "<location> <facing>.jpg" and referenced relative to the tour's folder.
        const std::string reference = std::string("t photos/Street 6 ") + facing + ".jpg";
        EXPECT_NE(saved.find("<PHOTO>" + reference + "</PHOTO>"), std::string::npos) << facing;
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / reference)) << facing;
    }
    // The panorama itself is not referenced, while the ordinary street photographs still are.
    EXPECT_EQ(saved.find("pano.jpg"), std::string::npos);
    EXPECT_NE(saved.find("<PHOTO>Street/p1-se.jpg</PHOTO>"), std::string::npos);
}

// A 360-degree photograph that cannot be cut stops the import before
// anything is written or saved.
TEST_F(ImportPhotos, APanoramaThatCannotBeCutChangesNothing) {
    test::PanoramaTags tags;
    tags.Exif.Latitude = test::StreetLatitude;
    tags.Exif.Longitude = test::StreetLongitude;
    const std::string pano = street + "/pano.jpg";
    test::WritePanorama(pano, 400, 200, 0, tags);
    const std::string whole = ReadBytes(pano);
    // The file is truncated to three quarters of its bytes. This one bad panorama makes the whole
    // import fail with exit 1 instead of being left out.
    test::WriteBytes(pano, whole.substr(0, whole.size() * 3 / 4));
    const CliResult r = Run("--level 2 --anchor 51.5,-0.1@50,90");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "pano.jpg is cut short: the picture in it is incomplete.\n");
    EXPECT_EQ(ReadBytes(tour), kTour);
    EXPECT_FALSE(std::filesystem::exists(folder / "t photos"));
}

// What was added is told only once it is saved.
TEST_F(ImportPhotos, AReadOnlyTourIsNotSavedOverAndNothingIsSaidAdded) {
    // Mode 0444 makes the tour read-only, and ASSERT ends the test if chmod fails. The plan is
    // still printed, but no "added" line follows it.
    ASSERT_EQ(::chmod(tour.c_str(), 0444), 0);
    const CliResult r = Run("--level 2 --anchor 51.5,-0.1@50,90");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, kStreetPlan);
    EXPECT_NE(r.err.find("is read-only"), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(tour), kTour);
}

}  // namespace
}  // namespace roamlet
