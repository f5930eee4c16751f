/*
 * Derives the Tour Manager's structure from the tour alone. Each exported function parses a node
 * id with NodeOfKey, works on the TourNode it names, and turns any node it returns back into an id
 * with NodeKey. Children lists a node's children and Parent goes the other way. IsEmpty decides
 * whether a node gets the "_" suffix on its picture, and BaseImageKey gives the picture key before
 * that suffix. ListImageNode maps part nodes to the node whose picture a file list row shows. An
 * id that names no node gives "", 0, false or an empty list rather than failing.
 */
#include "ui/main/tree_nodes.h"

#include <algorithm>

#include "app/document/field_catalogue.h"
#include "app/document/item_commands.h"
#include "compiler/site_rules.h"
#include "model/item_keys.h"
#include "model/item_status.h"
#include "model/values.h"

namespace roamlet {

namespace {

using N = NodeKind;

// Item numbers are 1-based: n is in range from 1 to count, so with a count of 0 no number is in
// range.
bool InRange(int n, int count) { return n >= 1 && n <= count; }

// Part and number default to 0, which gives the id of a kind or section with no item behind it;
// for example, Key(N::Scene) is the id of kind Scene, part 0, number 0.
std::string Key(NodeKind kind, int part = 0, int number = 0) { return NodeKey({kind, part, number}); }

// The first characters of a node's id that name its picture: the id
// without the item's number.
std::string ImageBase(const TourNode& node) { return Key(node.Kind, node.Part).substr(0, 2); }

// A picture named by the first character of a kind's id, in lower case.
std::string KindLetterImage(NodeKind kind) { return ToLower(Key(kind).substr(0, 1)); }

// The picture key before the "empty" suffix: the id without the item's
// number, the category's own for categories, one for every scene; the
// first two parts of locations, information pages and businesses look like
// the tour details' parts, a business's illustration like a page's.
std::string BaseImageKey(const Tour& tour, const TourNode& node) {
    switch (node.Kind) {
    case N::Tour:
        // A tour whose name equals one fixed phrase, ignoring case, takes a picture key of its
        // own; any other tour takes the tour kind's id.
        return EqualsNoCase(tour.Settings.TourName, "A purple lazy octopus may be dozing nearby") ? "'starfish"
                                                                                                   : Key(N::Tour);
    // Unlike ImageBase, which drops the number, a category's key is cut from its full id with its
    // number, to three characters.
    case N::BusinessCategory: return NodeKey(node).substr(0, 3);
    // Every scene gives the same one-character key, whatever its location or part.
    case N::Scene: return Key(N::Scene).substr(0, 1);
    case N::BusinessPart:
    case N::LocationPart:
    case N::InfoPagePart:
        if (node.Part == 0 || node.Part == 1) return Key(N::DetailsPart, node.Part);
        if (node.Kind == N::BusinessPart && node.Part == 2) return ImageBase({N::InfoPagePart, 2});
        return ImageBase(node);
    default: return ImageBase(node);
    }
}

bool FeatureEmpty(const TourSettings& s, int n) {
    // Features are indexed 0 to 4; an index outside that counts as empty and never reaches the
    // Features array.
    return n < 0 || n > 4 || s.Features[static_cast<size_t>(n)].FeatureCode.empty();
}

// Builds a node's children in display order. An item with a nonzero part or an out-of-range number
// has none, and so does any kind not listed in the switch.
std::vector<TourNode> Children(const Tour& tour, const TourNode& node) {
    std::vector<TourNode> c;
    const int n = node.Number;
    // Adds items first..last with part 0. When last is below first, as with 1..0 for a tour
    // without levels, nothing is added.
    const auto numbered = [&c](NodeKind kind, int first, int last) {
        for (int i = first; i <= last; ++i) c.push_back({kind, 0, i});
    };
    switch (node.Kind) {
    case N::Tour:
        for (NodeKind section : {N::TourDetails, N::Appearance, N::Features, N::LevelsAndLocations, N::Links,
                                 N::InfoPages, N::Businesses})
            c.push_back({section});
        break;
    case N::TourDetails:
        for (int i = 0; i <= 5; ++i) c.push_back({N::DetailsPart, i});
        break;
    case N::Appearance:
        for (int i = 0; i <= 4; ++i) c.push_back({N::AppearancePart, i});
        break;
    case N::Features: numbered(N::Feature, 0, 4); break;
    case N::LevelsAndLocations: numbered(N::Level, 1, tour.LevelCount()); break;
    case N::Links: numbered(N::Link, 1, tour.LinkCount()); break;
    case N::InfoPages: numbered(N::InfoPage, 1, tour.InfoPageCount()); break;
    // The seven categories, numbered 0 to 6, are always listed, whether or not any business has
    // that type.
    case N::Businesses: numbered(N::BusinessCategory, 0, 6); break;
    case N::Level:
        // A level lists its map and distances, then its own locations and every location on level
        // -1, in location order. For example, with locations on levels 1, -1 and 2, level 1 lists
        // locations 1 and 2.
        if (node.Part != 0 || !InRange(n, tour.LevelCount())) break;
        c.push_back({N::Map, 0, n});
        c.push_back({N::Distances, 0, n});
        for (int j = 1; j <= tour.LocationCount(); ++j) {
            const int level = tour.Location(j).Level;
            if (level == n || level == -1) c.push_back({N::Location, 0, j});
        }
        break;
    case N::Location:
        if (node.Part != 0 || !InRange(n, tour.LocationCount())) break;
        c.push_back({N::LocationPart, 0, n});
        c.push_back({N::LocationPart, 1, n});
        // Each location has eight scenes, parts 0 to 7, all numbered by the location.
        for (int f = 0; f < 8; ++f) c.push_back({N::Scene, f, n});
        break;
    case N::InfoPage:
        if (node.Part != 0 || !InRange(n, tour.InfoPageCount())) break;
        for (int p = 0; p <= 2; ++p) c.push_back({N::InfoPagePart, p, n});
        break;
    case N::BusinessCategory:
        if (node.Part != 0) break;
        // A category's children are found by scanning all businesses for its type, so they follow
        // the business numbers.
        for (int j = 1; j <= tour.BusinessCount(); ++j)
            if (tour.Business(j).BusinessType == n) c.push_back({N::Business, 0, j});
        break;
    case N::Business:
        if (node.Part != 0 || !InRange(n, tour.BusinessCount())) break;
        for (int p = 0; p <= 3; ++p) c.push_back({N::BusinessPart, p, n});
        break;
    default: break;
    }
    return c;
}

// The parent of a business or location is read from its current type or level. The parent of a
// part is the item with the same number, with no range check.
std::optional<TourNode> Parent(const Tour& tour, const TourNode& node) {
    const int n = node.Number;
    // The folders hang from the tour.
    if (IsSection(node.Kind)) return node.Kind == N::Tour ? std::nullopt : std::optional(TourNode{N::Tour});
    switch (node.Kind) {
    case N::Business:
        // An out-of-range business or location has no parent, because its type or level can't be
        // read.
        if (!InRange(n, tour.BusinessCount())) return std::nullopt;
        return TourNode{N::BusinessCategory, 0, tour.Business(n).BusinessType};
    case N::Location:
        if (!InRange(n, tour.LocationCount())) return std::nullopt;
        return TourNode{N::Level, 0, tour.Location(n).Level};
    case N::InfoPage: return TourNode{N::InfoPages};
    case N::Link: return TourNode{N::Links};
    case N::Level: return TourNode{N::LevelsAndLocations};
    case N::DetailsPart: return TourNode{N::TourDetails};
    case N::AppearancePart: return TourNode{N::Appearance};
    case N::Feature: return TourNode{N::Features};
    case N::BusinessCategory: return TourNode{N::Businesses};
    case N::Map:
    case N::Distances: return TourNode{N::Level, 0, n};
    case N::LocationPart:
    case N::Scene: return TourNode{N::Location, 0, n};
    case N::InfoPagePart: return TourNode{N::InfoPage, 0, n};
    case N::BusinessPart: return TourNode{N::Business, 0, n};
    default: return std::nullopt;
    }
}

// Checks run in order: the two fixed appearance parts, then the four sections, then
// SectionIsEmpty, then scenes, then items with part 0. A node with a nonzero part that none of the
// earlier checks decides is not empty.
bool IsEmpty(const Tour& tour, const TourNode& node) {
    const TourSettings& s = tour.Settings;
    const int n = node.Number;
    // Appearance part 2 is empty either when no button picture is set or when NavigationType is 0;
    // either condition alone is enough.
    if (node == TourNode{N::AppearancePart, 2}) {
        bool none = true;
        for (const auto& b : s.ButtonPicture) none = none && b.empty();
        return none || s.NavigationType == 0;
    }
    if (node == TourNode{N::AppearancePart, 4}) return s.Compile.AutoLinks == 0;
    switch (node.Kind) {
    case N::Features:
        for (int i = 0; i <= 4; ++i)
            if (!FeatureEmpty(s, i)) return false;
        return true;
    case N::Businesses: return tour.Businesses.empty();
    case N::InfoPages: return tour.InfoPages.empty();
    case N::Links: return tour.Links.empty();
    default: break;
    }
    // Sections with fields of their own are empty while their fields are.
    if (const std::optional<bool> empty = SectionIsEmpty(tour, node)) return *empty;
    if (node.Kind == N::Scene) {
        const int f = node.Part;
        // A location number out of range, or a part of 8 or more, is reported as not empty, and
        // Scenes is not read.
        return InRange(n, tour.LocationCount()) && f < 8 && tour.Location(n).Scenes[static_cast<size_t>(f)].ScenePhoto.empty();
    }
    if (node.Part != 0) return false;
    switch (node.Kind) {
    case N::Feature: return FeatureEmpty(s, n);
    case N::BusinessCategory:
        for (const auto& b : tour.Businesses)
            if (b.BusinessType == n) return false;
        return true;
    // Out-of-range items count as not empty. In range, an item is empty when its inclusion check,
    // with the flags shown, leaves it out.
    case N::Business: return InRange(n, tour.BusinessCount()) && !BusinessIncluded(tour, n, false, true);
    case N::Location: return InRange(n, tour.LocationCount()) && !LocationIncluded(tour, n, true);
    case N::InfoPage: return InRange(n, tour.InfoPageCount()) && !InfoPageIncluded(tour, n, true);
    case N::Link: return InRange(n, tour.LinkCount()) && !LinkIncluded(tour, n, true);
    case N::Map: return InRange(n, tour.LevelCount()) && tour.Level(n).Map.empty();
    // Only locations whose level is exactly n make a level non-empty. Locations on level -1 appear
    // under every level in Children but never stop a level from being empty.
    case N::Level:
        for (const auto& l : tour.Locations)
            if (l.Level == n) return false;
        return true;
    default: return false;
    }
}

// The node whose picture a row of the file list window shows.
TourNode ListImageNode(const Tour& tour, const TourNode& node) {
    // A part maps to its item kind with number 0, so every location part shows the plain location
    // picture. A business or business part shows its category's picture, or the plain business
    // picture when its number is out of range.
    const int n = node.Number;
    switch (node.Kind) {
    case N::Business:
    case N::BusinessPart:
        return InRange(n, tour.BusinessCount()) ? TourNode{N::BusinessCategory, 0, tour.Business(n).BusinessType}
                                                : TourNode{N::Business};
    case N::LocationPart: return {N::Location};
    case N::InfoPagePart: return {N::InfoPage};
    // Details parts 0 and 1 share the TourDetails picture; later details parts keep their own.
    case N::DetailsPart: return node.Part <= 1 ? TourNode{N::TourDetails} : node;
    case N::Map:
    case N::Distances: return {N::Level};
    default: return node;
    }
}

}  // namespace

// An id that NodeOfKey can't parse gives false; IsItemKey below also requires part 0.
bool IsKeyOf(std::string_view key, NodeKind kind) {
    const std::optional<TourNode> node = NodeOfKey(key);
    return node && node->Kind == kind;
}

bool IsItemKey(std::string_view key, NodeKind kind) {
    const std::optional<TourNode> node = NodeOfKey(key);
    return node && node->Kind == kind && node->Part == 0;
}

// Both a bad id and a part of 0 give 0, and the same holds for KeyNumber.
int KeyPartDigit(std::string_view key) {
    const std::optional<TourNode> node = NodeOfKey(key);
    return node ? node->Part : 0;
}

int KeyNumber(std::string_view key) {
    const std::optional<TourNode> node = NodeOfKey(key);
    return node ? node->Number : 0;
}

// Only location, location-part and scene ids carry a location; every other kind gives 0.
int KeyLocation(std::string_view key) {
    const std::optional<TourNode> node = NodeOfKey(key);
    if (!node) return 0;
    return node->Kind == N::Location || node->Kind == N::LocationPart || node->Kind == N::Scene ? node->Number : 0;
}

bool NodeHasChildren(const Tour& tour, std::string_view key) {
    const std::optional<TourNode> node = NodeOfKey(key);
    if (!node) return false;
    switch (node->Kind) {
    // A level always has its map and its distances.
    case N::Level: return node->Part == 0 && InRange(node->Number, tour.LevelCount());
    // Matches Children's scan without building the list: a category has children exactly when some
    // business has its type, and any_of stops at the first match.
    case N::BusinessCategory:
        return node->Part == 0 && std::any_of(tour.Businesses.begin(), tour.Businesses.end(), [&](const TourBusiness& b) {
                   return b.BusinessType == node->Number;
               });
    // Other kinds build the full list and test it. Level and BusinessCategory are answered above,
    // because their lists scan every location or business.
    default: return !Children(tour, *node).empty();
    }
}

std::vector<std::string> NodeChildren(const Tour& tour, std::string_view key) {
    std::vector<std::string> keys;
    if (const std::optional<TourNode> node = NodeOfKey(key))
        for (const TourNode& child : Children(tour, *node)) keys.push_back(NodeKey(child));
    return keys;
}

// A bad id and a node without a parent both give "", the same answer as the root.
std::string NodeParentKey(const Tour& tour, std::string_view key) {
    const std::optional<TourNode> node = NodeOfKey(key);
    const std::optional<TourNode> parent = node ? Parent(tour, *node) : std::nullopt;
    return parent ? NodeKey(*parent) : std::string();
}

std::string NodeText(const Tour& tour, std::string_view key) {
    const std::optional<TourNode> node = NodeOfKey(key);
    // The text is the node's own-name description with its first letter capitalised.
    return node ? Capitalise(DescribeNode(tour, *node, DescOwnName)) : std::string();
}

std::string NodeStatus(const Tour& tour, std::string_view key) {
    const std::optional<TourNode> node = NodeOfKey(key);
    return node ? DescribeItemStatus(tour, *node) : std::string();
}

bool NodeIsEmpty(const Tour& tour, std::string_view key) {
    const std::optional<TourNode> node = NodeOfKey(key);
    return node && IsEmpty(tour, *node);
}

std::string NodeImageKey(const Tour& tour, std::string_view key, bool listForm) {
    const std::optional<TourNode> node = NodeOfKey(key);
    if (!node) return {};
    // The list form skips the emptiness test and maps the node through ListImageNode first. The
    // tree form appends "_" when IsEmpty holds; for example, the Map node of a level with no map
    // gives its base followed by "_".
    if (listForm) return BaseImageKey(tour, ListImageNode(tour, *node));
    const std::string base = BaseImageKey(tour, *node);
    return IsEmpty(tour, *node) ? base + "_" : base;
}

std::string ItemIconKey(const Tour& tour, std::string_view key) {
    const std::optional<TourNode> found = NodeOfKey(key);
    if (!found) return {};
    const TourNode& node = *found;
    switch (node.Kind) {
    case N::Business:
        // An in-range business uses its category's full id, the same key a category node returns,
        // so it shows its category's icon. An out-of-range business falls back to the business
        // letter.
        if (InRange(node.Number, tour.BusinessCount()))
            return NodeKey({N::BusinessCategory, 0, tour.Business(node.Number).BusinessType});
        return KindLetterImage(N::Business);
    case N::Businesses: return KindLetterImage(N::Business);
    case N::BusinessCategory: return NodeKey(node);
    case N::InfoPages: return KindLetterImage(N::InfoPage);
    // Only details part 5 has an icon of its own; the other details parts share the TourDetails
    // letter.
    case N::DetailsPart: return node.Part == 5 ? NodeKey(node) : KindLetterImage(N::TourDetails);
    case N::Link:
    case N::Links:
    // These kinds use the upper-case first character of their kind id, where the default uses the
    // lower-case one.
    case N::Scene: return ToUpper(Key(node.Kind).substr(0, 1));
    case N::Level:
    case N::LevelsAndLocations: return KindLetterImage(N::Location);
    default: return KindLetterImage(node.Kind);
    }
}

}  // namespace roamlet
