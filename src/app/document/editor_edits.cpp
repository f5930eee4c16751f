#include "app/document/editor_edits.h"

#include "model/values.h"

namespace roamlet {

namespace {

// The point moved to the nearest crossing of a grid of `lines` lines.
float ToGrid(float value, int lines) {
    if (lines <= 0) return value;
    const double step = 100.0 / lines;
    return static_cast<float>(RoundHalfEven(value / step) * step);
}

}  // namespace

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
