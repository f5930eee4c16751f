// The command-line switches that register or remove the tour file type, and
// the version rule that decides whether this program may do it.
#pragma once

#include <functional>
#include <string>

namespace roamlet {

class SettingsStore;

struct RegistrationSwitch {
    bool Unregister = false;   // the command line is "/UnRegServer"
    bool EndNow = false;       // "/RegServer" or "/UnRegServer": no window
};
// The whole command line, compared without regard to case.
RegistrationSwitch ParseRegistrationSwitch(const std::string& commandLine);

// The running version as the store keeps it ("2.0").
std::string RegisteredVersionText();

// Registers only when this version is newer than the one recorded under
// "App"/"Registered"; unregisters only when it is not newer (so only a
// version that registered removes). When it goes on, `desktop` does the
// platform's part (it gets the unregister flag), then the store is updated:
// the version recorded, or the sections "App", "General", "Main Form" and
// "Preferences" deleted. Returns true when it went on.
bool RegisterFileType(SettingsStore& store, bool unregister, const std::function<void(bool)>& desktop);

}  // namespace roamlet
