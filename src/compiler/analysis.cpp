/*
 * Builds the plain-text report of what a tour lacks or leaves out when it is published, as
 * sections in a fixed order. AnalyseTour checks the settings and each collection of the tour, and
 * Report joins the sections with CRLF line ends, dropping any list that is empty. Pictures count
 * as present when they are web references or files found from the tour folder. The phone colour
 * section appears only when phone pages are on, and the caller can force that on or off.
 */
#include "compiler/analysis.h"

#include <cstdio>
#include <vector>

#include "app/platform/file_io.h"
#include "compiler/output.h"
#include "compiler/html_writer.h"
#include "compiler/page_colours.h"
#include "compiler/site_rules.h"
#include "model/item_keys.h"
#include "model/values.h"

namespace roamlet {

namespace {

using Names = std::vector<std::string>;

// Collects report sections into one text. Consecutive sections are separated by blank lines, and
// each listed item goes on its own " - " line.
class Report {
public:
    // A section that lists items; left out when there are none.
    void List(std::string_view header, std::string_view explanation, const Names& items) {
        if (items.empty()) return;
        Note(header, explanation);
        for (const std::string& item : items) {
            text_ += "\r\n - ";
            text_ += item;
        }
    }
    // A section without a list.
    void Note(std::string_view header, std::string_view explanation) {
        if (!text_.empty()) text_ += "\r\n\r\n\r\n";
        text_ += header;
        text_ += "\r\n";
        text_ += explanation;
        text_ += "\r\n";
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// A picture the pages can show: a web address, or a regular file.
bool PicturePresent(std::string_view reference, std::string_view tourFolder) {
    // A web reference counts as present without being fetched. Anything else must resolve to a
    // file found from the tour folder.
    if (reference.empty()) return false;
    if (IsWebReference(reference)) return true;
    return !FileExists(ResolveReference({}, reference), false, tourFolder).empty();
}

Names MissingInformation(const TourSettings& s) {
    Names items;
    if (s.AreaName.empty()) items.emplace_back("The name of the place covered by the tour.");
    if (s.TourDescription.empty()) items.emplace_back("A general description for the tour's home page.");
    if (s.AuthorName.empty()) items.emplace_back("The name of the tour's author.");
    return items;
}

bool ButtonsMissing(const TourSettings& s, std::string_view tourFolder) {
    // With NavigationType 0, no button picture is checked. Otherwise, one missing picture is
    // enough.
    if (s.NavigationType == 0) return false;
    for (const Text& picture : s.ButtonPicture)
        if (!PicturePresent(picture, tourFolder)) return true;
    return false;
}

// Features with code that no page shows.
Names UnusedFeatures(const Tour& tour) {
    Names items;
    for (size_t i = 0; i < tour.Settings.Features.size(); ++i) {
        const ExtraFeature& f = tour.Settings.Features[i];
        // Features with no code, or shown on all pages or on some pages, are skipped.
        if (f.FeatureCode.empty() || f.FeatureAllPages || !f.FeaturePages.empty()) continue;
        // The feature is named by its 0-based index in the tour's feature list.
        items.push_back(Capitalise(DescribeNode(tour, {NodeKind::Feature, 0, static_cast<int>(i)}, DescSpecific)));
    }
    return items;
}

// The names of the items of a collection that `included` turns down.
template <typename Item, typename Included>
Names Excluded(const std::vector<Item>& items, Included included) {
    // The predicate gets the item's 1-based number, and the item's Name is listed when the
    // predicate returns false.
    Names names;
    for (size_t i = 0; i < items.size(); ++i)
        if (!included(static_cast<int>(i) + 1)) names.push_back(items[i].Name);
    return names;
}

// Levels that hold no included location (hidden ones count as included).
Names EmptyLevels(const Tour& tour) {
    // Indexed by level number. Slot 0 is unused, and locations whose level is out of range mark
    // nothing.
    std::vector<bool> used(tour.Levels.size() + 1, false);
    for (size_t i = 0; i < tour.Locations.size(); ++i) {
        const int level = tour.Locations[i].Level;
        if (level >= 1 && static_cast<size_t>(level) <= tour.Levels.size() &&
            LocationIncluded(tour, static_cast<int>(i) + 1, true))
            used[static_cast<size_t>(level)] = true;
    }
    return Excluded(tour.Levels, [&](int n) { return static_cast<bool>(used[static_cast<size_t>(n)]); });
}

// The text colours that the pages for phones write darker or lighter.
Names ChangedColours(const TourSettings& s) {
    std::vector<ColourChange> changes;
    // Only the list of changes is used here. The colours ReadableColours returns are not needed.
    ReadableColours(s, &changes);
    Names items;
    for (const ColourChange& change : changes) {
        char ratio[16];
        // The ratio is printed with one decimal, so 3.46 shows as "3.5:1".
        std::snprintf(ratio, sizeof ratio, "%.1f", change.Ratio);
        items.push_back(ColourName(change.Index) + ": " + ColourText(change.From) + " is written as " +
                        ColourText(change.To) + " (contrast " + ratio + ":1).");
    }
    return items;
}

}  // namespace

// phonePagesOverride below 0 uses the tour's setting. 1 forces phone pages on and any other value
// forces them off, which decides only whether the colour section appears.
std::string AnalyseTour(const Tour& tour, std::string_view tourFolder, int phonePagesOverride) {
    const TourSettings& s = tour.Settings;
    Report report;
    report.List("MISSING INFORMATION:",
                "You have not provided the details listed below. They are not essential, but if you fill them in it "
                "will greatly enhance your tour.",
                MissingInformation(s));
    if (ButtonsMissing(s, tourFolder))
        report.Note("MISSING BUTTONS:",
                    "You have not provided images for one or more of the buttons that visitors will use to navigate "
                    "around your tour. (If you do not wish to use buttons, please specify this in the 'Layout' "
                    "section of the Appearance dialogue box.)");
    report.List("UNUSED FEATURES:", "The features listed below are not selected to appear on any page in the tour.",
                UnusedFeatures(tour));
    report.List("EMPTY LOCATIONS:",
                "The location(s) listed below will not be included on your tour because they are empty. You should "
                "provide a photograph of at least one scene at each location.",
                Excluded(tour.Locations, [&](int n) { return LocationIncluded(tour, n, true); }));
    const Names emptyLevels = EmptyLevels(tour);
    // A tour with a single level that is empty gets one "no locations" note instead of a list
    // naming that level.
    if (tour.Levels.size() == 1 && !emptyLevels.empty())
        report.Note("NO LOCATIONS:", "The tour does not contain any valid locations.");
    else
        report.List("EMPTY LEVELS:", "The level(s) listed below do not contain any valid locations.", emptyLevels);
    report.List("MISSING MAPS:",
                "The level(s) listed below do not have maps. A map is not essential, but it will greatly enhance "
                "your tour.",
                Excluded(tour.Levels, [&](int n) { return PicturePresent(tour.Level(n).Map, tourFolder); }));
    report.List("EMPTY INFORMATION PAGES:",
                "The information page(s) listed below will not be included on your tour because they are empty. You "
                "must provide some text and/or an illustration for each information page.",
                Excluded(tour.InfoPages, [&](int n) { return InfoPageIncluded(tour, n, true); }));
    report.List("EMPTY BUSINESSES:",
                "The business(es) listed below will not be included in your tour, because you have not provided any "
                "information about them.",
                Excluded(tour.Businesses, [&](int n) { return BusinessIncluded(tour, n, false, true); }));
    report.List("ABSENT LINKS:",
                "The link(s) listed below will not be included in your tour, because you have not specified the "
                "address that they point to, or you have not selected any pages on which they should appear.",
                Excluded(tour.Links, [&](int n) { return LinkIncluded(tour, n, true); }));
    const bool phonePages = phonePagesOverride >= 0 ? phonePagesOverride == 1 : s.PhonePages;
    if (phonePages)
        report.List("COLOURS MADE EASIER TO READ:",
                    "On the pages for phones, the text colours listed below would be hard to read against the "
                    "background, so the pages use the nearest colour of the same hue that is easy to read. The "
                    "tour's own colours are not changed.",
                    ChangedColours(s));
    return report.Take();
}

}  // namespace roamlet
