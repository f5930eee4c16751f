// The words that describe the tour's nodes and items.
#pragma once

#include <string>

#include "model/tour.h"
#include "model/tour_node.h"

namespace roamlet {

// Form bits of DescribeNode.
enum DescribeBits : int {
    DescSingular = 1, DescPlural = 2, DescPage = 4, DescOwnName = 8, DescSpecific = 16, DescSection = 32
};
std::string DescribeNode(const Tour& tour, const TourNode& node, int bits);
// The kind of page a node's item has ("location", "business"); "" for none.
std::string PageKindWord(const TourNode& node);
// The level a node belongs to: a location's, a level's own; 0 for none.
int NodeLevel(const Tour& tour, const TourNode& node);

}  // namespace roamlet
