// The EXIF data of photographs as the import reads it.
#include "photos/photo_metadata.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "photos/photo_fixture.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

using test::PhotoTags;
using test::TempFolder;

TEST(PhotoMetadata, ReadsPositionDirectionTimeAndOrientation) {
    struct Case {
        const char* what;
        PhotoTags tags;
    };
    // Tags are listed in PhotoTags field order: latitude, longitude, direction, magnetic, time
    // taken, orientation. The "nothing" case writes no tags at all.
    const Case cases[] = {
        {"north and east, true direction", {51.5, 0.25, 123.45, false, "2024:06:01 10:20:30", 6}},
        {"south and west, magnetic", {-33.8688, -151.2093, 0.5, true, "", 0}},
        {"position only", {10, 20, std::nullopt, false, "", 0}},
        {"nothing", {}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case rewrites the same file, which WritePhoto overwrites.
        const std::string path = folder / "photo.jpg";
        test::WritePhoto(path, c.tags);
        const PhotoRecord r = ReadPhotoMetadata(path);
        EXPECT_TRUE(r.Readable);
        EXPECT_EQ(r.File, path);
        ASSERT_EQ(r.Latitude.has_value(), c.tags.Latitude.has_value());
        ASSERT_EQ(r.Longitude.has_value(), c.tags.Longitude.has_value());
        // Positions are compared to within 1e-8 degrees; the seconds are written in millionths,
        // about 2.8e-10 degrees each.
        EXPECT_NEAR(r.Latitude.value_or(0), c.tags.Latitude.value_or(0), 1e-8);
        EXPECT_NEAR(r.Longitude.value_or(0), c.tags.Longitude.value_or(0), 1e-8);
        ASSERT_EQ(r.Direction.has_value(), c.tags.Direction.has_value());
        EXPECT_NEAR(r.Direction.value_or(0), c.tags.Direction.value_or(0), 1e-9);
        EXPECT_EQ(r.MagneticDirection, c.tags.Magnetic);
        EXPECT_EQ(r.Taken, c.tags.Taken);
        // A photograph without an orientation tag reads as orientation 1.
        EXPECT_EQ(r.Orientation, c.tags.Orientation ? c.tags.Orientation : 1);
    }
}

// Numerators at and above 2^31 fit the unsigned rationals of the GPS tags.
TEST(PhotoMetadata, GpsRationalsAreUnsigned) {
    struct Case {
        const char* key;
        const char* value;
        double expected;
    };
    // 2147483648 is exactly 2^31, and 4294967295 is 2^32 − 1, the largest unsigned 32-bit
    // numerator. The latitude expected is 51 + 30/60 degrees plus 42.94967295 seconds.
    const Case cases[] = {
        {"Exif.GPSInfo.GPSImgDirection", "3000000000/10000000", 300},
        {"Exif.GPSInfo.GPSImgDirection", "2147483648/10000000", 214.7483648},
        {"Exif.GPSInfo.GPSLatitude", "51/1 30/1 4294967295/100000000", 51.5 + 42.94967295 / 3600},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const std::string path = folder / "photo.jpg";
        // A photograph with ordinary tags is written first, then one tag is overwritten with the
        // case's text.
        test::WritePhoto(path, {0.5, 0.5, 10, false, "", 0});
        test::WriteTag(path, c.key, c.value);
        const PhotoRecord r = ReadPhotoMetadata(path);
        const std::optional<double> read =
            std::string(c.key).ends_with("Direction") ? r.Direction : r.Latitude;
        ASSERT_TRUE(read.has_value());
        EXPECT_NEAR(*read, c.expected, 1e-9);
    }
}

TEST(PhotoMetadata, WhatIsNoPictureIsUnreadable) {
    TempFolder folder;
    test::WriteBytes(folder / "text.jpg", "not a picture at all");
    std::filesystem::create_directory(folder / "folder.jpg");
    // A text file, a folder with a .jpg name and a missing path all read as unreadable.
    for (const std::string name : {"text.jpg", "folder.jpg", "missing.jpg"})
        EXPECT_FALSE(ReadPhotoMetadata(folder / name).Readable) << name;
}

TEST(PhotoMetadata, ListsTheJpegFilesOfAFolder) {
    TempFolder folder;
    for (const char* name : {"b.jpg", "a.JPEG", "sub/c.jpg", "notes.txt", "map.png"}) {
        std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
        test::WriteBytes(folder / name, "x");
    }
    std::filesystem::create_directory(folder / "d.jpg");   // a folder, not a photograph
    // Both .jpg and .JPEG files count, and they come in name order: a.JPEG before b.jpg, although
    // b.jpg was written first. The folder d.jpg is skipped, and sub/c.jpg appears only when the
    // listing is recursive.
    EXPECT_EQ(ListPhotoFiles(folder.path(), false), (std::vector<Text>{folder / "a.JPEG", folder / "b.jpg"}));
    EXPECT_EQ(ListPhotoFiles(folder.path(), true),
              (std::vector<Text>{folder / "a.JPEG", folder / "b.jpg", folder / "sub/c.jpg"}));
    // A missing folder gives an empty list rather than failing.
    EXPECT_TRUE(ListPhotoFiles(folder / "missing", true).empty());
}

// The level's map is 200 m wide and 100 m high, and the anchor puts the first place at 10, 50.
// Each 20 m east adds 10 to X, so place i lies at 10 + 10i with Y unchanged.
TEST(PhotoMetadata, AStreetReadFromItsFilesIsPlacedAsWritten) {
    TempFolder folder;
    const std::string street = folder / "Street";
    test::WriteStreet(street);
    Tour tour;
    TourLevel& level = tour.Levels.emplace_back();
    level.MapWidth = 200;
    level.MapHeight = 100;
    level.MapWidthUnits = level.MapHeightUnits = 0;
    const PhotoPlan plan = PlanPhotoLocations(tour, ReadFolderPhotos(street, false),
                                              {test::StreetLatitude, test::StreetLongitude, 10, 50}, {});
    ASSERT_EQ(plan.Locations.size(), 5u);
    for (size_t i = 0; i < plan.Locations.size(); ++i) {
        EXPECT_NEAR(plan.Locations[i].X, 10 + 10.0 * double(i), 0.001) << i;
        EXPECT_NEAR(plan.Locations[i].Y, 50, 0.001) << i;
    }
    EXPECT_EQ(plan.Locations[1].Location.Scenes[Southeast].ScenePhoto, street + "/p1-se.jpg");
    // nodir, nogps, far and p3-e1 are left out; far, 250 m east, would sit at X = 135, beyond the
    // map.
    EXPECT_EQ(plan.LeftOut.size(), 4u);
}

}  // namespace
}  // namespace roamlet
