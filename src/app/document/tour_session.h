// Starting, resetting and setting up a tour in a session: the steps that
// ask the user or tell the window.
#pragma once

#include <functional>
#include <string>

#include "model/tour.h"

namespace roamlet {

struct Session;

// A tour with the settings of a new tour and no items, with the state
// (path, open, format, modified) of the session's tour.
Tour NewTour(const Session& session);
// The window forgets the tour it showed (before another is read).
void ForgetTourInWindow(Session& session);
// The session's tour becomes NewTour, with an empty edit history; the
// window forgets the old tour.
void ResetTour(Session& session);

// A tour the author starts (the File menu's New, the command line's new):
// NewTour with the choices only such tours get (the pages for phones), as
// the session's tour, set up in the window. A tour read from a file starts
// from NewTour alone, so that a file without those settings keeps the
// pages it had.
void StartBlankTour(Session& session);

// The File menu's New. `save` saves the current tour (SaveChangesPrompt's
// Yes); the tour-file library passes SaveTour.
bool StartNewTour(Session& session, const std::function<bool()>& save);
void SetUpTourWindow(Session& session);

// Asks to save unsaved changes; true to go on.
bool SaveChangesPrompt(Session& session, const std::string& actionWords, const std::function<bool()>& save);
// Records the path in the recent files, clears TourModified and sets the
// window caption.
void UpdateCaption(Session& session);
// The window caption for the tour; a tour whose file this user may not
// write (see IsReadOnlyFile) is marked read-only.
std::string CaptionText(const Tour& tour, bool readOnly = false);

}  // namespace roamlet
