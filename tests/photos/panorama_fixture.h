// Synthetic 360-degree photographs for the tests, written as JPEG through
// libvips with optional XMP and EXIF through libexiv2. Just above the
// horizon the picture has eight bands of colour, each 45 degrees wide and
// centred on the column of one facing, up to 25 degrees of latitude; above
// them is sky, below the horizon ground. A dark marker of known width
// stands on the column of north from 15 degrees up to the sky, so the
// north view shows the north band below it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "photos/photo_fixture.h"

namespace roamlet::test {

struct Rgb {
    int R = 0, G = 0, B = 0;
};

// The colours of the bands by facing, and of sky, ground and the marker.
const std::array<Rgb, 8>& FacingColours();
inline constexpr Rgb SkyColour{150, 200, 255};
inline constexpr Rgb GroundColour{110, 70, 20};
inline constexpr Rgb MarkerColour{0, 0, 0};
inline constexpr double MarkerWidthDegrees = 6;
inline constexpr double BandTop = 25, MarkerBottom = 15;   // degrees of latitude

struct PanoramaTags {
    bool MarkEquirectangular = false;        // XMP GPano:ProjectionType
    std::optional<double> PoseHeading;       // XMP GPano:PoseHeadingDegrees
    PhotoTags Exif;                          // position, image direction ...
};

// Writes the picture (width x height pixels; north on `northColumn`,
// degrees from the left edge) to `path`, a system path, with the tags.
void WritePanorama(const std::string& path, int width, int height, double northColumn, const PanoramaTags& tags = {},
                   int quality = 95);

// The colour of the palette (bands, sky, ground, marker) nearest a pixel,
// as an index: 0..7 the bands, 8 sky, 9 ground, 10 the marker.
int NearestColour(const unsigned char* pixel);
inline constexpr int Sky = 8, Ground = 9, Marker = 10;

}  // namespace roamlet::test
