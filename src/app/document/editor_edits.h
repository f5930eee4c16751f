// The edits the editors make when they are closed with OK, each one named
// step defined once, so that a dialog only gathers what the author chose.
#pragma once

#include "app/document/document.h"

namespace roamlet {

struct Session;

// The tour's whole appearance, as the step "Appearance".
bool ChangeAppearance(TourDocument& document, const TourSettings& settings);

// How the tour is compiled, as the step "Compile options".
bool ChangeCompileOptions(TourDocument& document, const CompileOptions& options);

// Link `number` as a whole, as the step "Edit link".
bool ChangeLink(TourDocument& document, int number, const TourLink& link);

// What the distance and direction editor sets: the tour's units and the
// size and orientation of one level's map.
struct DistanceChoice {
    bool Show = false;
    bool British = false;
    int SmallUnit = 0;
    int LargeUnit = 0;
    double Width = 0;
    double Height = 0;
    int WidthUnits = 0;
    int HeightUnits = 0;
    int Orientation = 0;
};
// As the step "Distance and direction", for the map of level `level`.
bool ChangeDistances(TourDocument& document, int level, const DistanceChoice& choice);

// What the grid editor sets; with Align every location moves to the
// nearest crossing of the new grid.
struct GridChoice {
    bool Snap = false;
    bool Show = false;
    int HLines = 0;
    int VLines = 0;
    bool Align = false;
};
// As the step "Grid settings".
bool ChangeGrid(TourDocument& document, const GridChoice& choice);

// The information page or business the page editor made: number `number`
// as the step "Edit information page" or "Edit business" (a new name
// changes in every pages text too), or a new one after the last as "Add
// information page" or "Add business", shown in the window.
bool StoreInfoPage(Session& session, int number, const TourInfoPage& page);
bool StoreBusiness(Session& session, int number, const TourBusiness& business);

// Location `number` with the scene the page editor changed, as the step
// "Edit scene".
bool StoreEditedScene(TourDocument& document, int number, const TourLocation& location);

}  // namespace roamlet
