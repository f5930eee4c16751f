// Adding, removing, renaming and moving items with the user's questions and
// messages; the changes to the tour themselves are the model's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/document/item_commands.h"
#include "model/editing.h"
#include "model/item_keys.h"
#include "model/new_items.h"
#include "model/tour_change.h"
#include "model/tour.h"

namespace roamlet {

struct Session;

// AddItem modes.
enum AddMode : int { AddInteractive = 0, AddCheckKind = 1, AddFromFile = 2, AddProgrammatic = 4 };

// Creates an item of the kind of `where`: an item, or the section or
// business category that holds such items. `number` is in and out: the
// business type, the location's level, or the level's insert position (on
// return its number).
bool AddItem(Session& session, const TourNode& where, std::string name, int mode, int& number);
inline bool AddItem(Session& session, const TourNode& where, std::string name, int mode) {
    int number = 0;
    return AddItem(session, where, std::move(name), mode, number);
}

// May rewrite the name (trimmed, quotes removed, a generated default).
bool CheckItemName(Session& session, std::string& name, const TourNode& node);
// The same for an item of `tour` (a tour being read).
bool CheckItemName(Session& session, const Tour& tour, std::string& name, const TourNode& node);

// The text rules of a text box losing the focus: tidies `text` in place and
// returns false (after telling the user) when it holds a forbidden character.
bool CheckTextField(Session& session, std::string& text, std::string_view forbidden);

// ---- removing

enum RemoveMode : int { RemoveAsk = 0, RemoveTestOnly = 1, RemoveQuietly = 2 };

// What became of a removal; the window follows the tour from the
// document's notice.
struct RemoveOutcome {
    bool Removed = false;   // mode 1: the node can be removed
    bool Beep = false;      // mode 0 on a node that nothing can remove
    explicit operator bool() const { return Removed; }
};

// RemoveItem (mode 0 asks "Do you want to remove ...?", 1 only tests,
// 2 removes without asking). Refusals and questions go through the
// session's messenger, titled "Delete" (or "Remove level").
RemoveOutcome RemoveItem(Session& session, const TourNode& node, int mode);
// The question before removing: "Do you want to remove " + description + "?",
// the description naming the item as "the link Name" does.
std::string RemoveQuestion(std::string_view description);

// ---- renaming

enum RenameMode : int { RenameApply = 0, RenameTestOnly = 1, RenameQuietly = 2, RenameAsk = 3 };

// RenameItem. Mode 3 asks with the input box "Please enter a new name:";
// the main window starts an in-place edit of the node's label instead when
// it can, and calls mode 0 when the edit ends. On success `name` holds the
// name as stored (CheckItemName may tidy it).
bool RenameItem(Session& session, const TourNode& node, std::string& name, int mode);
// The renaming itself, for an edit: the name of `target` (a RenameTarget)
// with every text that names the item (without the scene connection texts
// when `connections` is false: the caller renames them), and what such an
// edit may change.
void RenameInTour(Tour& tour, const TourNode& target, const std::string& name, bool connections = true);
EditScope RenameScope(const TourNode& target);

// ---- moving levels

struct LevelMove {
    bool Moved = false;
    int To = 0;   // the level's new number
};

// MoveLevel: level `from` goes to position `to` (beyond the last: at the
// end) with its map, orientation, sizes and locations; the locations of the
// levels in between follow their levels' new numbers.
LevelMove MoveLevel(Session& session, int from, int to);

}  // namespace roamlet
