// The compiler's one error reporter: what went wrong, in the user's words,
// and the choice of Retry, Ignore or Abort.
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include "model/app_info.h"
#include "compiler/output.h"
#include "compiler/page_workers.h"

namespace roamlet {

// Sorts an errno value into the kind the user's message speaks of, keeping the number and the
// system's text. Several values share a kind: ENOENT, ENOTDIR and ELOOP all read as a file not
// found. Any value not listed becomes Internal.
FileError FileErrorFromErrno(int number) {
    FileError e;
    e.Number = number;
    e.Description = std::strerror(number);
    switch (number) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: e.Kind = FileErrorKind::FileNotFound; break;
    case EBUSY:
    case ETXTBSY: e.Kind = FileErrorKind::FileInUse; break;
    case EIO: e.Kind = FileErrorKind::DeviceIo; break;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        e.Kind = FileErrorKind::DiskFull;
        break;
    case ENODEV:
    case ENXIO: e.Kind = FileErrorKind::DeviceUnavailable; break;
    case EACCES:
    case EPERM:
    case EROFS: e.Kind = FileErrorKind::PermissionDenied; break;
    case ENOMEM: e.Kind = FileErrorKind::OutOfMemory; break;
    case EISDIR: e.Kind = FileErrorKind::IsFolder; break;
    case ENAMETOOLONG: e.Kind = FileErrorKind::NameTooLong; break;
    default: e.Kind = FileErrorKind::Internal; break;
    }
    return e;
}

// Rethrows the exception to sort it by type. An allocation failure reads as ENOMEM. A system_error
// takes its code's kind but keeps its own what() text. Any other std::exception is Internal with
// number 0. An exception not derived from std::exception is not caught and leaves this function.
FileError FileErrorOfException(const std::exception_ptr& caught) {
    try {
        std::rethrow_exception(caught);
    } catch (const std::bad_alloc&) {
        return FileErrorFromErrno(ENOMEM);
    } catch (const std::system_error& e) {
        FileError error = FileErrorFromErrno(e.code().value());
        error.Description = e.what();
        return error;
    } catch (const std::exception& e) {
        return {FileErrorKind::Internal, 0, e.what()};
    }
}

FileError InvalidPictureError(const std::string& path) {
    return {FileErrorKind::InvalidPicture, 0, "Not a valid GIF or JPEG picture: " + path};
}

FileError InvalidSoundError(const std::string& path) {
    return {FileErrorKind::InvalidSound, 0, "Not a WAV, AU or MIDI sound: " + path};
}

// Builds the sentence the user reads: "Sorry, " then whether the preview or the compile stops,
// then the reason. An empty fileName makes the reason speak of a file in general rather than name
// one.
std::string FileErrorMessage(const Compiler& c, const FileError& error, const std::string& fileName) {
    const bool named = !fileName.empty();
    std::string reason;
    switch (error.Kind) {
    case FileErrorKind::OutOfMemory: reason = "there is not enough memory available."; break;
    case FileErrorKind::FileNotFound:
        reason = (named ? "the file " + fileName : std::string("a file")) + " could not be found.";
        break;
    case FileErrorKind::FileInUse:
        reason = (named ? "the file " + fileName : std::string("one of the files in the specified folder")) +
                 " is being used by another program.";
        break;
    case FileErrorKind::DeviceIo: reason = "a device input/output error occurred."; break;
    case FileErrorKind::DiskFull:
        reason = "the disk is full.\r\nMake some space by moving or deleting unnecessary files, then click OK to "
                 "continue.";
        break;
    case FileErrorKind::DeviceUnavailable:
        reason = "a device is unavailable.\r\nPlease check that your network connection is working correctly.";
        break;
    case FileErrorKind::PermissionDenied:
        reason = "permission is denied.\r\nPlease make sure that you are not trying to compile it onto a read-only "
                 "disk.";
        break;
    case FileErrorKind::DiskNotReady:
        reason = "the disk is not ready.\r\nPlease ensure that the disk is correctly inserted in the drive, then "
                 "click OK to continue.";
        break;
    case FileErrorKind::PathAccess:
        reason = "the specified folder contains read-only files that cannot be overwritten.";
        break;
    case FileErrorKind::InvalidPicture:
        reason = (named ? "the picture file " + fileName : std::string("one of the picture files")) +
                 " is not a valid GIF or JPEG image.";
        break;
    case FileErrorKind::InvalidSound:
        reason = (named ? "the sound file " + fileName : std::string("one of the sound files")) +
                 " is not in WAV, AU or MIDI format.";
        break;
    case FileErrorKind::IsFolder:
        reason = (named ? "the file " + fileName : std::string("one of the files")) + " is a folder.";
        break;
    case FileErrorKind::NameTooLong:
        reason = (named ? "the name of the file " + fileName : std::string("a file name")) + " is too long.";
        break;
    case FileErrorKind::OutsideOutputFolder:
        reason = (named ? "the file " + fileName : std::string("a file")) +
                 " would have been written outside the destination folder.";
        break;
    // The error code joins the error number, the stage code set by the step that was running, the
    // application name and the Pv and Cd marks. For example, number 0 in stage PC of a preview
    // reads "0-PC-", then the name, then "Pv".
    case FileErrorKind::Internal:
        reason = std::string("an internal error occurred.\r\n\r\nIf you think this error may be due to a bug in the "
                             "software, please report it (see ") +
                 ProductWebSite +
                 " for contact details). The author of this program takes bugs and defects extremely seriously "
                 "and will endeavour to fix the problem as soon as possible.\r\n\r\nWhen reporting the error, "
                 "please include a copy of your tour (just the VTR file, not the whole thing), and quote the "
                 "following error code: " +
                 std::to_string(error.Number) + "-" + c.StageCode + "-" + AppName(2 | 16) +
                 (c.PreviewMode ? "Pv" : "") + (c.CdVersion() ? "Cd" : "");
        break;
    }
    return std::string("Sorry, ") +
           (c.PreviewMode ? "the preview cannot be created" : "the tour cannot continue compiling") +
           ", because " + reason;
}

// Shows the error and returns the answer: Retry, Ignore, Abort, or Cancel. Only Ignore changes the
// run's state, by counting in IgnoredErrors; what each answer means is left to the caller.
int ReportFileError(Compiler& c, const FileError& error, const std::string& fileName, bool retryOnly) {
    // Only the calling thread asks the user.
    if (c.Worker) throw PageNeedsItsTurn{};
    LogProgress(c, "Error: " + error.Description);
    // Out of memory and a disk not ready offer only Retry and Cancel, as does any call with
    // retryOnly set. Every other error offers Abort, Retry and Ignore.
    const bool retryCancel = retryOnly || error.Kind == FileErrorKind::OutOfMemory ||
                             error.Kind == FileErrorKind::DiskNotReady;
    const int style = (retryCancel ? MbRetryCancel : MbAbortRetryIgnore) | MbExclamation;
    int answer = c.ui().ShowMessage(FileErrorMessage(c, error, fileName), style, "Compiler Error");
    if (answer == AnswerRetry) {
        LogProgress(c, "Retrying...");
    } else if (answer == AnswerIgnore) {
        LogProgress(c, "Ignoring error...");
        ++c.IgnoredErrors;
    } else if (answer != AnswerAbort) {
        answer = AnswerCancel;
    }
    return answer;
}

}  // namespace roamlet
