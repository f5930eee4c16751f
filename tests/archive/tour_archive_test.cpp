// Unpacking an archive treats it as coming from a stranger: nothing is ever
// written outside the chosen folder, over a file, through a link, or beyond
// what a tour could need; a refused archive writes nothing at all.
#include "archive/tour_archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace roamlet {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using ::testing::HasSubstr;

struct ZipEntry {
    std::string name;
    std::string bytes;
    unsigned mode = 0;   // Unix type and permissions; 0 leaves libzip's
};

// Writes an archive of the entries, as a hostile program could.
void MakeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const ZipEntry& e : entries) {
        zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
        // Names are added as given, duplicates included.
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << e.name << ": " << zip_strerror(archive);
        if (e.mode != 0)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, e.mode << 16);
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

int EntryCount(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(folder)) ++count;
    return count;
}

TEST(UnpackTourArchive, RefusesHostileArchivesAndWritesNothing) {
    const std::string tour = "<TOUR><VERSION>2</VERSION></TOUR>";
    const std::string zeros(3 << 20, '\0');   // 3 MiB of zeros: a few KiB packed
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a name going up", {{"t.vtr", tour}, {"photos/../../evil.txt", "x"}}, "outside the folder"},
        {"a full name", {{"t.vtr", tour}, {"/tmp/evil.txt", "x"}}, "full path"},
        {"a drive name", {{"t.vtr", tour}, {"C:/evil.txt", "x"}}, "full path"},
        {"a link", {{"t.vtr", tour}, {"photos/link", "/etc/passwd", S_IFLNK | 0777}}, "link"},
        {"a device", {{"t.vtr", tour}, {"dev", "", S_IFCHR | 0644}}, "special entry"},
        {"two names alike", {{"t.vtr", tour}, {"a.jpg", "1"}, {"A.JPG", "2"}}, "two entries named"},
        {"more than a tour needs", {{"t.vtr", tour}, {"bomb.wav", zeros}}, "more than a tour could need"},
        {"no tour", {{"photos/a.jpg", "1"}}, "no tour file"},
        {"a tour only below the top", {{"sub/t.vtr", tour}}, "no tour file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string zip = folder / "in.zip";
        MakeZip(zip, c.entries);
        fs::create_directories(folder / "out/inner");
        const ArchiveUnpack result = UnpackTourArchive(zip, folder / "out/inner", ArchiveLimits{1 << 20, 100});
        EXPECT_THAT(result.Problem, HasSubstr(c.why));
        EXPECT_EQ(result.TourFile, "");
        EXPECT_EQ(EntryCount(folder / "out"), 1);   // the empty folder itself
        EXPECT_FALSE(fs::exists(folder / "out/evil.txt"));
        EXPECT_FALSE(fs::exists("/tmp/evil.txt") && fs::file_size("/tmp/evil.txt") == 1);
    }
}

TEST(UnpackTourArchive, NeverWritesOverAFileOrThroughALinkInTheFolder) {
    TempFolder folder;
    const std::string zip = folder / "in.zip";
    MakeZip(zip, {{"t.vtr", "<TOUR></TOUR>"}, {"photos/a.jpg", "new"}});
    fs::create_directories(folder / "out");
    fs::create_directories(folder / "elsewhere");
    // A folder of the archive's that is a link in the chosen folder.
    fs::create_directory_symlink(folder / "elsewhere", folder / "out/photos");
    ArchiveUnpack result = UnpackTourArchive(zip, folder / "out");
    EXPECT_THAT(result.Problem, HasSubstr("not a plain folder"));
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
    EXPECT_FALSE(fs::exists(folder / "out/t.vtr"));

    fs::remove(folder / "out/photos");
    fs::create_directories(folder / "out/photos");
    test::WriteBytes(folder / "out/photos/a.jpg", "mine");
    result = UnpackTourArchive(zip, folder / "out");
    EXPECT_THAT(result.Problem, HasSubstr("photos/a.jpg is in the folder already"));
    EXPECT_EQ(test::ReadBytes(folder / "out/photos/a.jpg"), "mine");
    EXPECT_FALSE(fs::exists(folder / "out/t.vtr"));

    fs::remove(folder / "out/photos/a.jpg");
    result = UnpackTourArchive(zip, folder / "out");
    EXPECT_EQ(result.Problem, "");
    EXPECT_EQ(result.TourFile, folder / "out/t.vtr");
    EXPECT_EQ(test::ReadBytes(folder / "out/photos/a.jpg"), "new");
}

TEST(UnpackTourArchive, RefusesWhatIsNotAZipArchive) {
    TempFolder folder;
    fs::create_directories(folder / "out");
    test::WriteBytes(folder / "text.zip", "not a zip archive at all");
    EXPECT_THAT(UnpackTourArchive(folder / "text.zip", folder / "out").Problem, HasSubstr("not a zip archive"));
    ASSERT_EQ(::mkfifo((folder / "pipe.zip").c_str(), 0600), 0);
    // A pipe is refused at once, never waited on.
    EXPECT_THAT(UnpackTourArchive(folder / "pipe.zip", folder / "out").Problem, HasSubstr("not a file"));
    EXPECT_TRUE(fs::is_empty(folder / "out"));
}

}  // namespace
}  // namespace roamlet
