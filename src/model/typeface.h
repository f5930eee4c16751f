// Typeface names as tours hold them.
#pragma once

#include <string_view>

namespace roamlet {

// The family name of a typeface: without a trailing foundry tag, as font
// lists name a family that several foundries make ("C059 [UKWN]" is "C059").
std::string_view TypefaceFamily(std::string_view face);

}  // namespace roamlet
