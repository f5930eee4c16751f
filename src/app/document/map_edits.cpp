/*
 * Each function makes one change to the tour through a single TourDocument::Edit call, which gets
 * the name of the history step, the scope the change touches (one item of a collection, or the
 * settings) and a lambda that writes the new values into the Tour it is handed. Each returns what
 * Edit returns, and ChangeItemPages also returns false for a kind it has no pages for.
 */
#include "app/document/map_edits.h"

#include <algorithm>
#include <cmath>

#include "app/rules/page_editor_rules.h"

namespace roamlet {

bool MoveLocationTo(TourDocument& document, int number, MapPercent point, bool nudge) {
    // The value is clamped to 0..100 and then rounded to three decimals: 42.12345 becomes
    // 42123.45, rounds to 42123 and gives 42.123; 130 becomes 100.
    const auto keep = [](double v) { return static_cast<float>(std::round(std::clamp(v, 0.0, 100.0) * 1000) / 1000); };
    const float x = keep(point.X);
    const float y = keep(point.Y);
    // The rounded x and y are worked out before the edit, so the lambda only assigns them; a nudge
    // passes the key "nudge location N" as the last argument, any other move an empty string.
    return document.Edit(
        "Move location", EditScope::Item(Collection::Locations, number),
        [&](Tour& t, ItemMoves&) {
            t.Location(number).X = x;
            t.Location(number).Y = y;
        },
        nudge ? "nudge location " + std::to_string(number) : std::string());
}

bool ChangeMap(TourDocument& document, int number, const std::string& map) {
    return document.Edit("Change map", EditScope::Item(Collection::Levels, number),
                         [&](Tour& t, ItemMoves&) { t.Level(number).Map = map; });
}

bool ChangeConnection(TourDocument& document, int location, int facing, int slot, int code) {
    // The name of the target, as the tour file would give it, goes with the
    // code: find and replace and renaming read it.
    const Text name = ConnectionText(document.tour(), code);
    return document.Edit("Change connection", EditScope::Item(Collection::Locations, location),
                         [&](Tour& t, ItemMoves&) {
                             // `facing` picks one of the location's scenes and `slot` one of its
                             // connection entries; the code and its name go to the same slot so
                             // the two stay paired.
                             TourScene& scene = t.Location(location).Scenes[static_cast<size_t>(facing)];
                             scene.SceneConnection[static_cast<size_t>(slot)] = code;
                             scene.SceneConnectionName[static_cast<size_t>(slot)] = name;
                         });
}

bool RemoveMap(TourDocument& document, int number) {
    return document.Edit("Remove map", EditScope::Item(Collection::Levels, number),
                         [number](Tour& t, ItemMoves&) { t.Level(number).Map.clear(); });
}

bool LocateBusiness(TourDocument& document, int number, int location) {
    // The step name follows `location`: 0 gives "Do not locate business", any other number "Locate
    // business".
    return document.Edit(location ? "Locate business" : "Do not locate business",
                         EditScope::Item(Collection::Businesses, number),
                         [number, location](Tour& t, ItemMoves&) { t.Business(number).Location = location; });
}

bool ChangeItemPages(TourDocument& document, const TourNode& item, const std::string& pages, bool all) {
    const int n = item.Number;
    // The item's kind picks the collection to edit; an information page part is treated as its
    // page and uses the same number.
    switch (item.Kind) {
        case NodeKind::Link:
            return document.Edit("Change pages", EditScope::Item(Collection::Links, n), [&](Tour& t, ItemMoves&) {
                t.Link(n).Pages = pages;
                t.Link(n).AllPages = all;
            });
        case NodeKind::InfoPage:
        case NodeKind::InfoPagePart:
            return document.Edit("Change pages", EditScope::Item(Collection::InfoPages, n), [&](Tour& t, ItemMoves&) {
                t.InfoPage(n).Pages = pages;
                t.InfoPage(n).AllPages = all;
            });
        case NodeKind::Feature:
            // Features are kept in the settings and counted from 0, so the scope is the settings
            // and `n` indexes the vector directly.
            return document.Edit("Change pages", EditScope::Settings(), [&](Tour& t, ItemMoves&) {
                ExtraFeature& f = t.Settings.Features[static_cast<size_t>(n)];
                f.FeaturePages = pages;
                f.FeatureAllPages = all;
            });
        // Any other kind is left alone and nothing enters the history.
        default: return false;
    }
}

bool SetSnapToGrid(TourDocument& document, bool on) {
    return document.Edit("Snap to grid", EditScope::Settings(),
                         [on](Tour& t, ItemMoves&) { t.Settings.SnapToGrid = on; });
}

bool SetShowGrid(TourDocument& document, bool on) {
    return document.Edit("Show grid", EditScope::Settings(), [on](Tour& t, ItemMoves&) { t.Settings.ShowGrid = on; });
}

}  // namespace roamlet
