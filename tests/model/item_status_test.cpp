/*
 * Checks the one-line status sentence DescribeItemStatus gives for each key of the tour tree.
 * FilledTour builds a tour with every part filled, and EmptyTour one with most parts left at their
 * defaults. ExpectSentences turns each key into a node with NodeOfKey and compares the sentence,
 * so each table row is one key and its expected text. Further tests cover singular and plural
 * counts, choices between settings, British and American spelling, and keys that name nothing.
 */
#include <gtest/gtest.h>

#include "model/item_status.h"
#include "support/node_keys.h"

namespace roamlet {
namespace {

// A small harbour tour with something in every part, and the same tour
// with every part left empty.
Tour FilledTour() {
    Tour tour;
    // A reference, so every assignment below lands in the tour that is returned.
    TourSettings& s = tour.Settings;
    s.AreaName = "Port Isaac";
    s.Catchphrase = "Fish and cliffs";
    // The CR LF pair is expected to come out as a single space in the D1 sentence.
    s.TourDescription = "A walk\r\nround the harbour.";
    s.AuthorName = "Jo";
    s.AuthorEmail = "jo@example.com";
    // Only the file name after the last separator appears in the D3 sentence, as the background
    // path does in A1.
    s.RegionMap = "maps\\cornwall.gif";
    s.SmallPrintItems = 1 | 8;
    s.SmallPrintText = "Terms";
    s.PicturePosition = 1;
    s.CaptionPosition = 2;
    s.PageSpacing = 4;
    s.NavigationType = 2;
    s.Panoramas = false;
    s.BackgroundImage = "/pics/sand.jpg";
    // Empty entries are expected to read as "(none)" in the A2 sentence.
    s.ButtonPicture = {"b/left.gif", "", "b/fwd.gif", ""};
    s.Fonts[0] = FontSpec{"Verdana", 10, 1 | 4, 2};
    s.Compile.AutoLinks = 2;
    // Only Features[1] has code, so x reports a counter and X01 counts its 5 characters of HTML.
    s.Features[1].FeatureCode = "<img>";
    s.Features[1].FeaturePosition = 5;
    s.ShowDistances = true;
    s.BritishSpelling = true;

    // The R01 sentence expects 2.5 kilometres x 800 metres from this level's numbers, and M01
    // expects its map file and west at the top.
    tour.Levels.push_back(TourLevel{"Ground", "maps/ground.gif", 6, 2.5, 800, 3, 0});
    // No map file, so M02 expects the double-click hint; no location is on this level, giving V02
    // its plural "0 locations".
    tour.Levels.push_back(TourLevel{"Cliff", "", 0, 1, 1, 3, 3});
    TourLocation quay;
    quay.Name = "Quay";
    // 12.25 is expected to print with one decimal, as 12.2, in the c01 sentence.
    quay.X = 12.25f;
    quay.Y = 40;
    // Levels are numbered from 1, so this is Ground, as c01 states.
    quay.Level = 1;
    // Only scene index 2 has a photo; S21 expects it, while S51 expects the hint to add a
    // southwest scene.
    quay.Scenes[2].ScenePhoto = "photos/quay-east.jpg";
    quay.Scenes[2].SceneFacing = "out to sea";
    tour.Locations.push_back(quay);
    tour.Links.push_back(TourLink{"Mail us", "info@example.com", 2, false, false, ""});
    TourInfoPage history;
    history.Name = "History";
    // 1234 characters, expected with a thousands separator as 1,234 in i01.
    history.Info = std::string(1234, 'a');
    history.Illustration = "old.gif";
    tour.InfoPages.push_back(history);
    TourBusiness inn;
    inn.Name = "The Inn";
    inn.BusinessType = 0;
    // Location 1 is Quay, which the b01 sentence names.
    inn.Location = 1;
    inn.Logo = "logos/inn.gif";
    inn.Telephone = "01234";
    inn.HomePage = "www.inn.example";
    tour.Businesses.push_back(inn);
    return tour;
}

Tour EmptyTour() {
    Tour tour;
    // Zeroed so that D4 gives its hint and A4 reports automatic links as not used; the other
    // settings keep their defaults, which A1 and A3 read back.
    tour.Settings.SmallPrintItems = 0;
    tour.Settings.Compile.AutoLinks = 0;
    tour.Levels.push_back(TourLevel{"Ground", "", 0, 1, 1, 3, 3});
    TourLocation quay;
    quay.Name = "Quay";
    quay.Level = 1;
    tour.Locations.push_back(quay);
    // An empty address gives the L01 hint.
    tour.Links.push_back(TourLink{"Ferry", "", 1, false, false, ""});
    tour.InfoPages.push_back(TourInfoPage{});
    tour.InfoPages.back().Name = "History";
    tour.Businesses.push_back(TourBusiness{});
    tour.Businesses.back().Name = "The Inn";
    // BusinessType 3 is counted under Shopping in the Z03 sentence.
    tour.Businesses.back().BusinessType = 3;
    return tour;
}

struct StatusCase {
    const char* key;
    const char* expected;
};

// A key that NodeOfKey rejects yields an empty sentence, so such a row passes only when its
// expected text is also empty; the key is streamed into each failure message.
void ExpectSentences(const Tour& tour, std::initializer_list<StatusCase> cases) {
    for (const StatusCase& c : cases) {
        const std::optional<TourNode> node = NodeOfKey(c.key);
        EXPECT_EQ(node ? DescribeItemStatus(tour, *node) : "", c.expected) << c.key;
    }
}

TEST(DescribeItemStatus, SentencesOfAFilledTour) {
    ExpectSentences(FilledTour(), {
        {"*", "Click 'Tour information' on the Tour menu for detailed tour statistics."},
        {"D0", "This is a tour of Port Isaac, \"Fish and cliffs\"."},
        {"D1", "Tour description: A walk round the harbour."},
        {"D2", "The tour was created by Jo (jo@example.com)."},
        {"D3", "Map showing location of tour: cornwall.gif"},
        {"D4", "Smallprint includes: copyright notice, Roamlet icon, other information."},
        {"A0", "Layout: pictures right of text, captions above text, spacing very large, scenes linked by "
               "North/South/East/West buttons, no panoramic viewing."},
        {"A1", "Background: sand.jpg."},
        {"A2", "Buttons: Left (left.gif), Right (none), Forward (fwd.gif), Back (none)."},
        {"A3", "Normal font: Verdana (bold/underlined), 10 pt, right-aligned."},
        {"A4", "Automatic links: created where web and e-mail addresses occur in text."},
        {"x", "This tour includes a counter."},
        {"X01", "Counter: 5 bytes of HTML code, above the page smallprint."},
        {"X03", "Extra feature 2: not used in this tour."},
        {"v", "This tour contains 1 location on 2 levels."},
        {"V01", "Ground contains 1 location."},
        {"V02", "Cliff contains 0 locations."},
        {"M01", "Ground: map is ground.gif, west is at the top."},
        {"M02", "Double-click to select a map to use for Cliff."},
        {"R01", "Ground: west is at the top, area measures 2.5 kilometres x 800 metres."},
        {"c01", "Quay: located at (12.2, 40.0) on Ground"},
        {"C11", "Quay: Double-click to enter a description of this location."},
        {"S21", "Scene: photograph is quay-east.jpg, facing out to sea"},
        {"S51", "Double-click to add a scene facing southwest to Quay."},
        {"&", "There is 1 information page in this tour."},
        {"i01", "History:  contains 1,234 characters of text, illustrated by old.gif"},
        {"I21", "History: illustration is old.gif"},
        {"z", "There is 1 business listed in this tour."},
        {"Z00", "There is 1 business in the Places to stay category."},
        {"Z01", "Double-click to add information about places to eat to your tour."},
        {"b01", "The Inn: located at Quay, logo is inn.gif"},
        {"B31", "The Inn: tel 01234, home page www.inn.example"},
        {"l", "There is 1 link in this tour."},
        {"L01", "Link to e-mail info@example.com"},
    });
}

// EmptyTour sets no font or background, so A1 and A3 expect the defaults: none, and Arial 9 pt
// center-aligned.
TEST(DescribeItemStatus, HintsOfAnEmptyTour) {
    ExpectSentences(EmptyTour(), {
        {"D0", "Double-click to specify the name of the place covered by the tour and other details."},
        {"D1", "Double-click to enter a description to go on the tour's home page."},
        {"D2", "Double-click to enter the name of the tour's author, and other acknowledgements."},
        {"D3", "Double-click to enter information about the location of the place covered by the tour."},
        {"D4", "Double-click to specify what smallprint you want the tour pages to contain."},
        {"A1", "Background: none."},
        {"A3", "Normal font: Arial (normal), 9 pt, center-aligned."},
        {"A4", "Automatic links: not used."},
        {"x", "Double-click to add banners, counters and other special features to the pages in your tour."},
        {"X00", "Banner: not used in this tour."},
        {"R01", "Ground: north is at the top, distance measurements are not used."},
        {"&", "There is 1 information page in this tour."},
        {"i01", "History: empty"},
        {"I11", "History: double-click to provide some text for this information page."},
        {"I21", "History: double-click to provide an illustration for this information page."},
        {"b01", "The Inn: double-click to enter information about this business."},
        {"B11", "The Inn: double-click to enter information about this business."},
        {"B31", "The Inn: double-click to enter contact information about this business."},
        {"Z03", "There is 1 business in the Shopping category."},
        {"L01", "Double-click to specify the address that this link points to."},
    });
}

TEST(DescribeItemStatus, CountsAndChoices) {
    Tour tour = EmptyTour();
    // With every info page cleared, the & key falls back to its hint; resize adds default
    // businesses and links for the plural counts.
    tour.InfoPages.clear();
    tour.Businesses.resize(3);
    tour.Links.resize(2);
    // Code in two features that are not the counter gives x its general sentence.
    tour.Settings.Features[2].FeatureCode = "a";
    tour.Settings.Features[4].FeatureCode = "b";
    tour.Settings.AreaName = "Fowey";
    tour.Settings.AuthorName = "Al";
    // With both home page and e-mail set, D2 is expected to show the home page.
    tour.Settings.AuthorHomePage = "www.al.example";
    tour.Settings.AuthorEmail = "al@example.com";
    // With no region map, D3 uses this text, its CR LF turned into a space.
    tour.Settings.RegionDescription = "South\r\ncoast";
    // 3 is expected to give both kinds of automatic link in A4.
    tour.Settings.Compile.AutoLinks = 3;
    ExpectSentences(tour, {
        {"&", "Double-click to add information pages to your tour containing additional information about the place."},
        {"z", "There are 3 businesses listed in this tour."},
        {"l", "There are 2 links in this tour."},
        {"x", "This tour includes other special features."},
        {"D0", "This is a tour of Fowey."},
        {"D2", "The tour was created by Al (www.al.example)."},
        {"D3", "Location of place covered by tour:  South coast"},
        {"A4", "Automatic links: created between pages in tour, and created where web and e-mail addresses occur in "
               "text."},
    });
}

TEST(DescribeItemStatus, MetresSpeltTheBritishWayInEveryCase) {
    Tour tour = FilledTour();
    // Units 0 with width 1 checks the singular metre; turning BritishSpelling off changes only the
    // spelling, not the numbers.
    tour.Levels[0].MapWidthUnits = 0;
    tour.Levels[0].MapWidth = 1;
    EXPECT_EQ(DescribeItemStatus(tour, "R01"_node), "Ground: west is at the top, area measures 1 metre x 800 metres.");
    tour.Settings.BritishSpelling = false;
    EXPECT_EQ(DescribeItemStatus(tour, "R01"_node), "Ground: west is at the top, area measures 1 meter x 800 meters.");
}

// Out-of-range numbers, malformed keys and an empty key must all give an empty sentence, whether
// NodeOfKey rejects them or DescribeItemStatus finds nothing.
TEST(DescribeItemStatus, KeysThatNameNothingHaveNoSentence) {
    const Tour tour = FilledTour();
    for (const char* key : {"", "V09", "c05", "S91", "L0", "Q", "p", "X07", "Z09", "b02"})
        EXPECT_EQ(NodeOfKey(key) ? DescribeItemStatus(tour, *NodeOfKey(key)) : "", "") << key;
}

}  // namespace
}  // namespace roamlet
