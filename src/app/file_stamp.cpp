/*
 * Builds a FileStamp from a file's size, modification time in nanoseconds and 64-bit XXH3 hash.
 * The hash comes either from bytes already in hand (StampOf) or from bytes streamed into a
 * StampHash. CheckSaveOver later compares such a stamp with the file on disk to decide whether
 * saving over it is allowed, and it checks the cheap fields before reading and hashing the file.
 * IsReadOnlyFile combines permission bits, access() and the writability of the containing folder.
 */
#include "app/file_stamp.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <vector>

#include <xxhash.h>

namespace roamlet {

namespace {

// Joins seconds and nanoseconds into one count, so 3 s and 250 ns give 3000000250.
std::int64_t ModifiedNanoseconds(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

// Matches the effective group or any supplementary group. The first getgroups call only counts the
// groups. The loop then trusts what the second call returns, so if that call fails (-1) nothing
// matches.
bool InGroup(gid_t group) {
    if (::getegid() == group) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int read = ::getgroups(count, groups.data());
    for (int i = 0; i < read; ++i) {
        if (groups[static_cast<size_t>(i)] == group) return true;
    }
    return false;
}

// Only one class of bits is consulted. The owner gets the owner bit even if group or other bits
// allow writing, so mode 0466 owned by this user gives false. Root passes if any write bit is set.
// A group member gets the group bit, and everyone else gets the other bit.
bool PermissionBitsAllowWriting(const struct stat& status) {
    const uid_t user = ::geteuid();
    if (status.st_uid == user) return (status.st_mode & S_IWUSR) != 0;
    if (user == 0) return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (InGroup(status.st_gid)) return (status.st_mode & S_IWGRP) != 0;
    return (status.st_mode & S_IWOTH) != 0;
}

// A bare file name has an empty parent, so "notes.txt" gives "." and "/a/b.txt" gives "/a".
std::string FolderOfPath(const std::string& systemPath) {
    const std::filesystem::path folder = std::filesystem::path(systemPath).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// The file's bytes, or false when it cannot be read whole; `expected` is
// the size the file should have.
bool ReadBytes(const std::string& systemPath, std::string& bytes, std::uint64_t expected = 0) {
    // O_NONBLOCK stops open from waiting on a FIFO, and O_CLOEXEC keeps the descriptor out of
    // child processes.
    const int fd = ::open(systemPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    bytes.clear();
    // expected is only a capacity hint; the loop reads to end of file whatever the size.
    bytes.reserve(static_cast<size_t>(expected));
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interruption retries the read. Any other error sets ok to false but keeps the
        // bytes read so far. A zero count means end of file.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

// Both stamping paths and CheckSaveOver narrow the 64-bit digest to size_t the same way, so their
// stored hashes compare alike.
std::size_t HashOf(std::string_view bytes) { return static_cast<std::size_t>(XXH3_64bits(bytes.data(), bytes.size())); }

// Nothing here checks that the hash belongs to the file described by status; the caller must pass
// a matching pair.
FileStamp StampWithHash(std::string path, const struct stat& status, std::size_t hash) {
    FileStamp stamp;
    stamp.Path = std::move(path);
    stamp.Size = static_cast<std::uint64_t>(status.st_size);
    stamp.ModifiedNanoseconds = ModifiedNanoseconds(status);
    stamp.Hash = hash;
    return stamp;
}

}  // namespace

FileStamp StampOf(std::string path, const struct stat& status, std::string_view bytes) {
    return StampWithHash(std::move(path), status, HashOf(bytes));
}

// XXH3_createState can return null, which the constructor turns into bad_alloc.
struct StampHash::State {
    XXH3_state_t* xxh = XXH3_createState();
};

// After the reset, the digest of everything passed to Add equals XXH3_64bits over those bytes
// joined together. A streamed stamp therefore matches one made by StampOf over the same content.
StampHash::StampHash() : state_(new State) {
    if (!state_->xxh) throw std::bad_alloc();
    XXH3_64bits_reset(state_->xxh);
}

StampHash::~StampHash() {
    XXH3_freeState(state_->xxh);
    delete state_;
}

// Chunk boundaries do not affect the digest, so callers may add data in pieces of any size.
void StampHash::Add(std::string_view bytes) {
    XXH3_64bits_update(state_->xxh, bytes.data(), bytes.size());
}

// Taking a digest leaves the XXH3 state usable, so Add may continue after Stamp.
FileStamp StampHash::Stamp(std::string path, const struct stat& status) const {
    return StampWithHash(std::move(path), status, static_cast<std::size_t>(XXH3_64bits_digest(state_->xxh)));
}

// A file that cannot be stat'ed counts as not read-only. access() is consulted after the mode
// bits, then the folder. A writable file in a folder this process cannot write to is still
// reported read-only.
bool IsReadOnlyFile(const std::string& systemPath) {
    struct stat status {};
    if (::stat(systemPath.c_str(), &status) != 0) return false;
    if (!PermissionBitsAllowWriting(status)) return true;
    if (::access(systemPath.c_str(), W_OK) != 0) return true;
    return ::access(FolderOfPath(systemPath).c_str(), W_OK) != 0;
}

// A missing file is Allowed, and read-only takes precedence over change detection. With no earlier
// stamp there is nothing to compare. A path that is no longer a regular file counts as Changed.
SaveOver CheckSaveOver(const std::string& systemPath, const FileStamp* read) {
    struct stat status {};
    if (::stat(systemPath.c_str(), &status) != 0) return SaveOver::Allowed;
    if (IsReadOnlyFile(systemPath)) return SaveOver::ReadOnly;
    if (!read) return SaveOver::Allowed;
    if (!S_ISREG(status.st_mode)) return SaveOver::Changed;
    if (static_cast<std::uint64_t>(status.st_size) != read->Size ||
        ModifiedNanoseconds(status) != read->ModifiedNanoseconds)
        return SaveOver::Changed;
    // Only when size and time both match is the file read and hashed, so an edit that kept both is
    // still caught. A file that cannot be read whole counts as Changed.
    std::string bytes;
    if (!ReadBytes(systemPath, bytes, read->Size) || HashOf(bytes) != read->Hash) return SaveOver::Changed;
    return SaveOver::Allowed;
}

}  // namespace roamlet
