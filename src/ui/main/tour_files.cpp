#include "ui/main/tour_files.h"

#include "app/file_io.h"
#include "model/values.h"

namespace roamlet {

std::string MapFilePath(const Tour& tour, const std::string& reference) {
    return ResolveReference(tour.TourPath, reference);
}

std::string StoredReference(const Tour& tour, const std::string& path) {
    if (tour.TourPath.empty()) return path;
    std::string folder = FolderOf(tour.TourPath);
    if (folder.empty()) return path;
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0) return path.substr(folder.size());
    return path;
}

}  // namespace roamlet
