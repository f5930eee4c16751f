// Placing photographs on a level's map from where and in which direction
// they were taken, and grouping them into new locations with one scene per
// facing. Positions come from one anchor (a map point whose latitude and
// longitude are known) and the map's real size and orientation.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/tour.h"

namespace roamlet {

// What a photograph's metadata says about it.
struct PhotoRecord {
    Text File;                          // the path as the tour keeps it
    std::optional<double> Latitude;     // degrees, north positive
    std::optional<double> Longitude;    // degrees, east positive
    std::optional<double> Direction;    // degrees clockwise from north
    bool MagneticDirection = false;     // the direction is magnetic, not true
    std::string Taken;                  // "YYYY:MM:DD HH:MM:SS", "" unknown
    int Orientation = 1;                // 1..8, how the picture is turned
    bool Readable = true;               // the metadata could be read
    // A 360-degree photograph: its location gets all eight facings from it,
    // and it needs no direction.
    bool Panorama = false;
};

// A map point (percent) and the latitude and longitude found there.
struct PhotoAnchor {
    double Latitude = 0;
    double Longitude = 0;
    double X = 50;
    double Y = 50;
};

struct PhotoLayoutOptions {
    int Level = 1;
    double RadiusMetres = 5;
    Text BaseName = "Photo";            // new locations are "BaseName 1", "BaseName 2" ...
    // Names the author chose, by the first photograph (in facing order) of
    // the location; a chosen name that is taken by then is not used, and
    // the numbered names go around the chosen ones.
    std::map<Text, Text> NamesByPhoto;
};

// The photograph a planned location's chosen name is kept under.
Text FirstPhotoOf(const TourLocation& location);

enum class PhotoLeftOut {
    Unreadable,      // no metadata could be read
    NoPosition,      // no latitude and longitude
    NoDirection,     // no image direction
    SameFacing,      // another photograph of the location is nearer that facing
    OutsideMap,      // its location falls outside the map
};
const char* PhotoLeftOutText(PhotoLeftOut reason);

struct LeftOutPhoto {
    Text File;
    PhotoLeftOut Reason;
    Text Detail;     // the winning photograph, or the position off the map
};

struct PlannedLocation {
    TourLocation Location;      // named, placed, with its scenes' photographs
    double X = 0, Y = 0;        // map percent, unrounded
};

struct PhotoPlan {
    std::vector<PlannedLocation> Locations;
    std::vector<LeftOutPhoto> LeftOut;
    // Why nothing can be added (a limit of the tour); empty when it can.
    std::string Refusal;
};

// How the plan is shown to the author: photographs by their path below the
// imported folder, each scene as "Facing: photograph" (with " (magnetic)"
// when its direction was magnetic) or the one "360° photograph: photograph"
// that gives all eight, and why a photograph was left out.
Text PhotoNameInFolder(const Text& file, const Text& folder);
std::vector<Text> DescribePlannedScenes(const TourLocation& location, const std::vector<PhotoRecord>& photos,
                                        const Text& folder);
Text DescribeLeftOut(const LeftOutPhoto& left, const Text& folder);

// The photograph with a position nearest the middle of all the positions
// (the first of equals), a good anchor to put at the middle of the map; -1
// when none has a position.
int CentralPhoto(const std::vector<PhotoRecord>& photos);

// Metres east and north of the anchor (a local flat-earth projection).
struct MetresOffset {
    double East = 0;
    double North = 0;
};
MetresOffset OffsetFromAnchor(double latitude, double longitude, const PhotoAnchor& anchor);

// The map point (percent) of an offset on the level's map; may lie outside 0..100.
struct PhotoMapPoint {
    double X = 0;
    double Y = 0;
};
PhotoMapPoint MapPointOf(const MetresOffset& offset, const TourLevel& level, const PhotoAnchor& anchor);

// The facing nearest a compass direction, and how far the direction is from it.
int FacingOfDirection(double degrees);
double DegreesOffFacing(double degrees, int facing);

// The locations the photographs make on the level (which must exist). A
// 360-degree photograph with a position makes a location of its own whose
// eight scenes all name it, until its views are cut.
PhotoPlan PlanPhotoLocations(const Tour& tour, const std::vector<PhotoRecord>& photos, const PhotoAnchor& anchor,
                             const PhotoLayoutOptions& options);

}  // namespace roamlet
