// Whether a file may be saved over: its permissions, and whether it is still
// the file that was read.
#include "app/file_stamp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/file_io.h"
#include "support/scripted_host.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The folder writable again when the test ends, so that it can be removed.
struct WritableAgain {
    std::string folder;
    ~WritableAgain() { ::chmod(folder.c_str(), 0755); }
};

// Decided by the permission bits, so the answer is the same for the
// superuser, who could write any of these files.
TEST(IsReadOnlyFile, FollowsTheOwnersPermissionBits) {
    struct Case {
        const char* what;
        mode_t mode;
        bool readOnly;
    };
    const Case cases[] = {
        {"read and write", 0644, false},
        {"owner may write, nobody else", 0600, false},
        {"read-only for all", 0444, true},
        {"no permissions at all", 0000, true},
    };
    TempFolder folder;
    const std::string path = folder / "tour.vtr";
    WriteBytes(path, "tour");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        EXPECT_EQ(IsReadOnlyFile(path), c.readOnly);
    }
    EXPECT_FALSE(IsReadOnlyFile(folder / "missing.vtr"));
}

TEST(IsReadOnlyFile, AFolderThatMayNotBeWrittenMakesItsFilesReadOnly) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write into any folder";
    TempFolder folder;
    const std::string inner = folder / "locked";
    fs::create_directory(inner);
    WriteBytes(inner + "/tour.vtr", "tour");
    ASSERT_EQ(::chmod(inner.c_str(), 0555), 0);
    WritableAgain again{inner};
    EXPECT_TRUE(IsReadOnlyFile(inner + "/tour.vtr"));
}

struct ReadTour {
    TempFolder folder;
    std::string path = folder / "tour.vtr";
    FileStamp stamp;

    explicit ReadTour(const std::string& bytes) {
        WriteBytes(path, bytes);
        test::ScriptedHost host;
        Messenger ui(host);
        std::string text;
        EXPECT_TRUE(ReadTextFile(ui, path, text, stamp));
        EXPECT_EQ(text, bytes);
        EXPECT_EQ(stamp.Path, path);
    }
    // Puts the modification time back as it was when the file was read.
    void KeepTime() const {
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {static_cast<time_t>(stamp.ModifiedNanoseconds / 1000000000),
                                    static_cast<long>(stamp.ModifiedNanoseconds % 1000000000)}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
};

TEST(CheckSaveOver, RefusesAFileAnotherProgramChanged) {
    struct Case {
        const char* what;
        const char* bytes;   // written by "another program"; nullptr: none
        bool sameTime;
        SaveOver expected;
    };
    const Case cases[] = {
        {"untouched", nullptr, true, SaveOver::Allowed},
        {"longer", "tour version 2!", false, SaveOver::Changed},
        {"same bytes, new time", "tour version 1", false, SaveOver::Changed},
        {"same size and time, other bytes", "tour version 2", true, SaveOver::Changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadTour read("tour version 1");
        if (c.bytes) {
            WriteBytes(read.path, c.bytes);
            if (c.sameTime) read.KeepTime();
            else {
                // A time surely later than the time read, whatever the clock's grain.
                const timespec times[2] = {{0, UTIME_OMIT},
                                           {static_cast<time_t>(read.stamp.ModifiedNanoseconds / 1000000000) + 2, 0}};
                ASSERT_EQ(::utimensat(AT_FDCWD, read.path.c_str(), times, 0), 0);
            }
        }
        EXPECT_EQ(CheckSaveOver(read.path, &read.stamp), c.expected);
        // Without a stamp only the permissions count.
        EXPECT_EQ(CheckSaveOver(read.path, nullptr), SaveOver::Allowed);
    }
}

TEST(CheckSaveOver, AReadOnlyFileIsRefusedAndAMissingOneAllowed) {
    ReadTour read("tour");
    ASSERT_EQ(::chmod(read.path.c_str(), 0444), 0);
    EXPECT_EQ(CheckSaveOver(read.path, &read.stamp), SaveOver::ReadOnly);
    EXPECT_EQ(CheckSaveOver(read.path, nullptr), SaveOver::ReadOnly);
    fs::remove(read.path);
    EXPECT_EQ(CheckSaveOver(read.path, &read.stamp), SaveOver::Allowed);
}

// The check made under the folder's lock: what another save wrote between
// the question and the write is not lost either.
TEST(WriteTextFile, AGuardedSaveRefusesAChangedOrReadOnlyFile) {
    ReadTour read("tour version 1");
    test::ScriptedHost host;
    Messenger ui(host);
    WriteOptions options;
    options.guard = true;
    options.expected = &read.stamp;
    FileStamp written;
    options.written = &written;

    WriteBytes(read.path, "the other program's version");
    EXPECT_FALSE(WriteTextFile(ui, read.path, "mine", options));
    EXPECT_EQ(ReadBytes(read.path), "the other program's version");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, "The following error occurred saving the file, " + read.path +
                                        "\r\n\r\nAnother program has changed the file since it was read here.");

    options.expected = nullptr;
    ASSERT_EQ(::chmod(read.path.c_str(), 0444), 0);
    EXPECT_FALSE(WriteTextFile(ui, read.path, "mine", options));
    EXPECT_EQ(ReadBytes(read.path), "the other program's version");
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_NE(host.boxes[1].prompt.find("The file is read-only."), std::string::npos);

    // The stamp of a guarded save describes the file written, so the next
    // save over it goes ahead.
    ASSERT_EQ(::chmod(read.path.c_str(), 0644), 0);
    ASSERT_TRUE(WriteTextFile(ui, read.path, "mine", options));
    options.expected = &written;
    const FileStamp first = written;
    ASSERT_TRUE(WriteTextFile(ui, read.path, "mine again", options));
    EXPECT_EQ(ReadBytes(read.path), "mine again");
    EXPECT_NE(written.Hash, first.Hash);
    EXPECT_EQ(written.Size, 10u);
}

}  // namespace
}  // namespace roamlet
