/*
 * Turns what the editors and dialogs produce into named steps of the document's history, each
 * scoped to just what it changes, so the checked edits stay within their scope. The information
 * page and business editors share StoreItem: it adds an item when the number lies past the last
 * one, and otherwise replaces the item, widening the scope when a rename must run through every
 * pages text. The Store functions for pages and businesses return true whatever Edit reports; the
 * other functions return Edit's result, which is false when nothing changed.
 */
#include "app/document/editor_edits.h"

#include "app/document/session.h"
#include "model/editing.h"
#include "model/tour_node.h"
#include "model/values.h"

namespace roamlet {

namespace {

// The point moved to the nearest crossing of a grid of `lines` lines.
float ToGrid(float value, int lines) {
    // Zero or fewer lines leaves the value as it is. With 10 lines the step is 10, so a value of
    // 33 becomes round(3.3) × 10 = 30.
    if (lines <= 0) return value;
    const double step = 100.0 / lines;
    return static_cast<float>(RoundHalfEven(value / step) * step);
}

// The page or business saved into the tour: a renamed item's name changes
// in every pages text too; an item beyond the last is added.
template <class Item>
bool StoreItem(Session& session, Collection collection, int number, const Item& item, const std::string& word,
               std::vector<Item> Tour::*items) {
    const Tour& tour = session.tour();
    const int count = static_cast<int>((tour.*items).size());
    // The number counts from 1, and any number past the count appends the item as number count +
    // 1. The window gets its node only after the edit is recorded.
    if (number > count) {
        session.document.Edit("Add " + word, EditScope().AddCollection(collection), [&](Tour& t, ItemMoves& moves) {
            (t.*items).push_back(item);
            moves.Inserted(collection, count + 1, count);
        });
        session.window.AddItemNode(NodeOfItem({collection, count + 1}));
        return true;
    }
    // The number must be at least 1: number 0 wraps the index, and at() throws std::out_of_range.
    const Text oldName = (tour.*items).at(static_cast<size_t>(number - 1)).Name;
    const bool renamed = oldName != item.Name;
    // A rename rewrites the old name in pages text anywhere in the tour, so it needs the
    // Everything scope; an edit that keeps the name touches only its own item. The rename runs
    // before the item itself is stored.
    session.document.Edit("Edit " + word, renamed ? EditScope::Everything() : EditScope::Item(collection, number),
                          [&](Tour& t, ItemMoves&) {
                              if (renamed) ReplacePageName(t, oldName, item.Name);
                              (t.*items).at(static_cast<size_t>(number - 1)) = item;
                          });
    return true;
}

}  // namespace

bool StoreInfoPage(Session& session, int number, const TourInfoPage& page) {
    return StoreItem(session, Collection::InfoPages, number, page, "information page", &Tour::InfoPages);
}

bool StoreBusiness(Session& session, int number, const TourBusiness& business) {
    return StoreItem(session, Collection::Businesses, number, business, "business", &Tour::Businesses);
}

bool StoreEditedScene(TourDocument& document, int number, const TourLocation& location) {
    return document.Edit("Edit scene", EditScope::Item(Collection::Locations, number),
                         [&](Tour& t, ItemMoves&) { t.Location(number) = location; });
}

bool ChangeAppearance(TourDocument& document, const TourSettings& settings) {
    return document.Edit("Appearance", EditScope::Settings(),
                         [&settings](Tour& tour, ItemMoves&) { tour.Settings = settings; });
}

bool ChangeCompileOptions(TourDocument& document, const CompileOptions& options) {
    return document.Edit("Compile options", EditScope::Settings(),
                         [&options](Tour& tour, ItemMoves&) { tour.Settings.Compile = options; });
}

bool ChangeLink(TourDocument& document, int number, const TourLink& link) {
    return document.Edit("Edit link", EditScope::Item(Collection::Links, number),
                         [&link, number](Tour& tour, ItemMoves&) { tour.Link(number) = link; });
}

bool ChangeDistances(TourDocument& document, int level, const DistanceChoice& choice) {
    // The choice sets both the shared distance settings and one level's map size and orientation,
    // so the scope holds that level plus the settings.
    return document.Edit("Distance and direction", EditScope::Item(Collection::Levels, level).AddSettings(),
                         [&](Tour& t, ItemMoves&) {
                             t.Settings.ShowDistances = choice.Show;
                             t.Settings.BritishSpelling = choice.British;
                             t.Settings.DistanceSmallUnit = choice.SmallUnit;
                             t.Settings.DistanceLargeUnit = choice.LargeUnit;
                             TourLevel& l = t.Level(level);
                             l.MapWidth = choice.Width;
                             l.MapHeight = choice.Height;
                             l.MapWidthUnits = choice.WidthUnits;
                             l.MapHeightUnits = choice.HeightUnits;
                             l.MapOrientation = choice.Orientation;
                         });
}

bool ChangeGrid(TourDocument& document, const GridChoice& choice) {
    EditScope scope = EditScope::Settings();
    // Aligning also moves every location, so the scope widens to all locations. X snaps to the
    // vertical lines and Y to the horizontal ones.
    if (choice.Align) scope.AddCollection(Collection::Locations);
    return document.Edit("Grid settings", scope, [&](Tour& t, ItemMoves&) {
        t.Settings.SnapToGrid = choice.Snap;
        t.Settings.ShowGrid = choice.Show;
        t.Settings.GridHLines = choice.HLines;
        t.Settings.GridVLines = choice.VLines;
        if (!choice.Align) return;
        for (TourLocation& l : t.Locations) {
            l.X = ToGrid(l.X, choice.VLines);
            l.Y = ToGrid(l.Y, choice.HLines);
        }
    });
}

}  // namespace roamlet
