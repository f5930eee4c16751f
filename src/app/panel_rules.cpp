/*
 * Decides what the properties panel shows for a selected item key. PanelLayoutFor builds the
 * layout: a title, up to four rows with labels, length limits and '|'-separated choices, check
 * boxes, a large text box, a picture, info text and a button. PanelValuesFor reads the current
 * Tour values into matching slots, so row and box indexes must agree between the two and with the
 * panel commit functions. Keys are matched on their first two characters or parsed letter, and a
 * key whose item no longer exists yields empty output. Small helpers split choice lists, reword
 * status text, choose forbidden characters and format numbers.
 */
#include "app/panel_rules.h"

#include <cmath>

#include "model/item_keys.h"
#include "model/language_tag.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Default button caption; Large removes it for every large box except a feature's.
const char* const More = "More properties...";
const char* const BusinessTypes =
    "places to stay|places to eat|things to do|shopping|entertainment|getting around|local services";
const char* const Orientations =
    "north at the top|north-east at the top|east at the top|south-east at the top|south at the top|"
    "south-west at the top|west at the top|north-west at the top";
// The leading '|' makes an empty first piece, which PanelListEntries skips, so "m" is the first
// entry it returns.
const char* const Units = "|m|ft|yds|km|mi|n mi";

// Section headings get only info text and a button; "D5" and longer keys starting "Z0" count as
// sections too.
bool IsSectionKey(std::string_view key) {
    return key == "d" || key == "a" || key == "x" || key == "v" || key == "l" || key == "&" || key == "z" ||
           key == "D5" || (key.size() > 2 && key.substr(0, 2) == "Z0");
}

// Some headings have fixed captions; the rest use the item's description, as "Edit " + description
// + "...".
std::string SectionButton(const Tour& tour, std::string_view key) {
    if (key == "x") return "Edit features...";
    if (key == "v") return "Tour information...";
    if (key == "&") return "Edit info pages...";
    if (key == "D5") return "Edit details...";
    return "Edit " + DescribeItemKey(tour, key, 0) + "...";
}

// A feature's code box allows 8000 characters at height 735 and keeps its button. Other large
// boxes allow 32000 at height 1455 and lose it.
void Large(PanelLayout& p, std::string tip, bool feature = false) {
    p.LargeText = true;
    p.LargeTip = std::move(tip);
    p.LargeMaxLength = feature ? 8000 : 32000;
    p.LargeHeight = feature ? 735 : 1455;
    if (!feature) p.Button.clear();
}

void Pictured(PanelLayout& p, std::string info, std::string button = More) {
    p.Info = std::move(info);
    p.Picture = PanelPicture::Frame;
    p.Button = std::move(button);
}

void Rows(PanelLayout& p, std::array<PanelRow, 4> rows) { p.Rows = std::move(rows); }

// A key that names no numbered item counts as existing; numbered items must lie within 1 and the
// collection's count.
bool ItemExists(const Tour& tour, std::string_view key) {
    const std::optional<ItemRef> item = ItemOfKey(key);
    if (!item) return true;
    const int n = item->Number;
    switch (item->Kind) {
        case Collection::Levels: return n >= 1 && n <= tour.LevelCount();
        case Collection::Locations: return n >= 1 && n <= tour.LocationCount();
        case Collection::Links: return n >= 1 && n <= tour.LinkCount();
        case Collection::InfoPages: return n >= 1 && n <= tour.InfoPageCount();
        case Collection::Businesses: return n >= 1 && n <= tour.BusinessCount();
    }
    return false;
}

// Returns the first non-empty button picture, or the empty first slot when none is set.
const std::string& FirstButtonPicture(const TourSettings& s) {
    for (const Text& picture : s.ButtonPicture)
        if (!picture.empty()) return picture;
    return s.ButtonPicture[0];
}

}  // namespace

// Splits on '|', skipping empty pieces, so "a||b|" gives {"a", "b"} and an empty list gives none.
// Setting start past the end ends the loop after the last piece.
std::vector<std::string> PanelListEntries(std::string_view list) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string_view::npos) end = list.size();
        if (end > start) entries.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

std::string PanelSectionInfo(std::string_view statusSentence) {
    std::string text(statusSentence);
    const std::string from = "Double-click";
    const std::string to = "Click the button below";
    // Each search resumes past the inserted text so the replacement is never rescanned.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Names and titles also forbid '_' except for letters 'L' and 'V'. An empty result adds no
// restriction beyond the general check.
std::string_view PanelForbiddenCharacters(std::string_view label, char letter) {
    if ((label == "Name" || label == "Title") && letter != 'L' && letter != 'V') return "\"<>|_";
    if (label == "Author name" || label == "Place name") return "\"<>|";
    if (label == "Keywords") return "\"<>|:";
    return {};
}

// Rounds to three decimals before formatting, so 33.33333 shows as 33.333.
std::string PanelNumberText(double value) { return FormatPlainNumber(std::round(value * 1000) / 1000); }

// An empty key gets a generic prompt and a key for a missing item gets a blank layout. "*" and
// section keys return early. Otherwise the two-character prefix or the parsed letter picks the
// layout.
PanelLayout PanelLayoutFor(const Tour& tour, std::string_view key) {
    PanelLayout p;
    if (key.empty()) {
        p.Title = "Properties";
        p.Info = "Select an item to view and modify its properties.";
        p.EmptyIcon = true;
        return p;
    }
    if (!ItemExists(tour, key)) return p;
    p.Title = Capitalise(DescribeItemKey(tour, key, DescSpecific));
    p.Button = More;
    // Row 1 is the page language, which RowChange stores for "*".
    if (key == "*") {
        p.Rows[0] = {"Title"};
        p.Rows[1] = {"Language of the pages", PageLanguageLimit};
        p.TourIcon = true;
        p.Button = "Tour information...";
        return p;
    }
    // The tab stands as info text, so a section panel is not left blank.
    if (IsSectionKey(key)) {
        p.Section = true;
        p.Info = "\t";
        p.Button = SectionButton(tour, key);
        return p;
    }
    const ParsedKey k = ParseItemKey(key);
    const std::string two(key.substr(0, 2));
    if (two == "D0") {
        // Row order matches the D0 fields in RowChange, with row 0 the title.
        Rows(p, {{{"Tour title"}, {"Place name"}, {"Catchphrase", 200}, {"Keywords", 2000}}});
    } else if (two == "D1" || two == "B1" || two == "I1" || two == "C1") {
        Large(p, two == "D1"   ? "Description for home page"
                 : two == "I1" ? "Text of page"
                 : two == "C1" ? "Description:"
                               : "Description");
    } else if (two == "D2") {
        Rows(p, {{{"Author name"}, {"Home page", 1000}, {"E-mail", 1000}, {}}});
    } else if (two == "D3") {
        p.Title = "Where tour is located";
        Pictured(p, "Map showing where place is:");
    } else if (two == "D4") {
        p.Checks = {"Copyright notice", "Date last modified", "Created by Roamlet", "Roamlet icon"};
    } else if (two == "A0") {
        // Each row's position is the list number CommitPanelList receives.
        Rows(p, {{{"Pictures", 100, "left of text|right of text|above text|below text"},
                  {"Captions", 100, "above pictures|below pictures"},
                  {"Spacing", 100, "very small|small|normal|large|very large"},
                  {"Buttons", 100, "none|Left/Right/Forward/Back|North/South/West/East"}}});
        p.CheckBelow = "Pages for phones";
    } else if (two == "A1") {
        Pictured(p, "Page background");
    } else if (two == "A2") {
        // Navigation type 0 is the "none" choice, so there is no sample picture or button.
        if (tour.Settings.NavigationType == 0) {
            p.Info = "Since you have chosen not to link together the scenes in this tour, buttons are not used.";
        } else {
            Pictured(p, "Sample button", "Edit buttons...");
        }
    } else if (two == "A3") {
        p.Info = "Font used for normal text:";
        p.Picture = PanelPicture::FontSample;
        p.Button = "Change font...";
    } else if (two == "A4") {
        // Only boxes 1 and 2 have captions, matching AutoLinks bits 1 and 2.
        p.Info = "Automatically create links to:";
        p.Checks = {"", "Pages in tour", "Web/e-mail addresses", ""};
    } else if (k.Letter == 'b' || two == "B0") {
        Rows(p, {{{"Name"}, {"Type", 100, BusinessTypes}, {"Info", 200}, {"Keywords", 2000}}});
    } else if (two == "B2" || two == "I2") {
        Pictured(p, "Illustration", "Select illustration...");
    } else if (two == "B3") {
        Rows(p, {{{"Tel", 50}, {"Fax", 50}, {"Home page", 1000}, {"E-mail", 1000}}});
    } else if (k.Letter == 'i' || two == "I0") {
        Rows(p, {{{"Name"}, {"Keywords", 2000}, {}, {}}});
    } else if (two == "X0") {
        // Feature 1 has no position row; passing true to Large keeps the button.
        if (k.Number != 1)
            p.Rows[3] = {"Position", 100,
                         "top of page|bottom of page|page header|under title|above page menu|above smallprint"};
        Large(p, "HTML code", true);
    } else if (k.Letter == 'c' || two == "C0") {
        Rows(p, {{{"Name"}, {"X  (0-100)"}, {"Y  (0-100)"}, {"Keywords", 2000}}});
    } else if (two == "L0") {
        // The row 1 choices are indexed by link type, and box 3 is the new-window flag.
        Rows(p, {{{"Title"}, {"Link to", 100, "local file|another site|e-mail address"}, {"Address", 1000}, {}}});
        p.Checks[3] = "Open in new window";
    } else if (two == "M0") {
        Pictured(p, "Map of this level:", "Select map...");
    } else if (two == "R0") {
        // R0 has no row 0. Rows 2 and 3 pair a number with a unit list, and box 0 is the tour-wide
        // distance setting.
        p.Checks[0] = "Use distances in tour";
        p.Rows[1] = {"Orientation", 100, Orientations};
        p.Rows[2] = {"Map width", 100, Units};
        p.Rows[3] = {"Map height", 100, Units};
    } else if (k.Letter == 'S') {
        Pictured(p, "Photograph of scene:", "Edit " + DescribeItemKey(tour, key, 0) + "...");
    } else if (two == "V0") {
        p.Rows[0] = {"Name"};
        p.Button = "Select map...";
    }
    return p;
}

PanelValues PanelValuesFor(const Tour& tour, std::string_view key) {
    PanelValues v;
    // Empty keys and missing items get default values.
    if (key.empty() || !ItemExists(tour, key)) return v;
    const TourSettings& s = tour.Settings;
    const ParsedKey k = ParseItemKey(key);
    const std::string two(key.substr(0, std::min<size_t>(2, key.size())));
    const int n = k.Number;
    if (key == "*") {
        v.Text[0] = s.TourName;
        v.Text[1] = s.PageLanguage;
    } else if (two == "D0") {
        v.Text = {s.TourName, s.AreaName, s.Catchphrase, s.TourKeywords};
    } else if (two == "D1") {
        v.Large = s.TourDescription;
    } else if (two == "D2") {
        v.Text = {s.AuthorName, s.AuthorHomePage, s.AuthorEmail, {}};
    } else if (two == "D3") {
        v.Picture = s.RegionMap;
    } else if (two == "D4") {
        // Bit i of SmallPrintItems drives box i.
        for (int i = 0; i < 4; ++i) v.Checks[i] = (s.SmallPrintItems & (1 << i)) != 0;
    } else if (two == "A0") {
        // Subtracting 2 undoes the + 2 applied when a caption position is chosen.
        v.ListIndex = {s.PicturePosition, s.CaptionPosition - 2, s.PageSpacing, s.NavigationType};
        v.CheckBelow = s.PhonePages;
    } else if (two == "A1") {
        v.Picture = s.BackgroundImage;
    } else if (two == "A2") {
        if (s.NavigationType != 0) v.Picture = FirstButtonPicture(s);
    } else if (two == "A4") {
        v.Checks[1] = (s.Compile.AutoLinks & 1) != 0;
        v.Checks[2] = (s.Compile.AutoLinks & 2) != 0;
    } else if (k.Letter == 'b' || k.Letter == 'B') {
        const TourBusiness& b = tour.Business(n);
        if (two == "B1") v.Large = b.Description;
        else if (two == "B2") v.Picture = b.Illustration;
        else if (two == "B3") v.Text = {b.Telephone, b.Fax, b.HomePage, b.Email};
        else {
            v.Text = {b.Name, {}, b.ShortInfo, b.Keywords};
            v.ListIndex[1] = b.BusinessType;
        }
    } else if (k.Letter == 'i' || k.Letter == 'I') {
        const TourInfoPage& page = tour.InfoPage(n);
        if (two == "I1") v.Large = page.Info;
        else if (two == "I2") v.Picture = page.Illustration;
        else v.Text = {page.Name, page.Keywords, {}, {}};
    } else if (two == "X0") {
        // The feature number is checked against the Features size before indexing.
        if (n >= 0 && n < static_cast<int>(s.Features.size())) {
            v.Large = s.Features[static_cast<size_t>(n)].FeatureCode;
            v.ListIndex[3] = s.Features[static_cast<size_t>(n)].FeaturePosition;
        }
    } else if (k.Letter == 'c' || k.Letter == 'C') {
        const TourLocation& l = tour.Location(n);
        if (two == "C1") v.Large = l.Description;
        else v.Text = {l.Name, PanelNumberText(l.X), PanelNumberText(l.Y), l.Keywords};
    } else if (two == "L0") {
        const TourLink& link = tour.Link(n);
        v.Text = {link.Name, {}, link.Target, {}};
        v.ListIndex[1] = link.LinkType;
        v.Checks[3] = link.NewWindow;
    } else if (two == "M0") {
        v.Picture = tour.Level(n).Map;
    } else if (two == "R0") {
        const TourLevel& level = tour.Level(n);
        v.Checks[0] = s.ShowDistances;
        v.ListIndex[1] = level.MapOrientation;
        v.Text[2] = FormatPlainNumber(level.MapWidth);
        v.ListIndex[2] = level.MapWidthUnits;
        v.Text[3] = FormatPlainNumber(level.MapHeight);
        v.ListIndex[3] = level.MapHeightUnits;
    } else if (k.Letter == 'S') {
        // The key's part digit selects a facing from 0 to 7; any other character leaves the
        // picture empty.
        const int facing = k.Part - '0';
        if (facing >= 0 && facing < 8) v.Picture = tour.Location(n).Scenes[static_cast<size_t>(facing)].ScenePhoto;
    } else if (two == "V0") {
        v.Text[0] = tour.Level(n).Name;
    }
    return v;
}

}  // namespace roamlet
