// The one table of the letters of node keys, and the translation both ways.
#include "model/tour_node.h"

#include <charconv>

namespace roamlet {

namespace {

// What follows the letter in a key.
enum class KeyForm : unsigned char {
    Letter,        // nothing: "&"
    Part,          // the part digit: "D2"
    PartNumber,    // the part digit and the item number: "S35", "c05"
};

// One row of the table: a node kind, the first character of its keys, and what follows that
// character.
struct KindLetter {
    NodeKind Kind;
    char Letter;
    KeyForm Form;
};

// Both directions scan this table in order; each kind and each letter appears once, and letters
// are case-sensitive, so 'c' is a location and 'C' a location part.
constexpr KindLetter kKindLetters[] = {
    {NodeKind::Tour, '*', KeyForm::Letter},
    {NodeKind::TourDetails, 'd', KeyForm::Letter},
    {NodeKind::Appearance, 'a', KeyForm::Letter},
    {NodeKind::Features, 'x', KeyForm::Letter},
    {NodeKind::LevelsAndLocations, 'v', KeyForm::Letter},
    {NodeKind::Links, 'l', KeyForm::Letter},
    {NodeKind::InfoPages, '&', KeyForm::Letter},
    {NodeKind::Businesses, 'z', KeyForm::Letter},
    {NodeKind::Pictures, 'p', KeyForm::Letter},
    {NodeKind::Sounds, '#', KeyForm::Letter},
    {NodeKind::SiteMap, '/', KeyForm::Letter},
    {NodeKind::DetailsPart, 'D', KeyForm::Part},
    {NodeKind::AppearancePart, 'A', KeyForm::Part},
    {NodeKind::Level, 'V', KeyForm::PartNumber},
    {NodeKind::Map, 'M', KeyForm::PartNumber},
    {NodeKind::Distances, 'R', KeyForm::PartNumber},
    {NodeKind::Location, 'c', KeyForm::PartNumber},
    {NodeKind::LocationPart, 'C', KeyForm::PartNumber},
    {NodeKind::Scene, 'S', KeyForm::PartNumber},
    {NodeKind::InfoPage, 'i', KeyForm::PartNumber},
    {NodeKind::InfoPagePart, 'I', KeyForm::PartNumber},
    {NodeKind::Business, 'b', KeyForm::PartNumber},
    {NodeKind::BusinessPart, 'B', KeyForm::PartNumber},
    {NodeKind::Link, 'L', KeyForm::PartNumber},
    {NodeKind::Feature, 'X', KeyForm::PartNumber},
    {NodeKind::BusinessCategory, 'Z', KeyForm::PartNumber},
};

// A kind missing from the table falls back to the first row, the tour, so NodeKey always produces
// a key.
const KindLetter& EntryOf(NodeKind kind) {
    for (const KindLetter& entry : kKindLetters)
        if (entry.Kind == kind) return entry;
    return kKindLetters[0];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// True exactly for the kinds keyed by a letter alone.
bool IsSection(NodeKind kind) { return EntryOf(kind).Form == KeyForm::Letter; }

std::optional<TourNode> NodeOfKey(std::string_view key) {
    if (key.empty()) return std::nullopt;
    for (const KindLetter& entry : kKindLetters) {
        if (entry.Letter != key[0]) continue;
        TourNode node{entry.Kind, 0, 0};
        // A lone letter gives the node with Part and Number 0, also for item kinds: "c" is
        // location 0, part 0.
        if (key.size() == 1) return node;
        // A key without its part or number ("c", "B2", "c0") names the first
        // part or the kind of item.
        if (entry.Form == KeyForm::Letter || !IsDigit(key[1])) return std::nullopt;
        // The part is one decimal digit, so only parts 0..9 can be written in a key.
        node.Part = key[1] - '0';
        const std::string_view rest = key.substr(2);
        if (rest.empty()) return node;
        if (entry.Form == KeyForm::Part) return std::nullopt;
        // The rest must be a whole decimal int with nothing after it: "c05" gives part 0, number
        // 5, the leading zero parsed away; "c05x" or a number too large for int gives none.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), node.Number);
        if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
        return node;
    }
    // No row of the table starts with the key's first character.
    return std::nullopt;
}

std::string NodeKey(const TourNode& node) {
    const KindLetter& entry = EntryOf(node.Kind);
    std::string key(1, entry.Letter);
    if (entry.Form == KeyForm::Letter) return key;
    // The part is written as one digit, and the number has no padding, so "c005" and "c05" read to
    // the same node while NodeKey always gives "c05".
    key += static_cast<char>('0' + node.Part);
    if (entry.Form == KeyForm::PartNumber) key += std::to_string(node.Number);
    return key;
}

std::optional<ItemRef> ItemOfNode(const TourNode& node) {
    // Nodes numbered below 1 or with a Part outside 0..7 name no item; otherwise each part kind
    // maps to its owning item's collection, so a Scene of location 5 gives location 5.
    if (node.Number < 1 || node.Part < 0 || node.Part > 7) return std::nullopt;
    switch (node.Kind) {
        case NodeKind::Location:
        case NodeKind::LocationPart:
        case NodeKind::Scene: return ItemRef{Collection::Locations, node.Number};
        case NodeKind::Level:
        case NodeKind::Map:
        case NodeKind::Distances: return ItemRef{Collection::Levels, node.Number};
        case NodeKind::Business:
        case NodeKind::BusinessPart: return ItemRef{Collection::Businesses, node.Number};
        case NodeKind::InfoPage:
        case NodeKind::InfoPagePart: return ItemRef{Collection::InfoPages, node.Number};
        case NodeKind::Link: return ItemRef{Collection::Links, node.Number};
        case NodeKind::Tour:
        case NodeKind::TourDetails:
        case NodeKind::Appearance:
        case NodeKind::Features:
        case NodeKind::LevelsAndLocations:
        case NodeKind::Links:
        case NodeKind::InfoPages:
        case NodeKind::Businesses:
        case NodeKind::Pictures:
        case NodeKind::Sounds:
        case NodeKind::SiteMap:
        case NodeKind::DetailsPart:
        case NodeKind::AppearancePart:
        case NodeKind::Feature:
        case NodeKind::BusinessCategory: break;
    }
    return std::nullopt;
}

std::optional<ItemRef> NamedItemOfNode(const TourNode& node) {
    // Only Part 0 names an item itself, and the Number is not checked, so 0 passes.
    if (node.Part != 0) return std::nullopt;
    switch (node.Kind) {
        case NodeKind::Level: return ItemRef{Collection::Levels, node.Number};
        case NodeKind::Location: return ItemRef{Collection::Locations, node.Number};
        case NodeKind::Link: return ItemRef{Collection::Links, node.Number};
        case NodeKind::InfoPage: return ItemRef{Collection::InfoPages, node.Number};
        case NodeKind::Business: return ItemRef{Collection::Businesses, node.Number};
        default: return std::nullopt;
    }
}

TourNode NodeOfItem(ItemRef item) {
    // The array is indexed by the Collection's value, so its order must follow Collection's
    // enumerators; the node's Part is 0.
    static constexpr NodeKind kinds[CollectionCount] = {NodeKind::Level, NodeKind::Location, NodeKind::Link,
                                                        NodeKind::InfoPage, NodeKind::Business};
    return {kinds[static_cast<size_t>(item.Kind)], 0, item.Number};
}

// Location 5 gives "c05" and level 2 gives "V02".
std::string ItemKey(ItemRef item) { return NodeKey(NodeOfItem(item)); }

}  // namespace roamlet
