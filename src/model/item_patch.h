// The fields in which two versions of one item differ, holding the values
// of the version that is not in the tour at the moment. Exchanging them
// with the item's fields turns it into the other version and keeps the one
// it was: that is how a step of the edit history is undone and redone
// while storing only the fields the edit changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "model/tour.h"

namespace roamlet {

using FieldValue = std::variant<Text, int, float, double, bool>;

struct ItemPatch {
    // Field number (the order in which the item's fields are listed), value.
    std::vector<std::pair<std::uint16_t, FieldValue>> Fields;

    bool Empty() const { return Fields.empty(); }
    bool Touches(std::uint16_t field) const;
    size_t MemoryUse() const;
};

// The field number of a level's map picture.
inline constexpr std::uint16_t LevelMapField = 1;

// The fields of `now` that differ from `other`, holding other's values.
template <class Item>
ItemPatch DiffItem(const Item& now, const Item& other);

// Exchanges the patch's values with the item's fields.
template <class Item>
void SwapPatch(Item& item, ItemPatch& patch);

// The bytes an item's texts hold beyond the item itself.
size_t HeapBytes(const Text& text);
size_t HeapBytes(const TourLevel& item);
size_t HeapBytes(const TourLocation& item);
size_t HeapBytes(const TourLink& item);
size_t HeapBytes(const TourInfoPage& item);
size_t HeapBytes(const TourBusiness& item);
size_t HeapBytes(const TourSettings& settings);

}  // namespace roamlet
