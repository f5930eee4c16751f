/*
 * Holds the fixed table of named character entities and answers look-ups on it: by name without
 * regard to case, by character, and as one bracketed text. All of them read the same constant
 * array, so table order decides which entry wins when two share a character. The two derived
 * structures, the joined text and the name buckets, are each built once on first use as
 * function-local statics.
 */
#include "tourfile/entity_table.h"

#include <array>
#include <vector>

#include "tourfile/ansi_case.h"

namespace roamlet {

namespace {

constexpr std::array<EntityEntry, 72> kEntries{{
    {"curren", "\xA4"}, {"brvbar", "\xA6"}, {"brkbar", "\xA6"}, {"plusmn", "\xB1"},
    {"middot", "\xB7"}, {"frac14", "\xBC"}, {"frac12", "\xBD"}, {"frac34", "\xBE"},
    {"iquest", "\xBF"}, {"Agrave", "\xC0"}, {"Aacute", "\xC1"}, {"Atilde", "\xC3"},
    {"Ccedil", "\xC7"}, {"Egrave", "\xC8"}, {"Eacute", "\xC9"}, {"Igrave", "\xCC"},
    {"Iacute", "\xCD"}, {"Ntilde", "\xD1"}, {"Ograve", "\xD2"}, {"Oacute", "\xD3"},
    {"Otilde", "\xD5"}, {"divide", "\xF7"}, {"Oslash", "\xD8"}, {"Ugrave", "\xD9"},
    {"Uacute", "\xDA"}, {"Yacute", "\xDD"}, {"iexcl", "\xA1"}, {"pound", "\xA3"},
    {"hibar", "\xAF"}, {"laquo", "\xAB"}, {"acute", "\xB4"}, {"micro", "\xB5"},
    {"cedil", "\xB8"}, {"raquo", "\xBB"}, {"times", "\xD7"}, {"szlig", "\xDF"},
    {"Acirc", "\xC2"}, {"Aring", "\xC5"}, {"AElig", "\xC6"}, {"Ecirc", "\xCA"},
    {"Icirc", "\xCE"}, {"Ocirc", "\xD4"}, {"Ucirc", "\xDB"}, {"THORN", "\xDE"},
    {"apos", "'"}, {"cent", "\xA2"}, {"sect", "\xA7"}, {"copy", "\xA9"},
    {"ordf", "\xAA"}, {"macr", "\xAF"}, {"sup2", "\xB2"}, {"sup3", "\xB3"},
    {"para", "\xB6"}, {"sup1", "\xB9"}, {"ordm", "\xBA"}, {"Auml", "\xC4"},
    {"Euml", "\xCB"}, {"Iuml", "\xCF"}, {"Ouml", "\xD6"}, {"Uuml", "\xDC"},
    {"Yuml", "\x9F"}, {"amp", "&"}, {"yen", "\xA5"}, {"uml", "\xA8"},
    {"not", "\xAC"}, {"shy", "\xAD"}, {"reg", "\xAE"}, {"deg", "\xB0"},
    {"ETH", "\xD0"}, {"lt", "<\x8B"}, {"gt", ">\x9B"}, {"quot", "\""},
}};

// Both sides are turned to upper case byte by byte, so "eacute" and "EACUTE" match "Eacute"; a
// length mismatch fails at once.
bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AnsiUpper(a[i]) != AnsiUpper(b[i])) return false;
    }
    return true;
}

}  // namespace

std::span<const EntityEntry> EntityEntries() {
    return {kEntries.data(), kEntries.size()};
}

const std::string& EntityTable() {
    // Built on the first call only; each entry adds '[', its name, ']' and then all of its
    // characters, in table order.
    static const std::string text = [] {
        std::string t;
        for (const EntityEntry& e : kEntries) {
            t += '[';
            t += e.Name;
            t += ']';
            t += e.Characters;
        }
        return t;
    }();
    return text;
}

const EntityEntry* FindEntity(std::string_view name) {
    // The entries by the length of their name and its first letter.
    struct Buckets {
        // Indexed by name length, at most 6, and by the lower-cased first letter. The table's
        // names are 2 to 6 bytes long and begin with a letter, so every entry lands in some
        // bucket.
        std::vector<const EntityEntry*> byKey[7][26];
        Buckets() {
            for (const EntityEntry& e : kEntries) byKey[e.Name.size()][AnsiLower(e.Name[0]) - 'a'].push_back(&e);
        }
    };
    static const Buckets buckets;
    // These two checks keep the bucket indices in range: a name of length 7 or one starting with a
    // digit returns nullptr before any indexing.
    if (name.size() < 2 || name.size() > 6) return nullptr;
    const char first = AnsiLower(name[0]);
    if (first < 'a' || first > 'z') return nullptr;
    for (const EntityEntry* e : buckets.byKey[name.size()][first - 'a']) {
        if (SameNoCase(e->Name, name)) return e;
    }
    return nullptr;
}

// A linear scan in table order, so a character held by two entries gives the earlier one: brvbar
// before brkbar, hibar before macr. Entries holding two characters, such as "lt", match on either
// of them.
const EntityEntry* FindEntityForCharacter(char c) {
    for (const EntityEntry& e : kEntries) {
        if (e.Characters.find(c) != std::string_view::npos) return &e;
    }
    return nullptr;
}

std::optional<char> DecodeEntityName(std::string_view writtenName) {
    const EntityEntry* e = FindEntity(writtenName);
    if (!e) return std::nullopt;
    // Only the first character is used, so "lt" decodes to '<' and its second character is never
    // produced here.
    char c = e->Characters.front();
    if (IsAnsiLowerLetter(writtenName.front())) c = AnsiLower(c);
    return c;
}

}  // namespace roamlet
