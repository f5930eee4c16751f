// The map view's arithmetic: zoom steps, the scroll bars, the drawn area,
// conversions between view pixels and map percentages, snapping to the
// grid, the screen directions of scenes and the hit test. Pure functions
// over plain values, shared by the drawing, the mouse and the keyboard.
#pragma once

#include <array>
#include <string>

#include "app/document/tour_window.h"
#include "model/tour.h"

namespace roamlet {

// A point of the view in pixels.
struct MapPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const MapPoint&) const = default;
};

struct MapScrollBar {
    bool Shown = false;
    int Value = 0;        // picture pixels
    int Maximum = 0;      // picture pixels
    int LargeChange = 1;  // picture pixels
};

// Everything the conversions need to know about the view and its picture.
struct MapLayout {
    int ViewWidth = 0;    // inner size of the view, pixels
    int ViewHeight = 0;
    int VBarWidth = 16;   // width of the vertical scroll bar
    int HBarHeight = 16;  // height of the horizontal scroll bar
    bool HasMap = false;
    int PictureWidth = 0;   // Ws
    int PictureHeight = 0;  // Hs
    int Zoom = 1;           // -4..4; -1 behaves as 1
    MapScrollBar H;
    MapScrollBar V;
};

// The scale factor of a zoom step: z when enlarged, 1 / -z when reduced.
double ZoomFactor(int zoom);
// Zoom steps of the View menu's zoom in / zoom out and the pop-up menu.
int ZoomInStep(int zoom);
int ZoomOutStep(int zoom);

// The picture's size at the zoom step (0 for fit to screen).
int ZoomedSize(int pictureSize, int zoom);

// Decides again which scroll bars show, with their maximum and large
// change; values are kept within the new maximum.
void LayOutScrollBars(MapLayout& layout);

// The drawn area W x H.
int DrawnWidth(const MapLayout& layout);
int DrawnHeight(const MapLayout& layout);

// True when the whole picture is stretched over the view (fit to screen or
// no map): percentages then measure the view itself.
bool MeasuresView(const MapLayout& layout);

MapPercent MapToPercent(const MapLayout& layout, double x, double y);
MapPoint PercentToMap(const MapLayout& layout, double x, double y);

// Snaps a point to the grid when snapping is on.
MapPercent SnapPoint(const TourSettings& settings, MapPercent point);
// The coordinate panel's text for a point of the view: "( X, Y )" after
// snapping, or "" when the point lies beyond the map.
std::string CoordinateText(const TourSettings& settings, MapPercent point);

// Screen directions 0 up .. 7 up-left, clockwise.
int ScreenDirection(int facing, int orientation);
int FacingOfDirection(int direction, int orientation);
MapPoint MoveInDirection(MapPoint point, int direction, int distance);
int DirectionDx(int direction);
int DirectionDy(int direction);

// The wedge of a location's scene in screen direction s: a triangle whose
// tip lies 12 pixels out; its base is the side of the location's square,
// or for a diagonal the two points 6 pixels from the centre next to the
// corner.
std::array<MapPoint, 3> WedgePolygon(MapPoint centre, int direction);

// The scene buttons of the selected scene as last drawn.
struct SceneButtons {
    bool Drawn = false;                 // the cross was drawn
    std::array<MapPoint, 4> Start{};    // by ConnectionSlot
    std::array<MapPoint, 4> End{};
    std::array<int, 4> Target{};        // SceneButtonTarget: 10 * location + facing, 0 none
};

// What the pointer is over.
struct MapHit {
    std::string Key;      // "c0" n, "S" f n, or "V0" + the level
    MapPercent Point;     // map percentages before snapping
    int Slot = -1;        // scene button, or -1
};

// The hit test of the level's locations, their scene wedges and the
// selected scene's buttons. selectedKey is the key selected in the window.
MapHit MapHitTest(const Tour& tour, int level, const MapLayout& layout, const SceneButtons& buttons,
                  const std::string& selectedKey, int x, int y);

}  // namespace roamlet
