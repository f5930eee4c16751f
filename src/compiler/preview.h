// Single pages of the tour shown in the browser without compiling: the
// folder of preview files, the writing of one page in preview mode, and
// the deletion of the files when the program closes.
//
// Preview files have predictable names ("Roamlet Preview 1.htm", ...), so
// they never go into a folder other users can write to: they live in a
// folder of the user's own, made with owner-only permissions, and a file is
// never written through a link planted in its place.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"
#include "model/tour_node.h"

namespace roamlet {

// The places that may hold the preview folder, as the system names them
// ("" for a place that is not known).
struct PreviewPlaces {
    std::string RuntimeFolder;   // the user's runtime folder ($XDG_RUNTIME_DIR)
    std::string CacheFolder;     // the user's cache folder ($XDG_CACHE_HOME, or ~/.cache)
    std::string TempFolder;      // the system's temporary folder ($TMPDIR, or /tmp)
};
PreviewPlaces PreviewPlacesFromEnvironment();

// The folder of preview files, in order of preference: "roamlet" in the
// runtime folder, "roamlet/preview" in the cache folder, "roamlet-" + the
// user's number in the temporary folder; places not known are left out.
// System paths.
std::vector<std::string> PreviewFolderCandidates(const PreviewPlaces& places);

// Makes the folder (and missing folders above it) or checks the one there:
// it must be a real folder (not a link), owned by this user, and is given
// owner-only permissions. False, with the errno, when it cannot be used.
bool MakePrivateFolder(const std::string& systemPath, int& error);

// The preview files of one run of the program.
struct PreviewFiles {
    std::string Folder;   // the private folder, as the tour names files; "" until prepared
    std::string Base;     // PreviewBase: Folder + "/Roamlet Preview "
    int Counter = 0;      // PreviewCounter: the number of the last preview file
};

// The file of a preview number (as the tour names files).
std::string PreviewFileName(const PreviewFiles& files, int number);

// At program start: chooses the first usable folder of the candidates,
// sets Folder and Base, and deletes the files an earlier run left there.
// False when no folder could be used (Folder stays empty).
bool PreparePreviewFolder(PreviewFiles& files, const PreviewPlaces& places = PreviewPlacesFromEnvironment());

// Deletes the preview files 1 up to Counter, or with `all` from 1 upward
// until a number has no file (at most 32767). Only files and links are
// removed (a link itself, never what it points to); errors are ignored.
void DeletePreviewFiles(const PreviewFiles& files, bool all);

// Hands a written preview page (as the tour names files) to the browser;
// true when it was handed over.
using PreviewOpener = std::function<bool(const std::string& page)>;

// Writes the preview page of a node and opens it; true when the page
// was written and opened. With checkOnly only tells whether the item can be
// previewed (nothing is written, nothing shown). The compiler is put into
// preview mode and takes the next number of `files`.
bool PreviewItem(Compiler& c, PreviewFiles& files, const TourNode& node, bool checkOnly, const PreviewOpener& open);

// The message for an item whose page would be empty.
std::string EmptyPreviewMessage(const TourNode& node);

}  // namespace roamlet
