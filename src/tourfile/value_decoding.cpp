#include "tourfile/value_decoding.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "tourfile/byte_search.h"
#include "tourfile/entity_table.h"

namespace roamlet {

namespace {

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void TrimSpacesInPlace(std::string& s) {
    size_t end = s.size();
    while (end > 0 && s[end - 1] == ' ') --end;
    size_t start = 0;
    while (start < end && s[start] == ' ') ++start;
    s.resize(end);
    if (start > 0) s.erase(0, start);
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

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Decodes the entity whose "&" is at s[at]; returns the number of characters
// the reference takes (0 when there is none) and sets `result`.
size_t ReadEntity(std::string_view s, size_t at, char& result) {
    // What the writer writes, by far the most frequent, first; the ";"
    // ends the name and is left to the caller.
    const size_t left = s.size() - at;
    const char* p = s.data() + at;
    if (left >= 4 && p[2] == 't' && p[3] == ';' && (p[1] == 'l' || p[1] == 'g')) {
        result = p[1] == 'l' ? '<' : '>';
        return 3;
    }
    if (left >= 5 && p[1] == 'a' && p[2] == 'm' && p[3] == 'p' && p[4] == ';') {
        result = '&';
        return 4;
    }
    // Names are letters and digits, so only that many characters can match.
    size_t letters = 0;
    while (letters < 6 && at + 1 + letters < s.size() && IsAsciiLetterOrDigit(s[at + 1 + letters])) {
        ++letters;
    }
    // The markup characters, by far the most frequent, first.
    const std::string_view run = s.substr(at + 1, letters);
    for (auto [name, c] : {std::pair{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}}) {
        if (run == name) {
            result = c;
            return 1 + letters;
        }
    }
    for (size_t len = letters; len >= 2; --len) {
        if (auto c = DecodeEntityName(s.substr(at + 1, len))) {
            result = *c;
            return 1 + len;
        }
    }
    if (at + 1 < s.size() && s[at + 1] == '#') {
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

// Decodes the entity whose "&" is at in[read] to `*out`; returns where the
// text after it starts (read + 1 for an "&" that starts none).
size_t DecodeEntity(std::string_view in, size_t read, char* out) {
    // What the writer writes, by far the most frequent, first: "lt;",
    // "gt;" and "amp;" after the "&", looked at in one word.
    if (in.size() - read >= 5) {
        std::uint32_t word;
        std::memcpy(&word, in.data() + read + 1, sizeof word);
        if constexpr (std::endian::native == std::endian::little) {
            const bool lt = (word & 0xFFFFFF) == 0x3B746C;   // "lt;"
            const bool gt = (word & 0xFFFFFF) == 0x3B7467;   // "gt;"
            const bool amp = word == 0x3B706D61;             // "amp;"
            if (lt | gt | amp) {
                // Chosen without a branch: which of the three comes next
                // cannot be guessed.
                *out = static_cast<char>('&' ^ (lt * ('&' ^ '<')) ^ (gt * ('&' ^ '>')));
                return read + 4 + amp;
            }
        }
    }
    char result = '&';
    const size_t taken = ReadEntity(in, read, result);
    *out = result;
    if (taken == 0) return read + 1;
    read += taken;
    return read < in.size() && in[read] == ';' ? read + 1 : read;
}

// Writes the text `in` with its entities decoded to `out`, which has room
// for all of it, from its first "&" (`amp`) on; what comes before is
// already there. Returns the end of what was written. Entities usually
// come a few words apart: the text between them is copied a block at a
// time, each block looked at for an "&" as it goes.
char* WriteDecoded(std::string_view in, size_t amp, char* out) {
    const char* data = in.data();
    const size_t n = in.size();
    size_t read = amp;
    while (read < n) {
        // in[read] is an "&".
        read = DecodeEntity(in, read, out++);
        // `out` never runs ahead of `read`: a whole block written fits.
        const size_t copied = CopyUntilByte(data + read, n - read, '&', out);
        read += copied;
        out += copied;
    }
    return out;
}

// Copies `size` bytes to `out` a block at a time, reading and writing up
// to 63 bytes past them.
void CopyBlocks(const char* text, size_t size, char* out) {
    size_t i = 0;
    do {
        byte_blocks::Block64(text + i).Store(out + i);
        i += 64;
    } while (i < size);
}

// WriteDecoded for a text followed by at least 64 readable bytes, into an
// `out` with 64 bytes of room to spare. The "&"s of each block are found
// first, all at once; the text between them is then copied a block at a
// time, whatever its length, so that no step waits on the one before.
char* WriteDecodedAhead(std::string_view in, size_t amp, char* out) {
    const char* data = in.data();
    const size_t n = in.size();
    size_t read = amp;
    for (size_t base = amp; base < n; base += 64) {
        std::uint64_t amps = byte_blocks::Block64(data + base).Equal('&');
        if (n - base < 64) amps &= (std::uint64_t{1} << (n - base)) - 1;
        for (; amps != 0; amps &= amps - 1) {
            const size_t at = base + static_cast<size_t>(std::countr_zero(amps));
            if (at < read) continue;   // within the entity before
            CopyBlocks(data + read, at - read, out);
            out += at - read;
            read = DecodeEntity(in, at, out++);
        }
    }
    CopyBlocks(data + read, n - read, out);
    return out + (n - read);
}

// The characters of a forbidden set, one bit each.
class ByteSet {
public:
    explicit ByteSet(std::string_view set) {
        for (char c : set) bits_[static_cast<unsigned char>(c) >> 6] |= std::uint64_t{1} << (c & 63);
    }
    bool Holds(char c) const {
        const auto u = static_cast<unsigned char>(c);
        return (bits_[u >> 6] >> (u & 63)) & 1;
    }

private:
    std::uint64_t bits_[4] = {};
};

// Whether the value holds a character of the set. Sets are small: each
// block of the value is compared with each character at once.
bool HoldsAnyOf(std::string_view value, std::string_view set) {
    if (set.empty() || value.empty()) return false;
    if (byte_blocks::kUsable && set.size() <= 16) {
        byte_blocks::Pattern patterns[16];
        for (size_t i = 0; i < set.size(); ++i) patterns[i] = byte_blocks::PatternOf(set[i]);
        const size_t n = value.size();
        size_t at = 0;
        for (; at + 16 <= n; at += 16) {
            if (byte_blocks::MatchesAny(value.data() + at, patterns, set.size())) return true;
        }
        if (at == n) return false;
        // The last bytes: the sixteen before the end, or padded with the
        // last byte, which is looked at anyway.
        if (n >= 16) return byte_blocks::MatchesAny(value.data() + n - 16, patterns, set.size());
        char last[16];
        std::memset(last, value.back(), sizeof last);
        std::memcpy(last, value.data() + at, n - at);
        return byte_blocks::MatchesAny(last, patterns, set.size());
    }
    const ByteSet bytes(set);
    for (char c : value) {
        if (bytes.Holds(c)) return true;
    }
    return false;
}

// The decoded text of `content` (see DecodeText): a view into `content`
// itself when there is nothing to decode, else into `scratch`.
std::string_view Decoded(std::string_view content, bool mayHoldTags, std::string& scratch, std::string_view within) {
    if (mayHoldTags && content.find('<') != std::string_view::npos) {
        // Entities are decoded after the tags went ("&am<b>p;" is "&").
        std::string withoutTags;
        withoutTags.reserve(content.size());
        RemoveTags(content, withoutTags);
        const std::string_view decoded = Decoded(withoutTags, false, scratch, {});
        // Kept in `scratch`, which outlives `withoutTags`.
        if (scratch.size() < decoded.size()) scratch.resize(decoded.size());
        std::memmove(scratch.data(), decoded.data(), decoded.size());
        return {scratch.data(), decoded.size()};
    }
    // Spaces as written are trimmed before decoding (no entity holds one),
    // and those that entities stand for after.
    content = TrimSpaces(content);
    const size_t amp = FindByte(content, '&', 0, content.size());
    if (amp == std::string_view::npos) return content;
    // Decoding only shortens the text.
    const size_t room = content.size() + 64;
    if (scratch.size() < room) scratch.resize(std::max(room, 2 * scratch.size()));
    char* out = scratch.data();
    std::memcpy(out, content.data(), amp);
    const bool ahead = byte_blocks::kUsable && !within.empty() &&
                       static_cast<size_t>(within.data() + within.size() - content.data()) >= content.size() + 64;
    const char* end = ahead ? WriteDecodedAhead(content, amp, out + amp) : WriteDecoded(content, amp, out + amp);
    return TrimSpaces(std::string_view(out, static_cast<size_t>(end - out)));
}

// Room to decode in, kept from value to value when values are of a
// usual size; `own` for a longer one.
std::string& Scratch(std::string_view content, std::string& own) {
    constexpr size_t kKept = 65536;
    thread_local std::string scratch;
    return content.size() <= kKept ? scratch : own;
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

std::string DecodeText(std::string_view content, bool mayHoldTags) {
    std::string own;
    return std::string(Decoded(content, mayHoldTags, Scratch(content, own), {}));
}

std::string DecodeValue(std::string_view content, const std::string& previous, int limit,
                        std::string_view forbiddenSet, unsigned* report, bool mayHoldTags) {
    return DecodeValue(ValueContent{content, mayHoldTags}, previous, limit, forbiddenSet, report);
}

std::string DecodeValue(const ValueContent& content, const std::string& previous, int limit,
                        std::string_view forbiddenSet, unsigned* report) {
    std::string own;
    std::string_view decoded = Decoded(content.Text, content.MayHoldTags, Scratch(content.Text, own), content.Within);
    unsigned raised = 0;
    if (limit < 0) {
        if (decoded.size() > static_cast<size_t>(-limit)) {
            raised = ReportTooLong;
        } else if (HoldsAnyOf(decoded, forbiddenSet)) {
            raised = ReportForbidden;
        }
        if (raised) {
            if (report) *report |= raised;
            return previous;
        }
        return std::string(decoded);
    }
    if (limit > 0 && decoded.size() > static_cast<size_t>(limit)) {
        decoded = decoded.substr(0, static_cast<size_t>(limit));
        raised |= ReportTooLong;
    }
    std::string value(decoded);
    if (HoldsAnyOf(value, forbiddenSet)) {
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
    // Cutting and replacing may leave spaces at an end, which a second
    // reading would trim.
    if (raised) TrimSpacesInPlace(value);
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
