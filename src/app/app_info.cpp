// The application's name texts and data folder.
#include "app/app_info.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/system_paths.h"

#ifndef ROAMLET_SOURCE_DATA_DIR
#define ROAMLET_SOURCE_DATA_DIR "data"
#endif

namespace roamlet {

// Bits choose the parts: 1 the title, 2 " major.minor", 16 a revision part; AppRevision 1234 gives
// 1234/10 - 100 = 23, so ".23". Leading spaces are trimmed, so a name without the title starts
// with its number.
std::string AppName(int bits) {
    std::string name;
    if (bits & 1) name += AppTitle;
    if (bits & 2) name += " " + std::to_string(AppMajor) + "." + std::to_string(AppMinor);
    if (bits & 16) name += "." + std::to_string(AppRevision / 10 - 100);
    size_t begin = name.find_first_not_of(' ');
    return begin == std::string::npos ? std::string() : name.substr(begin);
}

std::string DefaultProgramFolder() {
    // A non-empty environment value wins; then a "data" folder beside the executable, then
    // ../share/roamlet; a link that cannot be read falls through to the built-in folder.
    if (const char* fromEnvironment = std::getenv("ROAMLET_DATA_DIR"); fromEnvironment && *fromEnvironment)
        return TourPathFromSystem(fromEnvironment);
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path folder = executable.parent_path();
        for (fs::path candidate : {folder / "data", folder / ".." / "share" / "roamlet"}) {
            if (fs::is_directory(candidate, error)) return TourPathFromSystem(candidate.lexically_normal().string());
        }
    }
    return ROAMLET_SOURCE_DATA_DIR;
}

}  // namespace roamlet
