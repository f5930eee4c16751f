// The eight photographs of a location cut from one 360-degree photograph:
// where they go, writing them, and the one step that assigns them.
#include "photos/panorama_scenes.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

namespace {

namespace fs = std::filesystem;

// A location's name as part of a file name: without the characters file
// systems refuse, and without the dots and spaces at its end that some
// drop.
Text FileNamePart(const Text& name) {
    Text part;
    for (char c : name) {
        const bool control = static_cast<unsigned char>(c) < 0x20;
        part += control || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos ? '_' : c;
    }
    part = Trim(part);
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
    return part.empty() ? Text("Location") : part;
}

// Uses symlink_status, so a dangling link still counts as existing. A path whose check fails with
// EACCES also counts as existing, so a name that cannot be checked is never planned.
bool Exists(const std::string& systemPath) {
    std::error_code error;
    return fs::exists(fs::symlink_status(systemPath, error)) || error.value() == EACCES;
}

// Making entries in a folder needs both write and search permission, so both are tested.
bool Writable(const std::string& systemFolder) {
    return ::access(systemFolder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

// Only the last extension is removed, and only when the dot is not the first character. So
// "Castle.tour" gives "Castle photos", while ".tour" gives ".tour photos".
Text PanoramaFolderName(const Text& tourPath) {
    if (tourPath.empty()) return {};
    Text name = FileNameOf(tourPath);
    if (const size_t dot = name.rfind('.'); dot != Text::npos && dot > 0) name.erase(dot);
    return name + " photos";
}

PanoramaScenePlan PlanPanoramaFiles(const Tour& tour, const Text& locationName, const std::vector<std::string>& taken) {
    PanoramaScenePlan plan;
    if (tour.TourPath.empty()) {
        plan.Refusal = "The tour has not been saved yet. Save it first: the photographs go into a folder beside it.";
        return plan;
    }
    const Text folderName = PanoramaFolderName(tour.TourPath);
    const Text tourFolder = FolderOf(FullTourPath(tour.TourPath));
    plan.Folder = JoinPath(tourFolder, folderName);
    const std::string systemFolder = SystemPath(plan.Folder);
    std::error_code error;
    // The error code keeps a missing folder from throwing. It then reads as not existing, and the
    // test below checks whether the tour's folder lets the new folder be made there.
    const fs::file_status status = fs::status(systemFolder, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
        plan.Refusal = "The photographs go into the folder " + folderName + " beside the tour, but a file of that "
                       "name is in the way.";
    } else if (fs::exists(status) ? !Writable(systemFolder) : !Writable(SystemPath(tourFolder))) {
        plan.Refusal = "The photographs cannot be written: " +
                       (fs::exists(status) ? "the folder " + folderName : "the tour's folder " + tourFolder) +
                       " does not allow it.";
    }
    if (!plan.Refusal.empty()) return plan;

    // The first number (none, 2, 3 ...) that is free for all eight names.
    const Text base = FileNamePart(locationName);
    // This loop has no upper bound and ends at the first number for which all eight names are
    // free. The inner loop stops at the first clash, so References and Files are fully rewritten
    // in the round that succeeds. Number 1 adds no suffix; number 2 gives names ending " 2.jpg".
    for (int number = 1;; ++number) {
        bool free = true;
        for (int facing = 0; facing < 8 && free; ++facing) {
            const Text fileName =
                base + " " + FacingName(facing) + (number > 1 ? " " + std::to_string(number) : "") + ".jpg";
            const auto f = static_cast<size_t>(facing);
            plan.References[f] = folderName + "/" + fileName;
            plan.Files[f] = SystemPath(JoinPath(plan.Folder, fileName));
            // A name must be absent both on disk and in `taken`. This keeps several locations
            // planned in one import from getting the same files before any is written.
            free = !Exists(plan.Files[f]) && std::ranges::find(taken, plan.Files[f]) == taken.end();
        }
        if (free) return plan;
    }
}

// Locations are numbered from 1.
PanoramaScenePlan PlanPanoramaScenes(const Session& session, int location) {
    const Tour& tour = session.tour();
    if (location < 1 || location > tour.LocationCount()) {
        PanoramaScenePlan plan;
        plan.Refusal = "The tour has no location " + std::to_string(location) + ".";
        return plan;
    }
    return PlanPanoramaFiles(tour, tour.Location(location).Name);
}

std::string WritePanoramaScenes(Panorama& panorama, const ViewSettings& settings, const PanoramaScenePlan& plan) {
    if (!plan.Refusal.empty()) return plan.Refusal;
    // Time passes between planning and writing, so the names are checked again; an existing file
    // is never overwritten.
    for (const std::string& file : plan.Files) {
        if (Exists(file))
            return FileNameOf(TourPathFromSystem(file)) + " has appeared in the meantime; nothing was written.";
    }
    const std::string systemFolder = SystemPath(plan.Folder);
    std::error_code error;
    // create_directories is true only when it made the folder. An existing folder gives false
    // without an error, so the folder is removed later only if this call created it.
    const bool madeFolder = fs::create_directories(systemFolder, error);
    if (error) return "The folder " + plan.Folder + " cannot be made.";
    std::vector<std::string> written;
    std::string problem;
    // Stops at the first view that fails and keeps the panorama's message for it.
    for (int facing = 0; facing < 8 && problem.empty(); ++facing) {
        const std::string& file = plan.Files[static_cast<size_t>(facing)];
        if (panorama.WriteView(facing, settings, file))
            written.push_back(file);
        else
            problem = panorama.Problem();
    }
    if (problem.empty()) return {};
    // Removes only the files written in this call.
    for (const std::string& file : written) fs::remove(file, error);
    if (madeFolder) fs::remove(systemFolder, error);   // only while empty
    return problem;
}

void AssignPanoramaScenes(Session& session, int location, const PanoramaScenePlan& plan) {
    // Does nothing for a refused plan or a location the tour lacks.
    if (!plan.Refusal.empty() || location < 1 || location > session.tour().LocationCount()) return;
    // Connections elsewhere may have waited for one of these scenes.
    session.document.Edit("Scenes from a 360\xB0 photograph", EditScope().AddCollection(Collection::Locations),
                          [&](Tour& tour, ItemMoves&) {
                              // The scene photos, the main-scene check and the connection update
                              // all happen inside one Edit callback, so they form a single step.
                              TourLocation& place = tour.Location(location);
                              for (size_t facing = 0; facing < place.Scenes.size(); ++facing)
                                  place.Scenes[facing].ScenePhoto = plan.References[facing];
                              ValidateMainScene(place);
                              UpdateAllConnections(tour);
                          });
}

}  // namespace roamlet
