/*
 * MissingFileReferences collects the local references whose resolved file is not a regular file,
 * each once. FindMissingFiles groups those by lower-case file name, walks the picked folder tree
 * once and adds each regular file whose name matches to every missing entry of that name.
 * ApplyFoundFiles turns the chosen paths into references for the tour and rewrites the matching
 * references in one change, ignoring case throughout.
 */
#include "app/document/relink_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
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

// The lower-case name a reference's file goes by.
std::string NameKey(std::string_view reference) { return ToLower(FileNameOf(ForwardSlashes(reference))); }

}  // namespace

std::vector<Text> MissingFileReferences(const Tour& tour) {
    std::vector<Text> missing;
    std::set<std::string> seen;
    ForEveryFileReference(tour, [&](const Text& reference, FileRole) {
        // `seen` holds lower-case references, so "Pics/A.jpg" and "pics/a.jpg" are checked once,
        // and the spelling met first is the one kept.
        if (!IsLocalFileReference(reference) || !seen.insert(ToLower(reference)).second) return;
        if (!IsRegularFile(SystemPath(ResolveReference(tour.TourPath, reference)))) missing.push_back(reference);
    });
    return missing;
}

std::vector<MissingFile> FindMissingFiles(const Tour& tour, const std::string& folder) {
    std::vector<MissingFile> found;
    std::map<std::string, std::vector<size_t>> byName;   // lower-case name -> missing files
    for (const Text& reference : MissingFileReferences(tour)) {
        // The index taken before the push is the index of the entry being added.
        byName[NameKey(reference)].push_back(found.size());
        found.push_back({reference, {}, {}});
    }
    // When nothing is missing, the folder is not walked.
    if (found.empty()) return found;
    std::error_code error;
    // Links to folders are not followed: a link back up would never end.
    for (fs::recursive_directory_iterator it(SystemPath(folder), fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        // An entry whose type cannot be read is skipped and its error cleared, so the loop
        // condition does not end the whole walk.
        if (!it->is_regular_file(error) || error) {
            error.clear();
            continue;
        }
        const std::string path = TourPathFromSystem(it->path().generic_string());
        const auto matches = byName.find(ToLower(FileNameOf(path)));
        if (matches == byName.end()) continue;
        // One file can be a candidate for several missing references that share a name, such as
        // "a/x.jpg" and "b/X.JPG".
        for (size_t i : matches->second) found[i].Candidates.push_back(path);
    }
    for (MissingFile& file : found) {
        // Sorting makes the candidates' order independent of the directory order; only a single
        // candidate is chosen, and none or several leave Chosen empty.
        std::sort(file.Candidates.begin(), file.Candidates.end());
        if (file.Candidates.size() == 1) file.Chosen = file.Candidates.front();
    }
    return found;
}

bool ApplyFoundFiles(Session& session, const std::vector<MissingFile>& found) {
    const std::string tourPath = session.tour().TourPath;
    std::map<std::string, Text> chosen;   // lower-case reference -> new reference
    for (const MissingFile& file : found)
        if (!file.Chosen.empty()) chosen.emplace(ToLower(file.Reference), ReferenceFor(tourPath, file.Chosen));
    if (chosen.empty()) return false;
    // Every file reference of the tour is visited; those without an entry in `chosen` are left as
    // they are.
    return ChangeFileReferences(session, "Find missing files", [&](Text& reference, FileRole) {
        const auto it = chosen.find(ToLower(reference));
        if (it != chosen.end()) reference = it->second;
    });
}

}  // namespace roamlet
