// New-tour defaults and the steps that start or set up a tour.
#pragma once

#include <functional>
#include <string>

#include "model/tour.h"

namespace roamlet {

struct Session;

// Defaults of the settings; ResetTour applies them in the documented order.
Colour DefaultColour(int index);
std::string DefaultButtonPicture(const std::string& programFolder, int slot);
FontSpec DefaultFont(int style);

void ResetTour(Session& session);
void ResetFeature(TourSettings& settings, int index);
void ResetCompileOptions(TourSettings& settings);

// The File menu's New. `save` saves the current tour (SaveChangesPrompt's
// Yes); the tour-file library passes SaveTour.
bool StartNewTour(Session& session, const std::function<bool()>& save);
void SetUpTourWindow(Session& session);

// Asks to save unsaved changes; true to go on.
bool SaveChangesPrompt(Session& session, const std::string& actionWords, const std::function<bool()>& save);
// Records the path in the recent files, clears TourModified and sets the
// window caption.
void UpdateCaption(Session& session);
std::string CaptionText(const Tour& tour);

}  // namespace roamlet
