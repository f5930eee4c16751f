// Every text the author types into a tour, in one fixed order: the tour's
// own texts ("other places"), then the locations with their scenes, the
// information pages, the businesses and the links. Find and replace walk
// them; each one is a text field of the field catalogue, named by its
// FieldId, which gives its text, its type of information, the place it
// describes, the item key of its editor and its length limit.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "app/document/field_catalogue.h"
#include "model/tour.h"

namespace roamlet {

// Parts of the tour, in the order of the search dialog's boxes.
enum class TourPart : int { Locations = 0, InfoPages, Links, Businesses, Other };
inline constexpr int TourPartCount = 5;

// Types of information.
enum TextType : int { TypeName = 0, TypeText, TypeHtml, TypeKeywords, TypeFile, TypeAddress };
inline constexpr int TextTypeCount = 6;

Text& FieldText(Tour& tour, const FieldId& field);
const Text& FieldText(const Tour& tour, const FieldId& field);
TextType FieldType(const FieldId& field);
// The field's own length limit, 0 when only its type's limit applies.
int FieldLimit(const FieldId& field);
// The limit a replacement keeps to: the field's own, else its type's.
int FieldLengthLimit(const FieldId& field);
// The place text ("Description of Harbour", "Photo of Pier, facing North").
std::string FieldPlace(const Tour& tour, const FieldId& field);
// The item's name field or the tour's name: a replacement there renames.
bool IsNameField(const FieldId& field);
// A level's map picture.
bool IsLevelMapField(const FieldId& field);

// The characters a replacement of the type may not hold.
std::string_view ForbiddenCharacters(TextType type);

// Calls `visit` for each field of the chosen parts in order; stops when it
// returns false. Returns false when stopped.
bool ForEachTextField(const Tour& tour, const std::array<bool, TourPartCount>& parts,
                      const std::function<bool(const FieldId&)>& visit);

}  // namespace roamlet
