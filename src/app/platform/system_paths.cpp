/*
 * Converts paths between the tour's Windows-1252 bytes and the system's UTF-8 names. SystemPath
 * probes the disk to choose, folder by folder, between the converted and the unconverted form.
 * TourPathFromSystem converts back only when the result round-trips, so SystemPath finds the same
 * file again. FullTourPath wraps both around std::filesystem.
 */
#include "app/platform/system_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/cp1252.h"

namespace roamlet {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string SystemPath(std::string_view path) {
    if (IsAscii(path)) return std::string(path);
    std::string utf8 = Cp1252ToUtf8(path);
    if (Exists(utf8)) return utf8;
    // Folder by folder: each part in the system's form where that exists,
    // else as its bytes stand where those exist ("Tür" written by this
    // system, holding a name from another one).
    std::string built;
    size_t start = 0;
    // The "<=" test and the break below let an empty last part through: "a/" gives "a", then "",
    // and ends as "a/". A leading "/" gives an empty first part.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        const std::string converted = built + Cp1252ToUtf8(part);
        std::string raw = built;
        raw += part;
        // The raw bytes win only when the converted name is missing and the raw one exists.
        built = IsAscii(part) || Exists(converted) || !Exists(raw) ? converted : raw;
        if (end == path.size()) break;
        built += '/';
        start = end + 1;
    }
    return built;
}

std::string TourPathFromSystem(std::string_view systemName) {
    if (IsAscii(systemName)) return std::string(systemName);
    std::string tour = Utf8ToCp1252(systemName);
    if (Cp1252ToUtf8(tour) == systemName) return tour;
    return std::string(systemName);
}

bool IsRegularFile(const std::string& systemPath) {
    struct stat st {};
    return ::stat(systemPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FullTourPath(std::string_view path) {
    if (path.empty()) return {};
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(SystemPath(path), ec);
    // When absolute fails the path comes back unchanged; when weakly_canonical fails, the
    // lexically normalised absolute path is used.
    if (ec) return std::string(path);
    std::filesystem::path canonical = std::filesystem::weakly_canonical(full, ec);
    return TourPathFromSystem((ec ? full.lexically_normal() : canonical).string());
}

}  // namespace roamlet
