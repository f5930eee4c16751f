// The fonts of this computer and the typefaces its font configuration
// knows, as fontconfig tells them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <fontconfig/fontconfig.h>

#include "compiler/font_catalogue.h"

namespace roamlet {

class FontconfigCatalogue : public FontCatalogue {
public:
    FontconfigCatalogue();
    ~FontconfigCatalogue() override;

    // The generic family the configuration's rules give the typeface
    // (Verdana sans-serif, Georgia serif, Courier New monospace), installed
    // or not. For a typeface the rules do not name: FamilyUnknown unless
    // fontconfig matches it to an installed font of that very family name;
    // then the family fontconfig files that font under (monospace by its
    // spacing, otherwise the serif, sans-serif, cursive and fantasy
    // aliases), or one guessed from the family name.
    int FamilyOf(const std::string& typeface) const override;

private:
    struct ConfigDeleter {
        void operator()(FcConfig* config) const;
    };
    // The configuration's rules that name the generic family of known
    // typefaces, without the rule that gives every other typeface one.
    mutable std::unique_ptr<FcConfig, ConfigDeleter> rules_;
    mutable bool rulesLoaded_ = false;
    mutable std::map<std::string, int> known_;   // lower-case typeface -> family
};

}  // namespace roamlet
