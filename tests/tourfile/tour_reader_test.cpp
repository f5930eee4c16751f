/*
 * Checks how ReadTour turns tour text into a Tour, through TourFile, which reads into a blank tour
 * and keeps its old tour when the text holds none. Most tests list ReadCase entries, each a text,
 * a check on the result and the exact LoadReport bits expected. RunCases reads each text twice,
 * the second time behind a megabyte-long element, and both reads must agree. Tour2 and Tour1 wrap
 * a case body in a minimal tour, so the body's items come after one named level. The remaining
 * tests pass whole texts to cover item limits, files cut short, default level names and repaired
 * values.
 */
#include "tourfile/tour_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "tourfile/tourfile_test_support.h"

namespace roamlet {
namespace {

using test::TourFile;

// A version 2 tour with a name and a level around `body`.
std::string Tour2(const std::string& body) {
    // The body follows level G, so a LEVEL in the body is level 2 and its first LOCATION is
    // location 1, as the map size and scene cases check.
    return "<TOUR><VERSION>2</VERSION><TOURINFO><NAME>T</NAME></TOURINFO><LEVEL><NAME>G</NAME></LEVEL>" + body +
           "</TOUR>";
}
// Same wrapper with VERSION 1, which switches on the version 1 rules for fonts, colours, small
// print and link pages.
std::string Tour1(const std::string& body) {
    return "<TOUR><VERSION>1</VERSION><TOURINFO><NAME>T</NAME></TOURINFO><LEVEL><NAME>G</NAME></LEVEL>" + body +
           "</TOUR>";
}

// A ReadCase holds a label for failure messages, the text, a check run on the read tour, and the
// LoadReport expected; a report of 0 means no bit may be set.
struct ReadCase {
    const char* what;
    std::string text;
    std::function<void(const Tour&)> check;
    unsigned report = 0;
};

// Each case is read as it is, and again after a megabyte of an element
// that readers pass over, so that the items are read on two threads.
void RunCases(const std::vector<ReadCase>& cases) {
    // 1 << 20 is 1,048,576 x bytes, plus 15 bytes of EXTRA tags; the "skipped silently" case shows
    // EXTRA is passed over with no report.
    const std::string megabyte = "<EXTRA>" + std::string(size_t{1} << 20, 'x') + "</EXTRA>";
    for (const ReadCase& c : cases) {
        for (const std::string& text : {c.text, megabyte + c.text}) {
            // Only the second text contains the whole megabyte string plus the case text, so its
            // size alone tells the two passes apart.
            SCOPED_TRACE(text.size() > megabyte.size() ? "after a megabyte" : "as it is");
            TourFile t;
            // ASSERT_TRUE returns from RunCases itself, so one text that fails to read stops every
            // case after it.
            ASSERT_TRUE(t.Read(text)) << c.what;
            c.check(t.tour());
            // The report is compared exactly, so one bit too many fails a case just as one missing
            // does.
            EXPECT_EQ(t.tour().LoadReport, c.report) << c.what;
        }
    }
}

// A failed read must leave the earlier tour whole: the name set here survives both a wrong root
// element and empty text.
TEST(ReadTourText, RefusesTextWithoutATour) {
    TourFile t;
    t.tour().Settings.TourName = "Kept";
    EXPECT_FALSE(t.Read("<NOTATOUR><NAME>x</NAME></NOTATOUR>"));
    EXPECT_FALSE(t.Read(""));
    EXPECT_EQ(t.tour().Settings.TourName, "Kept");
}

TEST(ReadTourText, ReadsTagsInAnyCaseAndTheRepairedForms) {
    RunCases({
        {"lower case", "<tour><version>2</version><tourinfo><name>Lower</name></tourinfo><level><name>G</name></level></tour>",
         [](const Tour& t) {
             // Tag names match whatever their case, and the version and name are read from
             // lower-case tags.
             EXPECT_EQ(t.FileFormatVersion, 2);
             EXPECT_EQ(t.Settings.TourName, "Lower");
         }},
        {"repairs", "<?xml version?>< TOUR ><VERSION >2<\\VERSION><COUNTER\\>"
                    "<TOURINFO><NAME>Spaced</ NAME ></TOURINFO><LEVEL><NAME>G</NAME></LEVEL></TOUR>",
         [](const Tour& t) {
             // The spaced tags, the backslash end tags, the XML declaration and the
             // backslash-closed COUNTER are all tolerated, with no report bit.
             EXPECT_EQ(t.FileFormatVersion, 2);
             EXPECT_EQ(t.Settings.TourName, "Spaced");
         }},
        {"empty banner", Tour2("<BANNER/>"),
         [](const Tour& t) {
             // An empty BANNER is still read as a banner: it leaves feature 0 with no code and
             // FeatureAllPages false.
             EXPECT_EQ(t.Settings.Features[0].FeatureCode, "");
             EXPECT_FALSE(t.Settings.Features[0].FeatureAllPages);
         }},
        {"unknown elements", Tour2("<WIDGET>1</WIDGET><LAYOUT><FOO>1</FOO></LAYOUT><BUTTONS><UP>x</UP></BUTTONS>"),
         [](const Tour&) {}, ReportUnrecognised},
        {"skipped silently", Tour2("<GENERATOR>Other 9.9</GENERATOR><EXTRA><ANY>x</ANY></EXTRA>"),
         [](const Tour&) {}},
    });
}

TEST(ReadTourText, DecodesValuesWithTheirLimits) {
    // 150 characters is over the 100-character limit on an area name, so the name is cut to 100
    // and ReportTooLong is set.
    const std::string longName(150, 'n');
    // 1001 characters is over the photo path limit; unlike the area name, the path is refused
    // whole and ScenePhoto stays empty.
    const std::string longPath(1001, 'p');
    RunCases({
        {"entities and tags", Tour2("<REGION><NAME><b>Old</b> Caf&eacute; &AMP; Bar</NAME></REGION>"),
         [](const Tour& t) { EXPECT_EQ(t.Settings.AreaName, "Old Caf\xe9 & Bar"); }},
        {"name cut to 100", Tour2("<REGION><NAME>" + longName + "</NAME></REGION>"),
         [](const Tour& t) { EXPECT_EQ(t.Settings.AreaName, std::string(100, 'n')); }, ReportTooLong},
        {"photo path too long refused",
         Tour2("<LEVEL><LOCATION><NORTH><PHOTO>" + longPath + "</PHOTO></NORTH></LOCATION></LEVEL>"),
         [](const Tour& t) { EXPECT_EQ(t.Location(1).Scenes[0].ScenePhoto, ""); }, ReportTooLong},
        {"photo path with quote refused",
         Tour2("<LEVEL><LOCATION><NORTH><PHOTO>a\"b.jpg</PHOTO></NORTH></LOCATION></LEVEL>"),
         [](const Tour& t) { EXPECT_EQ(t.Location(1).Scenes[0].ScenePhoto, ""); }, ReportForbidden},
        {"one-line field", Tour2("<TOURINFO><CATCHPHRASE>one\r\ntwo</CATCHPHRASE></TOURINFO>"),
         [](const Tour& t) { EXPECT_EQ(t.Settings.Catchphrase, "one  two"); }, ReportForbidden},
        {"multi-line field", Tour2("<TOURINFO><DESCRIPTION>one\r\ntwo</DESCRIPTION></TOURINFO>"),
         [](const Tour& t) { EXPECT_EQ(t.Settings.TourDescription, "one\r\ntwo"); }},
        {"colours", Tour2("<COLOURS><LINK>#ff8000</LINK><TEXT>orange</TEXT></COLOURS>"),
         [](const Tour& t) {
             // The hex digits are stored with their byte order reversed: "ff8000" puts ff in the
             // low byte and 00 in the high byte, giving 0x0080FF.
             EXPECT_EQ(t.Settings.Colours[2], 0x0080FFu);
             EXPECT_EQ(t.Settings.Colours[1], 0x000000u);
         },
         ReportWrongType},
        {"clamped number", Tour2("<LAYOUT><SPACING>9</SPACING><NAVTYPE>1.5</NAVTYPE><PICTUREPOS>x</PICTUREPOS></LAYOUT>"),
         [](const Tour& t) {
             // SPACING 9 is clamped to 4 and the bad PICTUREPOS text gives 2. The two kinds of
             // fault in one case OR their bits together.
             EXPECT_EQ(t.Settings.PageSpacing, 4);
             EXPECT_EQ(t.Settings.NavigationType, 2);   // a half goes to the even neighbour
             EXPECT_EQ(t.Settings.PicturePosition, 2);
         },
         ReportOutOfRange | ReportWrongType},
        {"compile names tidied",
         Tour2("<COMPILER><HOMEPAGE></HOMEPAGE><INTROPAGE>a/b</INTROPAGE><PAGEEXT>html</PAGEEXT></COMPILER>"),
         [](const Tour& t) {
             // An empty HOMEPAGE becomes "index", the slash in "a/b" is dropped (hence
             // ReportForbidden), and "html" gains its leading dot.
             EXPECT_EQ(t.Settings.Compile.HomePageFile, "index");
             EXPECT_EQ(t.Settings.Compile.IntroPageFile, "ab");
             EXPECT_EQ(t.Settings.Compile.PageExtension, ".html");
         },
         ReportForbidden},
        {"extension of a dot alone", Tour2("<COMPILER><PAGEEXT>.</PAGEEXT></COMPILER>"),
         [](const Tour& t) { EXPECT_EQ(t.Settings.Compile.PageExtension, ".htm"); }},
    });
}

TEST(ReadTourText, ReadsThePagesSettingsInAnyOrder) {
    // Builds a check lambda that captures the expected pair by value, so each case carries its own
    // expectations.
    auto pages = [](bool phone, const char* language) {
        return [phone, language](const Tour& t) {
            EXPECT_EQ(t.Settings.PhonePages, phone);
            EXPECT_EQ(t.Settings.PageLanguage, language);
        };
    };
    // "en-" plus 33 letters is 36 characters, over the tag limit; "zh-Hant-TW" at 10 characters is
    // accepted.
    const std::string tooLong = "en-" + std::string(33, 'a');
    // Each setting is found wherever it sits in its group, and TOURINFO may come after the levels.
    // "y" and "1" mean yes and "n" means no, while empty values keep the defaults silently.
    RunCases({
        {"absent: the classic pages in English", Tour2(""), pages(false, "en")},
        {"first of their groups",
         "<TOUR><TOURINFO><PAGELANGUAGE>de-CH</PAGELANGUAGE><NAME>T</NAME></TOURINFO>"
         "<LAYOUT><PHONEPAGES>y</PHONEPAGES><PICTUREPOS>1</PICTUREPOS></LAYOUT><LEVEL><NAME>G</NAME></LEVEL></TOUR>",
         pages(true, "de-CH")},
        {"last of their groups", Tour2("<LAYOUT><SPACING>1</SPACING><PHONEPAGES>1</PHONEPAGES></LAYOUT>"
                                       "<TOURINFO><KEYWORDS>k</KEYWORDS><pagelanguage>zh-Hant-TW</pagelanguage></TOURINFO>"),
         pages(true, "zh-Hant-TW")},
        {"switched off", Tour2("<LAYOUT><PHONEPAGES>n</PHONEPAGES></LAYOUT>"), pages(false, "en")},
        {"not a yes or no", Tour2("<LAYOUT><PHONEPAGES>maybe</PHONEPAGES></LAYOUT>"), pages(false, "en"),
         ReportWrongType},
        {"not a language tag", Tour2("<TOURINFO><PAGELANGUAGE>en_GB</PAGELANGUAGE></TOURINFO>"), pages(false, "en"),
         ReportWrongType},
        {"a tag with a space", Tour2("<TOURINFO><PAGELANGUAGE>en GB</PAGELANGUAGE></TOURINFO>"), pages(false, "en"),
         ReportForbidden},
        {"a tag too long", Tour2("<TOURINFO><PAGELANGUAGE>" + tooLong + "</PAGELANGUAGE></TOURINFO>"),
         pages(false, "en"), ReportTooLong},
        {"empty values", Tour2("<LAYOUT><PHONEPAGES/></LAYOUT><TOURINFO><PAGELANGUAGE></PAGELANGUAGE></TOURINFO>"),
         pages(false, "en")},
    });
}

TEST(ReadTourText, ReadsFontsAndVersionOneRules) {
    RunCases({
        {"font sizes spread", Tour2("<FONT><SIZE>12</SIZE><TITLES><FACE>Times</FACE></TITLES></FONT>"),
         [](const Tour& t) {
             // A SIZE directly under FONT applies to every font, while a FACE inside TITLES sets
             // only Fonts[1], and Fonts[2] keeps "Arial".
             for (const FontSpec& f : t.Settings.Fonts) EXPECT_EQ(f.Size, 12);
             EXPECT_EQ(t.Settings.Fonts[1].Face, "Times");
             EXPECT_EQ(t.Settings.Fonts[2].Face, "Arial");
         }},
        {"version 1 fonts", Tour1("<FONT><FACE>Verdana, Arial</FACE><SIZE>2</SIZE><BOLD>y</BOLD>"
                                  "<CAPTIONS><ITALIC>n</ITALIC></CAPTIONS></FONT>"),
         [](const Tour& t) {
             // In version 1 only the first name of a face list is kept, SIZE 2 reads as 9 for
             // every font (Fonts[6] samples another), and BOLD y gives style 1.
             EXPECT_EQ(t.Settings.Fonts[0].Face, "Verdana");
             EXPECT_EQ(t.Settings.Fonts[0].Size, 9);
             EXPECT_EQ(t.Settings.Fonts[0].Style, 1);
             EXPECT_EQ(t.Settings.Fonts[5].Style, 1);   // italic cleared, bold set
             EXPECT_EQ(t.Settings.Fonts[6].Size, 9);
         }},
        {"bold is unknown after version 1", Tour2("<FONT><BOLD>y</BOLD></FONT>"),
         [](const Tour& t) { EXPECT_EQ(t.Settings.Fonts[0].Style, 0); }, ReportUnrecognised},
        {"version 1 colours", Tour1("<COLOURS><TEXT>#112233</TEXT><TITLES>#445566</TITLES></COLOURS>"),
         [](const Tour& t) {
             // Version 1 puts TITLES in Colours[6] and TEXT in both Colours[7] and Colours[8],
             // each with the same reversed byte order.
             EXPECT_EQ(t.Settings.Colours[6], 0x665544u);
             EXPECT_EQ(t.Settings.Colours[7], 0x332211u);
             EXPECT_EQ(t.Settings.Colours[8], 0x332211u);
         }},
        {"version 1 small print", Tour1("<SMALLPRINT><ITEMS>0</ITEMS><COPYRIGHT>y</COPYRIGHT><ICON>maybe</ICON>"
                                        "<MODIFIED>n</MODIFIED></SMALLPRINT>"),
         [](const Tour& t) { EXPECT_EQ(t.Settings.SmallPrintItems, 1 | 8); }, ReportWrongType},
        {"version 1 link pages", Tour1("<LINK><NAME>L</NAME><PAGE>_index</PAGE><PAGE>_sitemap</PAGE><PAGE>Mill</PAGE></LINK>"),
         [](const Tour& t) { EXPECT_EQ(t.Link(1).Pages, "Home Page\r\nSite Map\r\nMill"); }},
        {"old grid names", Tour2("<GRID><SNAP>n</SNAP><SHOW>y</SHOW><HLINES>10</HLINES><VLINES>200</VLINES></GRID>"),
         [](const Tour& t) {
             // SNAP and SHOW read as yes/no; HLINES 10 is kept but VLINES 200 is clamped to 100,
             // which sets ReportOutOfRange.
             EXPECT_FALSE(t.Settings.SnapToGrid);
             EXPECT_TRUE(t.Settings.ShowGrid);
             EXPECT_EQ(t.Settings.GridHLines, 10);
             EXPECT_EQ(t.Settings.GridVLines, 100);
         },
         ReportOutOfRange},
    });
}

TEST(ReadTourText, ReadsFeatures) {
    RunCases({
        {"second counter overwrites the first",
         Tour2("<COUNTER><CODE>one</CODE><POSITION>2</POSITION></COUNTER><COUNTER><CODE>two</CODE></COUNTER>"),
         [](const Tour& t) {
             // The second COUNTER replaces the code, but the POSITION from the first stays because
             // the second gives none.
             EXPECT_EQ(t.Settings.Features[1].FeatureCode, "two");
             EXPECT_EQ(t.Settings.Features[1].FeaturePosition, 2);
         }},
        {"banner pages replace", Tour2("<BANNER><CODE>b</CODE><PAGE>Home Page</PAGE><PAGE></PAGE><PAGE>Links</PAGE></BANNER>"),
         [](const Tour& t) {
             // PAGE elements replace the banner's page list: the empty PAGE is dropped, the rest
             // are joined with CRLF, and FeatureAllPages is cleared.
             EXPECT_FALSE(t.Settings.Features[0].FeatureAllPages);
             EXPECT_EQ(t.Settings.Features[0].FeaturePages, "Home Page\r\nLinks");
         }},
        {"fourth extra feature skipped",
         Tour2("<XFEATURE><CODE>1</CODE></XFEATURE><XFEATURE><CODE>2</CODE></XFEATURE>"
               "<XFEATURE><CODE>3</CODE></XFEATURE><XFEATURE><CODE>4</CODE></XFEATURE>"),
         [](const Tour& t) {
             // Extra features fill Features[2] onward, so three fit (indices 2 to 4). The fourth
             // is skipped and sets no report bit.
             EXPECT_EQ(t.Settings.Features[2].FeatureCode, "1");
             EXPECT_EQ(t.Settings.Features[4].FeatureCode, "3");
         }},
    });
}

TEST(ReadTourText, ReadsItemsAndResolvesNames) {
    RunCases({
        {"business location by name",
         Tour2("<LEVEL><NAME>L2</NAME><LOCATION><NAME>Old Mill</NAME></LOCATION><LOCATION><NAME>Quay</NAME></LOCATION></LEVEL>"
               "<BUSINESS><NAME>A</NAME><LOCATION>quay</LOCATION></BUSINESS>"
               "<BUSINESS><NAME>B</NAME><LOCATION>_Quay</LOCATION></BUSINESS>"
               "<BUSINESS><NAME>C</NAME><LOCATION>Later</LOCATION></BUSINESS>"
               "<LEVEL><NAME>L3</NAME><LOCATION><NAME>Later</NAME></LOCATION></LEVEL>"),
         [](const Tour& t) {
             // A business's LOCATION is matched by name, ignoring case, against locations already
             // read: "quay" finds location 2, while "_Quay" matches nothing and gives 0.
             EXPECT_EQ(t.Business(1).Location, 2);
             EXPECT_EQ(t.Business(2).Location, 0);
             EXPECT_EQ(t.Business(3).Location, 0);   // defined by a later level
             EXPECT_EQ(t.Location(1).Level, 2);
             EXPECT_EQ(t.Location(3).Level, 3);
         }},
        {"businesses before, between and after the levels",
         "<TOUR><VERSION>2</VERSION><TOURINFO><NAME>T</NAME></TOURINFO>"
         "<BUSINESS><NAME>First</NAME><LOCATION>Quay</LOCATION></BUSINESS>"
         "<LEVEL><NAME>L1</NAME><LOCATION><NAME>Quay</NAME></LOCATION><LOCATION><NAME>quay</NAME></LOCATION></LEVEL>"
         "<BUSINESS><NAME>Second</NAME><LOCATION>Mill</LOCATION><LOCATION>QUAY</LOCATION></BUSINESS>"
         "<LEVEL><NAME>L2</NAME><LOCATION><NAME>Mill</NAME></LOCATION></LEVEL>"
         "<BUSINESS><NAME>Third</NAME><LOCATION>mill</LOCATION><TYPE>9</TYPE></BUSINESS></TOUR>",
         [](const Tour& t) {
             EXPECT_EQ(t.Business(1).Location, 0);   // no location read yet
             EXPECT_EQ(t.Business(2).Location, 1);   // the last LOCATION, the first of the name
             // "mill" finds location 3, read in L2 before this business; TYPE 9 is the
             // out-of-range value behind the report.
             EXPECT_EQ(t.Business(3).Location, 3);
         },
         ReportOutOfRange},
        {"links before and after a version 1",
         "<TOUR><VERSION>2</VERSION><TOURINFO><NAME>T</NAME></TOURINFO><LEVEL><NAME>G</NAME></LEVEL>"
         "<LINK><NAME>a</NAME><PAGE>_index</PAGE></LINK><VERSION>1</VERSION>"
         "<LINK><NAME>b</NAME><PAGE>_index</PAGE></LINK></TOUR>",
         [](const Tour& t) {
             // A VERSION met mid-file applies only to what follows: link a, read under version 2,
             // keeps "_index", while link b under version 1 becomes "Home Page".
             EXPECT_EQ(t.FileFormatVersion, 1);
             EXPECT_EQ(t.Link(1).Pages, "_index");
             EXPECT_EQ(t.Link(2).Pages, "Home Page");
         }},
        {"scenes and connections",
         Tour2("<LEVEL><LOCATION><NAME>Quay</NAME><MAINSCENE>4</MAINSCENE>"
               "<N><PHOTO>n.jpg</PHOTO><LEFT>quay|east</LEFT><FORWARD>Quay|N</FORWARD><BACK>_none</BACK></N>"
               "<SOUTHEAST><PHOTO>se.jpg</PHOTO></SOUTHEAST><UP><PHOTO>x</PHOTO></UP></LOCATION></LEVEL>"),
         [](const Tour& t) {
             const TourLocation& q = t.Location(1);
             // N reads as the north scene and SOUTHEAST lands in Scenes[3]; UP is not a scene
             // direction, which is what sets ReportUnrecognised.
             EXPECT_EQ(q.MainScene, 0);   // scene 4 has no photo
             EXPECT_EQ(q.Scenes[0].SceneConnection, (std::array<int, 4>{12, -1, -1, 0}));
             EXPECT_EQ(q.Scenes[3].ScenePhoto, "se.jpg");
         },
         ReportUnrecognised},
        {"map size kept within 1 m and 10^15 m",
         Tour2("<LEVEL><MAPWIDTH>0.0001</MAPWIDTH><MAPHEIGHT>1e20</MAPHEIGHT><MAPHEIGHTUNITS>0</MAPHEIGHTUNITS></LEVEL>"),
         [](const Tour& t) {
             // Sizes outside the range are clamped without a report: 0.0001 rises to 0.001 and
             // 1e20 falls to 1e15.
             EXPECT_DOUBLE_EQ(t.Level(2).MapWidth, 0.001);
             EXPECT_DOUBLE_EQ(t.Level(2).MapHeight, 1e15);
         }},
        {"information page defaults",
         Tour2("<INFOPAGE><NAME>A</NAME></INFOPAGE><INFOPAGE><NAME>B</NAME><SOUNDREPEATS>x</SOUNDREPEATS></INFOPAGE>"),
         [](const Tour& t) {
             // A page without those elements keeps 0 repeats, no pages and AllPages false; the bad
             // SOUNDREPEATS text on page B gives 1 and ReportWrongType.
             EXPECT_EQ(t.InfoPage(1).SoundRepeats, 0);
             EXPECT_EQ(t.InfoPage(1).Pages, "");
             EXPECT_FALSE(t.InfoPage(1).AllPages);
             EXPECT_EQ(t.InfoPage(2).SoundRepeats, 1);
         },
         ReportWrongType},
        {"no name", "<TOUR><VERSION>2</VERSION><TOURINFO><NAME></NAME></TOURINFO><REGION><NAME>Seaview</NAME></REGION><LEVEL/></TOUR>",
         [](const Tour& t) { EXPECT_EQ(t.Settings.TourName, "Virtual tour of Seaview"); }, ReportIncomplete},
    });
}

TEST(ReadTourText, SkipsItemsOverTheLimits) {
    std::string body;
    // Builds 34 levels with one location each, 102 information pages, and 1001 links and 1001
    // businesses, all past their limits.
    for (int i = 0; i < 34; ++i) body += "<LEVEL><NAME>L" + std::to_string(i) + "</NAME><LOCATION><NAME>x</NAME></LOCATION></LEVEL>";
    for (int i = 0; i < 102; ++i) body += "<INFOPAGE><NAME>I</NAME></INFOPAGE>";
    for (int i = 0; i < 1001; ++i) body += "<LINK><NAME>L</NAME></LINK><BUSINESS><NAME>B</NAME></BUSINESS>";
    TourFile t;
    ASSERT_TRUE(t.Read("<TOUR><VERSION>2</VERSION><TOURINFO><NAME>T</NAME></TOURINFO>" + body + "</TOUR>"));
    EXPECT_EQ(t.tour().LevelCount(), MaxLevels);
    EXPECT_EQ(t.tour().LocationCount(), MaxLevels);   // the skipped levels' locations went with them
    EXPECT_EQ(t.tour().InfoPageCount(), MaxInfoPages);
    EXPECT_EQ(t.tour().LinkCount(), MaxLinks);
    EXPECT_EQ(t.tour().BusinessCount(), MaxBusinesses);
    // Dropping items past a limit sets no report bit, unlike values cut to their length limit.
    EXPECT_EQ(t.tour().LoadReport, 0u);
}

TEST(ReadTourText, FileCutShortKeepsWhatIsThere) {
    std::string text = test::Fixture("rich_tour.vtr");
    // Cuts the text 40 bytes after the start of the first information page. Everything read before
    // the cut stays, nothing after it is read (no links), and ReportIncomplete is set.
    text.resize(text.find("<INFOPAGE>") + 40);   // cut inside the first information page
    TourFile t;
    ASSERT_TRUE(t.Read(text));
    const Tour& tour = t.tour();
    EXPECT_EQ(tour.Settings.TourName, "Harbour & Hills");
    EXPECT_EQ(tour.LevelCount(), 2);
    EXPECT_EQ(tour.LocationCount(), 3);
    EXPECT_EQ(tour.Location(1).Scenes[0].SceneConnection[0], 25);
    EXPECT_EQ(tour.LinkCount(), 0);
    EXPECT_TRUE(tour.LoadReport & ReportIncomplete);
}

TEST(ReadTourText, LevelsWithoutANameGetTheNameOfANewLevel) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"cut inside the name", "<TOUR><LEVEL><NAME>Gro", {"New level"}},
        {"cut after a named level", "<TOUR><LEVEL><NAME>Ground</NAME></LEVEL><LEVEL><MAP>m.gif</MAP></LEVEL><LEVEL>",
         {"Ground", "New level", "New level (2)"}},
        {"an empty name and a taken default",
         "<TOUR><LEVEL><NAME/></LEVEL><LEVEL><NAME><b></b></NAME></LEVEL><LEVEL><NAME>New Level</NAME></LEVEL></TOUR>",
         {"New level (2)", "New level (3)", "New Level"}},
    };
    // A nameless level gets "New level", or "New level (n)" when that name is taken. The match
    // ignores case and counts names read later too, so "New Level" in the third level pushes the
    // first two to (2) and (3). "<b></b>" decodes to an empty name.
    for (const Case& c : cases) {
        TourFile t;
        ASSERT_TRUE(t.Read(c.text)) << c.what;
        std::vector<std::string> names;
        for (const TourLevel& level : t.tour().Levels) names.push_back(level.Name);
        EXPECT_EQ(names, c.names) << c.what;
    }
}

TEST(ReadTourText, EmptyValuesAreRead) {
    TourFile t;
    ASSERT_TRUE(t.Read("<TOUR><TOURINFO><NAME/></TOURINFO><AUTHOR><NAME></NAME></AUTHOR><LEVEL><NAME> </NAME></LEVEL></TOUR>"));
    // An empty tour name with no region becomes "My Virtual Tour"; an empty author name stays
    // empty and is not replaced.
    EXPECT_EQ(t.tour().Settings.TourName, "My Virtual Tour");
    EXPECT_EQ(t.tour().Settings.AuthorName, "");
}

TEST(ReadTourText, RepairedValuesStayWithinTheirLimits) {
    TourFile t;
    const std::string area(100, 'a');
    ASSERT_TRUE(t.Read("<TOUR><TOURINFO><NAME/></TOURINFO><REGION><NAME>" + area + "</NAME></REGION><COMPILER><PAGEEXT>shtml12</PAGEEXT>"
                       "</COMPILER><LEVEL><NAME>G</NAME></LEVEL></TOUR>"));
    // "Virtual tour of " is 16 characters, so 84 letters of the area fill the 100-character limit.
    // "shtml12" gains a dot and is then cut to 7 characters, ".shtml1".
    EXPECT_EQ(t.tour().Settings.TourName, "Virtual tour of " + area.substr(0, 84));
    EXPECT_EQ(t.tour().Settings.Compile.PageExtension, ".shtml1");
}

}  // namespace
}  // namespace roamlet
