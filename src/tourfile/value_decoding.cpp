#include "tourfile/value_decoding.h"

#include <cstring>

#include "tourfile/entity_table.h"

namespace roamlet {

namespace {

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void RemoveTags(std::string_view in, std::string& out) {
    size_t p = 0;
    while (p < in.size()) {
        size_t lt = in.find('<', p);
        size_t gt = lt == std::string_view::npos ? lt : in.find('>', lt + 1);
        if (gt == std::string_view::npos) {
            out.append(in.substr(p));
            return;
        }
        out.append(in.substr(p, lt - p));
        p = gt + 1;
    }
}

// Decodes the entity whose "&" is at s[at]; returns the number of characters
// the reference takes (0 when there is none) and sets `result`.
size_t ReadEntity(std::string_view s, size_t at, char& result) {
    const size_t rest = s.size() - at - 1;
    for (size_t len = 6; len >= 2; --len) {
        if (len > rest) continue;
        if (auto c = DecodeEntityName(s.substr(at + 1, len))) {
            result = *c;
            return 1 + len;
        }
    }
    if (rest >= 1 && s[at + 1] == '#') {
        size_t digits = 0;
        unsigned long value = 0;
        while (digits < 9 && at + 2 + digits < s.size() && s[at + 2 + digits] >= '0' && s[at + 2 + digits] <= '9') {
            value = value * 10 + static_cast<unsigned long>(s[at + 2 + digits] - '0');
            ++digits;
        }
        if (digits > 0 && value <= 255) {
            result = static_cast<char>(value);
            return 2 + digits;
        }
    }
    return 0;
}

void DecodeEntities(std::string& s) {
    size_t amp = s.find('&');
    if (amp == std::string::npos) return;
    size_t write = amp;
    size_t read = amp;
    const std::string_view view = s;
    while (read < view.size()) {
        if (view[read] != '&') {
            s[write++] = view[read++];
            continue;
        }
        char result = 0;
        size_t taken = ReadEntity(view, read, result);
        if (taken == 0) {
            s[write++] = '&';
            ++read;
            continue;
        }
        read += taken;
        if (read < view.size() && view[read] == ';') ++read;
        s[write++] = result;
    }
    s.resize(write);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A pair of hexadecimal digits starting at `at`, or -1.
int HexPair(std::string_view s, size_t at) {
    if (at >= s.size()) return -1;
    std::string_view pair = s.substr(at, 2);
    int value = 0;
    for (char c : pair) {
        int d = HexDigit(c);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

}  // namespace

std::string DecodeText(std::string_view content) {
    std::string_view trimmed = TrimSpaces(content);
    std::string out;
    if (std::memchr(trimmed.data(), '<', trimmed.size()) == nullptr) {
        out.assign(trimmed);
    } else {
        out.reserve(trimmed.size());
        RemoveTags(trimmed, out);
    }
    DecodeEntities(out);
    return out;
}

std::string DecodeValue(std::string_view content, const std::string& previous, int limit,
                        std::string_view forbiddenSet, unsigned* report) {
    std::string value = DecodeText(content);
    unsigned raised = 0;
    if (limit < 0) {
        if (value.size() > static_cast<size_t>(-limit)) {
            raised = ReportTooLong;
        } else if (!forbiddenSet.empty() && value.find_first_of(forbiddenSet) != std::string::npos) {
            raised = ReportForbidden;
        }
        if (raised) {
            if (report) *report |= raised;
            return previous;
        }
        return value;
    }
    if (limit > 0 && value.size() > static_cast<size_t>(limit)) {
        value.resize(static_cast<size_t>(limit));
        raised |= ReportTooLong;
    }
    if (!forbiddenSet.empty() && value.find_first_of(forbiddenSet) != std::string::npos) {
        const bool setHasSpace = forbiddenSet.find(' ') != std::string_view::npos;
        size_t write = 0;
        for (char c : value) {
            if (forbiddenSet.find(c) == std::string_view::npos) {
                value[write++] = c;
            } else if (static_cast<unsigned char>(c) < 32 && !setHasSpace) {
                value[write++] = ' ';
            }
        }
        value.resize(write);
        raised |= ReportForbidden;
    }
    if (report) *report |= raised;
    return value;
}

Colour ParseColour(std::string_view text, Colour previous, unsigned* report) {
    std::string_view t = TrimSpaces(text);
    if (!t.empty() && t.front() == '#') {
        t.remove_prefix(1);
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    }
    int red = HexPair(t, 0);
    if (red < 0) {
        if (report && !TrimSpaces(text).empty()) *report |= ReportWrongType;
        return previous;
    }
    int green = HexPair(t, 2);
    int blue = HexPair(t, 4);
    if (green < 0) green = 0;
    if (blue < 0) blue = 0;
    return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 | static_cast<Colour>(blue) << 16;
}

std::string FormatColour(Colour colour) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s = "#";
    for (int shift : {0, 8, 16}) {
        unsigned byte = (colour >> shift) & 0xFF;
        s += kDigits[byte >> 4];
        s += kDigits[byte & 15];
    }
    return s;
}

}  // namespace roamlet
