/*
 * Tests the platform file helpers against real files in a temporary folder, with a scripted host
 * in place of the user's message boxes. Each test builds an Io whose Messenger reports to the
 * ScriptedHost. The host hands out its queued answers to prompts in order and records every box
 * shown, so a test checks both a helper's result and what the user was told. The tests cover
 * resolving references against a tour's folder, finding files by name, reading with size limits
 * and retries, and saving through a temporary file under a lock on the folder.
 */
#include "app/platform/file_io.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/scripted_host.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

using test::ReadBytes;
using test::ScriptedHost;
using test::TempFolder;
using test::WriteBytes;

// A fresh Io per test or case keeps boxes limited to that call's prompts. host is declared before
// ui because ui is constructed from it, and members are initialized in declaration order.
struct Io {
    ScriptedHost host;
    Messenger ui{host};
};

TEST(ResolveReference, TakesRelativePathsFromTheToursFolder) {
    struct Case {
        const char* tour;
        const char* reference;
        const char* resolved;
    } cases[] = {
        {"/tours/harbour.vtr", "photos/north.jpg", "/tours/photos/north.jpg"},
        {"/tours/harbour.vtr", "photos\\north.jpg", "/tours/photos/north.jpg"},
        {"/tours/harbour.vtr", "../shared/map.gif", "/tours/../shared/map.gif"},
        {"/tours/harbour.vtr", "/srv/pictures/a.gif", "/srv/pictures/a.gif"},
        {"/tours/harbour.vtr", "http://www.example.com/a.gif", "http://www.example.com/a.gif"},
        {"/tours/harbour.vtr", "mailto:ann@example.com", "mailto:ann@example.com"},
        {"/tours/harbour.vtr", "file:///srv/a.gif", "/srv/a.gif"},
        {"/tours/harbour.vtr", "", ""},
        {"", "photos/north.jpg", "photos/north.jpg"},
        {"harbour.vtr", "photos/north.jpg", "photos/north.jpg"},
    };
    for (auto& c : cases) EXPECT_EQ(ResolveReference(c.tour, c.reference), c.resolved) << c.reference;
}

// FileExists returns the last component of the name on success and an empty string otherwise. The
// second argument asks for a folder instead of a file, and the third is the base for a relative
// name. Wildcards never match, and a FIFO or a device is refused as not a regular file.
TEST(FileExists, NamesExistingFilesAndFolders) {
    TempFolder folder;
    WriteBytes(folder / "tour.vtr", "x");
    std::filesystem::create_directory(folder / "photos");
    EXPECT_EQ(FileExists(folder / "tour.vtr"), "tour.vtr");
    EXPECT_EQ(FileExists("tour.vtr", false, folder.path()), "tour.vtr");
    EXPECT_EQ(FileExists(folder / "photos"), "");
    EXPECT_EQ(FileExists(folder / "photos", true), "photos");
    EXPECT_EQ(FileExists(folder / "tour.vtr", true), "");
    EXPECT_EQ(FileExists(folder / "missing.vtr"), "");
    EXPECT_EQ(FileExists(folder / "*.vtr"), "");
    EXPECT_EQ(FileExists(folder / "tour.vt?"), "");
    EXPECT_EQ(FileExists("ab"), "");
    ASSERT_EQ(::mkfifo((folder / "pipe.vtr").c_str(), 0600), 0);
    EXPECT_EQ(FileExists(folder / "pipe.vtr"), "");
    EXPECT_EQ(FileExists("/dev/null"), "");
}

// Names are kept as Windows-1252 and handed to the system as UTF-8.
TEST(FileIo, AccentedNamesReachTheSystemAsUtf8) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "T\xC3\xBCr");
    // The tour keeps the folder name with the single byte 0xFC, while the disk has the UTF-8 pair
    // C3 BC. Every helper here must convert the name before it reaches the system.
    const std::string tourFolder = folder / "T\xFCr";   // as the tour keeps it
    Io io;
    ASSERT_TRUE(WriteTextFile(io.ui, "caf\xE9.txt", "text", {false, tourFolder}));
    EXPECT_EQ(ReadBytes(folder / "T\xC3\xBCr/caf\xC3\xA9.txt"), "text");
    EXPECT_EQ(FileExists("caf\xE9.txt", false, tourFolder), "caf\xE9.txt");
    // The name returned is in the tour's single-byte form again, not the UTF-8 form found on disk.
    EXPECT_EQ(FileExists(tourFolder, true), "T\xFCr");
    std::string text;
    EXPECT_TRUE(ReadTextFile(io.ui, tourFolder + "/caf\xE9.txt", text));
    EXPECT_EQ(text, "text");
    // A name written by a system of another code page is found by its bytes.
    WriteBytes(folder / "old\xE9.txt", "latin");
    // This name on disk holds the raw byte E9, which is not valid UTF-8, yet it still opens.
    EXPECT_TRUE(ReadTextFile(io.ui, folder / "old\xE9.txt", text));
    EXPECT_EQ(text, "latin");
    EXPECT_TRUE(io.host.boxes.empty());
}

TEST(ReadTextFile, ReadsRefusesOrTruncatesLongFiles) {
    TempFolder folder;
    const std::string path = folder / "notes.txt";
    WriteBytes(path, "0123456789");
    struct Case {
        std::uint64_t limit;
        bool mayTruncate;
        int answer;
        bool ok;
        const char* text;
        const char* prompt;
    } cases[] = {
        {100, false, 0, true, "0123456789", ""},
        {10, false, 0, true, "0123456789", ""},
        {4, false, 0, false, "", "Sorry, this file is too large to be loaded."},
        {4, true, AnswerOk, true, "0123", "This piece of text is too long.\r\nIt will be truncated."},
        {4, true, AnswerCancel, false, "", "This piece of text is too long.\r\nIt will be truncated."},
    };
    // A limit equal to the size (10) reads everything. A smaller limit without mayTruncate refuses
    // with a box and asks nothing. With mayTruncate the user is asked: Ok keeps the first 4 bytes
    // "0123", and Cancel fails with text left empty.
    for (auto& c : cases) {
        Io io;
        // Zero means no question is expected, so no answer is queued.
        if (c.answer) io.host.answers = {c.answer};
        std::string text;
        EXPECT_EQ(ReadTextFile(io.ui, path, text, c.limit, c.mayTruncate), c.ok) << c.limit;
        EXPECT_EQ(text, c.text);
        if (std::string(c.prompt).empty()) {
            EXPECT_TRUE(io.host.boxes.empty());
        } else {
            ASSERT_EQ(io.host.boxes.size(), 1u);
            EXPECT_EQ(io.host.boxes[0].prompt, c.prompt);
        }
    }
}

// The error box offers Retry. Each Retry reads again and fails again, so Retry, Retry, Cancel
// shows three boxes and leaves text untouched.
TEST(ReadTextFile, RetriesAfterAnErrorUntilCancelled) {
    TempFolder folder;
    Io io;
    io.host.answers = {AnswerRetry, AnswerRetry, AnswerCancel};
    std::string text = "unchanged";
    EXPECT_FALSE(ReadTextFile(io.ui, folder / "gone.txt", text));
    EXPECT_EQ(text, "unchanged");
    ASSERT_EQ(io.host.boxes.size(), 3u);
    EXPECT_EQ(io.host.boxes[0].prompt, "The following error occurred while loading the file " + (folder / "gone.txt") +
                                           ":\r\n\r\nNo such file or directory");

    // Giving the folder itself as the path yields the system's "Is a directory" text in the box.
    Io folderRead;
    folderRead.host.answers = {AnswerCancel};
    EXPECT_FALSE(ReadTextFile(folderRead.ui, folder.path(), text));
    EXPECT_EQ(folderRead.host.boxes.at(0).prompt, "The following error occurred while loading the file " +
                                                      folder.path() + ":\r\n\r\nIs a directory");
}

TEST(ReadTextFile, RefusesPipesWithoutWaitingForThem) {
    TempFolder folder;
    const std::string pipe = folder / "pipe.vtr";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Io io;
    io.host.answers = {AnswerCancel};
    std::string text;
    // A blocking open of a FIFO waits for a writer that never comes here, so this call would hang
    // if the helper waited on the pipe.
    EXPECT_FALSE(ReadTextFile(io.ui, pipe, text));   // returns at once: nothing writes to the pipe
    ASSERT_EQ(io.host.boxes.size(), 1u);
    EXPECT_EQ(io.host.boxes[0].prompt, "The following error occurred while loading the file " + pipe +
                                           ":\r\n\r\nThis is not a file but a device, a pipe or a socket.");
}

TEST(WriteTextFile, ReplacesTheFileWithExactlyTheText) {
    TempFolder folder;
    const std::string path = folder / "out.txt";
    // The explicit length of 10 keeps the embedded NUL and the bytes after it, which a plain C
    // string would drop.
    const std::string text = std::string("line\r\n\xe9\0end", 10);
    Io io;
    ASSERT_TRUE(WriteTextFile(io.ui, path, text));
    EXPECT_EQ(ReadBytes(path), text);
    // Shorter text must leave no tail of the earlier, longer contents.
    ASSERT_TRUE(WriteTextFile(io.ui, path, "short"));
    EXPECT_EQ(ReadBytes(path), "short");
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));   // only when asked for

    // With keepBackup the previous contents survive as path + ".bak".
    WriteOptions keep;
    keep.keepBackup = true;
    ASSERT_TRUE(WriteTextFile(io.ui, path, "third", keep));
    EXPECT_EQ(ReadBytes(path), "third");
    EXPECT_EQ(ReadBytes(path + ".bak"), "short");
    // The relative name is placed in the folder given in the options.
    ASSERT_TRUE(WriteTextFile(io.ui, "relative.txt", "based", {false, folder.path()}));
    EXPECT_EQ(ReadBytes(folder / "relative.txt"), "based");
    EXPECT_TRUE(io.host.boxes.empty());
}

// The save writes into the link's target and leaves the link a link. The target keeps its
// owner-only read and write mode.
TEST(WriteTextFile, KeepsPermissionsAndWritesThroughLinks) {
    TempFolder folder;
    const std::string real = folder / "real.txt";
    WriteBytes(real, "old");
    std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(real, folder / "link.txt");
    Io io;
    ASSERT_TRUE(WriteTextFile(io.ui, folder / "link.txt", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
    EXPECT_EQ(ReadBytes(real), "new");
    EXPECT_EQ(std::filesystem::status(real).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(WriteTextFile, RemovesTemporaryFilesOfKilledSaves) {
    TempFolder folder;
    WriteBytes(folder / "tour.vtr", "old");
    // Stale names are a dot, the file name, ".saving-", then two numbers joined by a hyphen.
    const char* stale[] = {".tour.vtr.saving-4242-0", ".tour.vtr.saving-1-17"};
    // Each of these differs from that pattern in one way: another file, a non-numeric field, no
    // leading dot, or a third field. All must survive the cleanup.
    const char* others[] = {".other.vtr.saving-4242-0", ".tour.vtr.saving-x-1", "tour.vtr.saving-1-1",
                            ".tour.vtr.saving-1-2-3"};
    for (const char* name : stale) WriteBytes(folder / name, "half");
    for (const char* name : others) WriteBytes(folder / name, "keep");
    Io io;
    WriteOptions keep;
    keep.keepBackup = true;
    ASSERT_TRUE(WriteTextFile(io.ui, folder / "tour.vtr", "new", keep));
    for (const char* name : stale) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const char* name : others) EXPECT_EQ(ReadBytes(folder / name), "keep") << name;
    EXPECT_EQ(ReadBytes(folder / "tour.vtr"), "new");
    EXPECT_EQ(ReadBytes(folder / "tour.vtr.bak"), "old");
    // Tour, backup and the untouched others: no new litter.
    EXPECT_EQ(folder.EntryCount(), 2 + static_cast<int>(std::size(others)));
}

TEST(WriteTextFile, KeepsTheOwnerAndGroup) {
    // Only the superuser may chown to arbitrary ids. The save must give the new file the old uid
    // and gid.
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
    TempFolder folder;
    const std::string path = folder / "shared.vtr";
    WriteBytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    Io io;
    ASSERT_TRUE(WriteTextFile(io.ui, path, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
}

// Another program saving into the folder holds its lock.
class OtherSave {
public:
    // Holds an exclusive flock on the folder's descriptor, the lock a save takes, until End or
    // until the destructor closes the descriptor.
    explicit OtherSave(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
    ~OtherSave() { ::close(fd_); }
    void End() { ::flock(fd_, LOCK_UN); }

private:
    int fd_;
};

TEST(WriteTextFile, TwoSavesAtOnceTakeTurns) {
    TempFolder folder;
    const std::string path = folder / "tour.vtr";
    WriteBytes(path, "old");
    Io io;
    WriteOptions options;
    options.lockWaitMilliseconds = 5000;
    {
        // The other save releases the lock after 100 ms, well within the 5000 ms wait, so this
        // save waits for it and then succeeds.
        OtherSave other(folder.path());
        std::thread ending([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            other.End();
        });
        EXPECT_TRUE(WriteTextFile(io.ui, path, "after the other", options));
        ending.join();
    }
    EXPECT_EQ(ReadBytes(path), "after the other");

    // This lock is held past the 50 ms wait, so the save gives up. The file keeps its text and the
    // folder holds only the tour.
    OtherSave stuck(folder.path());
    options.lockWaitMilliseconds = 50;
    EXPECT_FALSE(WriteTextFile(io.ui, path, "refused", options));
    ASSERT_EQ(io.host.boxes.size(), 1u);
    EXPECT_EQ(io.host.boxes[0].prompt, "The following error occurred saving the file, " + path +
                                           "\r\n\r\nAnother program is saving this file. Please try again in a moment.");
    EXPECT_EQ(ReadBytes(path), "after the other");
    EXPECT_EQ(folder.EntryCount(), 1);
}

// A failed save shows one exclamation box with the system's reason.
TEST(WriteTextFile, FailureTellsTheUserAndLeavesTheOldFile) {
    TempFolder folder;
    // A folder where the file is expected: the new text cannot take its place.
    std::filesystem::create_directories(folder / "taken.txt/inside");
    Io io;
    EXPECT_FALSE(WriteTextFile(io.ui, folder / "taken.txt", "text"));
    ASSERT_EQ(io.host.boxes.size(), 1u);
    EXPECT_EQ(io.host.boxes[0].prompt,
              "The following error occurred saving the file, " + (folder / "taken.txt") + "\r\n\r\nIs a directory");
    EXPECT_EQ(io.host.boxes[0].icon(), MbExclamation);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.txt/inside"));
    // The only entry left is taken.txt itself.
    EXPECT_EQ(folder.EntryCount(), 1);   // the temporary file is gone
}

}  // namespace
}  // namespace roamlet
