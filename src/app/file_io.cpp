/*
 * Turns tour references into disk paths and reads and writes whole text files through POSIX calls,
 * reporting failures through the Messenger. ReadTextFile reads through ReadFile's byte limit,
 * offers Retry on errors and asks before truncating. WriteTextFile hands the text to ReplaceFile,
 * which writes a hidden temporary file beside the target, syncs and closes it, optionally keeps
 * NAME.bak, renames the temporary over the target and syncs the folder.
 */
#include "app/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "model/values.h"

namespace fs = std::filesystem;

namespace roamlet {

namespace {

// A scheme needs two or more letters, and nothing else, before the first colon: "http:" counts,
// while "C:" and "a1:" do not.
bool HasScheme(std::string_view reference) {
    size_t colon = reference.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;   // "C:" is a drive
    for (size_t i = 0; i < colon; ++i) {
        if (!IsAnsiLetter(static_cast<unsigned char>(reference[i]))) return false;
    }
    return true;
}

bool IsAbsolute(std::string_view path) {
    if (path.starts_with('/') || path.starts_with('\\')) return true;
    return path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

std::string ForwardSlashes(std::string_view path) {
    std::string s(path);
    for (char& c : s) {
        if (c == '\\') c = '/';
    }
    return s;
}

fs::path OnDisk(std::string_view path, std::string_view baseFolder) {
    return fs::path(PathOnDisk(path, baseFolder));
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// Owns one descriptor and closes it on destruction; Close marks it -1 so it is never closed twice,
// and returns errno so close errors reach the caller.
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

// Reads the file; returns 0 or the error number. `size` receives the
// file's length; at most `limit` bytes are read into `text`, and nothing
// when the file is longer and `readWhenLonger` is false.
int ReadFile(const fs::path& path, std::uint64_t limit, bool readWhenLonger, std::string& text, std::uint64_t& size) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return errno;
    // Opening a folder read-only succeeds on POSIX, so folders are refused here.
    if (S_ISDIR(st.st_mode)) return EISDIR;
    size = static_cast<std::uint64_t>(st.st_size);
    // Too long and not to be read: returns 0 with `text` untouched and `size` set, so the caller
    // sees size > limit. Otherwise, with limit 100 and a 150-byte file, 100 bytes are read.
    if (size > limit && !readWhenLonger) return 0;
    const std::uint64_t wanted = std::min(size, limit);
    text.resize(static_cast<size_t>(wanted));
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;   // the file became shorter
        done += static_cast<size_t>(n);
    }
    text.resize(done);
    return 0;
}

int WriteAll(int fd, std::string_view text) {
    // write may take only part of the text, so the rest is written again until none is left.
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

// A new, empty temporary file beside `target`; its descriptor, or -1 with
// errno set.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    // The process id and the counter keep saves apart, and O_EXCL never opens an existing file;
    // once 100 names are taken it gives up with EEXIST.
    const std::string stem = "." + target.filename().string() + ".saving-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (stem + std::to_string(counter++));
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Keeps the file about to be replaced as "NAME.bak"; failing to do so does
// not stop the save.
void KeepBackup(const fs::path& target) {
    std::error_code ec;
    if (!fs::is_regular_file(target, ec)) return;
    fs::path backup = target;
    backup += ".bak";
    // An old .bak is removed first, since a hard link cannot be made over an existing name.
    fs::remove(backup, ec);
    // The link shares the old file's data, and the later rename gives the target name new data, so
    // the backup keeps the old text without a copy. A copy is made only where linking fails, and
    // errors are ignored.
    fs::create_hard_link(target, backup, ec);
    if (ec) fs::copy_file(target, backup, fs::copy_options::overwrite_existing, ec);
}

void SyncFolder(const fs::path& folder) {
    // Syncing the folder makes the rename itself last; an empty parent means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the text over `target` through a temporary file; 0 or an error
// number.
int ReplaceFile(const fs::path& target, std::string_view text, bool keepBackup) {
    fs::path temporary;
    FileDescriptor fd(CreateTemporary(target, temporary));
    if (fd.get() < 0) return errno;
    auto fail = [&](int error) {
        std::error_code ec;
        fs::remove(temporary, ec);
        return error;
    };
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd.get(), old.st_mode & 07777);
    if (int error = WriteAll(fd.get(), text)) return fail(error);
    // The data reach the disk before the rename, so the target never names a file with missing
    // content; each failure removes the temporary.
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (int error = fd.Close()) return fail(error);
    if (keepBackup) KeepBackup(target);
    // The temporary sits in the target's folder so that rename replaces the target in one step.
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(errno);
    SyncFolder(target.parent_path());
    return 0;
}

}  // namespace

std::string PathOnDisk(std::string_view path, std::string_view baseFolder) {
    std::string p = ForwardSlashes(path);
    // A path without a base folder, an empty path or one starting with '/' only gets forward
    // slashes. With base "/t", "pics\\a.gif" goes to JoinPath("/t", "pics/a.gif").
    if (baseFolder.empty() || p.empty() || p.starts_with('/')) return p;
    return JoinPath(ForwardSlashes(baseFolder), p);
}

std::string ResolveReference(std::string_view tourPath, std::string_view reference) {
    if (reference.empty()) return {};
    if (reference.size() > 5 && EqualsNoCase(reference.substr(0, 5), "file:")) {
        std::string_view rest = reference.substr(5);
        while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\')) rest.remove_prefix(1);
        std::string path = ForwardSlashes(rest);
        return IsAbsolute(path) ? path : "/" + path;
    }
    // A reference with a scheme, an absolute path, or any reference of an untitled tour is
    // returned as given; the rest are joined to the tour's folder.
    if (HasScheme(reference) || IsAbsolute(reference) || tourPath.empty()) return std::string(reference);
    std::string folder = FolderOf(tourPath);
    if (folder.empty()) return ForwardSlashes(reference);
    return JoinPath(ForwardSlashes(folder), ForwardSlashes(reference));
}

std::string FileExists(std::string_view path, bool folder, std::string_view baseFolder) {
    // Returns the file name only when the path exists and is a folder exactly when `folder` is
    // set.
    if (path.size() <= 2 || path.find_first_of("*?") != std::string_view::npos) return {};
    std::error_code ec;
    fs::file_status status = fs::status(OnDisk(path, baseFolder), ec);
    if (ec || !fs::exists(status)) return {};
    if (fs::is_directory(status) != folder) return {};
    return FileNameOf(path);
}

bool ReadTextFile(Messenger& ui, const std::string& path, std::string& text, std::uint64_t limit, bool mayTruncate,
                  std::string_view baseFolder) {
    const fs::path onDisk = OnDisk(path, baseFolder);
    for (;;) {
        std::string content;
        std::uint64_t size = 0;
        int error = ReadFile(onDisk, limit, mayTruncate, content, size);
        if (error == 0) {
            if (size > limit) {
                if (!mayTruncate) {
                    ui.ShowMessage("Sorry, this file is too large to be loaded.", MbExclamation, {}, false, 0, AnswerOk);
                    return false;
                }
                if (ui.ShowMessage("This piece of text is too long.\r\nIt will be truncated.", MbOkCancel | MbExclamation,
                                   {}, false, AnswerOk, AnswerCancel) == AnswerCancel) {
                    return false;
                }
            }
            text = std::move(content);
            return true;
        }
        int answer = ui.ShowMessage("The following error occurred while loading the file " + path + ":\r\n\r\n" +
                                        ErrorText(error),
                                    MbRetryCancel | MbCritical, {}, false, AnswerCancel, AnswerCancel);
        // Only Retry reads the file again; any other answer returns false.
        if (answer != AnswerRetry) return false;
    }
}

bool WriteTextFile(Messenger& ui, const std::string& path, std::string_view text, const WriteOptions& options) {
    fs::path target = OnDisk(path, options.baseFolder);
    // Saving through a symbolic link replaces the file it points to.
    std::error_code ec;
    // Without this, the rename would put a plain file in place of the link; if canonical fails,
    // the link's own path is used.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path real = fs::canonical(target, ec);
        if (!ec) target = real;
    }
    int error = ReplaceFile(target, text, options.keepBackup);
    if (error == 0) return true;
    ui.ShowMessage("The following error occurred saving the file, " + path + "\r\n\r\n" + ErrorText(error),
                   MbExclamation, {}, false, 0, AnswerOk);
    return false;
}

}  // namespace roamlet
