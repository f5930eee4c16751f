// A street of five places 20 m apart along the east, photographed in two to
// four directions each, and the awkward ones: no position, no direction,
// beyond the map's edge, and two photographs on the same facing. Offsets in
// metres from the first place; shared by the layout, metadata and
// command-line tests.
#pragma once

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace roamlet::test {

struct StreetShot {
    std::string File;
    double East = 0;
    double North = 0;
    std::optional<double> Direction;
    bool HasPosition = true;
};

inline constexpr double StreetLatitude = 51.5;
inline constexpr double StreetLongitude = -0.1;

inline const std::vector<StreetShot>& StreetShots() {
    static const std::vector<StreetShot> shots{
        {"far.jpg", 250, 0, 90},          // 125 m beyond the first place's side of the map
        {"nodir.jpg", 40, 0, std::nullopt},
        {"nogps.jpg", 0, 0, 0, false},
        {"p0-e.jpg", 0, 0, 88},
        {"p0-n.jpg", 0, 0, 2},
        {"p0-s.jpg", 0, 0, 181},
        {"p1-e.jpg", 20, -1, 90},         // the second place's photographs stand 2 m apart
        {"p1-n.jpg", 20, 1, 355},
        {"p1-se.jpg", 20, -1, 140},
        {"p1-w.jpg", 20, 1, 272},
        {"p2-s.jpg", 40, 0, 175},
        {"p2-w.jpg", 40, 0, 268},
        {"p3-e1.jpg", 60, 0, 80},         // 10 degrees off East: loses to p3-e2
        {"p3-e2.jpg", 60, 0, 92},
        {"p3-n.jpg", 60, 0, 10},
        {"p4-ne.jpg", 80, 0, 44},
        {"p4-sw.jpg", 80, 0, 226},
    };
    return shots;
}

// The latitude and longitude of an offset from the street's first place.
inline double ShotLatitude(const StreetShot& shot) {
    return StreetLatitude + shot.North / 6371008.8 * 180 / std::numbers::pi;
}
inline double ShotLongitude(const StreetShot& shot) {
    return StreetLongitude +
           shot.East / (6371008.8 * std::cos(StreetLatitude * std::numbers::pi / 180)) * 180 / std::numbers::pi;
}

}  // namespace roamlet::test
