// Counted phrases, distances, number parsing and number entry.
#include "model/values.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "model/tour.h"

namespace roamlet {

namespace {

// Fixed-point text of a value with at most `decimals` decimals, trailing
// zeros and a trailing point dropped; "," groups the thousands when asked.
std::string FixedText(double value, int decimals, bool grouped) {
    // 400 bytes hold the fixed form of the largest double (309 integer digits) with its sign,
    // point and the decimals this file asks for, three at most.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    if (text.find_first_not_of("0123456789.-") != std::string::npos) return text;   // inf, nan
    size_t point = text.find('.');
    if (point != std::string::npos) {
        // Trailing zeros go only when there is a point: "12.500" becomes "12.5" and "3.000"
        // becomes "3", while "300" is left alone.
        size_t last = text.find_last_not_of('0');
        text.erase(last == point ? point : last + 1);
    }
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    if (text == "0") negative = false;   // no "-0"
    if (grouped) {
        size_t integerEnd = text.find('.');
        if (integerEnd == std::string::npos) integerEnd = text.size();
        // Commas are inserted from the right: "1234567.5" gets one before index 4 ("1234,567.5"),
        // then before index 1 ("1,234,567.5"); the loop stops once three or fewer digits remain in
        // front.
        for (size_t i = integerEnd; i > 3; i -= 3) text.insert(i - 3, ",");
    }
    return negative ? "-" + text : text;
}

// Replaces every brace pair of a counted template by the choice for n.
std::string ChooseForms(std::string_view tmpl, bool single) {
    // With a bar, single picks the left form and otherwise the right: "{foot|feet}" gives "foot"
    // or "feet". Without a bar the brace holds only the plural, so "mile{s}" gives "mile" or
    // "miles".
    std::string result;
    size_t pos = 0;
    while (pos < tmpl.size()) {
        size_t open = tmpl.find('{', pos);
        size_t close = open == std::string_view::npos ? open : tmpl.find('}', open);
        if (close == std::string_view::npos) break;
        result.append(tmpl.substr(pos, open - pos));
        std::string_view inside = tmpl.substr(open + 1, close - open - 1);
        size_t bar = inside.find('|');
        std::string one = bar == std::string_view::npos ? std::string() : Trim(inside.substr(0, bar));
        std::string many = Trim(bar == std::string_view::npos ? inside : inside.substr(bar + 1));
        result += single ? one : many;
        pos = close + 1;
    }
    if (pos < tmpl.size()) result.append(tmpl.substr(pos));
    return result;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search resumes after the inserted text, so text that the replacement creates is not
    // rescanned; FormatCount relies on repeating the call.
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives -2.
double RoundHalfEvenValue(double value) {
    double lower = std::floor(value);
    double diff = value - lower;
    if (diff > 0.5) return lower + 1;
    if (diff < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace

// With a total, n equal to it reads "All 12", 3 of 12 reads "3 (25%)" and 0 reads "None". The
// singular is chosen only when n is exactly 1, so "# mile{s}" gives "1 mile" but "1.5 miles".
std::string FormatCount(double n, std::string_view tmpl, double total) {
    std::string number = FixedText(n, 3, true);
    if (total > 0) {
        if (n == total) {
            number = "All " + number;
        } else if (n != 0) {
            number += " (" + FixedText(std::round(n / total * 100), 0, false) + "%)";
        } else {
            number = "None";
        }
    }
    std::string result = number;
    if (!tmpl.empty()) {
        result = ChooseForms(tmpl, n == 1);
        ReplaceAll(result, "#", number);
    }
    result = Trim(result);
    while (result.find("  ") != std::string::npos) ReplaceAll(result, "  ", " ");
    return result;
}

std::string FormatDistance(double d, int unit, bool british) {
    std::string tmpl = "# " + DistanceUnitTemplate(unit, british);
    // Zero, negative, NaN and infinite distances all read as "0" with the plural unit, for example
    // "0 metres".
    if (!(d > 0) || !std::isfinite(d)) return FormatCount(0, tmpl);
    // Two significant figures; dividing by an exact power of ten keeps
    // values such as 1 and 2.5 exact.
    int exponent = static_cast<int>(std::floor(std::log10(d))) - 1;
    double scale = std::pow(10.0, std::abs(exponent));
    double digits = RoundHalfEvenValue(exponent < 0 ? d * scale : d / scale);
    return FormatCount(exponent < 0 ? digits / scale : digits * scale, tmpl);
}

// Accepts "+.5", "3.", " -1e5 " and "2E+3"; rejects ".", "1e", "1,000", "0x10", "inf" and "nan".
// Only spaces and tabs are trimmed.
bool IsNumber(std::string_view text, double* value) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return false;
    size_t end = text.find_last_not_of(" \t") + 1;
    std::string_view body = text.substr(begin, end - begin);

    size_t i = 0;
    bool negative = false;
    if (body[i] == '+' || body[i] == '-') negative = body[i++] == '-';
    size_t digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (i != body.size()) return false;
    if (value) {
        // from_chars does not accept a leading "+", so the sign is stripped here and applied again
        // after parsing.
        std::string_view unsigned_ = body.substr(body[0] == '+' || body[0] == '-' ? 1 : 0);
        std::string normalised(unsigned_);
        if (normalised[0] == '.') normalised.insert(0, "0");
        double parsed = 0;
        auto [ptr, ec] = std::from_chars(normalised.data(), normalised.data() + normalised.size(), parsed);
        (void)ptr;
        // On result_out_of_range, from_chars leaves `parsed` unchanged, so the value is set from
        // the exponent's sign: "1e999" gives infinity and "1e-999" gives 0.
        if (ec == std::errc::result_out_of_range) {
            // Too large gives infinity (clamped by the callers), too small 0.
            size_t e = normalised.find_first_of("eE");
            bool tiny = e != std::string::npos && normalised.find('-', e) != std::string::npos;
            parsed = tiny ? 0 : std::numeric_limits<double>::infinity();
        }
        *value = negative ? -parsed : parsed;
    }
    return true;
}

// "150" with range 0 to 100 returns 100 and raises ReportOutOfRange; "abc" returns def and raises
// ReportWrongType; blank text returns def without raising a bit.
double ParseNumber(std::string_view text, double def, double minimum, double maximum, unsigned* report) {
    double value = 0;
    if (IsNumber(text, &value)) {
        if (value < minimum) {
            if (report) *report |= ReportOutOfRange;
            return minimum;
        }
        if (value > maximum) {
            if (report) *report |= ReportOutOfRange;
            return maximum;
        }
        return value;
    }
    if (report && !Trim(text).empty()) *report |= ReportWrongType;
    return def;
}

bool ParseYesNo(std::string_view text, bool def, unsigned* report) {
    double value = 0;
    // Numbers are tried first, so "0" is false and "2" or "-1" is true; a lone "-" or "+" has no
    // digits, fails IsNumber and is matched as a word.
    if (IsNumber(text, &value)) return value != 0;
    std::string word = ToLower(Trim(text));
    for (const char* yes : {"on", "yes", "true", "y", "t", "+", "ok"})
        if (word == yes) return true;
    for (const char* no : {"off", "no", "false", "n", "f", "-", "none"})
        if (word == no) return false;
    if (report && !word.empty()) *report |= ReportWrongType;
    return def;
}

int RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    double rounded = RoundHalfEvenValue(value);
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

std::string FormatPlainNumber(double value) {
    char buffer[400];
    // Fixed format without a precision gives the shortest text that reads back the same, never
    // with an exponent: 1e20 prints as a 1 followed by twenty zeros.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    return text == "-0" ? "0" : text;
}

bool EnterNumberText(std::string& text, double minimum, double maximum, bool decimalsAllowed) {
    TidyFieldText(text);
    std::erase(text, ',');
    double value = 0;
    if (IsNumber(text, &value)) {
        if (value < minimum) value = minimum;
        if (value > maximum) value = maximum;
        // "1,234.56" with decimals refused becomes "1235"; a value below minimum is written as the
        // minimum.
        text = FormatPlainNumber(decimalsAllowed ? value : RoundHalfEvenValue(value));
        return true;
    }
    if (Trim(text).empty() && minimum <= 0 && 0 <= maximum) {
        text = "0";
        return true;
    }
    return false;
}

double UnitFactor(int unit) {
    switch (unit) {
        case 1: return 0.3048;
        case 2: return 0.9144;
        case 3: return 1000;
        case 4: return 1609.344;
        case 5: return 1852;
        default: return 1;
    }
}

double ClampToUnit(double value, int unit) {
    double factor = UnitFactor(unit);
    // The smallest value is one metre in the unit, rounded to four decimals (feet give 3.2808,
    // kilometres 0.001); the largest is 1e15 m in the unit, rounded down.
    double smallest = RoundHalfEvenValue(1 / factor * 10000) / 10000;
    double largest = std::floor(1e15 / factor);
    if (value < smallest) return smallest;
    if (value > largest) return largest;
    return value;
}

}  // namespace roamlet
