// Cutting the 360-degree photographs of a photograph import.
#include "photos/panorama_import.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/platform/system_paths.h"
#include "photos/panorama_scenes.h"

namespace roamlet {

namespace {

// The 360-degree photograph a planned location is made from, or null.
const PhotoRecord* PanoramaOf(const PlannedLocation& planned, const std::vector<PhotoRecord>& photos) {
    // The location's first photo is matched by file name, and it counts only when that record is
    // flagged Panorama.
    const auto found = std::ranges::find(photos, FirstPhotoOf(planned.Location), &PhotoRecord::File);
    return found != photos.end() && found->Panorama ? &*found : nullptr;
}

}  // namespace

int PanoramaLocationCount(const PhotoPlan& plan, const std::vector<PhotoRecord>& photos) {
    return static_cast<int>(
        std::ranges::count_if(plan.Locations, [&](const PlannedLocation& p) { return PanoramaOf(p, photos) != nullptr; }));
}

// All or nothing: locations are cut in plan order, and on the first problem or a stop every file
// written in this call is removed and the plan is left unchanged. Only when every location
// succeeds are the scene references copied into the locations.
PanoramaCutResult CutPanoramaLocations(const Tour& tour, PhotoPlan& plan, const std::vector<PhotoRecord>& photos,
                                       const std::function<bool(int, int)>& progress) {
    PanoramaCutResult result;
    const int total = PanoramaLocationCount(plan, photos);
    if (total == 0) return result;
    std::vector<std::pair<PlannedLocation*, PanoramaScenePlan>> cut;
    std::optional<bool> folderExisted;
    int done = 0;
    for (PlannedLocation& planned : plan.Locations) {
        const PhotoRecord* picture = PanoramaOf(planned, photos);
        if (!picture) continue;
        // progress gets the count done so far and the total before each location; returning false
        // stops with "Stopped.".
        if (progress && !progress(done, total)) {
            result.Problem = "Stopped.";
            break;
        }
        const PanoramaScenePlan files = PlanPanoramaFiles(tour, planned.Location.Name, result.Written);
        std::error_code ignored;
        // Checked only once, for the first location's folder, before anything is written there, so
        // the clean-up can tell whether this call made it.
        if (!folderExisted) folderExisted = std::filesystem::exists(SystemPath(files.Folder), ignored);
        Panorama panorama;
        ViewSettings settings;
        settings.NorthColumn = ChooseNorth(ReadPanoramaInfo(picture->File)).Column;
        if (!files.Refusal.empty()) {
            result.Problem = files.Refusal;
        } else if (!panorama.Open(picture->File)) {
            result.Problem = panorama.Problem();
        } else {
            result.Problem = WritePanoramaScenes(panorama, settings, files);
        }
        if (!result.Problem.empty()) break;
        result.Written.insert(result.Written.end(), files.Files.begin(), files.Files.end());
        cut.emplace_back(&planned, files);
        ++done;
    }
    if (!result.Problem.empty()) {
        for (const std::string& file : result.Written) std::remove(file.c_str());
        // A folder made here goes too.
        if (!cut.empty() && !folderExisted.value_or(true)) {
            std::error_code ignored;
            std::filesystem::remove(SystemPath(cut.front().second.Folder), ignored);
        }
        result.Written.clear();
        return result;
    }
    for (auto& [planned, files] : cut)
        for (size_t facing = 0; facing < 8; ++facing) planned->Location.Scenes[facing].ScenePhoto = files.References[facing];
    if (progress) progress(total, total);
    return result;
}

}  // namespace roamlet
