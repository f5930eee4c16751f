// Item keys and the words that describe the items they name.
#pragma once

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

}  // namespace roamlet
