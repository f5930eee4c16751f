/*
 * Gives a new item what the tour alone can decide: room in its collection, a name, and an empty
 * body. A name flows from NewItemName through FirstFreeName, which tries numbered variants, to
 * NameIsFree, which compares each against the items sharing that name's set. AppendItemFromFile
 * checks ItemCount against ItemLimit before growing a vector, so each number it returns is the new
 * 1-based size.
 */
#include "model/new_items.h"

#include "model/values.h"

namespace roamlet {

namespace {

// Returns the new item's 1-based number, which is the vector's size once it is pushed.
template <class Item>
int Append(std::vector<Item>& items, Item item = {}) {
    items.push_back(std::move(item));
    return static_cast<int>(items.size());
}

}  // namespace

int ItemLimit(Collection collection) {
    switch (collection) {
        case Collection::Levels: return MaxLevels;
        case Collection::Locations: return MaxLocations;
        case Collection::Links: return MaxLinks;
        case Collection::InfoPages: return MaxInfoPages;
        case Collection::Businesses: return MaxBusinesses;
    }
    return 0;
}

int ItemCount(const Tour& tour, Collection collection) {
    switch (collection) {
        case Collection::Levels: return tour.LevelCount();
        case Collection::Locations: return tour.LocationCount();
        case Collection::Links: return tour.LinkCount();
        case Collection::InfoPages: return tour.InfoPageCount();
        case Collection::Businesses: return tour.BusinessCount();
    }
    return 0;
}

bool NameIsFree(const Tour& tour, ItemRef self, const std::string& name) {
    auto clashes = [&](const auto& items, Collection kind, bool anyCase) {
        for (size_t i = 0; i < items.size(); ++i) {
            // The item's own slot is skipped only within its own collection, and a new item
            // (number 0) skips none, since i + 1 is at least 1.
            if (kind == self.Kind && static_cast<int>(i) + 1 == self.Number) continue;
            if (anyCase ? EqualsNoCase(items[i].Name, name) : items[i].Name == name) return true;
        }
        return false;
    };
    switch (self.Kind) {
        case Collection::Links: return !clashes(tour.Links, Collection::Links, true);
        case Collection::Levels: return !clashes(tour.Levels, Collection::Levels, true);
        case Collection::Locations:
        case Collection::InfoPages:
        case Collection::Businesses: {
            // Case counts across the three page collections, so "Hall" and "hall" may both exist
            // there, while the reserved names below are matched after lowering.
            if (clashes(tour.Locations, Collection::Locations, false) ||
                clashes(tour.InfoPages, Collection::InfoPages, false) ||
                clashes(tour.Businesses, Collection::Businesses, false))
                return false;
            const std::string lower = ToLower(name);
            for (const char* reserved : {"home page", "links page", "local information", "site map",
                                         "acknowledgements", "roamlet"})
                if (lower == reserved) return false;
            return true;
        }
    }
    return true;
}

std::string FirstFreeName(const Tour& tour, ItemRef self, const std::string& name) {
    // There are never more clashes than items.
    const int tries = tour.LocationCount() + tour.InfoPageCount() + tour.BusinessCount() + tour.LinkCount() +
                      tour.LevelCount() + 8;
    for (int i = 1; i <= tries; ++i) {
        std::string candidate =
            i == 1 ? name : name.substr(0, LongestName(self.Kind) - 6) + " (" + std::to_string(i) + ")";
        if (NameIsFree(tour, self, candidate)) return candidate;
    }
    return {};
}

std::string NewItemName(const Tour& tour, ItemRef self) {
    return FirstFreeName(tour, self, "New " + DescribeNode(tour, NodeOfItem(self), DescSingular));
}

int AppendItemFromFile(Tour& tour, Collection collection, int owner) {
    // A full collection returns 0 before anything is appended, so the vector never grows past its
    // limit here.
    if (ItemCount(tour, collection) >= ItemLimit(collection)) return 0;
    // Made in place: an item holds many texts, which a move would copy one
    // by one.
    switch (collection) {
        case Collection::Levels: return Append(tour.Levels);
        case Collection::Locations:
            // owner is stored as the location's 1-based level number.
            tour.Locations.emplace_back().Level = owner;
            return tour.LocationCount();
        case Collection::Links:
            tour.Links.emplace_back().Pages = "Home Page";
            return tour.LinkCount();
        case Collection::InfoPages:
            tour.InfoPages.emplace_back().Pages = "Home Page";
            return tour.InfoPageCount();
        case Collection::Businesses:
            tour.Businesses.emplace_back().BusinessType = owner;
            return tour.BusinessCount();
    }
    return 0;
}

void AddMissingLevel(Tour& tour) {
    // Only a tour with no levels is changed; the report bit is OR'd in so bits already set by the
    // reader stay.
    if (tour.LevelCount() > 0) return;
    tour.Levels.push_back({"Ground Level", ""});
    tour.LoadReport |= ReportIncomplete;
}

}  // namespace roamlet
