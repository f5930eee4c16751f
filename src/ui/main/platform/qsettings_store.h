// The per-user settings store over QSettings: organisation and application
// are the application title, sections are groups, every value a text
// (Windows-1252 in the model, stored as Unicode).
#pragma once

#include <QSettings>
#include <memory>

#include "app/platform/settings_store.h"

namespace roamlet {

class QSettingsStore : public SettingsStore {
public:
    // The user's own store.
    QSettingsStore();
    // An INI file at the given path (used by the tests).
    explicit QSettingsStore(const QString& iniPath);

    std::string ReadSetting(const std::string& section, const std::string& key) override;
    void WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                      bool deleteIfEmpty = true) override;
    void DeleteSetting(const std::string& section, const std::string& key = {}) override;

    // Writes pending changes to permanent storage.
    void Sync() { settings_->sync(); }

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace roamlet
