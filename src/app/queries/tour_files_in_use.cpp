/*
 * Lists and rewrites the picture and sound file references of a tour through one template walk,
 * WalkFileReferences, which hands each reference to a visitor with its place text, an optional
 * editor node and its owner. The same walk runs over a const Tour for reading (FileUses,
 * FilesInUse, FileReferenceScope) and over a Tour for changing (ReplaceFileReference,
 * ForEveryFileReference), so both see the same references in the same order. FileReferenceScope
 * matches exactly the references ReplaceFileReference changes, so an edit's scope can be found
 * before the change is made. FileFactsOf and FileSizeText read and format what the disk holds for
 * one reference.
 */
#include "app/queries/tour_files_in_use.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <type_traits>

#include "app/platform/file_io.h"
#include "app/platform/system_paths.h"
#include "model/item_keys.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Where a reference is kept: in the settings or in an item.
struct Owner {
    // Only Kind and Number are read when InSettings is false; settings references ignore them.
    bool InSettings = false;
    Collection Kind = Collection::Levels;
    int Number = 0;
};

// The owner of every reference kept in the tour settings; its Kind and Number are placeholders.
constexpr Owner SettingsOwner{true, Collection::Levels, 0};

// The node of the editor that shows a reference; none for some.
using Place = std::optional<TourNode>;
// The place of references that no editor node shows, such as the tour logo and location sounds.
const Place kNone;

// Calls visit(reference, place, node, owner) for every file reference of the
// kind, empty ones included, in visiting order. TourType is Tour or const
// Tour, so that the same walk reads and changes.
// With `every`, also the references that no page uses (buttons without
// navigation, locations without scenes, empty information pages).
template <class TourType, class Visit>
void WalkFileReferences(TourType& tour, MediaKind kind, Visit&& visit, bool every = false) {
    // Pictures and sounds share only the location and information page loops; the settings, levels
    // and businesses hold pictures alone.
    const bool pictures = kind == MediaKind::Pictures;
    auto& settings = tour.Settings;
    if (pictures) {
        visit(settings.TourLogo, std::string("Tour logo"), kNone, SettingsOwner);
        visit(settings.RegionMap, std::string("Region map"), Place(TourNode{NodeKind::DetailsPart, 3}),
              SettingsOwner);
        visit(settings.BackgroundImage, std::string("Background"), Place(TourNode{NodeKind::AppearancePart, 1}),
              SettingsOwner);
        // Button pictures count only when the pages have navigation, that is NavigationType is not
        // 0, unless every reference is asked for.
        if (settings.NavigationType != 0 || every) {
            for (int slot = 0; slot < 4; ++slot)
                visit(settings.ButtonPicture[static_cast<size_t>(slot)], SlotName(slot) + " button",
                      Place(TourNode{NodeKind::AppearancePart, 2}), SettingsOwner);
        }
        for (int n = 1; n <= tour.LevelCount(); ++n)
            visit(tour.Level(n).Map, "Map of " + tour.Level(n).Name, Place(TourNode{NodeKind::Map, 0, n}),
                  Owner{false, Collection::Levels, n});
        for (int n = 1; n <= tour.BusinessCount(); ++n) {
            auto& business = tour.Business(n);
            const Owner owner{false, Collection::Businesses, n};
            visit(business.Logo, "Logo of " + business.Name, kNone, owner);
            visit(business.Illustration, business.Name, Place(TourNode{NodeKind::BusinessPart, 2, n}), owner);
        }
    }
    for (int n = 1; n <= tour.LocationCount(); ++n) {
        auto& location = tour.Location(n);
        // A location without scenes shows no page, so neither its photos nor its sound are visited
        // unless `every` is set.
        if (SceneCount(location) == 0 && !every) continue;
        const Owner owner{false, Collection::Locations, n};
        if (!pictures) {
            visit(location.SoundName, location.Name, kNone, owner);
            continue;
        }
        // Each location has eight scene photos, one per facing; each gets its own Scene node keyed
        // by facing and location number.
        for (int facing = 0; facing < 8; ++facing)
            visit(location.Scenes[static_cast<size_t>(facing)].ScenePhoto, location.Name + " facing " + FacingName(facing),
                  Place(TourNode{NodeKind::Scene, facing, n}), owner);
    }
    for (int n = 1; n <= tour.InfoPageCount(); ++n) {
        auto& page = tour.InfoPage(n);
        // The page is skipped only when both its text and its illustration are empty, and this
        // test also decides whether its sound is visited.
        if (page.Info.empty() && page.Illustration.empty() && !every) continue;
        const Owner owner{false, Collection::InfoPages, n};
        if (pictures)
            visit(page.Illustration, page.Name, Place(TourNode{NodeKind::InfoPagePart, 2, n}), owner);
        else
            visit(page.SoundName, page.Name, kNone, owner);
    }
}

}  // namespace

namespace {

// Walks pictures and then sounds with `every` set, so unused references are reached too, and tells
// each visit the role of the file.
template <class TourType, class Visit>
void WalkEveryFileReference(TourType& tour, Visit&& visit) {
    for (MediaKind kind : {MediaKind::Pictures, MediaKind::Sounds})
        WalkFileReferences(
            tour, kind,
            [&](auto& reference, const std::string&, const Place& node, Owner) {
                // A sound reference is a Sound; a picture shown by a Scene node is a Photo; every
                // other picture, even one with no node, is a Picture.
                const FileRole role = kind == MediaKind::Sounds                       ? FileRole::Sound
                                      : node && node->Kind == NodeKind::Scene ? FileRole::Photo
                                                                                      : FileRole::Picture;
                visit(reference, role);
            },
            true);
}

}  // namespace

void ForEveryFileReference(Tour& tour, const std::function<void(Text&, FileRole)>& visit) {
    WalkEveryFileReference(tour, visit);
}

void ForEveryFileReference(const Tour& tour, const std::function<void(const Text&, FileRole)>& visit) {
    WalkEveryFileReference(tour, visit);
}

std::vector<FileUse> FileUses(const Tour& tour, MediaKind kind) {
    std::vector<FileUse> uses;
    // Empty references are dropped here, so FileUses lists only references that name something.
    WalkFileReferences(tour, kind, [&](const Text& reference, const std::string& place, const Place& node, Owner) {
        if (!reference.empty()) uses.push_back({reference, place, node});
    });
    return uses;
}

std::string FileInUse::UsedFor() const {
    std::string text;
    // Places joined by "; ", none before the first: {"Tour logo", "Background"} gives "Tour logo;
    // Background".
    for (const std::string& place : Places) text += (text.empty() ? "" : "; ") + place;
    return text;
}

std::vector<FileInUse> FilesInUse(const Tour& tour, MediaKind kind) {
    std::vector<FileInUse> files;
    for (const FileUse& use : FileUses(tour, kind)) {
        // The search is linear over the files found so far, comparing without case, so "Map.gif"
        // and "MAP.GIF" become one entry that keeps the first spelling.
        auto file = std::find_if(files.begin(), files.end(),
                                 [&](const FileInUse& f) { return EqualsNoCase(f.Reference, use.Reference); });
        if (file == files.end()) file = files.insert(files.end(), FileInUse{use.Reference, {}});
        // Places are compared exactly, so one place naming the same file twice is listed once.
        if (std::find(file->Places.begin(), file->Places.end(), use.Place) == file->Places.end())
            file->Places.push_back(use.Place);
    }
    return files;
}

std::vector<TourNode> ReplaceFileReference(Tour& tour, MediaKind kind, std::string_view oldReference,
                                           std::string_view newReference) {
    std::vector<TourNode> nodes;
    // An empty old reference would match every empty field, so nothing is changed.
    if (oldReference.empty()) return nodes;
    WalkFileReferences(tour, kind, [&](Text& reference, const std::string&, const Place& node, Owner) {
        if (reference.empty() || !EqualsNoCase(reference, oldReference)) return;
        reference = Text(newReference);
        // Each node is returned once even when several references it shows changed; places without
        // a node change but are not returned.
        if (node && std::find(nodes.begin(), nodes.end(), *node) == nodes.end()) nodes.push_back(*node);
    });
    return nodes;
}

EditScope FileReferenceScope(const Tour& tour, MediaKind kind, std::string_view oldReference) {
    EditScope scope;
    WalkFileReferences(tour, kind, [&](const Text& reference, const std::string&, const Place&, Owner owner) {
        // The same match as ReplaceFileReference, so the scope covers exactly the owners that
        // replacement will change.
        if (reference.empty() || !EqualsNoCase(reference, oldReference)) return;
        if (owner.InSettings)
            scope.AddSettings();
        else
            scope.AddItem(owner.Kind, owner.Number);
    });
    return scope;
}

FileFacts FileFactsOf(std::string_view tourPath, std::string_view reference) {
    FileFacts facts;
    const std::string path = ResolveReference(tourPath, reference);
    // Any failure (no path, no file, not a regular file, an error reading size or time) returns
    // the default facts with Local false.
    if (path.empty() || FileExists(path).empty()) return facts;
    const std::string onDisk = SystemPath(path);
    if (!IsRegularFile(onDisk)) return facts;
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(onDisk, error);
    if (error) return facts;
    const auto written = std::filesystem::last_write_time(onDisk, error);
    if (error) return facts;
    facts.Local = true;
    facts.Bytes = bytes;
    // The file clock's time is converted to the system clock before becoming a time_t.
    facts.Modified = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    return facts;
}

std::string FileSizeText(std::uint64_t bytes) {
    // Rounds to the nearest kilobyte, and a file under 512 bytes still shows 1: 1,263,616 bytes
    // gives (1,263,616 + 512) / 1024 = 1234.
    std::uint64_t kilobytes = (bytes + 512) / 1024;
    if (kilobytes < 1) kilobytes = 1;
    std::string digits = std::to_string(kilobytes);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit with a multiple of three digits after it: "1234" gets one
        // before the "2".
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text + " KB";
}

}  // namespace roamlet
