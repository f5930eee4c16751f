/*
 * Finds the bookmark stores under the home folder and reads each one: Firefox profiles listed in
 * "profiles.ini" in three possible folders, Chromium-family profiles in seven possible folders,
 * and "Favorites" or "Favourites" folders. Then it reads the files and folders the user chose.
 * Each read goes through Add, which puts either the filled source or its error into the
 * BookmarkLoad, so one damaged store does not stop the others. A store whose file or folder is
 * absent is skipped before any read, so it adds neither a source nor an error.
 */
#include "ui/bookmarks/bookmark_sources.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "bookmarks/bookmark_readers.h"

namespace roamlet {

namespace {

// Firefox lists its profiles in "profiles.ini"; a relative path is taken
// from the folder of that file.
QStringList FirefoxProfiles(const QString& firefoxFolder) {
    QStringList profiles;
    const QString ini = QDir(firefoxFolder).filePath(QStringLiteral("profiles.ini"));
    if (!QFileInfo(ini).isFile()) return profiles;
    QSettings settings(ini, QSettings::IniFormat);
    // Only groups named "Profile…" describe profiles, so other sections of the file are passed
    // over.
    for (const QString& group : settings.childGroups()) {
        if (!group.startsWith(QLatin1String("Profile"))) continue;
        settings.beginGroup(group);
        const QString path = settings.value(QStringLiteral("Path")).toString();
        // A missing "IsRelative" counts as relative, so "Path=abc.default" becomes
        // "<firefoxFolder>/abc.default".
        const bool relative = settings.value(QStringLiteral("IsRelative"), 1).toInt() != 0;
        settings.endGroup();
        if (path.isEmpty()) continue;
        const QString full = relative ? QDir(firefoxFolder).filePath(path) : path;
        // Two groups naming the same folder give a single profile, so its database is read once.
        if (!profiles.contains(full)) profiles.push_back(full);
    }
    return profiles;
}

struct ChromiumBrowser {
    const char* Name;
    const char* Folder;   // under the home folder
};

// One browser name can have several folders, so two sources may both be shown as "Chromium
// (Default)" while their Origin differs.
constexpr ChromiumBrowser ChromiumBrowsers[] = {
    {"Chromium", ".config/chromium"},
    {"Google Chrome", ".config/google-chrome"},
    {"Brave", ".config/BraveSoftware/Brave-Browser"},
    {"Microsoft Edge", ".config/microsoft-edge"},
    {"Chromium", "snap/chromium/common/chromium"},
    {"Chromium", ".var/app/org.chromium.Chromium/config/chromium"},
    {"Brave", ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"},
};

constexpr const char* FirefoxFolders[] = {
    ".mozilla/firefox",
    "snap/firefox/common/.mozilla/firefox",
    ".var/app/org.mozilla.firefox/.mozilla/firefox",
};

void Add(BookmarkLoad& load, BookmarkSource source, bool ok, const std::string& error) {
    if (ok) load.Sources.push_back(std::move(source));
    else load.Errors.push_back(error);
}

void AddFirefox(BookmarkLoad& load, const QString& home) {
    for (const char* folder : FirefoxFolders) {
        for (const QString& profile : FirefoxProfiles(QDir(home).filePath(QLatin1String(folder)))) {
            const QString places = QDir(profile).filePath(QStringLiteral("places.sqlite"));
            // A profile without "places.sqlite" is skipped without an error.
            if (!QFileInfo(places).isFile()) continue;
            BookmarkSource source;
            source.Name = QStringLiteral("Firefox (%1)").arg(QFileInfo(profile).fileName()).toStdString();
            source.Origin = places.toStdString();
            std::string error;
            const bool ok = ReadFirefoxPlaces(source.Origin, source, error);
            Add(load, std::move(source), ok, error);
        }
    }
}

void AddChromium(BookmarkLoad& load, const QString& home) {
    for (const ChromiumBrowser& browser : ChromiumBrowsers) {
        const QDir dir(QDir(home).filePath(QLatin1String(browser.Folder)));
        if (!dir.exists()) continue;
        // "Default" always comes first, then the "Profile *" folders in name order, so "Profile
        // 10" sorts before "Profile 2".
        QStringList profiles{QStringLiteral("Default")};
        profiles += dir.entryList({QStringLiteral("Profile *")}, QDir::Dirs, QDir::Name);
        for (const QString& profile : profiles) {
            const QString file = dir.filePath(profile + QStringLiteral("/Bookmarks"));
            if (!QFileInfo(file).isFile()) continue;
            BookmarkSource source;
            source.Name = QStringLiteral("%1 (%2)").arg(QLatin1String(browser.Name), profile).toStdString();
            source.Origin = file.toStdString();
            std::string error;
            const bool ok = ReadChromiumBookmarks(source.Origin, source, error);
            Add(load, std::move(source), ok, error);
        }
    }
}

}  // namespace

BookmarkLocations DefaultBookmarkLocations() {
    BookmarkLocations locations;
    // HtmlFiles and ShortcutFolders stay empty; the caller adds the user's choices.
    locations.Home = QDir::homePath();
    return locations;
}

bool LoadChosenBookmarks(const QString& path, BookmarkLoad& load) {
    BookmarkSource source;
    std::string error;
    const bool ok = ReadBookmarksAt(path.toStdString(), source, error);
    Add(load, std::move(source), ok, error);
    // The result is true exactly when the source went into load.Sources rather than load.Errors.
    return ok;
}

BookmarkLoad LoadBookmarkSources(const BookmarkLocations& locations) {
    BookmarkLoad load;
    // With no home folder, only the files and folders the user chose are read.
    if (!locations.Home.isEmpty()) {
        AddFirefox(load, locations.Home);
        AddChromium(load, locations.Home);
        // Both spellings are tried, so a home folder holding both yields two sources.
        for (const char* name : {"Favorites", "Favourites"}) {
            const QString folder = QDir(locations.Home).filePath(QLatin1String(name));
            if (QFileInfo(folder).isDir()) LoadChosenBookmarks(folder, load);
        }
    }
    for (const QString& file : locations.HtmlFiles) LoadChosenBookmarks(file, load);
    for (const QString& folder : locations.ShortcutFolders) LoadChosenBookmarks(folder, load);
    return load;
}

}  // namespace roamlet
