// Storing what the user typed or chose in the property panel: the checks of
// each row, then one named step of the document.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/document/tour_window.h"
#include "model/tour_node.h"

namespace roamlet {

struct Session;

// What the panel's commits need from the window.
struct PanelCommitHooks {
    // The grid snapping of a map point.
    std::function<MapPercent(MapPercent)> Snap = [](MapPercent p) { return p; };
    // Renaming the item (the window's RenameItem, mode 0).
    std::function<bool(const TourNode& node, std::string& name)> Rename;
};

// Checks and stores the text of row 0..3, or of the large text (row 4).
// `text` comes back as stored (tidied, clamped, ";" made ","); `linkType`
// is the "Link to" list's choice, which an address check may change.
// False, after telling the user, when the text is refused.
bool CommitPanelText(Session& session, const TourNode& node, int row, std::string& text, int& linkType,
                     const PanelCommitHooks& hooks);

// Stores the choice of list 0..3. `address` is the "Address" box's text of
// a link, checked against the new link type. False when refused.
bool CommitPanelList(Session& session, const TourNode& node, int list, int index, std::string address = {});

// Stores the value of check box 0..3, or of the one below the rows (4).
bool CommitPanelCheck(Session& session, const TourNode& node, int box, bool on);

// The name of the step that stores a row ("Edit keywords").
std::string PanelStepName(std::string_view caption);

}  // namespace roamlet
