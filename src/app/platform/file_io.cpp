/*
 * Turns tour paths into system paths, resolves references, and reads and writes whole files,
 * putting error numbers into words for the user. ReadTextFile goes through ReadWithMessages, which
 * calls ReadFile again for as long as the user answers Retry. ReadFile opens only regular files,
 * reads in pieces and can feed a StampHash, on a BackgroundHash thread for large files.
 * WriteTextFile leaves the work to ReplaceFile and only reports its error.
 */
#include "app/platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/platform/background_hash.h"
#include "app/platform/file_replace.h"
#include "app/platform/system_paths.h"
#include "model/values.h"

namespace fs = std::filesystem;

namespace roamlet {

namespace {

bool HasScheme(std::string_view reference) {
    size_t colon = reference.find(':');
    // A scheme is at least two ASCII letters before the first colon: "http:x" and "file:x" have
    // one, while "C:/x" (one letter) and "a1:x" do not.
    if (colon == std::string_view::npos || colon < 2) return false;   // "C:" is a drive
    for (size_t i = 0; i < colon; ++i) {
        if (!IsAnsiLetter(static_cast<unsigned char>(reference[i]))) return false;
    }
    return true;
}

bool IsAbsolute(std::string_view path) {
    if (path.starts_with('/') || path.starts_with('\\')) return true;
    // Besides a leading slash or backslash, a drive prefix such as "C:/" or "C:\" counts, but
    // "C:x" does not.
    return path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

fs::path OnDisk(std::string_view path, std::string_view baseFolder) {
    return fs::path(PathOnDisk(path, baseFolder));
}

std::string JoinedPath(std::string_view path, std::string_view baseFolder) {
    std::string p = ForwardSlashes(path);
    // An empty base, an empty path or a path starting with "/" (after backslashes are turned) is
    // returned without joining.
    if (baseFolder.empty() || p.empty() || p.starts_with('/')) return p;
    return JoinPath(ForwardSlashes(baseFolder), p);
}

// ReadFile's error for a pipe, a device or a socket.
constexpr int NotRegularFileError = -2;

std::string ErrorText(int error) {
    if (error == NotRegularFileError) return "This is not a file but a device, a pipe or a socket.";
    if (error == SaveInProgressError) return "Another program is saving this file. Please try again in a moment.";
    if (error == ReadOnlyFileError) return "The file is read-only.";
    if (error == ChangedFileError) return "Another program has changed the file since it was read here.";
    return std::generic_category().message(error);
}

// Opens a regular file for reading; returns 0 with the descriptor in
// `descriptor`, or the error number.
int OpenForReading(const char* path, int& descriptor) {
    // Opened without waiting, so that a pipe cannot block the program.
    descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return errno;
    struct stat st {};
    int error = 0;
    if (::fstat(descriptor, &st) != 0) error = errno;
    else if (S_ISDIR(st.st_mode)) error = EISDIR;
    else if (!S_ISREG(st.st_mode)) error = NotRegularFileError;
    // Any error after a successful open closes the descriptor and leaves -1, so the caller closes
    // it only on a 0 return.
    if (error != 0) {
        ::close(descriptor);
        descriptor = -1;
    }
    return error;
}

// Reads the file; returns 0 or the error number. `size` receives the
// file's length; at most `limit` bytes are read into `text`, and nothing
// when the file is longer and `readWhenLonger` is false. With `hash`, the
// bytes read are added to it, each piece while it is still in the cache.
int ReadFile(const fs::path& path, std::uint64_t limit, bool readWhenLonger, std::string& text, std::uint64_t& size,
             struct stat& st, StampHash* hash) {
    int descriptor = -1;
    if (const int error = OpenForReading(path.c_str(), descriptor); error != 0) return error;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } fd{descriptor};
    // A second fstat fills the caller's `st`, from which ReadWithMessages makes the stamp.
    if (::fstat(fd.fd, &st) != 0) return errno;
    size = static_cast<std::uint64_t>(st.st_size);
    // An over-long file is left unread but the call still succeeds, with `size` telling the caller
    // it was too long.
    if (size > limit && !readWhenLonger) return 0;
    const auto wanted = static_cast<size_t>(std::min(size, limit));
    // Piece by piece, so that the text is not first filled with zeros.
    constexpr size_t kPiece = 262144;
    text.clear();
    text.reserve(wanted);
    // A large file's pieces are hashed on a second thread as the next are
    // read; the text keeps its place, as room for all of it is reserved.
    std::optional<BackgroundHash> background;
    // The thread is joined when `background` goes out of scope, on every return including errors,
    // so every view into `text` is done with before ReadFile returns.
    if (hash && wanted >= BackgroundHash::kWorthwhile) background.emplace(*hash);
    while (text.size() < wanted) {
        const size_t done = text.size();
        // The text grows by one piece at a time, at most 262144 bytes, and the read writes
        // straight into that new tail.
        text.resize(done + std::min(kPiece, wanted - done));
        const ssize_t n = ::read(fd.fd, text.data() + done, text.size() - done);
        const int error = n < 0 ? errno : 0;
        text.resize(done + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        if (error == EINTR) continue;
        if (error != 0) return error;
        if (n == 0) break;   // the file became shorter
        const std::string_view piece = std::string_view(text).substr(done);
        // The view stays valid for the worker: room for `wanted` bytes was reserved above, so
        // resize never moves the buffer.
        if (background)
            background->Add(piece);
        else if (hash)
            hash->Add(piece);
    }
    return 0;
}

}  // namespace

std::string PathOnDisk(std::string_view path, std::string_view baseFolder) {
    return SystemPath(JoinedPath(path, baseFolder));
}

bool IsLocalFileReference(std::string_view reference) {
    if (reference.empty() || (reference.size() > 4 && EqualsNoCase(reference.substr(0, 4), "www."))) return false;
    return !HasScheme(reference) || (reference.size() > 5 && EqualsNoCase(reference.substr(0, 5), "file:"));
}

bool IsAbsolutePath(std::string_view path) { return IsAbsolute(path); }

std::string ForwardSlashes(std::string_view path) {
    std::string s(path);
    for (char& c : s) {
        if (c == '\\') c = '/';
    }
    return s;
}

std::string ResolveReference(std::string_view tourPath, std::string_view reference) {
    if (reference.empty()) return {};
    if (reference.size() > 5 && EqualsNoCase(reference.substr(0, 5), "file:")) {
        std::string_view rest = reference.substr(5);
        while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\')) rest.remove_prefix(1);
        std::string path = ForwardSlashes(rest);
        return IsAbsolute(path) ? path : "/" + path;
    }
    if (HasScheme(reference) || IsAbsolute(reference) || tourPath.empty()) return std::string(reference);
    std::string folder = FolderOf(tourPath);
    if (folder.empty()) return ForwardSlashes(reference);
    return JoinPath(ForwardSlashes(folder), ForwardSlashes(reference));
}

std::string FileExists(std::string_view path, bool folder, std::string_view baseFolder) {
    if (path.size() <= 2 || path.find_first_of("*?") != std::string_view::npos) return {};
    std::error_code ec;
    fs::file_status status = fs::status(OnDisk(path, baseFolder), ec);
    // fs::status follows links, so a link to a file counts; a status error counts as not existing.
    if (ec || !(folder ? fs::is_directory(status) : fs::is_regular_file(status))) return {};
    return FileNameOf(path);
}

int OpenRegularFile(const std::string& systemPath, std::string& error) {
    int descriptor = -1;
    if (const int failure = OpenForReading(systemPath.c_str(), descriptor); failure != 0) error = ErrorText(failure);
    return descriptor;
}

namespace {

bool ReadWithMessages(Messenger& ui, const std::string& path, std::string& text, std::uint64_t limit,
                      bool mayTruncate, std::string_view baseFolder, FileStamp* stamp) {
    const fs::path onDisk = OnDisk(path, baseFolder);
    // Each pass reads into fresh locals, so a Retry never sees a half-read text or a stale stamp.
    for (;;) {
        std::string content;
        std::uint64_t size = 0;
        struct stat status {};
        StampHash hash;
        int error = ReadFile(onDisk, limit, mayTruncate, content, size, status, stamp ? &hash : nullptr);
        if (error == 0) {
            // The stamp carries the tour path as given, not the system path, with the hash and
            // status of the bytes read.
            if (stamp) *stamp = hash.Stamp(path, status);
            if (size > limit) {
                // Without mayTruncate ReadFile read nothing, so the file is refused outright; with
                // it the text already holds the first `limit` bytes and only Cancel throws them
                // away.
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
        // Only Retry reads again; any other answer gives up.
        if (answer != AnswerRetry) return false;
    }
}

}  // namespace

bool ReadTextFile(Messenger& ui, const std::string& path, std::string& text, std::uint64_t limit, bool mayTruncate,
                  std::string_view baseFolder) {
    return ReadWithMessages(ui, path, text, limit, mayTruncate, baseFolder, nullptr);
}

bool ReadTextFile(Messenger& ui, const std::string& path, std::string& text, FileStamp& stamp) {
    // NoTextLimit with mayTruncate false: a longer file is refused rather than cut, so a text
    // returned with a stamp is never cut to the limit.
    return ReadWithMessages(ui, path, text, NoTextLimit, false, {}, &stamp);
}

bool WriteTextFile(Messenger& ui, const std::string& path, std::string_view text, const WriteOptions& options) {
    fs::path target = OnDisk(path, options.baseFolder);
    // Saving through a symbolic link replaces the file it points to.
    std::error_code ec;
    // Only when the target itself is a link is it resolved, so the rename replaces the file it
    // points to rather than the link; if resolving fails the link's own path is used.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path real = fs::canonical(target, ec);
        if (!ec) target = real;
    }
    // ReplaceFile returns 0 or an error number, which may be one of the program's own codes that
    // ErrorText puts into words.
    int error = ReplaceFile(target.string(), text,
                            {options.keepBackup, options.lockWaitMilliseconds, options.guard, options.expected,
                             options.unchanged, options.written});
    if (error == 0) return true;
    ui.ShowMessage("The following error occurred saving the file, " + path + "\r\n\r\n" + ErrorText(error),
                   MbExclamation, {}, false, 0, AnswerOk);
    return false;
}

}  // namespace roamlet
