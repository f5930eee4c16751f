#include "compiler/automatic_links.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "model/app_info.h"
#include "app/platform/file_stamp.h"
#include "app/queries/references.h"
#include "compiler/address_words.h"
#include "compiler/case_tables.h"
#include "compiler/compiler.h"
#include "compiler/html_entities.h"
#include "compiler/html_writer.h"
#include "compiler/output.h"
#include "compiler/pages/page_parts.h"
#include "compiler/phrase_matcher.h"
#include "compiler/site_rules.h"
#include "tourfile/byte_search.h"
#include "model/values.h"

namespace roamlet {

namespace {

constexpr size_t kNone = std::string::npos;

// Where `what` (lower case) next occurs in html from `from`, without regard
// to case; kNone when it does not.
size_t FindNoCase(std::string_view html, std::string_view what, size_t from) {
    if (what.empty() || what.size() > html.size()) return kNone;
    const char first = what[0];
    // A first byte that is no letter ("<") is looked for as it is.
    const bool caseless = !IsAnsiLetter(static_cast<unsigned char>(first));
    for (size_t i = from; i + what.size() <= html.size(); ++i) {
        if (caseless) {
            i = html.find(first, i);
            if (i == kNone || i + what.size() > html.size()) return kNone;
        } else if (LowerByte(html[i]) != first) {
            continue;
        }
        size_t k = 1;
        while (k < what.size() && LowerByte(html[i + k]) == what[k]) ++k;
        if (k == what.size()) return i;
    }
    return kNone;
}

// Whether a text position lies inside a link: the next "</a>" comes before
// the next "<a " (a missing one lies after the end of the text).
bool InsideLink(std::string_view html, size_t from) {
    return FindNoCase(html, "</a>", from) < FindNoCase(html, "<a ", from);
}

bool InsideTag(std::string_view html, size_t from) {
    return html.find('>', from) < html.find('<', from);
}

// The phrase without a leading "the ", "a " or "an " and the spaces after
// it; empty when it has none.
std::string_view WithoutArticle(std::string_view phrase) {
    for (std::string_view article : {"the ", "a ", "an "}) {
        if (phrase.substr(0, article.size()) != article) continue;
        size_t start = article.size();
        while (start < phrase.size() && phrase[start] == ' ') ++start;
        return phrase.substr(start);
    }
    return {};
}

// The kind of page by its file name: 0 location or scene, 1 information,
// 2 business, 3 any other.
int PageKind(std::string_view pageFile) {
    auto starts = [&](std::string_view word) {
        return pageFile.size() >= word.size() && EqualsNoCase(pageFile.substr(0, word.size()), word);
    };
    if (starts("Location")) return 0;
    if (starts("Info")) return 1;
    if (starts("Business") || starts("BList")) return 2;
    return 3;
}

bool IsApostrophe(char ch) { return ch == '\'' || ch == '\x91' || ch == '\x92'; }

// The phrase without the punctuation that closes or opens a sentence.
std::string TrimPhrase(std::string phrase) {
    while (!phrase.empty() && (phrase.back() == '.' || phrase.back() == '?' || phrase.back() == '!' ||
                               IsApostrophe(phrase.back()))) {
        phrase.pop_back();
        while (!phrase.empty() && phrase.back() == ' ') phrase.pop_back();
    }
    size_t start = 0;
    while (start < phrase.size() && (phrase[start] == '\xA1' || phrase[start] == '\xBF' || IsApostrophe(phrase[start]))) {
        ++start;
        while (start < phrase.size() && phrase[start] == ' ') ++start;
    }
    if (start > 0) phrase.erase(0, start);
    return phrase;
}

bool Ignored(std::string_view phrase, std::string_view ignoreList) {
    if (phrase.find(',') == std::string_view::npos) return ListHasEntry(ignoreList, ",", phrase);
    std::string withoutCommas;
    for (char ch : phrase)
        if (ch != ',') withoutCommas += ch;
    return ListHasEntry(ignoreList, ",", withoutCommas);
}

void AddOnePhrase(Compiler& c, std::string phrase, std::string_view address, std::string_view window) {
    if (phrase.size() <= 1) return;
    phrase = TrimPhrase(std::move(phrase));
    if (phrase.size() < 2 || Ignored(phrase, c.options().AutoLinkIgnore)) return;
    std::string html = IsHtmlAsItIs(phrase) ? std::move(phrase) : TextToHtml(c, phrase, -1);
    c.AutoLinkPhrases.Add(std::move(html), std::string(address), std::string(window));
}

// Where something next occurs from a position, remembered while the
// positions asked about move forward (as the phrases found do).
class NextOccurrence {
public:
    using Finder = size_t (*)(std::string_view, size_t);
    NextOccurrence(std::string_view text, Finder find) : text_(text), find_(find) {}
    size_t From(size_t position) {
        if (position < from_ || (at_ != kNone && position > at_)) {
            from_ = position;
            at_ = find_(text_, position);
        }
        return at_;
    }

private:
    std::string_view text_;
    Finder find_;
    size_t from_ = kNone;
    size_t at_ = kNone;
};

// Whether a phrase found at a position lies inside a tag or an existing link.
class ClosedPlaces {
public:
    explicit ClosedPlaces(std::string_view html)
        : less_(html, [](std::string_view t, size_t from) { return t.find('<', from); }),
          greater_(html, [](std::string_view t, size_t from) { return t.find('>', from); }),
          open_(html, [](std::string_view t, size_t from) { return FindNoCase(t, "<a ", from); }),
          close_(html, [](std::string_view t, size_t from) { return FindNoCase(t, "</a>", from); }) {}
    bool At(size_t position) {
        return greater_.From(position) < less_.From(position) || close_.From(position) < open_.From(position);
    }

private:
    NextOccurrence less_, greater_, open_, close_;
};

// The web and e-mail addresses written in a text, which no page link
// touches: a phrase inside one is part of the address.
class WrittenAddresses {
public:
    explicit WrittenAddresses(std::string_view html) : spans_(AddressesIn(html)) {}
    // Whether the text [start, end) overlaps an address.
    bool Touch(size_t start, size_t end) const {
        auto first =
            std::partition_point(spans_.begin(), spans_.end(), [&](const TextSpan& s) { return s.End <= start; });
        return first != spans_.end() && first->Start < end;
    }
    // The text from `from` on has moved by `by` bytes.
    void Moved(size_t from, size_t by) {
        for (TextSpan& s : spans_)
            if (s.Start >= from) {
                s.Start += by;
                s.End += by;
            }
    }

private:
    std::vector<TextSpan> spans_;   // in order, apart from each other
};

// Whether a phrase found at [start, end) may become a link as far as the
// text itself goes: it cuts no character reference and touches no address.
bool CanBeLink(std::string_view html, const WrittenAddresses& addresses, size_t start, size_t end) {
    return !CutsEntity(html, start) && !CutsEntity(html, end) && !addresses.Touch(start, end);
}

// The same without the text's addresses at hand, for a text searched once.
bool CanBeLink(std::string_view html, size_t start, size_t end) {
    return !CutsEntity(html, start) && !CutsEntity(html, end) && !AddressTouches(html, start, end);
}

}  // namespace

// ---- the phrase list

struct LinkPhrases::Search {
    Search(const std::vector<std::string_view>& phrases, PhraseStarts starts) : Matcher(phrases, starts) {}
    static std::atomic<uint64_t> Made;
    const uint64_t Number = ++Made;   // tells the searches of a program's life apart
    PhraseMatcher Matcher;
    // The phrases searched, in order: each entry of the list and then the
    // same without its leading article, as long as it has one.
    std::vector<size_t> EntryOf;                  // search -> entry of PhraseList
    std::vector<size_t> LengthOf;                 // search -> length of its phrase
    // Entries whose phrase or link has an angle bracket: a text where one
    // of their phrases occurs is linked by one search per phrase.
    std::vector<char> StepByStep;                 // by entry
    std::vector<char> LinksNothing;               // by entry: LinkTo leaves the text as it is
    // Never changed once made: the threads of a compile share it.
    // Fills the entry's finds when they are not this search's.
    void FindIn(FoundPhraseCache::Entry& entry) const;
    // The finds in a text, in the order of the searches and then of the text.
    void FindIn(std::string_view html, std::vector<FoundPhrase>& found) const;
};

std::atomic<uint64_t> LinkPhrases::Search::Made{0};

uint64_t FoundPhraseCache::Hash(std::string_view text) { return HashOf(text); }

FoundPhraseCache::Entry* FoundPhraseCache::Find(std::string_view text, uint64_t hash) {
    for (auto [at, end] = ByHash.equal_range(hash); at != end; ++at)
        if (at->second.Text == text) return &at->second;
    return nullptr;
}

FoundPhraseCache::Entry& FoundPhraseCache::Add(std::string_view text, uint64_t hash) {
    constexpr size_t kMostText = size_t{256} << 10;
    if (TextSize + text.size() > kMostText) {
        ByHash.clear();
        TextSize = 0;
    }
    TextSize += text.size();
    Entry& entry = ByHash.emplace(hash, Entry{})->second;
    entry.Text = text;
    return entry;
}

FoundPhraseCache::Entry& FoundPhraseCache::Of(std::string_view text) {
    const uint64_t hash = Hash(text);
    Entry* known = Find(text, hash);
    return known ? *known : Add(text, hash);
}

bool FoundPhraseCache::CameBefore(uint64_t hash) {
    return std::exchange(Lately[hash % Lately.size()], hash) == hash;
}

// Every phrase of the list found in the text, in the order of the searches
// and then of the text; the same for every page.
void LinkPhrases::Search::FindIn(FoundPhraseCache::Entry& entry) const {
    if (entry.SearchOf == Number) return;
    entry.SearchOf = Number;
    entry.Linked = false;
    entry.WithLinks.clear();
    FindIn(entry.Text, entry.Found);
}

void LinkPhrases::Search::FindIn(std::string_view html, std::vector<FoundPhrase>& found) const {
    found.clear();
    ClosedPlaces closed(html);
    Matcher.FindAll(html, [&](uint32_t s, size_t end) {
        const size_t e = EntryOf[s];
        if (LinksNothing[e]) return;
        const size_t start = end - LengthOf[s];
        if (StepByStep[e] || !(closed.At(start) || !CanBeLink(html, start, end))) found.push_back({s, start});
    });
    std::sort(found.begin(), found.end());
}

LinkPhrases::Table& LinkPhrases::Changed() {
    if (table_.use_count() > 1) table_ = std::make_shared<Table>(*table_);
    dirty_ = true;
    return *table_;
}

void LinkPhrases::Clear() {
    table_ = std::make_shared<Table>();
    dirty_ = true;
}

void LinkPhrases::Reserve(size_t phrases) {
    Table& t = Changed();
    t.Phrases.reserve(phrases);
    t.MakeRoom(phrases);
}

size_t LinkPhrases::Table::PlaceOf(std::string_view phrase) const {
    const size_t mask = ByPhrase.size() - 1;
    size_t at = std::hash<std::string_view>{}(phrase) & mask;
    while (ByPhrase[at] != kNoPhrase && Phrases[ByPhrase[at]].Entry.Phrase != phrase) at = (at + 1) & mask;
    return at;
}

void LinkPhrases::Table::MakeRoom(size_t phrases) {
    if (ByPhrase.size() >= 2 * phrases && !ByPhrase.empty()) return;
    size_t places = 16;
    while (places < 2 * phrases) places *= 2;
    ByPhrase.assign(places, kNoPhrase);
    for (size_t i = 0; i < Phrases.size(); ++i) ByPhrase[PlaceOf(Phrases[i].Entry.Phrase)] = static_cast<uint32_t>(i);
}

void LinkPhrases::Add(std::string phrase, std::string address, std::string window) {
    if (!table_->Ambiguous.empty() && table_->Ambiguous.count(phrase)) return;
    Table& t = Changed();
    t.MakeRoom(t.Phrases.size() + 1);
    const size_t place = t.PlaceOf(phrase);
    if (t.ByPhrase[place] != Table::kNoPhrase) {
        Added& existing = t.Phrases[t.ByPhrase[place]];
        if (EqualsNoCase(existing.Entry.Address, address)) return;
        existing.Removed = true;
        --t.Live;
        t.Ambiguous.insert(std::move(phrase));
        return;
    }
    t.ByPhrase[place] = static_cast<uint32_t>(t.Phrases.size());
    t.Phrases.push_back({{std::move(phrase), std::move(address), std::move(window)}, false});
    ++t.Live;
}

const std::vector<LinkPhrase>& LinkPhrases::PhraseList() const {
    if (!dirty_) return *ordered_;
    // Counted out by length: the longest first, and at one length the
    // phrases added last first.
    const std::vector<Added>& added = table_->Phrases;
    size_t longest = 0;
    for (const Added& a : added) longest = std::max(longest, a.Entry.Phrase.size());
    std::vector<size_t> firstOfLength(longest + 2, 0);
    for (const Added& a : added)
        if (!a.Removed) ++firstOfLength[longest - a.Entry.Phrase.size() + 1];
    for (size_t l = 1; l < firstOfLength.size(); ++l) firstOfLength[l] += firstOfLength[l - 1];
    std::vector<size_t> order(firstOfLength.back());
    for (size_t i = added.size(); i-- > 0;)
        if (!added[i].Removed) order[firstOfLength[longest - added[i].Entry.Phrase.size()]++] = i;
    auto ordered = std::make_shared<std::vector<LinkPhrase>>();
    ordered->reserve(order.size());
    for (size_t i : order) ordered->push_back(added[i].Entry);
    ordered_ = std::move(ordered);
    search_.reset();
    dirty_ = false;
    return *ordered_;
}

const LinkPhrases::Search& LinkPhrases::Prepared() const {
    const std::vector<LinkPhrase>& list = PhraseList();
    if (search_) return *search_;
    // The matcher finds phrases without regard to case, and each search
    // is one of its phrases (the same phrase may come twice).
    std::vector<std::string_view> phrases;
    std::vector<size_t> entryOf, lengthOf;
    phrases.reserve(list.size() + list.size() / 8);
    entryOf.reserve(phrases.capacity());
    lengthOf.reserve(phrases.capacity());
    for (size_t e = 0; e < list.size(); ++e) {
        for (std::string_view phrase = list[e].Phrase; !phrase.empty(); phrase = WithoutArticle(phrase)) {
            phrases.push_back(phrase);
            entryOf.push_back(e);
            lengthOf.push_back(phrase.size());
        }
    }
    auto hasAngle = [](std::string_view text) {
        return text.find('<') != std::string_view::npos || text.find('>') != std::string_view::npos;
    };
    std::vector<char> stepByStep, linksNothing;
    stepByStep.reserve(list.size());
    linksNothing.reserve(list.size());
    for (const LinkPhrase& p : list) {
        stepByStep.push_back(hasAngle(p.Phrase) || hasAngle(p.Address) || hasAngle(p.Window));
        linksNothing.push_back(!ScriptAddressScheme(p.Address).empty());
    }
    // A link never begins between two letters (the letter before it would
    // need a link ending there, and that link a letter after it or a link
    // beginning there), so only word starts are searched; the phrases
    // linked by one search each are found anywhere.
    const bool anyStepByStep = std::find(stepByStep.begin(), stepByStep.end(), 1) != stepByStep.end();
    auto search = std::make_shared<Search>(phrases, anyStepByStep ? PhraseStarts::Anywhere : PhraseStarts::WordStarts);
    search->EntryOf = std::move(entryOf);
    search->LengthOf = std::move(lengthOf);
    search->StepByStep = std::move(stepByStep);
    search->LinksNothing = std::move(linksNothing);
    search_ = std::move(search);
    return *search_;
}

// ---- building the list

void AddLinkPhrase(Compiler& c, std::string_view text, std::string_view address, std::string_view window,
                   bool isKeywordList) {
    if (text.empty() || address.empty()) return;
    std::string lower = ToLower(text);
    if (!isKeywordList) {
        AddOnePhrase(c, std::move(lower), address, window);
        return;
    }
    size_t from = 0;
    while (from <= lower.size()) {
        size_t end = lower.find(',', from);
        if (end == std::string::npos) end = lower.size();
        AddOnePhrase(c, Trim(std::string_view(lower).substr(from, end - from)), address, window);
        from = end + 1;
    }
}

void BuildPhraseList(Compiler& c) {
    const Tour& tour = c.tour();
    const CompileOptions& o = c.options();
    const bool names = (o.AutoLinkBasis & 1) != 0;
    const bool keywords = (o.AutoLinkBasis & 2) != 0;
    c.AutoLinkPhrases.Clear();
    // Room for a phrase from every name and keyword of the tour at most.
    size_t most = 1 + static_cast<size_t>(tour.LocationCount() + tour.InfoPageCount() + tour.BusinessCount() +
                                          tour.LinkCount());
    if (keywords) {
        auto count = [&](const Text& list) { most += 1 + static_cast<size_t>(std::count(list.begin(), list.end(), ',')); };
        for (int n = 1; n <= tour.LocationCount(); ++n) count(tour.Location(n).Keywords);
        for (int n = 1; n <= tour.InfoPageCount(); ++n) count(tour.InfoPage(n).Keywords);
        for (int n = 1; n <= tour.BusinessCount(); ++n) count(tour.Business(n).Keywords);
    }
    c.AutoLinkPhrases.Reserve(most);
    AddLinkPhrase(c, AppTitle, ProductWebSite, "_top", false);
    auto addItem = [&](const Text& name, const Text& keywordList, const std::string& address,
                       const std::string& window) {
        if (names) AddLinkPhrase(c, name, address, window, false);
        if (keywords) AddLinkPhrase(c, keywordList, address, window, true);
    };
    if (o.AutoLinkTo[0]) {
        if (tour.LocationCount() > 0) LogProgress(c, "Linking locations...");
        for (int n = 1; n <= tour.LocationCount(); ++n)
            if (WritesLocationPages(c, n) && !IsHiddenKeywords(tour.Location(n).Keywords))
                addItem(tour.Location(n).Name, tour.Location(n).Keywords, PageFileName(c, LocationKey(n)), "");
    }
    if (o.AutoLinkTo[1]) {
        LogProgress(c, "Linking information pages...");
        for (int n = 1; n <= tour.InfoPageCount(); ++n)
            if (WritesInfoPage(c, n) && !IsHiddenKeywords(tour.InfoPage(n).Keywords))
                addItem(tour.InfoPage(n).Name, tour.InfoPage(n).Keywords, PageFileOf(c, "Info", n), "");
    }
    if (o.AutoLinkTo[2]) {
        LogProgress(c, "Linking businesses...");
        for (int n = 1; n <= tour.BusinessCount(); ++n) {
            const WebAddress link = BusinessLink(c, n, false);
            addItem(tour.Business(n).Name, tour.Business(n).Keywords, link.Address, link.Window);
        }
    }
    if (o.AutoLinkTo[3]) {
        LogProgress(c, "Linking other sites...");
        for (int n = 1; n <= tour.LinkCount(); ++n) {
            const TourLink& link = tour.Link(n);
            AddLinkPhrase(c, link.Name, LinkAddress(link), LinkWindow(link), false);
        }
    }
}

// ---- inserting the links

namespace {

// What an address written in a text holds, one of them at least.
constexpr std::string_view kAddressMarkers[] = {":", "www.", "@"};

// Markers are looked for by their last byte: "www." by its dot, which
// texts hold far less often than a "w". Whether one ends at html[end]:
bool MarkerEndsAt(std::string_view html, std::string_view marker, size_t end) {
    return html[end] == marker.back() && end + 1 >= marker.size() &&
           html.substr(end + 1 - marker.size(), marker.size()) == marker;
}

// Where a marker of an address next occurs from a position.
size_t FindMarker(std::string_view html, std::string_view marker, size_t from) {
    for (size_t end = from + marker.size() - 1; (end = html.find(marker.back(), end)) != kNone; ++end)
        if (MarkerEndsAt(html, marker, end)) return end + 1 - marker.size();
    return kNone;
}

// Whether FindMarker finds any marker in the text: in one pass, sixteen
// bytes at a time where the processor can.
bool HasAddressMarker(std::string_view html) {
    auto markerAt = [&](size_t end) {
        for (std::string_view marker : kAddressMarkers)
            if (MarkerEndsAt(html, marker, end)) return true;
        return false;
    };
    size_t i = 0;
    if constexpr (byte_blocks::kUsable) {
        byte_blocks::Pattern lastBytes[std::size(kAddressMarkers)];
        for (size_t m = 0; m < std::size(kAddressMarkers); ++m)
            lastBytes[m] = byte_blocks::PatternOf(kAddressMarkers[m].back());
        for (; i + 16 <= html.size(); i += 16) {
            unsigned hits = 0;
            for (const byte_blocks::Pattern& last : lastBytes) hits |= byte_blocks::Matches(html.data() + i, last);
            for (; hits != 0; hits &= hits - 1)
                if (markerAt(i + static_cast<size_t>(std::countr_zero(hits)))) return true;
        }
    }
    for (; i < html.size(); ++i)
        if (markerAt(i)) return true;
    return false;
}

}  // namespace

std::string InsertAddressLinks(Compiler& c, std::string html) {
    for (std::string_view marker : kAddressMarkers) {
        size_t at = 0;
        while ((at = FindMarker(html, marker, at)) != kNone) {
            const TextSpan word = WordAround(html, at);
            const TextSpan part = AddressPart(html, word);
            if (part.Start <= at && at + marker.size() <= part.End && !InsideLink(html, word.Start)) {
                const std::string text = html.substr(part.Start, part.End - part.Start);
                std::string address = (marker == "@" ? "mailto:" : "") + text;
                int linkType = LinkWebSite;
                // A word naming a file beside the tour is no address.
                if (CheckReference(c.ui(), address, RefSilent, RefAddressToOpen, linkType, {}, c.TourFolder)) {
                    const std::string link = LinkTo(c, text, address, "_blank");
                    html.replace(part.Start, part.End - part.Start, link);
                    at = part.Start + link.size();
                    continue;
                }
            }
            at = word.End;
        }
    }
    return html;
}

namespace {

// One search per phrase over the text as the links so far have made it.
std::string PageLinksStepByStep(Compiler& c, std::string html, std::string_view pageFile) {
    WrittenAddresses addresses(html);
    for (const LinkPhrase& entry : c.AutoLinkPhrases.PhraseList()) {
        if (EqualsNoCase(entry.Address, pageFile)) continue;
        for (std::string phrase = entry.Phrase; !phrase.empty(); phrase = std::string(WithoutArticle(phrase))) {
            for (char& ch : phrase) ch = LowerByte(ch);
            size_t at = 0;
            while ((at = FindNoCase(html, phrase, at)) != kNone) {
                const size_t end = at + phrase.size();
                if (!LetterBefore(html, at) && !LetterAfter(html, end) && CanBeLink(html, addresses, at, end) &&
                    !InsideLink(html, end) && !InsideTag(html, end)) {
                    const std::string link = LinkTo(c, html.substr(at, phrase.size()), entry.Address, entry.Window);
                    html.replace(at, phrase.size(), link);
                    addresses.Moved(end, link.size() - phrase.size());
                    at += link.size();
                } else {
                    ++at;
                }
            }
        }
    }
    return html;
}


}  // namespace

// The links that one search per phrase would make, found in one pass.
//
// A link only ever wraps a phrase that lies outside tags and links, cuts no
// character reference and touches no address written in the text, and the
// tags it adds hold no phrase that could be linked; whether a place in the
// text lies inside a tag, a link, a reference or an address stays as it
// was (the addresses are those of the text before the page links). So the
// phrases found in the text as it was are the candidates, and a search's
// link holds when its phrase overlaps no link made before it. The tags a
// link adds change only the characters next to it: a phrase that ends where
// a link begins, or begins where one ends, has a non-letter beside it
// there. Phrases and links with angle brackets of their own (a trade mark's
// tag, a line break) break this; a text where one of them occurs is linked
// by one search per phrase.
namespace {

// The page links of html, whose finds are `found`: html itself, the linked
// text kept in `known` (html's entry in the cache, when it has one), or
// `made`.
std::string_view PageLinks(Compiler& c, std::string_view html, const std::vector<FoundPhrase>& found,
                           FoundPhraseCache::Entry* known, std::string_view pageFile, std::string& made) {
    if (found.empty()) return html;
    const LinkPhrases& phrases = c.AutoLinkPhrases;
    const LinkPhrases::Search& search = phrases.Prepared();
    const std::vector<LinkPhrase>& list = phrases.PhraseList();
    // Whether the finds lead to this page; found is in order of search, so
    // the phrases of one entry follow each other.
    bool anyPage = true;
    size_t lastEntry = kNone;
    bool lastToPage = false;
    for (const FoundPhrase& f : found) {
        const size_t e = search.EntryOf[f.Search];
        if (e != lastEntry) {
            lastEntry = e;
            lastToPage = EqualsNoCase(list[e].Address, pageFile);
            if (lastToPage) anyPage = false;
        }
        if (search.StepByStep[e] && !lastToPage) {
            made = PageLinksStepByStep(c, std::string(html), pageFile);
            return made;
        }
    }
    // A page that none of the phrases leads to gets the links any such page
    // gets (in the letter case of the tags then asked for).
    const int caseCode = c.options().CaseCode;
    const bool keep = anyPage && known != nullptr;
    if (keep && known->Linked && known->CaseCode == caseCode)
        return known->WithLinks.empty() ? html : std::string_view(known->WithLinks);

    // The links, as (start, end, search), in order of start.
    struct Link {
        size_t Start, End;
        uint32_t Search;
    };
    std::vector<Link> links;
    links.reserve(found.size());
    lastEntry = kNone;
    for (const FoundPhrase& f : found) {
        const size_t e = search.EntryOf[f.Search];
        if (e != lastEntry) {
            lastEntry = e;
            lastToPage = !anyPage && EqualsNoCase(list[e].Address, pageFile);
        }
        if (lastToPage) continue;
        const size_t start = f.Start, end = start + search.LengthOf[f.Search];
        auto after = std::lower_bound(links.begin(), links.end(), end,
                                      [](const Link& l, size_t at) { return l.Start < at; });
        size_t endBefore = kNone;
        if (after != links.begin()) {
            endBefore = std::prev(after)->End;
            if (endBefore > start) continue;   // overlaps a link
        }
        if (LetterBefore(html, start) && endBefore != start) continue;
        if (LetterAfter(html, end) && (after == links.end() || after->Start != end)) continue;
        links.insert(after, Link{start, end, f.Search});
    }
    if (keep) {
        known->Linked = true;
        known->CaseCode = caseCode;
        known->WithLinks.clear();
    }
    if (links.empty()) return html;
    std::string& out = keep ? known->WithLinks : made;
    out.clear();
    out.reserve(html.size() + links.size() * 48);
    size_t done = 0;
    for (const Link& link : links) {
        const LinkPhrase& entry = list[search.EntryOf[link.Search]];
        out.append(html, done, link.Start - done);
        AppendLinkTo(c, out, html.substr(link.Start, link.End - link.Start), entry.Address, entry.Window);
        done = link.End;
    }
    out.append(html, done, kNone);
    if (keep) c.AutoLinkFinds.TextSize += out.size();
    return out;
}

// The page links of a text kept in the cache, whose text `text` also
// holds: as PageLinks gives them, but `text` itself when they change nothing.
std::string_view PageLinks(Compiler& c, FoundPhraseCache::Entry& known, std::string_view text,
                           std::string_view pageFile, std::string& made) {
    c.AutoLinkPhrases.Prepared().FindIn(known);
    const std::string_view linked = PageLinks(c, known.Text, known.Found, &known, pageFile, made);
    return linked.data() == known.Text.data() ? text : linked;
}

// The text with the automatic links of the page: html itself (the same
// view) when they change nothing, a text kept in the compiler's cache or in
// `kept`, or `made`. A text is searched straight away the first time it
// comes, and kept with its finds when it comes again; a text whose owner
// keeps it (kept, whose Text is html) is not looked up.
std::string_view WithAutomaticLinks(Compiler& c, std::string_view html, FoundPhraseCache::Entry* kept,
                                    std::string_view pageFile, std::string& made) {
    const CompileOptions& o = c.options();
    if (c.PreviewMode || pageFile.empty() || html.size() <= 2) return html;
    if (!o.AutoLinkFrom[static_cast<size_t>(PageKind(pageFile))]) return html;
    const bool pageLinks = (o.AutoLinks & 1) && !c.AutoLinkPhrases.Empty();
    if (!pageLinks && !(o.AutoLinks & 2)) return html;
    FoundPhraseCache& cache = c.AutoLinkFinds;
    FoundPhraseCache::Entry* known = kept;
    if (!known) {
        const uint64_t hash = FoundPhraseCache::Hash(html);
        known = cache.Find(html, hash);
        if (!known && cache.CameBefore(hash)) known = &cache.Add(html, hash);
    }
    // The text with its address links: html, or `addressed`.
    std::string_view text = html;
    std::string addressed;
    if ((o.AutoLinks & 2) && !(known && known->NoAddressMarks)) {
        // A text with nothing that could begin an address is looked at once.
        if (!HasAddressMarker(html)) {
            if (known) known->NoAddressMarks = true;
        } else if (addressed = InsertAddressLinks(c, std::string(html)); addressed != html) {
            if (!pageLinks) return made = std::move(addressed);
            text = addressed;
            if (known) known = &cache.Of(addressed);
        }
    }
    if (!pageLinks) return html;
    std::string_view linked;
    if (known) {
        linked = PageLinks(c, *known, text, pageFile, made);
    } else {
        std::vector<FoundPhrase> found;
        c.AutoLinkPhrases.Prepared().FindIn(text, found);
        linked = PageLinks(c, text, found, nullptr, pageFile, made);
    }
    if (!addressed.empty() && linked.data() == addressed.data()) return made = std::move(addressed);
    return linked;
}

// The linked text as a string of its own: `made` when it was made there,
// html when the links left it as it was, else a copy of the cached text.
std::string Owned(std::string_view linked, std::string& html, std::string& made) {
    if (linked.data() == made.data()) return std::move(made);
    return linked.data() == html.data() && linked.size() == html.size() ? std::move(html) : std::string(linked);
}

}  // namespace

std::string InsertPageLinks(Compiler& c, std::string html, std::string_view pageFile, bool stepByStep) {
    if (c.AutoLinkPhrases.Empty()) return html;
    if (stepByStep) return PageLinksStepByStep(c, std::move(html), pageFile);
    std::string made;
    return Owned(PageLinks(c, c.AutoLinkFinds.Of(html), html, pageFile, made), html, made);
}

std::string InsertAutomaticLinks(Compiler& c, std::string html, std::string_view pageFile) {
    std::string made;
    return Owned(WithAutomaticLinks(c, html, nullptr, pageFile, made), html, made);
}

void AppendWithAutomaticLinks(Compiler& c, std::string& out, std::string_view html, std::string_view pageFile) {
    std::string made;
    out += WithAutomaticLinks(c, html, nullptr, pageFile, made);
}

void AppendWithAutomaticLinks(Compiler& c, std::string& out, FoundPhraseCache::Entry& kept, std::string_view pageFile) {
    std::string made;
    out += WithAutomaticLinks(c, kept.Text, &kept, pageFile, made);
}

}  // namespace roamlet
