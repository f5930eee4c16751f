// Small pure helpers shared by the whole program: counted phrases, distance
// texts, tolerant number and yes/no parsing, number entry, unit factors,
// list, text and path utilities and the name tables.
//
// Number texts always use "," for grouping and "." for decimals. Parsers
// raise LoadReport bits into *report when it is given.
#pragma once

#include <string>
#include <string_view>

namespace roamlet {

// ---- counted phrases and distances
std::string FormatCount(double n, std::string_view tmpl = {}, double total = 0);
std::string FormatDistance(double d, int unit, bool british);

// ---- parsing (never fails: bad values give the default and raise a bit)
double ParseNumber(std::string_view text, double def, double minimum, double maximum,
                   unsigned* report = nullptr);
bool ParseYesNo(std::string_view text, bool def, unsigned* report = nullptr);
// True when the text is a number (spaces, sign, digits, point, exponent).
bool IsNumber(std::string_view text, double* value = nullptr);
// Nearest integer, a half going to the even neighbour.
int RoundHalfEven(double value);

// The number in plain form ("1234.5", "-3"): no grouping, "." decimals,
// the shortest text that reads back as the same value.
std::string FormatPlainNumber(double value);

// ---- number entry: the logic of a number box losing the focus.
// Removes ",", clamps, and writes the plain number back into text. Returns
// false when the text is not a number (the caller shows "Please enter a
// number." and keeps the focus in the box).
bool EnterNumberText(std::string& text, double minimum, double maximum, bool decimalsAllowed);

// ---- units
double UnitFactor(int unit);                 // metres per DistanceUnit
double ClampToUnit(double value, int unit);  // held between 1 m and 1e15 m

// ---- lists and texts
// The tidying of a text box losing the focus: trimmed, carriage-return and
// line-feed pairs removed from both ends, and surrounding double quotes
// dropped from a text longer than two characters.
void TidyFieldText(std::string& text);
std::string NaturalList(std::string_view items, std::string_view conjunction);
std::string BitNames(unsigned bits, std::string_view names, std::string_view emptyText,
                     std::string_view separator);
std::string ListField(int n, std::string_view items, int first = 1);
void AddToList(std::string& list, std::string_view item, std::string_view separator);
// Splits at the first (or last) separator; both parts trimmed. When absent,
// the trimmed text goes to the left (keep 0), right (1) or both (2) parts.
bool SplitAt(std::string_view text, std::string_view separator, bool fromEnd, int keep,
             std::string& left, std::string& right);
bool ContainsAnyOf(std::string_view text, std::string_view characters);
// True when one of the entries of `list` (between separators) is `entry`,
// without regard to case.
bool ListHasEntry(std::string_view list, std::string_view separator, std::string_view entry);
std::string Capitalise(std::string_view text);
std::string Shorten(std::string_view text, int length);
bool IsAnsiLetter(unsigned char c);
bool IsWholeWord(std::string_view text, size_t start, size_t length);
std::string Trim(std::string_view text);
std::string ToLower(std::string_view text);   // Windows-1252 aware
std::string ToUpper(std::string_view text);   // Windows-1252 aware
bool EqualsNoCase(std::string_view a, std::string_view b);

// ---- paths ("/" and "\" both separate when splitting; "/" when joining)
std::string JoinPath(std::string_view folder, std::string_view name);
void SplitPath(std::string_view path, std::string& folder, std::string& name);
std::string FolderOf(std::string_view path);
std::string FileNameOf(std::string_view path);

// ---- name tables
std::string FacingName(int facing);        // "North" .. "Northwest", else ""
std::string FacingShortName(int facing);   // "n" .. "nw", else ""
std::string SlotName(int slot);            // "Left", "Right", "Forward", "Back"
std::string BusinessCategoryName(int type);
std::string TextStyleName(int style);      // "Normal text" .. "Smallprint"
int TextStyleColour(int style);            // index into Colours
std::string ColourName(int index);         // "Background" .. "Captions", by index into Colours
std::string DistanceUnitTemplate(int unit, bool british);

}  // namespace roamlet
