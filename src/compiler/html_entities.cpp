/*
 * Finds character references in page HTML and stands each for one Windows-1252 byte, so text can
 * be walked and cut a character at a time. EntityLengthAt alone decides where a reference begins
 * and ends. CutsEntity and CharacterBefore look back at most kLongest bytes for an "&", then ask
 * EntityLengthAt whether that reference reaches their place, and Decode turns a found reference
 * into its byte.
 */
#include "compiler/html_entities.h"

#include <algorithm>

#include "model/values.h"
#include "tourfile/entity_table.h"

namespace roamlet {

namespace {

// The longest reference looked at, "&" and ";" included.
constexpr size_t kLongest = 34;

bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsHexDigit(char ch) { return IsDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }
// A character that can lie between a reference's "&" and ";".
bool InsideReference(char ch) { return IsAsciiLetter(ch) || IsDigit(ch) || ch == '#'; }

// The character the reference html[at, at + length) stands for.
char Decode(std::string_view reference) {
    // Callers pass a whole reference found by EntityLengthAt, so body is a name or a "#" and
    // digits; a name the table does not know becomes '?'.
    std::string_view body = reference.substr(1, reference.size() - 2);
    if (body[0] != '#') return DecodeEntityName(body).value_or('?');
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    unsigned long code = 0;
    for (char ch : body.substr(hex ? 2 : 1)) {
        const unsigned long digit = IsDigit(ch) ? static_cast<unsigned long>(ch - '0')
                                                : static_cast<unsigned long>((ch | 0x20) - 'a' + 10);
        // OR-ing 0x20 lowers a hex letter, so "&#xE9;" gives 14*16+9 = 233. Stopping as soon as
        // the value passes 255 keeps long digit runs from overflowing, and "&#x100;" gives '?'.
        code = code * (hex ? 16 : 10) + digit;
        if (code > 255) return '?';
    }
    return static_cast<char>(code);
}

}  // namespace

size_t EntityLengthAt(std::string_view html, size_t at) {
    if (at >= html.size() || html[at] != '&') return 0;
    size_t i = at + 1;
    // The whole reference, "&" and ";" included, must fit in kLongest bytes.
    const size_t last = std::min(html.size(), at + kLongest);
    if (i < last && html[i] == '#') {
        ++i;
        const bool hex = i < last && (html[i] == 'x' || html[i] == 'X');
        if (hex) ++i;
        const size_t first = i;
        while (i < last && (hex ? IsHexDigit(html[i]) : IsDigit(html[i]))) ++i;
        if (i == first) return 0;
    } else {
        if (i >= last || !IsAsciiLetter(html[i])) return 0;
        while (i < last && (IsAsciiLetter(html[i]) || IsDigit(html[i]))) ++i;
    }
    // Names are not checked against the table here: "&foo;" has length 5.
    return i < last && html[i] == ';' ? i + 1 - at : 0;
}

bool CutsEntity(std::string_view html, size_t position) {
    if (position == 0 || position >= html.size()) return false;
    const size_t lowest = position > kLongest ? position - kLongest : 0;
    for (size_t i = position; i-- > lowest;) {
        // In "a&amp;b", position 3 finds the "&" at 1, whose length 5 exceeds 2, so it cuts;
        // position 6 meets the ";" first and does not.
        if (html[i] == '&') return EntityLengthAt(html, i) > position - i;
        if (!InsideReference(html[i])) return false;
    }
    return false;
}

HtmlCharacter CharacterAt(std::string_view html, size_t at) {
    if (const size_t length = EntityLengthAt(html, at)) return {Decode(html.substr(at, length)), length};
    return {html[at], 1};
}

HtmlCharacter CharacterBefore(std::string_view html, size_t end) {
    if (html[end - 1] == ';') {
        const size_t lowest = end > kLongest ? end - kLongest : 0;
        // Starts at end - 2, past the ';'; the first '&' found counts only if its reference ends
        // exactly at end.
        for (size_t i = end - 1; i-- > lowest;) {
            if (html[i] == '&') {
                if (EntityLengthAt(html, i) == end - i) return {Decode(html.substr(i, end - i)), end - i};
                break;
            }
            if (!InsideReference(html[i])) break;
        }
    }
    return {html[end - 1], 1};
}

bool LetterBefore(std::string_view html, size_t position) {
    return position > 0 && position <= html.size() &&
           IsAnsiLetter(static_cast<unsigned char>(CharacterBefore(html, position).Character));
}

bool LetterAfter(std::string_view html, size_t position) {
    return position < html.size() && IsAnsiLetter(static_cast<unsigned char>(CharacterAt(html, position).Character));
}

}  // namespace roamlet
