/*
 * Finds web and e-mail addresses in page HTML, one byte at a time, with space, angle brackets,
 * TAB, CR and LF as word boundaries. AddressesIn walks the words in order and passes only words
 * holding ":", "@", "w" or "W" to AddressPart. AddressPart strips opening and closing punctuation,
 * and ReadsAsAddress decides whether what is left counts. WordAround and AddressTouches use the
 * same delimiters. This lets AddressTouches rescan only the words that span a range and still
 * agree with a scan of the whole text.
 */
#include "compiler/address_words.h"

#include <algorithm>
#include <array>
#include <string>

#include "compiler/html_entities.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Shared by every scan in this file, so changing it moves word boundaries everywhere at once.
constexpr std::string_view kDelimiters = " <>\t\r\n";

bool IsQuote(char ch) {
    switch (ch) {
    case '"':
    case '\'':
    case '\x8B':   // single guillemets
    case '\x9B':
    case '\x91':   // curly quotes
    case '\x92':
    case '\x93':
    case '\x94':
    case '\xAB':   // guillemets
    case '\xBB': return true;
    default: return false;
    }
}

bool Opens(char ch) { return ch == '(' || ch == '[' || IsQuote(ch); }

bool Closes(char ch) {
    return std::string_view(".,;:!?)]").find(ch) != std::string_view::npos || IsQuote(ch);
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

TextSpan WordAround(std::string_view html, size_t at) {
    const size_t before = at == 0 ? std::string_view::npos : html.find_last_of(kDelimiters, at - 1);
    const size_t after = html.find_first_of(kDelimiters, at);
    return {before == std::string_view::npos ? 0 : before + 1, after == std::string_view::npos ? html.size() : after};
}

TextSpan AddressPart(std::string_view html, TextSpan word) {
    size_t start = word.Start, end = word.End;
    // Opening characters are stripped from the front only while the whole character, including a
    // character reference, fits inside the span.
    while (start < end) {
        const HtmlCharacter ch = CharacterAt(html, start);
        if (start + ch.Length > end || !Opens(ch.Character)) break;
        start += ch.Length;
    }
    // Brackets opened and closed inside what is left.
    long parentheses = 0, brackets = 0;
    for (size_t i = start; i < end; ++i) {
        parentheses += html[i] == '(' ? 1 : html[i] == ')' ? -1 : 0;
        brackets += html[i] == '[' ? 1 : html[i] == ']' ? -1 : 0;
    }
    while (end > start) {
        const HtmlCharacter ch = CharacterBefore(html, end);
        if (end - start < ch.Length || !Closes(ch.Character)) break;
        // The chosen balance is used only for ")" and "]". Other closers are stripped without it.
        long& balance = ch.Character == ')' ? parentheses : brackets;
        if (ch.Character == ')' || ch.Character == ']') {
            if (balance >= 0) break;   // it closes a bracket of the address
            ++balance;
        }
        end -= ch.Length;
    }
    return {start, end};
}

bool ReadsAsAddress(std::string_view word) {
    if (StartsNoCase(word, "www.") || StartsNoCase(word, "mailto:")) return true;
    const size_t scheme = word.find("://");
    if (scheme != std::string_view::npos && scheme > 0 && scheme + 3 < word.size() &&
        IsAnsiLetter(static_cast<unsigned char>(word[scheme - 1])))
        return true;
    const size_t at = word.find('@');
    if (at == 0 || at == std::string_view::npos) return false;
    const size_t dot = word.find('.', at + 1);
    return dot != std::string_view::npos && dot > at + 1 && dot + 1 < word.size();
}

std::vector<TextSpan> AddressesIn(std::string_view html) {
    // What each byte is to the scan: a delimiter, a mark of a possible
    // address (":", "@", "w" or "W"), or neither.
    enum : unsigned char { kOther, kDelimiter, kMark };
    // The table is built at compile time. Delimiter and mark bytes do not overlap, so the order of
    // the two loops does not matter.
    static constexpr std::array<unsigned char, 256> kKind = [] {
        std::array<unsigned char, 256> kind{};
        for (char ch : kDelimiters) kind[static_cast<unsigned char>(ch)] = kDelimiter;
        for (char ch : std::string_view(":@wW")) kind[static_cast<unsigned char>(ch)] = kMark;
        return kind;
    }();
    auto kindAt = [&](size_t i) { return kKind[static_cast<unsigned char>(html[i])]; };
    std::vector<TextSpan> addresses;
    size_t at = 0;
    while (at < html.size()) {
        if (kindAt(at) == kDelimiter) {
            ++at;
            continue;
        }
        size_t end = at;
        bool marked = false;
        // Walks to the next delimiter, noting whether any mark byte occurs in the word. Words
        // without one are skipped.
        for (; end < html.size() && kindAt(end) != kDelimiter; ++end) marked = marked || kindAt(end) == kMark;
        if (marked) {
            const TextSpan part = AddressPart(html, {at, end});
            if (ReadsAsAddress(html.substr(part.Start, part.End - part.Start))) addresses.push_back(part);
        }
        // The scan resumes at the delimiter, which the first branch then skips.
        at = end;
    }
    return addresses;
}

// An address lies within a word, and words end at delimiters: the words
// from the one around start to the one around end read the same alone.
bool AddressTouches(std::string_view html, size_t start, size_t end) {
    // The range is widened to whole words on both sides, which is where the rule in the comment
    // above applies.
    const size_t before = start == 0 ? std::string_view::npos : html.find_last_of(kDelimiters, start - 1);
    const size_t from = before == std::string_view::npos ? 0 : before + 1;
    const size_t to = std::min(html.find_first_of(kDelimiters, end), html.size());
    for (const TextSpan& a : AddressesIn(html.substr(from, to - from)))
        if (from + a.Start < end && from + a.End > start) return true;
    return false;
}

}  // namespace roamlet
