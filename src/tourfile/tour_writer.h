// The tour file writer's text: the canonical layout of a tour.
#pragma once

#include <string>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

// The whole file text of the tour.
std::string BuildTourText(const Tour& tour);

// A text value as written inside an element: "&", "<" and ">" become
// "&amp;", "&lt;" and "&gt;".
std::string WriteElement(std::string_view value);

// The shortest decimal text that reads back to the same value.
std::string FormatShortest(float value);
std::string FormatShortest(double value);

}  // namespace roamlet
