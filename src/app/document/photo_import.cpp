// Adding the locations planned from photographs as one step.
#include "app/document/photo_import.h"

#include "app/document/session.h"
#include "app/queries/tour_references.h"
#include "model/scenes.h"

namespace roamlet {

std::vector<int> ImportPhotoPlan(Session& session, const PhotoPlan& plan) {
    std::vector<int> added;
    if (!plan.Refusal.empty() || plan.Locations.empty()) return added;
    session.document.Edit("Import photographs", EditScope().AddCollection(Collection::Locations),
                          [&](Tour& tour, ItemMoves&) {
                              for (const PlannedLocation& planned : plan.Locations) {
                                  tour.Locations.push_back(planned.Location);
                                  // Photographs in the tour's folder are named relative to it.
                                  for (TourScene& scene : tour.Locations.back().Scenes)
                                      scene.ScenePhoto = ReferenceFor(tour.TourPath, scene.ScenePhoto);
                                  added.push_back(tour.LocationCount());
                              }
                              // A new name may be the target some connection was waiting for.
                              UpdateAllConnections(tour);
                          });
    for (int number : added) session.window.AddItemNode({NodeKind::Location, 0, number});
    return added;
}

}  // namespace roamlet
