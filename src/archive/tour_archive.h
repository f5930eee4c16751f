// A tour as one zip archive to send or back up: the tour file with every
// file it uses under names relative to it; and the unpacking of such an
// archive, which treats it as coming from a stranger.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/tour.h"

namespace roamlet {

struct ArchiveExport {
    std::string Problem;          // "" when the archive was written
    int Files = 0;                // files stored besides the tour
    std::vector<Text> Missing;    // references to files that could not be found (left as they are)
};

// Writes the tour (at tour.TourPath) and its files to `zipPath` (as the
// tour names files): files in the tour's folder under their relative
// names, files from elsewhere in "pictures", "photos" and "sounds" as
// collecting names them, and the tour file, at the top, naming them so.
// The tour and its folder are not changed; an archive already at zipPath
// is replaced only once the new one is complete.
ArchiveExport ExportTourArchive(const Tour& tour, const std::string& zipPath);

// What an archive from elsewhere may hold at most.
struct ArchiveLimits {
    std::uint64_t Bytes = 4ull << 30;   // unpacked, all entries together
    int Entries = 20000;
};

struct ArchiveUnpack {
    std::string Problem;    // "" when unpacked
    std::string TourFile;   // the tour file unpacked, as the tour names files
};

// Unpacks the archive into `folder`, which must exist. Refused, with
// nothing written: an entry with an absolute name or a ".." part, a link,
// a device or other special entry, two entries of the same name (letter
// case aside), an entry that is there already, more than the limits
// allow, or an archive without a tour file (".vtr") at its top. An entry
// that unpacks to more than it declared stops the unpacking, and what was
// written is removed again.
ArchiveUnpack UnpackTourArchive(const std::string& zipPath, const std::string& folder, const ArchiveLimits& limits = {});

}  // namespace roamlet
