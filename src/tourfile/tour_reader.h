// Reading a tour file's text into the tour in memory.
#pragma once

#include <optional>
#include <string>

#include "app/session.h"

namespace roamlet {

// Repairs the tags, finds the TOUR element and, when there is one, reads it
// into a new tour (with the state of the session's): every group and item,
// the tour name check and the connections of every location. None when the
// text holds no TOUR element. Shows nothing and changes nothing; problems
// are summed up in the tour's LoadReport, for the caller to tell.
std::optional<Tour> ReadTour(Session& session, std::string text);

// ReadTour, and the tour read becomes the session's document (with an
// empty edit history); false, leaving the tour untouched, when the text
// holds no tour.
bool ReadTourText(Session& session, std::string text);

}  // namespace roamlet
