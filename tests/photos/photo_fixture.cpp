/*
 * Writes EXIF tags into test photographs with libexiv2. WriteStreet turns each StreetShot into
 * tags and hands them to WritePhoto, which copies the picture at ROAMLET_PICTURE to the path and
 * then calls WriteTags; WriteTag sets one tag from its text form instead. Each writer opens the
 * file, reads its existing metadata, changes only the tags it is given and writes the file back.
 * Deprecation warnings from the library header are silenced up to the pop at the end of the file.
 */
#include "photos/photo_fixture.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace roamlet::test {

namespace {

// Degrees, minutes and seconds as EXIF rationals.
std::string Sexagesimal(double value) {
    // The sign is dropped here and written as the N/S or E/W reference instead. For example, 51.5
    // gives "51/1 30/1 0/1000000", with seconds kept in millionths.
    value = std::fabs(value);
    const long degrees = static_cast<long>(value);
    const double minutesExact = (value - degrees) * 60;
    const long minutes = static_cast<long>(minutesExact);
    const long seconds = std::lround((minutesExact - minutes) * 60 * 1000000);
    return std::to_string(degrees) + "/1 " + std::to_string(minutes) + "/1 " + std::to_string(seconds) + "/1000000";
}

}  // namespace

void WritePhoto(const std::string& path, const PhotoTags& tags) {
    // Parent folders are created and an existing file is overwritten, so a test may write the same
    // path again and again.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file(ROAMLET_PICTURE, path, std::filesystem::copy_options::overwrite_existing);
    WriteTags(path, tags);
}

void WriteTags(const std::string& path, const PhotoTags& tags) {
    auto image = Exiv2::ImageFactory::open(path, false);
    if (!image.get()) throw std::runtime_error("cannot open " + path);
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    if (tags.Latitude) {
        exif["Exif.GPSInfo.GPSLatitude"] = Sexagesimal(*tags.Latitude);
        exif["Exif.GPSInfo.GPSLatitudeRef"] = std::string(*tags.Latitude < 0 ? "S" : "N");
    }
    if (tags.Longitude) {
        exif["Exif.GPSInfo.GPSLongitude"] = Sexagesimal(*tags.Longitude);
        exif["Exif.GPSInfo.GPSLongitudeRef"] = std::string(*tags.Longitude < 0 ? "W" : "E");
    }
    if (tags.Direction) {
        // Direction is stored in hundredths of a degree, e.g. 123.45 as "12345/100", with M or T
        // for magnetic or true north.
        exif["Exif.GPSInfo.GPSImgDirection"] = std::to_string(std::lround(*tags.Direction * 100)) + "/100";
        exif["Exif.GPSInfo.GPSImgDirectionRef"] = std::string(tags.Magnetic ? "M" : "T");
    }
    // An empty Taken, or an Orientation of 0, leaves that tag unwritten.
    if (!tags.Taken.empty()) exif["Exif.Photo.DateTimeOriginal"] = tags.Taken;
    if (tags.Orientation) exif["Exif.Image.Orientation"] = static_cast<uint16_t>(tags.Orientation);
    image->writeMetadata();
}

void WriteTag(const std::string& path, const std::string& key, const std::string& text) {
    auto image = Exiv2::ImageFactory::open(path, false);
    if (!image.get()) throw std::runtime_error("cannot open " + path);
    image->readMetadata();
    image->exifData()[key] = text;
    image->writeMetadata();
}

void WriteStreet(const std::string& folder) {
    for (const StreetShot& shot : StreetShots()) {
        PhotoTags tags;
        if (shot.HasPosition) tags.Latitude = ShotLatitude(shot), tags.Longitude = ShotLongitude(shot);
        tags.Direction = shot.Direction;
        WritePhoto((std::filesystem::path(folder) / shot.File).string(), tags);
    }
}

}  // namespace roamlet::test

#pragma GCC diagnostic pop
