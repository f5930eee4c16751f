// List, text, letter-case and path utilities.
#include <algorithm>
#include <vector>

#include "model/values.h"

namespace roamlet {

namespace {

// Always returns at least one field: "" gives one empty field and "a||b|" gives "a", "", "b", "".
// The separator must not be empty; AddToList substitutes "|" for an empty one.
std::vector<std::string_view> Fields(std::string_view items, std::string_view separator = "|") {
    std::vector<std::string_view> fields;
    size_t pos = 0;
    while (true) {
        size_t next = items.find(separator, pos);
        if (next == std::string_view::npos) {
            fields.push_back(items.substr(pos));
            return fields;
        }
        fields.push_back(items.substr(pos, next - pos));
        pos = next + separator.size();
    }
}

// Windows-1252 lowering: A–Z and 0xC0–0xDE except 0xD7 (the multiplication sign) move up by 0x20,
// three letters in the 0x8x row move up by 0x10, and 0x9F maps to 0xFF.
char LowerOf(char c) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 0x20);
    switch (u) {
        case 0x8A: case 0x8C: case 0x8E: return static_cast<char>(u + 0x10);   // Š Œ Ž
        case 0x9F: return static_cast<char>(0xFF);                              // Ÿ
        default: return c;
    }
}

// The inverse of LowerOf, with 0xF7 (the division sign) excluded.
char UpperOf(char c) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<char>(u - 0x20);
    switch (u) {
        case 0x9A: case 0x9C: case 0x9E: return static_cast<char>(u - 0x10);   // š œ ž
        case 0xFF: return static_cast<char>(0x9F);                              // ÿ
        default: return c;
    }
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

// One leading "|" is dropped: "|a|b|c" with "and" gives "a, b and c", "a|b" gives "a and b", and
// "a" alone comes back unchanged.
std::string NaturalList(std::string_view items, std::string_view conjunction) {
    if (!items.empty() && items[0] == '|') items.remove_prefix(1);
    if (items.empty()) return {};
    auto fields = Fields(items);
    std::string result(fields[0]);
    for (size_t i = 1; i < fields.size(); ++i) {
        if (i + 1 == fields.size()) {
            result += ' ';
            result += conjunction;
            result += ' ';
        } else {
            result += ", ";
        }
        result += fields[i];
    }
    return result;
}

std::string BitNames(unsigned bits, std::string_view names, std::string_view emptyText,
                     std::string_view separator) {
    auto fields = Fields(names);
    std::string result;
    bool any = false;
    // Bit i names field i, for at most 16 fields: bits 5 with "Red|Green|Blue" and ", " give "Red,
    // Blue".
    for (size_t i = 0; i < fields.size() && i < 16; ++i) {
        if (!(bits & (1u << i))) continue;
        if (any) result += separator;
        result += fields[i];
        any = true;
    }
    return any ? result : std::string(emptyText);
}

std::string ListField(int n, std::string_view items, int first) {
    auto fields = Fields(items);
    // n counts from first: ListField(2, "a|b|c") is "b".
    long index = static_cast<long>(n) - first;
    if (index < 0 || index >= static_cast<long>(fields.size())) return {};
    return std::string(fields[static_cast<size_t>(index)]);
}

// Empty items are ignored, and an item already present in any letter case is not added again:
// adding "red" to "Red|Blue" leaves the list as it is.
void AddToList(std::string& list, std::string_view item, std::string_view separator) {
    if (item.empty()) return;
    if (!list.empty()) {
        for (std::string_view field : Fields(list, separator.empty() ? std::string_view("|") : separator))
            if (EqualsNoCase(field, item)) return;
        list += separator;
    }
    list += item;
}

bool SplitAt(std::string_view text, std::string_view separator, bool fromEnd, int keep, std::string& left,
             std::string& right) {
    // An empty separator counts as absent. "key = value" split at "=" gives "key" and "value".
    size_t pos = separator.empty() ? std::string_view::npos : fromEnd ? text.rfind(separator) : text.find(separator);
    if (pos == std::string_view::npos) {
        std::string whole = Trim(text);
        left = keep == 1 ? std::string() : whole;
        right = keep == 0 ? std::string() : whole;
        return false;
    }
    left = Trim(text.substr(0, pos));
    right = Trim(text.substr(pos + separator.size()));
    return true;
}

bool ContainsAnyOf(std::string_view text, std::string_view characters) {
    return !characters.empty() && text.find_first_of(characters) != std::string_view::npos;
}

bool ListHasEntry(std::string_view list, std::string_view separator, std::string_view entry) {
    size_t from = 0;
    // The test uses <= so that an empty last entry is seen: "a|" contains "", and so does an empty
    // list.
    while (from <= list.size()) {
        size_t end = list.find(separator, from);
        if (end == std::string_view::npos) end = list.size();
        if (EqualsNoCase(list.substr(from, end - from), entry)) return true;
        from = end + separator.size();
    }
    return false;
}

std::string Capitalise(std::string_view text) {
    std::string result(text);
    if (!result.empty()) result[0] = UpperOf(result[0]);
    return result;
}

std::string Shorten(std::string_view text, int length) {
    // A negative length keeps the text whole. Otherwise the cut falls after the last space within
    // length - 2 characters: "The quick brown fox" at 10 keeps "The quic", cuts it to "The " and
    // gives "The ...".
    if (length < 0 || text.size() <= static_cast<size_t>(length)) return std::string(text);
    size_t room = static_cast<size_t>(std::max(length - 2, 0));
    std::string_view head = text.substr(0, room);
    size_t space = head.rfind(' ');
    if (space != std::string_view::npos) head = head.substr(0, space + 1);
    return std::string(head) + "...";
}

bool IsAnsiLetter(unsigned char c) {
    // Windows-1252 letters: ASCII letters, five from the 0x8x and 0x9x rows, and 192–255 except
    // 215 and 247 (the multiplication and division signs).
    return (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || c == 138 || c == 140 || c == 154 || c == 156 ||
           c == 159 || (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
}

bool IsWholeWord(std::string_view text, size_t start, size_t length) {
    // Only letters continue a word, so digits and punctuation on either side count as boundaries;
    // a start past the end skips the check before the span.
    if (start > 0 && start <= text.size() && IsAnsiLetter(static_cast<unsigned char>(text[start - 1]))) return false;
    size_t after = start + length;
    return !(after < text.size() && IsAnsiLetter(static_cast<unsigned char>(text[after])));
}

std::string Trim(std::string_view text) {
    // Only spaces and tabs are removed; line breaks stay, which is why TidyFieldText strips "\r\n"
    // pairs itself.
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), LowerOf);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), UpperOf);
    return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerOf(x) == LowerOf(y); });
}

void TidyFieldText(std::string& text) {
    text = Trim(text);
    while (text.starts_with("\r\n")) text.erase(0, 2);
    while (text.ends_with("\r\n")) text.erase(text.size() - 2);
    // A quoted text of three or more characters loses its quotes and is trimmed again; a text of
    // just two quotes stays as it is.
    if (text.size() > 2 && text.front() == '"' && text.back() == '"') text = Trim(text.substr(1, text.size() - 2));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    // An empty name gives an empty path whatever the folder. "/" is added only when the folder
    // does not already end in "/" or "\".
    if (name.empty()) return {};
    if (folder.empty()) return std::string(name);
    std::string result(folder);
    if (!IsSeparator(result.back())) result += '/';
    result += name;
    return result;
}

// "C:\a.gif" gives "C:/" and "a.gif"; "dir/" gives "dir" and an empty name; a path without a
// separator is all name.
void SplitPath(std::string_view path, std::string& folder, std::string& name) {
    size_t pos = path.find_last_of("/\\");
    if (pos == std::string_view::npos) {
        folder.clear();
        name = std::string(path);
        return;
    }
    // The root keeps its separator, and so does a drive ("C:" becomes "C:/").
    folder = std::string(path.substr(0, pos == 0 ? 1 : pos));
    if (folder.back() == ':') folder += '/';
    name = std::string(path.substr(pos + 1));
}

std::string FolderOf(std::string_view path) {
    std::string folder, name;
    SplitPath(path, folder, name);
    return folder;
}

std::string FileNameOf(std::string_view path) {
    std::string folder, name;
    SplitPath(path, folder, name);
    return name;
}

}  // namespace roamlet
