// The scenes of a location and where their buttons lead.
#pragma once

#include "model/tour.h"

namespace roamlet {

int SceneCount(const TourLocation& location);
void ValidateMainScene(TourLocation& location);
// Turns every SceneConnectionName of the location into SceneConnection.
void UpdateConnections(const Tour& tour, int locationNumber, TourLocation& location);
void UpdateConnections(Tour& tour, int locationNumber);
// The same for every location, first to last, in time linear in the tour.
void UpdateAllConnections(Tour& tour);
// The facing with a photograph nearest to `scene`, or -1; limit counts the
// candidates examined (8 = all).
int NearestScene(const TourLocation& location, int scene, int limit = 8);

struct SceneRef {
    int Location = 0;
    int Scene = 0;
    bool operator==(const SceneRef&) const = default;
};
SceneRef ResolveConnection(const Tour& tour, int location, int scene, int slot);
int NeighbourInDirection(const Tour& tour, int location, int mapDirection);
double Bearing(const TourLocation& from, const TourLocation& to);

// Facing from a full or short name, any case; 9 for anything else.
int ParseFacing(std::string_view text);

}  // namespace roamlet
