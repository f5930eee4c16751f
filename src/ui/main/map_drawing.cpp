// DrawMap's painting: picture, grid, locations, the selected scene's buttons.
#include <QPainter>
#include <QPolygon>

#include "app/document/session.h"
#include "compiler/site_rules.h"
#include "model/scenes.h"
#include "model/values.h"
#include "ui/fields/reduced_picture.h"
#include "ui/main/icons.h"
#include "ui/main/map_markers.h"
#include "ui/main/map_view.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

namespace {

QPoint Q(MapPoint p) { return {p.X, p.Y}; }

QPolygon Polygon(std::initializer_list<MapPoint> points) {
    QPolygon polygon;
    for (const MapPoint& p : points) polygon << Q(p);
    return polygon;
}

// Merges one item's pages into the offer. Non-empty text is appended after a CRLF, and the
// all-pages flag is ORed in. For example, "A" plus "B" gives "A\r\nB".
void AddPages(PagesOffer& offer, const std::string& pages, bool all) {
    if (!pages.empty()) {
        if (!offer.Pages.empty()) offer.Pages += "\r\n";
        offer.Pages += pages;
    }
    offer.AllPages = offer.AllPages || all;
}

}  // namespace

// Business, link and feature keys, whether single items or groups, each share one marker sprite.
// Every other key, including one that cannot be parsed, gives 0.
int SpriteForKey(const std::string& key) {
    const std::optional<TourNode> node = NodeOfKey(key);
    if (!node) return 0;
    switch (node->Kind) {
    case NodeKind::BusinessPart:
    case NodeKind::Business:
    case NodeKind::BusinessCategory:
    case NodeKind::Businesses: return 1;
    case NodeKind::Link:
    case NodeKind::Links: return 2;
    case NodeKind::Feature:
    case NodeKind::Features: return 3;
    default: return 0;
    }
}

// Collects the page list and all-pages flag of the item a key names. For a group node, it merges
// the values of all its members. PaintLocations uses the result to mark locations, and the page
// pop-up uses it to edit them. An unknown key or an out-of-range number gives an empty offer.
PagesOffer ItemPagesText(const Tour& tour, const std::string& key) {
    PagesOffer offer;
    const std::optional<TourNode> node = NodeOfKey(key);
    if (!node) return offer;
    const int n = node->Number;
    // Lists the location names of businesses that have a valid location. With all set, every
    // business counts; otherwise only those whose BusinessType equals n.
    auto businessLocations = [&](bool all) {
        for (const TourBusiness& b : tour.Businesses) {
            if ((all || b.BusinessType == n) && b.Location >= 1 && b.Location <= tour.LocationCount())
                AddPages(offer, tour.Location(b.Location).Name, false);
        }
    };
    auto feature = [&](int i) {
        const ExtraFeature& f = tour.Settings.Features[static_cast<size_t>(i)];
        if (!f.FeatureCode.empty()) AddPages(offer, f.FeaturePages, f.FeatureAllPages);
    };
    switch (node->Kind) {
    case NodeKind::BusinessPart:
    case NodeKind::Business:
        // A single business's page is just the name of its location, and its all-pages flag stays
        // false.
        if (n >= 1 && n <= tour.BusinessCount()) {
            const int at = tour.Business(n).Location;
            if (at >= 1 && at <= tour.LocationCount()) offer.Pages = tour.Location(at).Name;
        }
        break;
    case NodeKind::InfoPagePart:
    case NodeKind::InfoPage:
        if (n >= 1 && n <= tour.InfoPageCount()) {
            offer.Pages = tour.InfoPage(n).Pages;
            offer.AllPages = tour.InfoPage(n).AllPages;
        }
        break;
    case NodeKind::Link:
        if (n >= 1 && n <= tour.LinkCount()) {
            offer.Pages = tour.Link(n).Pages;
            offer.AllPages = tour.Link(n).AllPages;
        }
        break;
    case NodeKind::Links:
        for (const TourLink& l : tour.Links) AddPages(offer, l.Pages, l.AllPages);
        break;
    case NodeKind::InfoPages:
        for (const TourInfoPage& p : tour.InfoPages) AddPages(offer, p.Pages, p.AllPages);
        break;
    case NodeKind::Feature:
        if (n >= 0 && n <= 4) feature(n);
        break;
    case NodeKind::Features:
        for (int i = 0; i <= 4; ++i) feature(i);
        break;
    case NodeKind::BusinessCategory: businessLocations(false); break;
    case NodeKind::Businesses: businessLocations(true); break;
    default: break;
    }
    return offer;
}

void MapView::Paint() {
    const QPalette& pal = palette();
    const QColor background = pal.color(QPalette::Base);
    const QColor buttonFace = pal.color(QPalette::Button);
    const QColor workspace = pal.color(QPalette::Mid);
    const QColor ink = pal.color(QPalette::ButtonText);

    // The canvas is reallocated only when the widget's size changes. It is kept at least 1×1, so a
    // zero-sized widget still gets a valid image.
    if (canvas_.size() != size()) canvas_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // With no map the base colour is used. With a map, the button colour is used when both
    // scrollbars are shown, and the workspace colour otherwise.
    QColor fill = !layout_.HasMap ? background : (layout_.H.Shown && layout_.V.Shown ? buttonFace : workspace);
    canvas_.fill(fill);

    const int W = DrawnWidth(layout_);
    const int H = DrawnHeight(layout_);
    QPainter painter(&canvas_);

    if (layout_.HasMap) {
        painter.setPen(QPen(ink, 1));
        // Where a scrollbar is hidden, a line is drawn along the drawn height or width.
        if (!layout_.V.Shown) painter.drawLine(0, H, W, H);
        if (!layout_.H.Shown) painter.drawLine(W, 0, W, H);
        const int z = layout_.Zoom;
        const int sx = layout_.H.Value;
        const int sy = layout_.V.Value;
        const int ws = picture_.width();
        const int hs = picture_.height();
        // At zoom ±1 the pixels are copied one to one, starting at the scroll offsets.
        if (z == 1 || z == -1) {
            painter.drawImage(QPoint(0, 0), picture_, QRect(sx, sy, W, H));
        } else {
            QRect source;
            if (z == 0) {
                source = QRect(0, 0, ws, hs);
            } else if (z > 0) {
                // When magnifying, the source is the view size divided by the zoom, at least 1
                // pixel. For example, W = 800 and z = 2 take 400 pixels and draw them at 800. When
                // reducing, the source is the view size times -z. For example, z = -2 takes 1600
                // pixels and draws them at 800.
                source = QRect(sx, sy, std::max(1, W / z), std::max(1, H / z));
            } else {
                source = QRect(sx, sy, W * -z, H * -z);
            }
            // The source is clipped to the picture, and the target is sized from the clipped
            // source. This keeps the scale right at the picture's edges.
            source = source.intersected(QRect(0, 0, ws, hs));
            QRectF target(0, 0, W, H);
            if (z > 0) target.setSize(QSizeF(source.width() * z, source.height() * z));
            if (z < 0) target.setSize(QSizeF(source.width() / double(-z), source.height() / double(-z)));
            // Reductions are smoothed so that thin lines of the map stay.
            // The reduction is kept for the next drawing of the same view.
            static ReducedPicture reduced;
            // Fit and reduction (z ≤ 0) go through the cached smoothed copy. Magnification lets
            // the painter scale the picture directly.
            if (z <= 0)
                painter.drawImage(target.topLeft(), reduced.Of(picture_, source, target.size().toSize()));
            else
                painter.drawImage(target, picture_, source);
        }
    }

    const TourSettings& s = session_.tour().Settings;
    if (s.ShowGrid) {
        // Grid lines invert the pixels beneath them, so they show on any background. Normal
        // drawing is restored afterwards.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::black, 1));
        // In view mode the lines are spread across the drawn area. Otherwise they sit on picture
        // pixels, offset by the scroll and scaled by the zoom. For example, 4 lines, a picture
        // width of 1000, a scroll of 100 and a factor of 2 put the first line at (250 - 100) × 2 =
        // 300. A count of n draws n - 1 inner lines.
        const bool byView = MeasuresView(layout_);
        const double k = ZoomFactor(layout_.Zoom);
        for (int i = 1; i < s.GridVLines; ++i) {
            const double part = double(i) / s.GridVLines;
            const int x = byView ? RoundHalfEven(part * W)
                                 : static_cast<int>((RoundHalfEven(part * layout_.PictureWidth) - layout_.H.Value) * k);
            if (x >= 0 && x < W) painter.drawLine(x, 0, x, H - 1);
        }
        for (int i = 1; i < s.GridHLines; ++i) {
            const double part = double(i) / s.GridHLines;
            const int y = byView ? RoundHalfEven(part * H)
                                 : static_cast<int>((RoundHalfEven(part * layout_.PictureHeight) - layout_.V.Value) * k);
            if (y >= 0 && y < H) painter.drawLine(0, y, W - 1, y);
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    // Scene buttons are rebuilt on every paint, so stale hit targets never survive. They are drawn
    // only when the selected item's location marker was painted.
    bool currentDrawn = false;
    PaintLocations(painter, W, H, currentDrawn);
    buttons_ = SceneButtons{};
    if (currentDrawn) PaintSceneButtons(painter);
}

void MapView::PaintLocations(QPainter& painter, int W, int H, bool& currentDrawn) {
    const Tour& tour = session_.tour();
    const QPalette& pal = palette();
    const QColor background = pal.color(QPalette::Base);
    const QColor highlight = pal.color(QPalette::Highlight);
    const QColor ink = pal.color(QPalette::ButtonText);
    const int orientation = tour.Level(level_).MapOrientation;
    const QImage& sprite = MarkerSprite(SpriteForKey(selectedKey_));
    const PagesOffer offer = ItemPagesText(tour, selectedKey_);
    const bool sceneSelected = IsKeyOf(selectedKey_, NodeKind::Scene);
    const bool locationSelected =
        IsKeyOf(selectedKey_, NodeKind::Location) || IsKeyOf(selectedKey_, NodeKind::LocationPart);
    const int selectedNumber = KeyNumber(selectedKey_);
    const int current = KeyLocation(selectedKey_);

    painter.setPen(QPen(ink, 1));
    for (int n = 1; n <= tour.LocationCount(); ++n) {
        const TourLocation& l = tour.Location(n);
        if (l.Level != level_) continue;
        const MapPoint p = PercentToMap(layout_, l.X, l.Y);
        // Markers up to 12 pixels outside the view still draw, so a marker cut by the edge stays
        // visible.
        if (p.X < -12 || p.X >= W + 12 || p.Y < -12 || p.Y >= H + 12) continue;
        const int selectedFacing = sceneSelected && selectedNumber == n ? KeyPartDigit(selectedKey_) : -1;
        MarkerLook look;
        // Bit s stands for screen direction s. It is set when the scene facing that way on screen
        // has a photo, and it is highlighted when that scene is the selected one.
        for (int s = 0; s < 8; ++s) {
            const int facing = FacingOfDirection(s, orientation);
            if (l.Scenes[static_cast<size_t>(facing)].ScenePhoto.empty()) continue;
            look.Wedges |= static_cast<uint8_t>(1 << s);
            if (facing == selectedFacing) look.Highlighted |= static_cast<uint8_t>(1 << s);
        }
        look.Selected = locationSelected && selectedNumber == n;
        // A location is marked when the selected item's pages include it, or when the item is on
        // all pages.
        look.Marked = offer.AllPages || PageListContains(offer.Pages, l.Name);
        painter.drawImage(p.X - MarkerImages::Reach, p.Y - MarkerImages::Reach,
                          markers_.Of(look, sprite, background, highlight, ink));
        if (n == current) currentDrawn = true;
    }
    painter.setBrush(Qt::NoBrush);
}

void MapView::PaintSceneButtons(QPainter& painter) {
    const Tour& tour = session_.tour();
    // Nothing is drawn when the navigation type is 0, when no scene is selected, or when the
    // selected scene has no photo.
    if (tour.Settings.NavigationType == 0 || !IsKeyOf(selectedKey_, NodeKind::Scene)) return;
    const int n = KeyNumber(selectedKey_);
    const int scene = KeyPartDigit(selectedKey_);
    if (n < 1 || n > tour.LocationCount() || scene > 7) return;
    const TourLocation& l = tour.Location(n);
    if (l.Scenes[static_cast<size_t>(scene)].ScenePhoto.empty()) return;

    const QPalette& pal = palette();
    const QColor background = pal.color(QPalette::Base);
    const QColor highlight = pal.color(QPalette::Highlight);
    const QColor ink = pal.color(QPalette::ButtonText);
    const int orientation = tour.Level(level_).MapOrientation;
    const int d = ScreenDirection(scene, orientation);
    // The buttons cross at a point 18 pixels out from the marker, in the scene's screen direction.
    // Each button starts 6 pixels from that point, turned by 6, 2, 0 and 4 eighths. For example, d
    // = 2 gives the directions 0, 4, 2 and 6.
    const MapPoint origin = MoveInDirection(PercentToMap(layout_, l.X, l.Y), d, 18);
    const int directions[4] = {(d + 6) % 8, (d + 2) % 8, d, (d + 4) % 8};
    for (int slot = 0; slot < 4; ++slot) buttons_.Start[static_cast<size_t>(slot)] = MoveInDirection(origin, directions[slot], 6);
    buttons_.Drawn = true;

    auto doubleLine = [&](MapPoint a, MapPoint b) {
        painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(Q(a), Q(b));
        painter.setPen(QPen(highlight, 1));
        painter.drawLine(Q(a), Q(b));
    };
    doubleLine(buttons_.Start[SlotLeft], buttons_.Start[SlotRight]);
    doubleLine(buttons_.Start[SlotForward], buttons_.Start[SlotBack]);

    for (int slot = 0; slot < 4; ++slot) {
        const auto i = static_cast<size_t>(slot);
        // A button whose connection resolves to no valid location is skipped, so it keeps its
        // reset target.
        const SceneRef target = ResolveConnection(tour, n, scene, slot);
        if (target.Location <= 0 || target.Location > tour.LocationCount()) continue;
        const TourLocation& t = tour.Location(target.Location);
        const MapPoint start = buttons_.Start[i];
        // When the target is on the same level, its code is stored for hovering and keys. A line
        // then runs to a point 13 pixels from the target marker, toward the target scene's facing,
        // and ends in a small square.
        if (t.Level == level_) {
            buttons_.Target[i] = ConnectionCode(target.Location, target.Scene);
            const MapPoint end = MoveInDirection(PercentToMap(layout_, t.X, t.Y), ScreenDirection(target.Scene, orientation), 13);
            buttons_.End[i] = end;
            doubleLine(start, end);
            if (l.Scenes[static_cast<size_t>(scene)].SceneConnection[i] < 0) {
                painter.setPen(QPen(background, 1, Qt::DotLine));
                painter.drawLine(Q(start), Q(end));
            }
            painter.setPen(QPen(ink, 1));
            painter.setBrush(highlight);
            painter.drawRect(end.X - 3, end.Y - 3, 6, 6);
            painter.setBrush(Qt::NoBrush);
        } else {
            // When the target is on another level, a triangle is drawn instead. Its tip lies 10
            // pixels below the start when the target's level number is lower than the current one,
            // and above it otherwise.
            const int sigma = level_ - t.Level > 0 ? 1 : -1;
            painter.setPen(QPen(ink, 1));
            painter.setBrush(highlight);
            painter.drawPolygon(Polygon({MapPoint{start.X - 4, start.Y - sigma}, MapPoint{start.X + 4, start.Y - sigma},
                                         MapPoint{start.X, start.Y + 10 * sigma}}));
            painter.setBrush(Qt::NoBrush);
        }
    }
}

}  // namespace roamlet
