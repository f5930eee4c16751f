// The Tour Manager's structure as pure functions of the tour: which nodes a
// node has, where a new node goes, its text and its picture. The nodes are
// named by their ids, the keys of the nodes (NodeKey), as the tree has them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/tour.h"
#include "model/tour_node.h"

namespace roamlet {

// The children of a node, in order ("*" gives "d", "a", "x", "v", ...).
std::vector<std::string> NodeChildren(const Tour& tour, std::string_view key);
// Whether NodeChildren would give any, without making them.
bool NodeHasChildren(const Tour& tour, std::string_view key);
// The node a node hangs from ("" for the root and for keys of no node).
std::string NodeParentKey(const Tour& tour, std::string_view key);
// Capitalised words of the item, or its name.
std::string NodeText(const Tour& tour, std::string_view key);
// The status sentence of a node ("" for none, or an id of no node).
std::string NodeStatus(const Tour& tour, std::string_view key);
// True when the node shows its "empty" picture.
bool NodeIsEmpty(const Tour& tour, std::string_view key);
// The picture key of a node (tree form) or of a row of the file list
// window (list form).
std::string NodeImageKey(const Tour& tour, std::string_view key, bool listForm);
// The item icon key (the large icons).
std::string ItemIconKey(const Tour& tour, std::string_view key);

// Whether a node id names a node of the kind; an item of the kind itself
// (not a part of it).
bool IsKeyOf(std::string_view key, NodeKind kind);
bool IsItemKey(std::string_view key, NodeKind kind);

// The selection state that follows from a key.
int KeyPartDigit(std::string_view key);
int KeyNumber(std::string_view key);
// The location a key belongs to ("C", "c", "S" keys), else 0.
int KeyLocation(std::string_view key);

// The sentence of a node in the status line while nothing more specific
// is known about it.
inline constexpr const char* TreeHint =
    "Double-click an item in the Tour Manager to view or modify it; right-click for menu.";

}  // namespace roamlet
