// What a node of the tour is inside the program: the tour's sections, the
// parts of its details and appearance, its items and their parts. Key texts
// ("c05", "S35", "D2", "&") name nodes only where they leave the program or
// come in: the Tour Manager's node ids, the tour file, messages. NodeOfKey
// and NodeKey translate; no other code knows the letters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

enum class NodeKind : unsigned char {
    // The tour and its sections.
    Tour,
    TourDetails,
    Appearance,
    Features,
    LevelsAndLocations,
    Links,
    InfoPages,
    Businesses,
    Pictures,
    Sounds,
    SiteMap,
    // A part of the tour's details (Part 0..5) or of its appearance (0..4).
    DetailsPart,
    AppearancePart,
    // Items (Number, 1-based) and their parts (Part: which part, or a
    // scene's facing).
    Level,
    Map,         // the map of level Number
    Distances,   // the distance and direction settings of level Number
    Location,
    LocationPart,
    Scene,
    InfoPage,
    InfoPagePart,
    Business,
    BusinessPart,
    Link,
    Feature,            // Number: 0 the banner, 1 the counter, 2.. the extra features
    BusinessCategory,   // Number: the category, 0..6
};

// An item inside the program: its collection and 1-based number.
struct ItemRef {
    Collection Kind = Collection::Locations;
    int Number = 0;
    bool operator==(const ItemRef&) const = default;
};

struct TourNode {
    NodeKind Kind = NodeKind::Tour;
    int Part = 0;
    int Number = 0;
    bool operator==(const TourNode&) const = default;
};

// The tour and its sections (the folders of the Tour Manager's top).
bool IsSection(NodeKind kind);

// The node a key names; none for a text that names no node.
std::optional<TourNode> NodeOfKey(std::string_view key);
// The node's key: the tree's node id ("c05", "S35", "D2", "&").
std::string NodeKey(const TourNode& node);

// The item a node is or is a part of: location 5 for the location, its
// parts and its scenes; level 2 for the level, its map and its distances;
// none for other nodes and for item number 0.
std::optional<ItemRef> ItemOfNode(const TourNode& node);
// The item whose own name the node names (the item itself, also with the
// number 0 for a new item); none for parts of items and other nodes.
std::optional<ItemRef> NamedItemOfNode(const TourNode& node);
// The item's own node.
TourNode NodeOfItem(ItemRef item);
// The item's own key ("c05", "V02", ...).
std::string ItemKey(ItemRef item);

}  // namespace roamlet
