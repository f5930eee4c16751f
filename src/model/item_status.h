// The sentence about an item that the status line shows while the pointer
// rests on it, and that the property panel shows for the tree's sections.
#pragma once

#include <string>
#include "model/tour.h"
#include "model/tour_node.h"

namespace roamlet {

// "" for nodes that have none (or an item that is not there).
std::string DescribeItemStatus(const Tour& tour, const TourNode& node);

}  // namespace roamlet
