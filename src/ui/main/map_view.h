// The map view: the current level's map picture at the chosen zoom with its
// scroll bars, the grid, the locations with their scene wedges and the
// connections of the selected scene. Drawing goes into a kept image that is
// shown in one repaint; the picture file is read only on reload. The image
// is drawn once however often it is asked for before it is shown or looked
// at (opening a tour asks three times).
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "ui/main/map_geometry.h"
#include "ui/main/map_markers.h"

class QScrollBar;

namespace roamlet {

struct Session;

// What the map asks of the window.
class MapViewOwner {
public:
    virtual ~MapViewOwner() = default;
    virtual void MapPressed(const MapHit& hit, Qt::MouseButton button, const QPoint& globalPos) = 0;
    virtual void MapDoubleClicked(const MapHit& hit) = 0;
    // Pointer moving without a button.
    virtual void MapHovered(const MapHit& hit) = 0;
    virtual void MapKeyPressed(QKeyEvent* event) = 0;
    // The coordinate panel's text.
    virtual void MapCoordinates(const std::string& text) = 0;
    // The pointer moved far enough with the left button held after a press.
    virtual void MapDragStarted() = 0;
    // A left press began (true) or ended (false), by a release or at the end
    // of the drag it started.
    virtual void MapPressHeld(bool held) = 0;
    // Something dragged over the map (hit at the view point) or dropped
    // there; the owner accepts or ignores the event.
    virtual void MapDragged(const MapHit& hit, QPoint pointer, QDropEvent* event, bool drop) = 0;
    virtual void MapDragLeft() = 0;
};

// The marker sprite for the selected item: 1 business, 2 link, 3 page
// feature, 0 anything else.
int SpriteForKey(const std::string& key);

// The pages text and all-pages flag of the locations where an item is
// offered (businesses: the name of their location).
struct PagesOffer {
    std::string Pages;
    bool AllPages = false;
};
PagesOffer ItemPagesText(const Tour& tour, const std::string& key);

class MapView : public QWidget {
    Q_OBJECT
public:
    MapView(Session& session, MapViewOwner& owner, QWidget* parent = nullptr);

    // What is drawn: the level (0 none) and the selected key.
    void SetLevel(int level) { level_ = level; }
    int level() const { return level_; }
    void SetSelectedKey(const std::string& key) { selectedKey_ = key; }

    void SetZoomStep(int zoom) { layout_.Zoom = zoom; }
    int zoom() const { return layout_.Zoom; }

    // DrawMap: false when there is no level, or when quiet and the picture
    // could not be loaded (the level's Map is then "").
    bool DrawMap(bool reload, bool relayout, bool quiet = false);
    // Places the scroll bars inside the view (after a resize).
    void PlaceScrollBars();

    const MapLayout& layout() const { return layout_; }
    const SceneButtons& buttons() {
        PaintIfStale();
        return buttons_;
    }
    const QImage& canvas() {
        PaintIfStale();
        return canvas_;
    }
    const QImage& picture() const { return picture_; }
    bool hasMap() const { return layout_.HasMap; }
    QScrollBar* horizontalBar() const { return hbar_; }
    QScrollBar* verticalBar() const { return vbar_; }
    // The number of times the picture file was read.
    int pictureLoads() const { return pictureLoads_; }

    // The hit test of a view point; also shows its coordinates.
    MapHit HitTest(int x, int y);
    // The centre of the visible part of the map, in view pixels.
    MapPoint VisibleCentre() const;

    // The drag marks, drawn over the map in invert mode: the 25 x 25 square
    // centred where a dragged location would land, and the line from a
    // dragged scene button to the pointer.
    void ShowLandingMark(std::optional<MapPoint> centre);
    void ShowConnectionLine(std::optional<std::pair<MapPoint, MapPoint>> line);
    void HideDragMarks();
    const std::optional<MapPoint>& landingMark() const { return landingMark_; }
    const std::optional<std::pair<MapPoint, MapPoint>>& connectionLine() const { return connectionLine_; }

    // ---- for assistive technologies (map_accessible.cpp)
    // The items a screen reader finds: the level's locations (parent "")
    // and the scenes of a location (its key as parent), by key in order.
    std::vector<std::string> AccessibleKeys(const std::string& parent) const;
    QString AccessibleName(const std::string& key) const;
    // Where the item is drawn, in view pixels.
    QRect AccessibleRect(const std::string& key) const;
    bool IsSelectedItem(const std::string& key) const { return !key.empty() && key == selectedKey_; }
    // Selects an item as a click on it does.
    void PressItem(const std::string& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool LoadPicture(bool quiet);
    void ApplyBars();
    void PaintIfStale();
    void Paint();   // map_drawing.cpp
    void PaintLocations(class QPainter& painter, int W, int H, bool& currentDrawn);
    void PaintSceneButtons(class QPainter& painter);
    void PaintDragMarks(class QPainter& painter);
    // Tells screen readers of another level or selection (map_accessible.cpp).
    void AnnounceChanges();
    void EndPress();

    Session& session_;
    MapViewOwner& owner_;
    int level_ = 0;
    std::string selectedKey_;
    MapLayout layout_;
    SceneButtons buttons_;
    QImage picture_;   // the level's map at its own size
    QImage canvas_;    // what the view shows
    MarkerImages markers_;
    bool stale_ = false;   // canvas_ and buttons_ are to be drawn again
    QScrollBar* hbar_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    bool settingBars_ = false;
    int pictureLoads_ = 0;
    QPoint pressPoint_;
    bool leftPressed_ = false;
    bool pressHeld_ = false;
    std::optional<MapPoint> landingMark_;
    std::optional<std::pair<MapPoint, MapPoint>> connectionLine_;
    int announcedLevel_ = 0;
    std::string announcedKey_;
};

// Makes the map's items known to assistive technologies (once).
void InstallMapAccessibility();

}  // namespace roamlet
