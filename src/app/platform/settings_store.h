// The per-user settings store: application, section and key, every value a
// text. A missing key reads as "". Failures are never reported.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace roamlet {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string ReadSetting(const std::string& section, const std::string& key) = 0;
    // With deleteIfEmpty, an empty value deletes the key.
    virtual void WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                              bool deleteIfEmpty = true) = 0;
    // An empty key deletes the whole section.
    virtual void DeleteSetting(const std::string& section, const std::string& key = {}) = 0;
};

// Kept in memory; used by the command-line tool and the tests.
class MemorySettingsStore : public SettingsStore {
public:
    std::string ReadSetting(const std::string& section, const std::string& key) override;
    void WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                      bool deleteIfEmpty = true) override;
    void DeleteSetting(const std::string& section, const std::string& key = {}) override;

    const std::map<std::pair<std::string, std::string>, std::string>& values() const { return values_; }

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

}  // namespace roamlet
