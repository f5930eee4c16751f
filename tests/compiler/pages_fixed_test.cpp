// The links page, the site map, the acknowledgements, the introduction and
// the local information page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "compiler/pages/pages.h"
#include "compiler/pages_fixture.h"

namespace roamlet::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class FixedPagesTest : public PagesFixture {
protected:
    // Writer is any callable taking the compiler and returning success. A new initialised compiler
    // is built per call, so settings changed between calls take effect.
    template <typename Writer>
    std::string Write(Writer write, const std::string& file) {
        Compiler& c = MakeInitialisedCompiler();
        EXPECT_TRUE(write(c));
        return ReadOutput(file);
    }
};

// ---- links page

TEST_F(FixedPagesTest, LinksPageListsLinksForItAndBusinessHomePages) {
    tour.Settings.AreaName = "Harbour Town";
    tour.Settings.AuthorEmail = "me@example.com";
    AddLink("Weather", "http://weather.example.com/", 1, "Links");
    AddLink("Council", "http://council.example.org/", 1, "Home Page");
    AddLink("Comments", "comments@example.com", 2, "", true);
    AddLink("News", "../news.htm", 0, "links");
    // Link 4 is News, the fourth added. Its relative address keeps it in place, since the expected
    // output shows no TARGET despite NewWindow.
    tour.Link(4).NewWindow = true;   // a file of the site opens where the visitor is
    int inn = AddBusiness("Inn", 0);
    tour.Business(inn).HomePage = "http://inn.example.com/";
    int camp = AddBusiness("Camp", 0);
    tour.Business(camp).Telephone = "1";
    int books = AddBusiness("Books", 3);
    tour.Business(books).HomePage = "http://books.example.com/";
    // Links whose category is "Links", any case, or empty are listed, sorted by name: Comments,
    // News, Weather. Council, under "Home Page", is left out. Businesses with a home page follow
    // under their category headings, while Camp, with only a telephone, is not listed.
    std::string body = BodyOf(Write(WriteLinksPage, "links.htm"));
    // The email-style link becomes a mailto link, and the author's email closes the page as the
    // address for broken-link reports.
    EXPECT_THAT(body, HasSubstr("<P ALIGN=\"Center\">Click on one of the links below to find out more about Harbour "
                                "Town...</P>\r\n<P ALIGN=\"Center\"><A HREF=\"mailto:comments@example.com\">Comments</A>"
                                "<BR>\r\n<A HREF=\"../news.htm\">News</A><BR>\r\n"
                                "<A HREF=\"http://weather.example.com/\" TARGET=\"_top\">Weather</A></P>\r\n"
                                "<P ALIGN=\"Center\">Places to stay<BR>\r\n"
                                " <A HREF=\"http://inn.example.com/\" TARGET=\"_top\">Inn</A></P>\r\n"
                                "<P ALIGN=\"Center\">Shopping<BR>\r\n"
                                " <A HREF=\"http://books.example.com/\" TARGET=\"_top\">Books</A></P>\r\n"
                                "<P ALIGN=\"Center\">Please report any broken links to "
                                "<A HREF=\"mailto:me@example.com\">me@example.com</A></P>\r\n"));
    EXPECT_THAT(body, Not(HasSubstr("Council")));
    EXPECT_THAT(body, Not(HasSubstr("Camp")));
    EXPECT_EQ(Count(body, ">Weather<"), 1);   // no links menu repeats it
}

// WidelySpaced indents each link by one space and adds a blank line after the paragraph.
TEST_F(FixedPagesTest, WidelySpacedLinksAreIndented) {
    tour.Settings.Compile.WidelySpaced = true;
    AddLink("Weather", "http://weather.example.com/", 1, "Links");
    AddLink("Ferry", "http://ferry.example.com/", 1, "Links");
    // NewWindow on an external address gives TARGET "_blank", while Weather keeps "_top".
    tour.Link(2).NewWindow = true;
    EXPECT_THAT(BodyOf(Write(WriteLinksPage, "links.htm")),
                HasSubstr("<P ALIGN=\"Center\"> <A HREF=\"http://ferry.example.com/\" TARGET=\"_blank\">Ferry</A>"
                          "<BR>\r\n <A HREF=\"http://weather.example.com/\" TARGET=\"_top\">Weather</A></P>\r\n\r\n"));
}

// ---- site map

TEST_F(FixedPagesTest, SiteMapListsLevelsBusinessesAndInformation) {
    AddLevel("Town");
    AddLevel("Tower");
    AddLocation("Quay", 1, 10, 10, {North, South});
    AddLocation("Top", 2, 10, 10, {North});
    int inn = AddBusiness("Inn", 0);
    tour.Business(inn).Address = "1 Quay";
    int camp = AddBusiness("Camp", 0);
    tour.Business(camp).HomePage = "http://camp.example.com/";
    int stall = AddBusiness("Stall", 0);
    tour.Business(stall).Telephone = "1";
    AddInfoPage("Tides", "High tide at noon.");
    // Each level heading is followed by its locations. Quay has two views, so its name links to
    // location1.htm with one link per direction. Top has a single view, so its name links straight
    // to location2n.htm.
    std::string body = BodyOf(Write(WriteSiteMap, "sitemap.htm"));
    // Each business is linked as BusinessLink would choose: Inn to its page, Camp to its home
    // page, and Stall to blist0.htm, the same list the category heading links to.
    EXPECT_THAT(body, HasSubstr("<P ALIGN=\"Center\">This virtual tour includes the following locations...</P>\r\n"
                                "<P ALIGN=\"Center\">Town</P>\r\n<P ALIGN=\"Center\"><A HREF=\"location1.htm\">Quay</A>"
                                "<BR>\r\n<A HREF=\"location1n.htm\">facing north</A><BR>\r\n"
                                "<A HREF=\"location1s.htm\">facing south</A></P>\r\n"
                                "<P ALIGN=\"Center\">Tower</P>\r\n<P ALIGN=\"Center\"><A HREF=\"location2n.htm\">Top</A>"
                                "</P>\r\n<P ALIGN=\"Center\">Local businesses</P>\r\n"
                                "<P ALIGN=\"Center\"><A HREF=\"blist0.htm\">Places to stay</A><BR>\r\n"
                                "<A HREF=\"http://camp.example.com/\" TARGET=\"_top\">Camp</A><BR>\r\n"
                                "<A HREF=\"business1.htm\">Inn</A><BR>\r\n<A HREF=\"blist0.htm\">Stall</A></P>\r\n"
                                "<P ALIGN=\"Center\">More information<BR>\r\n<A HREF=\"info1.htm\">Tides</A></P>\r\n"));
}

// A level with no locations prints no heading. The opening is followed only by a link to
// index.htm.
TEST_F(FixedPagesTest, SiteMapOfAnEmptyTourHasOnlyItsOpening) {
    AddLevel("Town");
    std::string body = BodyOf(Write(WriteSiteMap, "sitemap.htm"));
    EXPECT_THAT(body, HasSubstr("following locations...</P>\r\n<P ALIGN=\"Center\"><A HREF=\"index.htm\">"));
}

// ---- acknowledgements

class AcknowledgementsTest : public FixedPagesTest {
protected:
    // The setup gives three photographers on one location's views, one of them repeated as "ANN"
    // in other case, plus an illustration author on the first info page.
    void SetUp() override {
        auto& s = tour.Settings;
        s.AreaName = "Harbour Town";
        s.AuthorName = "Harbour Group";
        s.AuthorHomePage = "http://group.example.org/";
        s.AuthorEmail = "group@example.org";
        s.MapCredits = "Maps by the council";
        s.Acknowledgements = "Thanks to the keepers.";
        AddLevel("Town");
        int quay = AddLocation("Quay", 1, 10, 10, {North, South, East});
        Scene(quay, North).ScenePhotoAuthor = "Ann";
        Scene(quay, North).ScenePhotoHomePage = "http://ann.example.com/";
        Scene(quay, South).ScenePhotoAuthor = "Bob";
        Scene(quay, East).ScenePhotoAuthor = "ANN";
        AddInfoPage("History", "Old.");
        tour.InfoPage(1).IllustrationAuthor = "Cy";
    }
};

TEST_F(AcknowledgementsTest, PageThanksEveryoneOnce) {
    std::string body = BodyOf(Write(WriteAcknowledgementsPage, "acknowledgements.htm"));
    // "Ann" and "ANN" are thanked once, under the first spelling, linked to that entry's home
    // page. Photographers come before the info page author, and the last two names are joined by
    // "and".
    EXPECT_THAT(body, HasSubstr("<P ALIGN=\"Center\">This virtual tour of Harbour Town was created by Harbour Group.<BR>\r\n"
                                "<A HREF=\"http://group.example.org/\" TARGET=\"_top\">Visit the author's home page</A>"
                                "</P>\r\n<P ALIGN=\"Center\">Maps by the council<BR>\r\nThanks to "
                                "<A HREF=\"http://ann.example.com/\" TARGET=\"_top\">Ann</A>, Bob and Cy for "
                                "contributing pictures to the tour.</P>\r\n"
                                "<P ALIGN=\"Center\"><P ALIGN=\"Center\">Thanks to the keepers.</P>\r\n</P>\r\n"
                                "<P ALIGN=\"Center\">If you have any comments or suggestions to make about this web "
                                "site, please e-mail <A HREF=\"mailto:group@example.org\">group@example.org</A></P>\r\n"
                                "<P ALIGN=\"Center\">The virtual tour was created using <I>Roamlet Virtual Tour "
                                "Creator 2.0</I>.<BR>\r\nTo find out more about this software, or to download a copy "
                                "to try out for yourself, visit <A HREF=\"https://roamlet.example/\" TARGET=\"_top\">"
                                "roamlet.example</A></P>\r\n"));
}

TEST_F(AcknowledgementsTest, PlainTextHasNoMarkup) {
    // CdVersion changes "this web site" to "this disc", and PlainTextMode, set on the compiler
    // after it is built, drops all markup. Paragraphs end with a blank line, and lines within a
    // paragraph end with a single "\r\n".
    tour.Settings.Compile.CdVersion = true;
    Compiler& c = MakeInitialisedCompiler();
    c.PlainTextMode = true;
    EXPECT_EQ(AcknowledgementsText(c),
              "This virtual tour of Harbour Town was created by Harbour Group.\r\n\r\n"
              "Maps by the council\r\nThanks to Ann, Bob and Cy for contributing pictures to the tour.\r\n\r\n"
              "Thanks to the keepers.\r\n\r\n"
              "If you have any comments or suggestions to make about this disc, please e-mail group@example.org"
              "\r\n\r\n"
              "The virtual tour was created using Roamlet Virtual Tour Creator 2.0.\r\nTo find out more about this "
              "software, or to download a copy to try out for yourself, visit roamlet.example\r\n\r\n");
}

// Removing Bob's credit on location 1's south view leaves two names, joined by " and " with no
// comma. Empty MapCredits drops that line, so the paragraph opens with the thanks.
TEST_F(AcknowledgementsTest, TwoPeopleAreJoinedByAnd) {
    Scene(1, South).ScenePhotoAuthor = "";
    tour.Settings.MapCredits = "";
    EXPECT_THAT(BodyOf(Write(WriteAcknowledgementsPage, "acknowledgements.htm")),
                HasSubstr("<P ALIGN=\"Center\">Thanks to <A HREF=\"http://ann.example.com/\" TARGET=\"_top\">Ann</A>"
                          " and Cy for contributing pictures to the tour.</P>\r\n"));
}

TEST_F(AcknowledgementsTest, PhotographersOfHiddenLocationsAreNotThanked) {
    int lighthouse = AddLocation("Lighthouse", 1, 20, 20, {West});
    Scene(lighthouse, West).ScenePhotoAuthor = "Dee";
    tour.Location(lighthouse).Keywords = "//hide//";
    // The whole page, not only the body, is searched, so the hidden location's photographer
    // appears nowhere.
    EXPECT_THAT(Write(WriteAcknowledgementsPage, "acknowledgements.htm"), Not(HasSubstr("Dee")));
    // Replacing "//hide//" with an ordinary keyword brings the location back. Dee is then thanked
    // after the first location's photographers and before the info page author.
    tour.Location(lighthouse).Keywords = "lamp";
    EXPECT_THAT(BodyOf(Write(WriteAcknowledgementsPage, "acknowledgements.htm")),
                HasSubstr("Ann</A>, Bob, Dee and Cy for contributing"));
}

// ---- introduction

TEST_F(FixedPagesTest, IntroductionWelcomesToTheTourWithoutRegion) {
    // With no AreaName, the welcome names the tour title. A terms link opening in a new window
    // appears only for a CD version with CdTerms set.
    tour.Settings.Compile.CdVersion = true;
    tour.Settings.CdTerms = "Personal use only.";
    std::string page = Write(WriteIntroPage, "intro.htm");
    EXPECT_THAT(BodyOf(page), HasSubstr("<P ALIGN=\"Center\">Welcome to Harbour Tour.</P>\r\n\r\n\r\n"
                                        "<P ALIGN=\"Center\"><A HREF=\"index.htm\">Begin exploring...</A></P>\r\n"
                                        "<P ALIGN=\"Center\">Use of this disc is subject to <A HREF=\"terms.htm\" "
                                        "TARGET=\"_blank\">Terms and Conditions</A></P>\r\n"));
}

TEST_F(FixedPagesTest, IntroductionNamesRegionAndCatchphrase) {
    tour.Settings.Compile.CdVersion = true;
    tour.Settings.AreaName = "Harbour Town";
    tour.Settings.Catchphrase = "by the sea";
    std::string body = BodyOf(Write(WriteIntroPage, "intro.htm"));
    // AreaName replaces the tour title, and a catchphrase is appended after " - ".
    EXPECT_THAT(body, HasSubstr("Welcome to Harbour Town - by the sea.</P>"));
    EXPECT_THAT(body, HasSubstr(">Begin exploring Harbour Town...</A>"));
    // CdTerms is empty here, so no terms line is written.
    EXPECT_THAT(body, Not(HasSubstr("Terms")));
}

// ---- local information

TEST_F(FixedPagesTest, LocalPageWithOnlyASeaText) {
    tour.Settings.AreaName = "Harbour Town";
    // Transport index 2 is expected under the "By sea" label.
    tour.Settings.Transport[2] = "By boat or ship: the ferry, at sea, is the transport to travel on; a short journey "
                                 "to the area, location, region and geography.";
    std::string page = Write(WriteLocalPage, "local.htm");
    EXPECT_THAT(BodyOf(page), HasSubstr("<P ALIGN=\"Center\">How to get there...</P>\r\n"
                                        "<P ALIGN=\"Center\"> By sea: By boat or ship"));
    // The keywords meta lists words found in the sea text, but in an order unlike the text's,
    // where "area" to "geography" come last.
    EXPECT_THAT(page, HasSubstr("area,location,region,geography,boat,ship,ferry,sea,transport,travel,journey\">"));
    EXPECT_THAT(page, HasSubstr("CONTENT=\"Information about the location of Harbour Town\""));
}

// The region map comes first with a fixed ALT text, then the description, then the filled
// transport entries. Empty indexes 1 and 2 are skipped, and the others are joined by "<BR>", each
// with a leading space.
TEST_F(FixedPagesTest, LocalPageShowsDescriptionTransportAndRegionMap) {
    tour.Settings.RegionDescription = "South shore of the Sound.";
    tour.Settings.Transport[0] = "Coast road.";
    tour.Settings.Transport[3] = "Airport nearby.";
    tour.Settings.RegionMap = "region.gif";
    AddPicture("region.gif", 400, 300);
    EXPECT_THAT(BodyOf(Write(WriteLocalPage, "local.htm")),
                HasSubstr("<P ALIGN=\"Center\"><IMG SRC=\"region.gif\" WIDTH=\"400\" HEIGHT=\"300\" ALT=\"Map showing "
                          "the location of this virtual tour\"></P>\r\n"
                          "<P ALIGN=\"Center\">South shore of the Sound.</P>\r\n"
                          "<P ALIGN=\"Center\">How to get there...</P>\r\n"
                          "<P ALIGN=\"Center\"> By road: Coast road.<BR>\r\n By air: Airport nearby.</P>\r\n"));
}

}  // namespace
}  // namespace roamlet::testing
