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

// The code of a connection to a scene: 10 × location + facing (facing 9:
// not given). Codes up to 9 are no scene (-1 automatic, 0 none).
constexpr int ConnectionCode(int location, int facing) { return 10 * location + facing; }
constexpr bool IsSceneCode(int code) { return code > 9; }
// The location and facing of a code (IsSceneCode).
constexpr SceneRef SceneOfCode(int code) { return {code / 10, code % 10}; }
SceneRef ResolveConnection(const Tour& tour, int location, int scene, int slot);
int NeighbourInDirection(const Tour& tour, int location, int mapDirection);
double Bearing(const TourLocation& from, const TourLocation& to);

// Facing from a full or short name, any case; 9 for anything else.
int ParseFacing(std::string_view text);

}  // namespace roamlet
