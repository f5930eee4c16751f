// Renaming items with the user's answers, and moving levels.
#include <algorithm>

#include "app/platform/host.h"
#include "app/document/item_commands.h"
#include "app/document/session.h"
#include "model/values.h"

namespace roamlet {

// The edit scope a rename needs: the tour's own name lives in the settings, and a level or link is
// one entry of its collection. Every other kind gets the whole tour.
EditScope RenameScope(const TourNode& target) {
    if (target.Kind == NodeKind::Tour) return EditScope::Settings();
    // Pages texts (in links, pages and the settings' features) and connection
    // texts (in locations) name the item too.
    if (target.Kind == NodeKind::Level) return EditScope::Item(Collection::Levels, target.Number);
    if (target.Kind == NodeKind::Link) return EditScope::Item(Collection::Links, target.Number);
    return EditScope::Everything();
}

// The old name stays in itemName while the page and connection texts are rewritten, so those calls
// can still find it; the new name is stored last. A location also renames connection targets when
// `connections` is set, then falls through to the page-name rewrite that businesses and
// information pages get. Other kinds change only their own name.
void RenameInTour(Tour& t, const TourNode& target, const std::string& name, bool connections) {
    if (target.Kind == NodeKind::Tour) {
        t.Settings.TourName = name;
        return;
    }
    Text& itemName = *ItemName(t, target);
    switch (target.Kind) {
        case NodeKind::Location:
            if (connections) RenameConnectionTargets(t, itemName, name);
            [[fallthrough]];
        case NodeKind::Business:
        case NodeKind::InfoPage:
            ReplacePageName(t, itemName, name);
            break;
        default: break;
    }
    itemName = name;
}

// RenameTestOnly checks `node` itself; the other modes rename RenameTarget(node). In RenameAsk
// mode `name` is overwritten with the trimmed answer, and a cancelled box or an empty answer
// returns false with no edit.
bool RenameItem(Session& session, const TourNode& node, std::string& name, int mode) {
    const Tour& tour = session.tour();
    const TourNode target = mode == RenameTestOnly ? node : RenameTarget(node);
    const bool isTour = target.Kind == NodeKind::Tour;
    if (!isTour && !ItemName(tour, target)) return false;
    if (mode == RenameTestOnly) return true;

    if (mode == RenameAsk) {
        const std::optional<std::string> answer = session.ui.host().InputBox(
            "Please enter a new name:", "Rename " + DescribeNode(tour, target, 0),
            Capitalise(DescribeNode(tour, target, DescOwnName)));
        if (!answer) return false;
        name = Trim(*answer);
        if (name.empty()) return false;
    }
    // An empty name is refused in every mode, but only RenameApply says why.
    if (name.empty()) {
        if (mode == RenameApply)
            session.ui.ShowMessage(
                std::string("You must enter a name") + (isTour ? " for your virtual tour" : "") + ".", MbExclamation,
                {}, false, 0, AnswerOk);
        return false;
    }
    if (!CheckItemName(session, name, target)) return false;

    const std::string step = "Rename " + DescribeNode(tour, target, DescSingular);
    session.document.Edit(step, RenameScope(target), [&](Tour& t, ItemMoves&) { RenameInTour(t, target, name); });
    return true;
}

// Moves level `from` to place `to` (both 1-based) as one edit, and a `to` past the end puts the
// level last. For four levels, moving 3 to 1 works like this: its locations are marked -1,
// RemoveLevel turns level 4 into 3, the level is inserted first, locations on levels 1..3 become
// 2..4, and the -1 ones become 1. A bad `from` or a `to` below 1 returns `move` untouched.
LevelMove MoveLevel(Session& session, int from, int to) {
    LevelMove move;
    if (from < 1 || from > session.tour().LevelCount() || to < 1) return move;
    const EditScope scope = EditScope().AddCollection(Collection::Levels).AddCollection(Collection::Locations);
    session.document.Edit("Move level", scope, [&](Tour& tour, ItemMoves& moves) {

    // The level travels whole: name, map, orientation, sizes and units.
    const int count = tour.LevelCount();
    const TourLevel level = tour.Level(from);
    for (TourLocation& location : tour.Locations)
        if (location.Level == from) location.Level = -1;

    // Out of its place: later levels and their locations move down one.
    RemoveLevel(tour, from);

    // Into its new place: levels from there on move up one.
    const int position = std::min(to, tour.LevelCount() + 1);
    tour.Levels.insert(tour.Levels.begin() + (position - 1), level);
    for (TourLocation& location : tour.Locations) {
        if (location.Level >= position)
            ++location.Level;
        else if (location.Level == -1)
            location.Level = position;
    }
    moves.Moved(Collection::Levels, from, position, count);
    move.Moved = true;
    move.To = position;
    });
    return move;
}

}  // namespace roamlet
