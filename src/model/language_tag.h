// The language of the pages: the form of a language tag ("en", "en-GB",
// "zh-Hant-TW") and the length of the longest the tour keeps. The tour
// details dialog, the property panel and the tour file reader all check
// against these.
#pragma once

#include <string_view>

namespace roamlet {

// The language tag of a tour that names none.
inline constexpr std::string_view DefaultPageLanguage = "en";
// The longest language tag kept, in characters.
inline constexpr int PageLanguageLimit = 35;

// True for subtags of 1 to 8 ASCII letters or digits separated by "-",
// the first one 2 or 3 letters, or 5 to 8 letters, and no longer than
// PageLanguageLimit in all.
bool IsLanguageTag(std::string_view text);

}  // namespace roamlet
