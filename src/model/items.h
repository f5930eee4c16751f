// Creating items, their names and keys, and the words that describe them.
#pragma once

#include <string>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

struct Session;

// AddItem modes.
enum AddMode : int { AddInteractive = 0, AddCheckKind = 1, AddFromFile = 2, AddProgrammatic = 4 };

// Creates an item of the kind named by the key's first letter. `number` is
// in and out: the business type, the location's level, or the level's
// insert position (on return its number).
bool AddItem(Session& session, std::string_view kindKey, std::string name, int mode, int& number);
inline bool AddItem(Session& session, std::string_view kindKey, std::string name, int mode) {
    int number = 0;
    return AddItem(session, kindKey, std::move(name), mode, number);
}

// May rewrite the name (trimmed, quotes removed, a generated default).
bool CheckItemName(Session& session, std::string& name, std::string_view key);

// The text rules of a text box losing the focus: tidies `text` in place and
// returns false (after telling the user) when it holds a forbidden character.
bool CheckTextField(Session& session, std::string& text, std::string_view forbidden);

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
