// Replacing a file on the disk without ever losing it: the text goes to a
// temporary file beside the target, which is flushed and then renamed over
// the target, under an advisory lock of the folder so that two programs
// saving at once take turns.
#pragma once

#include <string>
#include <string_view>

#include "app/platform/file_stamp.h"

namespace roamlet {

struct ReplaceOptions {
    // Keep the file being replaced as target + ".bak".
    bool keepBackup = false;
    // How long to wait for another program's save to end before giving up.
    int lockWaitMilliseconds = 3000;
    // With `guard`, CheckSaveOver runs under the lock, so that no other
    // save of this program comes between the check and the write: a target
    // the user may not write is refused (ReadOnlyFileError), and so is,
    // with `expected`, a target that is no longer that file
    // (ChangedFileError).
    bool guard = false;
    const FileStamp* expected = nullptr;
    // The file as the check before the save found it (see CheckSaveOver):
    // still so, it is not read again.
    const CheckedFile* unchanged = nullptr;
    // Receives the stamp of the file written (its Path is left empty).
    FileStamp* written = nullptr;
};

// Error number of ReplaceFile when another save held the lock for longer
// than the wait.
inline constexpr int SaveInProgressError = -1;
// Error numbers of ReplaceFile for the checks of ReplaceOptions.
inline constexpr int ReadOnlyFileError = -3;
inline constexpr int ChangedFileError = -4;

// Writes the text over `target` (a system path). Returns 0, an errno value,
// SaveInProgressError, ReadOnlyFileError or ChangedFileError. On failure the old file is as it was and no
// temporary file is left.
int ReplaceFile(const std::string& target, std::string_view text, const ReplaceOptions& options);

// The prefix of the temporary files of a save of `fileName`; the rest of
// such a name is "PID-NUMBER".
std::string TemporaryPrefix(std::string_view fileName);

}  // namespace roamlet
