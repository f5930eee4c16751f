// Reading where, when and in which direction photographs were taken from
// their EXIF data. Only the metadata is read; the pictures are never decoded.
#pragma once

#include <string>
#include <vector>

#include "app/rules/photo_layout.h"

namespace roamlet {

// The metadata of one picture; `path` as the tour names files. A file that
// is not a regular file or has no readable metadata gives Readable false.
PhotoRecord ReadPhotoMetadata(const Text& path);

// The JPEG files (".jpg", ".jpeg", any case) of a folder, with their
// subfolders when `recursive`, in name order; paths as the tour names them.
std::vector<Text> ListPhotoFiles(const Text& folder, bool recursive);

// The metadata of every JPEG file of the folder.
std::vector<PhotoRecord> ReadFolderPhotos(const Text& folder, bool recursive);

}  // namespace roamlet
