// Status sentences about the tour's sections, items and their parts.
#include <cstdio>

#include "model/item_keys.h"
#include "model/item_status.h"
#include "model/values.h"

namespace roamlet {

namespace {

// A long text on one line, cut at a word before 100 characters.
std::string LongText(std::string_view text) {
    std::string line(text);
    // CR LF pairs become one space before lone CR or LF are replaced, so a CR LF line break gives
    // one space, not two.
    for (size_t at = 0; (at = line.find("\r\n", at)) != std::string::npos;) line.replace(at, 2, " ");
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return Shorten(line, 100);
}

std::string OneDecimal(double value) {
    char text[48];
    // snprintf cuts the text to the buffer rather than overrun it; "%.1f" gives one decimal, so
    // 2.46 becomes "2.5".
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// "There is 1 business" / "There are 3 businesses".
std::string ThereAre(int count, const char* one, const char* many) {
    // Only a count of 1 takes the singular; 0 gives "There are 0 businesses".
    return count == 1 ? std::string("There is 1 ") + one : "There are " + std::to_string(count) + " " + many;
}

// "meter" written "metre", keeping the case of every letter.
std::string BritishMetres(std::string text) {
    const std::string lower = ToLower(text);
    // Matches are found in a lowered copy so any case is caught, and the original's fourth and
    // fifth letters are swapped in place: "Kilometers" becomes "Kilometres". The positions hold
    // only while the lowered copy is as long as the text.
    for (size_t at = 0; (at = lower.find("meter", at)) != std::string::npos; at += 5) std::swap(text[at + 3], text[at + 4]);
    return text;
}

// Each details part gives one sentence; an empty key field gives a double-click prompt instead.
std::string TourDetails(const TourSettings& s, int part) {
    switch (part) {
    case 0:
        if (s.AreaName.empty())
            return "Double-click to specify the name of the place covered by the tour and other details.";
        // A set catchphrase is quoted after the area name, so area Bath with catchphrase Roman
        // city gives: This is a tour of Bath, "Roman city".
        return "This is a tour of " + s.AreaName + (s.Catchphrase.empty() ? "" : ", \"" + s.Catchphrase + "\"") + ".";
    case 1:
        if (s.TourDescription.empty()) return "Double-click to enter a description to go on the tour's home page.";
        return "Tour description: " + LongText(s.TourDescription);
    case 2: {
        if (s.AuthorName.empty())
            return "Double-click to enter the name of the tour's author, and other acknowledgements.";
        std::string text = "The tour was created by " + s.AuthorName;
        // The home page is preferred to the e-mail address; at most one of them is shown.
        if (!s.AuthorHomePage.empty()) {
            text += " (" + s.AuthorHomePage + ")";
        } else if (!s.AuthorEmail.empty()) {
            text += " (" + s.AuthorEmail + ")";
        }
        return text + ".";
    }
    case 3:
        // A region description outranks the region map; the prompt is given only when both are
        // empty.
        if (!s.RegionDescription.empty()) return "Location of place covered by tour:  " + LongText(s.RegionDescription);
        if (!s.RegionMap.empty()) return "Map showing location of tour: " + FileNameOf(s.RegionMap);
        return "Double-click to enter information about the location of the place covered by the tour.";
    case 4: {
        std::string items = BitNames(static_cast<unsigned>(s.SmallPrintItems),
                                     "copyright notice|date last modified|'Created by Roamlet'|Roamlet icon", "", ", ");
        // Free smallprint text adds "other information" after the named items; the prompt is given
        // only when both are empty.
        if (!s.SmallPrintText.empty()) items += (items.empty() ? "" : ", ") + std::string("other information");
        if (items.empty()) return "Double-click to specify what smallprint you want the tour pages to contain.";
        return "Smallprint includes: " + items + ".";
    }
    case 5: return "Double-click to provide relevant information if you wish to distribute a version of this tour on CD-ROM.";
    default: return {};
    }
}

std::string Appearance(const TourSettings& s, int part) {
    switch (part) {
    case 0:
        return "Layout: pictures " + ListField(s.PicturePosition, "left of|right of|above|below", 0) + " text, captions " +
               ListField(s.CaptionPosition, "above|below", 2) + " text, spacing " +
               ListField(s.PageSpacing, "very small|small|normal|large|very large", 0) + ", scenes " +
               ListField(s.NavigationType,
                         "not linked|linked by Left/Right/Foward/Back buttons|linked by North/South/East/West buttons", 0) +
               ", " + (s.Panoramas ? "allow" : "no") + " panoramic viewing.";
    case 1: return "Background: " + (s.BackgroundImage.empty() ? "none" : FileNameOf(s.BackgroundImage)) + ".";
    case 2: {
        std::string text = "Buttons: ";
        // Four button slots are described; a slot without a picture reads "none".
        for (int slot = 0; slot < 4; ++slot) {
            const std::string& picture = s.ButtonPicture[static_cast<size_t>(slot)];
            text += (slot ? ", " : "") + SlotName(slot) + " (" + (picture.empty() ? "none" : FileNameOf(picture)) + ")";
        }
        return text + ".";
    }
    case 3: {
        // Only the first font is described as the normal font.
        const FontSpec& f = s.Fonts[0];
        return "Normal font: " + f.Face + " (" + BitNames(static_cast<unsigned>(f.Style), "bold|italic|underlined", "normal", "/") +
               "), " + std::to_string(f.Size) + " pt, " + ListField(f.Alignment, "left|center|right", 0) + "-aligned.";
    }
    case 4:
        return "Automatic links: " +
               BitNames(static_cast<unsigned>(s.Compile.AutoLinks),
                        "created between pages in tour|created where web and e-mail addresses occur in text", "not used",
                        ", and ") +
               ".";
    default: return {};
    }
}

std::string Features(const TourSettings& s) {
    std::string parts;
    // Features 0 and 1 are the banner and counter; any later feature with code adds a single
    // "other special features", so with only feature 3 set the sentence is "This tour includes
    // other special features."
    if (!s.Features[0].FeatureCode.empty()) parts = "a banner";
    if (!s.Features[1].FeatureCode.empty()) parts += (parts.empty() ? "" : " and ") + std::string("a counter");
    bool extra = false;
    for (size_t n = 2; n < s.Features.size(); ++n) extra = extra || !s.Features[n].FeatureCode.empty();
    if (extra) parts += (parts.empty() ? "" : " and ") + std::string("other special features");
    if (parts.empty()) return "Double-click to add banners, counters and other special features to the pages in your tour.";
    return "This tour includes " + parts + ".";
}

std::string Feature(const TourSettings& s, int n) {
    // A feature number outside the list gives an empty string.
    if (n < 0 || n >= static_cast<int>(s.Features.size())) return {};
    const ExtraFeature& f = s.Features[static_cast<size_t>(n)];
    const std::string name = n == 0 ? "Banner" : n == 1 ? "Counter" : "Extra feature " + std::to_string(n - 1);
    if (f.FeatureCode.empty()) return name + ": not used in this tour.";
    // The code's size is its length in characters, reported as bytes.
    return name + ": " + FormatCount(static_cast<double>(f.FeatureCode.size()), "# byte{s}") + " of HTML code, " +
           ListField(f.FeaturePosition,
                     "at the top of the page body|at the bottom of the page body|in the page header|under the page "
                     "title|above the page menu|above the page smallprint",
                     0) +
           ".";
}

int LocationsOnLevel(const Tour& tour, int level) {
    int count = 0;
    // Each matching location adds 1, since the bool converts to 0 or 1.
    for (const TourLocation& l : tour.Locations) count += l.Level == level;
    return count;
}

// One level serves three node kinds: Level counts the level's locations, Map describes the map
// picture, and any other kind, such as Distances, the area's size.
std::string Level(const Tour& tour, NodeKind kind, int n) {
    if (n < 1 || n > tour.LevelCount()) return {};
    const TourLevel& level = tour.Level(n);
    const std::string top = ToLower(FacingName(level.MapOrientation)) + " is at the top";
    if (kind == NodeKind::Level)
        return level.Name + " contains " + FormatCount(LocationsOnLevel(tour, n), "# location{s}") + ".";
    if (kind == NodeKind::Map) {
        if (level.Map.empty()) return "Double-click to select a map to use for " + level.Name + ".";
        return level.Name + ": map is " + FileNameOf(level.Map) + ", " + top + ".";
    }
    {
        const TourSettings& s = tour.Settings;
        std::string text = level.Name + ": " + top + ", ";
        // With ShowDistances off the measurements are replaced by a note.
        if (s.ShowDistances) {
            text += "area measures " + FormatDistance(level.MapWidth, level.MapWidthUnits, s.BritishSpelling) + " x " +
                    FormatDistance(level.MapHeight, level.MapHeightUnits, s.BritishSpelling) + ".";
        } else {
            text += "distance measurements are not used.";
        }
        // The whole sentence is respelled, so a level name containing "meter" changes as well as
        // the units.
        return s.BritishSpelling ? BritishMetres(text) : text;
    }
}

std::string Location(const Tour& tour, NodeKind kind, int part, int n) {
    if (n < 1 || n > tour.LocationCount()) return {};
    const TourLocation& l = tour.Location(n);
    if (kind == NodeKind::Scene) {
        // For a scene the part is the facing, 0..7, used directly as the index into Scenes.
        if (part < 0 || part > 7) return {};
        const TourScene& scene = l.Scenes[static_cast<size_t>(part)];
        if (scene.ScenePhoto.empty())
            return "Double-click to add a scene facing " + ToLower(FacingName(part)) + " to " + l.Name + ".";
        return "Scene: photograph is " + FileNameOf(scene.ScenePhoto) +
               (scene.SceneFacing.empty() ? "" : ", facing " + scene.SceneFacing);
    }
    // Part 1 of a location is its description; the position sentence is given only for part 0.
    if (kind == NodeKind::LocationPart && part == 1)
        return l.Name + ": " +
               (l.Description.empty() ? "Double-click to enter a description of this location." : LongText(l.Description));
    if (part != 0) return {};
    // A level number out of range leaves the sentence ending in "on " with no name.
    const std::string level = l.Level >= 1 && l.Level <= tour.LevelCount() ? tour.Level(l.Level).Name : "";
    // The coordinates have one decimal each, so X 2 and Y 3.45 read "(2.0, 3.5)", subject to how
    // the value rounds.
    return l.Name + ": located at (" + OneDecimal(l.X) + ", " + OneDecimal(l.Y) + ") on " + level;
}

std::string InfoPage(const Tour& tour, NodeKind kind, int part, int n) {
    if (n < 1 || n > tour.InfoPageCount()) return {};
    const TourInfoPage& p = tour.InfoPage(n);
    // Part 1 is the page's text and part 2 its illustration; part 0 summarises both.
    if (kind == NodeKind::InfoPagePart && part == 1)
        return p.Name + ": " +
               (p.Info.empty() ? "double-click to provide some text for this information page." : LongText(p.Info));
    if (kind == NodeKind::InfoPagePart && part == 2)
        return p.Name + ": " +
               (p.Illustration.empty() ? "double-click to provide an illustration for this information page."
                                       : "illustration is " + FileNameOf(p.Illustration));
    if (part != 0) return {};
    std::string text;
    if (!p.Info.empty())
        text = " contains " + FormatCount(static_cast<double>(p.Info.size()), "# character{s}") + " of text";
    if (!p.Illustration.empty()) text += std::string(text.empty() ? "" : ", ") + "illustrated by " + FileNameOf(p.Illustration);
    // With neither text nor illustration the page is called empty.
    return p.Name + ": " + (text.empty() ? "empty" : text);
}

std::string Business(const Tour& tour, NodeKind kind, int part, int n) {
    if (n < 1 || n > tour.BusinessCount()) return {};
    const TourBusiness& b = tour.Business(n);
    // Shared prompt for an empty description and for a business with nothing to show.
    const std::string none = "double-click to enter information about this business.";
    if (kind == NodeKind::BusinessPart && part == 1)
        return b.Name + ": " + (b.Description.empty() ? none : LongText(b.Description));
    if (kind == NodeKind::BusinessPart && part == 2)
        return b.Name + ": " +
               (b.Illustration.empty() ? "double-click to provide an illustration for this business."
                                       : b.Name + " has the illustration " + FileNameOf(b.Illustration));
    if (kind == NodeKind::BusinessPart && part == 3) {
        std::string contact;
        // Contact fields are listed in this fixed order and empty ones are skipped, so a fax and a
        // home page alone give "fax ..., home page ...".
        const std::pair<const char*, const std::string*> fields[] = {
            {"tel ", &b.Telephone}, {"fax ", &b.Fax}, {"e-mail ", &b.Email}, {"home page ", &b.HomePage}};
        for (const auto& [word, value] : fields)
            if (!value->empty()) contact += (contact.empty() ? "" : ", ") + std::string(word) + *value;
        return b.Name + ": " + (contact.empty() ? "double-click to enter contact information about this business." : contact);
    }
    if (part != 0) return {};
    // A set short summary replaces the location and logo sentence.
    if (!b.ShortInfo.empty()) return b.Name + ": " + b.ShortInfo;
    // A location number out of range counts as no location.
    const bool located = b.Location >= 1 && b.Location <= tour.LocationCount();
    if (!located && b.Logo.empty()) return b.Name + ": " + none;
    std::string text = located ? "located at " + tour.Location(b.Location).Name : "";
    if (!b.Logo.empty()) text += std::string(text.empty() ? "" : ", ") + "logo is " + FileNameOf(b.Logo);
    return b.Name + ": " + text;
}

std::string Category(const Tour& tour, int k) {
    // Only categories 0..6 are described; the count is of businesses whose BusinessType equals k.
    if (k < 0 || k > 6) return {};
    int count = 0;
    for (const TourBusiness& b : tour.Businesses) count += b.BusinessType == k;
    const std::string name = BusinessCategoryName(k);
    if (count == 0) return "Double-click to add information about " + ToLower(name) + " to your tour.";
    return ThereAre(count, "business", "businesses") + " in the " + name + " category.";
}

}  // namespace

std::string DescribeItemStatus(const Tour& tour, const TourNode& node) {
    const TourSettings& s = tour.Settings;
    const int part = node.Part;
    const int n = node.Number;
    // Parts outside 0..9 give an empty string for every kind before the switch.
    if (part < 0 || part > 9) return {};
    switch (node.Kind) {
    case NodeKind::Tour: return "Click 'Tour information' on the Tour menu for detailed tour statistics.";
    case NodeKind::TourDetails:
        return "The Tour Details include the tour name, logo, description, geographical information, "
               "acknowledgements and smallprint.";
    case NodeKind::Appearance:
        return "The Tour Appearance includes the layout, colours, backgrounds, button styles and fonts.";
    case NodeKind::Features: return Features(s);
    case NodeKind::LevelsAndLocations:
        return "This tour contains " + FormatCount(tour.LocationCount(), "# location{s}") + " on " +
               FormatCount(tour.LevelCount(), "# level{s}") + ".";
    case NodeKind::InfoPages:
        if (tour.InfoPageCount() == 0)
            return "Double-click to add information pages to your tour containing additional information about the "
                   "place.";
        return ThereAre(tour.InfoPageCount(), "information page", "information pages") + " in this tour.";
    case NodeKind::Businesses:
        if (tour.BusinessCount() == 0) return "Double-click to add information about local businesses to your tour.";
        return ThereAre(tour.BusinessCount(), "business", "businesses") + " listed in this tour.";
    case NodeKind::Links:
        if (tour.LinkCount() == 0) return "Double-click to create links to other web sites from your tour.";
        return ThereAre(tour.LinkCount(), "link", "links") + " in this tour.";
    case NodeKind::Pictures:
    case NodeKind::Sounds:
    case NodeKind::SiteMap: return {};
    case NodeKind::DetailsPart: return TourDetails(s, part);
    case NodeKind::AppearancePart: return Appearance(s, part);
    // Whole-item kinds answer only for part 0; their parts arrive as the separate part kinds.
    case NodeKind::Feature: return part == 0 ? Feature(s, n) : "";
    case NodeKind::Level:
    case NodeKind::Map:
    case NodeKind::Distances: return part == 0 ? Level(tour, node.Kind, n) : "";
    case NodeKind::Location: return part == 0 ? Location(tour, node.Kind, part, n) : "";
    case NodeKind::LocationPart:
    case NodeKind::Scene: return Location(tour, node.Kind, part, n);
    case NodeKind::InfoPage: return part == 0 ? InfoPage(tour, node.Kind, part, n) : "";
    case NodeKind::InfoPagePart: return InfoPage(tour, node.Kind, part, n);
    case NodeKind::Business: return part == 0 ? Business(tour, node.Kind, part, n) : "";
    case NodeKind::BusinessPart: return Business(tour, node.Kind, part, n);
    case NodeKind::BusinessCategory: return part == 0 ? Category(tour, n) : "";
    case NodeKind::Link:
        // A link with LinkType 2 gets "e-mail " before its target.
        if (part != 0 || n < 1 || n > tour.LinkCount()) return {};
        if (tour.Link(n).Target.empty()) return "Double-click to specify the address that this link points to.";
        return "Link to " + std::string(tour.Link(n).LinkType == 2 ? "e-mail " : "") + tour.Link(n).Target;
    }
    return {};
}

}  // namespace roamlet
