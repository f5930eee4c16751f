// Where the program's data ("Buttons", "Roamlet.ico", "Roamlet Icon.gif",
// the help) lives. Both the editor and roamlet-cli ask this one place.
#pragma once

#include <string>

namespace roamlet {

// The data folder for a program at `executable` (a system path):
// `fromEnvironment` when it is not empty; PREFIX/share/roamlet when the
// program is installed as PREFIX/bin/NAME and that folder holds "Buttons";
// otherwise `sourceData`, the source tree's data folder of a build.
// The result is a tour path (Windows-1252).
std::string ProgramDataFolder(const std::string& executable, const std::string& fromEnvironment,
                              const std::string& sourceData);

// ProgramDataFolder for the running program, with $ROAMLET_DATA_DIR and the
// source tree's data folder this build was made from.
std::string DefaultProgramFolder();

}  // namespace roamlet
