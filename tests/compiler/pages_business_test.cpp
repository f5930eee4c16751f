// Information pages, business list pages and business pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/pages_fixture.h"
#include "support/node_keys.h"

namespace roamlet::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class BusinessPagesTest : public PagesFixture {
protected:
    std::string ListPage(int category) {
        Compiler& c = MakeInitialisedCompiler();
        EXPECT_TRUE(WriteBusinessListPage(c, category));
        return ReadOutput("blist" + std::to_string(category) + ".htm");
    }
    std::string BusinessPage(int n) {
        Compiler& c = MakeInitialisedCompiler();
        EXPECT_TRUE(WriteBusinessPage(c, n));
        return ReadOutput("business" + std::to_string(n) + ".htm");
    }
};

// A business with only a telephone number is expected on its list page but with no page of its
// own: the single text cell spans both columns, the name has no link, and the contact line is set
// in italics.
TEST_F(BusinessPagesTest, TelephoneOnlyBusinessIsListedWithoutPageOrLink) {
    int taxi = AddBusiness("Taxis", 5);
    tour.Business(taxi).Telephone = "0123";
    std::string body = BodyOf(ListPage(5));
    EXPECT_THAT(body, HasSubstr("<TABLE ALIGN=\"Center\" BORDER=\"0\" CELLPADDING=\"10\" CELLSPACING=\"0\" COLS=\"2\">\r\n"
                                "<TR VALIGN=\"Center\">\r\n<TD ALIGN=\"Center\" COLSPAN=\"2\"><FONT FACE=\"Arial\" SIZE=\"2\" "
                                "COLOR=\"#000000\">\r\nTaxis<BR>\r\n<I>Tel:&nbsp;0123</I>\r\n</FONT></TD>\r\n</TR>\r\n"
                                "</TABLE>\r\n"));
    Compiler& c = MakeInitialisedCompiler();
    // Asked after the list page is written, IsIncluded still reports the telephone-only business
    // as left out, so nothing else may link to a page for it.
    EXPECT_FALSE(IsIncluded(c, TourNode{NodeKind::Business, 0, taxi}, true, false));
}

// Inn has an address, so it gets a page and its name links there; Camp has only a home page, so
// its name links to that instead.
TEST_F(BusinessPagesTest, ListNameLinksToPageOrHomePageAndContactLineJoinsParts) {
    int inn = AddBusiness("Inn", 0);
    tour.Business(inn).Address = "1 Quay";
    tour.Business(inn).ShortInfo = "Rooms & meals";
    tour.Business(inn).Telephone = "111";
    tour.Business(inn).Fax = "222";
    tour.Business(inn).Email = "inn@example.com";
    int camp = AddBusiness("Camp", 0);
    tour.Business(camp).HomePage = "http://camp.example.com/";
    tour.Business(camp).Telephone = "333";
    tour.Business(camp).Fax = "333";
    std::string body = BodyOf(ListPage(0));
    // Camp's fax equals its telephone, so the two merge into one "Tel/fax" entry with the number
    // shown once.
    EXPECT_THAT(body, HasSubstr("\r\n<A HREF=\"http://camp.example.com/\" TARGET=\"_top\">Camp</A><BR>\r\n"
                                "<I>Tel/fax:&nbsp;333</I>\r\n"));
    // Inn's address is not shown on the list. Its short info is HTML-escaped ("&" becomes
    // "&amp;"), and telephone, fax and email are joined by &middot;, with the email as a mailto
    // link.
    EXPECT_THAT(body, HasSubstr("\r\n<A HREF=\"business1.htm\">Inn</A><BR>\r\nRooms &amp; meals<BR>\r\n"
                                "<I>Tel:&nbsp;111 &middot; Fax:&nbsp;222 &middot; Email:&nbsp;"
                                "<A HREF=\"mailto:inn@example.com\">inn@example.com</A></I>\r\n"));
    // Inn was added first, yet Camp is expected first, so the list is ordered by name, not by the
    // order businesses were added.
    EXPECT_LT(body.find("Camp"), body.find("Inn"));
}

// A business with a logo gets a logo cell and a text cell in one row; PicturePosition decides
// which comes first.
TEST_F(BusinessPagesTest, LogoCellComesFirstUnlessPicturesGoRight) {
    int shop = AddBusiness("Books", 3);
    AddPicture("books.gif", 600, 200);
    tour.Business(shop).Logo = "books.gif";
    // The 600x200 logo is expected at 300x100 on the list page, under the copied name blogo1.gif,
    // and linked to the business page.
    std::string logoCell = "\r\n<TD ALIGN=\"Right\"><A HREF=\"business1.htm\"><IMG SRC=\"blogo1.gif\" WIDTH=\"300\" "
                           "HEIGHT=\"100\" ALT=\"Books\" BORDER=\"0\"></A></TD>";
    std::string textCell = "\r\n<TD ALIGN=\"Center\"><FONT FACE=\"Arial\" SIZE=\"2\" COLOR=\"#000000\">\r\n"
                           "<A HREF=\"business1.htm\">Books</A>\r\n</FONT></TD>";
    EXPECT_THAT(BodyOf(ListPage(3)), HasSubstr(logoCell + textCell));

    // ListPage builds a fresh compiler, so this setting takes effect on the next call. The
    // expected cells then swap order, and the logo cell turns left-aligned.
    tour.Settings.PicturePosition = 1;
    // The first "Right" in logoCell is the cell's ALIGN value, since the image attributes contain
    // no such word.
    logoCell.replace(logoCell.find("Right"), 5, "Left");
    EXPECT_THAT(BodyOf(ListPage(3)), HasSubstr(textCell + logoCell));
}

TEST_F(BusinessPagesTest, ListPageFrame) {
    int shop = AddBusiness("Books", 3);
    tour.Business(shop).Telephone = "1";
    std::string page = ListPage(3);
    // The title joins the fixture's tour title to the name of category 3.
    EXPECT_THAT(page, HasSubstr("<TITLE>Harbour Tour - Shopping</TITLE>"));
    EXPECT_THAT(page, HasSubstr("CONTENT=\"List of shops in the local area.\""));
}

// On a business page, an address line break becomes "<BR>". A fax equal to the telephone merges
// into one "Telephone/Fax" row, and the home page opens with TARGET "_blank", not "_top" as on the
// list.
TEST_F(BusinessPagesTest, FaxEqualToTelephoneIsOneRow) {
    int b = AddBusiness("Anchor Inn", 0);
    auto& inn = tour.Business(b);
    inn.Address = "14 Quay Street\r\nHarbour Town";
    inn.Telephone = "0123";
    inn.Fax = "0123";
    inn.Email = "rooms@example.com";
    inn.HomePage = "http://inn.example.com/";
    std::string body = BodyOf(BusinessPage(b));
    EXPECT_THAT(body, HasSubstr("<TABLE ALIGN=\"Center\" BORDER=\"0\" CELLPADDING=\"10\" CELLSPACING=\"0\" COLS=\"2\">"
                                "\r\n<TR VALIGN=\"Top\">\r\n<TD ALIGN=\"Right\">Address:</TD>\r\n"
                                "<TD ALIGN=\"Left\">14 Quay Street<BR>\r\nHarbour Town</TD>\r\n</TR>\r\n"
                                "<TR VALIGN=\"Top\">\r\n<TD ALIGN=\"Right\">Telephone/Fax:</TD>\r\n"
                                "<TD ALIGN=\"Left\">0123</TD>\r\n</TR>\r\n"
                                "<TR VALIGN=\"Top\">\r\n<TD ALIGN=\"Right\">Email:</TD>\r\n<TD ALIGN=\"Left\">"
                                "<A HREF=\"mailto:rooms@example.com\">rooms@example.com</A></TD>\r\n</TR>\r\n"
                                "<TR VALIGN=\"Top\">\r\n<TD ALIGN=\"Right\">Home&nbsp;page:</TD>\r\n<TD ALIGN=\"Left\">"
                                "<A HREF=\"http://inn.example.com/\" TARGET=\"_blank\">http://inn.example.com/</A>"
                                "</TD>\r\n</TR>\r\n</TABLE>\r\n"));
    EXPECT_THAT(body, Not(HasSubstr(">Fax:")));
}

// With an illustration set, the illustration is the page picture, copied as business1.gif. Its
// caption is escaped in both the ALT text and the caption line, and the logo follows as a bordered
// link to the home page.
TEST_F(BusinessPagesTest, IllustrationIsThePictureAndTheLogoOpensTheText) {
    int b = AddBusiness("Anchor Inn", 0);
    auto& inn = tour.Business(b);
    AddPicture("logo.gif", 100, 50);
    AddPicture("inn.gif", 300, 200);
    inn.Logo = "logo.gif";
    inn.HomePage = "http://inn.example.com/";
    inn.Illustration = "inn.gif";
    inn.IllustrationCaption = "The inn \"today\"";
    inn.IllustrationAuthor = "Jo";
    inn.Description = "Rooms above the bar.";
    inn.ShortInfo = "Not shown";
    std::string body = BodyOf(BusinessPage(b));
    EXPECT_THAT(body, HasSubstr("<P ALIGN=\"Center\"><IMG SRC=\"business1.gif\" WIDTH=\"300\" HEIGHT=\"200\" "
                                "ALT=\"The inn &quot;today&quot;\"><BR>\r\nThe inn &quot;today&quot;</P>\r\n"
                                "<P ALIGN=\"Center\"><A HREF=\"http://inn.example.com/\" TARGET=\"_top\">"
                                "<IMG SRC=\"blogo1.gif\" WIDTH=\"100\" HEIGHT=\"50\" ALT=\"Anchor Inn\" BORDER=\"0\"></A>"
                                "</P>\r\n<P ALIGN=\"Center\">Rooms above the bar.</P>\r\n"));
    EXPECT_THAT(body, HasSubstr("Picture by Jo."));
    // A description, when given, replaces the short info as the page text.
    EXPECT_THAT(body, Not(HasSubstr("Not shown")));
}

// Without an illustration, the logo becomes the page picture, unlinked and with no BORDER, and the
// short info is the text.
TEST_F(BusinessPagesTest, WithoutIllustrationTheLogoIsThePictureOnce) {
    int b = AddBusiness("Crab Shack", 1);
    AddPicture("logo.gif", 100, 50);
    tour.Business(b).Logo = "logo.gif";
    tour.Business(b).ShortInfo = "Fresh crab";
    std::string body = BodyOf(BusinessPage(b));
    EXPECT_EQ(Count(body, "<IMG"), 1);
    EXPECT_THAT(body, HasSubstr("<P ALIGN=\"Center\"><IMG SRC=\"blogo1.gif\" WIDTH=\"100\" HEIGHT=\"50\" "
                                "ALT=\"Crab Shack\"></P>\r\n<P ALIGN=\"Center\">Fresh crab</P>\r\n"
                                // Nothing to contact it by: the contact table is empty.
                                "<TABLE ALIGN=\"Center\" BORDER=\"0\" CELLPADDING=\"10\" CELLSPACING=\"0\" "
                                "COLS=\"2\">\r\n</TABLE>\r\n"));
}

// Only a location that is itself included gets an "is located at" line. The keyword "//hide//"
// takes the Store location out, so Shed's page says nothing of where it is.
TEST_F(BusinessPagesTest, LocatedAtLinksToAnIncludedLocation) {
    AddLevel("Ground");
    int quay = AddLocation("The Quay", 1, 50, 50, {North});
    int hidden = AddLocation("Store", 1, 50, 50, {North});
    tour.Location(hidden).Keywords = "//hide//";
    int inn = AddBusiness("Inn", 0);
    tour.Business(inn).Address = "Quay";
    tour.Business(inn).Location = quay;
    int shed = AddBusiness("Shed", 0);
    tour.Business(shed).Address = "Back";
    tour.Business(shed).Location = hidden;
    EXPECT_THAT(BodyOf(BusinessPage(inn)),
                HasSubstr("<P ALIGN=\"Center\">Inn is located at <A HREF=\"location1n.htm\">The Quay</A>.</P>\r\n"));
    EXPECT_THAT(BodyOf(BusinessPage(shed)), Not(HasSubstr("is located at")));
}

// BusinessLink prefers the business's own page, then its home page in the top window, then the
// list page of its category (blist2.htm here). With noListFallback set, that last step is skipped
// and both fields come back empty.
TEST_F(BusinessPagesTest, BusinessLinkChoosesPageHomePageOrList) {
    int page = AddBusiness("Inn", 2);
    tour.Business(page).Address = "1 Quay";
    tour.Business(page).HomePage = "http://inn.example.com/";
    int home = AddBusiness("Boats", 2);
    tour.Business(home).HomePage = "http://boats.example.com/";
    int none = AddBusiness("Stall", 2);
    tour.Business(none).Telephone = "1";
    Compiler& c = MakeInitialisedCompiler();
    struct Case {
        int business;
        bool noListFallback;
        const char* address;
        const char* window;
    };
    for (Case k : {Case{page, false, "business1.htm", ""}, Case{home, true, "http://boats.example.com/", "_top"},
                   Case{none, false, "blist2.htm", ""}, Case{none, true, "", ""}}) {
        WebAddress a = BusinessLink(c, k.business, k.noListFallback);
        EXPECT_EQ(a.Address, k.address) << k.business;
        EXPECT_EQ(a.Window, k.window) << k.business;
    }
}

// ---- information pages

class InfoPageTest : public PagesFixture {
protected:
    // Each call builds a newly initialised compiler and reads back info{n}.htm.
    std::string InfoPage(int n) {
        Compiler& c = MakeInitialisedCompiler();
        EXPECT_TRUE(WriteInfoPage(c, n));
        return ReadOutput("info" + std::to_string(n) + ".htm");
    }
};

TEST_F(InfoPageTest, IllustrationCaptionAndCredit) {
    tour.Settings.AreaName = "Harbour Town";
    int n = AddInfoPage("History", "Boats were built here.\r\n\r\nThe last in 1887.");
    AddPicture("ship.gif", 360, 270);
    auto& p = tour.InfoPage(n);
    p.Illustration = "ship.gif";
    p.IllustrationCaption = "The Mary Ellen";
    p.IllustrationAuthor = "Jo";
    p.IllustrationHomePage = "http://jo.example.org/";
    std::string page = InfoPage(n);
    // The illustration is copied as info1.gif and shown with its caption. The text is split at
    // blank lines, so "\r\n\r\n" yields two centred paragraphs.
    EXPECT_THAT(BodyOf(page), HasSubstr("<P ALIGN=\"Center\"><IMG SRC=\"info1.gif\" WIDTH=\"360\" HEIGHT=\"270\" "
                                        "ALT=\"The Mary Ellen\"><BR>\r\nThe Mary Ellen</P>\r\n"
                                        "<P ALIGN=\"Center\">Boats were built here.</P>\r\n"
                                        "<P ALIGN=\"Center\">The last in 1887.</P>\r\n"));
    // The credit names the illustration author, linked to their home page in the top window.
    EXPECT_THAT(page, HasSubstr("Picture by <A HREF=\"http://jo.example.org/\" TARGET=\"_top\">Jo</A>."));
    EXPECT_THAT(page, HasSubstr("CONTENT=\"Additional information about Harbour Town.\""));
}

TEST_F(InfoPageTest, TextOnlyPageAboutTheUnnamedArea) {
    int n = AddInfoPage("Tides", "High tide at noon.");
    std::string page = InfoPage(n);
    EXPECT_THAT(BodyOf(page), Not(HasSubstr("<IMG")));
    // With no AreaName set, the description meta falls back to a generic phrase for the area.
    EXPECT_THAT(page, HasSubstr("CONTENT=\"Additional information about the area featured in this tour.\""));
}

TEST_F(InfoPageTest, HiddenPageIsWrittenWithListingLevelZero) {
    tour.Settings.Compile.SearchListing = 1;   // home page only
    int shown = AddInfoPage("Tides", "High tide at noon.");
    int hidden = AddInfoPage("Secret", "Tide tables.");
    tour.InfoPage(hidden).Keywords = "//Hide//";
    // The visible page takes the SearchListing setting and is marked noindex. The page hidden by
    // the "//Hide//" keyword is written at listing level zero, which adds no noindex.
    EXPECT_THAT(InfoPage(shown), HasSubstr("CONTENT=\"noindex\""));
    EXPECT_THAT(InfoPage(hidden), Not(HasSubstr("noindex")));
}

}  // namespace
}  // namespace roamlet::testing
