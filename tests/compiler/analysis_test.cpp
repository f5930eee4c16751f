// The report of the check before a compile: each section on small tours
// built here (their pictures in a temporary folder), and the sample tour.
//
// After a deliberate change of the report, regenerate its golden text with
//   ROAMLET_UPDATE_GOLDEN=1 compiler_tests --gtest_filter='SampleTourAnalysis.*'
// and review the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "compiler/analysis.h"
#include "model/cp1252.h"
#include "support/temp_folder.h"
#include "support/test_session.h"
#include "app/document/open_tour.h"

namespace roamlet {
namespace {

namespace fs = std::filesystem;

// The sections' first lines, as the report shows them.
const std::string kInformation =
    "MISSING INFORMATION:\r\nYou have not provided the details listed below. They are not essential, but if you "
    "fill them in it will greatly enhance your tour.\r\n";
// Each section starts with its heading line, and its list items follow as "\r\n - name".
const std::string kButtons =
    "MISSING BUTTONS:\r\nYou have not provided images for one or more of the buttons that visitors will use to "
    "navigate around your tour. (If you do not wish to use buttons, please specify this in the 'Layout' section of "
    "the Appearance dialogue box.)\r\n";
const std::string kFeatures =
    "UNUSED FEATURES:\r\nThe features listed below are not selected to appear on any page in the tour.\r\n";
const std::string kLocations =
    "EMPTY LOCATIONS:\r\nThe location(s) listed below will not be included on your tour because they are empty. "
    "You should provide a photograph of at least one scene at each location.\r\n";
const std::string kLevels = "EMPTY LEVELS:\r\nThe level(s) listed below do not contain any valid locations.\r\n";
const std::string kNoLocations = "NO LOCATIONS:\r\nThe tour does not contain any valid locations.\r\n";
const std::string kMaps =
    "MISSING MAPS:\r\nThe level(s) listed below do not have maps. A map is not essential, but it will greatly "
    "enhance your tour.\r\n";
const std::string kInfoPages =
    "EMPTY INFORMATION PAGES:\r\nThe information page(s) listed below will not be included on your tour because "
    "they are empty. You must provide some text and/or an illustration for each information page.\r\n";
const std::string kBusinesses =
    "EMPTY BUSINESSES:\r\nThe business(es) listed below will not be included in your tour, because you have not "
    "provided any information about them.\r\n";
const std::string kLinks =
    "ABSENT LINKS:\r\nThe link(s) listed below will not be included in your tour, because you have not specified "
    "the address that they point to, or you have not selected any pages on which they should appear.\r\n";
// This separates consecutive sections of the report; the report has no trailing gap.
const std::string kGap = "\r\n\r\n\r\n";

TourLevel Level(const std::string& name, const std::string& map = {}) {
    TourLevel l;
    l.Name = name;
    l.Map = map;
    return l;
}

TourInfoPage InfoPage(const std::string& name, const std::string& info, bool allPages, const std::string& pages = {}) {
    TourInfoPage p;
    p.Name = name;
    p.Info = info;
    p.AllPages = allPages;
    p.Pages = pages;
    return p;
}

TourBusiness Business(const std::string& name, const std::string& telephone = {}) {
    TourBusiness b;
    b.Name = name;
    b.Telephone = telephone;
    return b;
}

TourLink Link(const std::string& name, const std::string& target, bool allPages, const std::string& pages = {}) {
    TourLink l;
    l.Name = name;
    l.Target = target;
    l.AllPages = allPages;
    l.Pages = pages;
    return l;
}

ExtraFeature Feature(const std::string& code, bool allPages, const std::string& pages = {}) {
    ExtraFeature f;
    f.FeatureCode = code;
    f.FeatureAllPages = allPages;
    f.FeaturePages = pages;
    return f;
}

// The photo path is set but no photo file is written. The empty report for the base tour shows
// that a scene counts when it has a photograph path, whether or not that file exists.
TourLocation PhotographedLocation(const std::string& name, int level) {
    TourLocation l;
    l.Name = name;
    l.Level = level;
    l.Scenes[North].ScenePhoto = "Photos/" + name + ".jpg";
    return l;
}

// A tour with nothing to report: two levels with maps, a photographed
// location on each, buttons, an information page, a business known only by
// its telephone number, a link, and every detail filled in. Its pictures
// are files of a temporary folder, given by paths relative to it.
class AnalysisTest : public ::testing::Test {
protected:
    // Six "GIF89a" files stand in for the maps and buttons. The right button is given with a
    // backslash, and the report is still empty, so both separators are accepted. Levels are
    // referred to as 1 and 2.
    AnalysisTest() {
        fs::create_directories(folder / "Maps");
        fs::create_directories(folder / "Buttons");
        for (const char* file : {"Maps/Town.gif", "Maps/Gallery.gif", "Buttons/Left.gif", "Buttons/Right.gif",
                                 "Buttons/Forward.gif", "Buttons/Back.gif"})
            test::WriteBytes(folder / file, "GIF89a");
        TourSettings& s = tour.Settings;
        s.AreaName = "Harbour Town";
        s.TourDescription = "A small fishing port.";
        s.AuthorName = "Jo Tremayne";
        s.NavigationType = 1;
        s.ButtonPicture = {"Buttons/Left.gif", "Buttons\\Right.gif", "Buttons/Forward.gif", "Buttons/Back.gif"};
        tour.Levels.push_back(Level("Town", "Maps/Town.gif"));
        tour.Levels.push_back(Level("Lighthouse Gallery", "Maps/Gallery.gif"));
        tour.Locations.push_back(PhotographedLocation("The Old Harbour", 1));
        tour.Locations.push_back(PhotographedLocation("Lantern Room", 2));
        tour.InfoPages.push_back(InfoPage("Tides", "High water at noon.", true));
        tour.Businesses.push_back(Business("Harbour Taxis", "01234 567800"));
        tour.Links.push_back(Link("Council", "https://example.org/", false, "Links"));
    }

    // Relative picture paths are resolved against the temporary folder.
    std::string Report() const { return AnalyseTour(tour, folder.path()); }

    test::TempFolder folder;
    Tour tour;
};

struct ReportCase {
    const char* name;
    // change edits the fixture's tour before the report is made; expected is the whole report
    // text.
    std::function<void(Tour&, const test::TempFolder&)> change;
    std::string expected;
};

// Shown for a case in the test's listing and its failures: its name, not
// the bytes of the structure.
void PrintTo(const ReportCase& k, std::ostream* out) { *out << k.name; }

const ReportCase kReportCases[] = {
    {"NothingToReport", [](Tour&, const test::TempFolder&) {}, ""},

    // Missing details, in their fixed order.
    {"NoRegionName", [](Tour& t, const test::TempFolder&) { t.Settings.AreaName.clear(); },
     kInformation + "\r\n - The name of the place covered by the tour."},
    {"NoDetailsAtAll",
     [](Tour& t, const test::TempFolder&) {
         // The details are cleared in reverse order, yet the report lists place, description,
         // author, so the order is fixed by the report, not by the edits.
         t.Settings.AuthorName.clear();
         t.Settings.TourDescription.clear();
         t.Settings.AreaName.clear();
     },
     kInformation +
         "\r\n - The name of the place covered by the tour.\r\n - A general description for the tour's home page."
         "\r\n - The name of the tour's author."},

    // Buttons: the section has no list; any one picture missing is enough.
    {"ButtonNotGiven", [](Tour& t, const test::TempFolder&) { t.Settings.ButtonPicture[SlotBack].clear(); }, kButtons},
    {"ButtonFileNotThere",
     [](Tour& t, const test::TempFolder&) { t.Settings.ButtonPicture[SlotLeft] = "Buttons/Gone.gif"; }, kButtons},
    {"ButtonIsAFolder", [](Tour& t, const test::TempFolder&) { t.Settings.ButtonPicture[SlotRight] = "Buttons"; },
     kButtons},
    {"ButtonOnTheWeb",
     [](Tour& t, const test::TempFolder&) { t.Settings.ButtonPicture[SlotForward] = "www.example.org/fwd.gif"; },
     ""},
    {"ButtonByAbsolutePathAndFileAddress",
     [](Tour& t, const test::TempFolder& f) {
         t.Settings.ButtonPicture[SlotLeft] = f / "Buttons/Left.gif";
         t.Settings.ButtonPicture[SlotRight] = "file:///" + (f / "Buttons/Right.gif");
     },
     ""},
    {"NoButtonsWithoutNavigation",
     [](Tour& t, const test::TempFolder&) {
         // With NavigationType 0, empty button pictures are not reported.
         t.Settings.NavigationType = 0;
         t.Settings.ButtonPicture = {};
     },
     ""},

    // Features with code that no page shows; the counter by its name too.
    {"UnusedFeatures",
     [](Tour& t, const test::TempFolder&) {
         // Slots 2 and 3 appear on a page, so only slots 0, 1 and 4 are listed, as Banner, Counter
         // and Extra feature 3.
         auto& f = t.Settings.Features;
         f[0] = Feature("<b>Ferries</b>", false);
         f[1] = Feature("<img src=count>", false);
         f[2] = Feature("<hr>", false, "Home Page");
         f[3] = Feature("<br>", true);
         f[4] = Feature("<p>", false);
     },
     kFeatures + "\r\n - Banner\r\n - Counter\r\n - Extra feature 3"},
    {"FeatureWithoutCodeIsNotReported",
     [](Tour& t, const test::TempFolder&) { t.Settings.Features[2] = Feature("", false); }, ""},

    // Locations without a photograph, and the levels they leave empty.
    {"EmptyLocationEmptiesItsLevel",
     [](Tour& t, const test::TempFolder&) { t.Location(2).Scenes[North].ScenePhoto.clear(); },
     kLocations + "\r\n - Lantern Room" + kGap + kLevels + "\r\n - Lighthouse Gallery"},
    {"NamelessLocationIsLeftOut", [](Tour& t, const test::TempFolder&) { t.Location(1).Name.clear(); },
     kLocations + "\r\n - " + kGap + kLevels + "\r\n - Town"},
    {"HiddenLocationCountsAsIncluded",
     [](Tour& t, const test::TempFolder&) { t.Location(2).Keywords = "//HIDE//"; }, ""},
    {"LevelWithoutLocations",
     [](Tour& t, const test::TempFolder&) { t.Levels.push_back(Level("Cellars", "Maps/Town.gif")); },
     kLevels + "\r\n - Cellars"},
    {"OneLevelWithoutValidLocations",
     [](Tour& t, const test::TempFolder&) {
         // With only one level left and no valid location in it, NO LOCATIONS is reported instead
         // of EMPTY LEVELS.
         t.Levels.pop_back();
         t.Locations.pop_back();
         t.Location(1).Scenes[North].ScenePhoto.clear();
     },
     kLocations + "\r\n - The Old Harbour" + kGap + kNoLocations},
    {"OneLevelWithAValidLocation",
     [](Tour& t, const test::TempFolder&) {
         t.Levels.pop_back();
         t.Locations.pop_back();
     },
     ""},

    // Maps: only a regular file (or a web address) counts.
    {"MissingMaps",
     [](Tour& t, const test::TempFolder&) {
         // An empty map and a map file that does not exist are both reported, in level order.
         t.Level(1).Map.clear();
         t.Level(2).Map = "Maps/Plan.gif";
     },
     kMaps + "\r\n - Town\r\n - Lighthouse Gallery"},
    {"MapIsAFolder", [](Tour& t, const test::TempFolder&) { t.Level(2).Map = "Maps"; },
     kMaps + "\r\n - Lighthouse Gallery"},
    {"MapWithAWindows1252Name",
     [](Tour& t, const test::TempFolder& f) {
         // The tour names the map in Windows-1252 with a backslash, while the file on disk has a
         // UTF-8 name. The empty report shows that the name is converted before the lookup.
         test::WriteBytes(f / "Maps/Caf\xC3\xA9.gif", "GIF89a");   // the system's UTF-8 name
         t.Level(1).Map = "Maps\\Caf\xE9.gif";
     },
     ""},

    // Information pages, businesses and links that will be left out.
    {"EmptyInformationPages",
     [](Tour& t, const test::TempFolder&) {
         // Tides is on all pages but has no text, Walks has text but no page, and Museum has only
         // an illustration and one page. Only the first two are listed.
         t.InfoPage(1).Info.clear();
         t.InfoPages.push_back(InfoPage("Walks", "Along the cliffs.", false));
         t.InfoPages.push_back(InfoPage("Museum", "", false, "Home Page"));
         t.InfoPages.back().Illustration = "Pictures/Museum.gif";
     },
     kInfoPages + "\r\n - Tides\r\n - Walks"},
    {"EmptyBusinesses",
     [](Tour& t, const test::TempFolder&) {
         // Boat Trips has only a description and The Crab Shack has nothing. The café, with a
         // description and an illustration, and the fixture's taxi firm, with a telephone number,
         // are not listed.
         t.Businesses.push_back(Business("Boat Trips"));
         t.Businesses.back().Description = "Round the bay.";
         t.Businesses.push_back(Business("Market Caf\xE9"));
         t.Businesses.back().Description = "Tea.";
         t.Businesses.back().Illustration = "Cafe.gif";
         t.Businesses.push_back(Business("The Crab Shack"));
     },
     kBusinesses + "\r\n - Boat Trips\r\n - The Crab Shack"},
    {"AbsentLinks",
     [](Tour& t, const test::TempFolder&) {
         // Weather has no address, and News has an address but no page, so both are left out.
         t.Links.push_back(Link("Weather", "", true));
         t.Links.push_back(Link("News", "https://example.org/news/", false));
     },
     kLinks + "\r\n - Weather\r\n - News"},

    // Every section at once, in order, joined by three line breaks.
    {"EverySection",
     [](Tour& t, const test::TempFolder&) {
         // Each edit triggers exactly one section. Turning off all pages while the page list is
         // empty leaves Tides on no page.
         t.Settings.AuthorName.clear();
         t.Settings.ButtonPicture[SlotBack].clear();
         t.Settings.Features[1] = Feature("<img src=count>", false);
         t.Location(2).Scenes[North].ScenePhoto.clear();
         t.Level(1).Map.clear();
         t.InfoPage(1).AllPages = false;
         t.Business(1).Telephone.clear();
         t.Link(1).Pages.clear();
     },
     kInformation + "\r\n - The name of the tour's author." + kGap + kButtons + kGap + kFeatures +
         "\r\n - Counter" + kGap + kLocations + "\r\n - Lantern Room" + kGap + kLevels +
         "\r\n - Lighthouse Gallery" + kGap + kMaps + "\r\n - Town" + kGap + kInfoPages + "\r\n - Tides" + kGap +
         kBusinesses + "\r\n - Harbour Taxis" + kGap + kLinks + "\r\n - Council"},
};

class AnalysisReport : public AnalysisTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(AnalysisReport, IsAsExpected) {
    GetParam().change(tour, folder);
    EXPECT_EQ(Report(), GetParam().expected);
}

// Test names come from each case's name, so names must be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Sections, AnalysisReport, ::testing::ValuesIn(kReportCases),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// The sample tour, read from its file.
class SampleTourAnalysis : public ::testing::Test {
protected:
    const std::string sampleFolder = std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town";

    Tour ReadSample() {
        test::TestSession t;
        // programFolder points at the source data folder for the load.
        t.session.programFolder = ROAMLET_SOURCE_DATA_DIR;
        // A failed load is recorded but not fatal, so the test goes on with whatever was read.
        EXPECT_TRUE(ReadTourText(t.session, test::ReadBytes(sampleFolder + "/Harbour Town.vtr")));
        return t.tour();
    }
};

TEST_F(SampleTourAnalysis, BesideItsPicturesHasNothingToReport) {
    // Next to its own pictures the sample is complete, so any section in the report would be a
    // regression.
    EXPECT_EQ(AnalyseTour(ReadSample(), sampleFolder), "");
}

// The sample away from its pictures, with a gap of every kind made in it.
TEST_F(SampleTourAnalysis, WithGapsMatchesTheGoldenReport) {
    Tour tour = ReadSample();
    TourSettings& s = tour.Settings;
    s.AuthorName.clear();
    s.Features[3] = Feature("<p>Guided walks every Sunday</p>", false);
    tour.Levels.push_back(Level("Cellars"));
    // Returns the first item with this name. A miss records a failure and returns the first item
    // so the test can go on, which assumes the list is not empty.
    auto named = [](auto& items, const std::string& name) -> auto& {
        for (auto& item : items)
            if (item.Name == name) return item;
        ADD_FAILURE() << name << " is not in the sample tour";
        return items.front();
    };
    for (TourScene& scene : named(tour.Locations, "Fish Market").Scenes) scene.ScenePhoto.clear();
    named(tour.InfoPages, "Harbour Walk").Pages.clear();
    TourBusiness& cafe = named(tour.Businesses, "Market Caf\xE9");
    // Rebuilding the café from its name alone clears every other field, which empties the
    // business.
    cafe = Business(cafe.Name);
    named(tour.Links, "Send us your comments").Target.clear();

    // The tour is analysed against an empty folder, so every local picture of the sample counts as
    // missing, on top of the gaps made above.
    test::TempFolder elsewhere;
    const std::string actual = AnalyseTour(tour, elsewhere.path());
    const std::string golden = std::string(ROAMLET_TEST_DATA_DIR) + "/golden/harbour_town_analysis.txt";
    // When ROAMLET_UPDATE_GOLDEN is "1", the golden file is rewritten and the test returns without
    // comparing.
    if (const char* update = std::getenv("ROAMLET_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        test::WriteBytes(golden, actual);
        std::cout << "Rewrote " << golden << "\n";
        return;
    }
    const std::string expected = test::ReadBytes(golden);
    // An empty expectation stops the test here, before a comparison that would only report a
    // missing golden file as a difference.
    ASSERT_FALSE(expected.empty()) << golden << " is missing";
    // The report holds Windows-1252 bytes, so the failure message adds a UTF-8 copy that is
    // readable on the terminal.
    EXPECT_EQ(actual, expected) << "differs from " << golden << "; as UTF-8:\n" << Cp1252ToUtf8(actual);
}

}  // namespace
}  // namespace roamlet
