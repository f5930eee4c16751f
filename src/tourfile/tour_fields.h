// The text fields of the tour file's groups: element name, field, read limit
// and forbidden characters, in the order the writer writes them. The reader
// and the writer share these tables, so a field is named in one place.
#pragma once

#include <span>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

// When the writer writes a field.
enum class WhenWritten { IfSet, Always };

template <typename Record>
struct TextField {
    std::string_view Name;
    Text& (*Field)(Record&);
    int Limit;
    std::string_view Forbidden;
    WhenWritten When = WhenWritten::IfSet;
    // The value of a tour that has none: IfSet writes only other values.
    std::string_view Default = {};
    // The form a value read must have; one without keeps the value before
    // and raises ReportWrongType. Null: any text.
    bool (*HasForm)(std::string_view) = nullptr;

    const Text& Get(const Record& record) const { return Field(const_cast<Record&>(record)); }
    bool IsSet(const Record& record) const { return Get(record) != Default; }
};

namespace fields {

// Tour details groups.
std::span<const TextField<TourSettings>> TourInfo();
std::span<const TextField<TourSettings>> Author();
std::span<const TextField<TourSettings>> Region();
std::span<const TextField<TourSettings>> Transport();   // ROAD, RAIL, AIR, SEA
std::span<const TextField<TourSettings>> Cd();
std::span<const TextField<TourSettings>> SmallPrintText();
std::span<const TextField<TourSettings>> BackgroundImage();
std::span<const TextField<TourSettings>> Buttons();     // LEFT, RIGHT, FORWARD, BACK
std::span<const TextField<TourSettings>> CompilerFolder();
std::span<const TextField<TourSettings>> CompilerFiles();   // HOMEPAGE, INTROPAGE, PAGEEXT
std::span<const TextField<TourSettings>> CompilerIgnore();

// Items.
std::span<const TextField<TourLevel>> Level();
std::span<const TextField<TourLocation>> LocationHead();   // NAME
std::span<const TextField<TourLocation>> LocationTexts();  // DESCRIPTION, KEYWORDS
std::span<const TextField<TourLocation>> LocationSound();
std::span<const TextField<TourScene>> Scene();
std::span<const TextField<TourInfoPage>> InfoPage();       // NAME .. SOUND
std::span<const TextField<TourLink>> Link();               // NAME, TARGET
std::span<const TextField<TourBusiness>> BusinessHead();   // NAME
std::span<const TextField<TourBusiness>> BusinessTexts();  // LOGO .. DESCRIPTION
std::span<const TextField<TourBusiness>> BusinessTail();   // ILLUSTRATION .. HOMEPAGE

}  // namespace fields

// What reading keeps of `field`, a field of `record`: the longest value
// (the size of its limit in the tables above) and the characters it drops;
// a limit of 0 when no table holds that field.
struct FileRule {
    int Limit = 0;
    std::string_view Forbidden;
};
FileRule FileRuleOf(const TourSettings& record, const Text& field);
FileRule FileRuleOf(const TourLevel& record, const Text& field);
FileRule FileRuleOf(const TourLocation& record, const Text& field);
FileRule FileRuleOf(const TourScene& record, const Text& field);
FileRule FileRuleOf(const TourInfoPage& record, const Text& field);
FileRule FileRuleOf(const TourLink& record, const Text& field);
FileRule FileRuleOf(const TourBusiness& record, const Text& field);

// Read limits of the values that are not in the tables above.
inline constexpr int FeatureCodeLimit = -8000;
inline constexpr int PageNameLimit = -100;
inline constexpr int ConnectionLimit = -116;
inline constexpr int FontFaceLimit = -1000;
inline constexpr int BusinessLocationLimit = -100;
inline constexpr int PageExtensionLimit = 7;
inline constexpr int TourNameLimit = 100;

// Element names of the scene groups (by Facing) and of the connection
// slots and button pictures (by ConnectionSlot).
inline constexpr std::string_view FacingElement[8] = {"NORTH", "NORTHEAST", "EAST", "SOUTHEAST",
                                                      "SOUTH", "SOUTHWEST", "WEST", "NORTHWEST"};
inline constexpr std::string_view FacingShortElement[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
inline constexpr std::string_view SlotElement[4] = {"LEFT", "RIGHT", "FORWARD", "BACK"};
inline constexpr std::string_view ColourElement[9] = {"BACKGROUND", "TEXT",   "LINK",     "VLINK",   "ALINK",
                                                      "SMALLPRINT", "TITLES", "SUBHEADS", "CAPTIONS"};
// The font groups of text types 1 to 6 (index 0 unused).
inline constexpr std::string_view FontElement[7] = {"", "TITLES", "LSUBHEADS", "SSUBHEADS",
                                                    "MENUS", "CAPTIONS", "SMALLPRINT"};
inline constexpr std::string_view AutoLinkFromElement[4] = {"LOCATIONS", "INFOPAGES", "BUSINESSES", "OTHER"};
inline constexpr std::string_view AutoLinkToElement[4] = {"LOCATIONS", "INFOPAGES", "BUSINESSES", "EXTERNAL"};
inline constexpr std::string_view FeatureElement[5] = {"BANNER", "COUNTER", "XFEATURE", "XFEATURE", "XFEATURE"};

}  // namespace roamlet
