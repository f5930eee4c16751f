// Automatic links between pages: the names and keywords of locations,
// information pages, businesses and links become links to their pages
// wherever they occur in other pages' texts, and web and e-mail addresses
// written in the text become links to themselves.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace roamlet {

class Compiler;
class PhraseMatcher;

// One phrase found in a text, outside tags and links (or, for the phrases
// linked by one search each, anywhere): the search that found it and where.
struct FoundPhrase {
    uint32_t Search;
    size_t Start;
    bool operator<(const FoundPhrase& o) const { return Search != o.Search ? Search < o.Search : Start < o.Start; }
};

// The texts a compiler linked lately, with what it found in them: many
// pages carry the same texts (a location's description is on each of its
// pages, the small print on every page). Each thread that writes pages has
// its own.
struct FoundPhraseCache {
    struct Entry {
        std::string Text;
        // The text holds nothing that could begin a web or e-mail address.
        bool NoAddressMarks = false;
        // The phrases of search number SearchOf found in the text.
        uint64_t SearchOf = 0;
        std::vector<FoundPhrase> Found;
        // The text with the links of a page that none of its phrases lead
        // to, once made, in the tags' letter case CaseCode; WithLinks is
        // empty when there are none.
        bool Linked = false;
        int CaseCode = 0;
        std::string WithLinks;
    };
    // A hash of a whole text.
    static uint64_t Hash(std::string_view text);
    // The entry of a text of that hash, or null.
    Entry* Find(std::string_view text, uint64_t hash);
    // A new entry for a text not there yet. The texts are kept up to a
    // limit, then begun again.
    Entry& Add(std::string_view text, uint64_t hash);
    // The entry of a text, made when the text is not there yet.
    Entry& Of(std::string_view text);
    // Whether a text of this hash came lately; from now on it has. Most
    // texts are on one page only: a text is kept from its second coming.
    bool CameBefore(uint64_t hash);

    std::unordered_multimap<uint64_t, Entry> ByHash;   // by the Hash of their text
    size_t TextSize = 0;        // of the texts kept
    std::array<uint64_t, 1024> Lately{};   // hashes of texts come lately, by their lowest bits
};

// One phrase that becomes a link: in lower case and already HTML.
struct LinkPhrase {
    std::string Phrase;
    std::string Address;
    std::string Window;
};

// The link phrases of a compile, built once at its start.
class LinkPhrases {
public:
    // The phrases in the order they are linked: longest first, and among
    // phrases of equal length the one added later first.
    const std::vector<LinkPhrase>& PhraseList() const;
    // Phrases that led to two different addresses: they are never linked.
    const std::unordered_set<std::string>& AmbiguousPhrases() const { return table_->Ambiguous; }
    bool Empty() const { return table_->Live == 0; }

    void Clear();
    // Makes room for this many phrases.
    void Reserve(size_t phrases);
    // Adds one HTML phrase; a phrase already there with another address
    // (compared without regard to case) becomes ambiguous.
    void Add(std::string phrase, std::string address, std::string window);

    // What the fast search needs, made on first use after a change.
    struct Search;
    const Search& Prepared() const;

private:
    struct Added {
        LinkPhrase Entry;
        bool Removed = false;
    };
    struct Table {
        std::vector<Added> Phrases;                         // in the order added
        // Positions in Phrases by the hash of their phrase, in open
        // addressing (kNoPhrase where none is); a phrase that turned
        // ambiguous keeps its place.
        std::vector<uint32_t> ByPhrase;
        std::unordered_set<std::string> Ambiguous;
        size_t Live = 0;
        static constexpr uint32_t kNoPhrase = UINT32_MAX;
        // The place of a phrase in ByPhrase, or the free place where it goes.
        size_t PlaceOf(std::string_view phrase) const;
        // Makes ByPhrase big enough for this many phrases.
        void MakeRoom(size_t phrases);
    };
    // The table for a change; a copy of the list (a thread's copy of the
    // run) shares everything until one of them changes.
    Table& Changed();
    std::shared_ptr<Table> table_ = std::make_shared<Table>();
    mutable bool dirty_ = false;
    mutable std::shared_ptr<const std::vector<LinkPhrase>> ordered_ = std::make_shared<std::vector<LinkPhrase>>();
    mutable std::shared_ptr<const Search> search_;
};

// Fills c.AutoLinkPhrases from the tour's items as the compile options ask.
void BuildPhraseList(Compiler& c);
// Adds one name, or each keyword of a comma-separated list, as a link
// phrase leading to address (in window).
void AddLinkPhrase(Compiler& c, std::string_view text, std::string_view address, std::string_view window,
                   bool isKeywordList);

// The HTML with the automatic links of the page `pageFile` inserted.
std::string InsertAutomaticLinks(Compiler& c, std::string html, std::string_view pageFile);
// The same appended to out.
void AppendWithAutomaticLinks(Compiler& c, std::string& out, std::string_view html, std::string_view pageFile);
// The same for a text that many pages carry and that its owner keeps, with
// what was found in it, as an entry of its own (kept.Text is the HTML).
void AppendWithAutomaticLinks(Compiler& c, std::string& out, FoundPhraseCache::Entry& kept, std::string_view pageFile);

// The steps of InsertAutomaticLinks, for the tests: the address links, and
// the page links of c's phrases (found in one pass over the text, or by
// one search per phrase when `stepByStep`).
std::string InsertAddressLinks(Compiler& c, std::string html);
std::string InsertPageLinks(Compiler& c, std::string html, std::string_view pageFile, bool stepByStep = false);

}  // namespace roamlet
