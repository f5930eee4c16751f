// The colours of pages for phones: text colours too faint against the
// background become the nearest readable colour of the same hue; the
// analysis names each change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/analysis.h"
#include "compiler/page_colours.h"
#include "model/tour_settings.h"

namespace roamlet::testing {
namespace {

constexpr Colour Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

// Hue as an angle, for colours that have one.
double Hue(Colour c) {
    const double r = (c & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = ((c >> 16) & 0xFF) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
    double h = high == r ? (g - b) / range : high == g ? (b - r) / range + 2 : (r - g) / range + 4;
    return h < 0 ? h * 60 + 360 : h * 60;
}

TEST(PageColours, ContrastRatioMatchesKnownPairs) {
    EXPECT_NEAR(ContrastRatio(Rgb(0, 0, 0), Rgb(255, 255, 255)), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(Rgb(255, 255, 255), Rgb(255, 255, 255)), 1.0, 0.01);
    EXPECT_NEAR(ContrastRatio(Rgb(0x76, 0x76, 0x76), Rgb(255, 255, 255)), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio(Rgb(0, 0, 255), Rgb(255, 255, 255)), 8.59, 0.01);
}

TEST(PageColours, FaintColoursBecomeTheNearestReadableOfTheirHue) {
    struct Case {
        Colour colour, background;
        double needed;
        Colour expected;   // 0xFFFFFFFF: any readable colour of the same hue
    };
    const Case cases[] = {
        {Rgb(0x99, 0x99, 0x99), Rgb(255, 255, 255), 4.5, Rgb(0x76, 0x76, 0x76)},   // grey on white: darker
        {Rgb(0x33, 0x33, 0x33), Rgb(0, 0, 0), 4.5, 0xFFFFFFFF},                    // dark grey on black: lighter
        {Rgb(255, 0, 0), Rgb(255, 255, 255), 4.5, 0xFFFFFFFF},                     // red on white
        {Rgb(255, 200, 0), Rgb(255, 255, 255), 3.0, 0xFFFFFFFF},                   // large text needs less
        {Rgb(0, 0, 255), Rgb(255, 255, 255), 4.5, Rgb(0, 0, 255)},                 // readable: kept
        {Rgb(0x80, 0x80, 0x80), Rgb(0x80, 0x80, 0x80), 4.5, 0xFFFFFFFF},           // on its own colour
    };
    for (const Case& c : cases) {
        const Colour readable = ReadableColour(c.colour, c.background, c.needed);
        EXPECT_GE(ContrastRatio(readable, c.background), c.needed) << std::hex << c.colour;
        if (c.expected != 0xFFFFFFFF) {
            EXPECT_EQ(readable, c.expected) << std::hex << c.colour;
        }
        const bool grey = (c.colour & 0xFF) == ((c.colour >> 8) & 0xFF) && (c.colour & 0xFF) == (c.colour >> 16);
        if (!grey) {
            EXPECT_NEAR(Hue(readable), Hue(c.colour), 3.0) << std::hex << c.colour;
        }
        // Nothing nearer in lightness reaches it: one step back towards the
        // colour falls short.
        if (readable != c.colour && c.expected == Rgb(0x76, 0x76, 0x76)) {
            EXPECT_LT(ContrastRatio(Rgb(0x77, 0x77, 0x77), c.background), c.needed);
        }
    }
}

TEST(PageColours, LargeTextNeedsLessAndTheTourKeepsItsColours) {
    TourSettings s;
    for (int i = 0; i < 9; ++i) s.Colours[static_cast<size_t>(i)] = DefaultColour(i);
    for (int style = 0; style < 7; ++style) s.Fonts[static_cast<size_t>(style)] = DefaultFont(style);
    // Titles are 20 pt bold: large. Smallprint is 7 pt.
    EXPECT_EQ(NeededContrast(s, 6), 3.0);
    EXPECT_EQ(NeededContrast(s, 5), 4.5);
    EXPECT_EQ(NeededContrast(s, 2), 4.5);
    const TourSettings before = s;
    std::vector<ColourChange> changes;
    const auto colours = ReadableColours(s, &changes);
    EXPECT_EQ(s, before);
    ASSERT_EQ(changes.size(), 1u);   // only the grey small print of a new tour
    EXPECT_EQ(changes[0].Index, 5);
    EXPECT_EQ(colours[5], changes[0].To);
    EXPECT_EQ(colours[0], s.Colours[0]);
}

TEST(PageColours, AnalysisNamesEachChangeOnlyForPagesForPhones) {
    Tour tour;
    ResetTourValues(tour, "/nowhere");
    tour.Settings.AreaName = "Somewhere";
    tour.Settings.TourDescription = "A tour.";
    tour.Settings.AuthorName = "Someone";
    tour.Settings.NavigationType = 0;
    tour.Settings.Colours[8] = Rgb(0xCC, 0xCC, 0xFF);   // captions: pale blue
    const std::string classic = AnalyseTour(tour, "/nowhere", 0);
    EXPECT_THAT(classic, ::testing::Not(::testing::HasSubstr("COLOURS")));
    const std::string phone = AnalyseTour(tour, "/nowhere", 1);
    EXPECT_THAT(phone, ::testing::HasSubstr("COLOURS MADE EASIER TO READ:"));
    EXPECT_THAT(phone, ::testing::HasSubstr("\r\n - Smallprint: #999999 is written as #767676 (contrast 4.5:1)."));
    EXPECT_THAT(phone, ::testing::ContainsRegex("\r\n - Captions: #CCCCFF is written as #[0-9A-F]{6} \\(contrast 4\\.[5-9]:1\\)\\."));
    tour.Settings.PhonePages = true;
    EXPECT_EQ(AnalyseTour(tour, "/nowhere"), phone);
}

}  // namespace
}  // namespace roamlet::testing
