/*
 * Checks how tree keys of a tour map to meaning: the words used to describe a node for a set of
 * Desc flags, parsing a key into a TourNode and writing it back, the level a node belongs to, the
 * page-kind word, and turning keys into item references and back. NamedTour supplies a small named
 * tour so that descriptions using an item's own name, and the levels of its locations, can be
 * checked against known values.
 */
#include <gtest/gtest.h>

#include "app/document/item_commands.h"
#include "model/item_keys.h"
#include "support/node_keys.h"

namespace roamlet {
namespace {

// Builds a default item of the given type with only its Name set.
template <typename Item>
Item Named(const char* name) {
    Item item;
    item.Name = name;
    return item;
}

// Two levels, one location, one link, one information page and one business, each named, plus a
// tour name for "*".
Tour NamedTour() {
    Tour tour;
    tour.Settings.TourName = "Harbour Walk";
    tour.Levels.push_back(Named<TourLevel>("Ground"));
    tour.Levels.push_back(Named<TourLevel>("Cliff"));
    tour.Locations.push_back(Named<TourLocation>("Quay"));
    // The Quay sits on level 2 ("Cliff"), which is why location, part and scene keys of location 1
    // report level 2 further down.
    tour.Locations.back().Level = 2;
    tour.Links.push_back(Named<TourLink>("Ferry times"));
    tour.InfoPages.push_back(Named<TourInfoPage>("History"));
    tour.Businesses.push_back(Named<TourBusiness>("Fish Bar"));
    return tour;
}

// One description case: the key, the Desc flags ORed together, and the exact words expected.
struct DescribeCase {
    const char* key;
    int bits;
    const char* expected;
};

// The flags choose the form of the words: plural, singular, page name, the item's own name, a
// specific phrase or a section heading; the same key gives different text per flag set, for
// example "B0" gives "basic details", "business" or "businesses". Keys that do not parse ("q", "")
// and a location that does not exist ("c09") give an empty string.
TEST(DescribeNode, WordsOfEveryKind) {
    const Tour tour = NamedTour();
    const DescribeCase cases[] = {
        {"A", DescSection, "appearance"},
        {"A0", 0, "layout"},
        {"A1", 0, "colours and background"},
        {"A4", 0, "automatic links"},
        {"a", 0, "appearance"},
        {"B0", 0, "basic details"},
        {"B1", DescPlural, "descriptions"},
        {"I1", DescPlural, "text"},
        {"C2", DescPlural, "illustrations"},
        {"B3", 0, "contact details"},
        {"B0", DescPage, "business"},
        {"B0", DescPage | DescPlural, "businesses"},
        {"C1", DescSpecific, "location"},
        {"I2", DescSection | DescPlural, "information pages"},
        {"b01", DescOwnName, "Fish Bar"},
        {"b01", DescPlural, "businesses"},
        {"b0", DescSingular, "business"},
        {"x", DescSingular, "feature"},
        {"x", 0, "banners and counters"},
        {"Z03", DescPage, "Shopping page"},
        {"Z05", DescOwnName, "Getting around"},
        {"Z03", DescSingular, "business"},
        {"Z03", DescPlural, "businesses"},
        {"z", 0, "businesses"},
        {"&", DescSingular, "information page"},
        {"&", 0, "information pages"},
        {"i01", DescOwnName, "History"},
        {"i01", DescPlural, "information pages"},
        {"X00", DescPlural, "banners"},
        {"X01", DescSingular, "counter"},
        {"X03", DescOwnName, "extra feature 2"},
        {"X04", DescSpecific, "extra feature 3"},
        {"X02", DescPlural, "extra features"},
        {"X02", DescSingular, "extra feature"},
        {"c01", DescOwnName, "Quay"},
        {"c0", DescSingular, "location"},
        {"c0", DescPlural, "locations"},
        {"D", DescSection, "tour details"},
        {"D0", 0, "basic detials"},
        {"D0", DescPage, "home page"},
        {"D1", DescPlural, "descriptions"},
        {"D2", 0, "author information"},
        {"D2", DescOwnName, "author"},
        {"D2", DescPage, "acknowledgements"},
        {"D3", DescOwnName, "geography"},
        {"D3", DescPage, "local information"},
        {"D3", 0, "geographical information"},
        {"D4", 0, "smallprint"},
        {"D5", 0, "CD-ROM details"},
        {"d", DescPage, "home page"},
        {"d", 0, "tour details"},
        {"L01", DescOwnName, "Ferry times"},
        {"L0", DescPlural, "links"},
        {"l", DescPage, "links page"},
        {"l", DescSingular, "link"},
        {"l", 0, "links"},
        {"M01", DescPage, "home page"},
        {"M01", DescPlural, "maps"},
        {"p", DescSingular, "picture file"},
        {"p", 0, "picture files"},
        {"R01", 0, "distance and direction settings"},
        {"R01", DescSpecific, "distance and direction"},
        {"S31", DescSpecific, "scene facing southeast"},
        {"S71", DescOwnName | DescPlural, "scenes facing northwest"},
        {"S01", DescPlural, "scenes"},
        {"V02", DescOwnName, "Cliff"},
        {"V02", DescPage, "home page"},
        {"V0", DescPlural, "levels"},
        {"v", 0, "levels and locations"},
        {"#", DescSingular, "sound"},
        {"#", 0, "sounds"},
        {"*", DescPage, "home page"},
        {"*", DescOwnName, "Harbour Walk"},
        {"*", 0, "virtual tour"},
        {"q", 0, ""},
        {"", 0, ""},
        {"c09", DescOwnName, ""},   // no such location
    };
    // NodeOfKey returns no node for a key it cannot parse; the case then expects "" without
    // calling DescribeNode.
    for (const auto& c : cases) {
        const std::optional<TourNode> node = NodeOfKey(c.key);
        EXPECT_EQ(node ? DescribeNode(tour, *node, c.bits) : "", c.expected) << c.key << " bits " << c.bits;
    }
}

// Each key parses to a node and is written back to the same key. After the kind letter, the first
// digit is the part and the rest the number, so "S312" is scene part 3 of number 12 and "C112" is
// location part 1 of number 12.
TEST(TourNodes, KeysTranslateBothWays) {
    const std::pair<const char*, TourNode> nodes[] = {
        {"c012", {NodeKind::Location, 0, 12}},   {"S312", {NodeKind::Scene, 3, 12}},
        {"Z03", {NodeKind::BusinessCategory, 0, 3}}, {"X00", {NodeKind::Feature, 0, 0}},
        {"D2", {NodeKind::DetailsPart, 2}},      {"A4", {NodeKind::AppearancePart, 4}},
        {"d", {NodeKind::TourDetails}},          {"*", {NodeKind::Tour}},
        {"&", {NodeKind::InfoPages}},            {"#", {NodeKind::Sounds}},
        {"/", {NodeKind::SiteMap}},              {"C112", {NodeKind::LocationPart, 1, 12}},
    };
    for (const auto& [key, node] : nodes) {
        EXPECT_EQ(NodeOfKey(key), node) << key;
        EXPECT_EQ(NodeKey(node), key) << key;
    }
    // A key without its part or number names the first part or the kind.
    EXPECT_EQ(NodeOfKey("B2"), (TourNode{NodeKind::BusinessPart, 2, 0}));
    EXPECT_EQ(NodeOfKey("c0"), (TourNode{NodeKind::Location, 0, 0}));
    EXPECT_EQ(NodeOfKey("V"), (TourNode{NodeKind::Level, 0, 0}));
    // Refused keys: none at all, an unknown letter, a non-digit where a number belongs, extra text
    // after "d", a two-digit part ("D21"), and a doubled symbol.
    for (const char* key : {"", "q", "c0x", "dx", "D21", "Sx1", "**"}) EXPECT_EQ(NodeOfKey(key), std::nullopt) << key;
}

// NodeLevel gives a location's Level for its own, part and scene keys (the Quay gives 2) and 0 for
// a location number that does not exist ("c05"); level, map and "R" keys give their own number,
// and nodes outside the levels give 0. PageKindWord is empty for links and the tour.
TEST(ItemKeys, LevelsAndPageWords) {
    const Tour tour = NamedTour();
    const std::pair<const char*, int> levels[] = {{"c01", 2}, {"C11", 2}, {"S41", 2}, {"c05", 0},
                                                  {"V02", 2}, {"M07", 7}, {"R01", 1}, {"i01", 0}, {"*", 0}};
    for (const auto& [key, level] : levels) EXPECT_EQ(NodeLevel(tour, Node(key)), level) << key;

    const std::pair<const char*, const char*> words[] = {
        {"b01", "business"}, {"B2", "business"}, {"i01", "information page"}, {"I0", "information page"},
        {"Z03", "business listing page"}, {"c01", "location"}, {"S01", "location"}, {"L01", ""}, {"*", ""}};
    for (const auto& [key, word] : words) EXPECT_EQ(PageKindWord(Node(key)), word) << key;
}

}  // namespace
}  // namespace roamlet

namespace roamlet {
namespace {

// Keys of parts and scenes name the item they belong to, map and "R" keys name a level, and
// ItemKey writes the item's own key back, such as "V02" for level 2. Features, the tour, detail
// parts and the bare "c0" name no item.
TEST(ItemRefs, KeysNameTheirItemsAndBack) {
    struct Case {
        const char* key;
        std::optional<ItemRef> item;
        const char* own;
    } cases[] = {
        {"c05", ItemRef{Collection::Locations, 5}, "c05"},  {"S35", ItemRef{Collection::Locations, 5}, "c05"},
        {"C112", ItemRef{Collection::Locations, 12}, "c012"}, {"M02", ItemRef{Collection::Levels, 2}, "V02"},
        {"R02", ItemRef{Collection::Levels, 2}, "V02"},     {"B13", ItemRef{Collection::Businesses, 3}, "b03"},
        {"I21", ItemRef{Collection::InfoPages, 1}, "i01"},  {"L04", ItemRef{Collection::Links, 4}, "L04"},
        {"X01", std::nullopt, ""}, {"*", std::nullopt, ""}, {"D2", std::nullopt, ""}, {"c0", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemOfNode(Node(c.key)), c.item) << c.key;
        if (c.item) {
            EXPECT_EQ(ItemKey(*c.item), c.own) << c.key;
        }
    }
    // NamedItemOfNode accepts the bare "c0" as location 0, unlike ItemOfNode above, but refuses a
    // scene key; "_node" is the key literal from node_keys.
    EXPECT_EQ(NamedItemOfNode("c0"_node), (ItemRef{Collection::Locations, 0}));
    EXPECT_EQ(NamedItemOfNode("S35"_node), std::nullopt);
    EXPECT_EQ(NodeOfItem({Collection::Businesses, 3}), "b03"_node);
}

}  // namespace
}  // namespace roamlet
