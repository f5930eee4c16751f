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

// Upper-cases `name` into `buffer` and returns its hash (FNV-1a from a
// seeded start, its bits mixed so that the table's low bits depend on all
// of them).
size_t UpperHash(std::string_view name, std::string& buffer) {
    buffer.resize(name.size());
    uint64_t hash = 14695981039346656037ull ^ HashSeed();
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char upper = kUpper[static_cast<unsigned char>(name[i])];
        buffer[i] = static_cast<char>(upper);
        hash = (hash ^ upper) * 1099511628211ull;
    }
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ull;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
    return static_cast<size_t>(hash ^ (hash >> 31));
}

}  // namespace

const TourText::EndTags* TourText::FindName(std::string_view upperName, size_t hash) const {
    const size_t mask = endTags_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const EndTags& slot = endTags_[i];
        if (slot.offsets.empty()) return nullptr;
        if (slot.hash == hash && slot.name == upperName) return &slot;
    }
}

TourText::EndTags& TourText::AddName(std::string_view upperName, size_t hash) {
    if (const EndTags* found = FindName(upperName, hash)) return const_cast<EndTags&>(*found);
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
    size_t i = hash & (endTags_.size() - 1);
    while (!endTags_[i].offsets.empty()) i = (i + 1) & (endTags_.size() - 1);
    endTags_[i].name.assign(upperName);
    endTags_[i].hash = hash;
    return endTags_[i];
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
    // whatever its length. The ">"s are passed in step with the "<"s, so
    // that the first ">" after each "</" is at hand, and so that with
    // `checkRepairs` every "<" and every ">" is looked at once.
    const std::string_view t = text_;
    const size_t n = t.size();
    std::string buffer;
    size_t gt = FindChar(t, '>', 0, n);
    for (size_t lt = FindChar(t, '<', 0, n); lt != std::string_view::npos; lt = FindChar(t, '<', lt + 1, n)) {
        if (checkRepairs) {
            if (RepairAfterLt(t, lt)) return false;
            for (; gt < lt; gt = FindChar(t, '>', gt + 1, n)) {
                if (RepairBeforeGt(t, gt)) return false;
            }
        }
        if (lt + 1 >= n || t[lt + 1] != '/') continue;
        if (gt < lt + 2) gt = FindChar(t, '>', lt + 2, n);
        if (gt == std::string_view::npos) {
            // No end tag can close: nothing more to index, only to check.
            if (!checkRepairs) break;
            continue;
        }
        std::string_view name = t.substr(lt + 2, gt - lt - 2);
        const size_t hash = UpperHash(name, buffer);
        AddName(buffer, hash).offsets.push_back(lt);
    }
    if (checkRepairs) {
        for (; gt != std::string_view::npos; gt = FindChar(t, '>', gt + 1, n)) {
            if (RepairBeforeGt(t, gt)) return false;
        }
    }
    return true;
}

size_t TourText::FindEndTag(std::string_view name, size_t from, size_t end) const {
    const size_t need = name.size() + 3;
    const size_t hash = UpperHash(name, nameBuffer_);
    const EndTags* tags = FindName(nameBuffer_, hash);
    if (!tags) return std::string_view::npos;
    auto hit = std::lower_bound(tags->offsets.begin(), tags->offsets.end(), from);
    if (hit == tags->offsets.end() || *hit + need > end) return std::string_view::npos;
    return *hit;
}

size_t TourText::EndTagCount(std::string_view upperName) const {
    const EndTags* tags = FindName(upperName, UpperHash(upperName, nameBuffer_));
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
