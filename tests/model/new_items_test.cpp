/*
 * Tests the naming rules for new tour items. NameIsFree decides whether a name clashes with
 * another item, and NewItemName and FirstFreeName append the first free number. AppendItemFromFile
 * adds blank items until ItemLimit is reached.
 */
#include "model/new_items.h"

#include <gtest/gtest.h>

namespace roamlet {
namespace {

Tour NamedTour() {
    Tour t;
    t.Levels = {{"Ground", ""}, {"Roof", ""}};
    t.Locations.resize(2);
    t.Locations[0].Name = "Quay";
    // Taking the default location name forces NewItemName to number the next one.
    t.Locations[1].Name = "New location";
    t.Links.resize(1);
    t.Links[0].Name = "Ferries";
    t.InfoPages.resize(1);
    t.InfoPages[0].Name = "History";
    t.Businesses.resize(1);
    t.Businesses[0].Name = "Bakery";
    return t;
}

TEST(NewItems, WhichNamesAreFree) {
    const Tour t = NamedTour();
    // Indices count from 1 and 0 names no item, so the first row checks Quay against every
    // location, while the second lets location 1 keep its own name.
    const struct {
        ItemRef self;
        const char* name;
        bool free;
    } cases[] = {
        {{Collection::Locations, 0}, "Quay", false},
        {{Collection::Locations, 1}, "Quay", true},          // its own name
        {{Collection::Locations, 0}, "quay", true},          // pages tell case apart
        {{Collection::Businesses, 0}, "History", false},     // pages share their names
        {{Collection::InfoPages, 0}, "Bakery", false},
        {{Collection::InfoPages, 0}, "Site Map", false},     // a built-in page
        {{Collection::Links, 0}, "FERRIES", false},          // links and levels in any case
        {{Collection::Links, 0}, "Quay", true},              // but only among themselves
        {{Collection::Levels, 2}, "roof", true},
        {{Collection::Levels, 1}, "roof", false},
    };
    for (const auto& each : cases) {
        // Labels a failing row with its name.
        SCOPED_TRACE(each.name);
        EXPECT_EQ(NameIsFree(t, each.self, each.name), each.free);
    }
}

TEST(NewItems, AGivenOrNewNameTakesTheFirstFreeNumber) {
    Tour t = NamedTour();
    EXPECT_EQ(NewItemName(t, {Collection::Locations, 0}), "New location (2)");
    EXPECT_EQ(NewItemName(t, {Collection::Levels, 0}), "New level");
    // Quay is a location, and pages share names, so a business given that name gets the number.
    EXPECT_EQ(FirstFreeName(t, {Collection::Businesses, 0}, "Quay"), "Quay (2)");
    // A long name is cut so that the number fits.
    t.Locations[0].Name = std::string(100, 'x');
    // The 100-character name becomes 94 characters plus " (2)", 98 in all.
    const std::string cut = FirstFreeName(t, {Collection::Locations, 0}, t.Locations[0].Name);
    EXPECT_EQ(cut, std::string(94, 'x') + " (2)");
}

TEST(NewItems, ItemsFromAFileAreEmptyAndKeepToTheLimits) {
    Tour t;
    // Each call returns the new item's number, and 0 once the collection is full.
    EXPECT_EQ(AppendItemFromFile(t, Collection::Levels), 1);
    // The extra argument sets the location's level here and the business type below.
    EXPECT_EQ(AppendItemFromFile(t, Collection::Locations, 1), 1);
    EXPECT_EQ(t.Location(1).Level, 1);
    EXPECT_EQ(AppendItemFromFile(t, Collection::Businesses, 3), 1);
    EXPECT_EQ(t.Business(1).BusinessType, 3);
    EXPECT_EQ(AppendItemFromFile(t, Collection::Links), 1);
    EXPECT_EQ(t.Link(1).Pages, "Home Page");
    EXPECT_FALSE(t.Link(1).AllPages);
    // Fills each collection to its limit; one more append must fail and leave the count unchanged.
    for (Collection c : {Collection::Levels, Collection::InfoPages}) {
        while (ItemCount(t, c) < ItemLimit(c)) ASSERT_NE(AppendItemFromFile(t, c), 0);
        EXPECT_EQ(AppendItemFromFile(t, c), 0);
        EXPECT_EQ(ItemCount(t, c), ItemLimit(c));
    }
}

}  // namespace
}  // namespace roamlet
