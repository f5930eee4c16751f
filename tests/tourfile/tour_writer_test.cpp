/*
 * Checks BuildTourText against the fixture files and through save-load-save round trips with the
 * reader, and also checks FormatShortest and WriteElement. NewTour starts each test from a blank
 * tour with its first level added and TourOpen set. Its Group method rebuilds the whole text and
 * returns the inside of one group, so a case compares only the part its change touches.
 */
#include "tourfile/tour_writer.h"

#include <gtest/gtest.h>

#include "model/item_keys.h"
#include "model/new_items.h"
#include "tourfile/tourfile_test_support.h"

namespace roamlet {
namespace {

using test::Fixture;
using test::TourFile;

struct NewTour : TourFile {
    NewTour() {
        // Gives the blank tour its first level, which the map size case shows is written as
        // "Ground Level".
        AddMissingLevel(tour());
        tour().TourOpen = true;
    }
    // The text between the start tag of `group` and its end tag.
    std::string Group(const std::string& group) {
        std::string text = BuildTourText(tour());
        // Groups start on their own line, so searching for CRLF plus the tag skips nested tags of
        // the same name. The end search starts from the group's start so an earlier end tag can't
        // match.
        size_t start = text.find("\r\n<" + group + ">");
        size_t end = text.find("\r\n</" + group + ">", start);
        if (start == std::string::npos || end == std::string::npos) return "(none)";
        // Skips CR, LF, "<", the name and ">", e.g. 7 + 4 = 11 bytes for BUTTONS; the result keeps
        // the CRLF and space before its first child.
        start += group.size() + 4;
        return text.substr(start, end - start);
    }
};

TEST(BuildTourText, NewTourIsTheDocumentedLayout) {
    NewTour t;
    std::string text = BuildTourText(t.tour());
    EXPECT_EQ(text, Fixture("new_tour.vtr"));
    // Lines are joined by CRLF with no CRLF after the last one.
    EXPECT_FALSE(text.ends_with("\r\n"));
}

TEST(BuildTourText, RichTourSavesLoadsAndSavesIdentically) {
    TourFile t;
    const std::string original = Fixture("rich_tour.vtr");
    ASSERT_TRUE(t.Read(original));
    EXPECT_EQ(t.tour().LoadReport, 0u);
    // The fixture loads with no report and saves byte for byte the same; the second load and save
    // checks the text is stable.
    std::string saved = BuildTourText(t.tour());
    EXPECT_EQ(saved, original);

    TourFile again;
    ASSERT_TRUE(again.Read(saved));
    EXPECT_EQ(BuildTourText(again.tour()), saved);
}

TEST(BuildTourText, ClearedButtonPicturesStayCleared) {
    NewTour t;
    t.tour().Settings.ButtonPicture[1].clear();
    // A cleared picture is still written, as an empty RIGHT element, and reading it back keeps it
    // empty with no report.
    EXPECT_EQ(t.Group("BUTTONS"),
              "\r\n <LEFT>/opt/roamlet/Buttons/Left Blue Plain.gif</LEFT>"
              "\r\n <RIGHT></RIGHT>"
              "\r\n <FORWARD>/opt/roamlet/Buttons/Forward Blue Plain.gif</FORWARD>"
              "\r\n <BACK>/opt/roamlet/Buttons/Back Blue Plain.gif</BACK>");
    for (auto& picture : t.tour().Settings.ButtonPicture) picture.clear();
    std::string text = BuildTourText(t.tour());

    TourFile reloaded;
    ASSERT_TRUE(reloaded.Read(text));
    for (const auto& picture : reloaded.tour().Settings.ButtonPicture) EXPECT_EQ(picture, "");
    EXPECT_EQ(reloaded.tour().LoadReport, 0u);
    EXPECT_EQ(BuildTourText(reloaded.tour()), text);
}

TEST(BuildTourText, LeavesOutWhatIsNotSet) {
    struct Case {
        const char* what;
        void (*change)(Tour&);
        const char* group;
        const char* content;
    } cases[] = {
        {"sea transport only", [](Tour& t) { t.Settings.Transport[2] = "Ferry"; }, "TRANSPORT",
         "\r\n <SEA>Ferry</SEA>"},
        {"banner in its reset state", [](Tour& t) { t.Settings.Features[0].FeatureAllPages = false; }, "BANNER",
         "(none)"},
        {"banner with pages", [](Tour& t) { t.Settings.Features[0].FeaturePages = " Home Page \r\n\r\nLinks"; },
         "BANNER", "\r\n <POSITION>0</POSITION>\r\n <ALLPAGES>y</ALLPAGES>\r\n <PAGE>Home Page</PAGE>\r\n <PAGE>Links</PAGE>"},
        {"counter away from the bottom", [](Tour& t) { t.Settings.Features[1].FeaturePosition = 0; }, "COUNTER",
         "\r\n <POSITION>0</POSITION>"},
        {"background without picture", [](Tour& t) { t.Settings.BackgroundFixed = true; }, "BACKGROUND", "(none)"},
        {"level map size", [](Tour& t) { t.Levels[0].MapWidth = 0.3; t.Levels[0].MapHeight = 1e15; }, "LEVEL",
         "\r\n <NAME>Ground Level</NAME>\r\n <MAPORIENTATION>0</MAPORIENTATION>\r\n <MAPWIDTH>0.3</MAPWIDTH>"
         "\r\n <MAPWIDTHUNITS>3</MAPWIDTHUNITS>\r\n <MAPHEIGHT>1e+15</MAPHEIGHT>\r\n <MAPHEIGHTUNITS>3</MAPHEIGHTUNITS>"},
    };
    // Each case starts from a fresh NewTour, so one case's change never reaches the next. Together
    // they show a group is left out when its values are in their reset state, and banner pages are
    // trimmed with blank lines dropped.
    for (auto& c : cases) {
        NewTour t;
        c.change(t.tour());
        EXPECT_EQ(t.Group(c.group), c.content) << c.what;
    }
}

TEST(BuildTourText, PagesSettingsAreWrittenWhenNotTheDefaultsAndReadBack) {
    struct Case {
        const char* what;
        bool phonePages;
        const char* language;
        const char* layoutEnd;   // the end of the LAYOUT group
        const char* tourInfo;    // the TOURINFO group
    } cases[] = {
        {"defaults", false, "en", "<DISTLARGEUNIT>3</DISTLARGEUNIT>", "\r\n <NAME>My Virtual Tour</NAME>"},
        {"pages for phones", true, "en", "<DISTLARGEUNIT>3</DISTLARGEUNIT>\r\n <PHONEPAGES>y</PHONEPAGES>",
         "\r\n <NAME>My Virtual Tour</NAME>"},
        {"another language", false, "de-CH", "<DISTLARGEUNIT>3</DISTLARGEUNIT>",
         "\r\n <NAME>My Virtual Tour</NAME>\r\n <PAGELANGUAGE>de-CH</PAGELANGUAGE>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewTour t;
        t.tour().Settings.PhonePages = c.phonePages;
        t.tour().Settings.PageLanguage = c.language;
        // PHONEPAGES is added at the end of LAYOUT only when true, and PAGELANGUAGE after NAME
        // only when it is not "en".
        EXPECT_TRUE(t.Group("LAYOUT").ends_with(c.layoutEnd)) << t.Group("LAYOUT");
        EXPECT_EQ(t.Group("TOURINFO"), c.tourInfo);

        const std::string text = BuildTourText(t.tour());
        TourFile reopened;
        ASSERT_TRUE(reopened.Read(text));
        EXPECT_EQ(reopened.tour().LoadReport, 0u);
        EXPECT_EQ(reopened.tour().Settings.PhonePages, c.phonePages);
        EXPECT_EQ(reopened.tour().Settings.PageLanguage, c.language);
        EXPECT_EQ(BuildTourText(reopened.tour()), text);
    }
}

TEST(BuildTourText, WritesScenesAndConnections) {
    NewTour t;
    Tour& tour = t.tour();
    for (const char* name : {"Mill & Pond", "Quay"}) {
        const int n = AppendItemFromFile(tour, Collection::Locations, 1);
        // A 0 result stops the test, since the locations are numbered 1 and 2 from here on.
        ASSERT_NE(n, 0);
        tour.Location(n).Name = name;
    }
    TourLocation& mill = tour.Location(1);
    mill.X = 12.345f;
    mill.Scenes[0].ScenePhoto = "north.jpg";
    mill.Scenes[0].SceneConnection = {25, 0, 29, -1};
    mill.Scenes[3].SceneConnection = {25, 0, 29, -1};   // no photo: not written
    mill.Scenes[4].SceneFacing = "inland";
    tour.Location(2).X = 1.0f / 3.0f;

    std::string text = BuildTourText(tour);
    // The name is escaped, X is written in its shortest form, a connection of 0 is written as
    // "_no", and -1 is left out. The south scene is written with only its FACING.
    EXPECT_NE(text.find("\r\n <NAME>Mill &amp; Pond</NAME>\r\n <X>12.345</X>\r\n <Y>0</Y>"
                        "\r\n <MAINSCENE>0</MAINSCENE>"
                        "\r\n<NORTH>\r\n <PHOTO>north.jpg</PHOTO>\r\n <LEFT>Quay|SW</LEFT>\r\n <RIGHT>_no</RIGHT>"
                        "\r\n <FORWARD>Quay</FORWARD>\r\n</NORTH>\r\n<SOUTH>\r\n <FACING>inland</FACING>\r\n</SOUTH>"
                        "\r\n</LOCATION>"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("<SOUTHEAST>"), std::string::npos);
    // 0.33333334 has just enough digits for the float to read back exactly, as the reload check of
    // location 2 confirms.
    EXPECT_NE(text.find("<X>0.33333334</X>"), std::string::npos);

    TourFile reloaded;
    ASSERT_TRUE(reloaded.Read(text));
    EXPECT_EQ(reloaded.tour().Location(1).Name, "Mill & Pond");
    EXPECT_EQ(reloaded.tour().Location(2).X, 1.0f / 3.0f);
    EXPECT_EQ(reloaded.tour().Location(1).Scenes[0].SceneConnection, (std::array<int, 4>{25, 0, 29, -1}));
}

TEST(FormatShortest, ReadsBackToTheSameValue) {
    for (double value : {1.0, 2.5, 0.1, 1609.344, 1e15, 1.0 / 3.0, 0.0005}) {
        // Each value must read back exactly, for both the double and the float overloads; 33.333f
        // prints as "33.333", not its longer double expansion.
        EXPECT_EQ(std::stod(FormatShortest(value)), value);
    }
    for (float value : {0.0f, 33.333f, 99.99f, 1.0f / 3.0f, 100.0f}) {
        EXPECT_EQ(std::stof(FormatShortest(value)), value);
    }
    EXPECT_EQ(FormatShortest(33.333f), "33.333");
    EXPECT_EQ(FormatShortest(1.0), "1");
}

TEST(WriteElement, EscapesTheThreeMarkupCharacters) {
    // Only &, < and > are escaped, so quotes pass through unchanged.
    EXPECT_EQ(WriteElement("a & b < c > d \"e\""), "a &amp; b &lt; c &gt; d \"e\"");
    // Text that is already an entity is escaped again, so the output keeps it as literal text.
    EXPECT_EQ(WriteElement("&amp;"), "&amp;amp;");
}

}  // namespace
}  // namespace roamlet
