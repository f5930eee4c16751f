// Map pictures and other files a tour refers to: relative references are
// kept relative to the tour's folder.
#pragma once

#include <string>

#include "model/tour.h"

namespace roamlet {

// The file a reference of the tour names on this machine.
std::string MapFilePath(const Tour& tour, const std::string& reference);
// How a chosen or dropped file is kept in the tour (see ReferenceFor).
std::string StoredReference(const Tour& tour, const std::string& path);

}  // namespace roamlet
