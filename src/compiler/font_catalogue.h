// What the compiler asks about the fonts installed on this computer: the
// generic family of a typeface, used to complete font-family lists in
// style sheets.
#pragma once

#include <string>

namespace roamlet {

// Generic families, as the high nibble of a pitch-and-family byte times 16.
enum FontFamilyClass : int {
    FamilyUnknown = 0,      // not installed, or no family known
    FamilySerif = 16,
    FamilySansSerif = 32,
    FamilyMonospace = 48,
    FamilyCursive = 64,
    FamilyFantasy = 80,
};

class FontCatalogue {
public:
    virtual ~FontCatalogue() = default;
    // FamilyUnknown when the typeface is not installed (under that exact
    // name, compared without regard to case) or its family is not known.
    virtual int FamilyOf(const std::string& typeface) const = 0;
};

// Knows no fonts: every typeface is FamilyUnknown.
class NoFontCatalogue : public FontCatalogue {
public:
    int FamilyOf(const std::string&) const override { return FamilyUnknown; }
};

}  // namespace roamlet
