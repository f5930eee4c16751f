// Dragging one item onto another: what a drop would do, the status text
// that says so while the pointer hovers, and the drop itself as one step of
// the edit history. The window only finds the nodes under the pointer; every
// rule of which item may go where lives here.
#pragma once

#include <optional>
#include <string>

#include "app/document/tour_window.h"
#include "model/tour.h"
#include "model/tour_node.h"

namespace roamlet {

struct Session;

// The kind of control a drag is over.
enum class DropControl {
    Other,       // any other control: refuses
    Tree,        // the Tour Manager: the node under the pointer
    Map,         // the map: what the hit test finds, at the snapped point
    LevelList,   // the level list and its label: the current level
    Photo,       // a photograph of the location editor: "S" facing location
};

// What is being dragged: an item or a part of one, and for a scene button
// the slot of the button in hand (-1 for none).
struct DragSource {
    std::optional<TourNode> Node;
    int Slot = -1;
};

// Where the pointer is: the control, the node found there and, on the map,
// the point in map percentages after snapping to the grid.
struct DropPlace {
    DropControl Control = DropControl::Other;
    std::optional<TourNode> Node;
    MapPercent Point{};
};

enum class DragIcon { NoDrop, Drag, Move };

// What a drop here would do.
struct DropPlan {
    bool Allowed = false;
    std::string Status;            // "" when refused
    DragIcon Icon = DragIcon::NoDrop;
    bool LandingMark = false;      // a location would land at the point on the map
    bool ConnectionLine = false;   // a scene button is being pointed across the map
};

// The decision for hovering: no change to the tour.
DropPlan PlanDrop(const Tour& tour, const DragSource& source, const DropPlace& target);

// Carries out the drop (with its questions) as one named step; returns the
// plan, whose status the window shows, or a refusal. A drop whose result
// equals the tour (a page already listed, a button dropped back where it
// leads) records no step.
DropPlan DropItem(Session& session, const DragSource& source, const DropPlace& target);

}  // namespace roamlet
