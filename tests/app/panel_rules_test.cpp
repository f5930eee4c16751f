/*
 * Tests the read side of the property panel. PanelLayoutFor maps a node key to a title, four row
 * labels, four check captions, a button caption and extras such as a large text area, a picture
 * kind or an info line. PanelValuesFor fills the same slots with text, list indexes and check
 * states from the tour. SmallTour gives each key something to show, and Labels and Checks flatten
 * a layout into one pipe-joined string so a whole layout compares at once. Also covered are list
 * entry parsing, rewording of section help, and the characters each caption forbids for each node
 * kind.
 */
#include "app/rules/panel_rules.h"

#include <gtest/gtest.h>

#include "model/tour_settings.h"
#include "support/node_keys.h"

namespace roamlet {
namespace {

// One level, one location with a north photograph, a link, an information
// page and a business.
Tour SmallTour() {
    Tour tour;
    tour.Settings.TourName = "Harbour Walk";
    tour.Settings.AreaName = "Harbour";
    tour.Settings.AuthorEmail = "me@example.com";
    // Reads back in D4 as the checks true, false, true, false.
    tour.Settings.SmallPrintItems = 5;
    // Reads back in A4 as only the third box checked.
    tour.Settings.Compile.AutoLinks = 2;
    // Reads back as list index 1 in the Captions row.
    tour.Settings.CaptionPosition = 3;
    tour.Settings.Features[2].FeatureCode = "<b>hi</b>";
    tour.Settings.Features[2].FeaturePosition = 4;
    TourLevel level;
    level.Name = "Ground";
    level.Map = "ground.gif";
    // Shown as the text "2.5", with width unit 3 as list index 3 and orientation 2 as list index
    // 2.
    level.MapWidth = 2.5;
    level.MapWidthUnits = 3;
    level.MapOrientation = 2;
    tour.Levels.push_back(level);
    TourLocation location;
    location.Name = "Quay";
    // Shown rounded to three places, "12.346".
    location.X = 12.3456f;
    location.Y = 50;
    location.Level = 1;
    location.Keywords = "boats, fish";
    location.Description = "The old quay.";
    // Scenes[0] holds the north photograph, which S01 shows as its picture.
    location.Scenes[0].ScenePhoto = "quay n.jpg";
    tour.Locations.push_back(location);
    TourLink link;
    link.Name = "Ferries";
    link.Target = "http://ferry.example/";
    link.LinkType = 1;
    link.NewWindow = true;
    tour.Links.push_back(link);
    TourInfoPage page;
    page.Name = "History";
    page.Info = "Long ago.";
    page.Illustration = "old.gif";
    tour.InfoPages.push_back(page);
    TourBusiness business;
    business.Name = "Fish Bar";
    // Read back as list index 1 in the business Type row.
    business.BusinessType = 1;
    business.ShortInfo = "Chips";
    business.Telephone = "0123";
    tour.Businesses.push_back(business);
    return tour;
}

std::string Labels(const PanelLayout& p) {
    std::string text;
    // A row with a list gets a "[list]" marker, and every row ends with '|', so four empty rows
    // read "||||".
    for (const PanelRow& row : p.Rows) text += row.Label + (row.HasList() ? "[list]" : "") + "|";
    return text;
}

std::string Checks(const PanelLayout& p) {
    std::string text;
    // Check captions are joined the same way, and empty slots still add their '|'.
    for (const std::string& check : p.Checks) text += check + "|";
    return text;
}

TEST(PanelLayout, RowsCaptionsAndButtonsByKey) {
    const Tour tour = SmallTour();
    struct Case {
        const char* key;
        const char* title;
        const char* labels;
        const char* checks;
        const char* button;
    };
    // Each case gives a key, a title, labels, checks and a button. An empty expected title skips
    // the title check.
    const Case cases[] = {
        {"", "Properties", "||||", "||||", ""},
        {"D0", "", "Tour title|Place name|Catchphrase|Keywords|", "||||", "More properties..."},
        {"D2", "", "Author name|Home page|E-mail||", "||||", "More properties..."},
        {"D3", "Where tour is located", "||||", "||||", "More properties..."},
        {"D4", "", "||||", "Copyright notice|Date last modified|Created by Roamlet|Roamlet icon|",
         "More properties..."},
        {"A0", "", "Pictures[list]|Captions[list]|Spacing[list]|Buttons[list]|", "||||", "More properties..."},
        {"A3", "", "||||", "||||", "Change font..."},
        {"A4", "", "||||", "|Pages in tour|Web/e-mail addresses||", "More properties..."},
        {"b01", "", "Name|Type[list]|Info|Keywords|", "||||", "More properties..."},
        {"B21", "", "||||", "||||", "Select illustration..."},
        {"B31", "", "Tel|Fax|Home page|E-mail|", "||||", "More properties..."},
        {"i01", "", "Name|Keywords|||", "||||", "More properties..."},
        {"I11", "", "||||", "||||", ""},
        {"X01", "", "||||", "||||", "More properties..."},
        {"X02", "", "|||Position[list]|", "||||", "More properties..."},
        {"c01", "", "Name|X  (0-100)|Y  (0-100)|Keywords|", "||||", "More properties..."},
        {"C11", "", "||||", "||||", ""},
        {"L01", "", "Title|Link to[list]|Address||", "|||Open in new window|", "More properties..."},
        {"M01", "", "||||", "||||", "Select map..."},
        {"R01", "", "|Orientation[list]|Map width[list]|Map height[list]|", "Use distances in tour||||",
         "More properties..."},
        {"V01", "", "Name||||", "||||", "Select map..."},
        {"*", "", "Title|Language of the pages|||", "||||", "Tour information..."},
        {"x", "", "||||", "||||", "Edit features..."},
        {"&", "", "||||", "||||", "Edit info pages..."},
        {"D5", "", "||||", "||||", "Edit details..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // SCOPED_TRACE labels any failure with its key, because one test runs every case.
        const PanelLayout p = PanelLayoutFor(tour, NodeOfKey(c.key));
        if (*c.title) {
            EXPECT_EQ(p.Title, c.title);
        }
        EXPECT_EQ(Labels(p), c.labels);
        EXPECT_EQ(Checks(p), c.checks);
        EXPECT_EQ(p.Button, c.button);
    }
}

TEST(PanelLayout, ThePagesSettingsOfTheLayoutAndTheTour) {
    Tour tour = SmallTour();
    tour.Settings.PhonePages = true;
    tour.Settings.PageLanguage = "cy-GB";
    EXPECT_EQ(PanelLayoutFor(tour, "A0"_node).CheckBelow, "Pages for phones");
    EXPECT_TRUE(PanelValuesFor(tour, "A0"_node).CheckBelow);
    // The language row accepts up to 35 characters.
    EXPECT_EQ(PanelLayoutFor(tour, "*"_node).Rows[1].MaxLength, 35);
    EXPECT_EQ(PanelValuesFor(tour, "*"_node).Text[1], "cy-GB");
    // Only the layout has the box below the rows.
    for (const char* key : {"D4", "A4", "L01", "R01", "*"}) EXPECT_EQ(PanelLayoutFor(tour, Node(key)).CheckBelow, "") << key;
}

TEST(PanelLayout, LargeTextPictureAndInfo) {
    Tour tour = SmallTour();
    const PanelLayout feature = PanelLayoutFor(tour, "X02"_node);
    EXPECT_TRUE(feature.LargeText);
    // The feature's HTML area takes up to 8000 characters at height 735, while the description
    // area takes 32000.
    EXPECT_EQ(feature.LargeMaxLength, 8000);
    EXPECT_EQ(feature.LargeHeight, 735);
    EXPECT_EQ(feature.LargeTip, "HTML code");
    const PanelLayout description = PanelLayoutFor(tour, "C11"_node);
    EXPECT_EQ(description.LargeMaxLength, 32000);
    EXPECT_EQ(description.LargeTip, "Description:");
    EXPECT_EQ(PanelLayoutFor(tour, "S01"_node).Info, "Photograph of scene:");
    // S01 shows a framed photograph with an info caption, and A3 shows a font sample.
    EXPECT_EQ(PanelLayoutFor(tour, "S01"_node).Picture, PanelPicture::Frame);
    EXPECT_EQ(PanelLayoutFor(tour, "A3"_node).Picture, PanelPicture::FontSample);
    EXPECT_TRUE(PanelLayoutFor(tour, "x"_node).Section);
    // No node at all gives the empty icon.
    EXPECT_TRUE(PanelLayoutFor(tour, std::nullopt).EmptyIcon);

    EXPECT_EQ(PanelLayoutFor(tour, "A2"_node).Button, "Edit buttons...");
    // With NavigationType 0 the scenes are not linked, so A2 drops its picture and its Edit
    // buttons button and shows an explanatory line instead.
    tour.Settings.NavigationType = 0;
    const PanelLayout noButtons = PanelLayoutFor(tour, "A2"_node);
    EXPECT_EQ(noButtons.Picture, PanelPicture::None);
    EXPECT_EQ(noButtons.Button, "More properties...");
    EXPECT_EQ(noButtons.Info,
              "Since you have chosen not to link together the scenes in this tour, buttons are not used.");
}

TEST(PanelLayout, KeysOfMissingItemsShowNothing) {
    const Tour tour = SmallTour();
    // These keys point past the items SmallTour holds. They get empty rows, no button and empty
    // text rather than a failure.
    for (const char* key : {"c02", "L05", "B12", "V03"}) {
        SCOPED_TRACE(key);
        const PanelLayout p = PanelLayoutFor(tour, Node(key));
        EXPECT_EQ(Labels(p), "||||");
        EXPECT_EQ(p.Button, "");
        EXPECT_EQ(PanelValuesFor(tour, Node(key)).Text[0], "");
    }
}

TEST(PanelValues, ValuesShownByKey) {
    const Tour tour = SmallTour();
    const PanelValues location = PanelValuesFor(tour, "c01"_node);
    // X is shown to three places, while Y 50 is shown with no decimals.
    EXPECT_EQ(location.Text, (std::array<std::string, 4>{"Quay", "12.346", "50", "boats, fish"}));
    EXPECT_EQ(PanelValuesFor(tour, "C11"_node).Large, "The old quay.");
    EXPECT_EQ(PanelValuesFor(tour, "S01"_node).Picture, "quay n.jpg");
    EXPECT_EQ(PanelValuesFor(tour, "M01"_node).Picture, "ground.gif");

    const PanelValues link = PanelValuesFor(tour, "L01"_node);
    EXPECT_EQ(link.Text[2], "http://ferry.example/");
    // LinkType 1 gives list index 1, and NewWindow gives check 3.
    EXPECT_EQ(link.ListIndex[1], 1);
    EXPECT_TRUE(link.Checks[3]);

    const PanelValues business = PanelValuesFor(tour, "B01"_node);
    EXPECT_EQ(business.Text[0], "Fish Bar");
    EXPECT_EQ(business.Text[2], "Chips");
    EXPECT_EQ(business.ListIndex[1], 1);
    EXPECT_EQ(PanelValuesFor(tour, "B31"_node).Text[0], "0123");

    const PanelValues distances = PanelValuesFor(tour, "R01"_node);
    // -1 marks the row with no list. Orientation gives index 2 and width unit gives index 3, and
    // the width text is "2.5".
    EXPECT_EQ(distances.ListIndex, (std::array<int, 4>{-1, 2, 3, 3}));
    EXPECT_EQ(distances.Text[2], "2.5");

    // Captions shows 1, which comes from the stored CaptionPosition 3.
    EXPECT_EQ(PanelValuesFor(tour, "A0"_node).ListIndex, (std::array<int, 4>{2, 1, 2, 1}));
    EXPECT_EQ(PanelValuesFor(tour, "D4"_node).Checks, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(PanelValuesFor(tour, "A4"_node).Checks, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(PanelValuesFor(tour, "X02"_node).Large, "<b>hi</b>");
    EXPECT_EQ(PanelValuesFor(tour, "X02"_node).ListIndex[3], 4);
    EXPECT_EQ(PanelValuesFor(tour, "D0"_node).Text[1], "Harbour");
    EXPECT_EQ(PanelValuesFor(tour, "D2"_node).Text[2], "me@example.com");
    EXPECT_EQ(PanelValuesFor(tour, "*"_node).Text[0], "Harbour Walk");
    EXPECT_EQ(PanelValuesFor(tour, "I21"_node).Picture, "old.gif");
}

TEST(PanelRules, ListsSectionInfoAndForbiddenCharacters) {
    // Empty entries between bars are dropped.
    EXPECT_EQ(PanelListEntries("|m|ft||km"), (std::vector<std::string>{"m", "ft", "km"}));
    // Each "Double-click" becomes "Click the button below".
    EXPECT_EQ(PanelSectionInfo("Double-click to edit. Double-click again."),
              "Click the button below to edit. Click the button below again.");
    struct Case {
        const char* label;
        NodeKind kind;
        const char* forbidden;
    };
    // Location names and the tour title forbid quote, angle brackets, bar and underscore. Place
    // name drops the underscore, and business keywords add a colon. Link title, level name and
    // business info forbid nothing.
    const Case cases[] = {{"Name", NodeKind::Location, "\"<>|_"},         {"Title", NodeKind::Link, ""},
                          {"Name", NodeKind::Level, ""},                {"Title", NodeKind::Tour, "\"<>|_"},
                          {"Place name", NodeKind::DetailsPart, "\"<>|"}, {"Keywords", NodeKind::Business, "\"<>|:"},
                          {"Info", NodeKind::Business, ""}};
    for (const Case& c : cases) EXPECT_EQ(PanelForbiddenCharacters(c.label, c.kind), c.forbidden) << c.label;
}

}  // namespace
}  // namespace roamlet
