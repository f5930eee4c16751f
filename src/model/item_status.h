// The sentence about an item that the status line shows while the pointer
// rests on it, and that the property panel shows for the tree's sections.
#pragma once

#include <string>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

// "" for keys that name nothing (or an item that is not there).
std::string DescribeItemStatus(const Tour& tour, std::string_view key);

}  // namespace roamlet
