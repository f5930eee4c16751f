// The navigation check: where the scene buttons of a tour leave a visitor
// stuck or lost. It lists scenes whose buttons lead nowhere, pairs of
// locations joined one way only, locations that no button of another
// location reaches, and levels with no way in or out. Buttons are followed
// as the pages follow them (ResolveConnection).
#pragma once

#include <string>
#include <vector>

#include "model/tour.h"
#include "model/tour_node.h"

namespace roamlet {

enum class NavigationProblem : int { DeadEnd = 0, OneWay, Unreachable, NoWayIn, NoWayOut };

struct NavigationEntry {
    NavigationProblem Problem = NavigationProblem::DeadEnd;
    int Location = 0;   // the location concerned (0 for a level's entry)
    int Facing = -1;    // the scene's facing (-1 for a whole location or level)
    int Other = 0;      // one way: the location led to; levels: the level
    // The node of the editor to open: the scene, the location or the level.
    TourNode Node;
    std::string Text;   // one sentence for the user
};

// The entries in the order of the problems above, each kind by location or
// level number. A tour without navigation buttons has none.
std::vector<NavigationEntry> CheckNavigation(const Tour& tour);

}  // namespace roamlet
