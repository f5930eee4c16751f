/*
 * Decides whether text has the form of a language tag by cutting it at each "-" and testing each
 * piece's length and characters, with stricter rules for the first piece.
 */
#include "model/language_tag.h"

#include <algorithm>

namespace roamlet {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsLanguageTag(std::string_view text) {
    if (text.empty() || text.size() > static_cast<size_t>(PageLanguageLimit)) return false;
    bool first = true;
    // The loop runs while start reaches size, so a trailing "-" yields one more, empty, piece and
    // fails: "en-" gives start 3 on size 3.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('-', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view subtag = text.substr(start, end - start);
        if (subtag.empty() || subtag.size() > 8) return false;
        if (first) {
            if (!std::all_of(subtag.begin(), subtag.end(), IsAsciiLetter)) return false;
            if (subtag.size() < 2 || subtag.size() == 4) return false;
            first = false;
        } else if (!std::all_of(subtag.begin(), subtag.end(), [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); })) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace roamlet
