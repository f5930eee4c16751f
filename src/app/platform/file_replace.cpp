#include "app/platform/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace roamlet {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting the error of closing.
    int Close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes the text in pieces; with `hash`, each piece written is added to
// it while it is still in the cache.
int WriteAll(int fd, std::string_view text, StampHash* hash) {
    constexpr size_t kPiece = 1 << 20;
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), std::min(text.size(), kPiece));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (hash) hash->Add(text.substr(0, static_cast<size_t>(n)));
        text.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

std::string FolderName(const fs::path& target) {
    return target.parent_path().empty() ? std::string(".") : target.parent_path().string();
}

// A new, empty temporary file beside `target`; its descriptor, or -1 with
// errno set.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = TemporaryPrefix(target.filename().string()) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (stem + std::to_string(counter++));
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The folder's advisory lock, held while the object lives. A folder that
// cannot be opened is not locked: that must not stop a save.
class FolderLock {
public:
    FolderLock(const fs::path& target, int waitMilliseconds)
        : fd_(::open(FolderName(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_.get() < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
        for (;;) {
            if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) return;   // locks not supported here
            if (std::chrono::steady_clock::now() >= deadline) {
                busy_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    bool busy() const { return busy_; }
    int folder() const { return fd_.get(); }

private:
    FileDescriptor fd_;
    bool busy_ = false;
};

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Under the folder's lock no other save of the file is running, so any
// temporary file of an earlier save of it was left by a save that was
// killed: remove those.
void RemoveStaleTemporaries(const fs::path& target) {
    const std::string prefix = TemporaryPrefix(target.filename().string());
    std::error_code ec;
    for (fs::directory_iterator it(FolderName(target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const size_t dash = rest.find('-');
        if (dash == std::string_view::npos || !IsDigits(rest.substr(0, dash)) || !IsDigits(rest.substr(dash + 1)))
            continue;
        std::error_code statusError;
        if (fs::is_regular_file(it->symlink_status(statusError))) fs::remove(it->path(), statusError);
    }
}

// Keeps the file about to be replaced as "NAME.bak". The old backup is
// replaced by a rename, so once a backup exists there always is one.
// Failing to keep it does not stop the save.
void KeepBackup(const fs::path& target) {
    std::error_code ec;
    if (!fs::is_regular_file(target, ec)) return;
    fs::path backup = target;
    backup += ".bak";
    fs::path temporary;
    {
        FileDescriptor fd(CreateTemporary(target, temporary));
        if (fd.get() < 0) return;
    }
    fs::remove(temporary, ec);
    fs::create_hard_link(target, temporary, ec);
    if (ec) fs::copy_file(target, temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temporary, backup, ec);
    if (ec) fs::remove(temporary, ec);
}

void SyncFolder(int folder) {
    if (folder >= 0) ::fsync(folder);
}

// The new file takes the owner, group and permissions of the one it
// replaces, as far as this user may set them.
void KeepOwnership(int fd, const fs::path& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither may be set: the new file belongs to this user.
    }
    ::fchmod(fd, old.st_mode & 07777);
}

}  // namespace

std::string TemporaryPrefix(std::string_view fileName) {
    return "." + std::string(fileName) + ".saving-";
}

int ReplaceFile(const std::string& targetPath, std::string_view text, const ReplaceOptions& options) {
    const fs::path target(targetPath);
    FolderLock lock(target, options.lockWaitMilliseconds);
    if (lock.busy()) return SaveInProgressError;
    if (options.guard) {
        switch (CheckSaveOver(targetPath, options.expected, nullptr, options.unchanged)) {
            case SaveOver::Allowed: break;
            case SaveOver::ReadOnly: return ReadOnlyFileError;
            case SaveOver::Changed: return ChangedFileError;
        }
    }
    RemoveStaleTemporaries(target);

    fs::path temporary;
    FileDescriptor fd(CreateTemporary(target, temporary));
    if (fd.get() < 0) return errno;
    auto fail = [&](int error) {
        std::error_code ec;
        fs::remove(temporary, ec);
        return error;
    };
    KeepOwnership(fd.get(), target);
    StampHash hash;
    if (int error = WriteAll(fd.get(), text, options.written ? &hash : nullptr)) return fail(error);
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (options.written) {
        struct stat status {};
        if (::fstat(fd.get(), &status) != 0) return fail(errno);
        *options.written = hash.Stamp({}, status);
    }
    if (int error = fd.Close()) return fail(error);
    if (options.keepBackup) KeepBackup(target);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(errno);
    SyncFolder(lock.folder());
    return 0;
}

}  // namespace roamlet
