#include "tourfile/value_decoding.h"

#include <gtest/gtest.h>

#include "tourfile/entity_table.h"

namespace roamlet {
namespace {

TEST(DecodeText, TrimsRemovesTagsAndDecodesEntities) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"  Old Mill  ", "Old Mill"},
        {"<b>Old</b> Mill", "Old Mill"},
        {"Caf&eacute; &AMP; Bar", "Caf\xe9 & Bar"},
        {"&Eacute;cole", "\xc9" "cole"},
        {"&#233;t&#233;", "\xe9t\xe9"},
        {"&#256; &#;", "&#256; &#;"},               // out of range, no digits: kept
        {"a&nbsp;b", "a&nbsp;b"},                   // no entry for nbsp
        {"&lt;b&gt; stays", "<b> stays"},           // tags go before entities
        {"&amp;lt;", "&lt;"},                       // decoded once
        {"&ampx", "&x"},                            // the ";" is optional
        {"&lt", "<"},
        {"&yuml;&Yuml;", "\xff\x9f"},
        {"&times;&divide;", "\xd7\xf7"},
        {"&quot;&apos;", "\"'"},
        {"a < b", "a < b"},                         // "<" without ">" stays
        {"&am<x>p;", "&"},                          // tags removed first
        {"&#0000000065;", "\x06" "5;"},             // ten digits: only nine are read
        {"&#000000065;", "A"},
        {"<b></b>  kw", "kw"},                      // spaces trimmed after the tags went
        {"&#32;kw&#32;", "kw"},                     // and after the entities
        {"", ""},
        {"   ", ""},
    };
    for (auto& c : cases) EXPECT_EQ(DecodeText(c.in), c.out) << c.in;
}

// Entities and their absence at every distance from the start of a value
// and from each other, where the search for "&" goes from looking at
// nearby bytes to the library's search; bytes above 127 are letters.
TEST(DecodeText, FindsEntitiesAtEveryDistance) {
    for (size_t before = 0; before < 40; ++before) {
        for (size_t between : {size_t{0}, size_t{7}, size_t{8}, size_t{15}, size_t{16}, size_t{17}, size_t{33}}) {
            const std::string lead(before, '\xe9'), gap(between, 'a');
            SCOPED_TRACE(std::to_string(before) + " then " + std::to_string(between));
            EXPECT_EQ(DecodeText(lead + "&lt;" + gap + "&amp;" + gap + "&gt"), lead + "<" + gap + "&" + gap + ">");
            EXPECT_EQ(DecodeText(lead + gap + "&", false), lead + gap + "&");
            EXPECT_EQ(DecodeText(" " + lead + gap + " ", false), lead + gap);
            EXPECT_EQ(DecodeText(lead + "x&#32;" + gap + "y&#32;", false), lead + "x " + gap + "y");
        }
    }
}

// A value read ahead within its file decodes as on its own, whatever the
// bytes after it: entities at every distance from the blocks read ahead,
// and text after the value that would complete an entity.
TEST(DecodeValue, ReadingAheadWithinTheFileChangesNothing) {
    for (size_t before = 0; before < 70; ++before) {
        for (size_t between : {size_t{0}, size_t{1}, size_t{15}, size_t{63}, size_t{64}, size_t{65}, size_t{130}}) {
            const std::string gap(between, 'a');
            for (const char* tail : {"&lt", "&am", "&", "x"}) {
                const std::string value = std::string(before, ' ') + "&amp;" + gap + "&gt;&#32;" + gap + tail;
                for (const char* after : {"t;</X>", "p;</X>&amp;"}) {
                    const std::string file = "<X>" + value + after + std::string(80, '&');
                    const std::string_view content = std::string_view(file).substr(3, value.size());
                    unsigned alone = 0, within = 0;
                    SCOPED_TRACE(value);
                    EXPECT_EQ(DecodeValue(ValueContent{content, false, file}, {}, 0, forbidden::None, &within),
                              DecodeValue(value, {}, 0, forbidden::None, &alone, false));
                    EXPECT_EQ(within, alone);
                }
            }
        }
    }
}

TEST(DecodeValue, AppliesLimitsAndForbiddenSets) {
    struct Case {
        const char* in;
        int limit;
        std::string_view set;
        const char* out;
        unsigned report;
    } cases[] = {
        {"abcdef", 4, forbidden::None, "abcd", ReportTooLong},
        {"abcdef", -4, forbidden::None, "previous", ReportTooLong},
        {"abcd", -4, forbidden::None, "abcd", 0},
        {"say \"hi\"", -100, forbidden::N, "previous", ReportForbidden},
        {"say \"hi\"", 100, forbidden::N, "say hi", ReportForbidden},
        {"line one\r\nline two", 200, forbidden::B, "line one  line two", ReportForbidden},
        {"line one\r\nline two", 200, forbidden::None, "line one\r\nline two", 0},
        {"my page.htm", 40, forbidden::F, "my page.htm", 0},
        {"a/b:c\r\nd", 40, forbidden::F, "abc  d", ReportForbidden},
        {".h tm\r\n", 7, forbidden::X, ".htm", ReportForbidden},
        {"&quot;x", 100, forbidden::N, "x", ReportForbidden},   // checked after decoding
        {"abc defg", 4, forbidden::None, "abc", ReportTooLong},   // no space left at the cut
        {"\r\nkw\r\n", 100, forbidden::B, "kw", ReportForbidden},
        {"kw \"x\"", 100, forbidden::N, "kw x", ReportForbidden},
        {"\" kw", 100, forbidden::N, "kw", ReportForbidden},
    };
    for (auto& c : cases) {
        unsigned report = 0;
        EXPECT_EQ(DecodeValue(c.in, "previous", c.limit, c.set, &report), c.out) << c.in;
        EXPECT_EQ(report, c.report) << c.in;
    }
}

TEST(Colours, ParseAndFormat) {
    struct Case {
        const char* in;
        Colour out;
        unsigned report;
    } cases[] = {
        {"#ff8000", 0x0080FF, 0}, {"#0000FF", 0xFF0000, 0}, {" # 102030 ", 0x302010, 0},
        {"10", 0x000010, 0},      {"#12zz34", 0x340012, 0}, {"orange", 0x123456, ReportWrongType},
        {"", 0x123456, 0},
    };
    for (auto& c : cases) {
        unsigned report = 0;
        EXPECT_EQ(ParseColour(c.in, 0x123456, &report), c.out) << c.in;
        EXPECT_EQ(report, c.report) << c.in;
    }
    EXPECT_EQ(FormatColour(0x0080FF), "#FF8000");
    EXPECT_EQ(FormatColour(0x336666), "#666633");
    EXPECT_EQ(FormatColour(0x000000), "#000000");
}

TEST(EntityTable, LooksUpNamesAndCharacters) {
    EXPECT_EQ(EntityEntries().size(), 72u);
    EXPECT_TRUE(EntityTable().starts_with("[curren]\xa4[brvbar]\xa6"));
    EXPECT_TRUE(EntityTable().ends_with("[quot]\""));
    ASSERT_NE(FindEntity("EACUTE"), nullptr);
    EXPECT_EQ(FindEntity("nbsp"), nullptr);
    // Encoding looks among all the characters of the entries, in table order.
    EXPECT_EQ(FindEntityForCharacter('\x8b')->Name, "lt");
    EXPECT_EQ(FindEntityForCharacter('\xa6')->Name, "brvbar");
    EXPECT_EQ(FindEntityForCharacter('\xaf')->Name, "hibar");
    EXPECT_EQ(FindEntityForCharacter('a'), nullptr);
}

}  // namespace
}  // namespace roamlet
