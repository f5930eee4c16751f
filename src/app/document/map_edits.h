// The edits of what the map shows, each defined once and made alike from
// the map, the menus, the item editors and drag and drop.
#pragma once

#include <string>

#include "app/document/document.h"
#include "app/document/tour_window.h"
#include "model/tour_node.h"

namespace roamlet {

// Moves location `number` to `point`, kept within the map and rounded to
// thousandths of a percent, as the step "Move location". A nudge joins the
// nudges of the same location made just before it into one step. Returns
// false when the location is there already.
bool MoveLocationTo(TourDocument& document, int number, MapPercent point, bool nudge = false);

// Gives level `number` the map picture `map` (a reference as the tour
// stores it), as the step "Change map".
bool ChangeMap(TourDocument& document, int number, const std::string& map);

// Points button `slot` of the scene of location `location` facing `facing`
// at `code` (a scene code, 0 for none, -1 to decide automatically), as the
// step "Change connection".
bool ChangeConnection(TourDocument& document, int location, int facing, int slot, int code);

// Takes the map picture off level `number`, as the step "Remove map".
bool RemoveMap(TourDocument& document, int number);

// Places business `number` at location `location`, as the step "Locate
// business", or nowhere (0), as "Do not locate business".
bool LocateBusiness(TourDocument& document, int number, int location);

// Gives the link, information page or extra feature `item` the pages text
// `pages` and whether it is on all pages, as the step "Change pages".
bool ChangeItemPages(TourDocument& document, const TourNode& item, const std::string& pages, bool all);

// Snapping to the grid and showing it, as the steps "Snap to grid" and
// "Show grid".
bool SetSnapToGrid(TourDocument& document, bool on);
bool SetShowGrid(TourDocument& document, bool on);

}  // namespace roamlet
