// Removing and renaming items: the changes to the tour and to every
// reference to the items, and the node keys that follow item numbers.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/tour.h"

namespace roamlet {

// ---- pages texts

// Replaces (or, with an empty new name, removes) the entry `oldName` of a
// pages text; entries are matched as whole lines without regard to case.
Text ReplaceInPagesText(std::string_view pages, std::string_view oldName, std::string_view newName);
// ReplaceInPagesText on the pages of every link, information page and page
// feature.
void ReplacePageName(Tour& tour, std::string_view oldName, std::string_view newName);

// ---- items by key

// The name field of the item a key names ("b0", "c0", "i0", "L0", "V0" and
// a number that exists); nullptr for any other key.
Text* ItemName(Tour& tour, std::string_view key);
const Text* ItemName(const Tour& tour, std::string_view key);

// ---- node keys that follow item numbers

// The two-character node prefixes of an item kind (the key's first letter):
// "b0" "B0".."B3" for a business, "i0" "I0".."I2" for an information page,
// "L0" for a link, "c0" "C0" "C1" "S0".."S7" for a location, "V0" "M0" "R0"
// for a level; none for other letters.
std::vector<std::string> NodePrefixes(char kindLetter);

using KeyRename = std::pair<std::string, std::string>;   // old key, new key
// RenumberNodes: for each prefix and each number m from first to last, the
// key prefix + m becomes prefix + (m + delta). Numbers run upwards when
// delta is negative and downwards when it is positive, so no two nodes
// ever share a key.
std::vector<KeyRename> RenumberKeys(const std::vector<std::string>& prefixes, int first, int last, int delta);

// ---- removing

// One node the Tour Manager loses (RemoveItemNode). Fixed nodes ("M", "S",
// "X" keys) stay and are only updated; for an item (Renumber set) the
// nodes of the later items of its kind move down one number: Renames.
struct NodeRemoval {
    std::string Key;
    bool Renumber = false;
    std::vector<KeyRename> Renames;
};

// The node of an item about to be removed, and the renumbering of the
// nodes of the later items of its kind (`letter`).
NodeRemoval ItemNodeRemoval(const Tour& tour, char letter, std::string_view key, int number);

// The changes to the tour alone, without questions. Numbers are 1-based
// and must exist.
void RemoveLocation(Tour& tour, int number);
// Returns the numbers of the removed locations, last first.
std::vector<int> RemoveLevel(Tour& tour, int number);
void RemoveScene(Tour& tour, int location, int facing);

// ---- renaming

// The key whose name a rename changes: parts "B", "C", "I" stand for their
// item ("b0", "c0", "i0" + number), "D" keys and "d" for the tour "*".
std::string RenameTargetKey(std::string_view key);

// A location's new name in every scene connection text that named it.
void RenameConnectionTargets(Tour& tour, std::string_view oldName, std::string_view newName);

}  // namespace roamlet
