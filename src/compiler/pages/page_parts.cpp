// Small text helpers shared by the page writers.
#include "compiler/pages/page_parts.h"

#include <array>
#include <cmath>

#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/site_rules.h"
#include "model/values.h"

namespace roamlet {

namespace {

// The string is rebuilt so that each space becomes `with`, which may be longer than one character.
void ReplaceSpaces(std::string& text, std::string_view with) {
    std::string out;
    for (char ch : text) {
        if (ch == ' ')
            out += with;
        else
            out += ch;
    }
    text = std::move(out);
}

}  // namespace

std::string DistanceText(const Tour& tour, int from, int to) {
    const TourSettings& s = tour.Settings;
    if (!s.ShowDistances || from == to) return {};
    const TourLocation& a = tour.Location(from);
    const TourLocation& b = tour.Location(to);
    // Distances are only given within one level, and only for a level numbered 1..LevelCount.
    if (a.Level != b.Level || a.Level < 1 || a.Level > tour.LevelCount()) return {};
    const TourLevel& level = tour.Level(a.Level);
    // The coordinate difference is a percentage of the map's size, converted through the map's
    // units. For example, a difference of 10 on a map 500 units wide with a factor of 1 gives 50.
    double dx = std::fabs(double(b.X) - double(a.X)) * level.MapWidth * UnitFactor(level.MapWidthUnits) / 100;
    double dy = std::fabs(double(b.Y) - double(a.Y)) * level.MapHeight * UnitFactor(level.MapHeightUnits) / 100;
    if (dx == 0 && dy == 0) return {};
    double d = std::sqrt(dx * dx + dy * dy);
    // Distances of 1000 or more, in the common measure, use the large unit.
    int unit = d >= 1000 ? s.DistanceLargeUnit : s.DistanceSmallUnit;
    d /= UnitFactor(unit);
    // Decimals follow the size: 3.456 keeps one decimal and gives 3.5. For 0.125, two decimals
    // give 12.5, which rounds half to even to 12, giving 0.12.
    int decimals = d >= 10 ? 0 : d >= 1 ? 1 : 2;
    double scale = std::pow(10.0, decimals);
    double rounded = std::nearbyint(d * scale) / scale;   // halves to even
    // A distance that rounds to 0, such as 0.004, gives no text.
    if (rounded == 0) return {};
    std::string text = FormatDistance(rounded, unit, s.BritishSpelling);
    // Non-breaking spaces keep the number and its unit on one line.
    ReplaceSpaces(text, "&nbsp;");
    return text;
}

Text LowerLeadingArticle(std::string_view name) {
    static constexpr std::array<std::string_view, 14> articles{
        "the", "a", "an", "this", "that", "these", "those", "my", "your", "his", "her", "its", "our", "their"};
    // Without a space the whole name is the first word; "The" alone becomes "the".
    size_t end = name.find(' ');
    std::string first = ToLower(name.substr(0, end));
    for (std::string_view article : articles) {
        // Only the first word is lowered and the rest is kept as it was, so "The Old Harbour"
        // gives "the Old Harbour".
        if (first == article) return first + std::string(end == std::string_view::npos ? "" : name.substr(end));
    }
    return Text(name);
}

std::string LowerDirectionName(int facing) { return ToLower(FacingName(facing)); }

ImageSpec PictureSpec(Text source, std::string baseName, Text alt) {
    ImageSpec spec;
    spec.Source = std::move(source);
    spec.BaseName = std::move(baseName);
    spec.Alt = std::move(alt);
    return spec;
}

Text IllustrationAlt(const Compiler& c, const std::string& caption, const Text& name) {
    // Classic pages always use the caption, even when it is empty.
    if (!c.PhonePages()) return caption;
    return caption.empty() ? name : Text();
}

PageContent FramePage(std::string key, Text pageName, std::string body, int listingLevel, Text description,
                      Text keywords) {
    PageContent page;
    page.Key = std::move(key);
    page.PageName = std::move(pageName);
    page.Body = std::move(body);
    page.ListingLevel = listingLevel;
    page.Description = std::move(description);
    page.PageKeywords = std::move(keywords);
    return page;
}

ImageSpec ScenePhotoSpec(const TourLocation& location, int n, int facing) {
    // The base name is "Photo" plus the location number plus the facing code, such as "Photo3ne".
    return PictureSpec(location.Scenes[static_cast<size_t>(facing)].ScenePhoto,
                       "Photo" + std::to_string(n) + FacingCode(facing),
                       Capitalise(location.Name + " (facing " + LowerDirectionName(facing) + ")"));
}

PageContent LocationPageContent(const TourLocation& location, std::string key) {
    PageContent page = FramePage(std::move(key), location.Name, {}, ItemListingLevel(location.Keywords),
                                 "A scene showing the view at " + location.Name, location.Keywords);
    page.Sound = location.SoundName;
    page.Repeats = location.SoundRepeats;
    return page;
}

// A name without a home page is still listed. Duplicates are found by a linear search of the
// lower-case names, and the first spelling is kept.
void CreditList::Add(Compiler& c, const Text& name, const Text& homePage) {
    if (name.empty()) return;
    std::string lower = ToLower(name);
    for (const auto& s : seen_)
        if (s == lower) return;
    seen_.push_back(lower);
    entries_.push_back(LinkTo(c, TextToHtml(c, name, -1), homePage, "_top"));
}

std::string CreditList::Sentence() const {
    std::string result;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // The last pair is joined by " and ", all earlier ones by ", ": three entries give "a, b
        // and c".
        if (i > 0) result += i + 1 == entries_.size() ? " and " : ", ";
        result += entries_[i];
    }
    return result;
}

std::string PictureCredit(Compiler& c, std::string_view lead, const Text& name, const Text& homePage) {
    if (name.empty()) return {};
    // The lead comes first and a full stop is added, as in "Picture by <link>.".
    return std::string(lead) + LinkTo(c, TextToHtml(c, name, -1), homePage, "_top") + ".";
}

int ItemListingLevel(std::string_view keywords) { return IsHiddenKeywords(keywords) ? 0 : 2; }

std::string PageFileOf(const Compiler& c, std::string_view kind, int number) {
    return PageFileName(c, std::string(kind) + std::to_string(number));
}

// A single space is the indent when the code is widely spaced; otherwise there is none.
std::string_view EntryIndent(const Compiler& c) { return c.WidelySpaced() ? " " : ""; }

}  // namespace roamlet
