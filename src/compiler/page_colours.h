// Colours of the pages for phones: each text colour of the tour checked
// against the background for the contrast that text needs to be read
// (4.5:1, or 3:1 for large text), and where it falls short, the nearest
// colour of the same hue that reaches it. The tour's own colours stay.
#pragma once

#include <array>
#include <vector>

#include "model/tour.h"

namespace roamlet {

// The contrast ratio of two colours, 1 to 21.
double ContrastRatio(Colour a, Colour b);

// The ratio the text of colour `index` (1..8) needs against the background:
// 3 when every style written in it is large (18 pt, or 14 pt bold), else 4.5.
double NeededContrast(const TourSettings& settings, int index);

// The colour of the same hue and saturation, with the lightness nearest to
// its own, that reaches `needed` against the background; black or white
// (whichever contrasts more) where no lightness does.
Colour ReadableColour(Colour colour, Colour background, double needed);

struct ColourChange {
    int Index = 0;        // into the tour's colours
    Colour From = 0;
    Colour To = 0;
    double Ratio = 0;     // of To against the background
};

// The tour's nine colours as the pages for phones write them, and the
// changes made (in colour order).
std::array<Colour, 9> ReadableColours(const TourSettings& settings, std::vector<ColourChange>* changes = nullptr);

}  // namespace roamlet
