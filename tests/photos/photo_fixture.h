// Photographs for the tests: a small JPEG with EXIF position, direction,
// time and orientation written through libexiv2.
#pragma once

#include <optional>
#include <string>

#include "photos/street_shots.h"

namespace roamlet::test {

struct PhotoTags {
    std::optional<double> Latitude;
    std::optional<double> Longitude;
    std::optional<double> Direction;
    bool Magnetic = false;
    std::string Taken;
    int Orientation = 0;   // 0: not written
};

// Copies the small picture to `path` (a system path) and writes the tags.
void WritePhoto(const std::string& path, const PhotoTags& tags);

// Writes the tags into the JPEG at `path`.
void WriteTags(const std::string& path, const PhotoTags& tags);

// Sets one EXIF tag of the photograph at `path` from its text form, as
// libexiv2 reads it for the tag's type ("3000000000/10000000").
void WriteTag(const std::string& path, const std::string& key, const std::string& text);

// The street of StreetShots in `folder`, one file per shot.
void WriteStreet(const std::string& folder);

}  // namespace roamlet::test
