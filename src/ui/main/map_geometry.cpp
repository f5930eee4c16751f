/*
 * Converts between view pixels and map percentages for the map view, using a MapLayout that holds
 * the zoom, the picture size and the view size. LayOutScrollBars must run after those sizes
 * change, because MapToPercent and PercentToMap read the bar values it clamps, and DrawnWidth and
 * DrawnHeight read which bars it shows. The direction helpers turn scene facings into eight
 * clockwise screen directions, which WedgePolygon and MapHitTest both use. Every function only
 * reads its arguments, except LayOutScrollBars, which rewrites the layout's bars.
 */
#include "ui/main/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/document/item_commands.h"
#include "model/item_keys.h"
#include "model/values.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

// Enlarging steps scale by the step itself, and reducing steps below -1 by its reciprocal: -2
// gives 0.5 and -4 gives 0.25.
double ZoomFactor(int zoom) {
    if (zoom > 0) return zoom;
    if (zoom < -1) return 1.0 / -zoom;
    return 1;  // -1 behaves as 1; 0 never scales
}

// Steps up through the reduced sizes to 1 and on: -3 goes to -2, -2 to 1 and 1 to 2; -1 counts as
// 1, so it also goes to 2.
int ZoomInStep(int zoom) {
    if (zoom == -1) zoom = 1;  // -1 is normal size
    return zoom == -2 ? 1 : zoom + 1;
}
// From 1 or -1 it jumps straight to -2, past 0 and -1; any other step just drops by one, e.g. 2
// goes to 1 and -2 to -3.
int ZoomOutStep(int zoom) { return zoom == 1 || zoom == -1 ? -2 : zoom - 1; }

// Rounds half to even, so a 301-pixel side at step -2 (150.5) gives 150; reduced sizes stay at
// least 1 pixel, so 1 pixel at -4 (0.25, rounded to 0) still gives 1.
int ZoomedSize(int pictureSize, int zoom) {
    if (zoom == 0) return 0;
    int size = RoundHalfEven(pictureSize * ZoomFactor(zoom));
    return zoom < -1 ? std::max(size, 1) : size;
}

namespace {

// One bar: shown when the zoomed picture is larger than the room for it.
void LayOutBar(MapScrollBar& bar, int zoomed, int available, double k, bool zoomOn) {
    // Maximum and LargeChange are in picture pixels, hence the division by k: a 1000-pixel picture
    // at step 2 is 2000 wide, and with 800 available the bar gets Maximum 600 and LargeChange 400.
    // The clamp keeps an earlier scroll position within the new range.
    if (zoomOn && available < zoomed) {
        bar.Shown = true;
        bar.Maximum = RoundHalfEven((zoomed - available) / k);
        bar.LargeChange = std::max(1, RoundHalfEven(available / k));
        bar.Value = std::clamp(bar.Value, 0, bar.Maximum);
    } else {
        // A hidden bar is reset, so its Value goes back to 0.
        bar = MapScrollBar{};
    }
}

}  // namespace

void LayOutScrollBars(MapLayout& l) {
    // Without a map both bars are hidden and zeroed.
    if (!l.HasMap) {
        l.H = MapScrollBar{};
        l.V = MapScrollBar{};
        return;
    }
    const double k = ZoomFactor(l.Zoom);
    const int zw = ZoomedSize(l.PictureWidth, l.Zoom);
    const int zh = ZoomedSize(l.PictureHeight, l.Zoom);
    const int vbarLeft = l.ViewWidth - l.VBarWidth;
    const int hbarTop = l.ViewHeight - l.HBarHeight;
    // A direction loses the other bar's thickness when the other direction's zoomed size exceeds
    // the room left beside that bar: in an 800 x 600 view with 16-pixel bars, a zoomed height of
    // 590 (over 584) leaves a width of 784.
    const int availableWidth = zh > hbarTop ? vbarLeft : l.ViewWidth;
    const int availableHeight = zw > vbarLeft ? hbarTop : l.ViewHeight;
    // At step 0 (fit to screen) neither bar shows.
    LayOutBar(l.H, zw, availableWidth, k, l.Zoom != 0);
    LayOutBar(l.V, zh, availableHeight, k, l.Zoom != 0);
}

// The width beside a shown vertical bar, capped at the zoomed picture's width so that a small
// picture is not stretched; never negative.
int DrawnWidth(const MapLayout& l) {
    int w = l.V.Shown ? l.ViewWidth - l.VBarWidth : l.ViewWidth;
    if (l.HasMap && l.Zoom != 0) w = std::min(w, ZoomedSize(l.PictureWidth, l.Zoom));
    return std::max(w, 0);
}

int DrawnHeight(const MapLayout& l) {
    int h = l.H.Shown ? l.ViewHeight - l.HBarHeight : l.ViewHeight;
    if (l.HasMap && l.Zoom != 0) h = std::min(h, ZoomedSize(l.PictureHeight, l.Zoom));
    return std::max(h, 0);
}

// Also true for a picture with a side of zero or less, so the conversions below never divide by
// the picture's size when it is zero.
bool MeasuresView(const MapLayout& l) {
    return !l.HasMap || l.Zoom == 0 || l.PictureWidth <= 0 || l.PictureHeight <= 0;
}

// Divides view pixels by the zoom factor and adds the scroll offset: at step 2 with H.Value 100
// and a 1000-pixel-wide picture, x = 200 gives (100 + 100) / 1000 = 20%. When measuring the view,
// a view of zero size yields 0.
MapPercent MapToPercent(const MapLayout& l, double x, double y) {
    if (MeasuresView(l)) {
        return {l.ViewWidth > 0 ? x / l.ViewWidth * 100 : 0, l.ViewHeight > 0 ? y / l.ViewHeight * 100 : 0};
    }
    const double k = ZoomFactor(l.Zoom);
    return {(x / k + l.H.Value) / l.PictureWidth * 100, (y / k + l.V.Value) / l.PictureHeight * 100};
}

// The inverse of MapToPercent, rounded half to even: 20% of a 1000-pixel picture is 200, minus
// H.Value 100, times 2 gives x = 200.
MapPoint PercentToMap(const MapLayout& l, double x, double y) {
    if (MeasuresView(l)) {
        return {RoundHalfEven(l.ViewWidth * x / 100), RoundHalfEven(l.ViewHeight * y / 100)};
    }
    const double k = ZoomFactor(l.Zoom);
    return {RoundHalfEven((l.PictureWidth * x / 100 - l.H.Value) * k),
            RoundHalfEven((l.PictureHeight * y / 100 - l.V.Value) * k)};
}

// Each axis snaps on its own to the nearest of its evenly spaced lines, and an axis with no lines
// is left alone: with 4 vertical lines the step is 25, so X = 37 gives 1.48, rounded to 1, which
// is 25.
MapPercent SnapPoint(const TourSettings& s, MapPercent p) {
    if (!s.SnapToGrid) return p;
    if (s.GridVLines > 0) {
        const double step = 100.0 / s.GridVLines;
        p.X = RoundHalfEven(p.X / step) * step;
    }
    if (s.GridHLines > 0) {
        const double step = 100.0 / s.GridHLines;
        p.Y = RoundHalfEven(p.Y / step) * step;
    }
    return p;
}

std::string CoordinateText(const TourSettings& s, MapPercent p) {
    // Only a point past 100 on either axis counts as beyond the map, and the panel shows the
    // snapped value.
    if (p.X > 100 || p.Y > 100) return {};
    p = SnapPoint(s, p);
    char text[64];
    std::snprintf(text, sizeof text, "( %.1f, %.1f )", p.X, p.Y);
    return text;
}

// Takes the level's orientation off the facing modulo 8, and the added 16 keeps the remainder
// non-negative: facing 1 at orientation 3 gives -2, then 14, then 6. FacingOfDirection undoes
// this: 6 + 3 gives 1.
int ScreenDirection(int facing, int orientation) { return ((facing - orientation) % 8 + 16) % 8; }
int FacingOfDirection(int direction, int orientation) { return ((direction + orientation) % 8 + 8) % 8; }

// The input is first brought into 0..7; directions 1 to 3 go right (+1), 5 to 7 go left (-1), and
// 0 and 4 go neither way.
int DirectionDx(int s) {
    s = (s % 8 + 8) % 8;
    if (s == 0 || s == 4) return 0;
    return s < 4 ? 1 : -1;
}

// Y grows downwards, so directions 7, 0 and 1 give -1, directions 3 to 5 give +1, and 2 and 6 give
// 0.
int DirectionDy(int s) {
    s = (s % 8 + 8) % 8;
    if (s == 2 || s == 6) return 0;
    return (s == 7 || s <= 1) ? -1 : 1;
}

MapPoint MoveInDirection(MapPoint p, int s, int d) { return {p.X + d * DirectionDx(s), p.Y + d * DirectionDy(s)}; }

// For s = 2 (right) the base runs from (x+6, y-6) to (x+6, y+6) and the tip is at (x+12, y); for s
// = 1 (up-right) the base is (x+6, y) and (x, y-6) and the tip is at (x+12, y-12).
std::array<MapPoint, 3> WedgePolygon(MapPoint c, int s) {
    s = (s % 8 + 8) % 8;
    const int dx = DirectionDx(s);
    const int dy = DirectionDy(s);
    const MapPoint tip = MoveInDirection(c, s, 12);
    if (s % 2 == 0) {
        // Orthogonal: the side of the square facing that way.
        if (dx == 0) return {MapPoint{c.X - 6, c.Y + 6 * dy}, MapPoint{c.X + 6, c.Y + 6 * dy}, tip};
        return {MapPoint{c.X + 6 * dx, c.Y - 6}, MapPoint{c.X + 6 * dx, c.Y + 6}, tip};
    }
    return {MapPoint{c.X + 6 * dx, c.Y}, MapPoint{c.X, c.Y + 6 * dy}, tip};
}

namespace {

bool Within(int a, int b, int distance) { return std::abs(a - b) <= distance; }

// A pixel box around the pointer, given in map percentages so it can be compared with the
// locations' stored coordinates.
struct PercentBox {
    MapPercent From, To;
    bool HasX(double x) const { return x >= From.X && x <= To.X; }
    bool HasY(double y) const { return y >= From.Y && y <= To.Y; }
    bool Has(const TourLocation& l) const { return HasX(l.X) && HasY(l.Y); }
};

PercentBox BoxAround(const MapLayout& layout, int x, int y, int d) {
    return {MapToPercent(layout, x - d, y - d), MapToPercent(layout, x + d, y + d)};
}

// A location's scenes are indexed by facing, and a scene counts only when it has a photo.
bool HasPhoto(const TourLocation& l, int facing) { return !l.Scenes[static_cast<size_t>(facing)].ScenePhoto.empty(); }

}  // namespace

// Tried in this order: the selected scene's buttons, then the level's locations, then the level
// itself.
MapHit MapHitTest(const Tour& tour, int level, const MapLayout& layout, const SceneButtons& buttons,
                  const std::string& selectedKey, int x, int y) {
    MapHit hit;
    hit.Point = MapToPercent(layout, x, y);

    // The buttons of the selected scene.
    if (buttons.Drawn && tour.Settings.NavigationType != 0 && IsKeyOf(selectedKey, NodeKind::Scene)) {
        // A button's start is hit within 6 pixels; its end counts only when the button has a
        // target, and then within 3 pixels.
        for (int slot = 0; slot < 4; ++slot) {
            const auto i = static_cast<size_t>(slot);
            const bool onStart = Within(buttons.Start[i].X, x, 6) && Within(buttons.Start[i].Y, y, 6);
            const bool onEnd = buttons.Target[i] > 0 && Within(buttons.End[i].X, x, 3) && Within(buttons.End[i].Y, y, 3);
            if (onStart || onEnd) {
                hit.Key = selectedKey;
                hit.Slot = slot;
                return hit;
            }
        }
    }

    const PercentBox near = BoxAround(layout, x, y, 6);
    const PercentBox far = BoxAround(layout, x, y, 12);
    const int orientation = level >= 1 && level <= tour.LevelCount() ? tour.Level(level).MapOrientation : 0;
    // Locations are tried from the highest number down, so where their boxes overlap the higher
    // number wins.
    for (int n = tour.LocationCount(); n >= 1; --n) {
        const TourLocation& l = tour.Location(n);
        if (l.Level != level) continue;
        // A location within 6 pixels is hit on its square.
        if (near.Has(l)) {
            hit.Key = NodeKey({NodeKind::Location, 0, n});
            return hit;
        }
        // Within 12 pixels but outside the square, a wedge is sought. The straight direction is
        // tried when the pointer lies in the square's column or row, then the diagonal of its
        // quadrant; each is turned into a facing and taken only if that scene has a photo. A
        // pointer up and to the right, outside both bands, tries only direction 1.
        if (!far.Has(l)) continue;
        const bool above = hit.Point.Y < l.Y;
        const bool left = hit.Point.X < l.X;
        int candidates[3];
        int count = 0;
        if (near.HasX(l.X)) candidates[count++] = above ? 0 : 4;
        if (near.HasY(l.Y)) candidates[count++] = left ? 6 : 2;
        candidates[count++] = above ? (left ? 7 : 1) : (left ? 5 : 3);
        for (int c = 0; c < count; ++c) {
            const int facing = FacingOfDirection(candidates[c], orientation);
            if (HasPhoto(l, facing)) {
                hit.Key = NodeKey({NodeKind::Scene, facing, n});
                return hit;
            }
        }
    }
    // A pointer that hits nothing else gets the level's own key.
    hit.Key = NodeKey({NodeKind::Level, 0, level});
    return hit;
}

}  // namespace roamlet
