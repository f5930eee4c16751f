// The tour in memory: five ordered collections of items, the tour-wide
// settings and the state of the tour beside them.
//
// Every text is kept as Windows-1252 bytes in a std::string; conversion to
// Unicode happens only at the Qt boundary (see model/cp1252.h).
// Items refer to one another by 1-based position, never by pointer, so a
// Tour is a plain value: copying it makes a complete snapshot.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace roamlet {

using Text = std::string;  // Windows-1252 bytes

// Collection limits.
inline constexpr int MaxLevels = 32;
inline constexpr int MaxLocations = 999;
inline constexpr int MaxLinks = 999;
inline constexpr int MaxInfoPages = 100;
inline constexpr int MaxBusinesses = 999;

// Compass facings, 45 degree steps clockwise; 9 means "not specified".
enum Facing : int {
    North = 0, Northeast, East, Southeast, South, Southwest, West, Northwest,
    FacingNotSpecified = 9
};

// The four navigation buttons of a scene.
enum ConnectionSlot : int { SlotLeft = 0, SlotRight = 1, SlotForward = 2, SlotBack = 3 };

// Bits of LoadReport.
enum LoadReportBit : unsigned {
    ReportUnrecognised = 4,
    ReportForbidden = 8,
    ReportTooLong = 16,
    ReportOutOfRange = 32,
    ReportWrongType = 64,
    ReportIncomplete = 128,
};

struct TourLevel {
    Text Name;
    Text Map;                 // path of the map picture, "" for none
    int MapOrientation = 0;   // Facing that points to the top of the map
    double MapWidth = 1;
    double MapHeight = 1;
    int MapWidthUnits = 3;    // DistanceUnit
    int MapHeightUnits = 3;

    bool operator==(const TourLevel&) const = default;
};

// One of the eight scenes of a location (index = Facing).
struct TourScene {
    Text ScenePhoto;          // the scene exists only when this is not empty
    Text ScenePhotoAuthor;
    Text ScenePhotoHomePage;
    Text SceneInfo;
    Text SceneFacing;
    std::array<Text, 4> SceneConnectionName{};   // by ConnectionSlot
    // -1 automatic, 0 none, 10 * location + facing (facing 9 = not given).
    std::array<int, 4> SceneConnection{-1, -1, -1, -1};

    bool operator==(const TourScene&) const = default;
};

struct TourLocation {
    Text Name;
    float X = 0;              // percent of the map width, from the left
    float Y = 0;              // percent of the map height, from the top
    int Level = 0;            // 1-based level number
    Text Description;
    Text Keywords;
    Text SoundName;
    int SoundRepeats = 1;     // -1 = continuously
    int MainScene = 0;        // Facing shown first
    std::array<TourScene, 8> Scenes{};

    bool operator==(const TourLocation&) const = default;
};

struct TourLink {
    Text Name;
    Text Target;
    int LinkType = 0;         // 0 same site, 1 web site, 2 e-mail
    bool NewWindow = false;
    bool AllPages = false;
    Text Pages;               // page names separated by CR LF

    bool operator==(const TourLink&) const = default;
};

struct TourInfoPage {
    Text Name;
    Text Keywords;
    Text Info;
    Text Illustration;
    Text IllustrationCaption;
    Text IllustrationAuthor;
    Text IllustrationHomePage;
    Text SoundName;
    int SoundRepeats = 0;
    bool AllPages = false;
    Text Pages;

    bool operator==(const TourInfoPage&) const = default;
};

struct TourBusiness {
    Text Name;
    int BusinessType = 0;     // 0..6
    Text Logo;
    Text Keywords;
    Text ShortInfo;
    Text Description;
    int Location = 0;         // location number, 0 for none
    Text Illustration;
    Text IllustrationCaption;
    Text IllustrationAuthor;
    Text IllustrationHomePage;
    Text Address;
    Text Telephone;
    Text Fax;
    Text Email;
    Text HomePage;

    bool operator==(const TourBusiness&) const = default;
};

// One page feature: 0 banner, 1 counter, 2..4 extra features 1..3.
struct ExtraFeature {
    Text FeatureCode;
    int FeaturePosition = 0;      // 0..5
    int FeatureDistribution = 3;  // bit 1 web, bit 2 CD-ROM
    bool FeatureAllPages = true;
    Text FeaturePages;

    bool operator==(const ExtraFeature&) const = default;
};

// One text style: 0 Normal text, 1 Titles, 2 Large subheadings,
// 3 Small subheadings, 4 Page menu, 5 Captions, 6 Smallprint.
struct FontSpec {
    Text Face = "Arial";
    int Size = 9;        // points, 6..72
    int Style = 0;       // 1 bold, 2 italic, 4 underlined
    int Alignment = 1;   // 0 left, 1 centre, 2 right

    bool operator==(const FontSpec&) const = default;
};

struct CompileOptions {
    Text OutputFolder;
    Text HomePageFile = "index";
    Text IntroPageFile = "intro";
    Text PageExtension = ".htm";
    int CaseCode = 55;
    bool WidelySpaced = true;
    bool UseStyleSheets = true;
    int SearchListing = 2;
    bool CdVersion = false;
    int AutoLinks = 3;
    std::array<bool, 4> AutoLinkFrom{true, true, true, true};
    std::array<bool, 4> AutoLinkTo{true, true, true, true};
    int AutoLinkBasis = 3;
    Text AutoLinkIgnore;

    bool operator==(const CompileOptions&) const = default;
};

// A colour is 0x00BBGGRR: red in the low byte.
using Colour = std::uint32_t;

struct TourSettings {
    // Tour details
    Text TourName = "My Virtual Tour";
    Text TourLogo;
    Text Catchphrase;
    Text TourKeywords;
    Text TourDescription;
    Text AuthorName;
    Text AuthorHomePage;
    Text AuthorEmail;
    Text MapCredits;
    Text Acknowledgements;
    Text AreaName;
    Text RegionMap;
    Text RegionDescription;
    std::array<Text, 4> Transport{};   // 0 road, 1 rail, 2 sea, 3 air
    int SmallPrintItems = 15;
    Text SmallPrintText;
    Text CdIntroduction;
    Text CdTerms;
    Text PageLanguage = "en";   // language tag of the pages ("en", "de-CH")

    // Page features
    std::array<ExtraFeature, 5> Features{};   // the ExtraFeature array

    // Layout
    int PicturePosition = 2;
    int CaptionPosition = 3;
    int PageSpacing = 2;
    int NavigationType = 1;
    bool Panoramas = true;
    bool ShowDistances = false;
    int DistanceSmallUnit = 0;
    int DistanceLargeUnit = 3;
    bool BritishSpelling = false;
    // Pages for today's browsers, phones and screen readers; a tour file
    // without the setting keeps the classic pages, a new tour starts with it.
    bool PhonePages = false;

    // Colours and background
    std::array<Colour, 9> Colours{};   // the Colour array, see ResetTour
    Text BackgroundImage;
    bool BackgroundFixed = false;

    // Buttons (by ConnectionSlot)
    std::array<Text, 4> ButtonPicture{};

    // Fonts (by text style)
    std::array<FontSpec, 7> Fonts{};

    // Grid; SnapToGrid and ShowGrid are the live values of the main
    // window's menu checks.
    bool SnapToGrid = true;
    bool ShowGrid = false;
    int GridHLines = 50;
    int GridVLines = 50;

    CompileOptions Compile;

    bool operator==(const TourSettings&) const = default;
};

// The five collections of items.
enum class Collection : int { Levels = 0, Locations, Links, InfoPages, Businesses };
inline constexpr int CollectionCount = 5;

// The whole tour with its state. Collections are 0-based vectors; item
// numbers in the program are 1-based (item n is Locations[n - 1]).
struct Tour {
    TourSettings Settings;
    std::vector<TourLevel> Levels;
    std::vector<TourLocation> Locations;
    std::vector<TourLink> Links;
    std::vector<TourInfoPage> InfoPages;
    std::vector<TourBusiness> Businesses;

    // State kept beside the settings, not stored in the file.
    Text TourPath;               // "" while untitled
    bool TourModified = false;
    bool TourOpen = false;
    int FileFormatVersion = 0;
    unsigned LoadReport = 0;

    TourLevel& Level(int n) { return Levels.at(static_cast<size_t>(n - 1)); }
    const TourLevel& Level(int n) const { return Levels.at(static_cast<size_t>(n - 1)); }
    TourLocation& Location(int n) { return Locations.at(static_cast<size_t>(n - 1)); }
    const TourLocation& Location(int n) const { return Locations.at(static_cast<size_t>(n - 1)); }
    TourLink& Link(int n) { return Links.at(static_cast<size_t>(n - 1)); }
    const TourLink& Link(int n) const { return Links.at(static_cast<size_t>(n - 1)); }
    TourInfoPage& InfoPage(int n) { return InfoPages.at(static_cast<size_t>(n - 1)); }
    const TourInfoPage& InfoPage(int n) const { return InfoPages.at(static_cast<size_t>(n - 1)); }
    TourBusiness& Business(int n) { return Businesses.at(static_cast<size_t>(n - 1)); }
    const TourBusiness& Business(int n) const { return Businesses.at(static_cast<size_t>(n - 1)); }

    int LevelCount() const { return static_cast<int>(Levels.size()); }
    int LocationCount() const { return static_cast<int>(Locations.size()); }
    int LinkCount() const { return static_cast<int>(Links.size()); }
    int InfoPageCount() const { return static_cast<int>(InfoPages.size()); }
    int BusinessCount() const { return static_cast<int>(Businesses.size()); }
};

}  // namespace roamlet
