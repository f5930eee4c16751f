#include "tourfile/element_scanner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace roamlet {
namespace {

struct Read {
    std::string name;
    std::string content;
};

// Every element of the text's top level, read through the indexed reader.
std::vector<Read> Elements(std::string text) {
    RepairTags(text);
    TourText tourText(text);
    ElementReader reader(tourText, tourText.Text());
    std::vector<Read> out;
    while (Element e = reader.Next()) out.push_back({std::string(e.Name), std::string(e.Content)});
    return out;
}

// The same through the plain step that leaves the rest in the text.
std::vector<Read> PlainElements(std::string text) {
    RepairTags(text);
    std::string_view rest = text;
    std::vector<Read> out;
    while (Element e = NextElement(rest)) out.push_back({std::string(e.Name), std::string(e.Content)});
    return out;
}

TEST(RepairTags, MakesEachReplacementOnceInOrder) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"< NAME >x</ NAME >", "<NAME>x</NAME>"},
        {"<\\NAME>", "</NAME>"},
        {"<NAME\\>", "<NAME/>"},
        {"<  A>", "< A>"},       // one pass: the second space stays
        {"<A  >", "<A >"},
        {"< \\A>", "</A>"},      // "< " first, then "<\"
        {"plain text", "plain text"},
    };
    for (auto& c : cases) {
        std::string text = c.in;
        RepairTags(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(ElementReader, ReadsNamesWithoutRegardToCase) {
    auto elements = Elements("<tour><Version>2</VERSION></Tour>");
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].name, "tour");
    EXPECT_EQ(elements[0].content, "<Version>2</VERSION>");
    auto inner = Elements(elements[0].content);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].content, "2");
}

TEST(ElementReader, SkipsCommentsEmptyTagsAndAcceptsRepairedForms) {
    auto elements = Elements("junk <!-- a <b> comment --> <> < NAME >x</NAME ><EMPTY/><GAP /><\\ODD\\>");
    // The comment ends at its first ">", leaving " comment -->" as text.
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0].name, "NAME");
    EXPECT_EQ(elements[0].content, "x");
    EXPECT_EQ(elements[1].name, "EMPTY");
    EXPECT_EQ(elements[2].name, "GAP");
    EXPECT_EQ(elements[3].name, "/ODD");
}

TEST(ElementReader, EndTagIsTheFirstLaterOneOfThatName) {
    auto elements = Elements("<A>1<A>2</A>3</A><B>x</B>");
    // The stray end tag is read as an unterminated element of its own.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].content, "1<A>2");
    EXPECT_EQ(elements[1].name, "/A");
    EXPECT_EQ(elements[2].name, "B");
}

TEST(ElementReader, UnterminatedElementIsEmptyAndItsFollowersAreSiblings) {
    std::string text = "<OPEN><NAME>Mill</NAME>";
    RepairTags(text);
    TourText tourText(text);
    ElementReader reader(tourText, tourText.Text());
    Element open = reader.Next();
    EXPECT_EQ(open.Name, "OPEN");
    EXPECT_FALSE(open.Terminated);
    EXPECT_EQ(open.Content, "");
    EXPECT_EQ(reader.Rest(), "<NAME>Mill</NAME>");
    Element name = reader.Next();
    EXPECT_EQ(name.Name, "NAME");
    EXPECT_EQ(name.Content, "Mill");
    EXPECT_FALSE(reader.Next());
}

TEST(ElementReader, EndTagMustLieInsideTheGroup) {
    std::string text = "<G><X>1</G></X>";
    TourText tourText(text);
    ElementReader top(tourText, tourText.Text());
    Element g = top.Next();
    ASSERT_EQ(g.Content, "<X>1");
    ElementReader inner(tourText, g.Content);
    Element x = inner.Next();
    EXPECT_EQ(x.Name, "X");
    EXPECT_FALSE(x.Terminated);
}

TEST(ElementReader, SlashAloneEndsTheGroup) {
    auto elements = Elements("<A>1</A></><B>2</B>");
    ASSERT_EQ(elements.size(), 1u);
}

TEST(ElementReader, IndexedAndPlainReadingAgree) {
    const char* texts[] = {
        "<A>1</a><b>2</B><c/><D>unclosed<E>3</E>",
        "<<A>>x</<A>><A>y</A>",
        "</A><A></A></A>",
        "<A>text < not a tag</A><B>></B>",
        "<LONGNAMEOFMORETHANSIXTYFOURCHARACTERSLONGNAMEOFMORETHANSIXTYFOURCHARACTERS>v"
        "</longnameofmorethansixtyfourcharacterslongnameofmorethansixtyfourcharacters>",
        "<\xe9t\xe9>accent</\xc9T\xc9>",
        "<A>1</A</B>2</B>3</A><B>4</B",
        "<A<B>x</A<B></A</A>",
    };
    for (const char* text : texts) {
        auto indexed = Elements(text);
        auto plain = PlainElements(text);
        ASSERT_EQ(indexed.size(), plain.size()) << text;
        for (size_t i = 0; i < indexed.size(); ++i) {
            EXPECT_EQ(indexed[i].name, plain[i].name) << text;
            EXPECT_EQ(indexed[i].content, plain[i].content) << text;
        }
    }
}

TEST(ElementReader, ManyDistinctUnterminatedLongNames) {
    // Thousands of names, each longer than 64 characters and never closed,
    // and long closed names among them. (The time this takes is measured by
    // tourfile_bench.)
    std::string text;
    const std::string padding(80, 'Q');
    for (int i = 0; i < 3000; ++i) {
        text += "<" + padding + std::to_string(i) + ">x";
        if (i % 1000 == 999) text += "<" + padding + "C" + std::to_string(i) + ">v</" + padding + "c" + std::to_string(i) + ">";
    }
    text += "<R>last</R>";
    auto elements = Elements(text);
    ASSERT_EQ(elements.size(), 3004u);
    EXPECT_EQ(elements[1000].content, "v");
    EXPECT_EQ(elements.back().content, "last");
}

// End tags are found by a mark of their name's length and first bytes:
// names alike in both are still told apart, in any case and wherever the
// look-alike stands.
TEST(ElementReader, LookAlikeEndTagsAreToldApart) {
    struct Case {
        const char* text;
        const char* content;   // of the first element
    } cases[] = {
        {"<SOUTHEAST><X>1</X></SOUTHWEST></southeast><SOUTHWEST>2</SOUTHWEST>", "<X>1</X></SOUTHWEST>"},
        {"<SOUTHWEST><X>1</X></SouthWest></SOUTHEAST>", "<X>1</X>"},
        {"<NAME><X>1</X></NAMES></NAMe></NAME>", "<X>1</X></NAMES>"},
        {"<N\xe9" "E><X>1</X></N\xe9" "F></N\xc9" "E>", "<X>1</X></N\xe9" "F>"},
        {"<LONGNAMEOFMORETHANSIXTEEN><X>1</X></LONGNAMEOFMORETHANSIXTEEM></longnameofmorethansixteen>",
         "<X>1</X></LONGNAMEOFMORETHANSIXTEEM>"},
    };
    for (const Case& c : cases) {
        auto elements = Elements(c.text);
        ASSERT_FALSE(elements.empty()) << c.text;
        EXPECT_EQ(elements.front().content, c.content) << c.text;
    }
}

// A text of a megabyte or more is listed in two halves at once: wherever
// the middle falls (inside a name, a tag or an element), it reads as the
// plain step reads it. Each half has its own name of the same mark, and
// an element left open before the middle is not closed by the other's.
TEST(ElementReader, ALargeTextReadsTheSameWhereverItsMiddleFalls) {
    std::string first, second;
    for (int i = 0; first.size() < (size_t{1} << 19); ++i) {
        first += "<SOUTHEAST><X>" + std::to_string(i) + "</X></southeast>\r\n";
        second += "<SOUTHWEST><X>" + std::to_string(i) + "</X></SouthWest>\r\n";
    }
    for (size_t pad = 0; pad < 160; pad += 7) {
        const std::string text = first + std::string(pad, ' ') +
                                 "<SOUTHEAST>left open<DESCRIPTION>across the middle</DESCRIPTION>" + second;
        SCOPED_TRACE(pad);
        const auto indexed = Elements(text), plain = PlainElements(text);
        ASSERT_EQ(indexed.size(), plain.size());
        for (size_t i = 0; i < plain.size(); ++i) {
            ASSERT_EQ(indexed[i].name, plain[i].name) << i;
            ASSERT_EQ(indexed[i].content, plain[i].content) << i;
        }
    }
}

TEST(ElementReader, EndTagsWithoutAClosingBracketAreNoEndTags) {
    auto elements = Elements("<A>1</A</B>2</B>3</A><B>4</B");
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].content, "1</A</B>2</B>3");
    EXPECT_EQ(elements[1].name, "B");
    EXPECT_EQ(elements[1].content, "");
}

// A text repaired while it is indexed reads as one repaired first, wherever
// the tag to repair lies: at either end, or among many elements, and in a
// text of a megabyte or more (listed in two halves at once) in either half
// or just across the middle.
TEST(TourText, RepairsFoundWhileIndexingAnywhereInTheText) {
    for (int count : {2000, 40000}) {
        std::string body;
        for (int i = 0; i < count; ++i) body += "\r\n <NAME>Mill &amp; pond " + std::to_string(i) + "</NAME>";
        const std::string wrapped = "<TOUR>" + body + "</TOUR>";
        const char* patterns[] = {"< ", " >", "</ ", "<\\", "\\>"};
        for (const char* pattern : patterns) {
            const size_t middle = (wrapped.size() + std::strlen(pattern)) / 2 / 64 * 64;
            for (size_t at : {size_t{0}, wrapped.size() / 2, middle - 1, wrapped.size() - 7, wrapped.size()}) {
                std::string text = wrapped;
                text.insert(at, pattern);
                SCOPED_TRACE(std::string(pattern) + " at " + std::to_string(at));
                std::string repaired = text;
                RepairTags(repaired);
                TourText both(text, true);
                EXPECT_EQ(both.Text(), repaired);
                TourText separate(repaired);
                for (std::string_view name : {"TOUR", "NAME"}) {
                    for (size_t from : {size_t{0}, repaired.size() / 3}) {
                        EXPECT_EQ(both.FindEndTag(name, from, repaired.size()),
                                  separate.FindEndTag(name, from, repaired.size()));
                    }
                }
            }
        }
        // Nothing to repair: the text stays as it is.
        EXPECT_EQ(TourText(wrapped, true).Text(), wrapped);
    }
}

}  // namespace
}  // namespace roamlet
