// The ten most recently used tour files and the File menu's captions.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace roamlet {

class SettingsStore;

struct RecentFiles {
    std::array<std::string, 10> Entries{};   // 0 the most recent; "" free
};

// Moves or inserts the path at the top. With store, each changed entry is
// written to "General"/"Recent File n" (an empty one deletes its key).
// Returns true when the list changed.
bool AddRecentFile(RecentFiles& recent, const std::string& path, SettingsStore* store);
void LoadRecentFiles(RecentFiles& recent, SettingsStore& store);
// Captions of the four File menu items ("" = hidden): "&" n, a space and
// the entry, without the folder of entry 0, every "&" doubled.
std::array<std::string, 4> RecentMenuCaptions(const RecentFiles& recent);

}  // namespace roamlet
