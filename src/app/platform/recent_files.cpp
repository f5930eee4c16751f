// The recent-files list and its File menu captions.
#include "app/platform/recent_files.h"

#include "app/platform/settings_store.h"
#include "model/values.h"

namespace roamlet {

namespace {

std::string RecentKey(size_t n) { return "Recent File " + std::to_string(n); }

}  // namespace

bool AddRecentFile(RecentFiles& recent, const std::string& path, SettingsStore* store) {
    if (path.empty()) return false;
    size_t found = recent.Entries.size();
    for (size_t n = 0; n < recent.Entries.size(); ++n) {
        if (EqualsNoCase(recent.Entries[n], path)) {
            found = n;
            break;
        }
    }
    // A path already at the top changes nothing and writes nothing.
    if (found == 0) return false;
    // The entries above the old place (or all of them) move down by one.
    for (size_t n = std::min(found, recent.Entries.size() - 1); n >= 1; --n) {
        recent.Entries[n] = recent.Entries[n - 1];
        if (store) store->WriteSetting("General", RecentKey(n), recent.Entries[n]);
    }
    recent.Entries[0] = path;
    if (store) store->WriteSetting("General", RecentKey(0), path);
    return true;
}

void LoadRecentFiles(RecentFiles& recent, SettingsStore& store) {
    recent = RecentFiles{};
    // Keys are read from the last to the first, so each AddRecentFile pushes onto the top and
    // "Recent File 0" ends first. Empty keys are skipped, so gaps close, and duplicates collapse
    // into one entry.
    for (size_t n = recent.Entries.size(); n-- > 0;) {
        std::string path = Trim(store.ReadSetting("General", RecentKey(n)));
        if (!path.empty()) AddRecentFile(recent, path, nullptr);
    }
}

std::array<std::string, 4> RecentMenuCaptions(const RecentFiles& recent) {
    std::array<std::string, 4> captions{};
    // The folder of entry 0 is stripped from every caption, entry 0's own included.
    std::string folder = FolderOf(recent.Entries[0]);
    for (size_t n = 0; n < captions.size(); ++n) {
        std::string entry = recent.Entries[n];
        if (entry.empty()) continue;
        // Only a whole folder is left out, so the entry keeps its separator.
        if (!folder.empty() && entry.size() > folder.size() && EqualsNoCase(entry.substr(0, folder.size()), folder) &&
            (entry[folder.size()] == '/' || entry[folder.size()] == '\\'))
            entry.erase(0, folder.size());
        std::string shown;
        for (char c : entry) {
            shown += c;
            // A single "&" marks a menu access key, so a literal one is doubled.
            if (c == '&') shown += '&';
        }
        // Entry 0 becomes "&1 name", giving key 1.
        captions[n] = "&" + std::to_string(n + 1) + " " + shown;
    }
    return captions;
}

}  // namespace roamlet
