/*
 * Checks the appearance rules against fixed inputs: which button sets a folder offers and which
 * set four picture paths name, which font sizes give findings and how they become one question,
 * when the automatic link options are incomplete, and when a colour matches the background. Only
 * the button set cases touch the disk, each in a fresh temporary folder; the rest call the rules
 * directly with tables of cases.
 */
#include "app/rules/appearance_rules.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace roamlet {
namespace {

// Put writes a file holding only a GIF header; PutSet writes the Left, Right, Forward and Back
// pictures of one set.
class ButtonSetsTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    void Put(const std::string& name) { test::WriteBytes(folder / name, "GIF89a"); }
    void PutSet(const std::string& set) {
        for (const char* prefix : {"Left ", "Right ", "Forward ", "Back "}) Put(prefix + set + ".gif");
    }
};

// Square lacks Right, and neither the text file nor the folder named like a picture counts, so
// Round and arrows remain; arrows comes first only because case is ignored, as byte order puts R
// before a.
TEST_F(ButtonSetsTest, OnlyCompleteSetsAreOfferedSortedWithoutCase) {
    PutSet("Round");
    PutSet("arrows");
    Put("Back Square.gif");
    Put("Forward Square.gif");
    Put("Left Square.gif");    // no "Right Square.gif"
    Put("Back notes.txt");
    std::filesystem::create_directory(folder / "Back Folder.gif");
    EXPECT_EQ(ButtonSetNames(folder.path()), (std::vector<std::string>{"arrows", "Round"}));
}

// The program's own button folder holds two complete sets; a folder that does not exist gives an
// empty list, not a failure.
TEST_F(ButtonSetsTest, TheProgramsOwnSetsAndAMissingFolder) {
    EXPECT_EQ(ButtonSetNames(ButtonsFolder(ROAMLET_SOURCE_DATA_DIR)),
              (std::vector<std::string>{"Blue Plain", "Green Round"}));
    EXPECT_TRUE(ButtonSetNames(folder / "nothing here").empty());
}

// Slots run Left, Right, Forward, Back. Each case swaps one of Round's four paths: a change of
// case alone still names Round, while another set, folder, prefix for the slot, extension or an
// empty path names no set.
TEST(ButtonSetMatch, FourPicturesOfOneSetNameTheSet) {
    const std::string buttons = "/data/Buttons";
    auto pictures = [&](const std::string& set) {
        std::array<Text, 4> p;
        for (int slot = 0; slot < 4; ++slot) p[static_cast<size_t>(slot)] = ButtonSetPicture(buttons, set, slot);
        return p;
    };
    EXPECT_EQ(pictures("Round")[2], "/data/Buttons/Forward Round.gif");
    EXPECT_EQ(MatchingButtonSet(buttons, pictures("Round")), "Round");

    struct Case {
        const char* what;
        int slot;
        std::string picture;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{
             {"case ignored", 1, "/DATA/buttons/RIGHT round.GIF", "Round"},
             {"another set", 3, "/data/Buttons/Back Square.gif", ""},
             {"another folder", 0, "/elsewhere/Left Round.gif", ""},
             {"wrong prefix", 0, "/data/Buttons/Right Round.gif", ""},
             {"not a gif", 2, "/data/Buttons/Forward Round.jpg", ""},
             {"empty field", 0, "", ""},
         }) {
        auto p = pictures("Round");
        p[static_cast<size_t>(c.slot)] = c.picture;
        EXPECT_EQ(MatchingButtonSet(buttons, p), c.expected) << c.what;
    }
}

// Only Size is set on each font. Findings keep a fixed order: in the second case titles of 10 fall
// below normal text of 12 and below the subheadings, giving two lines, and in the last only normal
// text of 26 is flagged.
TEST(FontCheck, EachUnusualSizeAddsItsLineInOrder) {
    auto fonts = [](std::array<int, 7> sizes) {
        std::array<FontSpec, 7> f;
        for (size_t i = 0; i < 7; ++i) f[i].Size = sizes[i];
        return f;
    };
    struct Case {
        std::array<int, 7> sizes;   // normal, titles, large, small sub, menu, captions, smallprint
        std::vector<std::string> findings;
    };
    for (const Case& c : std::vector<Case>{
             {{12, 18, 16, 14, 12, 10, 8}, {}},
             {{12, 10, 14, 12, 12, 10, 8},
              {" - Titles are smaller than normal text", " - Titles are smaller than subheadings"}},
             {{12, 18, 11, 14, 12, 10, 8},
              {" - Subheadings are smaller than normal text",
               " - Large subheadings are smaller than small subheadings"}},
             {{10, 18, 16, 14, 12, 10, 11}, {" - Smallprint is larger than normal text"}},
             {{26, 28, 28, 26, 12, 10, 8}, {" - Normal text is unusually large"}},
         })
        EXPECT_EQ(UnusualFontFindings(fonts(c.sizes)), c.findings) << c.sizes[0] << "/" << c.sizes[1];

    // The findings are joined with CRLF, then a blank line comes before the question.
    EXPECT_EQ(UnusualFontsQuestion({" - A", " - B"}),
              "Your choice of fonts is unusual in the following way(s)...\r\n - A\r\n - B\r\n\r\n"
              "Do you really want to use these fonts?");
}

// With AutoLinks at 1 or 3, from types, to types and a basis other than 0 are each required, each
// with its own message; at 2 or 0 none of them is.
TEST(AutoLinkCheck, FromToAndBasisAreNeededOnlyWithLinksBetweenPages) {
    struct Case {
        int autoLinks;
        std::array<bool, 4> from;
        std::array<bool, 4> to;
        int basis;
        std::string problem;
    };
    const std::array<bool, 4> none{}, one{false, false, true, false};
    for (const Case& c : std::vector<Case>{
             {1, one, one, 1, ""},
             {1, none, one, 3, "You have not selected any types of page to create automatic links from."},
             {1, one, none, 3, "You have not selected any types of page to create automatic links to."},
             {3, one, one, 0, "Automatic links must be based on either titles, keywords or both."},
             {2, none, none, 0, ""},
             {0, none, none, 0, ""},
         }) {
        CompileOptions options;
        options.AutoLinks = c.autoLinks;
        options.AutoLinkFrom = c.from;
        options.AutoLinkTo = c.to;
        options.AutoLinkBasis = c.basis;
        EXPECT_EQ(AutoLinkOptionsProblem(options), c.problem) << c.autoLinks << " " << c.basis;
    }
}

// The first colour is the background; any other equal to it, here the last, clashes.
TEST(ColourCheck, AnyColourEqualToTheBackgroundClashes) {
    std::array<Colour, 9> colours{0xFFFFFF, 0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(ColoursClashWithBackground(colours));
    colours[8] = 0xFFFFFF;
    EXPECT_TRUE(ColoursClashWithBackground(colours));
    EXPECT_EQ(ColourClashWarning(),
              "Some of the colours used in your tour are the same as the background colour.\r\n"
              "Please select a different colour, otherwise elements of your tour pages will not show up.");
}

}  // namespace
}  // namespace roamlet
