// The fonts installed on this computer, as fontconfig knows them.
#pragma once

#include <map>
#include <string>

#include "compiler/font_catalogue.h"

namespace roamlet {

class FontconfigCatalogue : public FontCatalogue {
public:
    // FamilyUnknown unless fontconfig matches the typeface to a font of that
    // very family name; then the generic family fontconfig files it under
    // (monospace by its spacing, otherwise the serif, sans-serif, cursive and
    // fantasy aliases), or one guessed from the family name.
    int FamilyOf(const std::string& typeface) const override;

private:
    mutable std::map<std::string, int> known_;   // lower-case typeface -> family
};

}  // namespace roamlet
