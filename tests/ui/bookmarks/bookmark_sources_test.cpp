/*
 * Tests LoadBookmarkSources, which takes BookmarkLocations (a home folder plus chosen HTML files
 * and shortcut folders) and returns a BookmarkLoad holding the sources it could read and an error
 * text for each it could not. The first test lays out browser profiles under a fake home and
 * checks which are found, their names and their order. The others check that chosen paths are read
 * by their kind, that one failing store adds an error without stopping the rest, and that an empty
 * home yields nothing.
 */
#include "ui/bookmarks/bookmark_sources.h"

#include <gtest/gtest.h>

#include "bookmarks/bookmark_fixtures.h"

namespace roamlet {
namespace {

using test::TempFolder;
using test::WriteBytes;

QString Q(const std::string& path) { return QString::fromStdString(path); }

// A home folder with a Firefox profile named in profiles.ini, a Chromium
// profile, a damaged Chrome profile and a Favorites folder.
TEST(BookmarkSources, FindsEveryBrowserProfileUnderTheHomeFolder) {
    TempFolder home;
    const std::string firefox = home / ".mozilla/firefox";
    std::filesystem::create_directories(firefox + "/ab12.default-release");
    std::filesystem::create_directories(firefox + "/unused.profile");
    // Profile1 points at a folder that does not exist and unused.profile is not listed. Neither
    // shows up, and neither adds an error.
    WriteBytes(firefox + "/profiles.ini",
               "[Install1]\nDefault=ab12.default-release\n\n"
               "[Profile0]\nName=default-release\nIsRelative=1\nPath=ab12.default-release\n\n"
               "[Profile1]\nName=gone\nIsRelative=1\nPath=gone.profile\n");
    ASSERT_TRUE(test::WriteDatabase(firefox + "/ab12.default-release/places.sqlite", test::FirefoxPlacesSql()));
    std::filesystem::create_directories(home / ".config/chromium/Default");
    WriteBytes(home / ".config/chromium/Default/Bookmarks", test::ChromiumBookmarksJson());
    std::filesystem::create_directories(home / ".config/google-chrome/Profile 1");
    // The Chrome profile's file is cut-off JSON, so it becomes the one error rather than a source.
    WriteBytes(home / ".config/google-chrome/Profile 1/Bookmarks", "{\"roots\": {");
    std::filesystem::create_directories(home / "Favorites");
    WriteBytes(home / "Favorites/Harbour.url", "URL=http://harbour.example/");

    BookmarkLocations locations;
    locations.Home = Q(home.path());
    const BookmarkLoad load = LoadBookmarkSources(locations);
    std::vector<std::string> names;
    for (const BookmarkSource& source : load.Sources) names.push_back(source.Name);
    // Firefox, then Chromium, then Favorites, each Firefox and Chromium source named by its
    // browser and profile folder.
    EXPECT_EQ(names, (std::vector<std::string>{"Firefox (ab12.default-release)", "Chromium (Default)", "Favorites"}));
    ASSERT_EQ(load.Errors.size(), 1u);
    EXPECT_NE(load.Errors[0].find("google-chrome"), std::string::npos) << load.Errors[0];
}

TEST(BookmarkSources, ChosenFilesAndFoldersAreReadByWhatTheyAre) {
    TempFolder folder;
    WriteBytes(folder / "export.html", test::ExportedHtml());
    std::filesystem::create_directories(folder / "Shortcuts");
    WriteBytes(folder / "Shortcuts/Ferry.url", "url=http://ferry.example/");
    BookmarkLocations locations;
    // missing.html adds one error, while the HTML file and the shortcut folder still give two
    // sources.
    locations.HtmlFiles << Q(folder / "export.html") << Q(folder / "missing.html");
    locations.ShortcutFolders << Q(folder / "Shortcuts");
    const BookmarkLoad load = LoadBookmarkSources(locations);
    ASSERT_EQ(load.Sources.size(), 2u);
    EXPECT_EQ(load.Sources[0].Name, "export.html");
    // The export's single top folder is Walks.
    EXPECT_EQ(load.Sources[0].Root.Folders.size(), 1u);
    EXPECT_EQ(load.Sources[1].Root.Bookmarks.at(0).Address, "http://ferry.example/");
    EXPECT_EQ(load.Errors.size(), 1u);
}

TEST(BookmarkSources, AnEmptyHomeHasNone) {
    TempFolder home;
    BookmarkLocations locations;
    locations.Home = Q(home.path());
    const BookmarkLoad load = LoadBookmarkSources(locations);
    EXPECT_TRUE(load.Sources.empty());
    // With no browser folders present, nothing is found and nothing is reported as failing.
    EXPECT_TRUE(load.Errors.empty());
}

}  // namespace
}  // namespace roamlet
