#include "model/cp1252.h"

#include <gtest/gtest.h>

namespace roamlet {
namespace {

TEST(Cp1252, EveryCodeRoundTripsThroughUtf8) {
    for (int code = 0; code < 256; ++code) {
        std::string one(1, static_cast<char>(code));
        std::string utf8 = Cp1252ToUtf8(one);
        EXPECT_EQ(Utf8ToCp1252(utf8), one) << "code " << code;
        EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(code))), code) << "code " << code;
    }
}

TEST(Cp1252, MapsTheHighCodes) {
    const std::pair<unsigned char, char32_t> cases[] = {
        {0x80, U'€'}, {0x8A, U'Š'}, {0x92, U'\u2019'}, {0x96, U'–'}, {0x99, U'™'}, {0x9F, U'Ÿ'},
        {0xA0, 0xA0}, {0xE9, U'é'}, {0xFF, U'ÿ'},     {'A', U'A'},
        // the five codes Windows-1252 leaves undefined keep their number
        {0x81, 0x81}, {0x8D, 0x8D}, {0x8F, 0x8F}, {0x90, 0x90}, {0x9D, 0x9D},
    };
    for (const auto& [code, unicode] : cases) EXPECT_EQ(Cp1252ToUnicode(code), unicode) << int(code);
    EXPECT_EQ(Cp1252ToUtf8("Caf\xE9 \x80" "5"), "Café €5");
    EXPECT_EQ(Utf8ToCp1252("Café – “quoted”"), "Caf\xE9 \x96 \x93quoted\x94");
}

TEST(Cp1252, OtherCharactersBecomeQuestionMarks) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ω", "?"},                 // Greek: no Windows-1252 form
        {"a\u0080b", "a?b"},        // U+0080 is not the euro sign's code point
        {"日本", "??"},
        {"😀", "?"},
        {"\xC3", "?"},              // cut-off sequence
        {"\xFF\xFE", "??"},         // bytes that never start a sequence
        {"\xC0\xAF", "??"},         // overlong "/"
        {"\xED\xA0\x80", "???"},    // a surrogate
    };
    for (const auto& [utf8, expected] : cases) EXPECT_EQ(Utf8ToCp1252(utf8), expected) << utf8;
}

}  // namespace
}  // namespace roamlet
