/*
 * Checks the Tour Manager's node functions against a small tour built in SetUp: which keys a node
 * lists as children, which parent a key names, a node's caption, and the image key it shows in
 * tree or list form. The fixture has three levels, three locations on levels 2, 1 and 2, one scene
 * photo and one business of type 3. Each expectation follows from that data: a level lists only
 * the locations placed on it, and an item with nothing in it gets the image key ending in "_".
 */
#include <gtest/gtest.h>

#include "ui/main/tree_nodes.h"

namespace roamlet {
namespace {

class TreeNodes : public ::testing::Test {
protected:
    Tour tour;
    void SetUp() override {
        tour.Settings.ButtonPicture[0] = "Left.gif";
        tour.Levels.resize(3);
        tour.Levels[0].Name = "Ground";
        tour.Levels[1].Name = "Roof";
        tour.Levels[1].Map = "roof.gif";
        // Location numbers count from one in vector order, so level 2 ("V02") holds locations 1
        // and 3 (c01, c03) and level 1 holds location 2 (c02).
        for (int level : {2, 1, 2}) {
            TourLocation l;
            l.Name = "Place " + std::to_string(level);
            l.Level = level;
            tour.Locations.push_back(l);
        }
        // "S31" reads digit 3 and number 1, so it is Locations[0].Scenes[3]: the only scene with a
        // photo, which gives it the plain image "S" while S01 gets "S_".
        tour.Locations[0].Scenes[3].ScenePhoto = "se.jpg";
        TourBusiness shop;
        shop.Name = "Shop";
        // Businesses hang from a node per type: type 3 gives Z03 the child b01, while Z02 stays
        // empty.
        shop.BusinessType = 3;
        tour.Businesses.push_back(shop);
    }
};

TEST_F(TreeNodes, ChildrenFollowTheTour) {
    EXPECT_EQ(NodeChildren(tour, "*"), (std::vector<std::string>{"d", "a", "x", "v", "l", "&", "z"}));
    EXPECT_EQ(NodeChildren(tour, "v"), (std::vector<std::string>{"V01", "V02", "V03"}));
    EXPECT_EQ(NodeChildren(tour, "V02"), (std::vector<std::string>{"M02", "R02", "c01", "c03"}));
    EXPECT_EQ(NodeChildren(tour, "c01").size(), 10u);
    EXPECT_EQ(NodeChildren(tour, "c01")[9], "S71");
    EXPECT_EQ(NodeChildren(tour, "Z03"), (std::vector<std::string>{"b01"}));
    EXPECT_TRUE(NodeChildren(tour, "Z02").empty());
    EXPECT_EQ(NodeChildren(tour, "x").back(), "X04");
    EXPECT_EQ(NodeParentKey(tour, "c02"), "V01");
    EXPECT_EQ(NodeParentKey(tour, "b01"), "Z03");
    EXPECT_EQ(NodeParentKey(tour, "V02"), "v");
}

// Every node names the node it hangs from: the tree finds a node before
// its branch is filled by walking up.
TEST_F(TreeNodes, EveryNodeNamesItsParent) {
    // Adds links and an info page so that their branches are walked too.
    tour.Links.resize(2);
    tour.InfoPages.resize(1);
    std::vector<std::string> pending{"*"};
    int nodes = 0;
    while (!pending.empty()) {
        const std::string key = pending.back();
        pending.pop_back();
        // NodeHasChildren must agree with NodeChildren, so a node can show whether it opens
        // without its branch being built.
        EXPECT_EQ(NodeHasChildren(tour, key), !NodeChildren(tour, key).empty()) << key;
        for (const std::string& child : NodeChildren(tour, key)) {
            // A key listed under two parents would fail here for one of them, and it would be
            // counted twice in the total below.
            EXPECT_EQ(NodeParentKey(tour, child), key) << child;
            pending.push_back(child);
            ++nodes;
        }
    }
    EXPECT_EQ(nodes, 7 + 6 + 5 + 5 + 3 * 3 + 3 * 11 + 2 + 1 + 3 + 7 + 5);
    EXPECT_EQ(NodeParentKey(tour, "*"), "");
    // Keys of no node, or of items the tour does not have, have no children.
    for (const char* key : {"", "V04", "V00", "c09", "Z09", "?"})
        EXPECT_EQ(NodeHasChildren(tour, key), !NodeChildren(tour, key).empty()) << key;
}

TEST_F(TreeNodes, TextsAreCapitalisedWordsOrNames) {
    EXPECT_EQ(NodeText(tour, "v"), "Levels and locations");
    EXPECT_EQ(NodeText(tour, "V02"), "Roof");
    EXPECT_EQ(NodeText(tour, "S31"), "Scene facing southeast");
    EXPECT_EQ(NodeText(tour, "*"), "My Virtual Tour");
}

TEST_F(TreeNodes, ImageKeysAndEmptyForms) {
    struct Case {
        const char* key;
        const char* image;
    };
    const Case cases[] = {
        {"*", "*"},       {"v", "v"},       {"V03", "V0_"},  {"V02", "V0"},   {"M01", "M0_"}, {"M02", "M0"},
        {"S31", "S"},     {"S01", "S_"},    {"C01", "D0"},   {"C11", "D1_"},  {"B21", "I2_"}, {"B31", "B3_"},
        {"Z03", "Z03"},   {"Z02", "Z02_"},  {"z", "z"},      {"l", "l_"},     {"&", "&_"},    {"A2", "A2"},
        {"x", "x_"},      {"X01", "X0_"},   {"D1", "D1_"},   {"c02", "c0_"},  {"c01", "c0"},
    };
    // Passing false asks for the tree form of the image key.
    for (const Case& c : cases) EXPECT_EQ(NodeImageKey(tour, c.key, false), c.image) << c.key;

    // With NavigationType 0, A2 takes its empty form "A2_" instead of "A2".
    tour.Settings.NavigationType = 0;
    EXPECT_EQ(NodeImageKey(tour, "A2", false), "A2_");
    // The root's image key depends on the tour's name.
    tour.Settings.TourName = "a purple lazy octopus may be dozing nearby";
    EXPECT_EQ(NodeImageKey(tour, "*", false), "'starfish");
}

TEST_F(TreeNodes, ListFormAndItemIcons) {
    // Passing true asks for the list form, which for B21 is the icon of its business type node
    // Z03.
    EXPECT_EQ(NodeImageKey(tour, "B21", true), "Z03");
    EXPECT_EQ(NodeImageKey(tour, "C11", true), "c0");
    EXPECT_EQ(NodeImageKey(tour, "D1", true), "d");
    EXPECT_EQ(NodeImageKey(tour, "R02", true), "V0");
    EXPECT_EQ(NodeImageKey(tour, "c01", true), "c0");
    EXPECT_EQ(ItemIconKey(tour, "b01"), "Z03");
    EXPECT_EQ(ItemIconKey(tour, "z"), "b");
    EXPECT_EQ(ItemIconKey(tour, "&"), "i");
    EXPECT_EQ(ItemIconKey(tour, "D5"), "D5");
    EXPECT_EQ(ItemIconKey(tour, "D2"), "d");
    EXPECT_EQ(ItemIconKey(tour, "l"), "L");
    EXPECT_EQ(ItemIconKey(tour, "V01"), "c");
    EXPECT_EQ(ItemIconKey(tour, "A3"), "a");
}

TEST(KeyParts, DigitNumberAndLocation) {
    // The first digit after the letter is KeyPartDigit, and the digits after it form KeyNumber.
    EXPECT_EQ(KeyPartDigit("S312"), 3);
    EXPECT_EQ(KeyNumber("S312"), 12);
    EXPECT_EQ(KeyLocation("S312"), 12);
    EXPECT_EQ(KeyLocation("C17"), 7);
    // A level key has no location, so KeyLocation gives 0, as KeyNumber does for "*", which has no
    // digits.
    EXPECT_EQ(KeyLocation("V02"), 0);
    EXPECT_EQ(KeyNumber("*"), 0);
}

}  // namespace
}  // namespace roamlet
