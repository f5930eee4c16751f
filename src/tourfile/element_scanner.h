// The element grammar of tour files: "<NAME>content</NAME>", names compared
// without regard to case, "<NAME/>" empty, comments and "<>" skipped.
//
// A TourText owns the whole file text and indexes the positions of its end
// tags once, so that finding the end of any element costs a look-up instead
// of a scan: reading a file is linear in its size. An ElementReader walks
// the elements of one group's content, handing out views into the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tourfile/ansi_case.h"

namespace roamlet {

// The five repairs made before parsing, each once over the whole text and in
// this order: "< " by "<", " >" by ">", "</ " by "</", "<\" by "</", "\>"
// by "/>".
void RepairTags(std::string& text);

struct Element {
    std::string_view Name;      // as written: spaces trimmed, no closing "/"
    std::string_view Content;   // "" for an empty or unterminated element
    bool Terminated = true;     // false when the end tag was not found
    bool HoldsTags = true;      // false when the content is known to hold no "<"
    // Where the content's tags start in the text's list of tags (see
    // TourText), when the element came from an ElementReader.
    size_t FirstTag = std::string_view::npos;

    // An empty name means the group has no further elements.
    explicit operator bool() const { return !Name.empty(); }
    // Compares with an upper-case name. Names are short and usually
    // written in upper case: compared in line, each byte as written first.
    bool Is(std::string_view upperName) const {
        if (Name.size() != upperName.size()) return false;
        for (size_t i = 0; i < Name.size(); ++i) {
            if (Name[i] != upperName[i] && AnsiUpper(Name[i]) != upperName[i]) return false;
        }
        return true;
    }
};

class TourText {
public:
    // With `repairTags`, the text is repaired first (see RepairTags); the
    // check for what to repair goes with the indexing, in one reading.
    explicit TourText(std::string text, bool repairTags = false);
    // A reader of the same text and tags for another thread: the two share
    // what they only read, and each has its own index of end tags.
    struct ForAnotherThread {};
    TourText(const TourText& other, ForAnotherThread);
    TourText(const TourText&) = delete;
    TourText& operator=(const TourText&) = delete;

    // Texts at least this long are worth a second thread, for listing the
    // tags and for reading the items.
    static constexpr size_t kTwoThreadsFrom = size_t{1} << 20;

    std::string_view Text() const { return text_; }

    // Offset of the first "</" name ">" (any case) that starts at or after
    // `from` and ends at or before `end`; npos when there is none.
    size_t FindEndTag(std::string_view name, size_t from, size_t end) const;

    // For each name (upper case), in `counts` (one for each name), at least
    // as many as the end tags of the name the text holds: those whose names
    // look alike at a glance, counted without reading the text.
    void EndTagCountsAtMost(std::span<const std::string_view> upperNames, std::span<size_t> counts) const;

private:
    friend class ElementReader;
    struct MarkName;
    // The text and its tags, made once and then only read.
    struct Listing {
        std::string text;
        // The offset of every "<" of the text, ascending: the reader steps
        // from tag to tag without looking at the text between.
        std::vector<size_t> tags;
        // For each tag, the mark of its name when it is an end tag (see
        // EndTagMark), else 0.
        std::vector<std::uint32_t> marks;
        std::vector<MarkName> markNames;
    };
    std::shared_ptr<Listing> listing_;
    std::string& text_ = listing_->text;
    std::vector<size_t>& tags_ = listing_->tags;
    std::vector<std::uint32_t>& marks_ = listing_->marks;

    // An end tag: its offset and its place among the tags.
    struct EndTag {
        size_t offset = std::string_view::npos;
        size_t tag = std::string_view::npos;
    };
    // The first end tag of the name in [from, end), or none; `firstTag` is
    // the place of the first tag at or after `from`.
    EndTag FindEnd(std::string_view name, size_t from, size_t end, size_t firstTag) const;
    // Lists the tags and marks the end tags; with `checkRepairs`, stops
    // (false) when the text holds a tag to repair.
    bool ListTags(bool checkRepairs);

    // For the marks (by a slot of a small table), the one name their end
    // tags have when they all have the same short name: a matching mark
    // then needs no look at the text, which lies ahead of the reader.
    struct MarkName {
        std::uint32_t mark = 0;           // 0: a free slot
        bool single = false;
        std::uint64_t upper[2] = {0, 0};  // the name in upper case, zeros after it
    };
    std::vector<MarkName>& markNames_ = listing_->markNames;
    void NoteMarkName(std::vector<MarkName>& names, std::uint32_t mark, std::string_view name) const;
    // ListTags for the "<"s of [from, to), into the lists given.
    bool ListTagsIn(size_t from, size_t to, bool checkRepairs, std::vector<size_t>& tags,
                    std::vector<std::uint32_t>& marks, std::vector<MarkName>& names) const;
    struct TagList {
        std::vector<size_t> tags;
        std::vector<std::uint32_t> marks;
        std::vector<MarkName> names;
    };
    bool MarkIsName(std::uint32_t mark, std::string_view name) const;

    // End tags are first found by walking the marks from where the search
    // starts, which in a file of nested groups looks at each tag a few
    // times. Walks longer than that (many unclosed names) make the text
    // index its end tags by name once, so that reading stays linear.
    mutable size_t walked_ = 0;
    // The end tags of one name (upper case), ascending.
    struct EndTags {
        std::string name;
        std::uint64_t head[2] = {0, 0};   // its first sixteen bytes, zeros after it
        size_t hash = 0;
        std::vector<EndTag> ends;
        mutable size_t next = 0;          // the end tag after the one found last
    };
    struct NameKey;
    // Open addressing by a hash of the upper-case name; few names, many tags.
    mutable std::vector<EndTags> endTags_;
    mutable size_t names_ = 0;
    mutable std::string nameBuffer_;   // the name looked up, in upper case
    void IndexEndTags() const;
    const EndTags* FindName(const NameKey& key) const;
    EndTags& AddName(const NameKey& key) const;
    EndTag FindIndexed(std::string_view name, size_t from, size_t end) const;
};

class ElementReader {
public:
    // `content` must be a view into `text`.
    ElementReader(const TourText& text, std::string_view content);
    // The elements of the content of `group`, read from `text`.
    ElementReader(const TourText& text, const Element& group);

    // The next element of the content, or an element with an empty name when
    // the content holds no further element.
    Element Next();

    // The part of the content not read yet.
    std::string_view Rest() const;

private:
    const TourText& text_;
    size_t pos_;
    size_t end_;
    size_t tag_;   // the first tag at or after pos_, or one before it
};

// The same step on a plain text without an index: reads the next element
// and leaves in `text` what follows it.
Element NextElement(std::string_view& text);

// Offset of the first "</" name ">" in `text` at or after `from`, compared
// without regard to case; npos when absent.
size_t FindEndTagIn(std::string_view text, std::string_view name, size_t from);

}  // namespace roamlet
