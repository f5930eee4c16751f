// The 360-degree photographs of a photograph import: once the author has
// confirmed the plan, each is cut into the eight views of its location
// (default view settings, the picture's own north), written beside the tour
// as PlanPanoramaFiles names them, and the planned scenes are pointed at the
// views.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/rules/photo_layout.h"

namespace roamlet {

struct PanoramaCutResult {
    std::string Problem;               // "" when every picture was cut
    std::vector<std::string> Written;  // the files written, as the system names them
};

// Cuts the planned locations made from 360-degree photographs. `progress`,
// when given, is told before each picture (done so far, how many) and may
// stop the work by returning false. On a failure or a stop nothing stays
// written and the plan is as it was.
PanoramaCutResult CutPanoramaLocations(const Tour& tour, PhotoPlan& plan, const std::vector<PhotoRecord>& photos,
                                       const std::function<bool(int, int)>& progress = {});

// How many planned locations are made from 360-degree photographs.
int PanoramaLocationCount(const PhotoPlan& plan, const std::vector<PhotoRecord>& photos);

}  // namespace roamlet
