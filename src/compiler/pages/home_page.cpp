// The home page: the tour's description beside the level maps, each map an
// image map with a circle over every location, or a plain list of the
// locations for a level without a usable map.
#include <algorithm>
#include <cmath>
#include <limits>

#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/site_rules.h"
#include "model/values.h"

namespace roamlet {

namespace {

// A location's position on a map picture in pixels, kept fractional until the caller rounds it.
struct PixelPoint {
    double X = 0;
    double Y = 0;
};

// Location X and Y are percentages of the picture, so X = 25 on a 640-pixel-wide map gives 160.0;
// the sum is done in double so that nothing is cut off before rounding.
PixelPoint MapPixels(const TourLocation& loc, int width, int height) {
    return {double(loc.X) * width / 100, double(loc.Y) * height / 100};
}

// Half the distance between the two closest locations, between 12 and 40
// pixels; 40 for a lone location.
int CircleRadius(const Tour& tour, const std::vector<int>& locations, int width, int height) {
    // With fewer than two locations there is no pair to measure, so the largest radius is used.
    if (locations.size() < 2) return 40;
    // Starting at the int maximum means the first pair always lowers it.
    int smallest = std::numeric_limits<int>::max();
    for (size_t i = 0; i < locations.size(); ++i) {
        PixelPoint a = MapPixels(tour.Location(locations[i]), width, height);
        for (size_t j = i + 1; j < locations.size(); ++j) {
            PixelPoint b = MapPixels(tour.Location(locations[j]), width, height);
            // Each pair is measured once, since j starts after i. For example, points (100,100)
            // and (130,140) are 50 apart, so half is 25. Two locations on the same spot give 0,
            // which the clamp lifts to 12.
            int half = RoundHalfEven(std::hypot(b.X - a.X, b.Y - a.Y) / 2);
            smallest = std::min(smallest, half);
        }
    }
    // A closest half-distance of 60 becomes 40 and one of 5 becomes 12, so every circle on the map
    // shares this radius.
    return std::clamp(smallest, 12, 40);
}

// Writes the map element named "Level" plus the level number. WriteHomePage gives the picture the
// same map name, which is what ties the areas to the picture.
std::string ImageMap(Compiler& c, int level, const std::vector<int>& locations, int width, int height) {
    const Tour& tour = c.tour();
    int r = CircleRadius(tour, locations, width, height);
    std::string areas;
    for (int n : locations) {
        const TourLocation& loc = tour.Location(n);
        PixelPoint p = MapPixels(loc, width, height);
        // The circle area's coordinates are "x,y,r": the centre is rounded half to even and the
        // radius is shared by all areas.
        std::string coords = std::to_string(RoundHalfEven(p.X)) + "," + std::to_string(RoundHalfEven(p.Y)) + "," +
                             std::to_string(r);
        // In preview mode every area points to "#Preview" instead of the location's page.
        std::string href = c.PreviewMode ? std::string("#Preview") : PageFileName(c, LocationKey(n));
        std::string attributes = WriteAttribute(c, "Shape", "Circ") + WriteAttribute(c, "CoOrds", coords) +
                                 WriteAttribute(c, "HRef", href, false) +
                                 WriteAttribute(c, "Alt", TextToHtml(c, loc.Name, -1), false);
        // Each area goes on its own CRLF line, indented when the code is widely spaced.
        areas += "\r\n" + std::string(EntryIndent(c)) + WriteTag(c, "Area", attributes, "");
    }
    return WriteTag(c, "Map", WriteAttribute(c, "Name", "Level" + std::to_string(level), false), areas + "\r\n");
}

// A percentage in CSS, with up to two decimals ("12.5%").
std::string Percent(double value) {
    // The value is rounded to hundredths. For example, 12.5 gives 1250, which is written as "12"
    // then ".5", because the rest is 50 and its last digit 0 is dropped; 3.07 gives "3.07%".
    const long hundredths = std::lround(value * 100);
    std::string out = std::to_string(hundredths / 100);
    const long rest = hundredths % 100;
    if (rest != 0) {
        out += '.';
        out += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) out += static_cast<char>('0' + rest % 10);
    }
    return out + "%";
}

// The map of pages for phones: the picture with a link over each location,
// placed in percent of the picture so that it stays over its place when the
// picture shrinks to the screen, and never smaller than a fingertip.
std::string ScalableMap(Compiler& c, const ImageTagResult& map, const std::vector<int>& locations) {
    const Tour& tour = c.tour();
    const int width = map.Width;
    const int height = map.Height;
    const int r = CircleRadius(tour, locations, width, height);
    std::string links;
    for (int n : locations) {
        const TourLocation& loc = tour.Location(n);
        const PixelPoint p = MapPixels(loc, width, height);
        const std::string name = TextToHtml(c, loc.Name, -1);
        // The centre, kept far enough inside the picture for the whole link.
        const double across = 100.0 * r / width;
        const double down = 100.0 * r / height;
        // The CSS clamp keeps the position between max(12px, half) and 100% minus the same amount,
        // so it cannot reach closer to an edge than that.
        auto inside = [](const std::string& at, const std::string& half) {
            return "clamp(max(12px, " + half + "), " + at + ", calc(100% - max(12px, " + half + ")))";
        };
        std::string place = "left: " + inside(Percent(100.0 * p.X / width), Percent(across)) +
                            "; top: " + inside(Percent(100.0 * p.Y / height), Percent(down)) +
                            "; width: " + Percent(2 * across) + "; height: " + Percent(2 * down) + ";";
        std::string href = c.PreviewMode ? std::string("#Preview") : PageFileName(c, LocationKey(n));
        std::string attributes = WriteAttribute(c, "HRef", href, false) + WriteAttribute(c, "Style", place, false) +
                                 WriteAttribute(c, "Title", name, false);
        // The span of class "vh" holds the name as the link's text, and the title repeats it.
        links += "\r\n" + std::string(EntryIndent(c)) +
                 WriteTag(c, "A", attributes, WriteTag(c, "Span", WriteAttribute(c, "Class", "vh", false), name));
    }
    // The links follow the picture's HTML inside one div of class "map".
    return WriteTag(c, "Div", WriteAttribute(c, "Class", "map", false), map.Html + links + "\r\n");
}

std::string MapAltText(const Compiler& c, const TourLevel& level) {
    // With several levels the alternative text names the level; with one, it names the area, or
    // falls back to a fixed phrase.
    if (c.tour().LevelCount() > 1) return "Map of " + level.Name;
    const Text& area = c.settings().AreaName;
    return "Map of " + (area.empty() ? std::string("my virtual tour") : area);
}

}  // namespace

// Builds the description text and, for each level, a map or a location list, then hands both to
// the page frame. It returns the frame's result.
bool WriteHomePage(Compiler& c) {
    c.StageCode = "HP";
    const Tour& tour = c.tour();
    const TourSettings& s = c.settings();
    std::string text;
    // The home page's own file name is passed as the page that the text appears on.
    if (!s.TourDescription.empty()) text = TextToHtml(c, s.TourDescription, 0, PageFileName(c, "Index"));

    bool severalLevels = tour.LevelCount() > 1;
    bool anyMapPicture = false;
    bool anyIncluded = false;
    int imageMaps = 0;
    std::string maps;
    // Levels are numbered 1..LevelCount. Locations are gathered in number order, unlike
    // LevelLocationList, which uses name order.
    for (int k = 1; k <= tour.LevelCount(); ++k) {
        const TourLevel& level = tour.Level(k);
        std::vector<int> locations;
        for (int n = 1; n <= tour.LocationCount(); ++n)
            if (tour.Location(n).Level == k && LocationIncluded(tour, n, false)) locations.push_back(n);
        if (!locations.empty()) anyIncluded = true;

        ImageTagResult map;
        if (!level.Map.empty()) {
            anyMapPicture = true;
            ImageSpec spec = PictureSpec(level.Map, "Map" + std::to_string(k), MapAltText(c, level));
            // The image map name is set only on classic pages and only when there are locations to
            // link; pages for phones use ScalableMap instead.
            if (!locations.empty() && !c.PhonePages()) spec.MapName = "Level" + std::to_string(k);
            map = ImageTag(c, spec);
        }
        // A level whose picture has no usable size, including a level without a picture, shows the
        // list of its locations instead.
        if (map.Width < 1 || map.Height < 1) {
            std::string list = LevelLocationList(c, k, false);
            // A level with no listed location adds nothing, not even its name.
            if (list.empty()) continue;
            if (severalLevels) maps += ParagraphBlock(c, TextToHtml(c, level.Name, -1), 3);
            maps += list;
            continue;
        }
        if (c.PhonePages()) {
            if (severalLevels) maps += ParagraphBlock(c, TextToHtml(c, level.Name, -1), 3);
            // A picture with no included location is shown without links and is not counted as an
            // image map.
            maps += ParagraphBlock(c, locations.empty() ? map.Html : ScalableMap(c, map, locations), 5, {}, "Div");
            if (!locations.empty()) ++imageMaps;
            continue;
        }
        std::string heading;
        // On classic pages the level name sits above the picture in the same paragraph, separated
        // by a line break.
        if (severalLevels) heading = WrapInStyle(c, TextToHtml(c, level.Name, -1), 3) + c.LineBreak;
        maps += ParagraphBlock(c, heading + map.Html, 5);
        if (!locations.empty()) {
            maps += ImageMap(c, k, locations, map.Width, map.Height);
            ++imageMaps;
        }
    }
    // LevelLocationList sets its own stage code, so "HP" is set again for the messages that follow
    // the loop.
    c.StageCode = "HP";

    if (anyIncluded) {
        // The wording follows the count: 1 gives "the map", 2 or more give "one of the maps", and
        // 0 (only lists) gives "one of the locations".
        std::string what = imageMaps == 1 ? "the map" : imageMaps > 1 ? "one of the maps" : "one of the locations";
        std::string area = s.AreaName.empty() ? std::string() : " " + TextToHtml(c, s.AreaName, -1);
        maps = ParagraphBlock(c, "Click on " + what + " below to begin exploring" + area + "...", 5) + maps;
    }
    // The placeholder is used only when there is neither a description nor any map or list.
    if (text.empty() && maps.empty()) text = ParagraphBlock(c, "This tour is currently under construction.", 0);

    PageContent page;
    page.Key = "Index";
    page.PageName = "Home Page";
    page.Body = PictureWithText(c, maps, text, "", false);
    page.ListingLevel = 1;
    page.Description = "A virtual tour";
    // For example, "A virtual tour of <area>: <catchphrase>". The catchphrase is added only
    // together with an area name.
    if (!s.AreaName.empty()) {
        page.Description += " of " + s.AreaName;
        if (!s.Catchphrase.empty()) page.Description += ": " + s.Catchphrase;
    }
    page.PageKeywords = imageMaps > 0 ? "home,map" : "home";
    // The map credits are added whenever any level names a map picture, even if that picture ended
    // up shown as a list.
    if (anyMapPicture) page.ExtraSmallPrint = TextToHtml(c, s.MapCredits, -1);
    return WritePageFrame(c, std::move(page));
}

}  // namespace roamlet
