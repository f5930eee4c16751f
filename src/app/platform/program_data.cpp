// The program's data folder: the environment, the installed share folder or
// the source tree's data folder.
#include "app/platform/program_data.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/platform/system_paths.h"

#ifndef ROAMLET_SOURCE_DATA_DIR
#define ROAMLET_SOURCE_DATA_DIR "data"
#endif

namespace roamlet {

std::string ProgramDataFolder(const std::string& executable, const std::string& fromEnvironment,
                              const std::string& sourceData) {
    // The environment wins even when that folder does not exist; it is only converted to a tour
    // path.
    if (!fromEnvironment.empty()) return TourPathFromSystem(fromEnvironment);
    namespace fs = std::filesystem;
    if (!executable.empty()) {
        const fs::path folder = fs::path(executable).parent_path();
        // /usr/local/bin/roamlet leads to /usr/local/share/roamlet, which is used only if it holds
        // "Buttons".
        if (folder.filename() == "bin") {
            const fs::path installed = (folder.parent_path() / "share" / "roamlet").lexically_normal();
            std::error_code error;
            // The error_code overload makes an unreadable path count as "not a folder" instead of
            // throwing.
            if (fs::is_directory(installed / "Buttons", error)) return TourPathFromSystem(installed.string());
        }
    }
    return TourPathFromSystem(sourceData);
}

std::string DefaultProgramFolder() {
    const char* fromEnvironment = std::getenv("ROAMLET_DATA_DIR");
    std::error_code error;
    // /proc/self/exe links to the running executable; if it cannot be read, an empty path skips
    // the installed-folder test.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return ProgramDataFolder(error ? std::string() : executable.string(), fromEnvironment ? fromEnvironment : "",
                             ROAMLET_SOURCE_DATA_DIR);
}

}  // namespace roamlet
