// Views cut from synthetic 360-degree photographs whose colours tell where
// each view looks (see panorama_fixture.h).
#include "photos/panorama_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "photos/panorama_fixture.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

using test::NearestColour;
using test::TempFolder;

// Radians per degree, for the tangents below.
constexpr double kDegree = std::numbers::pi / 180;
// 1440 columns over 360 degrees and 720 rows over 180 degrees.
constexpr int kWidth = 1440, kHeight = 720;   // four pixels a degree

// The pixels of a cut view as interleaved RGB rows, with helpers that read them against the
// fixture's palette.
struct View {
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;

    const unsigned char* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 3]; }
    int ColourAt(int x, int y) const { return NearestColour(At(x, y)); }
    // Whether the pixel has the colour as painted, give or take what JPEG
    // compression changes: a seam would darken or brighten it further.
    bool Shows(int x, int y, const test::Rgb& colour) const {
        const unsigned char* p = At(x, y);
        return std::abs(p[0] - colour.R) <= 12 && std::abs(p[1] - colour.G) <= 12 && std::abs(p[2] - colour.B) <= 12;
    }
    // The focal length in pixels of a pinhole view is half the width over the tangent of half the
    // field of view, so a 160-pixel view at 90 degrees has focal 80. A point at angle a above the
    // middle row lies focal times tan a pixels above it.
    double Focal(double fieldOfView) const { return (width / 2.0) / std::tan(fieldOfView * kDegree / 2); }
};

View Cut(const Panorama& panorama, int facing, const ViewSettings& settings) {
    View view{panorama.ViewPixels(facing, settings), settings.Width, settings.Height};
    // ViewPixels must return exactly width times height RGB bytes; the view is returned either
    // way.
    EXPECT_EQ(view.pixels.size(), static_cast<size_t>(settings.Width) * settings.Height * 3);
    return view;
}

Panorama OpenPanorama(const TempFolder& folder, double northColumn) {
    const std::string path = folder / "panorama.jpg";
    test::WritePanorama(path, kWidth, kHeight, northColumn);
    Panorama panorama;
    // A failed open is reported with its problem text, and the panorama is still returned.
    EXPECT_TRUE(panorama.Open(path)) << panorama.Problem();
    return panorama;
}

// The centre column seven degrees up must show the facing's own colour. That holds only if both
// the facing's heading and the north column are applied.
TEST(PanoramaViews, EachFacingLooksAtItsBand) {
    TempFolder folder;
    // North on the picture's edge, inside it, and between pixels.
    for (double north : {0.0, 100.0, 262.6}) {
        SCOPED_TRACE(north);
        const Panorama panorama = OpenPanorama(folder, north);
        EXPECT_EQ(panorama.Width(), kWidth);
        EXPECT_EQ(panorama.Height(), kHeight);
        ViewSettings settings;
        settings.NorthColumn = north;
        settings.Width = 160;
        settings.Height = 120;
        for (int facing = 0; facing < 8; ++facing) {
            const View view = Cut(panorama, facing, settings);
            // Seven degrees above the horizon, below the marker.
            const int row = static_cast<int>(view.height / 2 - view.Focal(settings.FieldOfView) * std::tan(7 * kDegree));
            EXPECT_EQ(view.ColourAt(view.width / 2, row), facing) << FacingHeading(facing);
        }
    }
}

// At pitch 0 a column of the view shows one longitude on every row, so the
// marker's edges fall at known columns for each field of view. With north
// 10 degrees from the picture's left edge, the edge falls inside the north
// band, which must show whole, without a seam.
TEST(PanoramaViews, FieldOfViewGivesTheMarkerItsWidth) {
    // For each field of view, the row 20 degrees up crosses both the marker and the band. At 45
    // degrees and 400 pixels, focal is 200 / tan 22.5 = 482.8. The row is then 176 pixels above
    // the middle, the marker reaches 25 pixels either side, and the band edge lands on the view's
    // edge.
    TempFolder folder;
    for (double north : {10.0, 100.0}) {
        const Panorama panorama = OpenPanorama(folder, north);
        for (double fieldOfView : {45.0, 75.0, 120.0}) {
            SCOPED_TRACE(testing::Message() << "north " << north << ", field of view " << fieldOfView);
            ViewSettings settings;
            settings.NorthColumn = north;
            settings.FieldOfView = fieldOfView;
            settings.Width = 400;
            settings.Height = 400;   // tall enough to see the marker at 45 degrees
            const View view = Cut(panorama, 0, settings);
            const double focal = view.Focal(fieldOfView);
            const int row = static_cast<int>(view.height / 2 - focal * std::tan(20 * kDegree));
            const double halfMarker = focal * std::tan(test::MarkerWidthDegrees / 2 * kDegree);
            const double bandEdge = focal * std::tan(22.5 * kDegree);
            for (int x = 0; x < view.width; ++x) {
                // Distance of the pixel centre from the view's middle, in pixels.
                const double fromCentre = std::fabs(x + 0.5 - view.width / 2.0);
                // Interpolation softens edges over a few pixels (the 45 degree
                // view enlarges the picture twice).
                if (std::fabs(fromCentre - halfMarker) < 4 || std::fabs(fromCentre - bandEdge) < 4) continue;
                if (fromCentre < halfMarker) {
                    EXPECT_EQ(view.ColourAt(x, row), test::Marker) << "column " << x;
                } else if (fromCentre < bandEdge) {
                    EXPECT_TRUE(view.Shows(x, row, test::FacingColours()[0])) << "column " << x;
                }
            }
        }
    }
}

// The horizon is a straight level line, below the middle by the focal
// length times the tangent of the pitch: looking up shows more sky.
TEST(PanoramaViews, PitchMovesALevelHorizon) {
    TempFolder folder;
    // North is at column 30. Facings 2 and 5, east and southwest, are checked at columns from near
    // each edge to the middle to show that the horizon is level.
    const Panorama panorama = OpenPanorama(folder, 30);
    for (double pitch : {-20.0, -8.0, 0.0, 8.0, 20.0}) {
        SCOPED_TRACE(pitch);
        ViewSettings settings;
        settings.NorthColumn = 30;
        settings.Pitch = pitch;
        settings.Width = 320;
        settings.Height = 240;
        for (int facing : {2, 5}) {
            const View view = Cut(panorama, facing, settings);
            // Positive pitch looks up, so the horizon moves down; at pitch 0 it is on the middle
            // row, 120.
            const double horizon = view.height / 2.0 + view.Focal(settings.FieldOfView) * std::tan(pitch * kDegree);
            for (int x : {5, view.width / 3, view.width / 2, view.width - 6}) {
                int firstGround = 0;
                while (firstGround < view.height && view.ColourAt(x, firstGround) != test::Ground) ++firstGround;
                EXPECT_NEAR(firstGround, horizon, 1.5) << "column " << x;
            }
        }
    }
}

TEST(PanoramaViews, ViewSpanCoversTheFacingOnTheMiddleRow) {
    struct Case {
        int facing;
        double north, fieldOfView, pitch;
        double left, right;
    };
    // Spans are in picture degrees. Facing 0 with north at 100 and a 90-degree view spans 55..145.
    // East with north at 100 centres on 190, so a 60-degree view spans 160..220. North at 10 gives
    // -35..55, which wraps to 325..55, so Left can exceed Right.
    const Case cases[] = {
        {0, 100, 90, 0, 55, 145},
        {2, 100, 60, 0, 160, 220},
        {0, 10, 90, 0, 325, 55},   // across the picture's edge
        {4, 0, 90, 60, 180 - 63.43495, 180 + 63.43495},   // tan 45 / cos 60 = 2
    };
    for (const Case& c : cases) {
        ViewSettings settings;
        settings.NorthColumn = c.north;
        settings.FieldOfView = c.fieldOfView;
        settings.Pitch = c.pitch;
        const ColumnSpan span = ViewSpan(c.facing, settings);
        EXPECT_NEAR(span.Left, c.left, 1e-3) << c.facing;
        EXPECT_NEAR(span.Right, c.right, 1e-3) << c.facing;
    }
    EXPECT_DOUBLE_EQ(FacingHeading(7), 315);
    // The heading is added to the north column modulo 360: 100 + 270 = 370 gives 10.
    EXPECT_DOUBLE_EQ(ColumnOfHeading(270, 100), 10);
}

TEST(PanoramaViews, StripShowsTheWholePicture) {
    TempFolder folder;
    const Panorama panorama = OpenPanorama(folder, 90);
    int height = 0;
    // A width of 360 gives a 2:1 strip of 180 rows, one pixel per degree.
    const std::vector<unsigned char> strip = panorama.StripPixels(360, height);
    ASSERT_EQ(height, 180);
    ASSERT_EQ(strip.size(), 360u * 180 * 3);
    // One pixel a degree: each facing's band at its column, 7 degrees up.
    for (int facing = 0; facing < 8; ++facing) {
        const int column = static_cast<int>(ColumnOfHeading(FacingHeading(facing) + 10, 90));
        EXPECT_EQ(NearestColour(&strip[(83u * 360 + column) * 3]), facing);
    }
}

TEST(PanoramaViews, WrittenViewIsAJpegOfTheSize) {
    TempFolder folder;
    Panorama panorama = OpenPanorama(folder, 0);
    ViewSettings settings;
    settings.Width = 200;
    settings.Height = 150;
    const std::string path = folder / "north view.jpg";
    // The written view is read back through ReadPanoramaInfo. A failed write names only the file,
    // and Problem keeps that text.
    ASSERT_TRUE(panorama.WriteView(0, settings, path)) << panorama.Problem();
    const PanoramaInfo info = ReadPanoramaInfo(path);
    EXPECT_TRUE(info.Readable) << info.Problem;
    EXPECT_EQ(info.Width, 200);
    EXPECT_EQ(info.Height, 150);
    EXPECT_FALSE(panorama.WriteView(0, settings, folder / "no such folder/view.jpg"));
    EXPECT_EQ(panorama.Problem(), "view.jpg could not be written.");
}

// Builds EXIF image direction tags, either true or magnetic.
test::PhotoTags Direction(double degrees, bool magnetic) {
    test::PhotoTags tags;
    tags.Direction = degrees;
    tags.Magnetic = magnetic;
    return tags;
}

TEST(PanoramaInfo, NorthComesFromTheHeadingThenTheDirection) {
    struct Case {
        const char* what;
        test::PanoramaTags tags;
        std::optional<double> northColumn;
        NorthSource source;
        bool magnetic;
    };
    // Tag rows are {MarkEquirectangular, PoseHeading, Exif}. North column is 180 minus the heading
    // modulo 360: heading 80 gives 100, heading 250 gives 290, direction 200 gives 340. A pose
    // heading wins over the EXIF direction, and only a direction can be magnetic. A picture marked
    // equirectangular with neither has no north column.
    const Case cases[] = {
        {"pose heading", {true, 80, {}}, 100, NorthSource::Heading, false},
        {"pose heading past south", {true, 250, {}}, 290, NorthSource::Heading, false},
        {"heading before direction", {true, 80, Direction(10, true)}, 100, NorthSource::Heading, false},
        {"true direction", {false, std::nullopt, Direction(200, false)}, 340, NorthSource::Direction, false},
        {"magnetic direction", {false, std::nullopt, Direction(45.5, true)}, 134.5, NorthSource::Direction, true},
        {"nothing", {true, std::nullopt, {}}, std::nullopt, NorthSource::Unknown, false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder / "pano.jpg";
        // Every picture is painted with north at column 0, so the north column read back can come
        // only from the tags.
        test::WritePanorama(path, 200, 100, 0, c.tags);
        const PanoramaInfo info = ReadPanoramaInfo(path);
        ASSERT_TRUE(info.Readable) << info.Problem;
        EXPECT_EQ(info.MarkedEquirectangular, c.tags.MarkEquirectangular);
        ASSERT_EQ(info.NorthColumn.has_value(), c.northColumn.has_value());
        EXPECT_NEAR(info.NorthColumn.value_or(0), c.northColumn.value_or(0), 1e-6);
        EXPECT_EQ(info.North, c.source);
        EXPECT_EQ(info.MagneticNorth, c.magnetic);
    }
}

TEST(PanoramaInfo, ShapeTellsAPanorama) {
    struct Case {
        int width, height;
        bool marked;
        bool twoToOne, panorama;
    };
    // A 2:1 shape allows 1 percent, so 402 x 200 (ratio 2.01) passes. A 4:3 picture counts as a
    // panorama only when it is marked equirectangular.
    const Case cases[] = {
        {400, 200, false, true, true},
        {402, 200, false, true, true},   // within 1 %
        {400, 300, false, false, false},
        {400, 300, true, false, true},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder / "picture.jpg";
        test::PanoramaTags tags;
        tags.MarkEquirectangular = c.marked;
        test::WritePanorama(path, c.width, c.height, 0, tags);
        const PanoramaInfo info = ReadPanoramaInfo(path);
        EXPECT_EQ(info.TwoToOne, c.twoToOne) << c.width << "x" << c.height;
        EXPECT_EQ(LooksLikePanorama(info), c.panorama) << c.width << "x" << c.height;
    }
}

// The size fields of the first start-of-frame segment of a JPEG.
void SetJpegSize(std::string& bytes, int width, int height) {
    // The scan starts after the two-byte start-of-image marker. After FF C0 come a two-byte length
    // and a precision byte, then height and width, each written high byte first; the loop bound
    // keeps the last of these bytes inside the data.
    for (size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && static_cast<unsigned char>(bytes[i + 1]) == 0xC0) {
            bytes[i + 5] = static_cast<char>(height >> 8), bytes[i + 6] = static_cast<char>(height & 0xFF);
            bytes[i + 7] = static_cast<char>(width >> 8), bytes[i + 8] = static_cast<char>(width & 0xFF);
            return;
        }
    }
    FAIL() << "no start of frame";
}

TEST(PanoramaOpen, RefusesWhatItCannotDecode) {
    TempFolder folder;
    const std::string whole = folder / "whole.jpg";
    test::WritePanorama(whole, 400, 200, 0);
    const std::string bytes = test::ReadBytes(whole);
    std::string huge = bytes;
    SetJpegSize(huge, 30000, 15000);
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    // The cases are a picture cut in half, bytes that are not JPEG, and a header claiming 30000 x
    // 15000 = 450 million pixels, which is refused by its size.
    const Case cases[] = {
        {"cut.jpg", bytes.substr(0, bytes.size() / 2), "cut.jpg is cut short: the picture in it is incomplete."},
        {"text.jpg", "not a picture", "text.jpg is not a JPEG picture."},
        {"huge.jpg", huge,
         "huge.jpg is 30000 x 15000 pixels, more than the 200 million pixels that can be held in memory to cut "
         "views from."},
    };
    for (const Case& c : cases) {
        const std::string path = folder / c.name;
        test::WriteBytes(path, c.bytes);
        Panorama panorama;
        EXPECT_FALSE(panorama.Open(path));
        // After each refusal the panorama holds no picture: its width is 0 and it gives no view
        // pixels.
        EXPECT_EQ(panorama.Problem(), c.problem);
        EXPECT_EQ(panorama.Width(), 0);
        EXPECT_TRUE(panorama.ViewPixels(0, ViewSettings{}).empty());
    }
    Panorama panorama;
    EXPECT_FALSE(panorama.Open(folder / "missing.jpg"));
    EXPECT_EQ(panorama.Problem(), "missing.jpg cannot be read.");
}

}  // namespace
}  // namespace roamlet
