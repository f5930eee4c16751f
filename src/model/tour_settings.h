// New-tour defaults.
#pragma once

#include <string>

#include "model/tour.h"

namespace roamlet {

// Defaults of the settings, applied by ResetTourValues in the documented order.
Colour DefaultColour(int index);
std::string DefaultButtonPicture(const std::string& programFolder, int slot);
FontSpec DefaultFont(int style);

// The settings of a new tour and no items; the buttons are those of the
// program's data folder.
void ResetTourValues(Tour& tour, const std::string& programFolder);
void ResetFeature(TourSettings& settings, int index);
void ResetCompileOptions(TourSettings& settings);

}  // namespace roamlet
