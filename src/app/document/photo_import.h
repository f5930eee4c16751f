// Adding the locations planned from a folder of photographs to the tour.
#pragma once

#include <vector>

#include "app/rules/photo_layout.h"

namespace roamlet {

struct Session;

// Adds the plan's locations as one step ("Import photographs") and works
// out the connections of every location afresh. Returns the numbers of the
// new locations; none when the plan was refused or is empty.
std::vector<int> ImportPhotoPlan(Session& session, const PhotoPlan& plan);

}  // namespace roamlet
