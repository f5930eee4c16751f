/*
 * Checks the model's value helpers against tables of cases. The helpers cover counted phrases and
 * distances as text, tolerant parsing of numbers and yes/no answers with report bits, and
 * half-to-even rounding. They also cover typed number entry, unit factors and limits, and plain
 * numbers for files. Each row holds the inputs and the exact expected result, and each failure
 * message prints the inputs so the failing row can be found.
 */
#include "model/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/tour.h"

namespace roamlet {
namespace {

// Each row holds a count and a template in which # is the number, {a|b} picks singular or plural
// and {s} adds a plural ending. It also holds a total for percentages and the expected text.
struct CountCase {
    double n;
    const char* tmpl;
    double total;
    const char* expected;
};

TEST(FormatCount, BuildsCountedPhrases) {
    // With an empty template and a nonzero total, the count is shown against the total: 2 of 8
    // gives 25%, 5 of 5 gives All 5 and 0 gives None. Zero takes the plural. Numbers get thousands
    // commas and at most three decimals, so 0.12345 shows 0.123 and 2.0004 shows 2.
    const CountCase cases[] = {
        {3, "there {is|are} # level{s}", 0, "there are 3 levels"},
        {1, "there {is|are} # level{s}", 0, "there is 1 level"},
        {0, "# page{s}", 0, "0 pages"},
        {1, "# page{s}", 0, "1 page"},
        {2, "", 8, "2 (25%)"},
        {5, "", 5, "All 5"},
        {0, "", 5, "None"},
        {0, "# of the pages", 5, "None of the pages"},
        {1234.5, "", 0, "1,234.5"},
        {1234567.891, "", 0, "1,234,567.891"},
        {0.12345, "", 0, "0.123"},
        {2.0004, "", 0, "2"},
        {-1500, "# m", 0, "-1,500 m"},
        {1, "# {foot|feet}", 0, "1 foot"},
        {2, "# { foot | feet }", 0, "2 feet"},
        {2, "{ }  #  thing{s}", 0, "2 things"},   // spaces left by empty choices collapse
        {7, "# {unclosed", 0, "7 {unclosed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCount(c.n, c.tmpl, c.total), c.expected) << c.n << " " << c.tmpl << " " << c.total;
}

struct DistanceCase {
    double d;
    int unit;
    bool british;
    const char* expected;
};

TEST(FormatDistance, RoundsToTwoFiguresHalfToEven) {
    // The rows use these unit indexes: 0 metres, 1 feet, 2 yards, 3 kilometres, 4 miles and 5
    // nautical miles, and british switches the spelling. Values keep two significant figures, so
    // 1234 becomes 1,200 and 99.7 becomes 100, while the ties 125 and 135 fall to 120 and 140.
    const DistanceCase cases[] = {
        {1234, 0, false, "1,200 meters"},
        {1234, 0, true, "1,200 metres"},
        {1, 1, false, "1 foot"},
        {3, 1, false, "3 feet"},
        {2.5, 3, false, "2.5 kilometers"},
        {2.5, 3, true, "2.5 kilometres"},
        {12.5, 2, false, "12 yards"},     // half goes to the even neighbour
        {13.5, 2, false, "14 yards"},
        {125, 4, false, "120 miles"},
        {135, 4, false, "140 miles"},
        {0.123, 5, false, "0.12 nautical miles"},
        {1, 5, false, "1 nautical mile"},
        {99.7, 0, false, "100 meters"},
        {250, 0, true, "250 metres"},
        {7, 42, false, "7 meters"},       // unknown units count as metres
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDistance(c.d, c.unit, c.british), c.expected) << c.d << " unit " << c.unit;
}

struct NumberCase {
    const char* text;
    double expected;
    unsigned report;
};

TEST(ParseNumber, FallsBackAndReports) {
    // Every row parses with default 7 and range 0..10. Blank text gives the default silently, and
    // text that is not a number gives the default with ReportWrongType. A number outside the range
    // is clamped with ReportOutOfRange, including 1e999, which overflows. Thousands commas and a
    // sign separated from its digits are refused.
    const NumberCase cases[] = {
        {"5", 5, 0},
        {"  -0.5e1 ", 0, ReportOutOfRange},   // -5 clamped to the minimum
        {"abc", 7, ReportWrongType},
        {"", 7, 0},
        {"   ", 7, 0},
        {"15", 10, ReportOutOfRange},
        {"+2.5", 2.5, 0},
        {".5", 0.5, 0},
        {"3.", 3, 0},
        {"1e1", 10, 0},
        {"1e", 7, ReportWrongType},
        {"1,000", 7, ReportWrongType},
        {"- 1", 7, ReportWrongType},
        {"1e999", 10, ReportOutOfRange},
    };
    for (const auto& c : cases) {
        unsigned report = 0;
        EXPECT_EQ(ParseNumber(c.text, 7, 0, 10, &report), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(report, c.report) << '"' << c.text << '"';
    }
}

// Report bits are OR-ed into what the caller already holds, and the report pointer may be left
// out.
TEST(ParseNumber, KeepsEarlierReportBits) {
    unsigned report = ReportTooLong;
    ParseNumber("x", 0, 0, 1, &report);
    EXPECT_EQ(report, ReportTooLong | ReportWrongType);
    EXPECT_EQ(ParseNumber("x", 3, 0, 10), 3);   // no report wanted
}

struct YesNoCase {
    const char* text;
    bool def;
    bool expected;
    unsigned report;
};

TEST(ParseYesNo, ReadsWordsAndNumbers) {
    // Words are trimmed and read regardless of case, any nonzero number means yes, and a lone + or
    // - counts. An unknown word keeps the default and sets ReportWrongType, while empty text keeps
    // it silently.
    const YesNoCase cases[] = {
        {" YES ", false, true, 0}, {"maybe", true, true, ReportWrongType}, {"", true, true, 0},
        {"0", true, false, 0},     {"-2", false, true, 0},                  {"Off", true, false, 0},
        {"t", false, true, 0},     {"+", false, true, 0},                   {"-", true, false, 0},
        {"none", true, false, 0},  {"OK", false, true, 0},                  {"False", true, false, 0},
    };
    for (const auto& c : cases) {
        unsigned report = 0;
        EXPECT_EQ(ParseYesNo(c.text, c.def, &report), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(report, c.report) << '"' << c.text << '"';
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // Negative ties also go to the even neighbour: -2.5 gives -2, not -3.
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2},   {2.5, 2},   {-0.5, 0}, {-1.5, -2},
                                            {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7},    {-7.2, -7}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

struct EntryCase {
    const char* text;
    double minimum, maximum;
    bool decimals;
    bool accepted;
    const char* result;
};

TEST(EnterNumberText, TidiesClampsAndRefuses) {
    // Unlike ParseNumber, entry accepts thousands commas, quotes and line breaks around the
    // number, then clamps, so 1,500 in 0..1000 becomes 1000. Without decimals, 12.5 and 13.5 round
    // to 12 and 14. Empty text becomes 0 only when 0 is in range. Refused text such as ten is not
    // compared afterwards.
    const EntryCase cases[] = {
        {"1,500", 0, 1000, false, true, "1000"},
        {" 12.75 ", 0, 100, true, true, "12.75"},
        {"12.5", 0, 100, false, true, "12"},
        {"13.5", 0, 100, false, true, "14"},
        {"-3", 0, 10, true, true, "0"},
        {"", 0, 10, false, true, "0"},
        {"", 1, 10, false, false, ""},
        {"\"42\"", 0, 100, false, true, "42"},
        {"\r\n5\r\n", 0, 100, false, true, "5"},
        {"ten", 0, 100, false, false, "ten"},
        {"0.1", 0, 1, true, true, "0.1"},
        {"1e3", 0, 1e6, true, true, "1000"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(EnterNumberText(text, c.minimum, c.maximum, c.decimals), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(text, c.result) << c.text;
        }
    }
}

TEST(Units, FactorsAndLimits) {
    // UnitFactor gives metres per unit, and 1 for any index outside 0..5.
    const double factors[] = {1, 0.3048, 0.9144, 1000, 1609.344, 1852};
    for (int unit = 0; unit < 6; ++unit) EXPECT_EQ(UnitFactor(unit), factors[unit]);
    EXPECT_EQ(UnitFactor(-1), 1);
    EXPECT_EQ(UnitFactor(6), 1);

    // ClampToUnit keeps a length between 1 metre and 1e15 metres, expressed in the unit. So 0.0001
    // km rises to 0.001 km, 0.1 ft rises to 1 / 0.3048 = 3.28084 ft shown as 3.2808, and 1e20 km
    // falls to 1e12 km.
    EXPECT_EQ(ClampToUnit(0.5, 0), 1);
    EXPECT_EQ(ClampToUnit(0.0001, 3), 0.001);
    EXPECT_EQ(ClampToUnit(0.1, 1), 3.2808);       // 1 m in feet, 4 decimals
    EXPECT_EQ(ClampToUnit(1e20, 3), 1e12);
    EXPECT_EQ(ClampToUnit(1e20, 1), std::floor(1e15 / 0.3048));
    EXPECT_EQ(ClampToUnit(42, 4), 42);
}

TEST(PlainNumbers, NeverUseGroupingOrLocale) {
    // Numbers for files have no thousands commas and no exponent even at 1e15, and negative zero
    // is written as 0.
    EXPECT_EQ(FormatPlainNumber(1234.5), "1234.5");
    EXPECT_EQ(FormatPlainNumber(-0.0), "0");
    EXPECT_EQ(FormatPlainNumber(1e15), "1000000000000000");
    EXPECT_EQ(FormatPlainNumber(0.1), "0.1");
}

}  // namespace
}  // namespace roamlet
