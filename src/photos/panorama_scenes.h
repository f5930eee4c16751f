// Turning one 360-degree photograph into the eight scenes of a location:
// the files to write (in "<tour name> photos/" beside the tour, named from
// the location and facing, a clash with a file not written here getting a
// number), writing them, and assigning them to the facings as one step.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/tour.h"
#include "photos/panorama_views.h"

namespace roamlet {

struct Session;

// The eight photographs for a location, as the tour will refer to them
// (relative to the tour's folder when the tour has one) and as the system
// names them.
struct PanoramaScenePlan {
    std::string Refusal;                   // why it cannot be done ("" when it can)
    std::string Folder;                    // the folder the views go into, as the tour names it
    std::array<Text, 8> References{};      // by facing
    std::array<std::string, 8> Files{};    // by facing, the paths to write
};

// Plans the files for location n of the session's tour.
PanoramaScenePlan PlanPanoramaScenes(const Session& session, int location);

// The same for a location of the tour by its name (one about to be added
// too), also keeping clear of `taken` (files planned for other locations,
// as the system names them).
PanoramaScenePlan PlanPanoramaFiles(const Tour& tour, const Text& locationName,
                                    const std::vector<std::string>& taken = {});

// The folder name of "<tour name> photos", where the views of the tour at
// `tourPath` go ("" when the tour has no file yet).
Text PanoramaFolderName(const Text& tourPath);

// Writes the eight views (making the folder when needed); never over a file
// that exists by then. On failure removes what it wrote and returns the
// message; empty when all were written.
std::string WritePanoramaScenes(Panorama& panorama, const ViewSettings& settings, const PanoramaScenePlan& plan);

// Assigns the eight photographs to the location's facings as one undoable
// step ("Scenes from a 360° photograph", in Windows-1252).
void AssignPanoramaScenes(Session& session, int location, const PanoramaScenePlan& plan);

}  // namespace roamlet
