// The links of the one-pass search compared with a plain program that
// follows the steps one by one: one search over the whole text for each
// phrase, each link put in before the next search. Texts and tours are made
// at random from a small vocabulary of overlapping names, with entities,
// existing links, tags, line breaks and addresses. The plain program takes
// the shapes of words (addresses, character references) from the library;
// their own tests are in automatic_links_test. The seed is fixed; set
// ROAMLET_AUTOLINK_ROUNDS (for instance to 200000) for a longer run, and
// ROAMLET_AUTOLINK_SEED to try other texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/queries/references.h"
#include "compiler/address_words.h"
#include "compiler/automatic_links.h"
#include "compiler/html_entities.h"
#include "compiler/html_writer.h"
#include "compiler/pages_fixture.h"
#include "model/values.h"

namespace roamlet::testing {
namespace {

// ---- the plain program

bool Before(size_t a, size_t b) { return a != std::string::npos && (b == std::string::npos || a < b); }

std::string PlainPageLinks(Compiler& c, std::string html, const std::string& page) {
    // Which bytes belong to an address written in the text as it was.
    std::vector<char> inAddress(html.size());
    for (const TextSpan& address : AddressesIn(html))
        for (size_t i = address.Start; i < address.End; ++i) inAddress[i] = 1;
    // Phrases are tried in list order, and each one is searched over the text that the links of
    // earlier phrases have already changed. A phrase whose address equals the page being written,
    // ignoring case, is skipped, so "Location2N.htm" skips phrases that lead to "location2n.htm".
    for (const LinkPhrase& entry : c.AutoLinkPhrases.PhraseList()) {
        if (ToLower(entry.Address) == ToLower(page)) continue;
        std::string phrase = ToLower(entry.Phrase);
        // The first pass searches for the whole phrase; each further pass searches for the phrase
        // with one leading article removed.
        for (;;) {
            size_t at = ToLower(html).find(phrase);
            while (at != std::string::npos) {
                // This is computed again for each find, because an inserted link changes html
                // between finds.
                const std::string lower = ToLower(html);
                const size_t after = at + phrase.size();
                bool touchesAddress = false;
                for (size_t i = at; i < after; ++i) touchesAddress = touchesAddress || inAddress[i];
                // A find is linked only when it meets all of these: no letter on either side, no
                // character reference cut at either end, and no byte inside an address. It must
                // also not be inside a link, which is the case when the next "</a>" comes before
                // the next "<a ". It must not be inside a tag, which is the case when the next '>'
                // comes before the next '<'.
                const bool linked = !LetterBefore(html, at) && !LetterAfter(html, after) && !CutsEntity(html, at) &&
                                    !CutsEntity(html, after) && !touchesAddress &&
                                    !Before(lower.find("</a>", after), lower.find("<a ", after)) &&
                                    !Before(html.find('>', after), html.find('<', after));
                // Without a link, the search resumes one byte on, so a find that overlaps this one
                // is still tried.
                size_t next = at + 1;
                if (linked) {
                    // The link shows the bytes as they appear in the text, with their own case,
                    // not the phrase's lower case.
                    const std::string link = LinkTo(c, html.substr(at, phrase.size()), entry.Address, entry.Window);
                    html = html.substr(0, at) + link + html.substr(after);
                    const auto from = inAddress.begin() + static_cast<long>(at);
                    // The phrase's flags are replaced by zeros for every byte of the link. For a
                    // 7-byte "harbour" becoming a link of 40 bytes, 7 flags go and 40 zeros come,
                    // so the flags after it keep their offsets.
                    inAddress.insert(inAddress.erase(from, from + static_cast<long>(phrase.size())), link.size(), 0);
                    // The search resumes after the link. Later phrases still scan the whole text,
                    // but the inside-link rule keeps them off this link's text.
                    next = at + link.size();
                }
                at = ToLower(html).find(phrase, next);
            }
            std::string shorter;
            // Only one article is removed per pass. "the a harbour" is tried as "a harbour", then
            // as "harbour"; then no article is left and the loop ends.
            if (phrase.rfind("the ", 0) == 0) shorter = phrase.substr(4);
            else if (phrase.rfind("a ", 0) == 0) shorter = phrase.substr(2);
            else if (phrase.rfind("an ", 0) == 0) shorter = phrase.substr(3);
            while (!shorter.empty() && shorter[0] == ' ') shorter.erase(0, 1);
            // When no article was removed, every form of this phrase has been searched.
            if (shorter.empty()) break;
            phrase = shorter;
        }
    }
    return html;
}

// The markers are handled in this order, and each occurrence is widened to the word around it,
// bounded by spaces, angle brackets, tabs and line breaks. Words with an "@" get a "mailto:"
// target.
std::string PlainAddressLinks(Compiler& c, std::string html) {
    const std::string delimiters = " <>\t\r\n";
    for (const std::string marker : {":", "www.", "@"}) {
        size_t at = html.find(marker);
        while (at != std::string::npos) {
            size_t start = at;
            while (start > 0 && delimiters.find(html[start - 1]) == std::string::npos) --start;
            size_t end = at + marker.size();
            while (end < html.size() && delimiters.find(html[end]) == std::string::npos) ++end;
            const std::string lower = ToLower(html);
            const bool insideLink = Before(lower.find("</a>", start), lower.find("<a ", start));
            // The address is the word without the sentence's punctuation.
            const TextSpan part = AddressPart(html, {start, end});
            // Trimming may leave the marker outside the address. The word then counts as no
            // address, which is how "(quay:)." stays unlinked in the tests.
            const bool markerInside = part.Start <= at && at + marker.size() <= part.End;
            const std::string word = html.substr(part.Start, part.End - part.Start);
            std::string address = (marker == "@" ? "mailto:" : "") + word;
            int linkType = 0;
            size_t next = at + 1;
            // The library's own CheckReference decides whether the word is a valid address; the
            // tour folder is passed in.
            if (!insideLink && markerInside && CheckReference(c.ui(), address, 0, 1, linkType, {}, c.TourFolder)) {
                const std::string link = LinkTo(c, word, address, "_blank");
                html = html.substr(0, part.Start) + link + html.substr(part.End);
                // The search resumes after the new link, so its text is not found again.
                next = part.Start + link.size();
            }
            at = html.find(marker, next);
        }
    }
    return html;
}

// ---- random texts

int Rounds(int usual) {
    // atoi gives 0 for a value that is not a number; callers add 1 after dividing, so at least one
    // round still runs.
    const char* rounds = std::getenv("ROAMLET_AUTOLINK_ROUNDS");
    return rounds ? std::atoi(rounds) : usual;
}

unsigned Seed() {
    const char* seed = std::getenv("ROAMLET_AUTOLINK_SEED");
    // The value is read as a decimal number; when the variable is unset, the same texts come back
    // each run.
    return seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 20240305u;
}

class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}
    // n must be at least 1. The result is drawn evenly from 0 to n - 1.
    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(engine_); }
    // This is true for percent of the 100 equally likely values. Chance(25) is true when
    // Below(100) gives 0 to 24.
    bool Chance(int percent) { return Below(100) < static_cast<size_t>(percent); }
    template <class T>
    const T& Pick(const std::vector<T>& items) { return items[Below(items.size())]; }

private:
    std::mt19937 engine_;
};

// Words as an author types them (Windows-1252), sharing prefixes and parts.
const std::vector<std::string> kWords = {
    "harbour", "Harbour", "harbours", "old", "Old", "the", "The", "a", "an", "market", "Market", "square",
    "caf\xE9", "Caf\xC9", "fish", "&", "chips", "bed", "breakfast", "ferry", "Ferry", "tower", "St.", "north",
    "mill", "Mill", "harbour2", "sea", "seaside", "\xBFqu\xE9", "it's", "an", "A", "amp", "eacute"};

// A name has one to three words from kWords. Sometimes it also gets an article in front, closing
// punctuation, or the trade mark byte.
std::string RandomName(Random& r) {
    std::string name;
    const size_t words = 1 + r.Below(3);
    for (size_t i = 0; i < words; ++i) {
        // About one gap in ten is two spaces, so phrases with runs of spaces are tried.
        if (i > 0) name += r.Chance(90) ? " " : "  ";
        name += r.Pick(kWords);
    }
    if (r.Chance(10)) name = r.Pick(std::vector<std::string>{"The ", "A ", "An ", "the  "}) + name;
    if (r.Chance(5)) name += r.Pick(std::vector<std::string>{"!", ".", "?", "'"});
    if (r.Chance(2)) name += "\x99";   // a trade mark: the phrase holds a tag
    return name;
}

// A text already converted to HTML, with tags, links and addresses.
std::string RandomHtml(Compiler& c, Random& r) {
    std::string html;
    // Each text has 1 to 24 pieces. A draw of 0 to 10 of 20 (55%) gives a word. Draws 11 to 14
    // give an existing link, an image with ALT text, an address, or a tag. Draws 15 to 19 give
    // punctuation and references.
    const size_t pieces = 1 + r.Below(24);
    for (size_t i = 0; i < pieces; ++i) {
        const size_t kind = r.Below(20);
        if (kind < 11) {
            // The word is converted with no page given, which the tests of the other file show
            // adds no links.
            std::string word = TextToHtml(c, r.Pick(kWords), -1);
            if (r.Chance(15)) word = ToUpper(word);
            html += word;
        } else if (kind == 11) {
            html += "<A HREF=\"" + r.Pick(std::vector<std::string>{"Info9.htm", "http://harbour.example"}) + "\">" +
                    TextToHtml(c, RandomName(r), -1) + "</A>";
        } else if (kind == 12) {
            html += "<IMG SRC=\"harbour.gif\" ALT=\"" + TextToHtml(c, RandomName(r), -1) + "\">";
        } else if (kind == 13) {
            html += r.Pick(std::vector<std::string>{"www.harbour.example", "me@harbour.example", "http://ferry.example/a",
                                                    "Open: 9", "a@b", "WWW.x.example", "mailto:sea@mill.example",
                                                    "(www.harbour.example).", "sea@harbour.example,",
                                                    "&quot;http://mill.example/harbour&quot;", "old+sea@mill.example"});
        } else if (kind == 14) {
            // Stray and unclosed angle brackets test the inside-tag and inside-link rules on
            // broken markup.
            html += r.Pick(std::vector<std::string>{"<BR>\r\n", "<P>", "</P>", "<B>", "</B>", "<a href=\"x.htm\">",
                                                    "</a>", "<P<C6><S6>>", "<", ">", "<a", "<A "});
        } else {
            html += r.Pick(std::vector<std::string>{" ", " ", ", ", ".", "-", "", "s", "2", "&amp;", "&eacute;",
                                                    "\t", "'"});
        }
        // Sixty percent of pieces get a trailing space; the rest run into the next piece, so finds
        // with letters beside them also occur.
        if (r.Chance(60)) html += " ";
    }
    return html;
}

const std::vector<std::string> kAddresses = {"location1n.htm", "location2n.htm", "info1.htm",  "info2.htm",
                                             "business1.htm",  "http://ferry.example/",       "mailto:sea@mill.example",
                                             "javascript:alert(1)"};
// The case variants reach the case-insensitive test of the page against each phrase's address.
const std::vector<std::string> kPages = {"location1n.htm", "Location2N.htm", "location2e.htm", "info1.htm",
                                         "business1.htm",  "blist2.htm",     "index.htm"};

class AutomaticLinksReferenceTest : public PagesFixture {
protected:
    // 3 turns on both phrase links and address links, as the cases of SwitchesAndPreviews show.
    AutomaticLinksReferenceTest() { tour.Settings.Compile.AutoLinks = 3; }

    void ExpectSameLinks(Compiler& c, const std::string& html, const std::string& page) {
        // Texts of two characters or less are left as they are.
        const std::string addressed = html.size() > 2 ? PlainAddressLinks(c, html) : html;
        const std::string expected = html.size() > 2 ? PlainPageLinks(c, addressed, page) : html;
        // ASSERT stops the test at the first difference and prints the text and page that caused
        // it.
        ASSERT_EQ(InsertAutomaticLinks(c, html, page), expected) << "text: " << html << "\npage: " << page;
        ++texts;
        // A text counts as having page links only when the phrase step changed it.
        if (expected != addressed) ++withPageLinks;
    }
    // The texts compared, and those of them that got page links: most
    // should, or the texts would not try the search.
    int texts = 0;
    int withPageLinks = 0;
};

TEST_F(AutomaticLinksReferenceTest, RandomPhrasesAndTexts) {
    Random r(Seed());
    // The default of 2000 rounds gives 2000 / 20 + 1 = 101 phrase lists, each compared on 20
    // texts.
    const int lists = Rounds(2000) / 20 + 1;
    for (int list = 0; list < lists; ++list) {
        // One list in five gets an ignore list, with both ", " and "," between its entries.
        tour.Settings.Compile.AutoLinkIgnore = r.Chance(20) ? "harbour, old mill,fish" : "";
        Compiler& c = MakeCompiler();
        const size_t phrases = 1 + r.Below(30);
        for (size_t i = 0; i < phrases; ++i) {
            const std::string& address = r.Pick(kAddresses);
            // Web addresses open in a "_blank" window; pages, mail and script targets get none.
            const std::string window = address.rfind("http", 0) == 0 ? "_blank" : "";
            if (r.Chance(25)) {
                // A quarter of the phrases are keyword lists: three names joined by commas. The
                // final true marks them as such, so they are split into separate phrases.
                AddLinkPhrase(c, RandomName(r) + ", " + RandomName(r) + "," + RandomName(r), address, window, true);
            } else {
                AddLinkPhrase(c, RandomName(r), address, window, false);
            }
        }
        for (int text = 0; text < 20; ++text) ExpectSameLinks(c, RandomHtml(c, r), r.Pick(kPages));
    }
    // More than a third of the texts must get page links, or the random phrases would rarely meet
    // the texts.
    EXPECT_GT(withPageLinks, texts / 3);
}

TEST_F(AutomaticLinksReferenceTest, RandomTours) {
    Random r(Seed() + 1);
    // The default of 2000 rounds gives 2000 / 100 + 1 = 21 random tours.
    const int tours = Rounds(2000) / 100 + 1;
    for (int round = 0; round < tours; ++round) {
        // Each round starts from an empty tour, so the plain settings and AutoLinks must be set
        // again.
        tour = Tour{};
        SetPlainTour(tour);
        tour.Settings.Compile.AutoLinks = 3;
        tour.Settings.Compile.UseStyleSheets = r.Chance(50);   // paragraphs with style markers in their tags
        AddLevel("Ground");
        std::vector<const Text*> texts;
        for (int n = 1 + static_cast<int>(r.Below(4)); n > 0; --n) {
            const int l = AddLocation(RandomName(r), 1, 10, 10, {North, East});
            tour.Location(l).Keywords = RandomName(r) + "," + RandomName(r);
            // Descriptions contain a line break and a web address, so address links and page links
            // meet in one text.
            tour.Location(l).Description = RandomName(r) + " by " + RandomName(r) + "\r\nsee www.harbour.example";
        }
        for (int n = 1 + static_cast<int>(r.Below(4)); n > 0; --n) {
            const int i = AddInfoPage(RandomName(r), RandomName(r) + " and the " + RandomName(r) + ".");
            tour.InfoPage(i).Keywords = RandomName(r);
        }
        for (int n = static_cast<int>(r.Below(3)); n > 0; --n) {
            const int b = AddBusiness(RandomName(r), static_cast<int>(r.Below(7)));
            tour.Business(b).Address = "1 Quay";
            tour.Business(b).Keywords = RandomName(r) + ", " + RandomName(r);
        }
        AddLink(RandomName(r), "ferry.example", 1, "Home Page");
        // The pointers are taken only after all items are added, because adding to a vector can
        // move its elements.
        for (const TourLocation& l : tour.Locations) texts.push_back(&l.Description);
        for (const TourInfoPage& p : tour.InfoPages) texts.push_back(&p.Info);
        Compiler& c = MakeInitialisedCompiler();
        for (const Text* text : texts)
            for (const std::string& page : kPages) ExpectSameLinks(c, TextToHtml(c, *text, 0), page);
    }
    // Tour texts hold fewer phrase matches than the built texts, so only a quarter must get page
    // links.
    EXPECT_GT(withPageLinks, texts / 4);
}

}  // namespace
}  // namespace roamlet::testing
