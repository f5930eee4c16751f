// Reading a tour file's text into a tour in memory.
#pragma once

#include <optional>
#include <string>

#include "model/tour.h"

namespace roamlet {

// Repairs the tags, finds the TOUR element and, when there is one, reads it
// into `start` (a tour set up as new): every group and item, the tour name
// check and the connections of every location. None when the text holds no
// TOUR element. Asks and shows nothing; problems are summed up in the
// tour's LoadReport, for the caller to tell.
std::optional<Tour> ReadTour(std::string text, Tour start);

}  // namespace roamlet
