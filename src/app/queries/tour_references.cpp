/*
 * Turns file references into paths relative to the tour's folder and rewrites every reference of a
 * tour when it is saved under a new path. ReferenceFor makes an absolute local path relative when
 * it lies inside the tour's folder, and RebasedReference uses it to carry a reference from the old
 * tour path to the new one. ChangeFileReferences applies a change to a copy of the tour, compares
 * the copy with the tour to find which settings and items differ, and then makes one document edit
 * limited to those, copying them across.
 */
#include "app/queries/tour_references.h"

#include <filesystem>

#include "app/platform/file_io.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "model/values.h"

namespace roamlet {

namespace {

namespace fs = std::filesystem;

// `path` relative to `folder` when it lies in it or below; "" otherwise.
std::string RelativeInside(const fs::path& path, const fs::path& folder) {
    // lexically_relative gives an empty path when the two have different roots.
    const fs::path relative = path.lexically_relative(folder);
    if (relative.empty() || relative.is_absolute()) return {};
    const auto first = relative.begin();
    // "." means the folder itself and ".." a place outside it; neither is a file inside.
    if (first == relative.end() || *first == ".." || *first == ".") return {};
    return relative.generic_string();
}

// Adds to the scope the items that differ.
template <class Item>
void AddChangedItems(EditScope& scope, Collection collection, const std::vector<Item>& before,
                     const std::vector<Item>& after) {
    // Items are compared by position, so the edit is limited to the numbers whose content changed.
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (!(before[i] == after[i])) scope.AddItem(collection, static_cast<int>(i) + 1);
}

template <class Item>
void CopyChangedItems(const EditScope& scope, Collection collection, std::vector<Item>& to,
                      const std::vector<Item>& from) {
    // Item numbers count from 1, so number n is stored at index n - 1 in both vectors.
    for (int number : scope.items(collection)) to[static_cast<size_t>(number - 1)] = from[static_cast<size_t>(number - 1)];
}

}  // namespace

Text ReferenceFor(std::string_view tourPath, std::string_view path) {
    // Only an absolute local path of a tour that has a path can become relative; anything else
    // comes back as given.
    if (tourPath.empty() || !IsAbsolutePath(path) || !IsLocalFileReference(path)) return Text(path);
    const std::string folder = FolderOf(ForwardSlashes(tourPath));
    if (folder.empty()) return Text(path);
    // Both are normalised first so that "a/./b" and "a/x/../b" compare as the same folder.
    const fs::path file = fs::path(ForwardSlashes(path)).lexically_normal();
    const fs::path base = fs::path(folder).lexically_normal();
    std::string relative = RelativeInside(file, base);
    if (relative.empty()) {
        // The same folder reached through a link: compare where both really are.
        std::error_code error;
        // weakly_canonical follows links, so a file reached through a linked folder can still be
        // found inside the tour's folder; any error leaves the path as given.
        const fs::path realFile = fs::weakly_canonical(SystemPath(file.string()), error);
        const fs::path realBase = error ? fs::path() : fs::weakly_canonical(SystemPath(base.string()), error);
        if (!error && !realBase.empty()) {
            const std::string inside = RelativeInside(realFile, realBase);
            if (!inside.empty()) relative = TourPathFromSystem(inside);
        }
    }
    return relative.empty() ? Text(path) : Text(relative);
}

Text RebasedReference(std::string_view reference, std::string_view oldTourPath, std::string_view newTourPath) {
    if (!IsLocalFileReference(reference)) return Text(reference);
    // A "file:" reference counts as a full path only when something follows the five-character
    // prefix.
    if (IsAbsolutePath(reference) || (reference.size() > 5 && EqualsNoCase(reference.substr(0, 5), "file:"))) {
        // A full path stays as the author gave it, except in a tour saved
        // for the first time: there it becomes relative when it can.
        return oldTourPath.empty() ? ReferenceFor(newTourPath, reference) : Text(reference);
    }
    // A relative reference of a tour without a folder names nothing yet: it stays.
    if (oldTourPath.empty()) return Text(reference);
    // The reference is first made absolute from the old tour's folder, then relative to the new
    // folder when it lies inside it, else kept as that full path.
    const std::string full = ResolveReference(oldTourPath, reference);
    return ReferenceFor(newTourPath, fs::path(full).lexically_normal().generic_string());
}

bool ChangeFileReferences(Session& session, const std::string& stepName,
                          const std::function<void(Text&, FileRole)>& change) {
    const Tour& tour = session.tour();
    // The change runs on a copy, so a change that alters nothing makes no edit step and the
    // function returns false.
    Tour changed = tour;
    ForEveryFileReference(changed, change);
    EditScope scope;
    if (!(changed.Settings == tour.Settings)) scope.AddSettings();
    AddChangedItems(scope, Collection::Levels, tour.Levels, changed.Levels);
    AddChangedItems(scope, Collection::Locations, tour.Locations, changed.Locations);
    AddChangedItems(scope, Collection::InfoPages, tour.InfoPages, changed.InfoPages);
    AddChangedItems(scope, Collection::Businesses, tour.Businesses, changed.Businesses);
    bool any = scope.settings();
    // The scope is checked for settings and for items of each collection; an empty scope means no
    // reference changed.
    for (int c = 0; c < CollectionCount; ++c) any = any || !scope.items(static_cast<Collection>(c)).empty();
    if (!any) return false;
    // The edit copies over only what the scope names, so items outside it keep their state in the
    // document.
    return session.document.Edit(stepName, scope, [&](Tour& t, ItemMoves&) {
        if (scope.settings()) t.Settings = changed.Settings;
        CopyChangedItems(scope, Collection::Levels, t.Levels, changed.Levels);
        CopyChangedItems(scope, Collection::Locations, t.Locations, changed.Locations);
        CopyChangedItems(scope, Collection::InfoPages, t.InfoPages, changed.InfoPages);
        CopyChangedItems(scope, Collection::Businesses, t.Businesses, changed.Businesses);
    });
}

bool RebaseTourReferences(Session& session, std::string_view oldTourPath, std::string_view newTourPath) {
    const std::string from(oldTourPath), to(newTourPath);
    return ChangeFileReferences(session, "Save As", [&](Text& reference, FileRole) {
        // Empty references are left alone; every other reference is rebased from the old tour path
        // to the new one in one "Save As" step.
        if (!reference.empty()) reference = RebasedReference(reference, from, to);
    });
}

}  // namespace roamlet
