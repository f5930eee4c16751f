// Renaming items: the key a rename changes and connection texts.
#include <algorithm>

#include "model/editing.h"
#include "model/item_keys.h"
#include "model/values.h"

namespace roamlet {

std::string RenameTargetKey(std::string_view key) {
    if (key.empty()) return {};
    const ParsedKey parsed = ParseItemKey(key);
    switch (parsed.Letter) {
        case 'B': return ItemKey('b', 0, parsed.Number);
        case 'C': return ItemKey('c', 0, parsed.Number);
        case 'I': return ItemKey('i', 0, parsed.Number);
        case 'D':
        case 'd': return "*";
        default: return std::string(key);
    }
}

std::string ConnectionTargetName(std::string_view connection) {
    std::string target, facing;
    SplitAt(connection, "|", true, 0, target, facing);
    return target;
}

bool RenameConnectionTarget(Text& connection, std::string_view oldName, std::string_view newName) {
    if (oldName.empty()) return false;
    std::string target, facing;
    const bool hasFacing = SplitAt(connection, "|", true, 0, target, facing);
    if (!EqualsNoCase(target, oldName)) return false;
    connection = std::string(newName);
    if (hasFacing) connection += "|" + facing;
    return true;
}

void RenameConnectionTargets(Tour& tour, std::string_view oldName, std::string_view newName) {
    if (oldName.empty()) return;
    for (TourLocation& location : tour.Locations)
        for (TourScene& scene : location.Scenes)
            for (Text& connection : scene.SceneConnectionName) RenameConnectionTarget(connection, oldName, newName);
}

}  // namespace roamlet
