/*
 * Checks the model's editing helpers: rewriting a page list held as text when one page is renamed
 * or removed, carrying such a rename into every place of a tour that lists pages, and finding the
 * key of the item that a rename of a given node applies to. Each helper is exercised on its own
 * and compared with the text or key it should produce.
 */
#include "model/editing.h"

#include <gtest/gtest.h>

#include "support/node_keys.h"
#include "support/pages_text.h"

namespace roamlet {
namespace {

using test::Pages;

// Matching ignores case but needs the whole entry, so "Harbour" leaves "Harbour Inn" and "Old
// Harbour" alone. An empty new name removes the entry along with its line, a lone entry removed
// leaves "", and an empty old name changes nothing. The last case matches upper and lower case
// Windows-1252 letters, not only ASCII.
TEST(PagesText, EntriesAreReplacedOrRemovedAsWholeLines) {
    struct Case {
        std::string pages, oldName, newName, expected;
    };
    const std::string ab = Pages({"Home Page", "Harbour", "Mill"});
    const Case cases[] = {
        {ab, "harbour", "Quay", Pages({"Home Page", "Quay", "Mill"})},
        {ab, "HARBOUR", "", Pages({"Home Page", "Mill"})},
        {ab, "Home page", "", Pages({"Harbour", "Mill"})},
        {ab, "Mill", "", Pages({"Home Page", "Harbour"})},
        {"Harbour", "harbour", "", ""},
        {Pages({"Harbour Inn", "Mill"}), "Harbour", "", Pages({"Harbour Inn", "Mill"})},
        {Pages({"Old Harbour", "Mill"}), "Harbour", "X", Pages({"Old Harbour", "Mill"})},
        {ab, "", "Quay", ab},
        {"", "Harbour", "", ""},
        {Pages({"Caf\xC9", "Mill"}), "caf\xE9", "Bar", Pages({"Bar", "Mill"})},   // Windows-1252 letters
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceInPagesText(c.pages, c.oldName, c.newName), c.expected)
            << "replacing '" << c.oldName << "' in '" << c.pages << "'";
}

// One call reaches the pages of links, information pages and features alike; "HARBOUR" and
// "harbour" are replaced too, while a list without the name ("Mill") stays as it was.
TEST(PagesText, ReplacePageNameReachesLinksInformationPagesAndFeatures) {
    Tour tour;
    tour.Links.resize(2);
    tour.Links[0].Pages = Pages({"Home Page", "Harbour"});
    tour.Links[1].Pages = "Mill";
    tour.InfoPages.resize(1);
    tour.InfoPages[0].Pages = Pages({"HARBOUR", "Mill"});
    tour.Settings.Features[3].FeaturePages = "harbour";
    ReplacePageName(tour, "Harbour", "Quay");
    EXPECT_EQ(tour.Links[0].Pages, Pages({"Home Page", "Quay"}));
    EXPECT_EQ(tour.Links[1].Pages, "Mill");
    EXPECT_EQ(tour.InfoPages[0].Pages, Pages({"Quay", "Mill"}));
    EXPECT_EQ(tour.Settings.Features[3].FeaturePages, "Quay");
}

// A part key stands for its item's own key with the part digit set to 0, so "C15" and "C05" both
// give "c05" and "B312" gives "b012". Tour detail parts and "d" give the tour key "*", while
// levels, links and scenes keep their own key.
TEST(RenameKeys, PartsStandForTheirItem) {
    const std::pair<const char*, const char*> cases[] = {
        {"C05", "c05"}, {"C15", "c05"}, {"B312", "b012"}, {"I23", "i03"}, {"D2", "*"}, {"d", "*"},
        {"V01", "V01"}, {"L07", "L07"}, {"S31", "S31"}, {"*", "*"},
    };
    for (const auto& [key, target] : cases) EXPECT_EQ(NodeKey(RenameTarget(Node(key))), target) << key;
}

}  // namespace
}  // namespace roamlet
