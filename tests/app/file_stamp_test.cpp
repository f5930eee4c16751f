// Whether a file may be saved over: its permissions, and whether it is still
// the file that was read.
#include "app/platform/file_stamp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <tuple>

#include "app/platform/file_io.h"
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

// A file of several megabytes is hashed on a second thread while it is
// read: the stamp is still that of all its bytes, and a change in its last
// piece still shows.
TEST(CheckSaveOver, ALargeFileIsStampedWhole) {
    std::string bytes(3 * 1024 * 1024 + 12345, ' ');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + (i * 7919 + i / 251) % 26);
    ReadTour read(bytes);
    struct stat status {};
    ASSERT_EQ(::stat(read.path.c_str(), &status), 0);
    EXPECT_EQ(read.stamp.Hash, StampOf(read.path, status, bytes).Hash);
    EXPECT_EQ(CheckSaveOver(read.path, &read.stamp), SaveOver::Allowed);
    bytes[bytes.size() - 10] = bytes[bytes.size() - 10] == 'a' ? 'b' : 'a';
    WriteBytes(read.path, bytes);
    read.KeepTime();
    EXPECT_EQ(CheckSaveOver(read.path, &read.stamp), SaveOver::Changed);
}

TEST(CheckSaveOver, AReadOnlyFileIsRefusedAndAMissingOneAllowed) {
    ReadTour read("tour");
    ASSERT_EQ(::chmod(read.path.c_str(), 0444), 0);
    EXPECT_EQ(CheckSaveOver(read.path, &read.stamp), SaveOver::ReadOnly);
    EXPECT_EQ(CheckSaveOver(read.path, nullptr), SaveOver::ReadOnly);
    fs::remove(read.path);
    EXPECT_EQ(CheckSaveOver(read.path, &read.stamp), SaveOver::Allowed);
}

// Waits until the clock files are stamped with has passed the file's last
// change, as it has for a file that was read some time ago.
void WaitForTheClockToPass(const std::string& path) {
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    for (int i = 0; i < 1000; ++i) {
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (now.tv_sec > status.st_ctim.tv_sec ||
            (now.tv_sec == status.st_ctim.tv_sec && now.tv_nsec > status.st_ctim.tv_nsec))
            return;
        ::usleep(1000);
    }
}

// Another program writes `bytes` over the file: in place, or as a new
// file renamed over it. The modification time is put back either way.
void ChangeBehindTheCheck(const ReadTour& read, const char* bytes, bool renamed) {
    if (renamed) {
        const std::string other = read.path + ".other";
        WriteBytes(other, bytes);
        ASSERT_EQ(::rename(other.c_str(), read.path.c_str()), 0);
    } else {
        WriteBytes(read.path, bytes);
    }
    read.KeepTime();
}

// A save checks before building its text and again under the lock; the
// second check may rely on the first, but never misses what came between.
TEST(CheckSaveOver, TheSecondCheckOfASaveNoticesAnyChangeSinceTheFirst) {
    using Change = void (*)(const ReadTour&);
    const std::tuple<const char*, Change, SaveOver> cases[] = {
        {"untouched", [](const ReadTour&) {}, SaveOver::Allowed},
        {"same size and time, other bytes",
         [](const ReadTour& read) { ChangeBehindTheCheck(read, "tour version 2", false); }, SaveOver::Changed},
        {"replaced, same size and time, other bytes",
         [](const ReadTour& read) { ChangeBehindTheCheck(read, "tour version 2", true); }, SaveOver::Changed},
        {"replaced by the same bytes", [](const ReadTour& read) { ChangeBehindTheCheck(read, "tour version 1", true); },
         SaveOver::Allowed},
        {"longer", [](const ReadTour& read) { ChangeBehindTheCheck(read, "tour version 2!", false); },
         SaveOver::Changed},
    };
    for (const auto& [what, change, expected] : cases) {
        SCOPED_TRACE(what);
        ReadTour read("tour version 1");
        WaitForTheClockToPass(read.path);
        CheckedFile checked;
        ASSERT_EQ(CheckSaveOver(read.path, &read.stamp, &checked), SaveOver::Allowed);
        change(read);
        EXPECT_EQ(CheckSaveOver(read.path, &read.stamp, nullptr, &checked), expected);
    }
}

// What the second check trusts: the record of the first, while the file's
// status is the same and the clock has not gone back. A record made to
// match a changed file shows that the bytes are then not read again.
TEST(CheckSaveOver, TheSecondCheckTrustsOnlyATrustedRecordOfTheSameStatus) {
    ReadTour read("tour version 1");
    WaitForTheClockToPass(read.path);
    CheckedFile checked;
    ASSERT_EQ(CheckSaveOver(read.path, &read.stamp, &checked), SaveOver::Allowed);
    if (!checked.Trusted) GTEST_SKIP() << "the temporary folder's file system keeps no times to trust";
    ChangeBehindTheCheck(read, "tour version 2", false);
    struct stat status {};
    ASSERT_EQ(::stat(read.path.c_str(), &status), 0);
    CheckedFile matching = checked;
    matching.ChangedNanoseconds = status.st_ctim.tv_sec * 1000000000ll + status.st_ctim.tv_nsec;
    EXPECT_EQ(CheckSaveOver(read.path, &read.stamp, nullptr, &matching), SaveOver::Allowed);

    struct Case {
        const char* what;
        void (*spoil)(CheckedFile&);
    };
    const Case cases[] = {
        {"not trusted", [](CheckedFile& record) { record.Trusted = false; }},
        {"the clock has gone back", [](CheckedFile& record) { record.CheckedNanoseconds += 3600000000000ll; }},
        {"another file", [](CheckedFile& record) { ++record.Inode; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckedFile record = matching;
        c.spoil(record);
        EXPECT_EQ(CheckSaveOver(read.path, &read.stamp, nullptr, &record), SaveOver::Changed);
    }
    // A check that finds the file changed records nothing to trust.
    EXPECT_EQ(CheckSaveOver(read.path, &read.stamp, &checked), SaveOver::Changed);
    EXPECT_FALSE(checked.Trusted);
}

TEST(WriteTextFile, AGuardedSaveRefusesAFileChangedSinceTheFirstCheck) {
    ReadTour read("tour version 1");
    WaitForTheClockToPass(read.path);
    CheckedFile checked;
    ASSERT_EQ(CheckSaveOver(read.path, &read.stamp, &checked), SaveOver::Allowed);
    ChangeBehindTheCheck(read, "tour version 2", false);

    test::ScriptedHost host;
    Messenger ui(host);
    WriteOptions options;
    options.guard = true;
    options.expected = &read.stamp;
    options.unchanged = &checked;
    EXPECT_FALSE(WriteTextFile(ui, read.path, "mine", options));
    EXPECT_EQ(ReadBytes(read.path), "tour version 2");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_NE(host.boxes[0].prompt.find("Another program has changed the file"), std::string::npos);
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
