// The tour information text: a plain-language report on the size and
// completeness of a tour (its levels, locations, scenes, links, information
// pages and businesses, what they hold and how large their pictures and
// texts are).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

// The size in bytes of the file a tour's reference names, or nothing for a
// web address or a file that is missing or not a regular file.
using FileSizeFunction = std::function<std::optional<std::uint64_t>(std::string_view reference)>;

// The file sizes of `tour`'s references on this machine (relative ones from
// the tour's folder).
FileSizeFunction TourFileSizes(const Tour& tour);

// The report, lines joined by CR LF. The grid line appears when the tour's
// SnapToGrid or ShowGrid (the window's live checks) is on.
std::string TourStatistics(const Tour& tour, const FileSizeFunction& fileSize);
inline std::string TourStatistics(const Tour& tour) { return TourStatistics(tour, TourFileSizes(tour)); }

}  // namespace roamlet
