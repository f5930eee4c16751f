/*
 * Tests the conversion of Windows-1252 byte strings to QString and back, and the conversion
 * between twips and pixels at a given dpi.
 */
#include <gtest/gtest.h>

#include "ui/platform/qt_printers.h"

#include "ui/main/platform/qt_text.h"
#include "ui/main/platform/units.h"

namespace roamlet {
namespace {

TEST(QtText, WindowsTextCrossesToUnicodeAndBack) {
    struct Case {
        std::string cp1252;
        QString unicode;
    };
    const Case cases[] = {
        {"Harbour", QStringLiteral("Harbour")},
        {"Caf\xE9", QString::fromUtf8("Café")},
        {"\x80 5", QString::fromUtf8("€ 5")},
        {"\x93quoted\x94", QString::fromUtf8("“quoted”")},
        {"", QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToQString(c.cp1252), c.unicode) << c.cp1252;
        EXPECT_EQ(FromQString(c.unicode), c.cp1252) << c.cp1252;
    }
    // Ω is not in the single-byte code page, so it becomes '?'.
    EXPECT_EQ(FromQString(QString::fromUtf8("Ωmega")), "?mega");
}

TEST(Units, FifteenTwipsMakeAPixelAtNinetySixDpi) {
    struct Case {
        double twips, dpi, pixels;
    };
    // pixels = twips × dpi / 1440. For example, 1500 × 96 / 1440 = 100 and 1440 × 144 / 1440 =
    // 144.
    for (const Case& c : {Case{1500, 96, 100}, Case{7000, 96, 7000.0 / 15}, Case{1440, 144, 144}, Case{0, 120, 0}}) {
        EXPECT_DOUBLE_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels);
        EXPECT_DOUBLE_EQ(PixelsToTwips(c.pixels, c.dpi), c.twips);
    }
    EXPECT_EQ(TwipsToPixelsRounded(3000), 200);
    // 3000 twips make 200 pixels, which fits 15 twips per pixel. 7 twips make about 0.47 pixels
    // and round to 0, while 8 make about 0.53 and round to 1.
    EXPECT_EQ(TwipsToPixelsRounded(7), 0);
    EXPECT_EQ(TwipsToPixelsRounded(8), 1);
    EXPECT_GT(LogicalDpi(), 0);
}

}  // namespace
}  // namespace roamlet
