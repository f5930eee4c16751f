// The rules of the appearance dialog that need no window: the sets of
// navigation buttons in the program's "Buttons" folder, and the checks made
// before the dialog closes (unusual font sizes, the automatic-link options,
// colours that vanish into the background).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/tour.h"

namespace roamlet {

// The "Buttons" folder of the program's data folder.
std::string ButtonsFolder(const std::string& programFolder);

// The names of the complete button sets in `buttonsFolder`: a set "Round"
// is "Back Round.gif" with "Forward Round.gif", "Left Round.gif" and
// "Right Round.gif" beside it. Sorted without regard to case; empty when
// the folder is missing.
std::vector<std::string> ButtonSetNames(const std::string& buttonsFolder);

// The picture of one button (ConnectionSlot) of a set.
std::string ButtonSetPicture(const std::string& buttonsFolder, const std::string& setName, int slot);

// The name of the set whose four pictures the fields hold (the set name as
// the fields spell it), or "" when they are not the four of one set of
// `buttonsFolder`. Folders and names are compared without regard to case.
std::string MatchingButtonSet(const std::string& buttonsFolder, const std::array<Text, 4>& pictures);

// The lines of the font check (" - Titles are smaller than normal text"
// ...), in order; empty when the sizes are usual.
std::vector<std::string> UnusualFontFindings(const std::array<FontSpec, 7>& fonts);
// The question asked about the findings.
std::string UnusualFontsQuestion(const std::vector<std::string>& findings);

// The warning about the automatic-link options, or "" when they are
// complete (or automatic links between pages are off).
std::string AutoLinkOptionsProblem(const CompileOptions& options);

// True when one of the colours 1 to 8 is the background colour 0.
bool ColoursClashWithBackground(const std::array<Colour, 9>& colours);
// The warning about such colours.
std::string ColourClashWarning();

}  // namespace roamlet
