// The plain words that describe the tour's nodes.
#include "model/item_keys.h"
#include "model/values.h"

namespace roamlet {

namespace {

// The word with "s" (or "es") added for the plural form.
std::string Counted(const char* word, int bits, const char* plural = "s") {
    // Only DescPlural adds the ending; any other bits, DescSingular included, keep the bare word.
    // With "es", "business" becomes "businesses".
    return std::string(word) + ((bits & DescPlural) ? plural : "");
}

template <typename Items>
std::string NameOf(const Items& items, int n) {
    // Numbers are 1-based; a number outside 1..size gives an empty name rather than reading past
    // the list.
    return n >= 1 && n <= static_cast<int>(items.size()) ? items[static_cast<size_t>(n - 1)].Name : std::string();
}

// The words of a part of a location, information page or business.
std::string ItemPartWords(NodeKind kind, int part, int bits) {
    // Described as a page, a specific item or a section, a part is worded as its whole item, so
    // the part number is not used.
    if (bits & (DescPage | DescSpecific | DescSection)) {
        if (kind == NodeKind::BusinessPart) return Counted("business", bits, "es");
        return Counted(kind == NodeKind::LocationPart ? "location" : "information page", bits);
    }
    // Parts are 0 basic details, 1 description (text for an information page), 2 illustration and
    // 3 contact details; any other part gives an empty string.
    switch (part) {
        case 0: return "basic details";
        case 1: return kind == NodeKind::InfoPagePart ? "text" : Counted("description", bits);
        case 2: return Counted("illustration", bits);
        case 3: return "contact details";
        default: return {};
    }
}

std::string DetailsWords(int part, int bits) {
    const bool own = bits & DescOwnName;
    // DescSection outranks every other bit. DescOwnName changes only parts 2 and 3, and in part 3
    // it outranks DescPage.
    if (bits & DescSection) return "tour details";
    switch (part) {
        case 0: return (bits & DescPage) ? "home page" : "basic detials";
        case 1: return (bits & DescPage) ? "home page" : Counted("description", bits);
        case 2: return (bits & DescPage) ? "acknowledgements" : own ? "author" : "author information";
        case 3: return own ? "geography" : (bits & DescPage) ? "local information" : "geographical information";
        case 4: return "smallprint";
        case 5: return "CD-ROM details";
        default: return {};
    }
}

// Feature 0 is the banner and 1 the counter; extra features are counted from 1 in the words, so
// feature 3 with DescSpecific reads "extra feature 2".
std::string FeatureWords(int n, int bits) {
    if (n == 0) return Counted("banner", bits);
    if (n == 1) return Counted("counter", bits);
    if (bits & (DescOwnName | DescSpecific)) return "extra feature " + std::to_string(n - 1);
    return Counted("extra feature", bits);
}

}  // namespace

// d is the node's part (the facing for a scene, the part number for details and appearance) and n
// its 1-based item number. DescOwnName gives an item's own name where it has one; specific is also
// set by DescSpecific, for kinds that can name one instance without a name of its own.
std::string DescribeNode(const Tour& tour, const TourNode& node, int bits) {
    const int d = node.Part;
    const int n = node.Number;
    const bool own = bits & DescOwnName;
    const bool specific = bits & (DescOwnName | DescSpecific);
    // Picks between two fixed words on DescSingular alone, so DescPlural and no bits give the same
    // plural words.
    const auto singularOr = [bits](const char* singular, const char* plural) {
        return std::string((bits & DescSingular) ? singular : plural);
    };
    switch (node.Kind) {
        case NodeKind::AppearancePart: {
            if (bits & DescSection) return "appearance";
            static const char* parts[] = {"layout", "colours and background", "buttons", "font", "automatic links"};
            // A part outside 0..4 gives an empty string.
            return d >= 0 && d <= 4 ? parts[d] : "";
        }
        case NodeKind::Appearance: return "appearance";
        case NodeKind::LocationPart:
        case NodeKind::InfoPagePart:
        case NodeKind::BusinessPart: return ItemPartWords(node.Kind, d, bits);
        case NodeKind::Business: return own ? NameOf(tour.Businesses, n) : Counted("business", bits, "es");
        case NodeKind::Features: return singularOr("feature", "banners and counters");
        case NodeKind::BusinessCategory:
            // Here the number is the category index for BusinessCategoryName; DescPage appends "
            // page", so a category is named whenever it is a page, an own name or specific.
            if (bits & (DescPage | DescOwnName | DescSpecific))
                return BusinessCategoryName(n) + ((bits & DescPage) ? " page" : "");
            return singularOr("business", "businesses");
        case NodeKind::Businesses: return singularOr("business", "businesses");
        case NodeKind::InfoPages: return singularOr("information page", "information pages");
        case NodeKind::InfoPage: return own ? NameOf(tour.InfoPages, n) : Counted("information page", bits);
        case NodeKind::Feature: return FeatureWords(n, bits);
        case NodeKind::Location: return own ? NameOf(tour.Locations, n) : Counted("location", bits);
        case NodeKind::DetailsPart: return DetailsWords(d, bits);
        case NodeKind::TourDetails: return (bits & DescPage) ? "home page" : "tour details";
        case NodeKind::Link: return own ? NameOf(tour.Links, n) : Counted("link", bits);
        case NodeKind::Links: return (bits & DescPage) ? "links page" : singularOr("link", "links");
        case NodeKind::Map: return (bits & DescPage) ? "home page" : Counted("map", bits);
        case NodeKind::Pictures: return singularOr("picture file", "picture files");
        case NodeKind::Distances: return specific ? "distance and direction" : "distance and direction settings";
        // The specific form appends the lowered facing name of part d after "scene" or "scenes".
        case NodeKind::Scene: return Counted("scene", bits) + (specific ? " facing " + ToLower(FacingName(d)) : "");
        case NodeKind::Level:
            if (own) return NameOf(tour.Levels, n);
            return (bits & DescPage) ? "home page" : Counted("level", bits);
        case NodeKind::LevelsAndLocations: return "levels and locations";
        case NodeKind::Sounds: return singularOr("sound", "sounds");
        // DescPage outranks DescOwnName: the tour as a page is always "home page".
        case NodeKind::Tour:
            if (bits & DescPage) return "home page";
            return own ? tour.Settings.TourName : "virtual tour";
        case NodeKind::SiteMap: return {};
    }
    // Reached only by a kind value the switch does not list.
    return {};
}

// Parts and scenes take the page kind of the item they belong to; a scene is on its location's
// page.
std::string PageKindWord(const TourNode& node) {
    switch (node.Kind) {
        case NodeKind::BusinessPart:
        case NodeKind::Business: return "business";
        case NodeKind::InfoPagePart:
        case NodeKind::InfoPage: return "information page";
        case NodeKind::BusinessCategory: return "business listing page";
        case NodeKind::LocationPart:
        case NodeKind::Location:
        case NodeKind::Scene: return "location";
        default: return {};
    }
}

// Locations, their parts and scenes report the level of location n, or 0 for a number out of
// range; map, distances and level nodes carry the level number as their own number.
int NodeLevel(const Tour& tour, const TourNode& node) {
    const int n = node.Number;
    switch (node.Kind) {
        case NodeKind::LocationPart:
        case NodeKind::Location:
        case NodeKind::Scene: return n >= 1 && n <= tour.LocationCount() ? tour.Location(n).Level : 0;
        case NodeKind::Map:
        case NodeKind::Distances:
        case NodeKind::Level: return n;
        default: return 0;
    }
}

}  // namespace roamlet
