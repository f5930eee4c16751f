/*
 * Checks the conversion between tour file names, held as Windows-1252 bytes, and the system's
 * UTF-8 names, along with the test for regular files. SystemPath consults the disk: it keeps the
 * raw bytes only when they alone name an existing file, and otherwise gives the UTF-8 form. Each
 * folder level is resolved on its own, so the tests create real files in a temporary folder before
 * asking.
 */
#include "app/platform/system_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace roamlet {
namespace {

TEST(SystemPaths, Windows1252NamesBecomeUtf8AndBack) {
    struct Case {
        std::string tour;
        std::string system;
    };
    const Case cases[] = {
        {"pics/plain.gif", "pics/plain.gif"},
        {"T\xFCr/caf\xE9.gif", "T\xC3\xBCr/caf\xC3\xA9.gif"},
        {"\x80uro.txt", "\xE2\x82\xACuro.txt"},
    };
    // Each case must round-trip: the system form converted back gives the original tour bytes.
    for (const Case& c : cases) {
        EXPECT_EQ(SystemPath(c.tour), c.system) << c.tour;
        EXPECT_EQ(TourPathFromSystem(c.system), c.tour) << c.system;
    }
}

TEST(SystemPaths, NamesWithoutAWindows1252FormKeepTheirBytes) {
    const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC/t.vtr";
    // Bytes with no Windows-1252 form, or bytes that are not UTF-8 at all, come back from
    // TourPathFromSystem unchanged.
    EXPECT_EQ(TourPathFromSystem(japanese), japanese);
    const std::string latin1 = "caf\xE9.gif";   // not UTF-8 at all
    EXPECT_EQ(TourPathFromSystem(latin1), latin1);
}

TEST(SystemPaths, RawBytesAreUsedWhenOnlyTheyNameAFile) {
    test::TempFolder folder;
    const std::string raw = folder / "caf\xE9.gif";   // written by a Latin-1 system
    std::ofstream(raw) << "x";
    EXPECT_EQ(SystemPath(raw), raw);
    EXPECT_EQ(SystemPath(folder / "th\xE9.gif"), folder / "th\xC3\xA9.gif");   // nothing there: UTF-8
    const std::string utf8 = folder / "caf\xC3\xA9.gif";
    std::ofstream(utf8) << "y";
    // With both spellings on disk the UTF-8 one is returned, even though the raw name was asked
    // for.
    EXPECT_EQ(SystemPath(raw), utf8);   // both exist: the system's own form wins

    // A folder of this system holding a name from another one, and a name
    // with no Windows-1252 form kept as its UTF-8 bytes.
    std::filesystem::create_directory(folder / "T\xC3\xBCr");
    const std::string mixed = folder / "T\xC3\xBCr/old\xE9.gif";
    std::ofstream(mixed) << "z";
    // The folder resolves to its UTF-8 spelling, while the file keeps the raw bytes that alone
    // name it.
    EXPECT_EQ(SystemPath(folder / "T\xFCr/old\xE9.gif"), mixed);
    const std::string japanese = folder / "T\xC3\xBCr/\xE5\x9C\xB0\xE5\x9B\xB3.gif";
    std::ofstream(japanese) << "j";
    EXPECT_EQ(SystemPath(folder / "T\xFCr/\xE5\x9C\xB0\xE5\x9B\xB3.gif"), japanese);
    // A missing file below an existing folder gets UTF-8 for both the folder and the name.
    EXPECT_EQ(SystemPath(folder / "T\xFCr/new\xE9.gif"), folder / "T\xC3\xBCr/new\xC3\xA9.gif");
}

TEST(SystemPaths, OnlyRegularFilesAreFiles) {
    test::TempFolder folder;
    std::ofstream(folder / "file") << "x";
    // mkfifo returns 0 on success, so the pipe exists but is not a regular file.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_TRUE(IsRegularFile(folder / "file"));
    EXPECT_FALSE(IsRegularFile(folder / "fifo"));
    EXPECT_FALSE(IsRegularFile(folder.path()));
    EXPECT_FALSE(IsRegularFile(folder / "missing"));
    EXPECT_FALSE(IsRegularFile("/dev/null"));
}

}  // namespace
}  // namespace roamlet
