// Collecting the files a tour uses into its own folder, so that the folder
// travels as one: each picture, photograph and sound that lies outside is
// copied into a subfolder ("pictures", "photos", "sounds") and its
// references become relative.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/queries/tour_files_in_use.h"
#include "model/tour.h"

namespace roamlet {

struct Session;

struct CollectedFile {
    std::string Source;        // the file now, as the tour names files
    std::string Target;        // where it goes in the tour's folder
    Text NewReference;         // the relative reference to it
    std::uint64_t Bytes = 0;
    bool Copy = true;          // false: the same contents are there already
};

struct CollectPlan {
    std::string Refusal;                 // why nothing can be collected ("" when it can)
    std::vector<CollectedFile> Files;    // one per file outside the folder
    std::vector<Text> Missing;           // references to files that cannot be found, each once
    int Copies = 0;                      // files to copy
    std::uint64_t Bytes = 0;             // and their size
};

// What collecting the tour at tour.TourPath would do. A tour without a file
// is refused: it has no folder yet.
CollectPlan PlanCollect(const Tour& tour);

// Copies the plan's files, telling `progress` the bytes copied so far (a
// false answer cancels). On a failure or a cancel the files it copied are
// removed again and the folders it made too. "" when every file was
// copied; else the message (for a cancel: "Nothing was collected.").
std::string CopyCollectedFiles(const CollectPlan& plan,
                               const std::function<bool(std::uint64_t copied, std::uint64_t total)>& progress = {});

// The change that gives each reference to a collected file its new name,
// and makes a full path to a file in the tour's folder relative (for
// ForEveryFileReference on a copy of the tour).
std::function<void(Text&, FileRole)> CollectedReferences(const std::string& tourPath, const CollectPlan& plan);

// Changes the references of the collected files to their new names, as
// one step ("Collect files"). False when nothing changed.
bool ApplyCollect(Session& session, const CollectPlan& plan);

// "12 files (3,456 KB)" for a plan's message.
std::string DescribeCollect(const CollectPlan& plan);

}  // namespace roamlet
