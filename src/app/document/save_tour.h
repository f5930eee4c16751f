// Saving the tour to its file.
#pragma once

#include <functional>

#include "app/document/session.h"

namespace roamlet {

// Stores the edits still pending in the main window's boxes; false when a
// box refused its text (the save then writes nothing).
using CommitFunction = std::function<bool()>;

// Writes the tour to TourPath, asking for a path first when `saveAs` is set
// or the tour is untitled. The file being replaced is kept as NAME.bak.
// True when the file was written; on failure TourModified stays as it was.
bool SaveTour(Session& session, bool saveAs, const CommitFunction& commitPendingEdits = {});

}  // namespace roamlet
