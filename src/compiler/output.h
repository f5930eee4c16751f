// Writing pages and text files, copying files into the output folder,
// copying pictures and sounds once per run, measuring pictures, reporting
// progress, and the one error reporter with Retry, Ignore and Abort.
#pragma once

#include <exception>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "compiler/compiler.h"

namespace roamlet {

class SourceFile;

// The kinds of error the compiler explains to the user.
enum class FileErrorKind {
    OutOfMemory,
    FileNotFound,
    FileInUse,
    DeviceIo,
    DiskFull,
    DeviceUnavailable,
    PermissionDenied,
    DiskNotReady,
    PathAccess,
    InvalidPicture,
    InvalidSound,
    IsFolder,
    NameTooLong,
    OutsideOutputFolder,
    Internal,
};

struct FileError {
    FileErrorKind Kind = FileErrorKind::Internal;
    int Number = 0;            // the system's error number (errno), 0 when none
    std::string Description;   // the system's description
};

FileError FileErrorFromErrno(int number);
// The error of an exception caught while a step of a run was under way.
FileError FileErrorOfException(const std::exception_ptr& caught);
FileError InvalidPictureError(const std::string& path);
FileError InvalidSoundError(const std::string& path);

// The message of the Compiler Error box ("Sorry, the tour cannot continue
// compiling, because ...").
std::string FileErrorMessage(const Compiler& c, const FileError& error, const std::string& fileName);
// Logs the error, asks Retry / Ignore / Abort (or Retry / Cancel) and logs
// the choice; Ignore counts the error. Returns AnswerRetry, AnswerIgnore,
// AnswerAbort or AnswerCancel.
int ReportFileError(Compiler& c, const FileError& error, const std::string& fileName, bool retryOnly);

// The error of a name that would lead outside the output folder.
FileError OutsideFolderError(std::string_view name);

// Where the files of a compile go instead of the output folder (the fuzz
// target keeps them in memory); Compiler::Output. The threads that write
// pages call it at the same time. Names are as the compiler made them
// (cased); `where` names the file written, for Remove.
class SiteOutput {
public:
    virtual ~SiteOutput() = default;
    // Writes the parts as the file `name`, replacing any; false, with
    // error set, when it cannot.
    virtual bool Write(std::string_view name, std::initializer_list<std::string_view> parts, FileError& error,
                       std::string& where) = 0;
    // Copies the file at the system path `source` in as `name`; false, with
    // error set, when it cannot (sourceFailed: because of the source).
    virtual bool Copy(const std::string& source, std::string_view name, FileError& error, bool& sourceFailed,
                      std::string& where) = 0;
    virtual void Remove(const std::string& where) = 0;
};

// The files of a compile kept in memory: pages and text files with their
// bytes, copies with the path of their source. A name that would lead
// outside the site is refused, as the output folder refuses it.
class MemoryOutput : public SiteOutput {
public:
    struct File {
        std::string Bytes;
        std::string CopiedFrom;   // the source's system path, for a copy
    };
    bool Write(std::string_view name, std::initializer_list<std::string_view> parts, FileError& error,
               std::string& where) override;
    bool Copy(const std::string& source, std::string_view name, FileError& error, bool& sourceFailed,
              std::string& where) override;
    void Remove(const std::string& where) override;
    std::map<std::string, File> Files() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, File> files_;   // by lexically normal name
};

// False only when the run was cancelled; an abandoned file returns true.
bool WritePage(Compiler& c, std::string_view name, std::string_view text, bool retryOnly);
// The same for a text given as consecutive parts, written one after another.
bool WritePage(Compiler& c, std::string_view name, std::initializer_list<std::string_view> text, bool retryOnly);
// Copies source into the output folder under target (cased on return).
// True when copied or the error was ignored.
bool CopyFile(Compiler& c, const std::string& source, std::string& target, bool retryOnly);
// Copies a picture or sound once per run. Only a file with an extension its
// field accepts (GIF, JPG or JPEG for pictures, WAV, AU, MID or MIDI for
// sounds) is copied, and never under the name a page has. Name is empty
// when nothing can be written (no source, cancelled, abandoned, refused).
// Every path here is as the tour names files (Windows-1252); Abort or
// Cancel on a file's error counts it in AbandonedFiles.
CopiedAsset CopyAsset(Compiler& c, const Text& source, std::string_view baseName, bool isPicture);

struct PictureSize {
    int Width = 0;
    int Height = 0;
};
// Reads the pixel size of a GIF or JPEG file from its header, each side
// capped at 9999. False, with error set, when the file cannot be read or is
// not a GIF or JPEG picture (a folder, a pipe or a device is never read).
// `path` is as the tour names files.
bool ReadImageSize(const std::string& path, PictureSize& size, FileError& error);
// The size of a picture of the tour (a reference as in the tour, relative
// to the tour's folder) under the error reporter; {0, 0} when unknown (a
// web address, or an error the user ignored).
PictureSize ImageSize(Compiler& c, const std::string& reference);
// As ImageSize for a path; false when the picture is to be left out: the
// user chose Abort or Cancel, or ignored that the file is not there, or the
// run was cancelled. `open`: the file, opened already (read first).
bool MeasurePicture(Compiler& c, const std::string& path, PictureSize& size, SourceFile* open = nullptr);

// Counts a file left out because the user answered Abort or Cancel to its
// error (answer as ReportFileError gives it).
void CountAbandonedFile(Compiler& c, int answer);

void LogProgress(Compiler& c, const std::string& text);
// Advances the progress bar by one page (never past its maximum).
void AdvanceProgress(Compiler& c);

// A web address ("http://...", "www..."), as opposed to a file on this computer.
bool IsWebReference(std::string_view reference);
// A reference of the tour as a path on this computer: relative references
// are taken from the tour's folder, "\" becomes "/".
std::string LocalPath(const Compiler& c, std::string_view reference);
// The system's path of a file of the output folder, or "" when the name
// would lead outside it (checked lexically and after resolving the
// folder's links).
std::string OutputPath(const Compiler& c, std::string_view name);

// Appends a line to the text of the details box, dropping the oldest lines
// while the text would be longer than limit characters.
void AppendDetailsLine(std::string& box, std::string_view line, size_t limit = 32000);

}  // namespace roamlet
