// Nodes named in tests by their keys, as the Tour Manager names them:
// "c05"_node is location 5, Node(c.key) a node of a table of cases.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "model/tour_node.h"

namespace roamlet {

inline TourNode Node(std::string_view key) {
    const std::optional<TourNode> node = NodeOfKey(key);
    if (!node) throw std::invalid_argument("no node has the key \"" + std::string(key) + "\"");
    return *node;
}

inline TourNode operator""_node(const char* key, std::size_t size) { return Node(std::string_view(key, size)); }

}  // namespace roamlet
