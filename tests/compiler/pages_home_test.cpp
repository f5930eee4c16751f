// The home page with its image maps, and the lists of a level's locations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "compiler/html_writer.h"
#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/pages_fixture.h"

namespace roamlet::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class HomePageTest : public PagesFixture {
protected:
    std::string HomeBody() {
        Compiler& c = MakeInitialisedCompiler();
        // EXPECT_TRUE is used here because gtest's ASSERT macros can only return from a function
        // returning void; a failed write is reported, and whatever body can be read is still
        // returned.
        EXPECT_TRUE(WriteHomePage(c));
        return BodyOf(ReadOutput("index.htm"));
    }
};

// Neither level has a map or a location, so the home page has nothing to show but the notice.
TEST_F(HomePageTest, EmptyTourIsUnderConstruction) {
    AddLevel("Ground Level");
    AddLevel("First Floor");
    EXPECT_THAT(HomeBody(), HasSubstr("<P ALIGN=\"Center\">This tour is currently under construction.</P>\r\n"));
}

// A description is content enough to drop the notice, but with no locations there is nothing to
// click, so no prompt is written.
TEST_F(HomePageTest, DescriptionAloneIsNotUnderConstruction) {
    AddLevel("Ground Level");
    tour.Settings.TourDescription = "A walk round the harbour.";
    std::string body = HomeBody();
    EXPECT_THAT(body, HasSubstr("A walk round the harbour."));
    EXPECT_THAT(body, Not(HasSubstr("under construction")));
    EXPECT_THAT(body, Not(HasSubstr("Click on")));
}

// With a single level, the level's name is not written as a heading; the area name goes into both
// the prompt and the ALT text. The centre is derived from the map size: 50% of 400 gives 200 and
// 25% of 300 gives 75. A lone location gets the largest radius, 40. The map is written out as
// map1.gif.
TEST_F(HomePageTest, OneLevelMapHasNoHeadingAndNamesTheRegion) {
    tour.Settings.AreaName = "Harbour Town";
    AddLevel("Ground Level", "town.gif", 400, 300);
    AddLocation("Quay", 1, 50, 25, {North});
    std::string body = HomeBody();
    EXPECT_THAT(body, HasSubstr("<P ALIGN=\"Center\">Click on the map below to begin exploring Harbour Town...</P>\r\n"
                                "<P ALIGN=\"Center\"><IMG SRC=\"map1.gif\" WIDTH=\"400\" HEIGHT=\"300\" ALT=\"Map of Harbour Town\" "
                                "BORDER=\"0\" USEMAP=\"#Level1\"></P>\r\n"
                                "<MAP NAME=\"Level1\">\r\n"
                                "<AREA SHAPE=\"Circ\" COORDS=\"200,75,40\" HREF=\"location1n.htm\" ALT=\"Quay\">\r\n"
                                "</MAP>"));
    EXPECT_THAT(body, Not(HasSubstr("Ground Level")));
    EXPECT_TRUE(OutputExists("map1.gif"));
}

// With no area name, the prompt ends at "exploring..." and the ALT text falls back to the fixed
// phrase.
TEST_F(HomePageTest, OneLevelWithoutRegionIsMapOfMyVirtualTour) {
    AddLevel("Ground Level", "town.gif", 400, 300);
    AddLocation("Quay", 1, 50, 25, {North});
    std::string body = HomeBody();
    EXPECT_THAT(body, HasSubstr("ALT=\"Map of my virtual tour\""));
    EXPECT_THAT(body, HasSubstr("Click on the map below to begin exploring...</P>"));
}

// On a 100 x 100 map, A sits at 50,50, so the gap is |secondX - 50| pixels and the radius is half
// of it, kept within 12..40. For example, 80 gives 30/2 = 15, 60 gives 10/2 = 5 which is raised to
// 12, 79 gives 14.5 which is written as 14, and 100 or 0 gives 25.
TEST_F(HomePageTest, CircleRadiusIsHalfTheClosestDistanceBetweenTwelveAndForty) {
    struct Case {
        float secondX;   // on a 100 x 100 map, both locations on the middle line
        int radius;
    };
    for (Case k : {Case{80, 15}, Case{60, 12}, Case{75, 12}, Case{79, 14}, Case{100, 25}, Case{0, 25}}) {
        // The tour is reset on each pass so that levels and locations from earlier cases do not
        // pile up; style sheets are switched off again after the reset.
        SetPlainTour(tour);
        tour.Settings.Compile.UseStyleSheets = false;
        AddLevel("Ground", "map.gif", 100, 100);
        AddLocation("A", 1, 50, 50, {North});
        AddLocation("B", 1, k.secondX, 50, {North});
        std::string body = HomeBody();
        std::string coords = "COORDS=\"50,50," + std::to_string(k.radius) + "\"";
        EXPECT_THAT(body, HasSubstr(coords)) << "second location at " << k.secondX;
    }
}

// Store is only 2 pixels from A, which would shrink A's circle to the minimum of 12 if it counted.
// A gets 40 because a location with the hide keyword is skipped both as a neighbour and as an
// area.
TEST_F(HomePageTest, LoneLocationGetsTheLargestCircleAndHiddenOnesCountForNothing) {
    AddLevel("Ground", "map.gif", 100, 100);
    AddLocation("A", 1, 50, 50, {North});
    int hidden = AddLocation("Store", 1, 52, 50, {North});
    tour.Location(hidden).Keywords = "//HIDE//";
    std::string body = HomeBody();
    EXPECT_THAT(body, HasSubstr("COORDS=\"50,50,40\""));
    EXPECT_THAT(body, Not(HasSubstr("Store")));
    EXPECT_EQ(Count(body, "<AREA"), 1);
}

// 50% of 101 is 50.5 and 50% of 99 is 49.5, and both are written as 50. Truncating would give
// 50,49, and rounding halves up would give 51,50.
TEST_F(HomePageTest, CircleCentresRoundHalvesToEven) {
    AddLevel("Ground", "map.gif", 101, 99);
    AddLocation("A", 1, 50, 50, {North});   // 50.5, 49.5
    EXPECT_THAT(HomeBody(), HasSubstr("COORDS=\"50,50,40\""));
}

// A level added without a size has no picture recorded, so the page falls back to a list in name
// order. Castle has two scenes and links to its location page, location2.htm. Quay has one scene
// and links straight to that scene, location1n.htm.
TEST_F(HomePageTest, MapOfUnknownSizeGivesAPlainList) {
    AddLevel("Ground", "http://maps.example.com/town.gif");
    AddLocation("Quay", 1, 50, 25, {North});
    AddLocation("Castle", 1, 20, 25, {North, South});
    std::string body = HomeBody();
    EXPECT_THAT(body, HasSubstr("<P ALIGN=\"Center\">Click on one of the locations below to begin exploring...</P>\r\n"
                                "<P ALIGN=\"Center\"><A HREF=\"location2.htm\">Castle</A><BR>\r\n"
                                "<A HREF=\"location1n.htm\">Quay</A></P>\r\n"));
    EXPECT_THAT(body, Not(HasSubstr("<MAP")));
    EXPECT_THAT(body, Not(HasSubstr("<IMG")));
}

// With more than one level, the prompt speaks of maps, each map gets its level's name above it,
// and map and image-map names follow the level number. Each new level's paragraph follows the
// previous </MAP> directly.
TEST_F(HomePageTest, SeveralLevelsHaveHeadingsAndSayOneOfTheMaps) {
    AddLevel("Town", "town.gif", 200, 100);
    AddLevel("Gallery", "gallery.gif", 100, 100);
    AddLevel("Cellar");   // no map: a list under its heading
    AddLevel("Attic");    // no locations: nothing at all
    AddLocation("Quay", 1, 50, 50, {North});
    AddLocation("Lamp Room", 2, 50, 50, {North});
    AddLocation("Vault", 3, 50, 50, {North});
    std::string body = HomeBody();
    EXPECT_THAT(body, HasSubstr("Click on one of the maps below to begin exploring...</P>\r\n"
                                "<P ALIGN=\"Center\">Town<BR>\r\n<IMG SRC=\"map1.gif\" WIDTH=\"200\" HEIGHT=\"100\" "
                                "ALT=\"Map of Town\" BORDER=\"0\" USEMAP=\"#Level1\"></P>\r\n<MAP NAME=\"Level1\">"));
    EXPECT_THAT(body, HasSubstr("</MAP><P ALIGN=\"Center\">Gallery<BR>\r\n<IMG SRC=\"map2.gif\""));
    EXPECT_THAT(body, HasSubstr("</MAP><P ALIGN=\"Center\">Cellar</P>\r\n"
                                "<P ALIGN=\"Center\"><A HREF=\"location3n.htm\">Vault</A></P>\r\n"));
    EXPECT_THAT(body, Not(HasSubstr("Attic")));
}

// A map with no locations is still shown and credited, but with no USEMAP and no prompt.
TEST_F(HomePageTest, MapWithoutLocationsIsShownWithoutImageMap) {
    tour.Settings.MapCredits = "Map by the Harbour Board";
    AddLevel("Town", "town.gif", 200, 100);
    std::string body = HomeBody();
    EXPECT_THAT(body, HasSubstr("<IMG SRC=\"map1.gif\" WIDTH=\"200\" HEIGHT=\"100\" ALT=\"Map of my virtual tour\">"));
    EXPECT_THAT(body, Not(HasSubstr("USEMAP")));
    EXPECT_THAT(body, Not(HasSubstr("Click on")));
    EXPECT_THAT(body, HasSubstr("Map by the Harbour Board"));
}

// Widely spaced code adds a blank line before the MAP and indents each AREA by one space. A and B
// are about 113 pixels apart, and half of that is above 40, so both get 40.
TEST_F(HomePageTest, WidelySpacedAreasAreIndented) {
    tour.Settings.Compile.WidelySpaced = true;
    AddLevel("Ground", "map.gif", 100, 100);
    AddLocation("A", 1, 10, 10, {North});
    AddLocation("B", 1, 90, 90, {North});
    std::string body = HomeBody();
    EXPECT_THAT(body, HasSubstr("</P>\r\n\r\n<MAP NAME=\"Level1\">\r\n <AREA SHAPE=\"Circ\" COORDS=\"10,10,40\" "
                                "HREF=\"location1n.htm\" ALT=\"A\">\r\n <AREA SHAPE=\"Circ\" COORDS=\"90,90,40\" "
                                "HREF=\"location2n.htm\" ALT=\"B\">\r\n</MAP>"));
}

// The preview flags are set on the compiler before InitialiseCompiler is called. The page is then
// read from PreviewBase followed by the compiler's PreviewCounter.
TEST_F(HomePageTest, PreviewCirclesLeadToThePreviewNotice) {
    AddLevel("Ground", "map.gif", 100, 100);
    AddLocation("A", 1, 10, 10, {North});
    Compiler& c = MakeCompiler();
    c.PreviewMode = true;
    c.PreviewBase = outputFolder + "/Preview ";
    InitialiseCompiler(c);
    ASSERT_TRUE(WriteHomePage(c));
    std::string page = ReadOutput("Preview " + std::to_string(c.PreviewCounter) + ".htm");
    EXPECT_THAT(page, HasSubstr("HREF=\"#Preview\" ALT=\"A\">"));
    EXPECT_THAT(page, HasSubstr("onclick=\"alert('The links on this map do not work in the preview page.')\""));
}

// ---- LevelLocationList

class LocationListTest : public PagesFixture {
protected:
    // Quay has two scenes, one with a facing phrase; Bakery has one; Loft is on level 2; No Photos
    // has no scenes at all.
    void SetUp() override {
        AddLevel("Ground");
        AddLevel("Upstairs");
        int quay = AddLocation("Quay", 1, 10, 10, {North, East});
        Scene(quay, East).SceneFacing = "Out to sea";
        AddLocation("Bakery", 1, 20, 20, {South});
        AddLocation("Loft", 2, 20, 20, {South});
        AddLocation("No Photos", 1, 30, 30, {});
    }
    // Calls LevelLocationList directly and returns the HTML fragment it builds, not a written
    // page.
    std::string List(int level, bool detailed) {
        Compiler& c = MakeInitialisedCompiler();
        return LevelLocationList(c, level, detailed);
    }
};

// Locations are listed by name. A one-scene location links to its scene page, a multi-scene one
// links to its location page, and a location without scenes is left out.
TEST_F(LocationListTest, PlainListLinksLocationsWithScenesInNameOrder) {
    EXPECT_EQ(List(1, false), "<P ALIGN=\"Center\"><A HREF=\"location2s.htm\">Bakery</A><BR>\r\n"
                              "<A HREF=\"location1.htm\">Quay</A></P>\r\n");
}

// In the detailed list, a multi-scene location adds a line per scene: the facing phrase where one
// is set, otherwise the compass direction. One-scene locations keep a single link in their own
// paragraph.
TEST_F(LocationListTest, DetailedListHasALinePerScene) {
    EXPECT_EQ(List(1, true), "<P ALIGN=\"Center\"><A HREF=\"location2s.htm\">Bakery</A></P>\r\n"
                             "<P ALIGN=\"Center\"><A HREF=\"location1.htm\">Quay</A><BR>\r\n"
                             "<A HREF=\"location1n.htm\">facing north</A><BR>\r\n"
                             "<A HREF=\"location1e.htm\">facing Out to sea</A></P>\r\n");
}

// With navigation type 2, the link text is always the compass direction and the phrase follows the
// link. Widely spaced code indents the scene lines and ends the paragraph with a blank line.
TEST_F(LocationListTest, CompassNavigationPutsThePhraseAfterTheDirection) {
    tour.Settings.NavigationType = 2;
    tour.Settings.Compile.WidelySpaced = true;
    EXPECT_THAT(List(1, true), HasSubstr("<A HREF=\"location1.htm\">Quay</A><BR>\r\n"
                                         " <A HREF=\"location1n.htm\">facing north</A><BR>\r\n"
                                         " <A HREF=\"location1e.htm\">facing east</A> Out to sea</P>\r\n\r\n"));
}

// The keyword is matched here in lower case and in upper case in the home page test, so either
// spelling hides the location.
TEST_F(LocationListTest, HiddenLocationIsLeftOut) {
    int hidden = AddLocation("Attic Store", 1, 40, 40, {North});
    tour.Location(hidden).Keywords = "//hide//";
    EXPECT_THAT(List(1, false), Not(HasSubstr("Attic")));
    EXPECT_THAT(List(1, true), Not(HasSubstr("Attic")));
}

// Level 2 has only the one-scene Loft, so the detailed list adds nothing to the plain one.
TEST_F(LocationListTest, DetailedListOfSingleScenesIsThePlainList) {
    EXPECT_EQ(List(2, true), "<P ALIGN=\"Center\"><A HREF=\"location3s.htm\">Loft</A></P>\r\n");
    EXPECT_EQ(List(2, true), List(2, false));
}

// A level with no locations yields an empty string, not an empty paragraph.
TEST_F(LocationListTest, LevelWithoutScenesGivesNothing) {
    AddLevel("Roof");
    EXPECT_EQ(List(3, false), "");
    EXPECT_EQ(List(3, true), "");
}

}  // namespace
}  // namespace roamlet::testing
