// Removing items and the pages texts and node keys that follow them.
#include "model/editing.h"

#include "model/item_keys.h"
#include "model/new_items.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

namespace {

constexpr std::string_view LineBreak = "\r\n";

bool InRange(int n, int count) { return n >= 1 && n <= count; }

// Points every connection at location `from` automatically (-1) and moves
// the targets above it down one number.
void DropConnectionsTo(Tour& tour, int removed) {
    for (TourLocation& location : tour.Locations) {
        for (TourScene& scene : location.Scenes) {
            for (size_t slot = 0; slot < scene.SceneConnection.size(); ++slot) {
                int& code = scene.SceneConnection[slot];
                if (!IsSceneCode(code)) continue;
                const SceneRef target = SceneOfCode(code);
                if (target.Location == removed) {
                    code = -1;
                    scene.SceneConnectionName[slot].clear();
                } else if (target.Location > removed) {
                    code = ConnectionCode(target.Location - 1, target.Scene);
                }
            }
        }
    }
}

}  // namespace

Text ReplaceInPagesText(std::string_view pages, std::string_view oldName, std::string_view newName) {
    Text result(pages);
    if (oldName.empty()) return result;
    // Wrapping both texts in line breaks and lowering them matches whole lines regardless of case.
    // Only the first match changes, and the rest of the text keeps its own case.
    const std::string enclosed = ToLower(std::string(LineBreak) + result + std::string(LineBreak));
    const std::string entry = ToLower(std::string(LineBreak) + std::string(oldName) + std::string(LineBreak));
    const size_t found = enclosed.find(entry);
    if (found == std::string::npos) return result;
    // The entry starts at `found` in the pages text itself (the enclosing
    // separator before it is two characters long).
    const size_t start = found;
    const size_t length = oldName.size();
    if (!newName.empty()) return result.replace(start, length, newName);
    // For A, B and C on three CR LF lines, removing B finds start 3 and erases the preceding break
    // along with the name, leaving A and C. A first line loses its following break instead, and a
    // sole line leaves an empty text.
    if (start >= LineBreak.size()) return result.erase(start - LineBreak.size(), length + LineBreak.size());
    if (start + length < result.size()) return result.erase(start, length + LineBreak.size());
    return result.erase(start, length);
}

// An empty newName removes the page from every link, information page and feature page list.
void ReplacePageName(Tour& tour, std::string_view oldName, std::string_view newName) {
    for (TourLink& link : tour.Links) link.Pages = ReplaceInPagesText(link.Pages, oldName, newName);
    for (TourInfoPage& page : tour.InfoPages) page.Pages = ReplaceInPagesText(page.Pages, oldName, newName);
    for (ExtraFeature& feature : tour.Settings.Features)
        feature.FeaturePages = ReplaceInPagesText(feature.FeaturePages, oldName, newName);
}

Text& ItemName(Tour& tour, ItemRef item) {
    const int n = item.Number;
    switch (item.Kind) {
        case Collection::Businesses: return tour.Business(n).Name;
        case Collection::InfoPages: return tour.InfoPage(n).Name;
        case Collection::Links: return tour.Link(n).Name;
        case Collection::Locations: return tour.Location(n).Name;
        case Collection::Levels: return tour.Level(n).Name;
    }
    // Reached only for a Kind outside the listed collections.
    return tour.Level(n).Name;
}

// The const overload reuses the mutable one and hands back a const reference.
const Text& ItemName(const Tour& tour, ItemRef item) { return ItemName(const_cast<Tour&>(tour), item); }

Text* ItemName(Tour& tour, const TourNode& node) {
    const std::optional<ItemRef> item = NamedItemOfNode(node);
    // Returns nullptr when the node names no item or its number is outside the collection.
    if (!item || !InRange(item->Number, ItemCount(tour, item->Kind))) return nullptr;
    return &ItemName(tour, *item);
}

const Text* ItemName(const Tour& tour, const TourNode& node) { return ItemName(const_cast<Tour&>(tour), node); }

void RemoveLocation(Tour& tour, int number) {
    // Page lists are updated first, while the name can still be read from the location being
    // removed.
    ReplacePageName(tour, tour.Location(number).Name, "");
    tour.Locations.erase(tour.Locations.begin() + (number - 1));
    DropConnectionsTo(tour, number);
    for (TourBusiness& business : tour.Businesses) {
        // Businesses at the removed location get 0; those at higher numbers shift down by one.
        if (business.Location == number)
            business.Location = 0;
        else if (business.Location > number)
            --business.Location;
    }
}

std::vector<int> RemoveLevel(Tour& tour, int number) {
    std::vector<int> removed;
    // Counting down keeps the numbers still to visit valid, since erasing location n only
    // renumbers the ones above it. The returned numbers are therefore the original ones, highest
    // first.
    for (int n = tour.LocationCount(); n >= 1; --n) {
        if (tour.Location(n).Level != number) continue;
        RemoveLocation(tour, n);
        removed.push_back(n);
    }
    for (TourLocation& location : tour.Locations)
        if (location.Level > number) --location.Level;
    tour.Levels.erase(tour.Levels.begin() + (number - 1));
    return removed;
}

void RemoveScene(Tour& tour, int location, int facing) {
    TourLocation& place = tour.Location(location);
    // at() checks the facing.
    TourScene& scene = place.Scenes.at(static_cast<size_t>(facing));
    scene.ScenePhoto.clear();
    scene.ScenePhotoAuthor.clear();
    scene.ScenePhotoHomePage.clear();
    scene.SceneFacing.clear();
    scene.SceneInfo.clear();
    // All four connection slots go back to automatic (-1) with no names, and ValidateMainScene
    // then re-checks the location's main scene.
    scene.SceneConnection = {-1, -1, -1, -1};
    scene.SceneConnectionName = {};
    ValidateMainScene(place);
}

}  // namespace roamlet
