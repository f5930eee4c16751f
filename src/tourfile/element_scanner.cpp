#include "tourfile/element_scanner.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "tourfile/ansi_case.h"
#include "tourfile/byte_search.h"

namespace roamlet {

namespace {

// Replaces every occurrence of `from` by `to` (not longer) in place. The
// patterns used cannot overlap themselves, so replacing every occurrence
// equals one left-to-right pass. `anchor` is the index in `from` of the
// character searched for.
void ReplaceInPlace(std::string& s, std::string_view from, std::string_view to, size_t anchor) {
    const char key = from[anchor];
    char* data = s.data();
    const size_t n = s.size();
    size_t read = 0;
    size_t write = 0;
    size_t scan = anchor;
    bool changed = false;
    while (scan < n) {
        const void* hit = std::memchr(data + scan, key, n - scan);
        if (!hit) break;
        size_t at = static_cast<size_t>(static_cast<const char*>(hit) - data);
        size_t start = at - anchor;
        if (start >= read && start + from.size() <= n &&
            std::equal(from.begin(), from.end(), data + start)) {
            if (write != read) std::memmove(data + write, data + read, start - read);
            write += start - read;
            std::memcpy(data + write, to.data(), to.size());
            write += to.size();
            read = start + from.size();
            changed = true;
            scan = read + anchor;
        } else {
            scan = at + 1;
        }
    }
    if (!changed) return;
    if (write != read) std::memmove(data + write, data + read, n - read);
    write += n - read;
    s.resize(write);
}

size_t FindChar(std::string_view text, char c, size_t from, size_t end) {
    return FindByte(text, c, from, end);
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Names are short and usually written in upper case: compared in line,
// each byte as written first.
bool SameNoCase(std::string_view written, std::string_view upper) {
    if (written.size() != upper.size()) return false;
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] != upper[i] && AnsiUpper(written[i]) != upper[i]) return false;
    }
    return true;
}

bool SameNoCaseBoth(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && AnsiUpper(a[i]) != AnsiUpper(b[i])) return false;
    }
    return true;
}

// Steps 2 to 6 of reading an element in [pos, end) of `text`. `findEnd`
// returns the offset of the end tag of a name, or npos.
template <typename FindEnd>
Element ReadElement(std::string_view text, size_t& pos, size_t end, FindEnd findEnd) {
    for (;;) {
        size_t lt = FindChar(text, '<', pos, end);
        size_t gt = lt == std::string_view::npos ? lt : FindChar(text, '>', lt + 1, end);
        if (gt == std::string_view::npos) {
            pos = end;
            return {};
        }
        std::string_view name = TrimSpaces(text.substr(lt + 1, gt - lt - 1));
        pos = gt + 1;
        if (name.empty() || name.starts_with("!--")) continue;
        Element e;
        if (name.back() == '/') {
            name.remove_suffix(1);
            while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
            e.Name = name;
            return e;
        }
        e.Name = name;
        // A simple element's end tag is usually the next tag of all: then it
        // is certainly the first of its name, and the content holds no tag.
        const size_t need = name.size() + 3;
        size_t close = FindChar(text, '<', pos, end);
        if (close != std::string_view::npos && close + need <= end && text[close + 1] == '/' &&
            text[close + need - 1] == '>' && SameNoCaseBoth(text.substr(close + 2, name.size()), name)) {
            e.HoldsTags = false;
        } else {
            close = findEnd(name, pos, end);
        }
        if (close == std::string_view::npos) {
            e.Terminated = false;
            return e;
        }
        e.Content = text.substr(pos, close - pos);
        pos = close + name.size() + 3;
        return e;
    }
}

// The repaired patterns: "<" followed by a space or a backslash, "</"
// followed by a space (the "<" at `lt`); ">" after a space or a backslash
// (the ">" at `gt`).
bool RepairAfterLt(std::string_view s, size_t lt) {
    const char next = lt + 1 < s.size() ? s[lt + 1] : '\0';
    return next == ' ' || next == '\\' || (next == '/' && lt + 2 < s.size() && s[lt + 2] == ' ');
}
bool RepairBeforeGt(std::string_view s, size_t gt) {
    return gt > 0 && (s[gt - 1] == ' ' || s[gt - 1] == '\\');
}

// Whether any of the repaired patterns occurs.
bool NeedsRepairs(std::string_view s) {
    for (size_t lt = FindChar(s, '<', 0, s.size()); lt != std::string_view::npos;
         lt = FindChar(s, '<', lt + 1, s.size())) {
        if (RepairAfterLt(s, lt)) return true;
    }
    for (size_t gt = FindChar(s, '>', 0, s.size()); gt != std::string_view::npos;
         gt = FindChar(s, '>', gt + 1, s.size())) {
        if (RepairBeforeGt(s, gt)) return true;
    }
    return false;
}

}  // namespace

void RepairTags(std::string& text) {
    if (!NeedsRepairs(text)) return;
    ReplaceInPlace(text, "< ", "<", 0);
    ReplaceInPlace(text, " >", ">", 1);
    ReplaceInPlace(text, "</ ", "</", 0);
    ReplaceInPlace(text, "<\\", "</", 1);
    ReplaceInPlace(text, "\\>", "/>", 0);
}

bool Element::Is(std::string_view upperName) const {
    return SameNoCase(Name, upperName);
}

size_t FindEndTagIn(std::string_view text, std::string_view name, size_t from) {
    const size_t need = name.size() + 3;
    size_t p = from;
    while (p + need <= text.size()) {
        size_t lt = FindChar(text, '<', p, text.size() - need + 1);
        if (lt == std::string_view::npos) return lt;
        if (text[lt + 1] == '/' && text[lt + need - 1] == '>' && SameNoCaseBoth(text.substr(lt + 2, name.size()), name)) {
            return lt;
        }
        p = lt + 1;
    }
    return std::string_view::npos;
}

namespace {

// A start for the hash that differs from run to run, so that no file can
// be made whose names all fall into one place of the table.
size_t HashSeed() {
    static const size_t seed = [] {
        size_t local = 0;
        return static_cast<size_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               reinterpret_cast<uintptr_t>(&local);
    }();
    return seed;
}

// AnsiUpper of every byte.
constexpr std::array<unsigned char, 256> kUpper = [] {
    std::array<unsigned char, 256> table{};
    for (size_t c = 0; c < table.size(); ++c) table[c] = AnsiUpper(static_cast<unsigned char>(c));
    return table;
}();

// The letters a to z of a word of ASCII bytes made upper case, eight at
// once: a byte gets its 0x20 taken away when it lies between "a" and "z".
std::uint64_t UpperAscii(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t seven = word & kLow7;
    const std::uint64_t atLeastA = seven + byte_words::kOnes * (0x80 - 'a');
    const std::uint64_t aboveZ = seven + byte_words::kOnes * (0x80 - 'z' - 1);
    const std::uint64_t lower = atLeastA & ~aboveZ & ~word & byte_words::kHighs;
    return word - (lower >> 2);
}

std::uint64_t Mix(std::uint64_t hash) {
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ull;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
    return hash ^ (hash >> 31);
}

}  // namespace

// A name in upper case as the index keeps it, with the hash of its bytes
// taken eight at a time (from a seeded start, its bits mixed so that the
// table's low bits depend on all of them).
struct TourText::NameKey {
    std::uint64_t head[2] = {0, 0};   // the first sixteen bytes, zeros after the name
    std::string_view upper;
    size_t hash = 0;

    // `name` from `text`, upper-cased into `buffer` unless it is short and
    // plain ASCII; `text` is the buffer the name lies in, if any, so that
    // sixteen bytes may be read at once.
    NameKey(std::string_view name, std::string_view text, std::string& buffer) {
        const size_t size = name.size();
        const auto start = reinterpret_cast<std::uintptr_t>(name.data());
        const auto textStart = reinterpret_cast<std::uintptr_t>(text.data());
        const bool inText = !text.empty() && start >= textStart && start - textStart + 16 <= text.size();
        if (byte_words::kUsable && size <= 16 && inText) {
            std::memcpy(head, name.data(), sizeof head);
            if (size < 8) {
                head[0] &= (std::uint64_t{1} << (8 * size)) - 1;
                head[1] = 0;
            } else if (size < 16) {
                head[1] &= (std::uint64_t{1} << (8 * (size - 8))) - 1;
            }
            if (((head[0] | head[1]) & byte_words::kHighs) == 0) {
                head[0] = UpperAscii(head[0]);
                head[1] = UpperAscii(head[1]);
                upper = std::string_view(reinterpret_cast<const char*>(head), size);
                hash = Hash(head, size);
                return;
            }
        }
        const size_t words = (size + 7) / 8;
        buffer.assign(std::max<size_t>(words, 2) * 8, '\0');
        for (size_t i = 0; i < size; ++i) buffer[i] = static_cast<char>(kUpper[static_cast<unsigned char>(name[i])]);
        std::memcpy(head, buffer.data(), sizeof head);
        upper = std::string_view(buffer.data(), size);
        hash = Hash(buffer.data(), size);
    }
    NameKey(const NameKey&) = delete;
    NameKey& operator=(const NameKey&) = delete;

    bool Is(const EndTags& slot) const {
        if (slot.hash != hash || slot.name.size() != upper.size()) return false;
        if (upper.size() <= 16) return slot.head[0] == head[0] && slot.head[1] == head[1];
        return slot.name == upper;
    }

private:
    // `bytes` holds the name padded with zeros to a whole word.
    static size_t Hash(const void* bytes, size_t size) {
        std::uint64_t hash = 14695981039346656037ull ^ HashSeed() ^ size;
        const char* p = static_cast<const char*>(bytes);
        for (size_t i = 0; i < size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
            hash ^= hash >> 32;
        }
        return static_cast<size_t>(Mix(hash));
    }
};

const TourText::EndTags* TourText::FindName(const NameKey& key) const {
    const size_t mask = endTags_.size() - 1;
    for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
        const EndTags& slot = endTags_[i];
        if (slot.offsets.empty()) return nullptr;
        if (key.Is(slot)) return &slot;
    }
}

TourText::EndTags& TourText::AddName(const NameKey& key) {
    if (const EndTags* found = FindName(key)) return const_cast<EndTags&>(*found);
    if (++names_ * 2 > endTags_.size()) {
        // Keep the table at most half full.
        std::vector<EndTags> old(endTags_.size() * 2);
        old.swap(endTags_);
        for (EndTags& slot : old) {
            if (slot.offsets.empty()) continue;
            size_t i = slot.hash & (endTags_.size() - 1);
            while (!endTags_[i].offsets.empty()) i = (i + 1) & (endTags_.size() - 1);
            endTags_[i] = std::move(slot);
        }
    }
    size_t i = key.hash & (endTags_.size() - 1);
    while (!endTags_[i].offsets.empty()) i = (i + 1) & (endTags_.size() - 1);
    EndTags& slot = endTags_[i];
    slot.name.assign(key.upper);
    slot.head[0] = key.head[0];
    slot.head[1] = key.head[1];
    slot.hash = key.hash;
    return slot;
}

TourText::TourText(std::string text, bool repairTags) : text_(std::move(text)), endTags_(256) {
    if (repairTags) {
        if (IndexEndTags(true)) return;
        RepairTags(text_);
        endTags_.assign(256, {});
        names_ = 0;
    }
    IndexEndTags(false);
}

bool TourText::IndexEndTags(bool checkRepairs) {
    // Every "</" with a ">" after it is indexed under the text between them,
    // whatever its length. Every "<" and every ">" is looked at once, in
    // one reading of the text; each ">" closes the "</"s before it that no
    // ">" closed yet.
    const std::string_view t = text_;
    const size_t n = t.size();
    std::string buffer;
    std::vector<size_t> open;
    return ForEachByteOf(t, '<', '>', [&](size_t at) {
        if (t[at] == '<') {
            if (checkRepairs && RepairAfterLt(t, at)) return false;
            if (at + 1 < n && t[at + 1] == '/') open.push_back(at);
            return true;
        }
        if (checkRepairs && RepairBeforeGt(t, at)) return false;
        for (const size_t lt : open) {
            const NameKey key(t.substr(lt + 2, at - lt - 2), t, buffer);
            AddName(key).offsets.push_back(lt);
        }
        open.clear();
        return true;
    });
}

size_t TourText::FindEndTag(std::string_view name, size_t from, size_t end) const {
    const size_t need = name.size() + 3;
    const NameKey key(name, text_, nameBuffer_);
    const EndTags* tags = FindName(key);
    if (!tags) return std::string_view::npos;
    // The text is mostly read forwards: the end tag after the one found
    // last is tried first.
    const std::vector<size_t>& offsets = tags->offsets;
    size_t at = tags->next;
    if (!(at < offsets.size() && offsets[at] >= from && (at == 0 || offsets[at - 1] < from))) {
        at = static_cast<size_t>(std::lower_bound(offsets.begin(), offsets.end(), from) - offsets.begin());
    }
    if (at == offsets.size() || offsets[at] + need > end) return std::string_view::npos;
    tags->next = at + 1;
    return offsets[at];
}

size_t TourText::EndTagCount(std::string_view upperName) const {
    const NameKey key(upperName, {}, nameBuffer_);
    const EndTags* tags = FindName(key);
    return tags ? tags->offsets.size() : 0;
}

ElementReader::ElementReader(const TourText& text, std::string_view content)
    : text_(text),
      pos_(content.empty() ? 0 : static_cast<size_t>(content.data() - text.Text().data())),
      end_(pos_ + content.size()) {}

Element ElementReader::Next() {
    return ReadElement(text_.Text(), pos_, end_, [this](std::string_view name, size_t from, size_t end) {
        return text_.FindEndTag(name, from, end);
    });
}

std::string_view ElementReader::Rest() const {
    return text_.Text().substr(pos_, end_ - pos_);
}

Element NextElement(std::string_view& text) {
    size_t pos = 0;
    Element e = ReadElement(text, pos, text.size(), [text](std::string_view name, size_t from, size_t end) {
        size_t at = FindEndTagIn(text.substr(0, end), name, from);
        return at;
    });
    text.remove_prefix(pos);
    return e;
}

}  // namespace roamlet
