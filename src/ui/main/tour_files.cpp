/*
 * Resolves tour file references to paths, and paths to references, always against the tour's own
 * path.
 */
#include "ui/main/tour_files.h"

#include "app/platform/file_io.h"
#include "app/queries/tour_references.h"

namespace roamlet {

std::string MapFilePath(const Tour& tour, const std::string& reference) {
    return ResolveReference(tour.TourPath, reference);
}

std::string StoredReference(const Tour& tour, const std::string& path) { return ReferenceFor(tour.TourPath, path); }

}  // namespace roamlet
