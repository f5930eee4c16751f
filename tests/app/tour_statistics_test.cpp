/*
 * Tests the text report TourStatistics builds from a tour: lines joined by CRLF, counts with
 * rounded percentages, one line for each facing direction, and the byte sizes of pictures. Sizes
 * come from a function passed in or, when none is given, from files beside the tour file. FakeSize
 * fixes the size of each picture without files, and SmallTour builds a tour that fills every
 * section. Lines joins the expected lines the same way, so whole reports can be compared exactly.
 */
#include "app/queries/tour_statistics.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_folder.h"

namespace roamlet {
namespace {

// Pictures of the tours below with their sizes; anything else cannot be
// measured (like a web address).
std::optional<std::uint64_t> FakeSize(std::string_view reference) {
    // std::less<> lets find take the string_view directly; of these four names only they have
    // sizes, so "x.jpg" or a web address yields nullopt.
    static const std::map<std::string, std::uint64_t, std::less<>> sizes = {
        {"n.jpg", 1000}, {"p.jpg", 500}, {"i.gif", 300}, {"logo.gif", 200}};
    const auto it = sizes.find(reference);
    if (it == sizes.end()) return std::nullopt;
    return it->second;
}

// Builds a location with a name, a level number counted from 1 (these tours use levels 1 and 2)
// and a map position.
TourLocation Location(const char* name, int level, float x, float y) {
    TourLocation l;
    l.Name = name;
    l.Level = level;
    l.X = x;
    l.Y = y;
    return l;
}

// Two levels; Harbour (on the grid, a description, a north scene with
// information and an east scene on the web), Pier (off the grid, a north
// scene) and Mill (no scenes); two links, a page, two businesses.
Tour SmallTour() {
    Tour tour;
    tour.Levels.resize(2);
    // Three locations on two levels give the 1.5 average; Pier's 11.5 is the one position the
    // report counts off the grid, giving 2 of 3, or 67%.
    tour.Locations.push_back(Location("Harbour", 1, 10, 20));
    tour.Locations[0].Description = "Old port";
    tour.Locations[0].Scenes[North].ScenePhoto = "n.jpg";
    tour.Locations[0].Scenes[North].SceneInfo = "Boats";
    // This scene counts among the three but has no size: the 1,500-byte total is 1000 + 500, and
    // the 500 average divides it by all three scenes.
    tour.Locations[0].Scenes[East].ScenePhoto = "http://example.org/e.jpg";
    tour.Locations.push_back(Location("Pier", 2, 11.5f, 20));
    tour.Locations[1].Scenes[North].ScenePhoto = "p.jpg";
    tour.Locations.push_back(Location("Mill", 1, 50, 50));
    tour.Links.resize(2);
    // The report counts type 2 as an e-mail link and the default type as a local file.
    tour.Links[1].LinkType = 2;
    tour.InfoPages.resize(1);
    tour.InfoPages[0].Illustration = "i.gif";
    tour.InfoPages[0].Info = "Hello";
    tour.Businesses.resize(2);
    tour.Businesses[0].Logo = "logo.gif";
    tour.Businesses[0].Address = "1 Quay";
    // The report lists type 3 under 'Shopping' and the default type under 'Places to stay'.
    tour.Businesses[1].BusinessType = 3;
    tour.Businesses[1].Telephone = "123";
    return tour;
}

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    // A CRLF is placed before every line but the first, so an empty string in the list gives a
    // blank line between sections.
    for (const char* line : lines) text += (text.empty() ? "" : "\r\n") + std::string(line);
    return text;
}

TEST(TourStatistics, ReportsEveryPartOfASmallTour) {
    // Description lengths traced: "Old port" is 8 bytes, the scene's "Boats" 5 and the page's
    // "Hello" 5; 1 scene on average is 3 scenes over 3 locations.
    EXPECT_EQ(TourStatistics(SmallTour(), FakeSize),
              Lines({"There are 2 levels in the tour.",
                     "Each level has an average of 1.5 locations on it.",
                     "",
                     "In total, there are 3 locations in the tour.",
                     "2 (67%) of the locations are aligned to the grid.",
                     "Each location has an average of 1 scene.",
                     "1 (33%) of the locations has a description.",
                     "The total length of this a description is 8 bytes.",
                     "",
                     "In total, there are 3 scenes in the tour.",
                     "2 (67%) of the locations have North facing scenes.",
                     "None of the locations have Northeast facing scenes.",
                     "1 (33%) of the location has a East facing scene.",
                     "None of the locations have Southeast facing scenes.",
                     "None of the locations have South facing scenes.",
                     "None of the locations have Southwest facing scenes.",
                     "None of the locations have West facing scenes.",
                     "None of the locations have Northwest facing scenes.",
                     "The average size of these photographs is 500 bytes.",
                     "The total size of all these photographs is 1,500 bytes.",
                     "1 (33%) of the scenes has a description.",
                     "The total length of this a description is 5 bytes.",
                     "",
                     "There are 2 links in the tour.",
                     "1 (50%) is a link to a local file",
                     "None are links to other web sites",
                     "1 (50%) is a link to an e-mail address",
                     "",
                     "There is 1 information page in the tour.",
                     "This information page has an illustration.",
                     "The total size of this an illustration is 300 bytes.",
                     "This information page has a piece of textual information.",
                     "The total length of this a piece of textual information is 5 bytes.",
                     "",
                     "There are 2 businesses listed in the tour.",
                     "1 (50%) is listed under 'Places to stay'.",
                     "None are listed under 'Places to eat'.",
                     "None are listed under 'Things to do'.",
                     "1 (50%) is listed under 'Shopping'.",
                     "None are listed under 'Entertainment'.",
                     "None are listed under 'Getting around'.",
                     "None are listed under 'Local services'.",
                     "1 (50%) of the businesses has a logo.",
                     "The total size of this a logo is 200 bytes.",
                     "None of the businesses have illustrations.",
                     "None of the businesses have full descriptions.",
                     "1 (50%) of the business has a street address.",
                     "1 (50%) of the business has a telephone number.",
                     "None of the businesses have a fax number.",
                     "None of the businesses have an e-mail address.",
                     "None of the businesses have a home page."}));
}

TEST(TourStatistics, ATourWithoutLocationsOrItems) {
    Tour tour;
    tour.Levels.resize(1);
    // Without locations the location and scene sections shrink to one line, while links, pages and
    // businesses still report a count of 0.
    EXPECT_EQ(TourStatistics(tour, FakeSize),
              Lines({"There is 1 level in the tour.", "There are no locations in the tour.", "",
                     "There are 0 links in the tour.", "", "There are 0 information pages in the tour.", "",
                     "There are 0 businesses listed in the tour."}));
}

TEST(TourStatistics, OneLocationIsDescribedAsSuch) {
    Tour tour;
    tour.Levels.resize(1);
    tour.Settings.SnapToGrid = false;   // and the grid is not shown: no grid line
    tour.Locations.push_back(Location("Harbour", 1, 10, 20));
    const std::string text = TourStatistics(tour, FakeSize);
    // With exactly one location the report uses the singular wording.
    EXPECT_NE(text.find("\r\nThis location does not have descriptions.\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("grid"), std::string::npos) << text;
}

TEST(TourStatistics, CountsAllOrAShareOfTheLocationsFacingAWay) {
    Tour tour;
    tour.Levels.resize(1);
    for (int i = 0; i < 5; ++i) tour.Locations.push_back(Location("L", 1, 0, 0));
    for (int i = 0; i < 3; ++i) tour.Locations[static_cast<size_t>(i)].Scenes[North].ScenePhoto = "x.jpg";
    // 3 of 5 locations is 60%; once all five have the scene the wording changes to "All 5".
    EXPECT_NE(TourStatistics(tour, FakeSize).find("\r\n3 (60%) of the locations have North facing scenes.\r\n"),
              std::string::npos);
    for (auto& l : tour.Locations) l.Scenes[North].ScenePhoto = "x.jpg";
    EXPECT_NE(TourStatistics(tour, FakeSize).find("\r\nAll 5 of the locations have North facing scenes.\r\n"),
              std::string::npos);
}

TEST(TourStatistics, MeasuresPicturesBesideTheTourFile) {
    test::TempFolder folder;
    test::WriteBytes(folder / "logo.gif", std::string(1234, 'x'));
    Tour tour;
    tour.TourPath = folder / "tour.vtr";
    tour.Levels.resize(1);
    tour.Businesses.resize(2);
    tour.Businesses[0].Logo = "logo.gif";
    tour.Businesses[1].Logo = "missing.gif";   // counted, adds nothing
    // No size function is passed, so sizes are read from files in the tour's folder; the missing
    // logo adds 0 bytes but still counts, so 1234 / 2 gives the 617 average.
    const std::string text = TourStatistics(tour);
    EXPECT_NE(text.find("\r\nAll 2 of the businesses have logos.\r\nThe average size of these logos is 617 bytes.\r\n"
                        "The total size of all these logos is 1,234 bytes.\r\n"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace roamlet
