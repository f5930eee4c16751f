// roamlet-cli: tour files from the command line.
#include <filesystem>
#include <iostream>

#include "app/system_paths.h"
#include "cli/commands.h"

namespace {

// The folder holding "Buttons": beside the program when installed, the
// source tree's data folder when run from a build.
std::string DefaultDataFolder() {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(program.parent_path() / "Buttons", ec)) return program.parent_path().string();
    return ROAMLET_SOURCE_DATA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    roamlet::cli::Context context{std::cout, std::cerr, roamlet::TourPathFromSystem(DefaultDataFolder())};
    return roamlet::cli::RunCli(arguments, context);
}
