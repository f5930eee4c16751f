// Finding the files of a tour that cannot be found where it names them:
// each is looked for by its name (without regard to case) in a folder the
// author picks and its subfolders, and the references are changed to the
// files found as one step.
#pragma once

#include <string>
#include <vector>

#include "model/tour.h"

namespace roamlet {

struct Session;

struct MissingFile {
    Text Reference;                       // as the tour names it
    std::vector<std::string> Candidates;  // files of that name found, as the tour names files
    std::string Chosen;                   // the one to use; "" leaves the reference as it is
};

// The tour's local file references that name no existing file, each once.
std::vector<Text> MissingFileReferences(const Tour& tour);

// Looks for each missing file in `folder` and below (links to folders are
// not followed). A file found once is chosen; several are left to choose.
std::vector<MissingFile> FindMissingFiles(const Tour& tour, const std::string& folder);

// Changes every reference with a chosen file to name that file (relative to
// the tour's folder where it lies in it), as one step ("Find missing
// files"). False when nothing changed.
bool ApplyFoundFiles(Session& session, const std::vector<MissingFile>& found);

}  // namespace roamlet
