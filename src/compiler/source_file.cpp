#include "compiler/source_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace roamlet {

namespace {

// The head holds a picture's header; a smaller file is read whole, and
// written from there when copied.
constexpr off_t kHeadBytes = off_t{64} << 10;

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies from `offset` to the end of `from` with read and write.
bool CopyRest(int from, int to, off_t offset) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(to, buffer, static_cast<size_t>(n))) return false;
        offset += n;
    }
}

}  // namespace

bool SourceFile::Open(const std::string& systemPath) {
    Close();
    fd_ = ::open(systemPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        Close();
        return false;
    }
    mode_ = st.st_mode;
    size_ = st.st_size;
    return true;
}

void SourceFile::Close() {
    if (fd_ < 0) return;
    const int saved = errno;
    ::close(fd_);
    errno = saved;
    fd_ = -1;
    headRead_ = false;
    head_.clear();
}

bool SourceFile::IsRegular() const { return S_ISREG(mode_); }
bool SourceFile::IsFolder() const { return S_ISDIR(mode_); }

bool SourceFile::ReadHead() {
    if (headRead_) return true;
    // One byte more than the file holds shows that it was read to its end.
    head_.resize(static_cast<size_t>(std::min(size_ + 1, kHeadBytes)));
    ssize_t n;
    do n = ::pread(fd_, head_.data(), head_.size(), 0);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        head_.clear();
        return false;
    }
    head_.resize(static_cast<size_t>(n));
    headRead_ = true;
    return true;
}

bool SourceFile::WholeInHead() const {
    return headRead_ && static_cast<off_t>(head_.size()) == size_ && size_ < kHeadBytes;
}

ssize_t SourceFile::ReadAt(off_t offset, char* into, size_t size) const {
    ssize_t n;
    do n = ::pread(fd_, into, size, offset);
    while (n < 0 && errno == EINTR);
    return n;
}

bool SourceFile::CopyTo(const std::string& target, int newFileMask) const {
    const mode_t permissions = mode_ & 07777;
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (out < 0) return false;
    // The new file has the source's permissions unless creating it took
    // some away (or may have).
    bool ok = newFileMask >= 0 && (permissions & (static_cast<mode_t>(newFileMask) | 07000)) == 0;
    if (!ok) ok = ::fchmod(out, permissions) == 0;
    if (ok && WholeInHead()) {
        ok = WriteAll(out, head_.data(), head_.size());
    } else if (ok) {
        off_t offset = 0;
        while (ok && offset < size_) {
            const ssize_t n = ::sendfile(out, fd_, &offset, static_cast<size_t>(size_ - offset));
            if (n > 0) continue;
            if (n == 0) break;
            if (errno == EINTR) continue;
            // Files that cannot be sent so are copied through a buffer.
            ok = (errno == EINVAL || errno == ENOSYS) && CopyRest(fd_, out, offset);
            break;
        }
    }
    const int saved = errno;
    if (::close(out) != 0 && ok) return false;
    errno = saved;
    return ok;
}

int NewFileMask(const std::string& systemFolder) {
    struct statfs fs {};
    if (::statfs(systemFolder.c_str(), &fs) != 0) return -1;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC: break;
    default: return -1;   // one that may keep permissions its own way
    }
    if (::getxattr(systemFolder.c_str(), "system.posix_acl_default", nullptr, 0) >= 0 ||
        (errno != ENODATA && errno != EOPNOTSUPP))
        return -1;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0) return static_cast<int>(std::strtol(line.c_str() + 6, nullptr, 8));
    return -1;
}

}  // namespace roamlet
