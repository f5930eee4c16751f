// Removing, renaming and moving items: the changes to the tour and to every
// reference to the items. The main window follows with its Tour Manager
// nodes and level list, from what these operations report.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/tour.h"

namespace roamlet {

struct Session;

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

enum RemoveMode : int { RemoveAsk = 0, RemoveTestOnly = 1, RemoveQuietly = 2 };

// One node the Tour Manager loses (RemoveItemNode). Fixed nodes ("M", "S",
// "X" keys) stay and are only updated; for an item (Renumber set) the
// nodes of the later items of its kind move down one number: Renames.
struct NodeRemoval {
    std::string Key;
    bool Renumber = false;
    std::vector<KeyRename> Renames;
};

struct RemoveOutcome {
    bool Removed = false;   // mode 1: the key can be removed
    bool Beep = false;      // mode 0 on a key that nothing can remove
    // Removing a location: select the shown level ("V0" + level) before
    // the nodes go.
    bool SelectShownLevel = false;
    // In order: for a level, each of its locations (last first), then the
    // level itself.
    std::vector<NodeRemoval> Nodes;
    // RefreshView bits for the window: 14 for a level or a map, 13 for
    // anything else, 0 in modes 1 and 2.
    int RefreshBits = 0;
    explicit operator bool() const { return Removed; }
};

// RemoveItem (mode 0 asks "Do you want to remove ...?", 1 only tests,
// 2 removes without asking). Refusals and questions go through the
// session's messenger, titled "Delete" (or "Remove level").
RemoveOutcome RemoveItem(Session& session, std::string_view key, int mode);

// The changes to the tour alone, without questions. Numbers are 1-based
// and must exist.
void RemoveLocation(Tour& tour, int number);
// Returns the numbers of the removed locations, last first.
std::vector<int> RemoveLevel(Tour& tour, int number);
void RemoveScene(Tour& tour, int location, int facing);

// ---- renaming

enum RenameMode : int { RenameApply = 0, RenameTestOnly = 1, RenameQuietly = 2, RenameAsk = 3 };

// The key whose name a rename changes: parts "B", "C", "I" stand for their
// item ("b0", "c0", "i0" + number), "D" keys and "d" for the tour "*".
std::string RenameTargetKey(std::string_view key);

// RenameItem. Mode 3 asks with the input box "Please enter a new name:";
// the main window starts an in-place edit of the node's label instead when
// it can, and calls mode 0 when the edit ends. On success `name` holds the
// name as stored (CheckItemName may tidy it) and the window sets the text
// of the node RenameTargetKey(key) and, for a level, its list entry.
bool RenameItem(Session& session, std::string_view key, std::string& name, int mode);

// A location's new name in every scene connection text that named it.
void RenameConnectionTargets(Tour& tour, std::string_view oldName, std::string_view newName);

// ---- moving levels

struct LevelMove {
    bool Moved = false;
    // The node of level `from` (with its locations' nodes), later levels
    // moving down one number.
    NodeRemoval Removed;
    // The level's new number: the level nodes from it on move up one
    // (TourWindow::RenumberLevelKeys), then its node is added with its
    // locations; then the window refreshes ("V0" + To, bit 4), forgets the
    // selection and selects "V0" + To with the map reloaded.
    int To = 0;
};

// MoveLevel: level `from` goes to position `to` (beyond the last: at the
// end) with its map, orientation, sizes and locations; the locations of the
// levels in between follow their levels' new numbers.
LevelMove MoveLevel(Session& session, int from, int to);

}  // namespace roamlet
