#include "tourfile/element_scanner.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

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

bool SameNoCaseBoth(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && AnsiUpper(a[i]) != AnsiUpper(b[i])) return false;
    }
    return true;
}

// Steps 2 to 6 of reading an element in [pos, end) of `text`. `tags`
// gives the first "<" in [from, end) (npos when there is none) and the end
// tag of a name in [from, end).
template <typename Tags>
Element ReadElement(std::string_view text, size_t& pos, size_t end, Tags& tags) {
    for (;;) {
        size_t lt = tags.Lt(pos, end);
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
        size_t close = tags.Lt(pos, end);
        e.FirstTag = tags.Current();
        if (close != std::string_view::npos && close + need <= end && text[close + 1] == '/' &&
            text[close + need - 1] == '>' && SameNoCaseBoth(text.substr(close + 2, name.size()), name)) {
            e.HoldsTags = false;
        } else {
            close = tags.EndTag(name, pos, end);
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

// The tags of a plain text, found by looking.
struct ScannedTags {
    std::string_view text;
    size_t Lt(size_t from, size_t end) const { return FindChar(text, '<', from, end); }
    size_t Current() const { return std::string_view::npos; }
    size_t EndTag(std::string_view name, size_t from, size_t end) const {
        return FindEndTagIn(text.substr(0, end), name, from);
    }
};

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

// A name of at most sixteen plain ASCII bytes, upper-cased into two words
// (zeros after it); false for any other name. `text` is the buffer the
// name lies in, if any, so that sixteen bytes may be read at once.
bool ShortUpper(std::string_view name, std::string_view text, std::uint64_t (&words)[2]) {
    const size_t size = name.size();
    const auto start = reinterpret_cast<std::uintptr_t>(name.data());
    const auto textStart = reinterpret_cast<std::uintptr_t>(text.data());
    const bool inText = !text.empty() && start >= textStart && start - textStart + 16 <= text.size();
    if (!byte_words::kUsable || size > 16 || !inText) return false;
    std::memcpy(words, name.data(), sizeof words);
    if (size < 8) {
        words[0] &= (std::uint64_t{1} << (8 * size)) - 1;
        words[1] = 0;
    } else if (size < 16) {
        words[1] &= (std::uint64_t{1} << (8 * (size - 8))) - 1;
    }
    if (((words[0] | words[1]) & byte_words::kHighs) != 0) return false;
    words[0] = UpperAscii(words[0]);
    words[1] = UpperAscii(words[1]);
    return true;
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
        if (ShortUpper(name, text, head)) {
            upper = std::string_view(reinterpret_cast<const char*>(head), size);
            hash = Hash(head, size);
            return;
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
        if (slot.ends.empty()) return nullptr;
        if (key.Is(slot)) return &slot;
    }
}

TourText::EndTags& TourText::AddName(const NameKey& key) const {
    if (const EndTags* found = FindName(key)) return const_cast<EndTags&>(*found);
    if (++names_ * 2 > endTags_.size()) {
        // Keep the table at most half full.
        std::vector<EndTags> old(endTags_.size() * 2);
        old.swap(endTags_);
        for (EndTags& slot : old) {
            if (slot.ends.empty()) continue;
            size_t i = slot.hash & (endTags_.size() - 1);
            while (!endTags_[i].ends.empty()) i = (i + 1) & (endTags_.size() - 1);
            endTags_[i] = std::move(slot);
        }
    }
    size_t i = key.hash & (endTags_.size() - 1);
    while (!endTags_[i].ends.empty()) i = (i + 1) & (endTags_.size() - 1);
    EndTags& slot = endTags_[i];
    slot.name.assign(key.upper);
    slot.head[0] = key.head[0];
    slot.head[1] = key.head[1];
    slot.hash = key.hash;
    return slot;
}

TourText::TourText(std::string text, bool repairTags) : listing_(std::make_shared<Listing>()) {
    text_ = std::move(text);
    markNames_.resize(1024);
    if (repairTags) {
        if (ListTags(true)) return;
        RepairTags(text_);
        tags_.clear();
        marks_.clear();
        markNames_.assign(markNames_.size(), {});
    }
    ListTags(false);
}

TourText::TourText(const TourText& other, ForAnotherThread) : listing_(other.listing_) {}

namespace {

// The slot of a mark in a table of 1024.
size_t MarkSlot(std::uint32_t mark) { return (mark * 0x9E3779B1u) >> 22; }

}  // namespace

void TourText::NoteMarkName(std::vector<MarkName>& names, std::uint32_t mark, std::string_view name) const {
    MarkName& slot = names[MarkSlot(mark)];
    std::uint64_t upper[2];
    const bool isShort = ShortUpper(name, text_, upper);
    if (slot.mark == 0) {
        slot = {mark, isShort, {upper[0], upper[1]}};
    } else if (slot.mark != mark || !isShort || upper[0] != slot.upper[0] || upper[1] != slot.upper[1]) {
        // Another name, or another mark in the same slot: its tags are
        // checked in the text.
        slot.single = false;
    }
}

bool TourText::MarkIsName(std::uint32_t mark, std::string_view name) const {
    const MarkName& slot = markNames_[MarkSlot(mark)];
    std::uint64_t upper[2];
    return slot.single && slot.mark == mark && ShortUpper(name, text_, upper) && upper[0] == slot.upper[0] &&
           upper[1] == slot.upper[1];
}

namespace {

// The mark of an end tag's name: a flag, its length (127 for any longer)
// and its first three bytes in upper case. Equal names have equal marks.
std::uint32_t EndTagMark(std::string_view name) {
    std::uint32_t mark = 0x80000000u | static_cast<std::uint32_t>(std::min<size_t>(name.size(), 127)) << 24;
    for (size_t i = 0; i < 3 && i < name.size(); ++i) {
        mark |= static_cast<std::uint32_t>(kUpper[static_cast<unsigned char>(name[i])]) << (8 * i);
    }
    return mark;
}

}  // namespace

bool TourText::ListTags(bool checkRepairs) {
    const size_t n = text_.size();
    // A large text is listed in two halves at once, the second on another
    // thread, and the lists joined: each "<" lies in one half, and what
    // follows it is read wherever it lies.
    const size_t middle = n >= kTwoThreadsFrom ? n / 2 / 64 * 64 : n;
    TagList second;
    bool secondListed = true;
    std::exception_ptr secondFailed;
    std::jthread other;   // joined however this thread leaves
    if (middle < n) {
        second.names.resize(markNames_.size());
        auto listSecond = [&] {
            try {
                secondListed = ListTagsIn(middle, n, checkRepairs, second.tags, second.marks, second.names);
            } catch (...) {
                secondFailed = std::current_exception();
            }
        };
        try {
            other = std::jthread(listSecond);
        } catch (const std::system_error&) {
            listSecond();
        }
    }
    tags_.reserve(n / 32);   // room for the tags of a usual tour
    marks_.reserve(n / 32);
    bool listed = ListTagsIn(0, middle, checkRepairs, tags_, marks_, markNames_);
    if (other.joinable()) other.join();
    if (secondFailed) std::rethrow_exception(secondFailed);
    if (middle == n) return listed;
    if (!listed || !secondListed) return false;
    tags_.insert(tags_.end(), second.tags.begin(), second.tags.end());
    marks_.insert(marks_.end(), second.marks.begin(), second.marks.end());
    // The names as if the second half had been noted after the first.
    for (size_t k = 0; k < markNames_.size(); ++k) {
        MarkName& slot = markNames_[k];
        const MarkName& later = second.names[k];
        if (later.mark == 0) continue;
        if (slot.mark == 0) {
            slot = later;
        } else if (later.mark != slot.mark || !later.single || later.upper[0] != slot.upper[0] ||
                   later.upper[1] != slot.upper[1]) {
            slot.single = false;
        }
    }
    return true;
}

bool TourText::ListTagsIn(size_t from, size_t to, bool checkRepairs, std::vector<size_t>& tags,
                          std::vector<std::uint32_t>& marks, std::vector<MarkName>& names) const {
    // Every "<" is listed, and every "</" with a ">" after it is marked by
    // the text between them, whatever its length. Sixty-four bytes are
    // looked at a time: most hold no "<" nor ">" and are passed at once;
    // the ">"s are checked for a repair a block at a time. `from` is a
    // multiple of 64, and so is `to` unless it is the end of the text.
    const std::string_view t = text_;
    const size_t n = t.size();
    size_t gt = 0;   // the first ">" after the last end tag, or npos
    auto lessThan = [&](size_t lt) {
        tags.push_back(lt);
        std::uint32_t mark = 0;
        if (lt + 1 < n) {
            if (checkRepairs && RepairAfterLt(t, lt)) return false;
            if (t[lt + 1] == '/' && gt != std::string_view::npos) {
                if (gt < lt + 2) gt = FindChar(t, '>', lt + 2, n);
                // Without a ">" after it, no end tag can close any more.
                if (gt != std::string_view::npos) {
                    const std::string_view name = t.substr(lt + 2, gt - lt - 2);
                    mark = EndTagMark(name);
                    NoteMarkName(names, mark, name);
                }
            }
        }
        marks.push_back(mark);
        return true;
    };
    for (size_t base = from; base < to; base += 64) {
        // The last bytes padded with zeros, which are neither.
        char last[64] = {};
        if (n - base < 64) std::memcpy(last, t.data() + base, n - base);
        const byte_blocks::Block64 block(n - base < 64 ? last : t.data() + base);
        std::uint64_t lts = block.Equal('<');
        const std::uint64_t gts = block.Equal('>');
        if ((lts | gts) == 0) continue;
        if (checkRepairs && gts != 0) {
            // A ">" after a space or a backslash, here or just before.
            const bool before = base > 0 && (t[base - 1] == ' ' || t[base - 1] == '\\');
            const std::uint64_t after = (block.Equal(' ') | block.Equal('\\')) << 1 | (before ? 1 : 0);
            if (gts & after) return false;
        }
        for (; lts != 0; lts &= lts - 1) {
            if (!lessThan(base + static_cast<size_t>(std::countr_zero(lts)))) return false;
        }
    }
    return true;
}

void TourText::IndexEndTags() const {
    endTags_.assign(256, {});
    std::string buffer;
    const std::string_view t = text_;
    for (size_t k = 0; k < tags_.size(); ++k) {
        if (marks_[k] == 0) continue;
        const size_t lt = tags_[k];
        const size_t gt = FindChar(t, '>', lt + 2, t.size());
        const NameKey key(t.substr(lt + 2, gt - lt - 2), t, buffer);
        AddName(key).ends.push_back({lt, k});
    }
}

TourText::EndTag TourText::FindIndexed(std::string_view name, size_t from, size_t end) const {
    const size_t need = name.size() + 3;
    const NameKey key(name, text_, nameBuffer_);
    const EndTags* tags = FindName(key);
    if (!tags) return {};
    // The text is mostly read forwards: the end tag after the one found
    // last is tried first.
    const std::vector<EndTag>& ends = tags->ends;
    size_t at = tags->next;
    if (!(at < ends.size() && ends[at].offset >= from && (at == 0 || ends[at - 1].offset < from))) {
        at = static_cast<size_t>(
            std::partition_point(ends.begin(), ends.end(), [from](const EndTag& e) { return e.offset < from; }) -
            ends.begin());
    }
    if (at == ends.size() || ends[at].offset + need > end) return {};
    tags->next = at + 1;
    return ends[at];
}

TourText::EndTag TourText::FindEnd(std::string_view name, size_t from, size_t end, size_t firstTag) const {
    if (!endTags_.empty()) return FindIndexed(name, from, end);
    const size_t need = name.size() + 3;
    const std::uint32_t mark = EndTagMark(name);
    const std::string_view t = text_;
    const size_t count = tags_.size();
    // Only the marks are walked; a tag of the same mark past `end` ends the
    // search, as would any later one. Four marks at a time, then one at a
    // time.
    enum class Found { No, Yes, Past };
    // When every end tag of the mark has the name, a matching mark is one.
    const bool sure = MarkIsName(mark, name);
    auto check = [&](size_t k) {
        const size_t lt = tags_[k];
        if (lt + need > end) return Found::Past;
        if (sure) return Found::Yes;
        return t[lt + need - 1] == '>' && SameNoCaseBoth(t.substr(lt + 2, name.size()), name) ? Found::Yes : Found::No;
    };
    Found found = Found::No;
    size_t k = firstTag;
    for (; found == Found::No && k + 4 <= count; k += 4) {
        for (unsigned hits = byte_blocks::EqualWords(marks_.data() + k, mark); hits != 0; hits &= hits - 1) {
            const size_t at = k + static_cast<size_t>(std::countr_zero(hits));
            found = check(at);
            if (found != Found::No) {
                k = at;
                break;
            }
        }
        if (found != Found::No) break;
    }
    for (; found == Found::No && k < count; ++k) {
        if (marks_[k] == mark) found = check(k);
        if (found != Found::No) break;
    }
    walked_ += k - std::min(k, firstTag);
    if (walked_ > 8 * count + 1024) IndexEndTags();
    if (found != Found::Yes) return {};
    return {tags_[k], k};
}

size_t TourText::FindEndTag(std::string_view name, size_t from, size_t end) const {
    const auto first = static_cast<size_t>(std::lower_bound(tags_.begin(), tags_.end(), from) - tags_.begin());
    return FindEnd(name, from, end, first).offset;
}

void TourText::EndTagCountsAtMost(std::span<const std::string_view> upperNames, std::span<size_t> counts) const {
    // One walk over the marks for all the names.
    std::vector<std::uint32_t> marks;
    for (std::string_view name : upperNames) marks.push_back(EndTagMark(name));
    std::fill(counts.begin(), counts.end(), size_t{0});
    // The bits set in four bits, without the library's call.
    constexpr unsigned char kBitsSet[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    size_t k = 0;
    for (; k + 4 <= marks_.size(); k += 4) {
        for (size_t i = 0; i < marks.size(); ++i) counts[i] += kBitsSet[byte_blocks::EqualWords(marks_.data() + k, marks[i])];
    }
    for (; k < marks_.size(); ++k) {
        for (size_t i = 0; i < marks.size(); ++i) counts[i] += marks_[k] == marks[i];
    }
}

namespace {

// The place among `tags` of the first tag at or after `pos`.
size_t FirstTagAt(const std::vector<size_t>& tags, size_t pos) {
    return static_cast<size_t>(std::lower_bound(tags.begin(), tags.end(), pos) - tags.begin());
}

}  // namespace

ElementReader::ElementReader(const TourText& text, std::string_view content)
    : text_(text),
      pos_(content.empty() ? 0 : static_cast<size_t>(content.data() - text.Text().data())),
      end_(pos_ + content.size()),
      tag_(FirstTagAt(text.tags_, pos_)) {}

ElementReader::ElementReader(const TourText& text, const Element& group)
    : text_(text),
      pos_(group.Content.empty() ? 0 : static_cast<size_t>(group.Content.data() - text.Text().data())),
      end_(pos_ + group.Content.size()),
      tag_(group.FirstTag != std::string_view::npos && !group.Content.empty() ? group.FirstTag
                                                                              : FirstTagAt(text.tags_, pos_)) {}

Element ElementReader::Next() {
    // The tags of the text, taken from its list; `tag` is where the reader
    // stands in it.
    struct ListedTags {
        const TourText& text;
        size_t& tag;
        size_t Lt(size_t from, size_t end) {
            const std::vector<size_t>& tags = text.tags_;
            while (tag < tags.size() && tags[tag] < from) ++tag;
            return tag < tags.size() && tags[tag] < end ? tags[tag] : std::string_view::npos;
        }
        size_t Current() const { return tag; }
        size_t EndTag(std::string_view name, size_t from, size_t end) {
            const TourText::EndTag found = text.FindEnd(name, from, end, tag);
            if (found.offset != std::string_view::npos) tag = found.tag;
            return found.offset;
        }
    } tags{text_, tag_};
    return ReadElement(text_.Text(), pos_, end_, tags);
}

std::string_view ElementReader::Rest() const {
    return text_.Text().substr(pos_, end_ - pos_);
}

Element NextElement(std::string_view& text) {
    size_t pos = 0;
    ScannedTags tags{text};
    Element e = ReadElement(text, pos, text.size(), tags);
    text.remove_prefix(pos);
    return e;
}

}  // namespace roamlet
