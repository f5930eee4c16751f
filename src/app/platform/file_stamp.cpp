/*
 * Builds the stamps that record a file as it was read or written, and decides CheckSaveOver. Bytes
 * are hashed with XXH3-64, either all at once (HashOf, StampOf) or piece by piece through
 * StampHash while a file is read, with the same result. CheckSaveOver stats the target, refuses it
 * when IsReadOnlyFile says so, and compares its size and modification time with the FileStamp
 * read. It then either accepts a trusted CheckedFile record whose status still matches or reads
 * the whole file through HashFile and compares hashes. HashFile also fills the CheckedFile record
 * that a later check of the same save may pass back as `unchanged`.
 */
#include "app/platform/file_stamp.h"

#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <new>
#include <vector>

#include <xxhash.h>

namespace roamlet {

namespace {

// Seconds and nanoseconds become one count: {2, 5} gives 2000000005.
std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

std::int64_t ModifiedNanoseconds(const struct stat& status) { return Nanoseconds(status.st_mtim); }

// The effective group is tested first. getgroups(0, nullptr) asks only for the number of
// supplementary groups, and the second call fills them; a count of zero or less means no
// supplementary group matches.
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

// Only one class of bits is consulted, in the order owner, superuser, group, others. With mode
// 0464, the owner (r--) gets false even though the group (rw-) could write.
bool PermissionBitsAllowWriting(const struct stat& status) {
    const uid_t user = ::geteuid();
    if (status.st_uid == user) return (status.st_mode & S_IWUSR) != 0;
    if (user == 0) return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (InGroup(status.st_gid)) return (status.st_mode & S_IWGRP) != 0;
    return (status.st_mode & S_IWOTH) != 0;
}

// A bare name such as "a.txt" has an empty parent, which becomes "." so that access() checks the
// current folder.
std::string FolderOfPath(const std::string& systemPath) {
    const std::filesystem::path folder = std::filesystem::path(systemPath).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// StampOf and StampHash::Stamp both go through here, so a stamp from whole bytes and one from
// pieces fill the same fields in the same way.
FileStamp StampWithHash(std::string path, const struct stat& status, std::size_t hash) {
    FileStamp stamp;
    stamp.Path = std::move(path);
    stamp.Size = static_cast<std::uint64_t>(status.st_size);
    stamp.ModifiedNanoseconds = ModifiedNanoseconds(status);
    stamp.Hash = hash;
    return stamp;
}

}  // namespace

std::size_t HashOf(std::string_view bytes) { return static_cast<std::size_t>(XXH3_64bits(bytes.data(), bytes.size())); }

FileStamp StampOf(std::string path, const struct stat& status, std::string_view bytes) {
    return StampWithHash(std::move(path), status, HashOf(bytes));
}

// The XXH3 streaming state lives behind this pointer; XXH3_createState may give null, which the
// constructor checks.
struct StampHash::State {
    XXH3_state_t* xxh = XXH3_createState();
};

// The reset starts an unseeded stream, so Value after Add of all pieces equals HashOf of the whole
// bytes.
StampHash::StampHash() : state_(new State) {
    if (!state_->xxh) throw std::bad_alloc();
    XXH3_64bits_reset(state_->xxh);
}

// Copying is deleted, so each StampHash owns its state alone and frees it once here.
StampHash::~StampHash() {
    XXH3_freeState(state_->xxh);
    delete state_;
}

void StampHash::Add(std::string_view bytes) {
    XXH3_64bits_update(state_->xxh, bytes.data(), bytes.size());
}

// Taking the digest does not end the stream; more Add calls may follow.
std::size_t StampHash::Value() const {
    return static_cast<std::size_t>(XXH3_64bits_digest(state_->xxh));
}

FileStamp StampHash::Stamp(std::string path, const struct stat& status) const {
    return StampWithHash(std::move(path), status, Value());
}

namespace {

// Device and inode say which file it is. CheckedNanoseconds and Trusted keep their defaults for
// the caller to set.
CheckedFile CheckedStatus(const struct stat& status) {
    CheckedFile file;
    file.Device = static_cast<std::uint64_t>(status.st_dev);
    file.Inode = static_cast<std::uint64_t>(status.st_ino);
    file.Size = static_cast<std::uint64_t>(status.st_size);
    file.ModifiedNanoseconds = Nanoseconds(status.st_mtim);
    file.ChangedNanoseconds = Nanoseconds(status.st_ctim);
    return file;
}

// Trusted and CheckedNanoseconds are left out, so a fresh status can be compared with a stored
// record.
bool SameStatus(const CheckedFile& a, const CheckedFile& b) {
    return a.Device == b.Device && a.Inode == b.Inode && a.Size == b.Size &&
           a.ModifiedNanoseconds == b.ModifiedNanoseconds && a.ChangedNanoseconds == b.ChangedNanoseconds;
}

// The clock the kernel stamps files with.
std::int64_t FileClock() {
    // A failed clock read leaves zero.
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return Nanoseconds(now);
}

// Local file systems whose times the kernel stamps, to the nanosecond
// when the file system keeps them so.
bool StampedByThisKernel(int fd) {
    // If fstatfs fails, the record is not trusted.
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0) return false;
    // The cast makes the magic numbers above 0x7FFFFFFF compare equal whatever the signedness of
    // f_type.
    switch (static_cast<unsigned long>(system.f_type)) {
        case 0xEF53:       // ext2, ext3, ext4
        case 0x58465342:   // xfs
        case 0x9123683E:   // btrfs
        case 0x01021994:   // tmpfs
        case 0xF2F52010:   // f2fs
            return true;
        default: return false;
    }
}

// Hashes the file's bytes as they are read, without keeping them; false
// when it cannot be read whole. `checked` receives the file's status, to
// be trusted as CheckSaveOver tells.
bool HashFile(const std::string& systemPath, std::size_t& hash, CheckedFile& checked) {
    // O_NONBLOCK keeps the open from waiting on something like a FIFO.
    const int fd = ::open(systemPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat before {};
    struct stat after {};
    // The status is taken on the open descriptor, so it describes the file actually read even if
    // the path is replaced meanwhile.
    bool ok = ::fstat(fd, &before) == 0;
    StampHash bytes;
    char buffer[65536];
    // EINTR retries the read, zero ends it with success, and any other negative result ends it
    // with failure.
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.Add(std::string_view(buffer, static_cast<size_t>(n)));
    }
    ok = ok && ::fstat(fd, &after) == 0;
    // The hash and the record are filled even on failure; the return value says whether they mean
    // anything.
    hash = bytes.Value();
    checked = CheckedStatus(before);
    // The clock is read after the last read. A change time equal to this tick is refused below,
    // because a change later in the same tick would leave the change time the same.
    checked.CheckedNanoseconds = FileClock();
    // Seconds-only times (a zero nanosecond part) are not trusted: a change
    // within the same second would keep them.
    checked.Trusted = ok && SameStatus(checked, CheckedStatus(after)) && before.st_ctim.tv_nsec != 0 &&
                      checked.ChangedNanoseconds < checked.CheckedNanoseconds && StampedByThisKernel(fd);
    ::close(fd);
    return ok;
}

}  // namespace

// A path that cannot be stat'ed is not read-only, so a new file may be created. The permission
// bits come first, so chmod a-w binds root too; access() then catches ACLs and read-only mounts,
// and the folder is checked last.
bool IsReadOnlyFile(const std::string& systemPath) {
    struct stat status {};
    if (::stat(systemPath.c_str(), &status) != 0) return false;
    if (!PermissionBitsAllowWriting(status)) return true;
    if (::access(systemPath.c_str(), W_OK) != 0) return true;
    return ::access(FolderOfPath(systemPath).c_str(), W_OK) != 0;
}

SaveOver CheckSaveOver(const std::string& systemPath, const FileStamp* read, CheckedFile* checked,
                       const CheckedFile* unchanged) {
    // The record is reset first, so a caller sees it untrusted unless a hash check succeeds below.
    if (checked) *checked = {};
    struct stat status {};
    // A file that is gone may be saved, before any other check.
    if (::stat(systemPath.c_str(), &status) != 0) return SaveOver::Allowed;
    if (IsReadOnlyFile(systemPath)) return SaveOver::ReadOnly;
    // Without a stamp, only permission matters.
    if (!read) return SaveOver::Allowed;
    // A folder or device at the path cannot be the regular file that was read.
    if (!S_ISREG(status.st_mode)) return SaveOver::Changed;
    // The size and time are compared first because this costs nothing, while the hash needs a full
    // read.
    if (static_cast<std::uint64_t>(status.st_size) != read->Size ||
        ModifiedNanoseconds(status) != read->ModifiedNanoseconds)
        return SaveOver::Changed;
    // The file is not read again only when the earlier record is trusted, the status is unchanged
    // and the clock has not gone back before that record's time.
    if (unchanged && unchanged->Trusted && SameStatus(*unchanged, CheckedStatus(status)) &&
        FileClock() >= unchanged->CheckedNanoseconds) {
        return SaveOver::Allowed;
    }
    std::size_t hash = 0;
    CheckedFile file;
    // An unreadable file counts as changed, like one whose bytes differ.
    if (!HashFile(systemPath, hash, file) || hash != read->Hash) return SaveOver::Changed;
    // The bytes hashed must be those of the file whose status was compared.
    file.Trusted = file.Trusted && SameStatus(file, CheckedStatus(status));
    // The record is handed out only after the hashes matched.
    if (checked) *checked = file;
    return SaveOver::Allowed;
}

}  // namespace roamlet
