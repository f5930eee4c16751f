// Renaming items: the node a rename changes and connection texts.
#include <algorithm>

#include "model/editing.h"
#include "model/item_keys.h"
#include "model/values.h"

namespace roamlet {

// A part node becomes its item's node with part 0 and the same number, so LocationPart 4 gives
// Location 4; the details section and each of its parts give the one Tour node, number 0. Any
// other node is its own target.
TourNode RenameTarget(const TourNode& node) {
    switch (node.Kind) {
        case NodeKind::BusinessPart: return {NodeKind::Business, 0, node.Number};
        case NodeKind::LocationPart: return {NodeKind::Location, 0, node.Number};
        case NodeKind::InfoPagePart: return {NodeKind::InfoPage, 0, node.Number};
        case NodeKind::DetailsPart:
        case NodeKind::TourDetails: return {NodeKind::Tour, 0, 0};
        default: return node;
    }
}

// The facing part after the separator is dropped; only the location name is returned.
std::string ConnectionTargetName(std::string_view connection) {
    std::string target, facing;
    SplitAt(connection, "|", true, 0, target, facing);
    return target;
}

// An empty old name matches nothing. The target is compared without case, and on a match the text
// is rebuilt from the new name plus, when a separator was found, "|" and the old facing part, so a
// text naming the location with a facing keeps that facing.
bool RenameConnectionTarget(Text& connection, std::string_view oldName, std::string_view newName) {
    if (oldName.empty()) return false;
    std::string target, facing;
    const bool hasFacing = SplitAt(connection, "|", true, 0, target, facing);
    if (!EqualsNoCase(target, oldName)) return false;
    connection = std::string(newName);
    if (hasFacing) connection += "|" + facing;
    return true;
}

// Every connection of every scene of every location is checked; the early return skips the walk
// for an empty old name, which would match nothing.
void RenameConnectionTargets(Tour& tour, std::string_view oldName, std::string_view newName) {
    if (oldName.empty()) return;
    for (TourLocation& location : tour.Locations)
        for (TourScene& scene : location.Scenes)
            for (Text& connection : scene.SceneConnectionName) RenameConnectionTarget(connection, oldName, newName);
}

}  // namespace roamlet
