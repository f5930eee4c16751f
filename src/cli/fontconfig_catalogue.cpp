/*
 * Answers FamilyOf by asking fontconfig, and caches each answer in known_ under the lower-case
 * typeface name, so the library is asked once per name. The typeface is converted from CP1252 to
 * UTF-8 and matched with FcFontMatch. It counts as installed only if the match lists that same
 * family name, ignoring case. An installed font is classed as monospace by its spacing. Otherwise
 * it is classed by the first generic alias (serif, sans-serif, cursive, fantasy) that lists it
 * after substitution, or else by words in its name.
 */
#include "cli/fontconfig_catalogue.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "model/cp1252.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Lets unique_ptr release fontconfig patterns with FcPatternDestroy on every return path.
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Utf8(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// The family names a pattern lists, after the configuration's substitutions.
std::vector<std::string> SubstitutedFamilies(const char* family) {
    std::vector<std::string> names;
    Pattern pattern(FcPatternCreate());
    // If the pattern cannot be created, the list is empty, so that generic alias claims no font.
    if (!pattern) return names;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
        names.push_back(ToLower(reinterpret_cast<const char*>(name)));
    return names;
}

bool Listed(const std::vector<std::string>& names, const std::string& lowerFamily) {
    for (const auto& n : names)
        if (n == lowerFamily) return true;
    return false;
}

// The words are checked in order, so a name containing both "mono" and "sans" is monospace, and
// "sans serif" counts as sans-serif before the serif test is reached.
int GuessFromName(const std::string& lowerFamily) {
    auto has = [&](std::string_view word) { return lowerFamily.find(word) != std::string::npos; };
    if (has("mono") || has("courier") || has("console")) return FamilyMonospace;
    if (has("sans") || has("gothic") || has("arial") || has("helvet")) return FamilySansSerif;
    if (has("serif") || has("roman") || has("times")) return FamilySerif;
    if (has("script") || has("hand")) return FamilyCursive;
    return FamilyUnknown;
}

}  // namespace

int FontconfigCatalogue::FamilyOf(const std::string& typeface) const {
    if (typeface.empty()) return FamilyUnknown;
    const std::string lower = ToLower(typeface);
    // The cache is keyed by the lowered CP1252 text and also stores FamilyUnknown, including when
    // FcInit fails, so a font that is missing is not looked up again.
    if (auto it = known_.find(lower); it != known_.end()) return it->second;
    int family = FamilyUnknown;
    if (FcInit()) {
        const std::string utf8 = Cp1252ToUtf8(typeface);
        Pattern pattern(FcPatternCreate());
        FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(utf8));
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
        bool installed = false;
        FcChar8* name = nullptr;
        const std::string lowerUtf8 = ToLower(utf8);
        // A font may list several family names; any one equal to the requested name marks it
        // installed. Otherwise fontconfig matched a substitute and the result stays unknown.
        for (int i = 0; match && FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
            installed = installed || ToLower(reinterpret_cast<const char*>(name)) == lowerUtf8;
        if (installed) {
            int spacing = 0;
            if (FcPatternGetInteger(match.get(), FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO) {
                family = FamilyMonospace;
            } else {
                static const std::array<std::pair<const char*, int>, 4> kGeneric{
                    {{"serif", FamilySerif}, {"sans-serif", FamilySansSerif}, {"cursive", FamilyCursive},
                     {"fantasy", FamilyFantasy}}};
                for (const auto& [generic, code] : kGeneric) {
                    if (Listed(SubstitutedFamilies(generic), lowerUtf8)) {
                        family = code;
                        break;
                    }
                }
                if (family == FamilyUnknown) family = GuessFromName(lowerUtf8);
            }
        }
    }
    known_[lower] = family;
    return family;
}

}  // namespace roamlet
