// The generic families the font catalogue gives typefaces. The answers for
// well-known typefaces come from the font configuration's rules, whichever
// fonts are installed on the machine.
#include "fonts/fontconfig_catalogue.h"

#include <gtest/gtest.h>

namespace roamlet {
namespace {

TEST(FontconfigCatalogue, KnownTypefacesGetTheirGenericFamilyInstalledOrNot) {
    struct Case {
        const char* typeface;
        int family;
    };
    const Case cases[] = {
        {"Verdana", FamilySansSerif},         {"verdana", FamilySansSerif},
        {"Tahoma", FamilySansSerif},          {"Arial", FamilySansSerif},
        {"Georgia", FamilySerif},             {"Times New Roman", FamilySerif},
        {"Courier New", FamilyMonospace},     {"Comic Sans MS", FamilyCursive},
        {"Impact", FamilyFantasy},
    };
    FontconfigCatalogue fonts;
    for (const Case& k : cases) EXPECT_EQ(fonts.FamilyOf(k.typeface), k.family) << k.typeface;
}

TEST(FontconfigCatalogue, UnknownTypefacesGetNoFamily) {
    // The configuration's last resort (sans-serif for any family without
    // one) is not knowledge of the typeface.
    FontconfigCatalogue fonts;
    for (const char* typeface : {"", "Roamlet Imaginary Face", "Qwertyuiop"})
        EXPECT_EQ(fonts.FamilyOf(typeface), FamilyUnknown) << typeface;
}

}  // namespace
}  // namespace roamlet
