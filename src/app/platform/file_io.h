// Whole-file reading and writing with the program's messages, the check
// that a path names a file, and the resolution of a tour's relative
// references against the tour's folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/platform/file_stamp.h"
#include "app/platform/messages.h"

namespace roamlet {

// The largest text the tour reader asks for.
inline constexpr std::uint64_t NoTextLimit = 2147483647;

// `reference` as a path on this machine: a relative path is taken from the
// folder of `tourPath` (and "\" becomes "/"); absolute paths, web and
// e-mail addresses come back unchanged, and so does everything when the
// tour has no path yet. "file:" addresses become their path.
std::string ResolveReference(std::string_view tourPath, std::string_view reference);

// Whether a reference names a local file (a path, absolute or relative, or
// a "file:" address) rather than a web or e-mail address.
bool IsLocalFileReference(std::string_view reference);
// The path with every "\\" written as "/".
std::string ForwardSlashes(std::string_view path);
// Whether a path of the tour is absolute ("/x", "\\x", "C:/x").
bool IsAbsolutePath(std::string_view path);

// The system's path (see SystemPath) for a path of the tour relative to
// `baseFolder` ("\" taken as "/").
std::string PathOnDisk(std::string_view path, std::string_view baseFolder);

// The file name part of `path` when it names an existing file (or, with
// `folder`, an existing folder; pipes, devices and sockets are not files); "" otherwise, for paths of two characters
// or fewer and for paths holding "*" or "?". A relative path is taken from
// `baseFolder` (the working folder when that is empty).
std::string FileExists(std::string_view path, bool folder = false, std::string_view baseFolder = {});

// Opens the file (a system path) for reading without waiting on it. Only a
// regular file (links followed) is opened: a pipe, a device or a socket
// could block or never end. The descriptor, which the caller closes, or -1
// with the reason in `error`.
int OpenRegularFile(const std::string& systemPath, std::string& error);

// Reads at most `limit` bytes of the file. A longer file is refused, or,
// with mayTruncate, cut after asking. A read error asks Retry or Cancel.
bool ReadTextFile(Messenger& ui, const std::string& path, std::string& text, std::uint64_t limit = NoTextLimit,
                  bool mayTruncate = false, std::string_view baseFolder = {});

// ReadTextFile without a limit, that also gives the stamp of the file read
// (with `path` as its Path).
bool ReadTextFile(Messenger& ui, const std::string& path, std::string& text, FileStamp& stamp);

struct WriteOptions {
    // Keep the file being replaced as path + ".bak".
    bool keepBackup = false;
    std::string baseFolder;
    // How long to wait while another program saves into the same folder.
    int lockWaitMilliseconds = 3000;
    // Saving over a file this program read: see ReplaceOptions.
    bool guard = false;
    const FileStamp* expected = nullptr;
    const CheckedFile* unchanged = nullptr;
    FileStamp* written = nullptr;
};

// Writes the text with nothing added. The text goes to a temporary file in
// the same folder, which is flushed to the disk and then renamed over the
// old file: an error at any point leaves the old file as it was, removes
// the temporary file, tells the user and returns false. The new file keeps
// the old one's owner, group and permissions where this user may set them;
// temporary files left by a save that was killed are removed; two programs
// saving at once take turns (see ReplaceFile).
bool WriteTextFile(Messenger& ui, const std::string& path, std::string_view text, const WriteOptions& options = {});

}  // namespace roamlet
