/*
 * Adjusts the tour's text colours so that each is readable against the background colour at index
 * 0. ReadableColours walks indices 1 to 8 and asks NeededContrast for the ratio that the styles
 * drawn in each colour call for. It then hands the colour to ReadableColour, which keeps a passing
 * colour and otherwise searches lightness in HSL, keeping hue and saturation. ContrastRatio, which
 * compares relative luminances, scores every candidate.
 */
#include "compiler/page_colours.h"

#include <algorithm>
#include <cmath>

#include "model/values.h"

namespace roamlet {

namespace {

struct Rgb {
    double R, G, B;   // 0..1
};

// Red is in the low byte, green in the next and blue in the third, each scaled to 0..1, so
// 0x0000FF gives {1, 0, 0}.
Rgb ToRgb(Colour c) {
    return {static_cast<double>(c & 0xFF) / 255, static_cast<double>((c >> 8) & 0xFF) / 255,
            static_cast<double>((c >> 16) & 0xFF) / 255};
}

Colour FromRgb(Rgb c) {
    // Clamping before rounding keeps a channel that overshoots from spilling into the next byte.
    auto byte = [](double v) { return static_cast<Colour>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(c.R) | (byte(c.G) << 8) | (byte(c.B) << 16);
}

double Luminance(Colour colour) {
    // Each channel is taken off the sRGB curve and then weighted by how bright it looks, so white
    // gives 1 and black 0.
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const Rgb c = ToRgb(colour);
    return 0.2126 * linear(c.R) + 0.7152 * linear(c.G) + 0.0722 * linear(c.B);
}

struct Hsl {
    double H, S, L;   // hue 0..6, saturation and lightness 0..1
};

Hsl ToHsl(Colour colour) {
    const Rgb c = ToRgb(colour);
    const double high = std::max({c.R, c.G, c.B});
    const double low = std::min({c.R, c.G, c.B});
    Hsl out{0, 0, (high + low) / 2};
    const double range = high - low;
    if (range <= 0) return out;
    // A positive range puts L strictly between 0 and 1, so the divisor is positive; pure red gives
    // L 0.5, S 1 and H 0.
    out.S = range / (1 - std::fabs(2 * out.L - 1));
    // Adding 6 before fmod keeps the hue from going negative when blue exceeds green.
    if (high == c.R)
        out.H = std::fmod((c.G - c.B) / range + 6, 6);
    else if (high == c.G)
        out.H = (c.B - c.R) / range + 2;
    else
        out.H = (c.R - c.G) / range + 4;
    return out;
}

Colour FromHsl(Hsl c) {
    const double chroma = (1 - std::fabs(2 * c.L - 1)) * c.S;
    const double x = chroma * (1 - std::fabs(std::fmod(c.H, 2) - 1));
    Rgb rgb{0, 0, 0};
    // ToHsl gives H below 6, so its whole part selects the sextant 0..5 and default takes 5.
    switch (static_cast<int>(c.H) % 6) {
        case 0: rgb = {chroma, x, 0}; break;
        case 1: rgb = {x, chroma, 0}; break;
        case 2: rgb = {0, chroma, x}; break;
        case 3: rgb = {0, x, chroma}; break;
        case 4: rgb = {x, 0, chroma}; break;
        default: rgb = {chroma, 0, x}; break;
    }
    // m lifts every channel equally so the result has lightness L.
    const double m = c.L - chroma / 2;
    return FromRgb({rgb.R + m, rgb.G + m, rgb.B + m});
}

bool LargeStyle(const FontSpec& font) { return font.Size >= 18 || (font.Size >= 14 && (font.Style & 1)); }

}  // namespace

double ContrastRatio(Colour a, Colour b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double NeededContrast(const TourSettings& settings, int index) {
    bool anyStyle = false;
    for (int style = 0; style < 7; ++style) {
        if (TextStyleColour(style) != index) continue;
        anyStyle = true;
        // One small style in this colour is enough to demand 4.5.
        if (!LargeStyle(settings.Fonts[static_cast<size_t>(style)])) return 4.5;
    }
    // Links are written in the size of the text around them.
    return anyStyle ? 3.0 : 4.5;
}

Colour ReadableColour(Colour colour, Colour background, double needed) {
    if (ContrastRatio(colour, background) >= needed) return colour;
    const Hsl hsl = ToHsl(colour);
    // Lightness steps away from the colour's own, darker and lighter in
    // turn, so the first that reaches the ratio is the nearest.
    constexpr int kSteps = 1000;
    for (int step = 1; step <= kSteps; ++step) {
        const double delta = static_cast<double>(step) / kSteps;
        for (const double l : {hsl.L - delta, hsl.L + delta}) {
            // A lightness outside 0..1 is skipped rather than clamped, so the search carries on in
            // the other direction alone.
            if (l < 0 || l > 1) continue;
            const Colour candidate = FromHsl({hsl.H, hsl.S, l});
            if (ContrastRatio(candidate, background) >= needed) return candidate;
        }
    }
    // This is reached only when no lightness on the 0.001 grid passes.
    return ContrastRatio(0x000000, background) >= ContrastRatio(0xFFFFFF, background) ? 0x000000 : 0xFFFFFF;
}

std::array<Colour, 9> ReadableColours(const TourSettings& settings, std::vector<ColourChange>* changes) {
    std::array<Colour, 9> colours = settings.Colours;
    const Colour background = colours[0];
    for (int i = 1; i < 9; ++i) {
        Colour& colour = colours[static_cast<size_t>(i)];
        const Colour readable = ReadableColour(colour, background, NeededContrast(settings, i));
        if (readable == colour) continue;
        if (changes) changes->push_back({i, colour, readable, ContrastRatio(readable, background)});
        colour = readable;
    }
    return colours;
}

}  // namespace roamlet
