// Every text the author types into a tour, in one fixed order: the tour's
// own texts ("other places"), then the locations with their scenes, the
// information pages, the businesses and the links. Find and replace walk
// them; each one is named by a TextField, which gives its text, its type of
// information, the place it describes, the item key of its editor and its
// length limit.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

// Parts of the tour, in the order of the search dialog's boxes.
enum class TourPart : int { Locations = 0, InfoPages, Links, Businesses, Other };
inline constexpr int TourPartCount = 5;

// Types of information.
enum TextType : int { TypeName = 0, TypeText, TypeHtml, TypeKeywords, TypeFile, TypeAddress };
inline constexpr int TextTypeCount = 6;

// Where a field lives: the tour-wide texts and levels, or one kind of item.
enum class FieldArea : int { Settings, Level, Location, Scene, InfoPage, Business, Link };

struct TextField {
    FieldArea Area = FieldArea::Settings;
    int Row = 0;      // the field within its area
    int Number = 0;   // the item's 1-based number (0 for settings)
    int Index = 0;    // the facing of a scene, or the entry of a repeated setting
    bool operator==(const TextField&) const = default;
};

Text& FieldText(Tour& tour, const TextField& field);
const Text& FieldText(const Tour& tour, const TextField& field);
TextType FieldType(const TextField& field);
// The field's own length limit, 0 when only its type's limit applies.
int FieldLimit(const TextField& field);
// The limit a replacement keeps to: the field's own, else its type's.
int FieldLengthLimit(const TextField& field);
// The place text ("Description of Harbour", "Photo of Pier, facing North").
std::string FieldPlace(const Tour& tour, const TextField& field);
// The key of the editor that shows the field ("D2", "S35", "B31").
std::string FieldKey(const TextField& field);
// The item's name field or the tour's name: a replacement there renames.
bool IsNameField(const TextField& field);
// A level's map picture.
bool IsLevelMapField(const TextField& field);

// The characters a replacement of the type may not hold.
std::string_view ForbiddenCharacters(TextType type);

// Calls `visit` for each field of the chosen parts in order; stops when it
// returns false. Returns false when stopped.
bool ForEachTextField(const Tour& tour, const std::array<bool, TourPartCount>& parts,
                      const std::function<bool(const TextField&)>& visit);

}  // namespace roamlet
