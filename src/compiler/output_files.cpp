// Pages and text files, copied files and copied pictures and sounds. Every
// file goes into the output folder under a name the compiler built; a name
// that would lead outside the folder is refused. Paths are kept as the tour
// names files (Windows-1252) and turned into the system's names only where
// a file is touched, so that messages show them as the user wrote them.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <iterator>

#include "app/queries/references.h"
#include "app/platform/system_paths.h"
#include "compiler/output.h"
#include "compiler/page_workers.h"
#include "compiler/site_rules.h"
#include "compiler/source_file.h"
#include "model/cp1252.h"
#include "model/values.h"

namespace roamlet {

namespace fs = std::filesystem;

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

// The extensions a copied picture or sound may have, as its field accepts them.
constexpr std::string_view kPictureExtensions = "GIF|JPG|JPEG";

bool HasExtension(std::string_view path, std::string_view extensions) {
    const std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    return ("|" + ToUpper(extensions) + "|").find("|" + ToUpper(name.substr(dot + 1)) + "|") != std::string::npos;
}

// True when the system path names a regular file: a folder, a pipe or a
// device is never read or copied (reading a pipe could wait for ever).
// Anything else but a folder gets the error notRegular.
bool SourceFileUsable(const std::string& systemPath, const FileError& notRegular, FileError& error) {
    struct stat st {};
    if (::stat(systemPath.c_str(), &st) != 0) {
        error = FileErrorFromErrno(errno);
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    error = S_ISDIR(st.st_mode) ? FileErrorFromErrno(EISDIR) : notRegular;
    return false;
}

}  // namespace

FileError OutsideFolderError(std::string_view name) {
    return {FileErrorKind::OutsideOutputFolder, 0, "Refused to write outside the destination folder: " + std::string(name)};
}

bool IsWebReference(std::string_view reference) {
    if (StartsWithNoCase(reference, "www.")) return true;
    const size_t colon = reference.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;   // none, or a drive letter
    for (char ch : reference.substr(0, colon))
        if (!std::isalpha(static_cast<unsigned char>(ch))) return false;
    return !EqualsNoCase(reference.substr(0, colon), "file");
}

namespace {

constexpr int kMaskNotRead = -2;

const std::string& SystemOutputFolder(const Compiler& c) {
    if (c.SystemOutputFolder.empty() || c.SystemOutputFolderOf != c.OutputFolder) {
        c.SystemOutputFolderOf = c.OutputFolder;
        c.SystemOutputFolder = c.OutputFolder.empty() ? std::string(".") : SystemPath(c.OutputFolder);
        c.CanonicalOutputFolder.clear();
        c.OutputFileMask = kMaskNotRead;
    }
    return c.SystemOutputFolder;
}

// What creating a file in the output folder takes from its permissions
// (NewFileMask), read once per run.
int OutputFileMask(const Compiler& c) {
    const std::string& folder = SystemOutputFolder(c);
    if (c.OutputFileMask == kMaskNotRead) c.OutputFileMask = NewFileMask(folder);
    return c.OutputFileMask;
}

fs::path FolderPath(const Compiler& c) {
    std::string f = SystemOutputFolder(c);
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    return fs::path(f).lexically_normal();
}

// True when `path` lies strictly inside `folder` (both lexically normal).
bool Inside(const fs::path& path, const fs::path& folder) {
    const fs::path rel = path.lexically_relative(folder);
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}


// Where an output file goes (as the system names it), and whether something
// of that name is there.
struct OutputTarget {
    std::string Path;
    bool Exists = false;
    bool Folder = false;
};

// One name without a folder part: inside the output folder unless it is a link.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

// The system's path of a file of the output folder. The folder is turned
// into the system's form once; a name of letters outside ASCII (a home page
// name the author typed) is looked up as SystemPath looks up any path.
std::string SystemOutputPath(const Compiler& c, std::string_view name) {
    if (!IsAscii(name))
        return SystemPath(JoinPath(c.OutputFolder.empty() ? std::string_view(".") : std::string_view(c.OutputFolder), name));
    return JoinPath(SystemOutputFolder(c), name);
}

void SetStatus(OutputTarget& target, const fs::file_status& status, const std::error_code& ec) {
    target.Exists = !ec && fs::exists(status);
    target.Folder = target.Exists && fs::is_directory(status);
}

// False when the name would lead outside the output folder (checked
// lexically, and where links are involved after resolving them).
bool ResolveOutput(const Compiler& c, std::string_view name, OutputTarget& target) {
    if (name.empty()) return false;
    std::error_code ec;
    if (IsPlainName(name)) {
        target.Path = SystemOutputPath(c, name);
        const fs::file_status status = fs::symlink_status(target.Path, ec);
        SetStatus(target, status, ec);
        if (!fs::is_symlink(status)) return true;
    }
    const fs::path folder = FolderPath(c);
    const fs::path full = (folder / (IsAscii(name) ? std::string(name) : Cp1252ToUtf8(name))).lexically_normal();
    if (!Inside(full, folder)) return false;
    const fs::file_status status = fs::symlink_status(full, ec);
    target.Path = full.string();
    SetStatus(target, status, ec);
    const fs::path rel = full.lexically_relative(folder);
    if (std::next(rel.begin()) == rel.end() && !fs::is_symlink(status)) return true;
    // A link, or a name in a subfolder: where it really leads must stay inside.
    if (c.CanonicalOutputFolder.empty()) c.CanonicalOutputFolder = fs::weakly_canonical(folder, ec).string();
    const fs::path resolved = fs::weakly_canonical(full, ec);
    return !ec && Inside(resolved, fs::path(c.CanonicalOutputFolder));
}

// Creates a new file (never through a link, nor over a file of that name);
// -1 with errno set when it cannot.
int CreateNewFile(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0666);
}

// Writes the parts one after another, as few calls as the system allows;
// the error number, or 0.
int WriteParts(int fd, std::initializer_list<std::string_view> parts) {
    constexpr size_t kMostParts = 8;
    iovec vec[kMostParts];
    const std::string_view* next = parts.begin();
    size_t count = 0;
    while (next != parts.end() || count > 0) {
        while (count < kMostParts && next != parts.end()) {
            if (!next->empty()) vec[count++] = {const_cast<char*>(next->data()), next->size()};
            ++next;
        }
        if (count == 0) break;
        ssize_t n = ::writev(fd, vec, static_cast<int>(count));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 && errno ? errno : EIO;
        // What was written leaves the list; a part written in half stays with its rest.
        size_t done = 0;
        while (done < count && static_cast<size_t>(n) >= vec[done].iov_len) n -= static_cast<ssize_t>(vec[done++].iov_len);
        if (done < count) {
            vec[done].iov_base = static_cast<char*>(vec[done].iov_base) + n;
            vec[done].iov_len -= static_cast<size_t>(n);
        }
        std::copy(vec + done, vec + count, vec);
        count -= done;
    }
    return 0;
}

// Writes the bytes into the file just created at path, and closes it; a
// file that could not be written whole is removed.
bool WriteNewFile(int fd, const std::string& path, std::initializer_list<std::string_view> parts, FileError& error) {
    std::error_code ec;
    int failure = WriteParts(fd, parts);
    if (::close(fd) != 0 && !failure) failure = errno ? errno : EIO;
    if (failure) {
        fs::remove(path, ec);
        error = FileErrorFromErrno(failure);
        return false;
    }
    return true;
}

// Deletes an existing file of that name, then writes the bytes into a new
// file (never through a link that may have taken its place).
bool WriteWholeFile(const OutputTarget& target, std::initializer_list<std::string_view> parts, FileError& error) {
    std::error_code ec;
    if (target.Folder) {
        error = FileErrorFromErrno(EISDIR);
        return false;
    }
    if (target.Exists && !fs::remove(target.Path, ec) && ec) {
        error = FileErrorFromErrno(ec.value());
        return false;
    }
    const int fd = CreateNewFile(target.Path);
    if (fd < 0) {
        error = FileErrorFromErrno(errno);
        return false;
    }
    return WriteNewFile(fd, target.Path, parts, error);
}

// Copies source (a system path) to the target, replacing it. sourceFailed
// tells which side failed; sameFile that the source is the target.
bool CopyWholeFile(const std::string& source, const OutputTarget& target, FileError& error, bool& sourceFailed,
                   bool& sameFile) {
    sourceFailed = !SourceFileUsable(source, {FileErrorKind::FileNotFound, 0, "Not a file: " + source}, error);
    if (sourceFailed) return false;
    std::error_code ec;
    if (target.Folder) {
        ec = std::make_error_code(std::errc::is_a_directory);
    } else if (target.Exists) {
        // A source that already is the target (a picture kept in the output
        // folder) must not be deleted before it is copied.
        sameFile = fs::equivalent(source, target.Path, ec);
        if (sameFile) return true;
        fs::remove(target.Path, ec);
    }
    if (!ec) fs::copy_file(source, target.Path, ec);
    if (!ec) return true;
    error = FileErrorFromErrno(ec.value());
    return false;
}

// A picture or sound must be what its field accepts when it is chosen: a
// file (not a folder, pipe or device) with an extension of its kind. The
// file is kept open for its measuring and its copy when it can be opened.
bool AssetSourceUsable(const std::string& path, bool isPicture, SourceFile& file, FileError& error) {
    auto invalid = [&] { return isPicture ? InvalidPictureError(path) : InvalidSoundError(path); };
    if (!HasExtension(path, isPicture ? kPictureExtensions : SoundRules.AllowedExtensions)) {
        error = invalid();
        return false;
    }
    const std::string systemPath = SystemPath(path);
    if (file.Open(systemPath) && file.IsRegular()) return true;
    // Anything else is looked at as it always was, and so reported.
    file.Close();
    return SourceFileUsable(systemPath, invalid(), error);
}

// A file written while workers write pages (page_workers.h).
void NoteWritten(const Compiler& c, const std::string& path) {
    if (c.Worker)
        c.Worker->Wrote(path);
    else if (c.Assets)
        c.Assets->NoteWrittenInTurn(path);
}

// AssetSourceUsable under the error reporter; false when the asset is left
// out (whatever the answer, nothing but such a file is copied).
bool CheckAssetSource(Compiler& c, const std::string& path, bool isPicture, SourceFile& file) {
    for (;;) {
        FileError error;
        if (AssetSourceUsable(path, isPicture, file, error)) return true;
        const int answer = ReportFileError(c, error, path, false);
        if (answer == AnswerRetry && !c.CancelRequested) continue;
        CountAbandonedFile(c, answer);
        return false;
    }
}

}  // namespace

std::string LocalPath(const Compiler& c, std::string_view reference) {
    std::string path(reference);
    for (char& ch : path)
        if (ch == '\\') ch = '/';
    if (StartsWithNoCase(path, "file:")) {
        // "file:///home/a.gif" and "file:/home/a.gif" name "/home/a.gif".
        const size_t first = path.find_first_not_of(" /", 5);
        std::string rooted = "/";
        if (first != std::string::npos) rooted.append(path, first);
        path.swap(rooted);
    }
    if (!path.empty() && path[0] != '/' && !c.TourFolder.empty()) path = JoinPath(c.TourFolder, path);
    return path;
}

std::string OutputPath(const Compiler& c, std::string_view name) {
    OutputTarget target;
    return ResolveOutput(c, name, target) ? target.Path : std::string();
}

bool WritePage(Compiler& c, std::string_view name, std::string_view text, bool retryOnly) {
    return WritePage(c, name, {text}, retryOnly);
}

bool WritePage(Compiler& c, std::string_view name, std::initializer_list<std::string_view> text, bool retryOnly) {
    c.StageCode = "Wri";
    if (c.CancelRequested) return false;
    std::string shown;
    if (c.PreviewMode) {
        c.PreviewCounter = c.PreviewCounter % 9999 + 1;
        shown = c.PreviewBase + std::to_string(c.PreviewCounter) + ".htm";
        LogProgress(c, "Writing preview page...");
    } else {
        shown = CaseFileName(c, name);
        LogProgress(c, "Writing " + shown + "...");
    }
    for (;;) {
        FileError error = OutsideFolderError(shown);
        OutputTarget target;
        int created = -1;
        if (c.PreviewMode) {
            target.Path = SystemPath(shown);
            std::error_code ec;
            SetStatus(target, fs::symlink_status(target.Path, ec), ec);
        } else if (IsPlainName(shown) && !c.Output) {
            // Usually nothing has the name yet: the file is created at once,
            // exclusively (so never through a link), without looking first.
            // Anything else (the name is taken, the folder is missing...)
            // takes the full way, which also reports what went wrong.
            target.Path = SystemOutputPath(c, shown);
            created = CreateNewFile(target.Path);
        }
        const bool written = c.Output && !c.PreviewMode ? c.Output->Write(shown, text, error, target.Path)
                             : created >= 0 ? WriteNewFile(created, target.Path, text, error)
                                       : (c.PreviewMode || ResolveOutput(c, shown, target)) &&
                                             WriteWholeFile(target, text, error);
        if (written) {
            NoteWritten(c, target.Path);
            return true;
        }
        const int answer = ReportFileError(c, error, shown, retryOnly);
        if (answer != AnswerRetry || c.CancelRequested) {
            CountAbandonedFile(c, answer);
            return !c.CancelRequested;
        }
        c.StageCode = "Wri";
    }
}

namespace {

// CopyFile with the source opened already (or null).
bool CopyFileFrom(Compiler& c, const std::string& source, std::string& target, bool retryOnly, const SourceFile* open) {
    if (c.CancelRequested) return false;
    target = CaseFileName(c, target);
    if (c.PreviewMode) return true;
    LogProgress(c, "Copying " + FileNameOf(source) + " to " + target + "...");
    const std::string from = SystemPath(source);
    if (IsPlainName(target) && !c.Output) {
        // As with pages: a name not taken yet is copied to at once (the copy
        // creates it exclusively, and takes nothing but a file); anything
        // else takes the full way.
        std::error_code ec;
        const std::string to = SystemOutputPath(c, target);
        if (open && open->IsOpen() ? open->CopyTo(to, OutputFileMask(c)) : fs::copy_file(from, to, ec)) {
            NoteWritten(c, to);
            return true;
        }
    }
    for (;;) {
        FileError error = OutsideFolderError(target);
        bool sourceFailed = false, sameFile = false;
        OutputTarget output;
        if (c.Output ? c.Output->Copy(from, target, error, sourceFailed, output.Path)
                     : ResolveOutput(c, target, output) && CopyWholeFile(from, output, error, sourceFailed, sameFile)) {
            if (!sameFile) NoteWritten(c, output.Path);
            return true;
        }
        const int answer = ReportFileError(c, error, sourceFailed ? source : target, retryOnly);
        if (answer != AnswerRetry) {
            CountAbandonedFile(c, answer);
            return answer == AnswerIgnore && !c.CancelRequested;
        }
        if (c.CancelRequested) return false;
    }
}

}  // namespace

bool CopyFile(Compiler& c, const std::string& source, std::string& target, bool retryOnly) {
    return CopyFileFrom(c, source, target, retryOnly, nullptr);
}

CopiedAsset CopyAsset(Compiler& c, const Text& source, std::string_view baseName, bool isPicture) {
    if (c.CancelRequested || source.empty()) return {};
    if (IsWebReference(source)) return {source, 0, 0};
    // The same reference again, the quick way.
    if (auto it = c.AssetsByReference.find(source); it != c.AssetsByReference.end()) return it->second;
    const std::string path = LocalPath(c, source);
    const std::string key = ToLower(path);
    auto known = [&](const CopiedAsset& asset) {
        if (!c.CancelRequested) {
            c.CopiedAssets[key] = asset;
            c.AssetsByReference[source] = asset;
        }
        return asset;
    };
    auto remember = [&](const CopiedAsset& asset) {
        // On a worker the copy is the page's own until its turn shows that
        // no page before it copied the same file.
        if (c.Worker) return c.Worker->Copied(key, source, asset);
        if (c.Assets && !c.CancelRequested) c.Assets->AddCertain(key, asset);
        return known(asset);
    };
    if (auto it = c.CopiedAssets.find(key); it != c.CopiedAssets.end()) return known(it->second);
    if (CopiedAsset copied; c.Worker && c.Worker->Known(key, source, copied)) return copied;

    SourceFile file;
    if (!CheckAssetSource(c, path, isPicture, file)) return remember({});
    CopiedAsset asset;
    if (isPicture) {
        LogProgress(c, "Analysing " + FileNameOf(path) + "...");
        PictureSize size;
        if (!MeasurePicture(c, path, size, &file)) return remember({});
        asset.Width = size.Width;
        asset.Height = size.Height;
    }
    const std::string fileName = FileNameOf(path);
    const std::string extension = fileName.substr(fileName.rfind('.'));   // checked above: there is one
    std::string target(baseName);
    // Pages own the names with their extension, even one a picture or sound
    // may have.
    if (EqualsNoCase(extension, c.options().PageExtension)) target += isPicture ? "Picture" : "Sound";
    target += extension;
    if (!CopyFileFrom(c, path, target, false, &file)) return remember({});
    asset.Name = c.PreviewMode ? path : target;
    return remember(asset);
}

void CountAbandonedFile(Compiler& c, int answer) {
    if (answer == AnswerAbort || answer == AnswerCancel) ++c.AbandonedFiles;
}

void LogProgress(Compiler& c, const std::string& text) {
    if (c.Worker) return c.Worker->Log(text);
    std::string status = c.PreviewMode ? "Compiling preview" : "Compiling tour";
    if (text.find('\r') == std::string::npos && text.find('\n') == std::string::npos) status += " - " + text;
    c.ui().SetBusy(Busy, status);
    if (!c.PreviewMode) c.monitor().LogLine(text);
}

void AdvanceProgress(Compiler& c) {
    if (c.Worker) return c.Worker->Step();
    if (c.PreviewMode || c.ProgressValue >= c.ProgressMaximum) return;
    c.monitor().SetProgressValue(++c.ProgressValue);
}

namespace {

// The name as a file of the site, or "" when it would lead outside it.
std::string SiteName(std::string_view name) {
    const fs::path normal = fs::path(std::string(name)).lexically_normal();
    if (name.empty() || normal.is_absolute() || normal.empty() || *normal.begin() == ".." || normal == ".")
        return {};
    return normal.string();
}

}  // namespace

bool MemoryOutput::Write(std::string_view name, std::initializer_list<std::string_view> parts, FileError& error,
                         std::string& where) {
    where = SiteName(name);
    if (where.empty()) {
        error = OutsideFolderError(name);
        return false;
    }
    File file;
    for (std::string_view part : parts) file.Bytes += part;
    const std::lock_guard lock(mutex_);
    files_[where] = std::move(file);
    return true;
}

bool MemoryOutput::Copy(const std::string& source, std::string_view name, FileError& error, bool& sourceFailed,
                        std::string& where) {
    sourceFailed = !SourceFileUsable(source, {FileErrorKind::FileNotFound, 0, "Not a file: " + source}, error);
    if (sourceFailed) return false;
    where = SiteName(name);
    if (where.empty()) {
        error = OutsideFolderError(name);
        return false;
    }
    const std::lock_guard lock(mutex_);
    files_[where] = File{{}, source};
    return true;
}

void MemoryOutput::Remove(const std::string& where) {
    const std::lock_guard lock(mutex_);
    files_.erase(where);
}

std::map<std::string, MemoryOutput::File> MemoryOutput::Files() const {
    const std::lock_guard lock(mutex_);
    return files_;
}

void AppendDetailsLine(std::string& box, std::string_view line, size_t limit) {
    if (!box.empty()) box += "\r\n";
    box += line;
    if (box.size() <= limit) return;
    size_t cut = box.size() - limit;
    // Whole lines go first; a single line longer than the box keeps its end.
    const size_t lineEnd = box.find("\r\n", cut >= 2 ? cut - 2 : 0);
    if (lineEnd != std::string::npos) cut = lineEnd + 2;
    box.erase(0, cut);
}

}  // namespace roamlet
