// Removing and renaming items: the changes to the tour and to every
// reference to the items.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/item_keys.h"
#include "model/tour.h"

namespace roamlet {

// ---- pages texts

// Replaces (or, with an empty new name, removes) the entry `oldName` of a
// pages text; entries are matched as whole lines without regard to case.
Text ReplaceInPagesText(std::string_view pages, std::string_view oldName, std::string_view newName);
// ReplaceInPagesText on the pages of every link, information page and page
// feature.
void ReplacePageName(Tour& tour, std::string_view oldName, std::string_view newName);

// ---- items and their names

// The name field of an item that exists.
Text& ItemName(Tour& tour, ItemRef item);
const Text& ItemName(const Tour& tour, ItemRef item);
// The name field of the item a node names (NamedItemOfNode, with a number
// that exists); nullptr for any other node.
Text* ItemName(Tour& tour, const TourNode& node);
const Text* ItemName(const Tour& tour, const TourNode& node);

// ---- removing

// The changes to the tour alone, without questions. Numbers are 1-based
// and must exist.
void RemoveLocation(Tour& tour, int number);
// Returns the numbers of the removed locations, last first.
std::vector<int> RemoveLevel(Tour& tour, int number);
void RemoveScene(Tour& tour, int location, int facing);

// ---- renaming

// The node whose name a rename changes: the parts of a location,
// information page or business stand for their item, the tour's details
// and their parts for the tour.
TourNode RenameTarget(const TourNode& node);

// A location's new name in every scene connection text that named it.
void RenameConnectionTargets(Tour& tour, std::string_view oldName, std::string_view newName);
// The same for one connection text; true when it named the location.
bool RenameConnectionTarget(Text& connection, std::string_view oldName, std::string_view newName);
// The location name a connection text gives (before its last "|"), trimmed.
std::string ConnectionTargetName(std::string_view connection);

}  // namespace roamlet
