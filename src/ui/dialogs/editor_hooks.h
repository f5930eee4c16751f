// What an editor may ask of the window that opened it, without knowing the
// window: previews, help pages, and the editors of other items. The main
// window fills these in; tests give their own or leave them empty (an empty
// hook is a command that is not offered).
#pragma once

#include <functional>
#include <string>

#include "app/document/drag_drop.h"
#include "model/tour.h"

namespace roamlet {

struct EditorHooks {
    // PreviewItem of the window: with checkOnly, whether a preview of the
    // item's page can be made; otherwise makes it and opens it.
    std::function<bool(const std::string& key, bool checkOnly)> preview;
    // Opens a page of the help book ("location_editor", "page_editor#scenes").
    std::function<void(const std::string& topic)> help;
    // Opens the editor of another item of the tour (an item key).
    std::function<void(const std::string& key)> editItem;
    // Edits scene `facing` (0-7) of the location editor's copy of location
    // `number`; true when the scene was changed with OK.
    std::function<bool(int number, TourLocation& location, int facing)> editScene;
    // The item pop-up menu of a key (a scene "S" facing location).
    std::function<void(const std::string& key)> showItemMenu;

    // Dragging items onto and off an editor, decided by the window's rules:
    // dragItem starts a drag with the window's drag icons and returns when
    // it ends; hoverItem shows what a drop would do (status text, icon);
    // dropItem carries the drop out as a step of the tour's history.
    std::function<void(const DragSource& source)> dragItem;
    std::function<DropPlan(const DragSource& source, const DropPlace& target)> hoverItem;
    std::function<DropPlan(const DragSource& source, const DropPlace& target)> dropItem;
};

}  // namespace roamlet
