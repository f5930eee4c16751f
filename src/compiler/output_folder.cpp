/*
 * Checks a chosen destination folder against the tour's folder and the program's folder, and finds
 * or deletes the entries of a folder that are not folders. SameFolder compares after resolving
 * links, ignoring case and trailing slashes. Subfolders are never touched, and a listing error
 * ends the walk.
 */
#include "compiler/output_folder.h"

#include <filesystem>

#include "model/app_info.h"
#include "app/platform/system_paths.h"
#include "model/values.h"

namespace roamlet {

namespace fs = std::filesystem;

namespace {

// An empty path never matches; "/out/" and "/OUT" compare equal once the slash is dropped.
bool SameFolder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    const fs::path pa = fs::weakly_canonical(SystemPath(a), ec);
    const fs::path pb = fs::weakly_canonical(SystemPath(b), ec);
    std::string sa = pa.lexically_normal().string();
    std::string sb = pb.lexically_normal().string();
    while (sa.size() > 1 && sa.back() == '/') sa.pop_back();
    while (sb.size() > 1 && sb.back() == '/') sb.pop_back();
    return EqualsNoCase(sa, sb);
}

}  // namespace

std::string DestinationFolderRefusal(const std::string& destination, const std::string& tourFolder,
                                     const std::string& programFolder) {
    const std::string tail = "\r\nPlease choose or create a different folder.";
    // The tour's folder is checked first; an empty result means the destination is accepted.
    if (SameFolder(destination, tourFolder))
        return "It is not advisable to compile the tour into the same folder as the source files." + tail;
    if (SameFolder(destination, programFolder))
        return std::string("It is not advisable to compile the tour into the same folder as the ") + AppTitle +
               " application." + tail;
    return {};
}

bool FolderHasFiles(const std::string& folder) {
    std::error_code ec;
    // A listing error ends the loop, so an unreadable folder counts as having no files.
    for (fs::directory_iterator it(SystemPath(folder), ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_directory(ec)) return true;
    return false;
}

bool EmptyOutputFolder(const std::string& folder) {
    std::error_code ec;
    bool ok = true;
    for (fs::directory_iterator it(SystemPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (it->is_directory(entryError)) continue;   // a link to a folder is a folder here: kept
        // A failed removal is remembered, but the walk goes on deleting the other files.
        if (!fs::remove(it->path(), entryError) || entryError) ok = false;
    }
    return ok && !ec;
}

}  // namespace roamlet
