/*
 * Checks the model's text helpers. They turn pipe-separated lists into phrases and fields, split
 * and shorten text, and test whole words and map case over single-byte Windows-1252 text. They
 * also tidy entered field text, join and split paths with either separator, and name facings,
 * slots, business categories and text styles from tables.
 */
#include <gtest/gtest.h>

#include "model/tour.h"
#include "model/values.h"

namespace roamlet {
namespace {

// NaturalList drops empty fields, joins the last two names with the word and the rest with commas.
// In BitNames, bit 0 names the first field, so 3 gives save and compile and 5 gives save and
// preview. A mask with no named bit, such as 8, gives the fallback. ListField counts from 1 unless
// its third argument is 0, and gives empty text outside the list.
TEST(Lists, NaturalListBitNamesAndFields) {
    EXPECT_EQ(NaturalList("a|b|c", "and"), "a, b and c");
    EXPECT_EQ(NaturalList("|a|b", "or"), "a or b");
    EXPECT_EQ(NaturalList("a", "and"), "a");
    EXPECT_EQ(NaturalList("", "and"), "");

    EXPECT_EQ(BitNames(3, "save|compile|preview", "nothing", " or "), "save or compile");
    EXPECT_EQ(BitNames(5, "save|compile|preview", "nothing", ", "), "save, preview");
    EXPECT_EQ(BitNames(0, "save|compile|preview", "nothing", ", "), "nothing");
    EXPECT_EQ(BitNames(8, "save|compile|preview", "nothing", ", "), "nothing");

    EXPECT_EQ(ListField(1, "a|b|c"), "a");
    EXPECT_EQ(ListField(3, "a|b|c"), "c");
    EXPECT_EQ(ListField(0, "a|b|c", 0), "a");
    EXPECT_EQ(ListField(4, "a|b|c"), "");
    EXPECT_EQ(ListField(0, "a|b|c"), "");
}

TEST(Lists, AddToListKeepsEachFieldOnce) {
    // Fields are compared whole and regardless of case, so the second Home Page is dropped, while
    // Home is added. Empty text is never added.
    std::string list;
    AddToList(list, "Home Page", "\r\n");
    AddToList(list, "", "\r\n");
    AddToList(list, "Harbour", "\r\n");
    AddToList(list, "HOME PAGE", "\r\n");
    AddToList(list, "Home", "\r\n");   // a part of a field is not the field
    EXPECT_EQ(list, "Home Page\r\nHarbour\r\nHome");
}

struct SplitCase {
    const char* text;
    bool fromEnd;
    int keep;
    bool found;
    const char* left;
    const char* right;
};

TEST(SplitAt, SplitsAtFirstOrLastAndTrims) {
    // The split is at the first separator, or the last one with fromEnd, and both halves are
    // trimmed. Without a separator, keep decides where the text goes: 0 to the left, 1 to the
    // right, 2 to both. Both outputs are overwritten either way, as the replaced old values show.
    const SplitCase cases[] = {
        {" Harbour | SW ", true, 0, true, "Harbour", "SW"},
        {"a|b|c", false, 0, true, "a", "b|c"},
        {"a|b|c", true, 0, true, "a|b", "c"},
        {" alone ", true, 0, false, "alone", ""},
        {" alone ", true, 1, false, "", "alone"},
        {" alone ", true, 2, false, "alone", "alone"},
        {"|x", false, 0, true, "", "x"},
    };
    for (const auto& c : cases) {
        std::string left = "old", right = "old";
        EXPECT_EQ(SplitAt(c.text, "|", c.fromEnd, c.keep, left, right), c.found) << c.text;
        EXPECT_EQ(left, c.left) << c.text;
        EXPECT_EQ(right, c.right) << c.text;
    }
}

TEST(Texts, ShortenCutsAtASpace) {
    // Text over the limit is cut back to a space when there is one and marked with ..., or cut
    // inside the word when there is none. Text exactly at the limit is kept whole.
    EXPECT_EQ(Shorten("hello world foo", 10), "hello ...");
    EXPECT_EQ(Shorten("abcdefghijklmnop", 10), "abcdefgh...");
    EXPECT_EQ(Shorten("short", 10), "short");
    EXPECT_EQ(Shorten("exactly10!", 10), "exactly10!");
}

TEST(Texts, WholeWordsUseWindows1252Letters) {
    // Only a letter next to the match makes it part of a longer word; digits and punctuation end a
    // word.
    EXPECT_TRUE(IsWholeWord("the cat sat", 4, 3));
    EXPECT_FALSE(IsWholeWord("the cats", 4, 3));
    EXPECT_FALSE(IsWholeWord("scat", 1, 3));
    EXPECT_TRUE(IsWholeWord("cat", 0, 3));
    EXPECT_TRUE(IsWholeWord("(cat)", 1, 3));
    EXPECT_TRUE(IsWholeWord("cat2", 0, 3));
    EXPECT_FALSE(IsWholeWord("cat\xE9", 0, 3));   // é is a letter
    EXPECT_FALSE(IsWholeWord("\x8A" "cat", 1, 3));  // Š is a letter
    EXPECT_TRUE(IsWholeWord("cat\xD7", 0, 3));    // × is not

    // The expected letters are the ASCII letters, five codes between 128 and 159, and every code
    // from 192 up except 215 and 247.
    for (int c = 0; c < 256; ++c) {
        bool ascii = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool high = c == 138 || c == 140 || c == 154 || c == 156 || c == 159 || (c >= 192 && c != 215 && c != 247);
        EXPECT_EQ(IsAnsiLetter(static_cast<unsigned char>(c)), ascii || high) << c;
    }
}

TEST(Texts, CaseMappingKnowsWindows1252) {
    // Characters with a case partner map both ways. The last two characters of each string have no
    // partner and stay as they are. Capitalise changes only the first character.
    EXPECT_EQ(ToLower("Caf\xC9 \x8A\x8C\x8E\x9F \xD7\xDF"), "caf\xE9 \x9A\x9C\x9E\xFF \xD7\xDF");
    EXPECT_EQ(ToUpper("caf\xE9 \x9A\x9C\x9E\xFF \xF7\xB5"), "CAF\xC9 \x8A\x8C\x8E\x9F \xF7\xB5");
    EXPECT_TRUE(EqualsNoCase("\xC9t\xC9", "\xE9T\xE9"));
    EXPECT_FALSE(EqualsNoCase("Shop", "Shops"));
    EXPECT_EQ(Capitalise("\xE9t\xE9 time"), "\xC9t\xE9 time");
    EXPECT_EQ(Capitalise(""), "");
    EXPECT_EQ(Trim(" \t a b \t "), "a b");
    EXPECT_TRUE(ContainsAnyOf("a<b", "<>"));
    EXPECT_FALSE(ContainsAnyOf("ab", ""));
}

TEST(Texts, TidyFieldTextTrimsLineBreaksAndQuotes) {
    // Spaces and line breaks at the ends are removed, then one pair of surrounding quotes and the
    // spaces inside it. A text of just two quotes stays as it is, and line breaks inside the text
    // stay too.
    const std::pair<const char*, const char*> cases[] = {
        {"  text  ", "text"},
        {"\r\n\r\ntext\r\n", "text"},
        {"\"quoted\"", "quoted"},
        {"\" spaced \"", "spaced"},
        {"\"\"", "\"\""},           // two characters: left alone
        {"a\r\nb", "a\r\nb"},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        TidyFieldText(text);
        EXPECT_EQ(text, out) << in;
    }
}

TEST(Paths, JoinWithSlashSplitAtEitherSeparator) {
    // JoinPath adds a slash only when the folder lacks a separator, keeps a backslash the folder
    // already ends with, and gives empty text for an empty name.
    EXPECT_EQ(JoinPath("/data", "Buttons/Left.gif"), "/data/Buttons/Left.gif");
    EXPECT_EQ(JoinPath("/data/", "a"), "/data/a");
    EXPECT_EQ(JoinPath("C:\\data\\", "a"), "C:\\data\\a");
    EXPECT_EQ(JoinPath("", "a"), "a");
    EXPECT_EQ(JoinPath("/data", ""), "");

    // FolderOf cuts at the last separator of either kind. A root folder keeps its separator, a
    // drive root comes back with a forward slash, and a bare name has an empty folder.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/home/me/Harbour.vtr", "/home/me", "Harbour.vtr"},
        {"C:\\Tours\\Harbour.vtr", "C:\\Tours", "Harbour.vtr"},
        {"a/b\\c.vtr", "a/b", "c.vtr"},
        {"a\\b/c.vtr", "a\\b", "c.vtr"},
        {"C:\\x.vtr", "C:/", "x.vtr"},
        {"/x.vtr", "/", "x.vtr"},
        {"plain.vtr", "", "plain.vtr"},
    };
    for (const auto& [path, folder, name] : cases) {
        EXPECT_EQ(FolderOf(path), folder) << path;
        EXPECT_EQ(FileNameOf(path), name) << path;
    }
}

TEST(NameTables, NamesAndColours) {
    // Facings count clockwise from North at 0 to Northwest at 7. An index outside a table gives
    // empty text, and an unknown text style gets colour 1.
    EXPECT_EQ(FacingName(0), "North");
    EXPECT_EQ(FacingName(7), "Northwest");
    EXPECT_EQ(FacingName(9), "");
    EXPECT_EQ(FacingShortName(5), "sw");
    EXPECT_EQ(FacingShortName(-1), "");
    EXPECT_EQ(SlotName(SlotForward), "Forward");
    EXPECT_EQ(BusinessCategoryName(3), "Shopping");
    EXPECT_EQ(BusinessCategoryName(7), "");
    EXPECT_EQ(TextStyleName(6), "Smallprint");
    const int colours[] = {1, 6, 7, 7, 1, 8, 5};
    for (int style = 0; style < 7; ++style) EXPECT_EQ(TextStyleColour(style), colours[style]);
    EXPECT_EQ(TextStyleColour(12), 1);
}

}  // namespace
}  // namespace roamlet
