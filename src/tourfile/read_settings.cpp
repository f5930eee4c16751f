// Readers of the tour-wide groups: tour details, features, appearance, grid
// and compile options.
#include "model/values.h"
#include "tourfile/tour_reader_parts.h"

namespace roamlet {

namespace {

// Returns the position of the first name in names that e matches, or -1 when none matches. Callers
// use that position as an index into a parallel array, so a table's order fixes which slot each
// element fills.
int IndexOf(const Element& e, std::span<const std::string_view> names) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (e.Is(names[i])) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Reads each child through the field table into the tour settings. A child that no entry names is
// reported as unrecognised and otherwise skipped.
void TourReader::ReadTextGroup(const Element& group, std::span<const TextField<TourSettings>> table) {
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        if (!ReadText(e, table, tour_.Settings)) Unrecognised();
    }
}

void TourReader::ReadSmallPrint(const Element& group) {
    static constexpr std::string_view kItemBits[] = {"COPYRIGHT", "MODIFIED", "ROAMLET", "ICON"};
    TourSettings& s = tour_.Settings;
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        // Only version 1 files have these per-item yes/no elements. In later files the names
        // aren't looked up and fall through to the text table or Unrecognised.
        int bit = Version1() ? IndexOf(e, kItemBits) : -1;
        if (e.Is("ITEMS")) {
            // ITEMS sets the whole mask at once. A per-item element later in the same group still
            // changes its one bit.
            s.SmallPrintItems = Int(e, s.SmallPrintItems, 0, 15);
        } else if (bit >= 0) {
            // An unreadable value counts as yes.
            if (YesNo(e, true)) {
                s.SmallPrintItems |= 1 << bit;
            } else {
                s.SmallPrintItems &= ~(1 << bit);
            }
        } else if (!ReadText(e, fields::SmallPrintText(), s)) {
            Unrecognised();
        }
    }
}

// Slot 0 is the banner, slot 1 the counter, and slots 2 to 4 take XFEATURE groups in turn. An
// index above 4 means more XFEATURE groups than slots, and that group is ignored unread.
void TourReader::ReadFeature(const Element& group, int index) {
    if (index > 4) return;
    ExtraFeature& f = tour_.Settings.Features[static_cast<size_t>(index)];
    const bool counter = index == 1;
    // Non-counter features start with FeatureAllPages false, so a group without ALLPAGES is
    // limited to its listed pages.
    if (!counter) f.FeatureAllPages = false;
    // The PAGE values are gathered here and replace FeaturePages at the end. A second group for
    // the same slot therefore replaces the page list instead of extending it, even with an empty
    // one.
    std::string pages;
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        if (e.Is("CODE")) {
            f.FeatureCode = Decode(e, f.FeatureCode, FeatureCodeLimit, forbidden::None);
        } else if (e.Is("POSITION")) {
            f.FeaturePosition = Int(e, f.FeaturePosition, 0, 5);
        } else if (e.Is("DISTRIBUTION")) {
            f.FeatureDistribution = Int(e, f.FeatureDistribution, 1, 3);
        } else if (counter && (e.Is("ALLPAGES") || e.Is("PAGE"))) {
            // The counter is on every page.
        } else if (!ReadPagesChild(e, f.FeatureAllPages, pages)) {
            Unrecognised();
        }
    }
    if (!counter) f.FeaturePages = std::move(pages);
}

// Every number falls back to the setting's current value and is limited to the range given.
// CAPTIONPOS accepts only 2 or 3.
void TourReader::ReadLayout(const Element& group) {
    TourSettings& s = tour_.Settings;
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        if (e.Is("PICTUREPOS")) {
            s.PicturePosition = Int(e, s.PicturePosition, 0, 3);
        } else if (e.Is("CAPTIONPOS")) {
            s.CaptionPosition = Int(e, s.CaptionPosition, 2, 3);
        } else if (e.Is("SPACING")) {
            s.PageSpacing = Int(e, s.PageSpacing, 0, 4);
        } else if (e.Is("NAVTYPE")) {
            s.NavigationType = Int(e, s.NavigationType, 0, 2);
        } else if (e.Is("PANORAMAS")) {
            s.Panoramas = YesNo(e, s.Panoramas);
        } else if (e.Is("DISTANCE")) {
            s.ShowDistances = YesNo(e, s.ShowDistances);
        } else if (e.Is("DISTSMALLUNIT")) {
            s.DistanceSmallUnit = Int(e, s.DistanceSmallUnit, 0, 5);
        } else if (e.Is("DISTLARGEUNIT")) {
            s.DistanceLargeUnit = Int(e, s.DistanceLargeUnit, 0, 5);
        } else if (e.Is("PHONEPAGES")) {
            s.PhonePages = YesNo(e, s.PhonePages);
        } else {
            Unrecognised();
        }
    }
}

void TourReader::ReadLanguage(const Element& group) {
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        if (e.Is("BRITISH")) {
            tour_.Settings.BritishSpelling = YesNo(e, tour_.Settings.BritishSpelling);
        } else {
            Unrecognised();
        }
    }
}

void TourReader::ReadColours(const Element& group) {
    // Each child's position in ColourElement picks its colour slot. ParseColour gets the slot's
    // current colour as the fallback and records any problem in the report.
    auto& colours = tour_.Settings.Colours;
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        int index = IndexOf(e, ColourElement);
        if (index < 0) {
            Unrecognised();
            continue;
        }
        Colour& c = colours[static_cast<size_t>(index)];
        c = ParseColour(e.Content, c, &Report());
        // Early files had no colours of their own for titles, sub-headings
        // and captions: they take the text colour.
        if (index == 1 && Version1()) colours[6] = colours[7] = colours[8] = c;
    }
}

void TourReader::ReadBackground(const Element& group) {
    TourSettings& s = tour_.Settings;
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        if (e.Is("FIXED")) {
            s.BackgroundFixed = YesNo(e, s.BackgroundFixed);
        } else if (!ReadText(e, fields::BackgroundImage(), s)) {
            Unrecognised();
        }
    }
}

// textType indexes Fonts. Type 0 is normal text, read from the top-level FONT group, and types 1
// to 6 are its sub-groups named in FontElement, read by recursion from inside it.
void TourReader::ReadFont(const Element& group, int textType) {
    auto& fonts = tour_.Settings.Fonts;
    FontSpec& font = fonts[static_cast<size_t>(textType)];
    const bool base = textType == 0;
    // Normal text's values are the starting point of every other type.
    auto spread = [&](auto member) {
        if (base) {
            for (size_t t = 1; t < fonts.size(); ++t) fonts[t].*member = font.*member;
        }
    };
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        // Sub-group names are looked up only in the base group, and only positions 1 to 6 lead to
        // a nested read.
        int subType = base ? IndexOf(e, FontElement) : -1;
        if (e.Is("FACE")) {
            font.Face = Decode(e, font.Face, FontFaceLimit, forbidden::N);
            if (Version1()) {
                std::string left, right;
                // Version 1 faces may be a comma-separated list. Only the part SplitAt puts left
                // of the comma is kept.
                SplitAt(font.Face, ",", false, 0, left, right);
                font.Face = left;
            }
            spread(&FontSpec::Face);
        } else if (e.Is("SIZE")) {
            if (Version1() && base) {
                // Example: HTML size 1 gives 6, 3 gives 12 and 7 gives 24, all within the 6 to 72
                // range that other sizes use. An unreadable value falls back to 3, which gives 12.
                font.Size = 3 * Int(e, 3, 1, 7) + 3;   // an HTML font size 1..7
            } else {
                font.Size = Int(e, font.Size, 6, 72);
            }
            spread(&FontSpec::Size);
        } else if (e.Is("STYLE")) {
            font.Style = Int(e, font.Style, 0, 7);
            spread(&FontSpec::Style);
        } else if (e.Is("ALIGN")) {
            font.Alignment = Int(e, font.Alignment, 0, 2);
            spread(&FontSpec::Alignment);
        } else if (subType > 0) {
            ReadFont(e, subType);
        } else if (Version1() && (e.Is("BOLD") || e.Is("ITALIC"))) {
            // BOLD is bit 1 and ITALIC bit 2 of Style. The fallback comes from normal text's
            // style. In the base group the bit is set or cleared on every type, and in a sub-group
            // on that type only.
            const int bit = e.Is("BOLD") ? 1 : 2;
            const bool on = YesNo(e, (fonts[0].Style & bit) != 0);
            for (size_t t = 0; t < fonts.size(); ++t) {
                if (!base && t != static_cast<size_t>(textType)) continue;
                fonts[t].Style = on ? (fonts[t].Style | bit) : (fonts[t].Style & ~bit);
            }
        } else {
            Unrecognised();
        }
    }
}

void TourReader::ReadGrid(const Element& group) {
    TourSettings& s = tour_.Settings;
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        // Each setting accepts both its long and its short name. ReadElement sends both CREATOR
        // and GRID groups here.
        if (e.Is("SNAPTOGRID") || e.Is("SNAP")) {
            s.SnapToGrid = YesNo(e, s.SnapToGrid);
        } else if (e.Is("SHOWGRID") || e.Is("SHOW")) {
            s.ShowGrid = YesNo(e, s.ShowGrid);
        } else if (e.Is("GRIDHLINES") || e.Is("HLINES")) {
            s.GridHLines = Int(e, s.GridHLines, 4, 100);
        } else if (e.Is("GRIDVLINES") || e.Is("VLINES")) {
            s.GridVLines = Int(e, s.GridVLines, 4, 100);
        } else {
            Unrecognised();
        }
    }
}

void TourReader::ReadAutoLinkGroup(const Element& group, std::span<const std::string_view> names,
                                   std::array<bool, 4>& values) {
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        // names and values are parallel arrays. Both name tables passed in have four entries, one
        // for each of the four flags.
        int index = IndexOf(e, names);
        if (index < 0) {
            Unrecognised();
            continue;
        }
        bool& value = values[static_cast<size_t>(index)];
        value = YesNo(e, value);
    }
}

void TourReader::ReadCompiler(const Element& group) {
    TourSettings& s = tour_.Settings;
    CompileOptions& c = s.Compile;
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        if (e.Is("CASE")) {
            c.CaseCode = Int(e, c.CaseCode, 0, 80);
        } else if (e.Is("SPACING")) {
            c.WidelySpaced = YesNo(e, c.WidelySpaced);
        } else if (e.Is("CSS")) {
            c.UseStyleSheets = YesNo(e, c.UseStyleSheets);
        } else if (e.Is("SEARCHLISTING")) {
            c.SearchListing = Int(e, c.SearchListing, 0, 3);
        } else if (e.Is("CD")) {
            c.CdVersion = YesNo(e, c.CdVersion);
        } else if (e.Is("AUTOLINKS")) {
            c.AutoLinks = Int(e, c.AutoLinks, 0, 3);
        } else if (e.Is("AUTOLINKFROM")) {
            ReadAutoLinkGroup(e, AutoLinkFromElement, c.AutoLinkFrom);
        } else if (e.Is("AUTOLINKTO")) {
            ReadAutoLinkGroup(e, AutoLinkToElement, c.AutoLinkTo);
        } else if (e.Is("AUTOLINKBASIS")) {
            c.AutoLinkBasis = Int(e, c.AutoLinkBasis, 1, 3);
        } else if (!ReadText(e, fields::CompilerFolder(), s) && !ReadText(e, fields::CompilerFiles(), s) &&
                   !ReadText(e, fields::CompilerIgnore(), s)) {
            Unrecognised();
        }
    }
    // These defaults apply only once a COMPILER group has been read. An empty home page or intro
    // page name gets a fixed default.
    if (c.HomePageFile.empty()) c.HomePageFile = "index";
    if (c.IntroPageFile.empty()) c.IntroPageFile = "intro";
    // Example: "html" becomes ".html". "abcdefgh" becomes ".abcdefgh" and is then cut to the seven
    // characters ".abcdef".
    if (!c.PageExtension.starts_with('.')) {
        // The dot counts towards the limit, as it does when the file is read again.
        c.PageExtension.insert(0, ".");
        if (c.PageExtension.size() > PageExtensionLimit) c.PageExtension.resize(PageExtensionLimit);
    }
    // An empty extension has become "." above and ends up as ".htm", as does a "." read from the
    // file.
    if (c.PageExtension == ".") c.PageExtension = ".htm";
}

}  // namespace roamlet
