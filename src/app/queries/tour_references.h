// How a tour names the files it uses: relative to the tour's folder where
// the file lies in it, so that the folder can travel; and the one step that
// changes many of the tour's references at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/queries/tour_files_in_use.h"
#include "model/tour.h"

namespace roamlet {

struct Session;

// The reference a tour at `tourPath` stores for the file at `path` (an
// absolute path as the tour names files): relative to the tour's folder
// ("Photos/Quay.jpg") when the file lies in it or below; `path` itself when
// it lies elsewhere, is not an absolute path, or the tour has no path yet.
Text ReferenceFor(std::string_view tourPath, std::string_view path);

// The reference that names, for a tour at `newTourPath`, the file that
// `reference` names for a tour at `oldTourPath` ("" for a tour without a
// file). Relative references are made for the new folder (full paths where
// the file lies outside it); full paths stay, except in a tour saved for the
// first time, where those inside its folder become relative. Web addresses
// come back unchanged.
Text RebasedReference(std::string_view reference, std::string_view oldTourPath, std::string_view newTourPath);

// Changes references of the session's tour as one step named `stepName`:
// `change` is called for every picture and sound reference (empty ones
// too) and may rewrite it. False, with nothing recorded, when nothing
// changed.
bool ChangeFileReferences(Session& session, const std::string& stepName,
                          const std::function<void(Text&, FileRole)>& change);

// RebasedReference for every reference, as one step ("Save As"), when the
// tour moves from `oldTourPath` to `newTourPath`. False when nothing needed
// changing.
bool RebaseTourReferences(Session& session, std::string_view oldTourPath, std::string_view newTourPath);

}  // namespace roamlet
