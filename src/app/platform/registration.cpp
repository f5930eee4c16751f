// The version rule of the file-type registration.
#include "app/platform/registration.h"

#include <limits>

#include "model/app_info.h"
#include "app/platform/settings_store.h"
#include "model/values.h"

namespace roamlet {

RegistrationSwitch ParseRegistrationSwitch(const std::string& commandLine) {
    RegistrationSwitch result;
    result.Unregister = EqualsNoCase(commandLine, "/UnRegServer");
    // Both switches mean the program ends without opening a window.
    result.EndNow = result.Unregister || EqualsNoCase(commandLine, "/RegServer");
    return result;
}

std::string RegisteredVersionText() { return AppName(2); }

bool RegisterFileType(SettingsStore& store, bool unregister, const std::function<void(bool)>& desktop) {
    const std::string running = RegisteredVersionText();
    const double runningValue = ParseNumber(running, 0, 0, std::numeric_limits<double>::max());
    const double stored =
        ParseNumber(store.ReadSetting("App", "Registered"), 0, 0, std::numeric_limits<double>::max());
    // With running 2.0 and stored 1.5, registering goes on and unregistering is refused; with
    // stored 2.0 it is the other way round.
    if (unregister ? runningValue > stored : runningValue <= stored) return false;
    // The platform's part runs before the store is touched.
    if (desktop) desktop(unregister);
    if (unregister) {
        // Unregistering clears these whole sections, the recent files and the window settings with
        // them.
        for (const char* section : {"App", "General", "Main Form", "Preferences"}) store.DeleteSetting(section);
    } else {
        store.WriteSetting("App", "Registered", running);
    }
    return true;
}

}  // namespace roamlet
