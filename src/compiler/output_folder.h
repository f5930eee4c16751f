// Checks and chores on the destination folder before a run. Folders are
// named as the tour names files (Windows-1252).
#pragma once

#include <string>

namespace roamlet {

// The warning that refuses a destination folder ("It is not advisable to
// compile the tour into the same folder as ..."), or "" when it may be
// used. Folders are compared after resolving links, without regard to case.
std::string DestinationFolderRefusal(const std::string& destination, const std::string& tourFolder,
                                     const std::string& programFolder);
// Whether the folder holds any files (subfolders do not count).
bool FolderHasFiles(const std::string& folder);
// Deletes the files of the folder, keeping its subfolders; false when any
// could not be deleted.
bool EmptyOutputFolder(const std::string& folder);

}  // namespace roamlet
