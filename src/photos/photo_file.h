// What the metadata of one photograph file holds, read in one pass through
// libexiv2: the record the photograph import uses, and what tells a
// 360-degree photograph. Inside the photos library only.
#pragma once

#include <optional>

#include "app/rules/photo_layout.h"
#include "photos/panorama_views.h"

namespace roamlet {

struct PhotoFile {
    PhotoRecord Record;                    // Panorama not yet set
    bool Jpeg = false;                     // the library took it for a JPEG
    int Width = 0;
    int Height = 0;
    bool MarkedEquirectangular = false;    // XMP GPano:ProjectionType
    std::optional<double> PoseHeading;     // XMP GPano:PoseHeadingDegrees
};

PhotoFile ReadPhotoFile(const Text& path);

// The panorama facts of a file read (Problem left empty).
PanoramaInfo PanoramaInfoOf(const PhotoFile& file);

}  // namespace roamlet
