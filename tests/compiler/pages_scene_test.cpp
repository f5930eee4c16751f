// Scene pages with their navigation buttons, panoramic pages, and the
// distance and article helpers of the navigation texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/pages_fixture.h"
#include "model/values.h"

namespace roamlet::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Fixture for scene pages. Each test adds locations on one level whose map is 10 km square;
// positions are percentages of the map, so ten units are one kilometre. Four 40 x 30 button
// pictures are also set up, and the button image tags must take their size from these.
class ScenePageTest : public PagesFixture {
protected:
    ScenePageTest() {
        // Button pictures 40 x 30 in the program folder.
        for (int slot = 0; slot < 4; ++slot) {
            // One GIF per button slot, named after its slot. The expected IMG tags show WIDTH="40"
            // HEIGHT="30" read from these files, while the generated page refers to them by names
            // such as forward.gif.
            std::string path = programFolder + "/Buttons/" + SlotName(slot) + ".gif";
            WriteBytes(path, GifBytes(40, 30));
            tour.Settings.ButtonPicture[static_cast<size_t>(slot)] = path;
        }
        AddLevel("Ground");
        tour.Level(1).MapWidth = 10;   // 10 km square
        tour.Level(1).MapHeight = 10;
    }
    // Compiles one scene page on a freshly initialised compiler and returns only the page body.
    // The file name comes from PageFileName and LocationKey, so location 1 facing north reads as
    // location1n.htm. A failed write is recorded but the output is still read.
    std::string ScenePage(int n, int f) {
        Compiler& c = MakeInitialisedCompiler();
        EXPECT_TRUE(WriteScenePage(c, n, f));
        return BodyOf(ReadOutput(PageFileName(c, LocationKey(n, f))));
    }
};

// Church lies 30 units straight up from the Square. On a 10 km map that is 30 × 10 / 100 = 3 km,
// which is where "3&nbsp;kilometers to Church" comes from. With all four buttons the table has
// five columns and the photograph spans three columns and three rows.
TEST_F(ScenePageTest, FourButtonsSurroundThePhotograph) {
    tour.Settings.ShowDistances = true;
    int a = AddLocation("Square", 1, 50, 50, {North, East, South, West});
    AddLocation("Church", 1, 50, 20, {North});
    std::string body = ScenePage(a, North);
    EXPECT_THAT(body, HasSubstr("<TABLE ALIGN=\"Center\" BORDER=\"0\" CELLPADDING=\"10\" CELLSPACING=\"0\" "
                                "COLS=\"5\">"));
    // Forward row: empty cell, picture, text, picture, empty cell.
    EXPECT_THAT(body, HasSubstr("\r\n<TR VALIGN=\"Bottom\">\r\n<TD>&nbsp;</TD>\r\n"
                                "<TD ALIGN=\"Right\" WIDTH=\"40\"><A HREF=\"location2n.htm\"><IMG SRC=\"forward.gif\" "
                                "WIDTH=\"40\" HEIGHT=\"30\" ALT=\"Go forward\" BORDER=\"0\"></A></TD>\r\n"
                                "<TD ALIGN=\"Center\"><A HREF=\"location2n.htm\">Go forward</A> 3&nbsp;kilometers to "
                                "Church</TD>"));
    // Photograph row: Left picture, the photograph over three rows, Right picture.
    EXPECT_THAT(body, HasSubstr("<TR VALIGN=\"Top\">\r\n<TD ALIGN=\"Right\" WIDTH=\"100\"><A HREF=\"location1w.htm\">"
                                "<IMG SRC=\"left.gif\" WIDTH=\"40\" HEIGHT=\"30\" ALT=\"Turn left\" BORDER=\"0\"></A>"
                                "</TD>\r\n<TD ALIGN=\"Center\" COLSPAN=\"3\" ROWSPAN=\"3\" WIDTH=\"400\">"
                                "<IMG SRC=\"photo1n.gif\" WIDTH=\"400\" HEIGHT=\"300\" ALT=\"Square (facing north)\">"
                                "</TD>\r\n<TD ALIGN=\"Left\" WIDTH=\"100\"><A HREF=\"location1e.htm\">"));
    // The row of texts under the side pictures carries only the left and right links; the
    // photograph's ROWSPAN already covers the middle column.
    EXPECT_THAT(body, HasSubstr("<TR VALIGN=\"Center\">\r\n<TD ALIGN=\"Right\" WIDTH=\"100\">"
                                "<A HREF=\"location1w.htm\">Turn left</A></TD>\r\n<TD ALIGN=\"Left\" WIDTH=\"100\">"
                                "<A HREF=\"location1e.htm\">Turn right</A></TD>\r\n</TR>"));
    EXPECT_THAT(body, HasSubstr("<A HREF=\"location1s.htm\">Turn back</A>"));
    // Five rows are expected for the full four-button layout: forward, photograph, side texts, and
    // the rows below the photograph.
    EXPECT_EQ(Count(body, "<TR"), 5);
    // Button pictures are copied into the site under slot names, not under their program-folder
    // names.
    EXPECT_TRUE(OutputExists("forward.gif"));
}

// Corner at (40,40) is both ahead and to the left of (50,50), so the automatic Left duplicates
// Forward. Dropping it also drops the side column: the table shrinks to three columns and the
// photograph loses its ROWSPAN.
TEST_F(ScenePageTest, AutomaticLeftThatRepeatsForwardIsDropped) {
    int a = AddLocation("Square", 1, 50, 50, {North});
    AddLocation("Corner", 1, 40, 40, {North});   // up and to the left: both Forward and Left lead here
    std::string body = ScenePage(a, North);
    EXPECT_THAT(body, HasSubstr("Go forward"));
    EXPECT_THAT(body, Not(HasSubstr("Go left")));
    EXPECT_THAT(body, HasSubstr("COLS=\"3\""));
    EXPECT_THAT(body, HasSubstr("<TD ALIGN=\"Center\" COLSPAN=\"3\" WIDTH=\"400\"><IMG SRC=\"photo1n.gif\""));
}

TEST_F(ScenePageTest, FixedLeftToTheForwardSceneStays) {
    int a = AddLocation("Square", 1, 50, 50, {North});
    AddLocation("Corner", 1, 40, 40, {North});
    // A connection value reads as location × 10 plus facing, so 20 is Corner facing north. A
    // connection set by hand is kept even when it reaches the same scene as Forward.
    Scene(a, North).SceneConnection[SlotLeft] = 20;   // Corner, facing north
    std::string body = ScenePage(a, North);
    EXPECT_THAT(body, HasSubstr("Go forward"));
    EXPECT_THAT(body, HasSubstr("Go left"));
}

TEST_F(ScenePageTest, BackThatRepeatsLeftOrRightIsDropped) {
    int a = AddLocation("Square", 1, 50, 50, {North, East});
    // With only North and East scenes, turning either way from North reaches East. Back is set to
    // that same scene, 12, and is expected to vanish because it repeats a side button.
    Scene(a, North).SceneConnection[SlotBack] = 12;   // the same East scene as Right and Left
    std::string body = ScenePage(a, North);
    EXPECT_THAT(body, HasSubstr("Turn right"));
    EXPECT_THAT(body, Not(HasSubstr("Turn back")));
}

// NavigationType 0 means no buttons at all. The photograph then sits in a centred paragraph
// instead of a table.
TEST_F(ScenePageTest, SceneWithoutButtonsShowsThePhotographAlone) {
    tour.Settings.NavigationType = 0;
    int a = AddLocation("Square", 1, 50, 50, {North, South});
    std::string body = ScenePage(a, North);
    EXPECT_THAT(body, Not(HasSubstr("<TABLE")));
    EXPECT_THAT(body, HasSubstr("<P ALIGN=\"Center\"><IMG SRC=\"photo1n.gif\" WIDTH=\"400\" HEIGHT=\"300\" "
                                "ALT=\"Square (facing north)\"></P>\r\n"));
}

// From East, Left returns to North, whose facing text "The open sea" appears with its article
// lowered. With NavigationType 2 the same button names the compass direction rather than the turn.
TEST_F(ScenePageTest, TurnTextsNameTheFacingPhrase) {
    int a = AddLocation("Quay", 1, 50, 50, {North, East});
    Scene(a, North).SceneFacing = "The open sea";
    EXPECT_THAT(ScenePage(a, East), HasSubstr("<A HREF=\"location1n.htm\">Turn left</A> to face the open sea"));
    tour.Settings.NavigationType = 2;
    EXPECT_THAT(ScenePage(a, East), HasSubstr("<A HREF=\"location1n.htm\">Turn north</A> to face the open sea"));
}

// The Old Harbour lies 10 units right and 10 up of the Square, which reads as northeast. Compass
// navigation uses this word in both the link text and the picture's ALT, and the leading article
// of the name is lowered.
TEST_F(ScenePageTest, MovesNameTheCompassDirectionWithCompassNavigation) {
    tour.Settings.NavigationType = 2;
    int a = AddLocation("Square", 1, 50, 50, {North, East});
    AddLocation("The Old Harbour", 1, 60, 40, {North});   // up and to the right: northeast
    Scene(a, North).SceneConnection[SlotForward] = 20;
    std::string body = ScenePage(a, North);
    EXPECT_THAT(body, HasSubstr("<A HREF=\"location2n.htm\">Go northeast</A> to the Old Harbour"));
    EXPECT_THAT(body, HasSubstr("ALT=\"Go northeast\""));
}

// A target at the very same point has no bearing of its own. The text must reuse the direction
// worked out just before it, here the west of the Left button.
TEST_F(ScenePageTest, TargetAtTheSamePointReusesThePreviousDirection) {
    tour.Settings.NavigationType = 2;
    int a = AddLocation("Square", 1, 50, 50, {North, West});
    AddLocation("Steps", 1, 50, 50, {North});
    Scene(a, North).SceneConnection[SlotForward] = 20;
    std::string body = ScenePage(a, North);
    // Left turns west first; Forward, to the very same point, reads west too.
    EXPECT_THAT(body, HasSubstr("Turn west</A>"));
    EXPECT_THAT(body, HasSubstr("<A HREF=\"location2n.htm\">Go west</A> to Steps"));
}

// A move between levels reads as up or down and shows no distance even with ShowDistances on.
// Level 2 counts as up from level 1, and the way back counts as down.
TEST_F(ScenePageTest, OtherLevelsAreUpAndDownWithoutDistance) {
    tour.Settings.ShowDistances = true;
    AddLevel("Gallery");
    int a = AddLocation("Door", 1, 50, 50, {North});
    int b = AddLocation("Gallery", 2, 50, 50, {North});
    Scene(a, North).SceneConnection[SlotForward] = 10 * b;
    Scene(b, North).SceneConnection[SlotBack] = 10 * a;
    EXPECT_THAT(ScenePage(a, North), HasSubstr("<A HREF=\"location2n.htm\">Go up</A> to Gallery"));
    EXPECT_THAT(ScenePage(b, North), HasSubstr("<A HREF=\"location1n.htm\">Go down</A> to Door"));
}

// The expected order is scene text, location description, panorama link, then businesses. A
// business with an address links to its own page, and one with a home page links out with
// TARGET="_top". Stall, which has only a telephone number, must not be listed.
TEST_F(ScenePageTest, TextBlockHasSceneTextDescriptionPanoramaLinkAndBusinesses) {
    int a = AddLocation("The Quay", 1, 50, 50, {North, South});
    tour.Location(a).Description = "Boats come and go.";
    Scene(a, North).SceneInfo = "Looking at the bank.";
    int inn = AddBusiness("Anchor Inn", 0);
    tour.Business(inn).Location = a;
    tour.Business(inn).Address = "1 Quay";
    int cafe = AddBusiness("Cafe", 1);
    tour.Business(cafe).Location = a;
    tour.Business(cafe).HomePage = "http://cafe.example.com/";
    int stall = AddBusiness("Stall", 1);
    tour.Business(stall).Location = a;
    tour.Business(stall).Telephone = "123";
    std::string body = ScenePage(a, North);
    EXPECT_THAT(body, HasSubstr("<P ALIGN=\"Center\">Looking at the bank.</P>\r\n"
                                "<P ALIGN=\"Center\">Boats come and go.</P>\r\n"
                                "<P ALIGN=\"Center\"><A HREF=\"location1.htm\">View the Quay from all angles</A></P>\r\n"
                                "<P ALIGN=\"Center\">The Quay is home to...<BR>\r\n"
                                " <A HREF=\"business1.htm\">Anchor Inn</A><BR>\r\n"
                                " <A HREF=\"http://cafe.example.com/\" TARGET=\"_top\">Cafe</A></P>\r\n"));
    EXPECT_THAT(body, Not(HasSubstr("Stall")));
}

// A location's description, name and businesses are made once per run for
// all its pages: a new run of the same compiler shows the tour as it is then.
TEST_F(ScenePageTest, LocationTextsFollowTheTourFromRunToRun) {
    int a = AddLocation("The Quay", 1, 50, 50, {North, South});
    int b = AddLocation("Harbour", 1, 60, 50, {North});
    Scene(a, North).SceneConnection[SlotRight] = b;
    tour.Location(a).Description = "Boats come and go.";
    int inn = AddBusiness("Anchor Inn", 0);
    tour.Business(inn).Location = a;
    tour.Business(inn).Address = "1 Quay";
    Compiler& c = MakeInitialisedCompiler();
    ASSERT_TRUE(WriteScenePage(c, a, North));
    // A facing of -1 writes the panoramic page location1.htm, which must share the description and
    // business list of the scene page.
    ASSERT_TRUE(WriteScenePage(c, a, -1));
    for (const char* file : {"location1n.htm", "location1.htm"}) {
        std::string body = BodyOf(ReadOutput(file));
        EXPECT_THAT(body, HasSubstr("Boats come and go.")) << file;
        EXPECT_THAT(body, HasSubstr("The Quay is home to...")) << file;
    }
    EXPECT_THAT(BodyOf(ReadOutput("location1n.htm")), HasSubstr("View the Quay from all angles"));
    EXPECT_THAT(BodyOf(ReadOutput("location1n.htm")), HasSubstr("Go right</A> to Harbour</TD>"));

    // Names, description and the inn's location all change between runs. Re-initialising the same
    // compiler must rebuild the per-location texts; otherwise the old description and business
    // list would stay.
    tour.Location(a).Name = "Old Quay";
    tour.Location(a).Description = "Quiet today.";
    tour.Location(b).Name = "The Harbour";
    tour.Business(inn).Location = b;
    InitialiseCompiler(c);
    ASSERT_TRUE(WriteScenePage(c, a, North));
    std::string body = BodyOf(ReadOutput("location1n.htm"));
    EXPECT_THAT(body, HasSubstr("Quiet today."));
    EXPECT_THAT(body, Not(HasSubstr("Boats")));
    EXPECT_THAT(body, Not(HasSubstr("is home to")));
    EXPECT_THAT(body, HasSubstr("View Old Quay from all angles"));
    // "The Harbour" now gains a lowered article in the move text, while "Old Quay" has none to
    // lower.
    EXPECT_THAT(body, HasSubstr("Go right</A> to the Harbour</TD>"));
}

TEST_F(ScenePageTest, PhotographerIsCreditedInTheSmallPrint) {
    int a = AddLocation("Quay", 1, 50, 50, {North});
    Scene(a, North).ScenePhotoAuthor = "Ann Lee";
    Scene(a, North).ScenePhotoHomePage = "http://ann.example.com/";
    EXPECT_THAT(ScenePage(a, North),
                HasSubstr("Photograph by <A HREF=\"http://ann.example.com/\" TARGET=\"_top\">Ann Lee</A>."));
}

// With SearchListing on, keywords of "//hide//" still let the page be written. It must carry no
// "Robots" entry but keep its descriptive text.
TEST_F(ScenePageTest, HiddenLocationPageIsWrittenButNotListed) {
    tour.Settings.Compile.SearchListing = 1;
    int a = AddLocation("Store", 1, 50, 50, {North});
    tour.Location(a).Keywords = "//hide//";
    Compiler& c = MakeInitialisedCompiler();
    ASSERT_TRUE(WriteScenePage(c, a, North));
    std::string page = ReadOutput("location1n.htm");
    EXPECT_THAT(page, Not(HasSubstr("\"Robots\"")));
    EXPECT_THAT(page, HasSubstr("A scene showing the view at Store"));
}

// ---- panoramic page

TEST_F(ScenePageTest, PanoramaScalesFourPhotographsToTheWidth) {
    // Four 400 x 300 photographs are scaled to 175 wide, and the height follows as 300 × 175 / 400
    // = 131.25, shown as 131. Photographer names are merged regardless of case, so "Ann" and "ann"
    // count once. They are joined in order of first appearance as "Ann, Bob and Cy".
    int a = AddLocation("Quay", 1, 50, 50, {North, East, South, West});
    Scene(a, East).SceneFacing = "out to sea";
    Scene(a, North).ScenePhotoAuthor = "Ann";
    Scene(a, East).ScenePhotoAuthor = "Bob";
    Scene(a, South).ScenePhotoAuthor = "ann";
    Scene(a, West).ScenePhotoAuthor = "Cy";
    Compiler& c = MakeInitialisedCompiler();
    ASSERT_TRUE(WritePanoramicPage(c, a));
    std::string body = BodyOf(ReadOutput("location1.htm"));
    EXPECT_THAT(body, HasSubstr("CELLPADDING=\"7\" CELLSPACING=\"0\" COLS=\"4\">"));
    EXPECT_THAT(body, HasSubstr("\r\n<TR VALIGN=\"Bottom\">\r\n<TD ALIGN=\"Center\"><FONT FACE=\"Arial\" SIZE=\"2\" "
                                "COLOR=\"#000000\"><A HREF=\"location1n.htm\"><IMG SRC=\"photo1n.gif\" WIDTH=\"175\" "
                                "HEIGHT=\"131\" ALT=\"Quay (facing north)\" BORDER=\"0\"></A></FONT></TD>"));
    EXPECT_THAT(body, HasSubstr("\r\n<TR VALIGN=\"Top\">\r\n<TD ALIGN=\"Center\"><A HREF=\"location1n.htm\">facing "
                                "north</A></TD>\r\n<TD ALIGN=\"Center\"><A HREF=\"location1e.htm\">facing out to sea"
                                "</A></TD>"));
    EXPECT_THAT(body, HasSubstr("Photographs by Ann, Bob and Cy."));
}

// The 100 x 50 photographs are smaller than the panorama width and keep their own size.
// PicturePosition 3 puts the caption row above the picture row. Under compass navigation a caption
// joins the direction and the facing text, as in "facing south, inland".
TEST_F(ScenePageTest, PanoramaNeverEnlargesAndPutsCaptionsFirstWhenPicturesGoBelow) {
    tour.Settings.PicturePosition = 3;
    tour.Settings.NavigationType = 2;
    int a = AddLocation("Quay", 1, 50, 50, {North, South}, 100, 50);
    Scene(a, South).SceneFacing = "inland";
    Compiler& c = MakeInitialisedCompiler();
    ASSERT_TRUE(WriteScenePage(c, a, -1));
    std::string body = BodyOf(ReadOutput("location1.htm"));
    size_t captions = body.find("<TR VALIGN=\"Bottom\">\r\n<TD ALIGN=\"Center\"><A HREF=\"location1n.htm\">facing north");
    size_t pictures = body.find("<TR VALIGN=\"Top\">");
    EXPECT_NE(captions, std::string::npos);
    EXPECT_LT(captions, pictures);
    EXPECT_THAT(body, HasSubstr("WIDTH=\"100\" HEIGHT=\"50\""));
    EXPECT_THAT(body, HasSubstr(">facing south, inland</A>"));
}

// ---- helpers of the navigation texts

TEST(LowerLeadingArticleTest, LowersOnlyArticlesAndPossessives) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // Only a whole leading article or possessive word is lowered, in any case ("AN", "Their",
    // "Our"). "Theatre" merely begins with "The" and stays as it is, as does the rest of the name.
    for (Case k : {Case{"The Old Harbour", "the Old Harbour"}, Case{"AN Inn", "an Inn"}, Case{"Their", "their"},
                   Case{"Theatre Royal", "Theatre Royal"}, Case{"Harbour", "Harbour"}, Case{"", ""},
                   Case{"Our Lady's Well", "our Lady's Well"}}) {
        EXPECT_EQ(LowerLeadingArticle(k.name), k.expected) << k.name;
    }
}

// Location 1 is A at the map origin on the 10 km Ground level; a second level, Roof, exists for
// cross-level cases. Each call of To adds another location B and measures from location 1 to it.
class DistanceTextTest : public PagesFixture {
protected:
    DistanceTextTest() {
        tour.Settings.ShowDistances = true;
        AddLevel("Ground");
        tour.Level(1).MapWidth = 10;   // km
        tour.Level(1).MapHeight = 10;
        AddLevel("Roof");
        AddLocation("A", 1, 0, 0, {North});
    }
    std::string To(int level, float x, float y) {
        int b = AddLocation("B", level, x, y, {North});
        return DistanceText(tour, 1, b);
    }
};

TEST_F(DistanceTextTest, SmallAndLargeUnits) {
    // 8.5 units of a 10 km map give 0.85 km, shown in meters as 850. 12.5 units give 1.25 km,
    // which rounds to even as 1.2. The pair (0.003, 0.004) is 0.005 units apart, which is 0.5 m.
    // With British spelling, (3, 4) gives 5 units, so 500 metres.
    EXPECT_EQ(To(1, 8.5f, 0), "850&nbsp;meters");
    EXPECT_EQ(To(1, 12.5f, 0), "1.2&nbsp;kilometers");   // 1.25 rounds to even
    EXPECT_EQ(To(1, 0, 35), "3.5&nbsp;kilometers");
    EXPECT_EQ(To(1, 0.003f, 0.004f), "0.5&nbsp;meters");
    tour.Settings.BritishSpelling = true;
    EXPECT_EQ(To(1, 3, 4), "500&nbsp;metres");
}

// An empty text is expected for the same point, another level, a distance of 0.00001 units (a
// millimetre), a location measured to itself, and whenever ShowDistances is off.
TEST_F(DistanceTextTest, NothingWhenOffSamePointOtherLevelOrTooSmall) {
    EXPECT_EQ(To(1, 0, 0), "");
    EXPECT_EQ(To(2, 10, 10), "");
    EXPECT_EQ(To(1, 0.00001f, 0), "");
    EXPECT_EQ(DistanceText(tour, 1, 1), "");
    tour.Settings.ShowDistances = false;
    EXPECT_EQ(To(1, 8.5f, 0), "");
}

}  // namespace
}  // namespace roamlet::testing
