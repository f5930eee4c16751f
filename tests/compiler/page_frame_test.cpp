// The frame around every page: head, menus, small print, features and the
// preview notice, byte for byte where the layout matters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "compiler/compiler_fixture.h"
#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "compiler/site_rules.h"
#include "model/values.h"

namespace roamlet::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Fixture for writing single pages through WritePageFrame into the fixture's output folder. Its
// defaults give compact, FONT-based pages; a test that wants other compile settings sets them on
// tour.Settings before any compiler is built, or builds one again with MakeInitialisedCompiler.
class PageFrameTest : public CompilerFixture {
protected:
    // Wide spacing and style sheets are off by default, because the byte-for-byte expectations
    // below assume the compact layout with FONT tags.
    PageFrameTest() {
        tour.Settings.Compile.WidelySpaced = false;
        tour.Settings.Compile.UseStyleSheets = false;
    }
    // setenv changes the whole process's environment, so a run date fixed by one test would
    // otherwise stay in force for every later test.
    ~PageFrameTest() override { unsetenv("SOURCE_DATE_EPOCH"); }

    // Writes one page through the frame and returns its bytes.
    std::string Frame(const std::string& key, const std::string& name, const std::string& body = "<P>x</P>\r\n",
                      int listingLevel = 2) {
        // Uses the compiler the test already built, so its settings and counters such as the
        // preview and progress values carry over between calls; an initialised compiler is made
        // only when none exists yet.
        Compiler& c = compiler ? *compiler : MakeInitialisedCompiler();
        PageContent page;
        page.Key = key;
        page.PageName = name;
        page.Body = body;
        page.ListingLevel = listingLevel;
        page.Description = "D";
        page.PageKeywords = "harbour";
        // EXPECT rather than ASSERT, so a failed write still returns whatever output was read and
        // the caller's comparison shows what differs.
        EXPECT_TRUE(WritePageFrame(c, page));
        // The file is named through PageFileName, so the case-code rules apply: the key "Info1" is
        // read back as "info1.htm" elsewhere in this file.
        return ReadOutput(PageFileName(c, key));
    }
};

// Each colour role has its own value in these bytes (text #010000, link #020000, visited #030000,
// active #040000, page heading #060000, tour title #070000), so two roles swapped would change the
// output.
TEST_F(PageFrameTest, CompactPageWithoutStyleSheetsByteForByte) {
    const std::string page = Frame("Info1", "Page");
    // The keyword list holds "tour" ahead of the page's own "harbour", and the menu joins its
    // items with " &middot; " and keeps the words of each item together with &nbsp;.
    const std::string expected =
        "<HTML>\r\n\r\n<!-- Page compiled by Roamlet Virtual Tour Creator 2.0\r\nhttps://roamlet.example/ -->\r\n\r\n"
        "<HEAD>\r\n<TITLE>Harbour Tour - Page</TITLE>\r\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=Windows-1252\">\r\n"
        "<META NAME=\"Generator\" CONTENT=\"Roamlet Virtual Tour Creator 2.0\">\r\n"
        "<META NAME=\"Description\" CONTENT=\"D\">\r\n"
        "<META NAME=\"Keywords\" CONTENT=\"tour,harbour\">\r\n</HEAD>\r\n"
        "<BODY ALINK=\"#040000\" BGCOLOR=\"#FFFFFF\" BOTTOMMARGIN=\"8\" LEFTMARGIN=\"8\" LINK=\"#020000\" "
        "RIGHTMARGIN=\"8\" TEXT=\"#010000\" TOPMARGIN=\"8\" VLINK=\"#030000\">"
        "<FONT FACE=\"Arial\" SIZE=\"2\" COLOR=\"#010000\">"
        "<P ALIGN=\"Center\"><FONT COLOR=\"#070000\">Harbour Tour</FONT></P>\r\n"
        "<P ALIGN=\"Center\"><FONT COLOR=\"#060000\">Page</FONT></P>\r\n"
        "<P>x</P>\r\n"
        "<P ALIGN=\"Center\"><A HREF=\"index.htm\">Home&nbsp;Page</A> &middot; "
        "<A HREF=\"acknowledgements.htm\">Acknowledgements</A></P>\r\n"
        "\r\n</FONT></BODY>\r\n</HTML>";
    // A whole-page comparison: any change in line ends, spacing or attribute order fails here.
    EXPECT_EQ(page, expected);
}

// Both settings are made before Frame builds the compiler, so the page uses them.
TEST_F(PageFrameTest, WidelySpacedPageWithStyleSheets) {
    tour.Settings.Compile.WidelySpaced = true;
    tour.Settings.Compile.UseStyleSheets = true;
    // The body carries <C5><S5> markers inside its P tags; the frame replaces them with the style
    // for captions.
    const std::string page = Frame("Info1", "Page", "<P<C5><S5>>a</P>\r\n\r\n<P<C5><S5>>b</P>\r\n\r\n");
    // Frame has already built the compiler, so its StyleDeclarations are the ones the page used.
    Compiler& c = *compiler;
    // Wide spacing puts empty lines between the head's parts and indents the tags inside it by one
    // space and the link in the comment by five.
    EXPECT_THAT(page, HasSubstr("<HTML>\r\n\r\n<!-- Page compiled by Roamlet Virtual Tour Creator 2.0\r\n"
                                "     https://roamlet.example/ -->\r\n\r\n<HEAD>\r\n\r\n <TITLE>Harbour Tour - Page</TITLE>"
                                "\r\n\r\n <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; CHARSET=Windows-1252\">"
                                "\r\n <META NAME=\"Generator\""));
    // The style sheet follows the meta tags after an empty line; captions
    // are used twice (a class), titles and the small subheading once (inline).
    EXPECT_THAT(page, HasSubstr("CONTENT=\"tour,harbour\">\r\n\r\n<STYLE>\r\n <!--\r\n  .capt { " +
                                c.StyleDeclarations[5] + " }\r\n -->\r\n </STYLE>\r\n\r\n</HEAD>\r\n\r\n<BODY "));
    // The markers of a style used twice become a CLASS reference to the "capt" rule in the STYLE
    // block.
    EXPECT_THAT(page, HasSubstr("<P CLASS=\"capt\">a</P>"));
    // The page heading uses its style only once, so it is written as an H1 with the declaration
    // inline rather than as a class.
    EXPECT_THAT(page, HasSubstr("<H1 STYLE=\"" + c.StyleDeclarations[1] + "\">Page</H1>"));
    // The body's own style sits inline in the BODY tag, between RIGHTMARGIN and TOPMARGIN.
    EXPECT_THAT(page, HasSubstr(" RIGHTMARGIN=\"8\" STYLE=\"" + c.StyleDeclarations[0] + "\" TOPMARGIN=\"8\""));
    // The body's trailing empty lines are kept and the frame adds its own before the closing tags.
    EXPECT_THAT(page, HasSubstr("</P>\r\n\r\n\r\n\r\n</BODY>\r\n\r\n</HTML>"));
    // No style marker, used or unused, may be left in the written page.
    for (const char* marker : {"<C0>", "<S0>", "<C1>", "<S1>", "<C5>", "<S5>"})
        EXPECT_EQ(page.find(marker), std::string::npos) << marker;
}

// The page is declared as Windows-1252 and single bytes above 0x7F pass through unchanged in
// TITLE, while in the visible tour title the same byte becomes an HTML entity.
TEST_F(PageFrameTest, ContentTypeDeclaresTheCodePageThePageIsWrittenIn) {
    tour.Settings.TourName = "Caf\xE9";
    const std::string page = Frame("Info1", "Men\xFC");
    EXPECT_THAT(page, HasSubstr("<TITLE>Caf\xE9 - Men\xFC</TITLE>"));   // the title keeps its bytes
    EXPECT_THAT(page, HasSubstr("CHARSET=Windows-1252\">"));
    EXPECT_THAT(page, HasSubstr("Caf&eacute;</FONT></P>"));
}

// Search-engine META tags depend on the CD setting, the tour's SearchListing and each page's
// ListingLevel.
TEST_F(PageFrameTest, SearchEngineTagsFollowDistributionAndListing) {
    struct Case {
        bool cd;
        int searchListing;
        int listingLevel;
        bool description, keywords, robots;
    };
    // In these cases: a CD build writes none of the three tags, even at level 0; otherwise
    // Description is always written, and Keywords appear when the page's level is at most
    // SearchListing (1 on 1, 3 on 3) while Robots noindex appears when it is above it (1 on 0, 2
    // on 1).
    const Case cases[] = {
        {true, 3, 0, false, false, false},
        {false, 0, 1, true, false, true},
        {false, 1, 1, true, true, false},
        {false, 1, 2, true, false, true},
        {false, 3, 3, true, true, false},
    };
    for (const Case& k : cases) {
        tour.Settings.Compile.CdVersion = k.cd;
        tour.Settings.Compile.SearchListing = k.searchListing;
        // A compiler is built again for each case, so nothing from the previous case's compiler
        // carries over.
        MakeInitialisedCompiler();
        const std::string page = Frame("Info1", "Page", "<P>x</P>\r\n", k.listingLevel);
        EXPECT_EQ(page.find("NAME=\"Description\"") != std::string::npos, k.description) << k.searchListing;
        EXPECT_EQ(page.find("NAME=\"Keywords\"") != std::string::npos, k.keywords) << k.searchListing;
        EXPECT_EQ(page.find("NAME=\"Robots\" CONTENT=\"noindex\"") != std::string::npos, k.robots) << k.searchListing;
    }
}

TEST_F(PageFrameTest, SelectKeywordsKeepsThoseFoundOnce) {
    // Candidates are split at commas and trimmed; each is kept only if found in the text ignoring
    // case, with its first spelling kept ("Harbour") and the later "harbour" dropped as a repeat.
    // The one-letter "x" and the empty entry are dropped, and "boat" is not in the text; with no
    // match at all the result is empty.
    EXPECT_EQ(SelectKeywords("Harbour,tour, quay ,harbour,x,,boat", "The HARBOUR tour by the Quay"), "Harbour,tour,quay");
    EXPECT_EQ(SelectKeywords("area,location,,boat", "no match"), "");
}

// The shared text has 20 dots on each side of its words, so "Quay" lies well inside a long shared
// part.
TEST_F(PageFrameTest, KeywordsAcrossPartsAndInSharedText) {
    SharedPageText shared;
    shared.Text = "<P>" + std::string(20, '.') + " Quay " + std::string(20, '.') + " Links</P>";
    shared.Ready = true;
    // Text comes in parts: "Harb" and "OUR" match "harbour" only across their join, and
    // "links</p>x" runs from the end of the shared part into the next, so tags in the text are
    // searched as they stand.
    const std::vector<KeywordText> text{{"Harb"}, {"OUR"}, {shared.Text, &shared}, {"x"}};
    EXPECT_EQ(SelectKeywords("harbour,quay,links</p>x,boat", text), "harbour,quay,links</p>x");
    // A key searched in a shared part records the answer in that part's KeywordHits, for keys
    // found and not found alike.
    EXPECT_TRUE(shared.KeywordHits.at("quay"));
    EXPECT_FALSE(shared.KeywordHits.at("boat"));
    // With the stored answer set to true, "boat" is selected although the text does not hold it,
    // showing that a stored answer is used without searching again.
    shared.KeywordHits["boat"] = true;   // an answer once found is not looked up again
    EXPECT_EQ(SelectKeywords("boat", text), "boat");
}

// Random pages of a few letters, some parts shared, against a search of
// the whole text in lower case: keys inside a part, across joins, and
// across the ends of long shared parts.
TEST_F(PageFrameTest, KeywordsMatchASearchOfTheWholeText) {
    // A fixed seed makes the 400 rounds the same on every run, so a failing round can be repeated
    // by its number.
    std::mt19937 random(7);
    auto word = [&](size_t most) {
        std::string w;
        // A five-character alphabet with both cases and a space makes random keys match often and
        // exercises case folding and trimming.
        for (size_t n = random() % (most + 1); n > 0; --n) w += "abAB "[random() % 5];
        return w;
    };
    for (int round = 0; round < 400; ++round) {
        // Parts are laid out own0, own1, shared0, own2, own3, shared1, own4, own5, shared2: a
        // shared part follows each odd own part, and own parts may be empty, so keys can span
        // several joins.
        std::vector<SharedPageText> shared(3);
        std::vector<std::string> own(6);
        std::vector<KeywordText> text;
        std::string whole;
        for (size_t i = 0; i < own.size(); ++i) {
            own[i] = word(4);
            text.push_back({own[i]});
            whole += own[i];
            if (i % 2 == 1) {
                SharedPageText& s = shared[i / 2];
                s.Text = word(40);
                s.Ready = true;
                text.push_back({s.Text, &s});
                whole += s.Text;
            }
        }
        std::string candidates, expected;
        // Six candidates of up to nine characters; empty ones leave ",," in the list and the list
        // ends with a comma.
        for (int k = 0; k < 6; ++k) {
            const std::string key = word(9);
            candidates += key + ",";
            std::string lower = key;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            std::string lowerWhole = whole;
            for (char& ch : lowerWhole) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            const std::string trimmed = Trim(key);
            std::string lowerTrimmed = Trim(lower);
            // The model answer: a trimmed key longer than one character, found in the lower-cased
            // whole text, and not already in the expected list as NameCase(expected, 2) gives it
            // between commas, is appended in its trimmed original spelling.
            if (trimmed.size() > 1 && lowerWhole.find(lowerTrimmed) != std::string::npos &&
                ("," + NameCase(expected, 2) + ",").find("," + lowerTrimmed + ",") == std::string::npos)
                expected += (expected.empty() ? "" : ",") + trimmed;
        }
        // The round number is printed so a failure can be traced to one random case.
        EXPECT_EQ(SelectKeywords(candidates, text), expected) << "round " << round;
    }
}

TEST_F(PageFrameTest, SmallPrintWithReproducibleDate) {
    setenv("SOURCE_DATE_EPOCH", "1709640000", 1);   // 5 March 2024, 12:00 UTC
    auto& s = tour.Settings;
    s.SmallPrintItems = 1 | 2 | 4 | 8;
    s.AuthorName = "Ann";
    s.AuthorHomePage = "http://ann.org/";
    s.SmallPrintText = "Fine print";
    Compiler& c = MakeInitialisedCompiler();
    PageContent page;
    page.Key = "Info1";
    page.PageName = "Page";
    page.ExtraSmallPrint = "Photo";
    ASSERT_TRUE(WritePageFrame(c, page));
    // ReadOutput is given the literal lower-case name, which PageFileName produced for "Info1" in
    // the other tests.
    const std::string html = ReadOutput("info1.htm");
    // The author's name links to the home page with TARGET _top, spaces inside the date and
    // program name become &nbsp;, and the page's ExtraSmallPrint comes on its own line between the
    // date and "Created using".
    EXPECT_THAT(html, HasSubstr(
        "<P ALIGN=\"Center\"><FONT COLOR=\"#050000\">&copy; Copyright <A HREF=\"http://ann.org/\" TARGET=\"_top\">Ann</A> "
        "2024. Last updated 5&nbsp;March&nbsp;2024.<BR>\r\nPhoto<BR>\r\nCreated using <A HREF=\"https://roamlet.example/\" "
        "TARGET=\"_top\">Roamlet&nbsp;Virtual&nbsp;Tour&nbsp;Creator</A></FONT></P>\r\n"
        "<P ALIGN=\"Center\"><FONT COLOR=\"#050000\">Fine print</FONT></P>\r\n"
        "<P ALIGN=\"Center\"><A HREF=\"https://roamlet.example/\" TARGET=\"_top\"><IMG SRC=\"icon.gif\" WIDTH=\"32\" "
        "HEIGHT=\"32\" ALT=\"Created using Roamlet Virtual Tour Creator\" BORDER=\"0\"></A></P>\r\n"));
    EXPECT_THAT(html, HasSubstr("<META NAME=\"Copyright\" CONTENT=\"Copyright Ann, 2024\">"));
    // Writing the small print also copies the icon it refers to into the output folder.
    EXPECT_TRUE(OutputExists("icon.gif"));

    // The acknowledgements page does not repeat "Created using".
    page.Key = "Acknowledgements";
    // The same compiler is reused; only the key changes.
    ASSERT_TRUE(WritePageFrame(c, page));
    EXPECT_THAT(ReadOutput("acknowledgements.htm"), Not(HasSubstr("Created using <A")));

    // Twice the same run date gives the same bytes.
    const std::string first = html;
    // A new compiler with the same fixed date must reproduce the earlier page exactly.
    page.Key = "Info1";
    ASSERT_TRUE(WritePageFrame(MakeInitialisedCompiler(), page));
    EXPECT_EQ(ReadOutput("info1.htm"), first);
}

// On a CD build every page but the introduction and the terms page carries a link to the terms,
// opening in a new window.
TEST_F(PageFrameTest, CdTermsNoticeExceptOnIntroductionAndTerms) {
    tour.Settings.Compile.CdVersion = true;
    tour.Settings.CdTerms = "Be nice.";
    const std::string notice =
        "Use of this disc is subject to <A HREF=\"Terms.htm\" TARGET=\"_blank\">Terms and Conditions</A>";
    // With this CaseCode the terms link keeps the name "Terms.htm" as it is written in the notice.
    tour.Settings.Compile.CaseCode = 1 * 27 + 1;   // file names as built
    EXPECT_THAT(Frame("Info1", "Page"), HasSubstr(notice));
    EXPECT_THAT(Frame("Terms", "Terms and Conditions"), Not(HasSubstr(notice)));
    const std::string intro = Frame("Intro", "Introduction");
    EXPECT_THAT(intro, Not(HasSubstr(notice)));
    // The introduction also leaves out the page menu and the page heading.
    EXPECT_THAT(intro, Not(HasSubstr("Home&nbsp;Page")));   // no page menu
    EXPECT_THAT(intro, Not(HasSubstr("Introduction</FONT></P>")));   // no heading
}

// Settings for the home page's heading: area name, catchphrase and region description, plus a logo
// picture.
TEST_F(PageFrameTest, HomePageHeadingAndLogo) {
    auto& s = tour.Settings;
    s.AreaName = "Harbour Town";
    s.Catchphrase = "By the sea";
    s.RegionDescription = "North of here.";
    s.TourLogo = "logo.gif";
    // The 1400 by 300 logo is written as 700 by 150, the same ratio at half size.
    AddPicture("logo.gif", 1400, 300);
    const std::string home = Frame("Index", "Home Page");
    EXPECT_THAT(home, HasSubstr("<P ALIGN=\"Center\"><IMG SRC=\"logo.gif\" WIDTH=\"700\" HEIGHT=\"150\" "
                                "ALT=\"Harbour Tour\"></P>\r\n<P ALIGN=\"Center\"><FONT COLOR=\"#060000\">Welcome to "
                                "Harbour Town</FONT><BR>\r\n<FONT COLOR=\"#070000\">By the sea</FONT></P>\r\n"));
    // On its own page the home item of the menu is shown in STRONG, not as a link.
    EXPECT_THAT(home, HasSubstr("<STRONG>Home&nbsp;Page</STRONG>"));
    // The region description makes the menu offer a page about the area, named with the AreaName.
    EXPECT_THAT(home, HasSubstr("<A HREF=\"local.htm\">Where&nbsp;is&nbsp;Harbour&nbsp;Town?</A>"));
    const std::string other = Frame("Info1", "Page");
    // On other pages the logo links back to the home page and gets BORDER 0.
    EXPECT_THAT(other, HasSubstr("<A HREF=\"index.htm\"><IMG SRC=\"logo.gif\" WIDTH=\"700\" HEIGHT=\"150\" "
                                 "ALT=\"Harbour Tour\" BORDER=\"0\"></A>"));
}

// The information page lists "Site Map" in its Pages, so its entry under "More information..."
// appears only on the site map.
TEST_F(PageFrameTest, MenusOfInformationPagesAndLinks) {
    TourInfoPage info;
    info.Name = "Tides";
    info.Info = "High and low";
    info.Pages = "Site Map";
    tour.InfoPages.push_back(info);
    TourLink web{"Weather", "http://w.org/", 1, false, true, ""};
    TourLink mail{"Write", "a@b.org", 2, true, true, ""};
    // The file link names "site map" in lower case and is still shown on the page "Site Map".
    TourLink file{"Prices", "prices.htm", 0, true, false, "Links\r\nsite map"};   // no window for a file
    tour.Links = {web, mail, file};
    const std::string siteMap = Frame("SiteMap", "Site Map");
    EXPECT_THAT(siteMap, HasSubstr("<P ALIGN=\"Center\"><FONT COLOR=\"#070000\">More information...</FONT><BR>\r\n"
                                   "<A HREF=\"info1.htm\">Tides</A></P>\r\n"));
    // The links appear as prices, weather, write, not in the vector's order (weather, write,
    // prices); the outputs match ascending values of each link's third field (0, 1, 2). The mail
    // address gets "mailto:", the web address TARGET _top, and the file no target.
    EXPECT_THAT(siteMap, HasSubstr("<P ALIGN=\"Center\"><A HREF=\"prices.htm\">Prices</A><BR>\r\n"
                                   "<A HREF=\"http://w.org/\" TARGET=\"_top\">Weather</A><BR>\r\n"
                                   "<A HREF=\"mailto:a@b.org\">Write</A></P>\r\n"));
    EXPECT_THAT(siteMap, HasSubstr("<A HREF=\"links.htm\">Links</A>"));
    const std::string other = Frame("Info1", "Tides");
    // The information list and the file link are shown only on the pages they name.
    EXPECT_THAT(other, Not(HasSubstr("More information...")));
    EXPECT_THAT(other, Not(HasSubstr("Prices")));
    EXPECT_THAT(other, HasSubstr(">Weather</A>"));
    // The Links page does not show the Weather link in its frame.
    EXPECT_THAT(Frame("Links", "Links"), Not(HasSubstr(">Weather</A>")));
}

// Features are placed at the positions given: top of the body inside a banner comment, in the head
// before </HEAD>, above the menu and at the bottom.
TEST_F(PageFrameTest, FeaturesAtTheirPositions) {
    auto& f = tour.Settings.Features;
    f[0] = ExtraFeature{"<B>Ad</B>", FeatureTop, 3, true, ""};
    f[1] = ExtraFeature{"\r\nCOUNT\r\n", FeatureAboveMenu, 3, true, ""};
    f[2] = ExtraFeature{"<SCRIPT></SCRIPT>", FeatureHead, 1, false, "Page"};
    f[3] = ExtraFeature{"CD only", FeatureBottom, 2, true, ""};
    const std::string page = Frame("Info1", "Page");
    // The top feature comes right after the opening FONT tag, wrapped in a centred paragraph.
    EXPECT_THAT(page, HasSubstr("<FONT FACE=\"Arial\" SIZE=\"2\" COLOR=\"#010000\"><P ALIGN=\"Center\">\r\n"
                                " <!-- Banner -->\r\n<B>Ad</B>\r\n <!-- End of banner -->\r\n</P>\r\n"));
    EXPECT_THAT(page, HasSubstr("\r\n <!-- Extra feature 1 -->\r\n<SCRIPT></SCRIPT>\r\n <!-- End of extra feature 1 -->"
                                "\r\n</HEAD>"));
    EXPECT_THAT(page, Not(HasSubstr("COUNT")));   // the counter is on the home page only
    // The fourth feature, with 2 in its third field, is not written on this build.
    EXPECT_THAT(page, Not(HasSubstr("CD only")));
    EXPECT_THAT(Frame("Index", "Home Page"), HasSubstr("<!-- Counter -->\r\nCOUNT\r\n <!-- End of counter -->"));
    // The head feature's last field names the page "Page", so a page with another name leaves it
    // out.
    EXPECT_THAT(Frame("Info2", "Other"), Not(HasSubstr("<SCRIPT>")));
}

// The background picture is copied as "background.gif" and the sound as "info1.wav", each under a
// name taken from its role or page rather than its source name.
TEST_F(PageFrameTest, BackgroundAndSound) {
    tour.Settings.BackgroundImage = "paper.gif";
    tour.Settings.BackgroundFixed = true;
    AddPicture("paper.gif", 8, 8);
    WriteBytes(tourFolder + "/waves.wav", "RIFF");
    Compiler& c = MakeInitialisedCompiler();
    PageContent page;
    page.Key = "Info1";
    page.PageName = "Page";
    page.Sound = "waves.wav";
    // A Repeats of -1 is written unchanged as LOOP="-1".
    page.Repeats = -1;
    ASSERT_TRUE(WritePageFrame(c, page));
    const std::string html = ReadOutput("info1.htm");
    // BackgroundFixed adds BGPROPERTIES="Fixed"; here BACKGROUND follows BGCOLOR.
    EXPECT_THAT(html, HasSubstr("<BODY ALINK=\"#040000\" BGCOLOR=\"#FFFFFF\" BACKGROUND=\"background.gif\" "
                                "BGPROPERTIES=\"Fixed\" BOTTOMMARGIN=\"8\""));
    // The BGSOUND tag goes into the head, just before </HEAD>.
    EXPECT_THAT(html, HasSubstr("\r\n<BGSOUND SRC=\"info1.wav\" LOOP=\"-1\">\r\n</HEAD>"));
    // The sound file's bytes are copied unchanged.
    EXPECT_EQ(ReadOutput("info1.wav"), "RIFF");
}

// A page with a sound gets both a BGSOUND tag in the head and an AUDIO player as the first thing
// in the body.
TEST_F(PageFrameTest, SoundGetsAPlayerBesideTheBackgroundSoundTag) {
    WriteBytes(tourFolder + "/waves.wav", "RIFF");
    struct Case {
        int caseCode;
        bool wide;
        int repeats;
        const char* bgSound;
        const char* bodyStart;
    };
    // Case code 80 writes tags and attributes in lower case; wide spacing indents BGSOUND and adds
    // an empty line after the player. The player loops for Repeats -1 and 0 but not for 3, while
    // BGSOUND always gets the count as written.
    const Case cases[] = {
        {55, false, -1, "\r\n<BGSOUND SRC=\"info1.wav\" LOOP=\"-1\">",
         "<AUDIO ARIA-LABEL=\"Background sound\" AUTOPLAY=\"AutoPlay\" CONTROLS=\"Controls\" LOOP=\"Loop\" "
         "SRC=\"info1.wav\"></AUDIO>\r\n<FONT FACE="},
        {55, true, 3, "\r\n <BGSOUND SRC=\"info1.wav\" LOOP=\"3\">",
         "<AUDIO ARIA-LABEL=\"Background sound\" AUTOPLAY=\"AutoPlay\" CONTROLS=\"Controls\" "
         "SRC=\"info1.wav\"></AUDIO>\r\n\r\n<FONT FACE="},
        {80, false, 0, "\r\n<bgsound src=\"info1.wav\" loop=\"0\">",
         "<audio aria-label=\"Background sound\" autoplay=\"autoplay\" controls=\"controls\" loop=\"loop\" "
         "src=\"info1.wav\"></audio>\r\n<font face="},
    };
    for (const Case& k : cases) {
        tour.Settings.Compile.CaseCode = k.caseCode;
        tour.Settings.Compile.WidelySpaced = k.wide;
        // A fresh compiler per case, so each case's CaseCode and spacing are used.
        Compiler& c = MakeInitialisedCompiler();
        PageContent page;
        page.Key = "Info1";
        page.PageName = "Page";
        page.Sound = "waves.wav";
        page.Repeats = k.repeats;
        ASSERT_TRUE(WritePageFrame(c, page));
        const std::string html = ReadOutput("info1.htm");
        EXPECT_THAT(html, HasSubstr(k.bgSound)) << k.caseCode;
        // The BODY tag is looked for in the case the case code writes.
        const size_t body = html.find(k.caseCode == 80 ? "<body" : "<BODY");
        ASSERT_NE(body, std::string::npos);
        // The text right after the body tag's closing '>' must begin with the expected player.
        EXPECT_EQ(html.compare(html.find('>', body) + 1, std::strlen(k.bodyStart), k.bodyStart), 0) << html;
        // The one player, right after the body tag.
        EXPECT_EQ(html.find("udio", html.find("udio>") + 5), std::string::npos);
    }
    // A page without a sound has neither.
    const std::string silent = Frame("Info2", "Quiet");
    // Without a sound, neither tag is written.
    EXPECT_THAT(silent, Not(HasSubstr("BGSOUND")));
    EXPECT_THAT(silent, Not(HasSubstr("AUDIO")));
}

// One picture used for both logo and background is copied once, as "logo.gif", and both references
// use that name.
TEST_F(PageFrameTest, PictureUsedAsLogoAndBackgroundIsCopiedOnceUnderTheLogosName) {
    tour.Settings.TourLogo = "harbour.gif";
    tour.Settings.BackgroundImage = "harbour.gif";
    AddPicture("harbour.gif", 40, 20);
    const std::string page = Frame("Info1", "Page");
    EXPECT_THAT(page, HasSubstr("BACKGROUND=\"logo.gif\""));
    EXPECT_THAT(page, HasSubstr("<IMG SRC=\"logo.gif\""));
    EXPECT_TRUE(OutputExists("logo.gif"));
    EXPECT_FALSE(OutputExists("background.gif"));
}

// Text from the settings is written so it cannot close the attribute it sits in.
TEST_F(PageFrameTest, HostileTextsStayInsideTheirAttributes) {
    tour.Settings.AreaName = "Town";
    tour.Settings.Catchphrase = "a \"><script>alert(1)</script>";
    tour.Links = {TourLink{"Weather", "http://e.org/\" onmouseover=\"alert(2)", 1, false, true, ""},
                  TourLink{"Trap", "javascript:alert(3)", 0, false, true, ""}};
    Compiler& c = MakeInitialisedCompiler();
    PageContent page;
    page.Key = "Info1";
    page.PageName = "Page";
    // The catchphrase goes into the Description META tag.
    page.Description = "A virtual tour of Town: " + tour.Settings.Catchphrase;
    ASSERT_TRUE(WritePageFrame(c, page));
    const std::string html = ReadOutput("info1.htm");
    // In attribute values double quotes become &quot;, while angle brackets are left as they are
    // inside the quoted value.
    EXPECT_THAT(html, HasSubstr("<META NAME=\"Description\" CONTENT=\"A virtual tour of Town: a &quot;><script>alert(1)"
                                "</script>\">"));
    // The script address is named, but no link.
    EXPECT_THAT(html, HasSubstr(">Trap<BR>\r\n<A HREF=\"http://e.org/&quot; onmouseover=&quot;alert(2)\" "
                                "TARGET=\"_top\">Weather</A>"));
    // A javascript: address is written only as the link's plain name, with no link.
    EXPECT_THAT(html, Not(HasSubstr("javascript")));
}

// In preview mode each written page goes to PreviewBase followed by the counter and ".htm", not to
// the output folder.
TEST_F(PageFrameTest, PreviewPageGoesToTheNumberedFileWithItsNotice) {
    Compiler& c = MakeCompiler();
    c.PreviewMode = true;
    c.PreviewBase = root + "/Roamlet Preview ";
    InitialiseCompiler(c);
    PageContent page;
    page.Key = "Info1";
    page.PageName = "Page";
    page.Description = "D";
    // Two writes raise the counter to 2, so the second page is "Roamlet Preview 2.htm".
    ASSERT_TRUE(WritePageFrame(c, page));
    ASSERT_TRUE(WritePageFrame(c, page));
    EXPECT_EQ(c.PreviewCounter, 2);
    const std::string html = ReadBytes(root + "/Roamlet Preview 2.htm");
    // The preview notice is added inside the opening comment, after the program's address.
    EXPECT_THAT(html, HasSubstr("<!-- Page compiled by Roamlet Virtual Tour Creator 2.0\r\nhttps://roamlet.example/"
                                "\r\n\r\nTHIS IS ONLY A PREVIEW PAGE.\r\nIt is not intended for use in the finished "
                                "tour. This file will automatically be\r\ndeleted when Roamlet Virtual Tour Creator is "
                                "closed. -->"));
    EXPECT_THAT(html, HasSubstr("<TITLE>Harbour Tour - Page (Preview)</TITLE>"));
    // The page's own description is replaced with a fixed one.
    EXPECT_THAT(html, HasSubstr("<META NAME=\"Description\" CONTENT=\"Temporary preview page\">\r\n</HEAD>"));
    // Links are replaced with a jump to the notice and an alert saying the link does not work.
    EXPECT_THAT(html, HasSubstr("<A HREF=\"#Preview\" onclick=\"alert('This link does not work in the preview "
                                "page.')\">Home&nbsp;Page</A>"));
    // The notice table is inserted with the anchor "Preview" that the links jump to.
    EXPECT_THAT(html, HasSubstr(
        "\r\n<A NAME=\"Preview\"><TABLE ALIGN=\"Center\" BGCOLOR=\"#FFFFFF\" BORDER=\"1\" CELLPADDING=\"8\" "
        "CELLSPACING=\"0\" COLS=\"1\" WIDTH=\"480\">\r\n<TR>\r\n<TD ALIGN=\"Center\"><FONT FACE=\"Arial\" SIZE=\"2\" "
        "COLOR=\"#FF0000\"><P ALIGN=\"Center\"><FONT SIZE=\"5\"><STRONG>PREVIEW PAGE</STRONG></FONT></P>\r\n"
        "<P ALIGN=\"Center\"><FONT COLOR=\"#000000\">This is a preview designed to show how this page will look in "
        "the finished tour. Because it is only a preview, many of the links will not work. This page will be deleted "
        "automatically when <I>Roamlet Virtual Tour Creator</I> is closed.</FONT></P>\r\n</FONT></TD>\r\n</TR>\r\n"
        "</TABLE>\r\n"));
    // Preview pages neither write the normal file nor advance progress.
    EXPECT_FALSE(OutputExists("info1.htm"));
    EXPECT_EQ(c.ProgressValue, 0);
}

// Each written page advances progress by one, and the value stops at ProgressMaximum: two extra
// pages leave it at the maximum.
TEST_F(PageFrameTest, ProgressAdvancesOncePerPageUpToItsMaximum) {
    Compiler& c = MakeInitialisedCompiler();
    const int maximum = c.ProgressMaximum;
    for (int i = 0; i < maximum + 2; ++i) Frame("Info1", "Page");
    EXPECT_EQ(c.ProgressValue, maximum);
    // The fixture's monitor sees the same final value.
    EXPECT_EQ(monitor.value, maximum);
}

// A cancel already requested makes WritePageFrame return false before any file is written.
TEST_F(PageFrameTest, CancelledRunWritesNothing) {
    Compiler& c = MakeInitialisedCompiler();
    c.CancelRequested = true;
    PageContent page;
    page.Key = "Info1";
    EXPECT_FALSE(WritePageFrame(c, page));
    EXPECT_FALSE(OutputExists("info1.htm"));
}

}  // namespace
}  // namespace roamlet::testing
