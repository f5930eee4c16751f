// Reading a tour file's text into the tour in memory.
#pragma once

#include <string>

#include "app/session.h"

namespace roamlet {

// Repairs the tags, finds the TOUR element and, when there is one, resets
// the tour and reads it: every group and item, the tour name check and the
// connections of every location. Returns false, leaving the tour untouched,
// when the text holds no TOUR element. Shows nothing; problems are summed
// up in the tour's LoadReport.
bool ReadTourText(Session& session, std::string text);

}  // namespace roamlet
