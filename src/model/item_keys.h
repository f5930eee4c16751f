// Item keys and the words that describe the items they name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

// Form bits of DescribeItemKey.
enum DescribeBits : int {
    DescSingular = 1, DescPlural = 2, DescPage = 4, DescOwnName = 8, DescSpecific = 16, DescSection = 32
};
std::string DescribeItemKey(const Tour& tour, std::string_view key, int bits);
std::string PageKindWord(std::string_view key);
int KeyLevel(const Tour& tour, std::string_view key);

// ItemKey: kind letter, part digit, item number ("c0" 12, "S3" 12, "V0" 2).
std::string ItemKey(char letter, int part, int number);
struct ParsedKey {
    char Letter = 0;
    char Part = 0;    // the second character ('0'..'7' for item keys)
    int Number = 0;   // the text after the second character, 0 when none
};
ParsedKey ParseItemKey(std::string_view key);

// An item inside the program: its collection and 1-based number. Key texts
// name items where the tree and the files need them.
struct ItemRef {
    Collection Kind = Collection::Locations;
    int Number = 0;
    bool operator==(const ItemRef&) const = default;
};
// The collection of an item kind letter ("V" levels, "c" locations, "L"
// links, "i" information pages, "b" businesses).
Collection CollectionOfKind(char letter);
// The item a key names or is a part of ("c05", "C15" and "S35" location 5;
// "V02", "M02" and "R02" level 2; "b03" and "B13" business 3; "i01" and
// "I21" information page 1; "L04" link 4); none for any other key.
std::optional<ItemRef> ItemOfKey(std::string_view key);
// The item whose own name a key names ("c05", "V02", "b03", "i01", "L04",
// and the number 0 for a new item: "c0"); none for the keys of parts of
// items and of other things.
std::optional<ItemRef> NamedItemOfKey(std::string_view key);
// The item's own key ("c05", "V02", ...).
std::string ItemKey(ItemRef item);
// The key of the same part of another item of its kind ("S35", 7: "S37").
std::string RenumberedItemKey(std::string_view key, int number);

}  // namespace roamlet
