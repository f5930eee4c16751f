// The names of facings, button slots, business categories, text styles and
// distance units.
#include <array>

#include "model/values.h"
#include "model/typeface.h"

namespace roamlet {

namespace {

// A negative or too large index gives an empty string; the sign is checked before the cast to
// size_t.
template <size_t N>
std::string Lookup(const std::array<const char*, N>& names, int index) {
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)] : "";
}

}  // namespace

std::string FacingName(int facing) {
    static constexpr std::array<const char*, 8> names{"North", "Northeast", "East", "Southeast",
                                                      "South", "Southwest", "West", "Northwest"};
    return Lookup(names, facing);
}

// Same index order as FacingName, so facing 3 gives "Southeast" and "se".
std::string FacingShortName(int facing) {
    static constexpr std::array<const char*, 8> names{"n", "ne", "e", "se", "s", "sw", "w", "nw"};
    return Lookup(names, facing);
}

std::string SlotName(int slot) {
    static constexpr std::array<const char*, 4> names{"Left", "Right", "Forward", "Back"};
    return Lookup(names, slot);
}

std::string BusinessCategoryName(int type) {
    static constexpr std::array<const char*, 7> names{"Places to stay", "Places to eat",  "Things to do",
                                                      "Shopping",       "Entertainment", "Getting around",
                                                      "Local services"};
    return Lookup(names, type);
}

// The index order matches the size and style tables of DefaultFont and the mapping in
// TextStyleColour.
std::string TextStyleName(int style) {
    static constexpr std::array<const char*, 7> names{"Normal text",       "Titles",    "Large subheadings",
                                                      "Small subheadings", "Page menu", "Captions",
                                                      "Smallprint"};
    return Lookup(names, style);
}

// "C059 [UKWN]" finds " [" at 4 and gives "C059". The face is returned unchanged when it is
// shorter than 4, does not end in "]", has no " [", starts with " [" or has another "]" after the
// bracket. The result views the argument's characters.
std::string_view TypefaceFamily(std::string_view face) {
    if (face.size() < 4 || face.back() != ']') return face;
    const size_t open = face.rfind(" [");
    if (open == std::string_view::npos || open == 0 || face.find(']', open) != face.size() - 1) return face;
    return face.substr(0, open);
}

std::string ColourName(int index) {
    static constexpr std::array<const char*, 9> names{"Background",    "Main text",  "Normal links",
                                                      "Visited links", "Active links", "Smallprint",
                                                      "Titles",        "Sub-headings", "Captions"};
    return Lookup(names, index);
}

// Maps a text style to its Colours entry: Titles to 6 (Titles), both subheadings to 7, Captions to
// 8, Smallprint to 5; Normal text, Page menu and any other style use 1 (Main text).
int TextStyleColour(int style) {
    switch (style) {
        case 1: return 6;
        case 2: case 3: return 7;
        case 5: return 8;
        case 6: return 5;
        default: return 1;
    }
}

// These are templates for FormatCount; british changes only the spelling of metre, and feet is the
// one irregular plural, written with a bar.
std::string DistanceUnitTemplate(int unit, bool british) {
    const char* metre = british ? "metre{s}" : "meter{s}";
    switch (unit) {
        case 1: return "{foot|feet}";
        case 2: return "yard{s}";
        case 3: return std::string("kilo") + metre;
        case 4: return "mile{s}";
        case 5: return "nautical mile{s}";
        default: return metre;
    }
}

}  // namespace roamlet
