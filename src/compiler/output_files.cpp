// Pages and text files, copied files and copied pictures and sounds. Every
// file goes into the output folder under a name the compiler built; a name
// that would lead outside the folder is refused.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <iterator>

#include "compiler/output.h"
#include "compiler/site_rules.h"
#include "model/values.h"

namespace roamlet {

namespace fs = std::filesystem;

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

bool IsWebReference(std::string_view reference) {
    if (StartsWithNoCase(reference, "www.")) return true;
    const size_t colon = reference.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;   // none, or a drive letter
    for (char ch : reference.substr(0, colon))
        if (!std::isalpha(static_cast<unsigned char>(ch))) return false;
    return !EqualsNoCase(reference.substr(0, colon), "file");
}

namespace {

fs::path FolderPath(const std::string& folder) {
    std::string f = folder.empty() ? std::string(".") : folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    return fs::path(f).lexically_normal();
}

// True when `path` lies strictly inside `folder` (both lexically normal).
bool Inside(const fs::path& path, const fs::path& folder) {
    const fs::path rel = path.lexically_relative(folder);
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

FileError OutsideError(std::string_view name) {
    return {FileErrorKind::OutsideOutputFolder, 0, "Refused to write outside the destination folder: " + std::string(name)};
}

// Where an output file goes, and whether something of that name is there.
struct OutputTarget {
    std::string Path;
    bool Exists = false;
};

// One name without a folder part: inside the output folder unless it is a link.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

std::string PlainNamePath(const Compiler& c, std::string_view name) {
    return JoinPath(c.OutputFolder.empty() ? std::string_view(".") : std::string_view(c.OutputFolder), name);
}

// False when the name would lead outside the output folder (checked
// lexically, and where links are involved after resolving them).
bool ResolveOutput(const Compiler& c, std::string_view name, OutputTarget& target) {
    if (name.empty()) return false;
    std::error_code ec;
    if (IsPlainName(name)) {
        target.Path = PlainNamePath(c, name);
        const fs::file_status status = fs::symlink_status(target.Path, ec);
        target.Exists = !ec && fs::exists(status);
        if (!fs::is_symlink(status)) return true;
    }
    const fs::path folder = FolderPath(c.OutputFolder);
    const fs::path full = (folder / fs::path(std::string(name))).lexically_normal();
    if (!Inside(full, folder)) return false;
    const fs::file_status status = fs::symlink_status(full, ec);
    target.Path = full.string();
    target.Exists = !ec && fs::exists(status);
    const fs::path rel = full.lexically_relative(folder);
    if (std::next(rel.begin()) == rel.end() && !fs::is_symlink(status)) return true;
    // A link, or a name in a subfolder: where it really leads must stay inside.
    if (c.CanonicalOutputFolder.empty()) c.CanonicalOutputFolder = fs::weakly_canonical(folder, ec).string();
    const fs::path resolved = fs::weakly_canonical(full, ec);
    return !ec && Inside(resolved, fs::path(c.CanonicalOutputFolder));
}

// Writes the bytes into the file just created at path, and closes it; a
// file that could not be written whole is removed.
bool WriteNewFile(std::FILE* file, const std::string& path, std::initializer_list<std::string_view> parts,
                  FileError& error) {
    std::error_code ec;
    std::setvbuf(file, nullptr, _IONBF, 0);
    int failure = 0;
    for (std::string_view bytes : parts)
        if (!failure && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            failure = errno ? errno : EIO;
    if (std::fclose(file) != 0 && !failure) failure = errno ? errno : EIO;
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
    if (target.Exists && !fs::remove(target.Path, ec) && ec) {
        error = FileErrorFromErrno(ec.value());
        return false;
    }
    std::FILE* file = std::fopen(target.Path.c_str(), "wbx");
    if (!file) {
        error = FileErrorFromErrno(errno);
        return false;
    }
    return WriteNewFile(file, target.Path, parts, error);
}

// Copies source to the target, replacing it. failedName names the side
// that failed.
bool CopyWholeFile(const std::string& source, const OutputTarget& target, FileError& error, std::string& failedName) {
    std::error_code ec;
    if (target.Exists) {
        // A source that already is the target (a picture kept in the output
        // folder) must not be deleted before it is copied.
        if (fs::equivalent(source, target.Path, ec)) return true;
        fs::remove(target.Path, ec);
    }
    if (!ec) fs::copy_file(source, target.Path, ec);
    if (!ec) return true;
    std::error_code sourceError;
    failedName = fs::exists(source, sourceError) ? target.Path : source;
    error = FileErrorFromErrno(ec.value());
    return false;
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
        FileError error = OutsideError(shown);
        OutputTarget target;
        std::FILE* created = nullptr;
        if (c.PreviewMode) {
            target.Path = shown;
            target.Exists = fs::exists(shown);
        } else if (IsPlainName(shown)) {
            // Usually nothing has the name yet: the file is created at once,
            // exclusively (so never through a link), without looking first.
            // Anything else (the name is taken, the folder is missing...)
            // takes the full way, which also reports what went wrong.
            target.Path = PlainNamePath(c, shown);
            created = std::fopen(target.Path.c_str(), "wbx");
        }
        if (created ? WriteNewFile(created, target.Path, text, error)
                    : (c.PreviewMode || ResolveOutput(c, shown, target)) && WriteWholeFile(target, text, error))
            return true;
        const int answer = ReportFileError(c, error, shown, retryOnly);
        if (answer != AnswerRetry || c.CancelRequested) return !c.CancelRequested;
        c.StageCode = "Wri";
    }
}

bool CopyFile(Compiler& c, const std::string& source, std::string& target, bool retryOnly) {
    if (c.CancelRequested) return false;
    target = CaseFileName(c, target);
    if (c.PreviewMode) return true;
    LogProgress(c, "Copying " + FileNameOf(source) + " to " + target + "...");
    if (IsPlainName(target)) {
        // As with pages: a name not taken yet is copied to at once (the copy
        // creates it exclusively); anything else takes the full way.
        std::error_code ec;
        if (fs::copy_file(source, PlainNamePath(c, target), ec)) return true;
    }
    for (;;) {
        FileError error = OutsideError(target);
        std::string failedName;
        OutputTarget output;
        if (ResolveOutput(c, target, output) && CopyWholeFile(source, output, error, failedName)) return true;
        const int answer = ReportFileError(c, error, failedName == source ? source : target, retryOnly);
        if (answer != AnswerRetry) return answer == AnswerIgnore && !c.CancelRequested;
        if (c.CancelRequested) return false;
    }
}

CopiedAsset CopyAsset(Compiler& c, const Text& source, std::string_view baseName, bool isPicture) {
    if (c.CancelRequested || source.empty()) return {};
    if (IsWebReference(source)) return {source, 0, 0};
    // The same reference again, the quick way.
    if (auto it = c.AssetsByReference.find(source); it != c.AssetsByReference.end()) return it->second;
    const std::string path = LocalPath(c, source);
    const std::string key = ToLower(path);
    auto remember = [&](const CopiedAsset& asset) {
        if (!c.CancelRequested) {
            c.CopiedAssets[key] = asset;
            c.AssetsByReference[source] = asset;
        }
        return asset;
    };
    if (auto it = c.CopiedAssets.find(key); it != c.CopiedAssets.end()) return remember(it->second);

    CopiedAsset asset;
    if (isPicture) {
        LogProgress(c, "Analysing " + FileNameOf(path) + "...");
        PictureSize size;
        if (!MeasurePicture(c, path, size)) return remember({});
        asset.Width = size.Width;
        asset.Height = size.Height;
    }
    const std::string fileName = FileNameOf(path);
    const size_t dot = fileName.rfind('.');
    std::string target(baseName);
    if (dot != std::string::npos) target += fileName.substr(dot);
    if (!CopyFile(c, path, target, false)) return remember({});
    asset.Name = c.PreviewMode ? path : target;
    return remember(asset);
}

void LogProgress(Compiler& c, const std::string& text) {
    std::string status = c.PreviewMode ? "Compiling preview" : "Compiling tour";
    if (text.find('\r') == std::string::npos && text.find('\n') == std::string::npos) status += " - " + text;
    c.ui().SetBusy(Busy, status);
    if (!c.PreviewMode) c.monitor().LogLine(text);
}

void AdvanceProgress(Compiler& c) {
    if (c.PreviewMode || c.ProgressValue >= c.ProgressMaximum) return;
    c.monitor().SetProgressValue(++c.ProgressValue);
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
