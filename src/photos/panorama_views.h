// Ordinary (rectilinear) views cut from a 360-degree photograph stored as
// an equirectangular picture (360 x 180 degrees, twice as wide as high):
// one per compass facing, looking level or up and down by a pitch, with a
// chosen field of view. Decoding, remapping and encoding are done by
// libvips; nothing here uses Qt.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/tour.h"

namespace roamlet {

// Where the north of a panorama came from.
enum class NorthSource {
    Heading,      // XMP GPano:PoseHeadingDegrees
    Direction,    // EXIF GPSImgDirection
    Author,       // given by the author (a column of the picture)
    Unknown,      // none: the picture's left edge is taken as north
};

// What the picture's file says about it, read without decoding the picture.
struct PanoramaInfo {
    bool Readable = false;          // a JPEG whose size could be read
    std::string Problem;            // why not, as a plain sentence ("" when readable)
    int Width = 0;
    int Height = 0;
    bool MarkedEquirectangular = false;   // GPano:ProjectionType="equirectangular"
    bool TwoToOne = false;                // width is twice the height (within 1 %)
    // The column (in degrees from the left edge, 0..360) that faces north,
    // when the file says; and from where.
    std::optional<double> NorthColumn;
    NorthSource North = NorthSource::Unknown;
    bool MagneticNorth = false;     // from a magnetic EXIF direction
};

// Reads the metadata and size of a picture (path as the tour names files).
PanoramaInfo ReadPanoramaInfo(const Text& path);

// The north that views are cut by: the author's column when given, else
// the one the file says, else the left edge.
struct PanoramaNorth {
    double Column = 0;
    NorthSource Source = NorthSource::Unknown;
    bool Magnetic = false;
};
PanoramaNorth ChooseNorth(const PanoramaInfo& info, std::optional<double> authorColumn = std::nullopt);
// As the author is told: "the left edge of the picture (it does not say
// where north is)", "102.5 degrees from the left edge, from the heading the
// picture records", ...
std::string DescribeNorth(const PanoramaNorth& north);

// Whether the picture should be taken as 360 degrees without asking:
// marked equirectangular, or exactly 2:1.
bool LooksLikePanorama(const PanoramaInfo& info);

struct ViewSettings {
    double NorthColumn = 0;    // degrees from the picture's left edge that face north, 0..360
    double FieldOfView = 75;   // horizontal, 45..120 degrees
    double Pitch = 0;          // -30..30 degrees, up positive
    int Width = 640;           // of each view, in pixels
    int Height = 480;
    int Quality = 85;          // JPEG quality, 1..100
};
inline constexpr double MinFieldOfView = 45, MaxFieldOfView = 120;
inline constexpr double MinPitch = -30, MaxPitch = 30;
inline constexpr int MinQuality = 1, MaxQuality = 100;
// The largest side of a view, in pixels.
inline constexpr int MaxViewSide = 8192;
// The largest picture that is decoded: held in memory as 3 bytes a pixel
// while views are cut, 200 million pixels take 600 MB.
inline constexpr unsigned long long MaxPanoramaPixels = 200'000'000;

// The compass heading (degrees clockwise from north) of a facing 0..7, and
// the picture column (degrees from the left edge) that a heading falls on.
double FacingHeading(int facing);
double ColumnOfHeading(double heading, double northColumn);

// The horizontal span (columns in degrees from the left edge, wrapping
// past 360) that the view of a facing covers on the picture at the middle
// row, for drawing its frame on a strip of the panorama.
struct ColumnSpan {
    double Left = 0;
    double Right = 0;   // may be less than Left when the span wraps
};
ColumnSpan ViewSpan(int facing, const ViewSettings& settings);

// A decoded panorama, kept while views are cut from it (the dialog cuts
// many previews from one).
class Panorama {
public:
    Panorama();
    ~Panorama();
    Panorama(Panorama&&) noexcept;
    Panorama& operator=(Panorama&&) noexcept;
    Panorama(const Panorama&) = delete;
    Panorama& operator=(const Panorama&) = delete;

    // Opens the picture; false with Problem() set when it cannot be read
    // (not a JPEG, truncated, too large for the memory limit).
    bool Open(const Text& path);
    const std::string& Problem() const { return problem_; }
    int Width() const;
    int Height() const;

    // The view of a facing as 8-bit RGB pixels, rows top to bottom
    // (width * height * 3 bytes); empty on failure.
    std::vector<unsigned char> ViewPixels(int facing, const ViewSettings& settings) const;
    // The whole panorama scaled to the given width, as 8-bit RGB pixels
    // (for the strip the dialog draws); height follows the picture.
    std::vector<unsigned char> StripPixels(int width, int& height) const;
    // Writes the view of a facing as a JPEG file (path as the system names
    // it, UTF-8); false with Problem() set when it cannot be written.
    bool WriteView(int facing, const ViewSettings& settings, const std::string& systemPath);

private:
    struct Impl;
    Impl* impl_ = nullptr;
    std::string problem_;
};

}  // namespace roamlet
