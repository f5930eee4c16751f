/*
 * Builds the text of one block of CSS rules for pages for phones, appended rule by rule through
 * Rule, each on its own line. The colours come from the compiler's page colours in lower case, and
 * one gap, PageSpacing * 3 + 4 pixels, spaces both the scene grid and the panorama row. The rules
 * style the class names that the page writers emit: "map", "scene" with its areas f, lp, p, rp,
 * lt, rt and b, and "pano". A closing media block for screens up to kSmallScreenWidth overrides
 * the earlier rules, raises each text style's class to at least 16 pixels and stacks tables and
 * the scene grid into one column.
 */
#include "compiler/phone_styles.h"

#include <array>

#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/output.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Indexed by text style number; TextStyleClass and the small-screen font rules rely on this order.
constexpr std::array<const char*, 7> kClassNames{"main", "ttl", "lsh", "ssh", "mnu", "capt", "spt"};

// Rule(out, "img", "max-width: 100%;") appends "\r\n img { max-width: 100%; }". Rules inside the
// media block pass a two-space indent.
void Rule(std::string& out, std::string_view selector, std::string_view declarations, std::string_view indent = " ") {
    out += "\r\n";
    out += indent;
    out += selector;
    out += " { ";
    out += declarations;
    out += " }";
}

}  // namespace

// A style outside 0 to 6 gets no class name.
const char* TextStyleClass(int style) {
    return style >= 0 && style < 7 ? kClassNames[static_cast<size_t>(style)] : "";
}

std::string PhoneStyleRules(const Compiler& c) {
    const TourSettings& s = c.settings();
    auto colour = [&](int i) { return ToLower(ColourText(c.PageColours[static_cast<size_t>(i)])); };
    // A PageSpacing of 2 gives "10px", the same value the scene page's table uses for its padding.
    const std::string gap = std::to_string(s.PageSpacing * 3 + 4) + "px";

    std::string body = "margin: 8px; background-color: " + colour(0) + ";";
    if (!s.BackgroundImage.empty()) {
        // The picture's file name is made once, by the body of the first page.
        const std::string& name = c.Frame.BackgroundName;
        // With no name made yet, the page has its colour but no background picture.
        if (!name.empty()) {
            body += " background-image: url(\"" + name + "\");";
            if (s.BackgroundFixed) body += " background-attachment: fixed;";
        }
    }
    std::string out;
    Rule(out, "body", body);
    Rule(out, "a:link", "color: " + colour(2) + ";");
    Rule(out, "a:visited", "color: " + colour(3) + ";");
    Rule(out, "a:active", "color: " + colour(4) + ";");
    Rule(out, "img", "max-width: 100%; height: auto;");
    Rule(out, "table", "max-width: 100%;");
    Rule(out, "h1, h2, p", "margin: 0.6em 0;");
    Rule(out, "nav.menu a, nav.menu strong", "display: inline-block; padding: 0.6em 0.2em;");
    // A map: the picture with one link over each location, placed in
    // percent so that it stays over its place at every size.
    Rule(out, ".map", "position: relative; display: inline-block; max-width: 100%; vertical-align: top;");
    Rule(out, ".map img", "display: block;");
    // Each link's left and top mark its location; the translate centres the link on that point,
    // and the minimum size keeps it big enough to touch.
    Rule(out, ".map a", "position: absolute; border-radius: 50%; min-width: 24px; min-height: 24px; "
                        "transform: translate(-50%, -50%);");
    Rule(out, ".map a:hover, .map a:focus", "outline: 3px solid " + colour(2) + ";");
    Rule(out, ".vh", "position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; overflow: hidden; "
                     "clip: rect(0 0 0 0); white-space: nowrap; border: 0;");
    // A scene: the photograph with the buttons around it.
    Rule(out, "nav.scene", "display: grid; justify-content: center; align-items: center; gap: " + gap +
                               "; grid-template-columns: auto minmax(0, max-content) auto; "
                               "grid-template-areas: \". f .\" \"lp p rp\" \"lt p rt\" \". b .\";");
    Rule(out, "nav.scene .f", "grid-area: f;");
    Rule(out, "nav.scene .b", "grid-area: b;");
    Rule(out, "nav.scene .p", "grid-area: p;");
    Rule(out, "nav.scene .lp", "grid-area: lp; align-self: end; text-align: right;");
    // The 100-pixel width matches the width the table layout gives the side text cells.
    Rule(out, "nav.scene .lt", "grid-area: lt; align-self: start; text-align: right; width: 100px;");
    Rule(out, "nav.scene .rp", "grid-area: rp; align-self: end; text-align: left;");
    Rule(out, "nav.scene .rt", "grid-area: rt; align-self: start; text-align: left; width: 100px;");
    Rule(out, "nav.scene .f, nav.scene .b", "display: flex; align-items: center; justify-content: center; gap: " + gap + ";");
    Rule(out, "nav.scene .p img", "display: block;");
    // 44 pixels square at least, so each button is big enough to touch.
    Rule(out, "nav.scene a", "display: inline-flex; align-items: center; justify-content: center; "
                             "min-width: 44px; min-height: 44px;");
    // A panorama: the photographs in a row that wraps on small screens.
    Rule(out, ".pano", "display: flex; flex-wrap: wrap; justify-content: center; align-items: flex-end; gap: " + gap + ";");
    Rule(out, ".pano figure", "margin: 0;");

    // Small screens: text at least 16 pixels, one column.
    out += "\r\n @media (max-width: " + std::to_string(kSmallScreenWidth) + "px) {";
    for (int style = 0; style < 7; ++style) {
        const int points = s.Fonts[static_cast<size_t>(style)].Size;
        // A style of 10 points gives max(16px, 10pt), which is 16px because 10pt is about 13.3px.
        // A style of 14 points stays at 14pt, about 18.7px.
        Rule(out, std::string(".") + kClassNames[static_cast<size_t>(style)],
             "font-size: max(16px, " + std::to_string(points) + "pt);", "  ");
    }
    // Lines far enough apart that links one under another are each a
    // fingertip's target.
    Rule(out, "body", "overflow-wrap: anywhere; line-height: 1.75;", "  ");
    // Tables become blocks, so their cells stack one under another.
    Rule(out, "table, tbody, tr, td, th", "display: block; width: auto; text-align: center;", "  ");
    // The side pictures keep narrow 48-pixel columns beside the photograph, while their texts and
    // the forward and back rows take the full width.
    Rule(out, "nav.scene", "grid-template-columns: 48px minmax(0, 1fr) 48px; "
                           "grid-template-areas: \"f f f\" \"lp p rp\" \"lt lt lt\" \"rt rt rt\" \"b b b\";", "  ");
    Rule(out, "nav.scene .lp, nav.scene .rp", "align-self: center;", "  ");
    Rule(out, "nav.scene .lt, nav.scene .rt", "width: auto; text-align: center;", "  ");
    Rule(out, "nav.scene .lp img, nav.scene .rp img", "max-width: 44px;", "  ");
    out += "\r\n }";
    return out;
}

}  // namespace roamlet
