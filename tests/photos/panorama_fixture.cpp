/*
 * Paints synthetic equirectangular test photographs and reads their colours back. WritePanorama
 * colours each pixel by its latitude and its angle east of north from an eleven-entry palette. The
 * first eight entries are the facing colours and the last three are sky, ground and marker. The
 * pixels are saved as JPEG through libvips, then EXIF is added through WriteTags and any XMP GPano
 * tags through Exiv2. NearestColour maps a decoded pixel back to a palette index, so tests can
 * tell what a view shows despite JPEG changes.
 */
#include "photos/panorama_fixture.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <vips/vips.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

namespace roamlet::test {

namespace {

// Indexes 0..7 follow the facings, and Sky, Ground and Marker are 8, 9 and 10, the same numbers
// NearestColour returns.
std::array<Rgb, 11> Palette() {
    std::array<Rgb, 11> palette{};
    for (int i = 0; i < 8; ++i) palette[static_cast<size_t>(i)] = FacingColours()[static_cast<size_t>(i)];
    palette[Sky] = SkyColour;
    palette[Ground] = GroundColour;
    palette[Marker] = MarkerColour;
    return palette;
}

// Degrees east of north, -180..180, of a column in degrees.
double EastOfNorth(double column, double northColumn) {
    // fmod keeps the sign of its first argument, so the value lies between -360 and 360 before the
    // two shifts. A column at 350 with north at 10 gives 340, then -20.
    double east = std::fmod(column - northColumn, 360.0);
    if (east < -180) east += 360;
    if (east >= 180) east -= 360;
    return east;
}

}  // namespace

const std::array<Rgb, 8>& FacingColours() {
    static const std::array<Rgb, 8> colours = {{
        {230, 30, 30},    // North: red
        {240, 150, 0},    // North-east: orange
        {230, 230, 0},    // East: yellow
        {30, 200, 30},    // South-east: green
        {0, 200, 200},    // South: cyan
        {30, 30, 230},    // South-west: blue
        {170, 0, 220},    // West: violet
        {255, 255, 255},  // North-west: white
    }};
    return colours;
}

void WritePanorama(const std::string& path, int width, int height, double northColumn, const PanoramaTags& tags,
                   int quality) {
    if (vips_init("roamlet-tests") != 0) throw std::runtime_error("vips cannot start");
    const std::array<Rgb, 11> palette = Palette();
    // The size is computed in size_t so that width times height times 3 cannot overflow int.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // This is the latitude at the centre of the row: on 360 rows, row 0 is at 89.75 degrees
        // and row 359 at -89.75.
        const double latitude = 90 - (y + 0.5) * 180.0 / height;
        for (int x = 0; x < width; ++x) {
            const double east = EastOfNorth((x + 0.5) * 360.0 / width, northColumn);
            // Adding 22.5 centres each 45-degree band on its facing, and adding 360 keeps the
            // floor's argument positive. East 30 gives 412.5 / 45, floor 9, band 1; east -30 gives
            // band 7.
            int colour = static_cast<int>(std::floor((east + 360 + 22.5) / 45)) % 8;
            // Later assignments win: sky and ground replace the band, and the marker replaces the
            // band only between its bottom and the band top.
            if (latitude > BandTop) colour = Sky;
            if (latitude < 0) colour = Ground;
            if (std::fabs(east) < MarkerWidthDegrees / 2 && latitude > MarkerBottom && latitude <= BandTop)
                colour = Marker;
            const Rgb& rgb = palette[static_cast<size_t>(colour)];
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = static_cast<unsigned char>(rgb.R);
            p[1] = static_cast<unsigned char>(rgb.G);
            p[2] = static_cast<unsigned char>(rgb.B);
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    VipsImage* image = vips_image_new_from_memory(pixels.data(), pixels.size(), width, height, 3, VIPS_FORMAT_UCHAR);
    // A null image counts as a failure, so it shares the error path below.
    const int failed = image ? vips_jpegsave(image, path.c_str(), "Q", quality, nullptr) : -1;
    if (image) g_object_unref(image);
    if (failed) throw std::runtime_error("cannot write " + path + ": " + vips_error_buffer());

    WriteTags(path, tags.Exif);
    if (!tags.MarkEquirectangular && !tags.PoseHeading) return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    auto file = Exiv2::ImageFactory::open(path, false);
    // Metadata is read before writing because Exiv2 writes back only what the image object holds;
    // reading first keeps the EXIF written above.
    file->readMetadata();
    if (tags.MarkEquirectangular) file->xmpData()["Xmp.GPano.ProjectionType"] = std::string("equirectangular");
    if (tags.PoseHeading) file->xmpData()["Xmp.GPano.PoseHeadingDegrees"] = std::to_string(*tags.PoseHeading);
    file->writeMetadata();
#pragma GCC diagnostic pop
}

// Uses the squared RGB distance to each palette entry. Only a strictly smaller distance replaces
// the best, so a tie keeps the lower index. The -1 start means no entry has been seen yet.
int NearestColour(const unsigned char* pixel) {
    const std::array<Rgb, 11> palette = Palette();
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const Rgb& c = palette[static_cast<size_t>(i)];
        const long distance = (pixel[0] - c.R) * (pixel[0] - c.R) + (pixel[1] - c.G) * (pixel[1] - c.G) +
                              (pixel[2] - c.B) * (pixel[2] - c.B);
        if (bestDistance < 0 || distance < bestDistance) best = i, bestDistance = distance;
    }
    return best;
}

}  // namespace roamlet::test
