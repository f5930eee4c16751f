// roamlet-cli import-links, run as the user would run it.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bookmarks/bookmark_fixtures.h"
#include "support/cli_runner.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

using test::CliResult;
using test::ReadBytes;
using test::RunCli;
using test::ShellQuote;
using test::TempFolder;
using test::WriteBytes;

// Copies the new_tour.vtr fixture into the given folder as tour.vtr and returns its path, so every
// import starts from the same tour.
std::string NewTour(const TempFolder& folder) {
    const std::string path = folder / "tour.vtr";
    WriteBytes(path, ReadBytes(std::string(ROAMLET_TOURFILE_DATA_DIR) + "/new_tour.vtr"));
    return path;
}

// options is appended with no separator, so a non-empty value must start with a space, as "
// --dry-run" does.
CliResult ImportLinks(const TempFolder& folder, const std::string& tour, const std::string& from,
                      const std::string& options = "") {
    return RunCli(folder, "import-links " + ShellQuote(tour) + " " + ShellQuote(from) + options);
}

// Each kind of store, named as the user has it, adds its bookmarks in the
// order the browser shows them and saves the tour before saying so.
TEST(CliImportLinks, ImportsEveryKindOfStoreAndSavesTheTour) {
    // The stores are written once. Each case then imports one of them into a fresh tour, so links
    // from one case cannot affect another.
    TempFolder stores;
    WriteBytes(stores / "Bookmarks", test::ChromiumBookmarksJson());
    WriteBytes(stores / "export.html", test::ExportedHtml());
    ASSERT_TRUE(test::WriteDatabase(stores / "places.sqlite", test::FirefoxPlacesSql()));
    std::filesystem::create_directories(stores / "Favorites/Boats");
    // Two shortcuts sit in the Favorites folder and its subfolder: one with a section line and
    // CRLF ends, one a bare URL line. Both must be imported, so the folder is read together with
    // its subfolders.
    WriteBytes(stores / "Favorites/Harbour.url", "[InternetShortcut]\r\nURL=http://harbour.example/\r\n");
    WriteBytes(stores / "Favorites/Boats/Ferry.url", "URL=http://ferry.example/");
    // Each expected output is one line per bookmark, name, tab and address, in the browser's
    // order, then the count imported.
    const std::pair<const char*, const char*> cases[] = {
        {"Bookmarks",
         "Harbour\thttps://harbour.example/\nCliff walk\thttps://walks.example/cliff\n"
         "mailto:office@harbour.example\toffice@harbour.example\n3 links imported.\n"},
        {"export.html",
         "Harbour & quay \xe2\x80\x93 caf\xc3\xa9\thttps://harbour.example/?a=1&b=2\n"
         "After the folder\thttps://after.example/\nCliff walk\thttps://walks.example/cliff\n"
         "Inner bookmark\thttps://inner.example/\n4 links imported.\n"},
        {"places.sqlite",
         "https://walks.example/cliff\thttps://walks.example/cliff\nFerry times\thttps://ferry.example/times\n"
         "Harbour & quay\thttps://harbour.example/\n3 links imported.\n"},
        {"Favorites", "Harbour\thttp://harbour.example/\nFerry\thttp://ferry.example/\n2 links imported.\n"},
    };
    for (const auto& [store, printed] : cases) {
        SCOPED_TRACE(store);
        TempFolder folder;
        const std::string tour = NewTour(folder);
        const CliResult r = ImportLinks(folder, tour, stores / store);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, printed);
        const std::string saved = ReadBytes(tour);
        EXPECT_NE(saved.find("<LINK>"), std::string::npos);
        // A save leaves a .bak copy of the tour beside it.
        EXPECT_TRUE(std::filesystem::exists(tour + ".bak"));
    }
}

// A dry run prints what would be imported and leaves the tour alone; a
// second import keeps the links the tour has and leaves those bookmarks out.
TEST(CliImportLinks, DryRunSavesNothingAndExistingLinksAreKept) {
    TempFolder folder;
    const std::string tour = NewTour(folder);
    const std::string before = ReadBytes(tour);
    // Two bookmarks share one name; the second is renamed Pier (2) rather than dropped.
    WriteBytes(folder / "export.html",
               "<DL><DT><A HREF=\"http://a.example/\">Pier</A><DT><A HREF=\"http://b.example/\">Pier</A>");
    CliResult r = ImportLinks(folder, tour, folder / "export.html", " --dry-run");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Pier\thttp://a.example/\nPier (2)\thttp://b.example/\n2 links to import (not saved).\n");
    EXPECT_EQ(ReadBytes(tour), before);

    // The real import adds both links, and once holds the tour after it.
    ASSERT_EQ(ImportLinks(folder, tour, folder / "export.html").exitCode, 0);
    const std::string once = ReadBytes(tour);
    // This is a new address under a name the tour already has. The bookmark is left out, so
    // nothing is imported and the tour file stays byte for byte the same.
    WriteBytes(folder / "again.html", "<DL><DT><A HREF=\"http://c.example/\">Pier</A>");
    r = ImportLinks(folder, tour, folder / "again.html");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0 links imported.\n");
    EXPECT_EQ(ReadBytes(tour), once);
}

// What is no store of bookmarks is refused with a message naming it; the
// tour is not touched, and a pipe or a device never blocks the command.
TEST(CliImportLinks, RefusesWhatIsNoBookmarksAndLeavesTheTour) {
    TempFolder folder;
    const std::string tour = NewTour(folder);
    const std::string before = ReadBytes(tour);
    // Opening a FIFO with no writer for reading would block, so the command must refuse it by its
    // type before reading.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    // The .html name hides a link to a device that never ends. The type check must follow the link
    // to the device.
    ASSERT_EQ(::symlink("/dev/zero", (folder / "zero.html").c_str()), 0);
    WriteBytes(folder / "notes.html", "<p>Nothing here</p>");
    // Bookmarks holds JSON cut short, and gone.html in the cases below is never created.
    WriteBytes(folder / "Bookmarks", "{\"roots\": ");
    const std::pair<const char*, const char*> cases[] = {
        {"fifo", "not a file but a device, a pipe or a socket"},
        {"zero.html", "not a file but a device, a pipe or a socket"},
        {"gone.html", "could not be read"},
        {"notes.html", "does not appear to be a bookmarks file"},
        {"Bookmarks", "is not a readable bookmarks file"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        const CliResult r = ImportLinks(folder, tour, folder / name);
        EXPECT_EQ(r.exitCode, 1);
        // Every refusal names the path given, exits 1 and prints nothing on standard output.
        EXPECT_NE(r.err.find(folder / name), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(ReadBytes(tour), before);
    }
}

}  // namespace
}  // namespace roamlet
