// The picture and sound files a tour uses, with the places that use each,
// and the changing of one file's references throughout the tour.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/tour.h"
#include "model/tour_change.h"
#include "model/tour_node.h"

namespace roamlet {

// The two kinds of file the file list manages (list modes "p" and "#").
enum class MediaKind { Pictures, Sounds };

// One place of the tour that names a file.
struct FileUse {
    Text Reference;      // as written
    std::string Place;   // "Map of Ground floor", "Quay facing North"
    std::optional<TourNode> Node;   // the place's node, none when it has none
};

// Every non-empty reference of the kind, in the order the places are
// visited: tour logo, region map, background, navigation buttons (only
// when the pages have them), level maps, business logos and
// illustrations, scene photos (pictures) or location sounds, then
// information page illustrations or sounds.
std::vector<FileUse> FileUses(const Tour& tour, MediaKind kind);

// What a file is to the tour (which folder collecting puts it in).
enum class FileRole { Picture, Photo, Sound };

// Calls visit(reference, role) for every picture and sound reference of the
// tour, empty ones included, also those that no page uses.
void ForEveryFileReference(Tour& tour, const std::function<void(Text&, FileRole)>& visit);
void ForEveryFileReference(const Tour& tour, const std::function<void(const Text&, FileRole)>& visit);

// One distinct file: references that differ only in letter case are one.
struct FileInUse {
    Text Reference;                   // as first written
    std::vector<std::string> Places;  // each place once, in visiting order

    std::string UsedFor() const;      // the places joined by "; "
};
std::vector<FileInUse> FilesInUse(const Tour& tour, MediaKind kind);

// Every reference of the kind equal to `oldReference` (without regard to
// case) becomes `newReference` ("" removes it). Returns the nodes of the
// places changed (places without a node are left out).
std::vector<TourNode> ReplaceFileReference(Tour& tour, MediaKind kind, std::string_view oldReference,
                                              std::string_view newReference);

// What ReplaceFileReference of `oldReference` will change: the settings
// and the items that name the file.
EditScope FileReferenceScope(const Tour& tour, MediaKind kind, std::string_view oldReference);

// What the disk says about a referenced file.
struct FileFacts {
    bool Local = false;           // an existing regular file on this machine
    std::uint64_t Bytes = 0;
    std::time_t Modified = 0;
};
// `reference` is taken from the folder of the tour at `tourPath`.
FileFacts FileFactsOf(std::string_view tourPath, std::string_view reference);

// The length in whole kilobytes, at least 1: "1 KB", "1,234 KB".
std::string FileSizeText(std::uint64_t bytes);

}  // namespace roamlet
