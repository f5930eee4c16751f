// The seven text styles: font tags or style-sheet declarations prepared
// once per run, and the markers that become classes or inline styles when
// a page is finished.
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "compiler/html_writer.h"
#include "compiler/page_colours.h"
#include "compiler/phone_styles.h"
#include "model/typeface.h"
#include "model/values.h"
#include "tourfile/byte_search.h"

namespace roamlet {

namespace {

std::string Tag(const Compiler& c, std::string_view start, std::string_view name) {
    std::string tag(start);
    AppendNameCase(tag, name, c.TagCase());
    tag += '>';
    return tag;
}
std::string CloseTag(const Compiler& c, std::string_view name) { return Tag(c, "</", name); }
std::string OpenTag(const Compiler& c, std::string_view name) { return Tag(c, "<", name); }

}  // namespace

// Maps a point size onto the seven HTML font sizes: 11pt gives 3, 16pt gives 5, and 30pt or more
// gives 7.
int HtmlFontSize(int points) {
    if (points < 9) return 1;
    if (points <= 10) return 2;
    if (points <= 12) return 3;
    if (points <= 15) return 4;
    if (points <= 20) return 5;
    if (points <= 29) return 6;
    return 7;
}

// The colour keeps red in its low byte, so the bytes are written low to high: 0x0000FF becomes
// "#FF0000". Eight bytes hold the "#", six digits and the terminator.
std::string ColourText(Colour colour) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", static_cast<unsigned>(colour & 0xFF),
                  static_cast<unsigned>((colour >> 8) & 0xFF), static_cast<unsigned>((colour >> 16) & 0xFF));
    return buffer;
}

std::string FontFamilyList(const Compiler& c, std::string_view typeface) {
    // Preview pages never ask the font catalogue, so they name the typeface alone.
    const int family = c.PreviewMode ? FamilyUnknown : c.fonts().FamilyOf(std::string(typeface));
    // Only a name with a space after its first character is quoted: "Times New Roman" of a serif
    // family gives "'Times New Roman', serif".
    const bool quoted = typeface.size() > 1 && typeface.find(' ', 1) != std::string_view::npos;
    std::string out;
    if (quoted) out += '\'';
    out += typeface;
    if (quoted) out += '\'';
    switch (family) {
    case FamilySerif: out += ", serif"; break;
    case FamilySansSerif: out += ", sans-serif"; break;
    case FamilyMonospace: out += ", monospace"; break;
    case FamilyCursive: out += ", cursive"; break;
    case FamilyFantasy: out += ", fantasy"; break;
    default: break;
    }
    return out;
}

// Fills PageColours, LineBreak and, for each of the seven styles, AlignWord, StyleOpen, StyleClose
// and StyleDeclarations, which the tag builders read, so it runs before page text is written.
// Earlier values are cleared first, so it may run again.
void PrepareTextStyles(Compiler& c) {
    const TourSettings& settings = c.settings();
    const bool css = c.UseStyleSheets();
    const FontSpec& normal = settings.Fonts[0];
    c.PageColours = c.PhonePages() ? ReadableColours(settings) : settings.Colours;
    const Colour mainText = c.PageColours[1];
    c.LineBreak = WriteTag(c, "BR", "", "") + "\r\n";

    for (int s = 0; s < 7; ++s) {
        const auto i = static_cast<size_t>(s);
        const FontSpec& font = settings.Fonts[i];
        // Browsers know a typeface by its family name only.
        const std::string face(TypefaceFamily(font.Face));
        const Colour colour = c.PageColours[static_cast<size_t>(TextStyleColour(s))];
        const std::string colourText = ColourText(colour);
        static constexpr std::array<const char*, 3> kAlign{"Left", "Center", "Right"};
        c.AlignWord[i] = font.Alignment >= 0 && font.Alignment < 3 ? kAlign[static_cast<size_t>(font.Alignment)] : "Left";
        c.StyleOpen[i].clear();
        c.StyleClose[i].clear();
        c.StyleDeclarations[i].clear();

        const bool sizeDiffers = font.Size != normal.Size;
        const bool colourDiffers = colour != mainText;
        // With style sheets this holds for every style; without them style 0 always gets a font
        // tag and another style only when its size or colour differs.
        if (s == 0 || sizeDiffers || (!css && colourDiffers) || (css && s != 0)) {
            std::string attributes;
            if (css) {
                // Both markers go into the font tag; PlanStyleMarkers later replaces each with its
                // class or style text, at most one of which is filled.
                attributes = ClassMarker(s) + StyleMarker(s);
            } else {
                if (s == 0) attributes += WriteAttribute(c, "Face", face);
                if (s == 0 || sizeDiffers) attributes += WriteAttribute(c, "Size", std::to_string(HtmlFontSize(font.Size)));
                if (s == 0 || colourDiffers) attributes += WriteAttribute(c, "Color", colourText);
            }
            c.StyleOpen[i] = WriteTag(c, "Font", attributes, "");
            c.StyleClose[i] = CloseTag(c, "Font");
        }

        if (css) {
            std::string& d = c.StyleDeclarations[i];
            // Colour is declared only for style 0 and for styles whose colour differs from the
            // main text colour.
            if (s == 0 || colourDiffers) d += " color: " + ToLower(colourText) + ";";
            d += " font-family: " + FontFamilyList(c, face) + ";";
            d += " font-size: " + std::to_string(font.Size) + "pt;";
            if (font.Style & 2) d += " font-style: italic;";
            if (font.Style & 1) d += " font-weight: bold;";
            if (font.Style & 4) d += " text-decoration: underline;";
            d += " text-align: " + ToLower(c.AlignWord[i]) + ";";
            d.erase(0, d.find_first_not_of(' '));
        } else {
            // Without style sheets, a style with a bit (1 bold, 2 italic, 4 underline) that style
            // 0 lacks opens that tag, and a style lacking a bit that style 0 has closes it at its
            // start and reopens it at its end. StyleClose is built by prepending, so tags close in
            // reverse order: bold style 0 and a plain style 3 of another size give "<Font
            // ...></B>" and "<B></Font>".
            static constexpr std::array<std::pair<int, const char*>, 3> kTags{{{1, "B"}, {2, "I"}, {4, "U"}}};
            for (const auto& [bit, tag] : kTags) {
                const bool has = (font.Style & bit) != 0;
                const bool normalHas = (normal.Style & bit) != 0;
                if (has && (s == 0 || !normalHas)) {
                    c.StyleOpen[i] += OpenTag(c, tag);
                    c.StyleClose[i] = CloseTag(c, tag) + c.StyleClose[i];
                } else if (!has && normalHas) {
                    c.StyleOpen[i] += CloseTag(c, tag);
                    c.StyleClose[i] = OpenTag(c, tag) + c.StyleClose[i];
                }
            }
        }
    }
}

namespace {

// A style marker at position p: "<C" or "<S", a digit 0..6, ">".
bool MarkerAt(std::string_view text, size_t p) {
    // Callers pass only positions holding a "<", which is not checked again; p + 3 must lie inside
    // the text.
    return p + 3 < text.size() && (text[p + 1] == 'C' || text[p + 1] == 'S') && text[p + 2] >= '0' &&
           text[p + 2] <= '6' && text[p + 3] == '>';
}

// Where the markers of a text start. Sixty-four bytes are looked at a
// time: only a "<" before a "C" or an "S" may start one, and most tags do
// not (the last byte's neighbour lies in the next block: it is checked).
std::vector<size_t> MarkerPositions(std::string_view text) {
    std::vector<size_t> positions;
    size_t p = 0;
    for (; p + 64 <= text.size(); p += 64) {
        const byte_blocks::Block64 block(text.data() + p);
        // Shifting the letter mask right by one lines each "C" or "S" up with the byte before it,
        // so lts marks each "<" followed by one. Bit 63 is forced on so the block's last "<" is
        // tested by MarkerAt. Clearing the lowest bit each turn yields positions in rising order.
        const std::uint64_t letters = block.Equal('C') | block.Equal('S');
        for (std::uint64_t lts = block.Equal('<') & (letters >> 1 | std::uint64_t{1} << 63); lts != 0; lts &= lts - 1) {
            const size_t at = p + static_cast<size_t>(std::countr_zero(lts));
            if (MarkerAt(text, at)) positions.push_back(at);
        }
    }
    // The tail starts where the whole blocks end: a 150-byte text is scanned in blocks at 0 and
    // 64, then by find from 128.
    for (p = text.find('<', p); p != std::string_view::npos; p = text.find('<', p + 1))
        if (MarkerAt(text, p)) positions.push_back(p);
    return positions;
}

// Markers must be in rising order and must not overlap; each four-byte marker is replaced by its
// style's class or style text, which may be empty.
void AppendReplacingMarkers(std::string& out, std::string_view text, const std::vector<size_t>& markers,
                            const StyleMarkerPlan& plan) {
    size_t from = 0;
    for (size_t p : markers) {
        out.append(text, from, p - from);
        const auto s = static_cast<size_t>(text[p + 2] - '0');
        out += text[p + 1] == 'C' ? plan.ClassText[s] : plan.StyleText[s];
        from = p + 4;
    }
    out.append(text, from, std::string_view::npos);
}

}  // namespace

// Counts each style's class markers over all the given texts and keeps their positions for
// AppendResolvedText. A style used once becomes an inline Style attribute, one used more often
// becomes a class with a rule in the style sheet, and an unused one gets nothing. Without style
// sheets the plan stays empty.
StyleMarkerPlan PlanStyleMarkers(const Compiler& c, std::initializer_list<std::string_view> body) {
    StyleMarkerPlan plan;
    if (!c.UseStyleSheets()) return plan;
    // ResolveStyleMarkers does not pass the body attributes in, so the preset 1 counts the body
    // tag's marker; a single further style 0 marker in the texts already makes style 0 a class.
    std::array<int, 7> uses{1, 0, 0, 0, 0, 0, 0};   // the body tag always carries style 0
    plan.Texts.reserve(body.size());
    for (std::string_view text : body) {
        plan.Texts.push_back({text, MarkerPositions(text)});
        for (size_t p : plan.Texts.back().Markers)
            if (text[p + 1] == 'C') ++uses[static_cast<size_t>(text[p + 2] - '0')];
    }
    std::string rules;
    const bool phone = c.PhonePages();
    for (size_t s = 0; s < 7; ++s) {
        // Pages for phones keep every style in a class, so that the rules
        // for small screens can change it.
        if (uses[s] == 1 && !phone) {
            plan.StyleText[s] = WriteAttribute(c, "Style", c.StyleDeclarations[s], false);
        } else if (uses[s] >= 1) {
            plan.ClassText[s] = WriteAttribute(c, "Class", TextStyleClass(static_cast<int>(s)), false);
            rules += "\r\n";
            rules += c.WidelySpaced() ? " " : "";
            rules += std::string(" .") + TextStyleClass(static_cast<int>(s)) + " { " + c.StyleDeclarations[s] + " }";
        }
    }
    if (phone) {
        // Phone pages always get a style sheet, which holds the phone rules even when there are no
        // class rules. Other pages get one only when some class exists, and its rules are wrapped
        // in "<!--" and "-->".
        plan.StyleSheet = WriteTag(c, "Style", "", rules + c.Frame.PhoneRules + "\r\n");
    } else if (!rules.empty()) {
        const std::string indent = c.WidelySpaced() ? " " : "";
        plan.StyleSheet = WriteTag(c, "Style", "", "\r\n" + indent + "<!--" + rules + "\r\n" + indent + "-->\r\n" + indent);
    }
    return plan;
}

void AppendResolved(std::string& out, std::string_view text, const StyleMarkerPlan& plan) {
    AppendReplacingMarkers(out, text, MarkerPositions(text), plan);
}

// Reuses the marker positions found while planning; i indexes the texts in the order they were
// passed to PlanStyleMarkers.
void AppendResolvedText(std::string& out, const StyleMarkerPlan& plan, size_t i) {
    const StyleMarkerPlan::PlannedText& planned = plan.Texts[i];
    AppendReplacingMarkers(out, planned.Text, planned.Markers, plan);
}

// Replaces the markers in body and bodyAttributes in place and returns the style sheet for the
// page head. Without style sheets both stay as they are and the result is empty. The extra eighth
// of room allows for class and style texts that are longer than the four-byte markers.
std::string ResolveStyleMarkers(const Compiler& c, std::string& body, std::string& bodyAttributes) {
    if (!c.UseStyleSheets()) return {};
    const StyleMarkerPlan plan = PlanStyleMarkers(c, {body});
    std::string resolved;
    resolved.reserve(body.size() + body.size() / 8);
    AppendResolved(resolved, body, plan);
    // Swapping hands the resolved text to body and leaves the old buffer to be cleared and reused
    // for the attributes.
    body.swap(resolved);
    resolved.clear();
    AppendResolved(resolved, bodyAttributes, plan);
    bodyAttributes.swap(resolved);
    return plan.StyleSheet;
}

}  // namespace roamlet
