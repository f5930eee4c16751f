// Drawing the proposed locations over the level's map.
#include "ui/dialogs/photo_plan_map.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace roamlet {

namespace {

// Free pixels left on every side of the map area.
constexpr int Margin = 4;

// The tip and base of the wedge of screen direction `s` (0 up, clockwise).
QPolygonF Wedge(QPointF centre, int s) {
    // Each step is 45 degrees, and screen y grows downward. s = 0 points up at (0, −1) and s = 2
    // points right at (1, 0). The tip lies 15 px from the centre and the base 6 px from it, 8 px
    // wide.
    const double angle = s * 45 * std::numbers::pi / 180;
    const QPointF along(std::sin(angle), -std::cos(angle));
    const QPointF across(-along.y(), along.x());
    return QPolygonF{centre + along * 15, centre + along * 6 + across * 4, centre + along * 6 - across * 4};
}

}  // namespace

PhotoPlanMap::PhotoPlanMap(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picImportMap"));
    setMinimumSize(240, 180);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PhotoPlanMap::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PhotoPlanMap::SetOrientation(int orientation) {
    orientation_ = orientation;
    update();
}

// A selection beyond the new list of markers is dropped, so no marker is left drawn as selected by
// mistake.
void PhotoPlanMap::SetMarkers(std::vector<Marker> markers) {
    markers_ = std::move(markers);
    if (selected_ >= static_cast<int>(markers_.size())) selected_ = -1;
    update();
}

void PhotoPlanMap::SetAnchor(std::optional<QPointF> percent) {
    anchor_ = percent;
    update();
}

void PhotoPlanMap::SetSelected(int index) {
    selected_ = index;
    update();
}

// Fits the picture inside the control less the margin and centres it. A 488 by 368 control gives a
// room of 480 by 360, and a 1600 by 800 picture then fills 480 by 240, starting at (4, 64).
QRectF PhotoPlanMap::MapArea() const {
    const QRectF room = QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
    if (picture_.isNull() || room.isEmpty()) return room;
    QSizeF size = QSizeF(picture_.size()).scaled(room.size(), Qt::KeepAspectRatio);
    return QRectF(room.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// Percent to pixel in the current map area: (50, 50) is the area's centre and (0, 0) its top-left
// corner.
QPointF PhotoPlanMap::PixelOf(QPointF percent) const {
    const QRectF area = MapArea();
    return {area.left() + percent.x() / 100 * area.width(), area.top() + percent.y() / 100 * area.height()};
}

// Drawn from the bottom up: background, map or plain area, border, markers, and the anchor cross
// last so that it stays visible.
void PhotoPlanMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRectF area = MapArea();
    if (picture_.isNull())
        painter.fillRect(area, QColor(0xF4, 0xF1, 0xE8));
    else
        painter.drawImage(area, reduced_.Of(picture_, (area.size() * devicePixelRatio()).toSize()));
    painter.setPen(QPen(palette().mid().color(), 1));
    painter.drawRect(area);

    painter.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < markers_.size(); ++i) {
        const Marker& marker = markers_[i];
        const QPointF centre = PixelOf({marker.X, marker.Y});
        const bool selected = static_cast<int>(i) == selected_;
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(selected ? QColor(0xE0, 0x30, 0x30) : QColor(0x30, 0x70, 0xE0));
        for (int facing = 0; facing < 8; ++facing)
            if (marker.Facings[static_cast<size_t>(facing)])
                painter.drawPolygon(Wedge(centre, ((facing - orientation_) % 8 + 16) % 8));
        painter.setBrush(selected ? QColor(0xFF, 0xE0, 0x40) : Qt::white);
        painter.drawRect(QRectF(centre - QPointF(5, 5), QSizeF(10, 10)));
    }
    if (anchor_) {
        const QPointF at = PixelOf(*anchor_);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0xD0, 0x00, 0x00), 2));
        painter.drawEllipse(at, 9, 9);
        painter.drawLine(at - QPointF(13, 0), at + QPointF(13, 0));
        painter.drawLine(at - QPointF(0, 13), at + QPointF(0, 13));
    }
}

// Only a left click inside the map area counts. The offset is turned back into percent, the
// inverse of PixelOf, so a click at the area's centre sends (50, 50).
void PhotoPlanMap::mousePressEvent(QMouseEvent* event) {
    const QRectF area = MapArea();
    if (event->button() != Qt::LeftButton || area.isEmpty() || !area.contains(event->position())) return;
    const QPointF offset = event->position() - area.topLeft();
    emit pointClicked(offset.x() / area.width() * 100, offset.y() / area.height() * 100);
}

}  // namespace roamlet
