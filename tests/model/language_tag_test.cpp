#include "model/language_tag.h"

#include <gtest/gtest.h>

#include <string>

namespace roamlet {
namespace {

struct TagCase {
    std::string text;
    bool valid;
};

TEST(LanguageTag, AcceptsTagsAndRefusesOtherTexts) {
    const TagCase cases[] = {
        {"en", true},
        {"en-GB", true},
        {"de-CH", true},
        {"zh-Hant-TW", true},
        {"gsw", true},
        {"es-419", true},
        {"sgn-BE-FR", true},
        {"abcde", true},                  // five to eight letters
        {"en-a-bbb-x-1", true},           // one-character subtags after the first
        {"", false},
        {"e", false},                     // the first subtag too short
        {"engl", false},                  // four letters
        {"abcdefghi", false},             // nine letters
        {"12", false},                    // the first subtag must be letters
        {"en-", false},
        {"-en", false},
        {"en--GB", false},
        {"en_GB", false},
        {"en GB", false},
        {" en", false},
        {"en-abcdefghi", false},          // a subtag longer than eight
        {"fr-\xe9t\xe9", false},          // letters outside ASCII
        {"en-aaaaaaaa-bbbbbbbb-cccccccc-ddddd", true},    // 35 characters, the longest kept
        {"en-aaaaaaaa-bbbbbbbb-cccccccc-dddddd", false},  // 36
    };
    for (const TagCase& c : cases) EXPECT_EQ(IsLanguageTag(c.text), c.valid) << '"' << c.text << '"';
}

}  // namespace
}  // namespace roamlet
