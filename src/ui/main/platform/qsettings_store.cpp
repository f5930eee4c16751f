/*
 * Maps a section and key to the QSettings path "section/key" and converts every text between the
 * model's encoding and Qt on each call. The default constructor opens the native per-user store
 * named after the application title; the other opens an INI file.
 */
#include "ui/main/platform/qsettings_store.h"

#include "model/app_info.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

QString KeyPath(const std::string& section, const std::string& key) {
    return ToQString(section) + QLatin1Char('/') + ToQString(key);
}

}  // namespace

QSettingsStore::QSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, ToQString(AppTitle),
                                            ToQString(AppTitle))) {}

QSettingsStore::QSettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

std::string QSettingsStore::ReadSetting(const std::string& section, const std::string& key) {
    // An empty section or key names no setting, so reading it gives an empty text, just as reading
    // an absent setting does.
    if (section.empty() || key.empty()) return {};
    const QVariant value = settings_->value(KeyPath(section, key));
    return value.isValid() ? FromQString(value.toString()) : std::string();
}

void QSettingsStore::WriteSetting(const std::string& section, const std::string& key, const std::string& value,
                                  bool deleteIfEmpty) {
    if (section.empty() || key.empty()) return;
    // With deleteIfEmpty, an empty value removes the key instead of storing an empty text; a later
    // read still gives an empty text.
    if (value.empty() && deleteIfEmpty)
        settings_->remove(KeyPath(section, key));
    else
        settings_->setValue(KeyPath(section, key), ToQString(value));
}

void QSettingsStore::DeleteSetting(const std::string& section, const std::string& key) {
    if (section.empty()) return;
    // With no key the whole group is removed, and every key under it goes with it.
    settings_->remove(key.empty() ? ToQString(section) : KeyPath(section, key));
}

}  // namespace roamlet
