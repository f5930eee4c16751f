// The settings store kept in memory.
#include "app/platform/settings_store.h"

namespace roamlet {

std::string MemorySettingsStore::ReadSetting(const std::string& section, const std::string& key) {
    auto found = values_.find({section, key});
    return found == values_.end() ? std::string() : found->second;
}

void MemorySettingsStore::WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                                       bool deleteIfEmpty) {
    // With deleteIfEmpty, an empty value removes the key; otherwise the empty string is stored.
    if (value.empty() && deleteIfEmpty)
        values_.erase({section, key});
    else
        values_[{section, key}] = value;
}

void MemorySettingsStore::DeleteSetting(const std::string& section, const std::string& key) {
    // A non-empty key removes only that one (section, key) pair.
    if (!key.empty()) {
        values_.erase({section, key});
        return;
    }
    // An empty key removes every key of the section, since the map is keyed by the pair (section,
    // key).
    std::erase_if(values_, [&](const auto& entry) { return entry.first.first == section; });
}

}  // namespace roamlet
