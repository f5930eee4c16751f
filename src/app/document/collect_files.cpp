/*
 * Gathers the files a tour refers to into the tour's folder. PlanCollect walks every file
 * reference, resolves it, and for each existing file outside the folder picks a free name in a
 * subfolder chosen by its role, reusing a name that already holds the same contents.
 * CopyCollectedFiles copies the planned files and removes everything it made on a failure or
 * cancel. CollectedReferences and ApplyCollect rewrite the references to the planned relative
 * names as one edit; the plan is the state the three share.
 */
#include "app/document/collect_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "app/platform/file_io.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "app/queries/tour_files_in_use.h"
#include "app/queries/tour_references.h"
#include "model/values.h"

namespace roamlet {

namespace {

namespace fs = std::filesystem;

// Photos go to "photos", sounds to "sounds", every other role to "pictures".
const char* SubfolderOf(FileRole role) {
    switch (role) {
        case FileRole::Photo: return "photos";
        case FileRole::Sound: return "sounds";
        default: return "pictures";
    }
}

bool SameContents(const std::string& a, const std::string& b) {
    std::error_code error;
    // Files of different sizes, or whose size cannot be read, count as different without being
    // opened; otherwise they are compared byte by byte.
    if (fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

// "name.jpg", "name 2.jpg", "name 3.jpg", ...
std::string Numbered(const std::string& name, int number) {
    // Number 1 keeps the name; "map.jpg" with 2 gives "map 2.jpg". A name with no dot, or only a
    // leading one, has no extension: ".cover" with 3 gives ".cover 3".
    if (number < 2) return name;
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    return stem + " " + std::to_string(number) + extension;
}

}  // namespace

CollectPlan PlanCollect(const Tour& tour) {
    CollectPlan plan;
    if (tour.TourPath.empty()) {
        plan.Refusal = "The tour has not been saved yet, so it has no folder to collect its files into. Save it first.";
        return plan;
    }
    const std::string folder = FolderOf(tour.TourPath);
    std::map<std::string, size_t> bySource;   // source path -> plan entry
    std::map<std::string, std::string> byTarget;   // lower-case target -> source, for the targets taken
    std::set<std::string> missing;
    ForEveryFileReference(tour, [&](const Text& reference, FileRole role) {
        if (!IsLocalFileReference(reference)) return;
        // Sources are keyed by their normalised path, so two spellings of one file make a single
        // entry.
        const std::string source = fs::path(ResolveReference(tour.TourPath, reference)).lexically_normal().generic_string();
        if (bySource.count(source)) return;
        if (!IsRegularFile(SystemPath(source))) {
            // Missing files are listed once per lower-case reference, in the order first met.
            if (missing.insert(ToLower(reference)).second) plan.Missing.push_back(reference);
            return;
        }
        // A file that can be referred to relatively is already inside the folder and is not
        // planned.
        if (!IsAbsolutePath(ReferenceFor(tour.TourPath, source))) return;   // in the folder already
        CollectedFile file;
        file.Source = source;
        std::error_code error;
        file.Bytes = fs::file_size(SystemPath(source), error);
        const std::string subfolder = SubfolderOf(role);
        const std::string name = FileNameOf(source);
        // Tries "photos/x.jpg", "photos/x 2.jpg" and so on until a name is free or already holds
        // the same contents. Targets are compared in lower case, so names that differ only by case
        // never share a target.
        for (int number = 1;; ++number) {
            const std::string relative = subfolder + "/" + Numbered(name, number);
            const std::string target = JoinPath(folder, relative);
            const auto taken = byTarget.find(ToLower(target));
            if (taken != byTarget.end()) {
                if (!SameContents(SystemPath(taken->second), SystemPath(source))) continue;
                file.Copy = false;   // the same contents go there already
            } else if (fs::exists(SystemPath(target), error)) {
                if (!IsRegularFile(SystemPath(target)) || !SameContents(SystemPath(target), SystemPath(source))) continue;
                file.Copy = false;   // collected before
            }
            file.Target = target;
            file.NewReference = relative;
            byTarget.emplace(ToLower(target), source);
            break;
        }
        // Copies and Bytes count only the files that really need copying.
        if (file.Copy) {
            ++plan.Copies;
            plan.Bytes += file.Bytes;
        }
        bySource.emplace(source, plan.Files.size());
        plan.Files.push_back(std::move(file));
    });
    return plan;
}

std::string CopyCollectedFiles(const CollectPlan& plan,
                               const std::function<bool(std::uint64_t, std::uint64_t)>& progress) {
    std::vector<fs::path> made;   // files and folders, in the order made
    // Removing in reverse order deletes each file before the folder made for it.
    auto undo = [&] {
        std::error_code error;
        for (auto it = made.rbegin(); it != made.rend(); ++it) fs::remove(*it, error);
    };
    std::uint64_t copied = 0;
    for (const CollectedFile& file : plan.Files) {
        if (!file.Copy) continue;
        // progress is asked before each copy with the bytes copied so far; a false answer undoes
        // everything copied.
        if (progress && !progress(copied, plan.Bytes)) {
            undo();
            return "Nothing was collected.";
        }
        const fs::path target(SystemPath(file.Target));
        std::error_code error;
        // Missing folders above the target are made and recorded for undo; a failure leaves error
        // set, which ends the copy below.
        for (fs::path parent = target.parent_path(); !fs::exists(parent, error); parent = parent.parent_path()) {
            if (!fs::create_directory(parent, error) && error) break;
            made.push_back(parent);
        }
        // Never over a file: a name taken since the plan was made stops the copy.
        if (error || !fs::copy_file(SystemPath(file.Source), target, fs::copy_options::none, error) || error) {
            undo();
            return "The file " + file.Source + " could not be copied to " + file.Target + ". Nothing was collected.";
        }
        made.push_back(target);
        copied += file.Bytes;
    }
    // A final call reports completion; its answer is ignored because nothing is left to cancel.
    if (progress) progress(copied, plan.Bytes);
    return {};
}

std::function<void(Text&, FileRole)> CollectedReferences(const std::string& tourPath, const CollectPlan& plan) {
    // The map sits behind a shared pointer, so copies of the returned function share it.
    // References are matched with the same normalisation PlanCollect used for sources.
    auto renamed = std::make_shared<std::map<std::string, Text>>();
    for (const CollectedFile& file : plan.Files) renamed->emplace(file.Source, file.NewReference);
    return [tourPath, renamed](Text& reference, FileRole) {
        if (!IsLocalFileReference(reference)) return;
        const auto found = renamed->find(fs::path(ResolveReference(tourPath, reference)).lexically_normal().generic_string());
        if (found != renamed->end())
            reference = found->second;
        else if (IsAbsolutePath(reference))
            reference = ReferenceFor(tourPath, reference);   // a full path into the folder travels too
    };
}

bool ApplyCollect(Session& session, const CollectPlan& plan) {
    // Returns whether any reference changed.
    return ChangeFileReferences(session, "Collect files", CollectedReferences(session.tour().TourPath, plan));
}

std::string DescribeCollect(const CollectPlan& plan) {
    return FormatCount(plan.Copies, "# file{s}") + " (" + FileSizeText(plan.Bytes) + ")";
}

}  // namespace roamlet
