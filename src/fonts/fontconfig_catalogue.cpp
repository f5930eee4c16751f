/*
 * Works out the generic family of a typeface (serif, sans-serif, monospace, cursive or fantasy)
 * through fontconfig. FamilyOf caches each answer by lower-case name. On its first real lookup it
 * builds a private configuration from the running configuration's files numbered 30 to 49, leaving
 * out any file whose rules alone give an unknown probe family a generic one. Those rules are tried
 * first. When they name no generic, FamilyOfInstalled asks the running configuration for an
 * installed font of exactly that family and classifies it by spacing, then alias lists, then words
 * in its name.
 */
#include "fonts/fontconfig_catalogue.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "model/cp1252.h"
#include "model/values.h"

namespace roamlet {

namespace {

// These deleters let unique_ptr free fontconfig objects on every return path.
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct StrListDeleter {
    void operator()(FcStrList* list) const { FcStrListDone(list); }
};

const FcChar8* Utf8(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

constexpr std::array<std::pair<std::string_view, int>, 5> kGenerics{{{"serif", FamilySerif},
                                                                    {"sans-serif", FamilySansSerif},
                                                                    {"monospace", FamilyMonospace},
                                                                    {"cursive", FamilyCursive},
                                                                    {"fantasy", FamilyFantasy}}};

// The family names a pattern lists, after the configuration's substitutions.
std::vector<std::string> SubstitutedFamilies(FcConfig* config, const std::string& utf8Family) {
    std::vector<std::string> names;
    // Substitution with FcMatchPattern applies the configuration's pattern edits, which add alias
    // families to the pattern. An empty list comes back if the pattern cannot be made.
    Pattern pattern(FcPatternCreate());
    if (!pattern) return names;
    FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(utf8Family));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
        names.push_back(ToLower(reinterpret_cast<const char*>(name)));
    return names;
}

// The first generic family that the configuration's rules add to the family.
int GenericFromRules(FcConfig* config, const std::string& utf8Family) {
    // Substituted names form the outer loop, so the name earliest in the substituted list decides.
    for (const std::string& name : SubstitutedFamilies(config, utf8Family))
        for (const auto& [generic, code] : kGenerics)
            if (name == generic) return code;
    return FamilyUnknown;
}

bool Listed(const std::vector<std::string>& names, const std::string& lowerFamily) {
    for (const auto& n : names)
        if (n == lowerFamily) return true;
    return false;
}

int GuessFromName(const std::string& lowerFamily) {
    auto has = [&](std::string_view word) { return lowerFamily.find(word) != std::string::npos; };
    // The checks run in this order. A name holding both "sans" and "mono" is monospace, and one
    // holding both "sans" and "serif" is sans-serif.
    if (has("mono") || has("courier") || has("console")) return FamilyMonospace;
    if (has("sans") || has("gothic") || has("arial") || has("helvet")) return FamilySansSerif;
    if (has("serif") || has("roman") || has("times")) return FamilySerif;
    if (has("script") || has("hand")) return FamilyCursive;
    return FamilyUnknown;
}

// Files of the configuration by the number they begin with: 30 to 49 hold
// family substitutions and the rules that map families to generic ones.
bool FamilyRulesFile(std::string_view path) {
    // Only the last path component counts: "45-x.conf" gives 45 and passes, while "10-x.conf" and
    // names not starting with two digits fail.
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.size() < 3 || name[0] < '0' || name[0] > '9' || name[1] < '0' || name[1] > '9') return false;
    const int number = (name[0] - '0') * 10 + (name[1] - '0');
    return number >= 30 && number <= 49;
}

// A name no rule knows, to find the rule that gives every family a generic one.
constexpr const char* kUnknownFamily = "Roamlet Unknown Typeface";

// The family rules of the running configuration, each file loaded as the
// configuration loads it, except a file that gives an unknown family a
// generic one (the last resort "sans-serif" for every family).
FcConfig* LoadFamilyRules() {
    std::unique_ptr<FcStrList, StrListDeleter> files(FcConfigGetConfigFiles(nullptr));
    if (!files) return nullptr;
    // The caller owns the returned configuration; nullptr comes back when the file list or the
    // configuration cannot be made.
    FcConfig* rules = FcConfigCreate();
    if (!rules) return nullptr;
    while (const FcChar8* file = FcStrListNext(files.get())) {
        if (!FamilyRulesFile(reinterpret_cast<const char*>(file))) continue;
        FcConfig* alone = FcConfigCreate();
        if (!alone) continue;
        // Each file is first parsed alone, silently, into a scratch configuration. A file that
        // fails there is skipped. A file whose rules alone give the probe family a generic is the
        // catch-all and is left out.
        const bool loaded = FcConfigParseAndLoad(alone, file, FcFalse);
        const bool everyFamily = loaded && GenericFromRules(alone, kUnknownFamily) != FamilyUnknown;
        FcConfigDestroy(alone);
        if (loaded && !everyFamily) FcConfigParseAndLoad(rules, file, FcFalse);
    }
    return rules;
}

// The family fontconfig files an installed font under; FamilyUnknown when
// no installed font has that very family name.
int FamilyOfInstalled(const std::string& utf8) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) return FamilyUnknown;
    FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(utf8));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // The best match may be a substitute font, so it is accepted only if one of its family names
    // equals the requested one, ignoring case.
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    bool installed = false;
    FcChar8* name = nullptr;
    const std::string lowerUtf8 = ToLower(utf8);
    for (int i = 0; match && FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
        installed = installed || ToLower(reinterpret_cast<const char*>(name)) == lowerUtf8;
    if (!installed) return FamilyUnknown;
    int spacing = 0;
    if (FcPatternGetInteger(match.get(), FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO)
        return FamilyMonospace;
    // The first alias list among serif, sans-serif, cursive and fantasy that names the family
    // decides; monospace was already settled by spacing.
    for (const auto& [generic, code] : kGenerics)
        if (code != FamilyMonospace && Listed(SubstitutedFamilies(nullptr, std::string(generic)), lowerUtf8))
            return code;
    return GuessFromName(lowerUtf8);
}

}  // namespace

void FontconfigCatalogue::ConfigDeleter::operator()(FcConfig* config) const { FcConfigDestroy(config); }

FontconfigCatalogue::FontconfigCatalogue() = default;
FontconfigCatalogue::~FontconfigCatalogue() = default;

int FontconfigCatalogue::FamilyOf(const std::string& typeface) const {
    // An empty name returns unknown and is not cached.
    if (typeface.empty()) return FamilyUnknown;
    const std::string lower = ToLower(typeface);
    if (auto it = known_.find(lower); it != known_.end()) return it->second;
    int family = FamilyUnknown;
    if (FcInit()) {
        // rulesLoaded_ is set even when loading returned nullptr, so the rules are built at most
        // once; an FcInit failure also caches unknown.
        if (!rulesLoaded_) {
            rules_.reset(LoadFamilyRules());
            rulesLoaded_ = true;
        }
        // The model holds Windows-1252 bytes, and fontconfig takes UTF-8.
        const std::string utf8 = Cp1252ToUtf8(typeface);
        if (rules_) family = GenericFromRules(rules_.get(), utf8);
        if (family == FamilyUnknown) family = FamilyOfInstalled(utf8);
    }
    known_[lower] = family;
    return family;
}

}  // namespace roamlet
