// EXIF reading through libexiv2.
#include "photos/photo_metadata.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

// libexiv2 0.27 hands out its images in std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

#include "app/platform/system_paths.h"
#include "model/values.h"
#include "photos/photo_file.h"

namespace roamlet {

namespace {

// A null result stands for an absent key. The callers pass it straight on, because Number and
// Ascii both answer a null datum with no value.
const Exiv2::Exifdatum* Find(const Exiv2::ExifData& exif, const char* key) {
    auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? nullptr : &*found;
}

// The value as the file stores it: GPS positions and directions are
// unsigned rationals, whose numerators above 2^31 the library's
// toRational would turn negative.
std::optional<double> Number(const Exiv2::Exifdatum* datum, long index = 0) {
    // An index past the stored count gives no value. A latitude stored with degrees only has no
    // minutes at index 1, and Coordinate then counts them as 0.
    if (!datum || datum->count() <= index) return std::nullopt;
    if (const auto* unsignedValue = dynamic_cast<const Exiv2::URationalValue*>(&datum->value())) {
        const Exiv2::URational r = unsignedValue->value_.at(static_cast<size_t>(index));
        // A zero denominator gives no value rather than an infinite or undefined quotient.
        if (r.second == 0) return std::nullopt;
        return static_cast<double>(r.first) / r.second;
    }
    // Other value types, such as signed rationals and integers, go through the library's own
    // conversion.
    const Exiv2::Rational r = datum->toRational(index);
    if (r.second == 0) return std::nullopt;
    return static_cast<double>(r.first) / r.second;
}

std::string Ascii(const Exiv2::Exifdatum* datum) {
    if (!datum) return {};
    std::string text = datum->toString();
    while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.pop_back();
    return text;
}

// Degrees, minutes and seconds with the hemisphere letter that makes them negative.
std::optional<double> Coordinate(const Exiv2::ExifData& exif, const char* key, const char* refKey, char negative) {
    const Exiv2::Exifdatum* datum = Find(exif, key);
    const auto degrees = Number(datum, 0);
    if (!degrees) return std::nullopt;
    // For example, 48, 51 and 30 give 48 + 51/60 + 30/3600 = 48.858333. Missing minutes or seconds
    // count as zero.
    const double value = *degrees + Number(datum, 1).value_or(0) / 60 + Number(datum, 2).value_or(0) / 3600;
    if (!std::isfinite(value)) return std::nullopt;
    const std::string ref = Ascii(Find(exif, refKey));
    // The letter is matched in either case ('S' or 's'). A missing reference leaves the value
    // positive, so 48.86 with "S" gives -48.86.
    return !ref.empty() && (ref[0] == negative || ref[0] == negative + ('a' - 'A')) ? -value : value;
}

// The library's own warnings about odd files would go to the standard error.
void MuteLibraryWarnings() {
    // A function-local static is initialised once per process, so the log level is set only on the
    // first read, even with concurrent callers.
    static const bool muted = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    (void)muted;
}

bool IsJpegName(const std::filesystem::path& path) {
    // Lower-casing makes ".JPG" and ".Jpeg" match too.
    const std::string extension = ToLower(path.extension().string());
    return extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

PhotoFile ReadPhotoFile(const Text& path) {
    PhotoFile file;
    PhotoRecord& record = file.Record;
    record.File = path;
    const std::string systemPath = SystemPath(path);
    // Readable stays false on every early return, while File is already set.
    record.Readable = false;
    MuteLibraryWarnings();
    if (!IsRegularFile(systemPath)) return file;
    try {
        auto image = Exiv2::ImageFactory::open(systemPath, false);
        if (!image.get()) return file;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        // Readable is set before the fields are filled. If a later call throws, the catch clauses
        // reset it, but fields already filled keep their values.
        record.Readable = true;
        record.Latitude = Coordinate(exif, "Exif.GPSInfo.GPSLatitude", "Exif.GPSInfo.GPSLatitudeRef", 'S');
        record.Longitude = Coordinate(exif, "Exif.GPSInfo.GPSLongitude", "Exif.GPSInfo.GPSLongitudeRef", 'W');
        // Out-of-range values are dropped rather than clamped, so a latitude of 95 becomes empty.
        if (record.Latitude && std::fabs(*record.Latitude) > 90) record.Latitude.reset();
        if (record.Longitude && std::fabs(*record.Longitude) > 180) record.Longitude.reset();
        record.Direction = Number(Find(exif, "Exif.GPSInfo.GPSImgDirection"));
        if (record.Direction && !std::isfinite(*record.Direction)) record.Direction.reset();
        const std::string directionRef = Ascii(Find(exif, "Exif.GPSInfo.GPSImgDirectionRef"));
        // Only a reference starting with 'M' or 'm' counts as magnetic. A missing or other
        // reference leaves MarkedDirection false.
        record.MagneticDirection = !directionRef.empty() && (directionRef[0] == 'M' || directionRef[0] == 'm');
        record.Taken = Ascii(Find(exif, "Exif.Photo.DateTimeOriginal"));
        // Exif.Image.DateTime is the fallback only when DateTimeOriginal is absent or blank after
        // trimming.
        if (record.Taken.empty()) record.Taken = Ascii(Find(exif, "Exif.Image.DateTime"));
        if (const Exiv2::Exifdatum* orientation = Find(exif, "Exif.Image.Orientation");
            orientation && orientation->count() > 0) {
            const long value = orientation->toLong(0);
            // Values outside 1 to 8 leave Orientation at its default.
            if (value >= 1 && value <= 8) record.Orientation = static_cast<int>(value);
        }
        // Jpeg comes from the library's detected type, not the file name.
        file.Jpeg = image->mimeType() == "image/jpeg";
        file.Width = image->pixelWidth();
        file.Height = image->pixelHeight();
        const Exiv2::XmpData& xmp = image->xmpData();
        auto text = [&](const char* key) -> std::string {
            const auto found = xmp.findKey(Exiv2::XmpKey(key));
            return found == xmp.end() ? std::string() : Trim(found->toString());
        };
        file.MarkedEquirectangular = EqualsNoCase(text("Xmp.GPano.ProjectionType"), "equirectangular");
        double heading = 0;
        // PoseHeading stays empty unless the trimmed text parses as a finite number.
        if (IsNumber(text("Xmp.GPano.PoseHeadingDegrees"), &heading) && std::isfinite(heading))
            file.PoseHeading = heading;
    } catch (const Exiv2::AnyError&) {
        record.Readable = false;
    } catch (const std::exception&) {
        record.Readable = false;
    }
    return file;
}

PhotoRecord ReadPhotoMetadata(const Text& path) {
    PhotoFile file = ReadPhotoFile(path);
    // Panorama is decided here, after the whole file is read, from the facts PanoramaInfoOf
    // gathers.
    file.Record.Panorama = LooksLikePanorama(PanoramaInfoOf(file));
    return file.Record;
}

std::vector<Text> ListPhotoFiles(const Text& folder, bool recursive) {
    namespace fs = std::filesystem;
    std::vector<Text> files;
    // One error code serves both construction and every increment. The first error ends the walk
    // and keeps the files gathered so far.
    std::error_code error;
    const fs::path root(SystemPath(folder));
    auto consider = [&](const fs::directory_entry& entry) {
        // Per-entry errors are ignored, so an entry whose type cannot be read is skipped.
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && IsJpegName(entry.path()))
            files.push_back(TourPathFromSystem(entry.path().string()));
    };
    if (recursive) {
        // Subfolders that cannot be opened are skipped instead of ending the walk.
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error))
            consider(*it);
    } else {
        for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) consider(*it);
    }
    // Sorting makes the order independent of the order the directory returns entries in.
    std::ranges::sort(files);
    return files;
}

std::vector<PhotoRecord> ReadFolderPhotos(const Text& folder, bool recursive) {
    std::vector<PhotoRecord> photos;
    // Files are read one after another, and an unreadable file still adds a record with Readable
    // false.
    for (const Text& file : ListPhotoFiles(folder, recursive)) photos.push_back(ReadPhotoMetadata(file));
    return photos;
}

}  // namespace roamlet

#pragma GCC diagnostic pop
