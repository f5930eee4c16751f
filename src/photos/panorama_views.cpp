// Views of a 360-degree photograph: the metadata through libexiv2, the
// pixels through libvips. A view is a gnomonic (pinhole) projection of the
// sphere: each of its pixels is a ray, turned up by the pitch and around by
// the facing's heading, whose longitude and latitude give the column and
// row of the picture to sample. vips_mapim does the sampling from an index
// image of those picture coordinates.
#include "photos/panorama_views.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>

#include <vips/vips.h>

#include "app/platform/system_paths.h"
#include "model/values.h"
#include "photos/photo_file.h"

namespace roamlet {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Pixels added around the picture so that interpolation near its edges
// finds neighbours: the other side of the picture to the left and right,
// the edge row repeated above and below.
constexpr int kMargin = 4;

double Wrap360(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360;
    return wrapped >= 360 ? 0 : wrapped;
}

// libvips is set up once for the process. Its operation cache would keep
// decoded pictures alive after their Panorama is gone, so it is off.
bool StartVips() {
    static const bool started = [] {
        if (vips_init("roamlet") != 0) return false;
        vips_cache_set_max(0);
        // Its warnings about damaged pictures would go to the standard
        // error; the refusal says what matters.
        g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, [](const char*, GLogLevelFlags, const char*, void*) {}, nullptr);
        return true;
    }();
    return started;
}

struct ImageUnref {
    void operator()(VipsImage* image) const {
        if (image) g_object_unref(image);
    }
};
using Image = std::unique_ptr<VipsImage, ImageUnref>;

// The library's last message, taken off its buffer.
std::string VipsMessage() {
    std::string message = vips_error_buffer();
    vips_error_clear();
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

// Runs a vips operation writing one output image; null when it failed.
template <typename Operation>
Image Run(Operation&& operation) {
    VipsImage* out = nullptr;
    if (operation(&out) != 0) {
        if (out) g_object_unref(out);
        return nullptr;
    }
    return Image(out);
}

// The image computed and held in memory (once: views are cut many times).
Image InMemory(VipsImage* image) {
    return Image(vips_image_copy_memory(image));
}

bool StartsLikeJpeg(const std::string& systemPath) {
    std::ifstream file(systemPath, std::ios::binary);
    unsigned char start[3] = {};
    file.read(reinterpret_cast<char*>(start), 3);
    return file.gcount() == 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF;
}

// Eight-bit sRGB with three bands, whatever the JPEG held (grey, CMYK).
Image AsRgb(Image image) {
    if (!image) return nullptr;
    if (image->Type != VIPS_INTERPRETATION_sRGB || image->Bands != 3) {
        image = Run([&](VipsImage** out) { return vips_colourspace(image.get(), out, VIPS_INTERPRETATION_sRGB, nullptr); });
        if (!image) return nullptr;
        if (image->Bands > 3)
            image = Run([&](VipsImage** out) { return vips_extract_band(image.get(), out, 0, "n", 3, nullptr); });
    }
    if (image && image->BandFmt != VIPS_FORMAT_UCHAR)
        image = Run([&](VipsImage** out) { return vips_cast(image.get(), out, VIPS_FORMAT_UCHAR, nullptr); });
    return image;
}

// The picture with kMargin pixels around it: its other side left and right,
// its edge rows above and below.
Image WithMargins(VipsImage* picture) {
    const int width = picture->Xsize, height = picture->Ysize;
    Image tall = Run([&](VipsImage** out) {
        return vips_embed(picture, out, 0, kMargin, width, height + 2 * kMargin, "extend", VIPS_EXTEND_COPY, nullptr);
    });
    if (!tall) return nullptr;
    return Run([&](VipsImage** out) {
        return vips_embed(tall.get(), out, kMargin, 0, width + 2 * kMargin, height + 2 * kMargin, "extend",
                          VIPS_EXTEND_REPEAT, nullptr);
    });
}

std::vector<unsigned char> PixelsOf(VipsImage* image) {
    size_t size = 0;
    void* memory = vips_image_write_to_memory(image, &size);
    if (!memory) return {};
    std::vector<unsigned char> pixels(static_cast<unsigned char*>(memory), static_cast<unsigned char*>(memory) + size);
    g_free(memory);
    return pixels;
}

// Where a view's pixels fall on the picture, as offsets from the column of
// the view's heading (in degrees) and rows (0 at the top, 1 at the bottom).
// The same for every facing; only the heading moves it.
struct ViewRays {
    std::vector<float> Longitude;   // degrees, -180..180, east positive
    std::vector<float> Row;         // 0..1
};

ViewRays TraceView(const ViewSettings& settings) {
    const int width = settings.Width, height = settings.Height;
    const double focal = (width / 2.0) / std::tan(settings.FieldOfView * kDegree / 2);
    const double sinPitch = std::sin(settings.Pitch * kDegree), cosPitch = std::cos(settings.Pitch * kDegree);
    ViewRays rays;
    rays.Longitude.resize(static_cast<size_t>(width) * height);
    rays.Row.resize(rays.Longitude.size());
    size_t i = 0;
    for (int v = 0; v < height; ++v) {
        // Right, up and forward of the camera, then turned up by the pitch.
        const double up = (height / 2.0) - (v + 0.5);
        const double lifted = up * cosPitch + focal * sinPitch;
        const double forward = focal * cosPitch - up * sinPitch;
        for (int u = 0; u < width; ++u, ++i) {
            const double right = (u + 0.5) - (width / 2.0);
            const double longitude = std::atan2(right, forward);
            const double latitude = std::atan2(lifted, std::hypot(right, forward));
            rays.Longitude[i] = static_cast<float>(longitude / kDegree);
            rays.Row[i] = static_cast<float>(0.5 - latitude / std::numbers::pi);
        }
    }
    return rays;
}

bool SameRays(const ViewSettings& a, const ViewSettings& b) {
    return a.Width == b.Width && a.Height == b.Height && a.FieldOfView == b.FieldOfView && a.Pitch == b.Pitch;
}

}  // namespace

double FacingHeading(int facing) {
    return Wrap360(45.0 * facing);
}

double ColumnOfHeading(double heading, double northColumn) {
    return Wrap360(northColumn + heading);
}

ColumnSpan ViewSpan(int facing, const ViewSettings& settings) {
    // At the view's middle row the edge rays are turned up by the pitch,
    // which widens their longitude.
    const double half =
        std::atan(std::tan(settings.FieldOfView * kDegree / 2) / std::cos(settings.Pitch * kDegree)) / kDegree;
    const double centre = ColumnOfHeading(FacingHeading(facing), settings.NorthColumn);
    return {Wrap360(centre - half), Wrap360(centre + half)};
}

PanoramaNorth ChooseNorth(const PanoramaInfo& info, std::optional<double> authorColumn) {
    if (authorColumn) return {Wrap360(*authorColumn), NorthSource::Author, false};
    if (info.NorthColumn) return {Wrap360(*info.NorthColumn), info.North, info.MagneticNorth};
    return {};
}

std::string DescribeNorth(const PanoramaNorth& north) {
    const std::string column = FormatPlainNumber(std::round(north.Column * 100) / 100) + " degrees from the left edge";
    switch (north.Source) {
        case NorthSource::Heading: return column + ", from the heading the picture records";
        case NorthSource::Direction:
            return column + ", from the picture's image direction" +
                   (north.Magnetic ? " (magnetic north, used as recorded)" : "");
        case NorthSource::Author: return column + ", as given";
        case NorthSource::Unknown: break;
    }
    return "the left edge of the picture (it does not say where north is)";
}

bool LooksLikePanorama(const PanoramaInfo& info) {
    return info.Readable && (info.MarkedEquirectangular || info.TwoToOne);
}

PanoramaInfo PanoramaInfoOf(const PhotoFile& file) {
    PanoramaInfo info;
    if (!file.Record.Readable || !file.Jpeg || file.Width <= 0 || file.Height <= 0) return info;
    info.Readable = true;
    info.Width = file.Width;
    info.Height = file.Height;
    info.MarkedEquirectangular = file.MarkedEquirectangular;
    info.TwoToOne = std::abs(info.Width - 2.0 * info.Height) <= 0.01 * info.Width;
    // Either heading is that of the picture's centre column.
    if (file.PoseHeading) {
        info.NorthColumn = Wrap360(180 - *file.PoseHeading);
        info.North = NorthSource::Heading;
    } else if (file.Record.Direction) {
        info.NorthColumn = Wrap360(180 - *file.Record.Direction);
        info.North = NorthSource::Direction;
        info.MagneticNorth = file.Record.MagneticDirection;
    }
    return info;
}

PanoramaInfo ReadPanoramaInfo(const Text& path) {
    const std::string systemPath = SystemPath(path);
    const std::string name = FileNameOf(path);
    PanoramaInfo info;
    if (!IsRegularFile(systemPath)) {
        info.Problem = name + " cannot be read.";
    } else if (!StartsLikeJpeg(systemPath)) {
        info.Problem = name + " is not a JPEG picture.";
    } else {
        info = PanoramaInfoOf(ReadPhotoFile(path));
        if (!info.Readable) info.Problem = "The size of " + name + " cannot be read.";
    }
    return info;
}

struct Panorama::Impl {
    Image picture;     // decoded, with kMargin pixels around it, in memory
    int width = 0;
    int height = 0;
    // Smaller copies for views much smaller than the picture, by shrink
    // factor, and the rays of the last view settings.
    mutable std::mutex lock;
    mutable std::map<int, Image> shrunk;
    mutable std::optional<ViewSettings> raysFor;
    mutable ViewRays rays;

    // The picture (with margins) to sample a view from, with its size
    // without margins: shrunk when a view pixel would cover two picture
    // pixels or more, so that sampling does not skip detail.
    VipsImage* SourceFor(const ViewSettings& settings, int& sourceWidth, int& sourceHeight) const;
    Image View(int facing, const ViewSettings& settings) const;
};

VipsImage* Panorama::Impl::SourceFor(const ViewSettings& settings, int& sourceWidth, int& sourceHeight) const {
    const double pixelsPerViewPixel = (settings.FieldOfView / 360.0 * width) / settings.Width;
    const int factor = std::clamp(static_cast<int>(pixelsPerViewPixel), 1, 16);
    sourceWidth = width;
    sourceHeight = height;
    if (factor == 1) return picture.get();
    Image& copy = shrunk[factor];
    if (!copy) {
        Image inner = Run([&](VipsImage** out) { return vips_crop(picture.get(), out, kMargin, kMargin, width, height, nullptr); });
        Image small;
        if (inner)
            small = Run([&](VipsImage** out) {
                return vips_resize(inner.get(), out, 1.0 / factor, "kernel", VIPS_KERNEL_LANCZOS3, nullptr);
            });
        Image framed = small ? WithMargins(small.get()) : nullptr;
        if (framed) copy = InMemory(framed.get());
        if (!copy) {
            shrunk.erase(factor);
            return picture.get();
        }
    }
    sourceWidth = copy->Xsize - 2 * kMargin;
    sourceHeight = copy->Ysize - 2 * kMargin;
    return copy.get();
}

Image Panorama::Impl::View(int facing, const ViewSettings& settings) const {
    if (!picture || settings.Width < 1 || settings.Height < 1 || settings.Width > MaxViewSide ||
        settings.Height > MaxViewSide || facing < 0 || facing > 7)
        return nullptr;
    std::lock_guard guard(lock);
    if (!raysFor || !SameRays(*raysFor, settings)) {
        rays = TraceView(settings);
        raysFor = settings;
    }
    int sourceWidth = 0, sourceHeight = 0;
    VipsImage* source = SourceFor(settings, sourceWidth, sourceHeight);
    // Picture coordinates of each view pixel (pixel centres at .5), inside
    // the margins.
    const double centre = ColumnOfHeading(FacingHeading(facing), settings.NorthColumn);
    const double columnsPerDegree = sourceWidth / 360.0;
    std::vector<float> index(rays.Longitude.size() * 2);
    for (size_t i = 0; i < rays.Longitude.size(); ++i) {
        double x = (centre + rays.Longitude[i]) * columnsPerDegree;
        x = std::fmod(x, sourceWidth);
        if (x < 0) x += sourceWidth;
        const double y = std::clamp(static_cast<double>(rays.Row[i]) * sourceHeight, 0.0, static_cast<double>(sourceHeight));
        index[2 * i] = static_cast<float>(x - 0.5 + kMargin);
        index[2 * i + 1] = static_cast<float>(y - 0.5 + kMargin);
    }
    Image map(vips_image_new_from_memory(index.data(), index.size() * sizeof(float), settings.Width, settings.Height,
                                         2, VIPS_FORMAT_FLOAT));
    if (!map) return nullptr;
    VipsInterpolate* bicubic = vips_interpolate_new("bicubic");
    Image view = Run([&](VipsImage** out) {
        return vips_mapim(source, out, map.get(), "interpolate", bicubic, "extend", VIPS_EXTEND_COPY, nullptr);
    });
    g_object_unref(bicubic);
    // The index lives on this stack: the view is made now, while it does.
    if (view) view = InMemory(view.get());
    return view;
}

Panorama::Panorama() = default;

Panorama::~Panorama() {
    delete impl_;
}

Panorama::Panorama(Panorama&& other) noexcept : impl_(other.impl_), problem_(std::move(other.problem_)) {
    other.impl_ = nullptr;
}

Panorama& Panorama::operator=(Panorama&& other) noexcept {
    if (this != &other) {
        delete impl_;
        impl_ = other.impl_;
        other.impl_ = nullptr;
        problem_ = std::move(other.problem_);
    }
    return *this;
}

int Panorama::Width() const {
    return impl_ ? impl_->width : 0;
}

int Panorama::Height() const {
    return impl_ ? impl_->height : 0;
}

bool Panorama::Open(const Text& path) {
    delete impl_;
    impl_ = nullptr;
    problem_.clear();
    const std::string systemPath = SystemPath(path);
    const std::string name = FileNameOf(path);
    if (!IsRegularFile(systemPath)) {
        problem_ = name + " cannot be read.";
        return false;
    }
    if (!StartsLikeJpeg(systemPath)) {
        problem_ = name + " is not a JPEG picture.";
        return false;
    }
    if (!StartVips()) {
        problem_ = "Pictures cannot be decoded: the picture library could not be started.";
        return false;
    }
    Image loaded = Run([&](VipsImage** out) {
        return vips_jpegload(systemPath.c_str(), out, "access", VIPS_ACCESS_SEQUENTIAL, "fail_on",
                             VIPS_FAIL_ON_TRUNCATED, nullptr);
    });
    if (!loaded) {
        VipsMessage();
        problem_ = name + " is not a JPEG picture that can be read.";
        return false;
    }
    const std::uint64_t pixels = static_cast<std::uint64_t>(loaded->Xsize) * loaded->Ysize;
    if (pixels > MaxPanoramaPixels) {
        problem_ = name + " is " + std::to_string(loaded->Xsize) + " x " + std::to_string(loaded->Ysize) +
                   " pixels, more than the " + std::to_string(MaxPanoramaPixels / 1000000) +
                   " million pixels that can be held in memory to cut views from.";
        return false;
    }
    Image rgb = AsRgb(std::move(loaded));
    Image framed = rgb ? WithMargins(rgb.get()) : nullptr;
    Image decoded = framed ? InMemory(framed.get()) : nullptr;
    if (!decoded) {
        const std::string detail = VipsMessage();
        const bool truncated = detail.find("runcated") != std::string::npos || detail.find("remature") != std::string::npos;
        problem_ = truncated ? name + " is cut short: the picture in it is incomplete."
                             : name + " is damaged: the picture in it cannot be decoded.";
        return false;
    }
    impl_ = new Impl;
    impl_->width = decoded->Xsize - 2 * kMargin;
    impl_->height = decoded->Ysize - 2 * kMargin;
    impl_->picture = std::move(decoded);
    return true;
}

std::vector<unsigned char> Panorama::ViewPixels(int facing, const ViewSettings& settings) const {
    if (!impl_) return {};
    Image view = impl_->View(facing, settings);
    if (!view) {
        VipsMessage();
        return {};
    }
    return PixelsOf(view.get());
}

std::vector<unsigned char> Panorama::StripPixels(int width, int& height) const {
    height = 0;
    if (!impl_ || width < 1 || width > MaxViewSide) return {};
    std::lock_guard guard(impl_->lock);
    const double scale = static_cast<double>(width) / impl_->width;
    Image inner = Run([&](VipsImage** out) {
        return vips_crop(impl_->picture.get(), out, kMargin, kMargin, impl_->width, impl_->height, nullptr);
    });
    Image strip = inner ? Run([&](VipsImage** out) { return vips_resize(inner.get(), out, scale, nullptr); }) : nullptr;
    if (!strip || strip->Xsize != width) {
        VipsMessage();
        return {};
    }
    height = strip->Ysize;
    return PixelsOf(strip.get());
}

bool Panorama::WriteView(int facing, const ViewSettings& settings, const std::string& systemPath) {
    problem_.clear();
    const std::string name = FileNameOf(TourPathFromSystem(systemPath));
    Image view = impl_ ? impl_->View(facing, settings) : nullptr;
    void* buffer = nullptr;
    size_t size = 0;
    if (!view || vips_jpegsave_buffer(view.get(), &buffer, &size, "Q", std::clamp(settings.Quality, 1, 100),
                                      "optimize_coding", TRUE, "strip", TRUE, nullptr) != 0) {
        VipsMessage();
        problem_ = "The view for " + name + " could not be made.";
        return false;
    }
    std::ofstream file(systemPath, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(buffer), static_cast<std::streamsize>(size));
    file.close();
    g_free(buffer);
    if (!file) {
        problem_ = name + " could not be written.";
        return false;
    }
    return true;
}

}  // namespace roamlet
