// New-tour defaults.
#include "model/tour_settings.h"

#include "model/language_tag.h"
#include "model/values.h"

namespace roamlet {

// Index follows the Colours table that ColourName names: entries 2 and 4 (normal and active links)
// share one value, and index 1, 6, 7, 8 and any index outside 0 to 8 fall to the default 0.
Colour DefaultColour(int index) {
    switch (index) {
        case 0: return 0xFFFFFF;           // background: white
        case 2: case 4: return 0xFF0000;   // links: blue
        case 3: return 3368550;            // visited links
        case 5: return 10066329;           // small print: grey
        default: return 0;                 // texts: black
    }
}

std::string DefaultButtonPicture(const std::string& programFolder, int slot) {
    return JoinPath(programFolder, "Buttons/" + SlotName(slot) + " Blue Plain.gif");
}

// The two tables are indexed by text style in TextStyleName order, so style 1 (Titles) gets size
// 20 and style 1; a style outside 0 to 6 returns the FontSpec as default-constructed.
FontSpec DefaultFont(int style) {
    FontSpec font;
    static constexpr int sizes[7] = {9, 20, 14, 12, 9, 9, 7};
    static constexpr int styles[7] = {0, 1, 1, 1, 0, 2, 0};
    if (style >= 0 && style < 7) {
        font.Size = sizes[style];
        font.Style = styles[style];
    }
    return font;
}

// at() throws std::out_of_range when index is past the end of Features. Feature 1 alone gets
// position 1 and keeps its page choice; every other feature goes to position 0 on all pages.
void ResetFeature(TourSettings& settings, int index) {
    ExtraFeature& feature = settings.Features.at(static_cast<size_t>(index));
    feature.FeatureCode.clear();
    feature.FeaturePosition = index == 1 ? 1 : 0;
    feature.FeatureDistribution = 3;
    if (index != 1) {
        feature.FeatureAllPages = true;
        feature.FeaturePages.clear();
    }
}

void ResetCompileOptions(TourSettings& settings) { settings.Compile = CompileOptions{}; }

void ResetTourValues(Tour& tour, const std::string& programFolder) {
    TourSettings& s = tour.Settings;
    s.TourName = "My Virtual Tour";
    s.SmallPrintItems = 15;
    s.PicturePosition = 2;
    s.CaptionPosition = 3;
    s.PageSpacing = 2;
    s.NavigationType = 1;
    s.Panoramas = true;

    // Nine colours, four button slots and seven font styles: the same counts that ColourName,
    // SlotName and TextStyleName accept.
    for (int i = 0; i < 9; ++i) s.Colours[static_cast<size_t>(i)] = DefaultColour(i);
    for (int slot = 0; slot < 4; ++slot)
        s.ButtonPicture[static_cast<size_t>(slot)] = DefaultButtonPicture(programFolder, slot);
    for (int style = 0; style < 7; ++style) s.Fonts[static_cast<size_t>(style)] = DefaultFont(style);
    s.DistanceSmallUnit = 0;
    s.DistanceLargeUnit = 3;

    // The parsers only OR bits into a report and never clear them, so the report starts from zero
    // here.
    tour.LoadReport = 0;
    for (int i = 0; i < 5; ++i) ResetFeature(s, i);

    // The details and items of the previous tour go. (Before the first tour
    // is set up they are already empty, so this is done every time.)
    for (Text* text : {&s.TourLogo, &s.Catchphrase, &s.TourKeywords, &s.TourDescription, &s.AuthorName,
                       &s.AuthorHomePage, &s.AuthorEmail, &s.MapCredits, &s.Acknowledgements, &s.AreaName,
                       &s.RegionMap, &s.RegionDescription, &s.Transport[0], &s.Transport[1], &s.Transport[2],
                       &s.Transport[3], &s.SmallPrintText, &s.CdIntroduction, &s.CdTerms, &s.BackgroundImage})
        text->clear();
    s.BackgroundFixed = false;
    s.ShowDistances = false;
    s.BritishSpelling = false;
    s.PhonePages = false;   // StartBlankTour turns them on for a tour the author starts
    s.PageLanguage = DefaultPageLanguage;
    tour.Locations.clear();
    tour.Levels.clear();
    tour.Links.clear();
    tour.InfoPages.clear();
    tour.Businesses.clear();

    // Compile options go back to a value-initialised CompileOptions, the same as
    // ResetCompileOptions does when called alone.
    ResetCompileOptions(s);

    s.SnapToGrid = true;
    s.ShowGrid = false;
    s.GridHLines = 50;
    s.GridVLines = 50;
}


}  // namespace roamlet
