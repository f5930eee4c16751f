/*
 * Defines a table of text fields for each tour group and item type, handed out as spans over
 * static arrays through the fields accessors. Each entry pairs an element name with a function
 * that returns a reference to the field inside a record. The reader writes through that reference,
 * and FileRuleOf compares its address with a given field's address. FileRuleOf searches every
 * table of a record's type and reports the read limit and the forbidden characters of the entry
 * that yields that field.
 */
#include "tourfile/tour_fields.h"

#include <cstdlib>

#include "model/language_tag.h"
#include "tourfile/value_decoding.h"

namespace roamlet::fields {

namespace {

using S = TourSettings;
// Shorthand for entries the writer writes even when they hold their default.
constexpr auto Always = WhenWritten::Always;

// Builds a captureless lambda, which converts to TextField's plain function pointer. The
// expression may be a member path or an indexed element, as in Compile.OutputFolder or
// Transport[0]. The macro is undefined once the tables are done.
#define ROAMLET_FIELD(Record, expr) [](Record& r) -> Text& { return r.expr; }

// PAGELANGUAGE is written only when it differs from DefaultPageLanguage. A value read for it must
// pass IsLanguageTag, or the previous value stays. The sign of a Limit is handed to the reader as
// it stands, and FileRuleOf reports only its size, so -1000 gives 1000.
constexpr TextField<S> kTourInfo[] = {
    {"NAME", ROAMLET_FIELD(S, TourName), TourNameLimit, forbidden::N},
    {"LOGO", ROAMLET_FIELD(S, TourLogo), -1000, forbidden::N},
    {"CATCHPHRASE", ROAMLET_FIELD(S, Catchphrase), 200, forbidden::B},
    {"KEYWORDS", ROAMLET_FIELD(S, TourKeywords), 2000, forbidden::N},
    {"DESCRIPTION", ROAMLET_FIELD(S, TourDescription), 32000, forbidden::None},
    {"PAGELANGUAGE", ROAMLET_FIELD(S, PageLanguage), -PageLanguageLimit, forbidden::X, WhenWritten::IfSet,
     DefaultPageLanguage, IsLanguageTag},
};
constexpr TextField<S> kAuthor[] = {
    {"NAME", ROAMLET_FIELD(S, AuthorName), 100, forbidden::N},
    {"HOMEPAGE", ROAMLET_FIELD(S, AuthorHomePage), -1000, forbidden::N},
    {"EMAIL", ROAMLET_FIELD(S, AuthorEmail), -1000, forbidden::A},
    {"MAP", ROAMLET_FIELD(S, MapCredits), 200, forbidden::None},
    {"ACKNOWLEDGEMENTS", ROAMLET_FIELD(S, Acknowledgements), 32000, forbidden::None},
};
constexpr TextField<S> kRegion[] = {
    {"NAME", ROAMLET_FIELD(S, AreaName), 100, forbidden::N},
    {"MAP", ROAMLET_FIELD(S, RegionMap), -1000, forbidden::N},
    {"INFO", ROAMLET_FIELD(S, RegionDescription), 32000, forbidden::B},
};
// The element order differs from the array order: AIR fills Transport[3] and SEA fills
// Transport[2]. The writer therefore writes AIR, the fourth slot, before SEA, the third.
constexpr TextField<S> kTransport[] = {
    {"ROAD", ROAMLET_FIELD(S, Transport[0]), 32000, forbidden::B},
    {"RAIL", ROAMLET_FIELD(S, Transport[1]), 32000, forbidden::B},
    {"AIR", ROAMLET_FIELD(S, Transport[3]), 32000, forbidden::B},
    {"SEA", ROAMLET_FIELD(S, Transport[2]), 32000, forbidden::B},
};
constexpr TextField<S> kCd[] = {
    {"INTRO", ROAMLET_FIELD(S, CdIntroduction), 32000, forbidden::None},
    {"TERMS", ROAMLET_FIELD(S, CdTerms), 32000, forbidden::None},
};
constexpr TextField<S> kSmallPrintText[] = {
    {"TEXT", ROAMLET_FIELD(S, SmallPrintText), 32000, forbidden::None},
};
constexpr TextField<S> kBackgroundImage[] = {
    {"IMAGE", ROAMLET_FIELD(S, BackgroundImage), -1000, forbidden::N},
};
// Button pictures follow the slot order of SlotElement: LEFT, RIGHT, FORWARD, BACK map to indexes
// 0 to 3.
constexpr TextField<S> kButtons[] = {
    {"LEFT", ROAMLET_FIELD(S, ButtonPicture[0]), -1000, forbidden::N},
    {"RIGHT", ROAMLET_FIELD(S, ButtonPicture[1]), -1000, forbidden::N},
    {"FORWARD", ROAMLET_FIELD(S, ButtonPicture[2]), -1000, forbidden::N},
    {"BACK", ROAMLET_FIELD(S, ButtonPicture[3]), -1000, forbidden::N},
};
constexpr TextField<S> kCompilerFolder[] = {
    {"FOLDER", ROAMLET_FIELD(S, Compile.OutputFolder), -1000, forbidden::N},
};
// All three are written even when empty. ReadCompiler fills empty names and extensions after its
// group is read, and PageExtensionLimit is the same limit it uses to cut an extension after adding
// the dot.
constexpr TextField<S> kCompilerFiles[] = {
    {"HOMEPAGE", ROAMLET_FIELD(S, Compile.HomePageFile), 40, forbidden::F, Always},
    {"INTROPAGE", ROAMLET_FIELD(S, Compile.IntroPageFile), 40, forbidden::F, Always},
    {"PAGEEXT", ROAMLET_FIELD(S, Compile.PageExtension), PageExtensionLimit, forbidden::X, Always},
};
constexpr TextField<S> kCompilerIgnore[] = {
    {"AUTOLINKIGNORE", ROAMLET_FIELD(S, Compile.AutoLinkIgnore), 2000, forbidden::N},
};

// Names of levels, locations, info pages, links and businesses are marked Always, so an item's
// NAME element is written even when it is empty.
constexpr TextField<TourLevel> kLevel[] = {
    {"NAME", ROAMLET_FIELD(TourLevel, Name), 100, forbidden::N, Always},
    {"MAP", ROAMLET_FIELD(TourLevel, Map), -1000, forbidden::N},
};
// A location's fields sit in three tables, and a business's in three more. Each table can be
// passed to ReadText on its own, and FileRuleOf searches all the tables of the type.
constexpr TextField<TourLocation> kLocationHead[] = {
    {"NAME", ROAMLET_FIELD(TourLocation, Name), 100, forbidden::N, Always},
};
constexpr TextField<TourLocation> kLocationTexts[] = {
    {"DESCRIPTION", ROAMLET_FIELD(TourLocation, Description), 32000, forbidden::None},
    {"KEYWORDS", ROAMLET_FIELD(TourLocation, Keywords), 2000, forbidden::N},
};
constexpr TextField<TourLocation> kLocationSound[] = {
    {"SOUND", ROAMLET_FIELD(TourLocation, SoundName), -1000, forbidden::N},
};
constexpr TextField<TourScene> kScene[] = {
    {"PHOTO", ROAMLET_FIELD(TourScene, ScenePhoto), -1000, forbidden::N},
    {"PHOTOAUTHOR", ROAMLET_FIELD(TourScene, ScenePhotoAuthor), 100, forbidden::N},
    {"PHOTOHOMEPAGE", ROAMLET_FIELD(TourScene, ScenePhotoHomePage), -1000, forbidden::A},
    {"INFO", ROAMLET_FIELD(TourScene, SceneInfo), 32000, forbidden::None},
    {"FACING", ROAMLET_FIELD(TourScene, SceneFacing), 200, forbidden::B},
};
constexpr TextField<TourInfoPage> kInfoPage[] = {
    {"NAME", ROAMLET_FIELD(TourInfoPage, Name), 100, forbidden::N, Always},
    {"ILLUSTRATION", ROAMLET_FIELD(TourInfoPage, Illustration), -1000, forbidden::N},
    {"ILLUSTRATIONCAPTION", ROAMLET_FIELD(TourInfoPage, IllustrationCaption), 200, forbidden::B},
    {"ILLUSTRATIONAUTHOR", ROAMLET_FIELD(TourInfoPage, IllustrationAuthor), 100, forbidden::N},
    {"ILLUSTRATIONHOMEPAGE", ROAMLET_FIELD(TourInfoPage, IllustrationHomePage), -1000, forbidden::A},
    {"KEYWORDS", ROAMLET_FIELD(TourInfoPage, Keywords), 2000, forbidden::N},
    {"INFO", ROAMLET_FIELD(TourInfoPage, Info), 32000, forbidden::None},
    {"SOUND", ROAMLET_FIELD(TourInfoPage, SoundName), -1000, forbidden::N},
};
constexpr TextField<TourLink> kLink[] = {
    {"NAME", ROAMLET_FIELD(TourLink, Name), 100, forbidden::N, Always},
    {"TARGET", ROAMLET_FIELD(TourLink, Target), -1000, forbidden::B, Always},
};
constexpr TextField<TourBusiness> kBusinessHead[] = {
    {"NAME", ROAMLET_FIELD(TourBusiness, Name), 100, forbidden::N, Always},
};
constexpr TextField<TourBusiness> kBusinessTexts[] = {
    {"LOGO", ROAMLET_FIELD(TourBusiness, Logo), -1000, forbidden::N},
    {"KEYWORDS", ROAMLET_FIELD(TourBusiness, Keywords), 2000, forbidden::N},
    {"SHORTINFO", ROAMLET_FIELD(TourBusiness, ShortInfo), 200, forbidden::B},
    {"DESCRIPTION", ROAMLET_FIELD(TourBusiness, Description), 32000, forbidden::None},
};
constexpr TextField<TourBusiness> kBusinessTail[] = {
    {"ILLUSTRATION", ROAMLET_FIELD(TourBusiness, Illustration), -1000, forbidden::N},
    {"ILLUSTRATIONCAPTION", ROAMLET_FIELD(TourBusiness, IllustrationCaption), 200, forbidden::B},
    {"ILLUSTRATIONAUTHOR", ROAMLET_FIELD(TourBusiness, IllustrationAuthor), 100, forbidden::N},
    {"ILLUSTRATIONHOMEPAGE", ROAMLET_FIELD(TourBusiness, IllustrationHomePage), -1000, forbidden::A},
    {"ADDRESS", ROAMLET_FIELD(TourBusiness, Address), 400, forbidden::None},
    {"TEL", ROAMLET_FIELD(TourBusiness, Telephone), 50, forbidden::B},
    {"FAX", ROAMLET_FIELD(TourBusiness, Fax), 50, forbidden::B},
    {"EMAIL", ROAMLET_FIELD(TourBusiness, Email), -1000, forbidden::N},
    {"HOMEPAGE", ROAMLET_FIELD(TourBusiness, HomePage), -1000, forbidden::N},
};

#undef ROAMLET_FIELD

}  // namespace

// Each accessor returns a span over a namespace-scope constexpr array, so the span stays valid for
// the whole run.
std::span<const TextField<TourSettings>> TourInfo() { return kTourInfo; }
std::span<const TextField<TourSettings>> Author() { return kAuthor; }
std::span<const TextField<TourSettings>> Region() { return kRegion; }
std::span<const TextField<TourSettings>> Transport() { return kTransport; }
std::span<const TextField<TourSettings>> Cd() { return kCd; }
std::span<const TextField<TourSettings>> SmallPrintText() { return kSmallPrintText; }
std::span<const TextField<TourSettings>> BackgroundImage() { return kBackgroundImage; }
std::span<const TextField<TourSettings>> Buttons() { return kButtons; }
std::span<const TextField<TourSettings>> CompilerFolder() { return kCompilerFolder; }
std::span<const TextField<TourSettings>> CompilerFiles() { return kCompilerFiles; }
std::span<const TextField<TourSettings>> CompilerIgnore() { return kCompilerIgnore; }
std::span<const TextField<TourLevel>> Level() { return kLevel; }
std::span<const TextField<TourLocation>> LocationHead() { return kLocationHead; }
std::span<const TextField<TourLocation>> LocationTexts() { return kLocationTexts; }
std::span<const TextField<TourLocation>> LocationSound() { return kLocationSound; }
std::span<const TextField<TourScene>> Scene() { return kScene; }
std::span<const TextField<TourInfoPage>> InfoPage() { return kInfoPage; }
std::span<const TextField<TourLink>> Link() { return kLink; }
std::span<const TextField<TourBusiness>> BusinessHead() { return kBusinessHead; }
std::span<const TextField<TourBusiness>> BusinessTexts() { return kBusinessTexts; }
std::span<const TextField<TourBusiness>> BusinessTail() { return kBusinessTail; }

}  // namespace roamlet::fields

namespace roamlet {

namespace {

// Calls look once for each table, in argument order, through the fold expression. An entry matches
// only when the reference it yields for record has the same address as field, so field must belong
// to this very record and not to a copy. A later match overwrites an earlier one. A field found in
// no table leaves the default FileRule, whose limit is 0.
template <typename Record, typename... Tables>
FileRule RuleIn(const Record& record, const Text& field, Tables... tables) {
    FileRule found;
    const auto look = [&](std::span<const TextField<Record>> table) {
        for (const TextField<Record>& entry : table)
            if (&entry.Get(record) == &field) found = {std::abs(entry.Limit), entry.Forbidden};
    };
    (look(tables), ...);
    return found;
}

}  // namespace

using namespace fields;

// Example: FileRuleOf(s, s.Compile.PageExtension) matches PAGEEXT in the compiler file table and
// returns {7, forbidden::X}. Given s.AuthorEmail it returns {1000, forbidden::A}.
FileRule FileRuleOf(const TourSettings& record, const Text& field) {
    return RuleIn(record, field, TourInfo(), Author(), Region(), Transport(), Cd(), SmallPrintText(),
                   BackgroundImage(), Buttons(), CompilerFolder(), CompilerFiles(), CompilerIgnore());
}
FileRule FileRuleOf(const TourLevel& record, const Text& field) { return RuleIn(record, field, Level()); }
FileRule FileRuleOf(const TourLocation& record, const Text& field) {
    return RuleIn(record, field, LocationHead(), LocationTexts(), LocationSound());
}
FileRule FileRuleOf(const TourScene& record, const Text& field) { return RuleIn(record, field, Scene()); }
FileRule FileRuleOf(const TourInfoPage& record, const Text& field) { return RuleIn(record, field, InfoPage()); }
FileRule FileRuleOf(const TourLink& record, const Text& field) { return RuleIn(record, field, Link()); }
FileRule FileRuleOf(const TourBusiness& record, const Text& field) {
    return RuleIn(record, field, BusinessHead(), BusinessTexts(), BusinessTail());
}

}  // namespace roamlet
