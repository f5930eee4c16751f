// Drawing the view frames over the strip of a panorama.
#include "ui/dialogs/panorama_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace roamlet {

namespace {

// The inset on each side between the widget's edge and the picture area.
constexpr int Margin = 2;
const char* const FacingLetters[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

// Neighbouring frames overlap: they take turns of two colours.
QColor FrameColour(int facing) { return facing % 2 == 0 ? QColor(255, 220, 0) : QColor(0, 220, 255); }

}  // namespace

PanoramaStrip::PanoramaStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picPanorama"));
    setAccessibleName(QStringLiteral("Panorama"));
    setAccessibleDescription(QStringLiteral("Click where north is"));
    setToolTip(QStringLiteral("Click the picture where north is"));
    setMinimumSize(320, 160);
    setCursor(Qt::CrossCursor);
    // The height-for-width policy lets the layout keep the 2:1 shape that heightForWidth gives.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PanoramaStrip::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PanoramaStrip::SetFrames(const std::array<Frame, 8>& frames, double northColumn) {
    frames_ = frames;
    north_ = northColumn;
    update();
}

// The largest 2:1 rectangle that fits inside the margins, centred. A 644 x 400 widget gives room
// of 640 x 396 and an area of 640 x 320, with 38 pixels above and below.
QRectF PanoramaStrip::PictureArea() const {
    const QRectF room = QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
    // Twice as wide as high, centred.
    const double width = std::min(room.width(), room.height() * 2);
    const double height = width / 2;
    return {room.center().x() - width / 2, room.center().y() - height / 2, width, height};
}

double PanoramaStrip::XOfColumn(double column) const {
    const QRectF area = PictureArea();
    // Maps 0 to 360 degrees linearly across the area, so 360 falls on its right edge.
    return area.left() + area.width() * column / 360;
}

double PanoramaStrip::ColumnAt(double x) const {
    const QRectF area = PictureArea();
    // A zero-width area gives column 0 instead of dividing by zero.
    if (area.width() <= 0) return 0;
    return std::clamp((x - area.left()) / area.width() * 360, 0.0, 360.0);
}

std::vector<QRectF> PanoramaStrip::FrameRects(int facing) const {
    const Frame& frame = frames_[static_cast<size_t>(facing)];
    const QRectF area = PictureArea();
    // Rows are clamped to 0 to 180, so a frame pitched past a pole stays inside the picture.
    const double top = area.top() + area.height() * std::clamp(frame.Top, 0.0, 180.0) / 180;
    const double bottom = area.top() + area.height() * std::clamp(frame.Bottom, 0.0, 180.0) / 180;
    auto span = [&](double left, double right) {
        return QRectF(QPointF(XOfColumn(left), top), QPointF(XOfColumn(right), bottom));
    };
    if (frame.Right >= frame.Left) return {span(frame.Left, frame.Right)};
    // A wrapping frame is split into two rectangles: Left 330 and Right 30 give 330 to 360 and 0
    // to 30.
    return {span(frame.Left, 360), span(0, frame.Right)};
}

void PanoramaStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = PictureArea();
    if (picture_.isNull())
        painter.fillRect(area, palette().color(QPalette::Mid));
    else
        painter.drawImage(area, picture_);
    // The clip keeps frames and letters inside the picture.
    painter.setClipRect(area);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    for (int facing = 0; facing < 8; ++facing) {
        const QColor colour = FrameColour(facing);
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        const std::vector<QRectF> rects = FrameRects(facing);
        // The 1-pixel inset keeps the 2-pixel pen inside each rectangle.
        for (const QRectF& r : rects) painter.drawRect(r.adjusted(1, 1, -1, -1));
        // The letters at the middle of the frame, on the part that holds it.
        const Frame& frame = frames_[static_cast<size_t>(facing)];
        // A wrapping frame adds 360 before halving: Left 330 and Right 30 give 360, which wraps to
        // 0.
        double middle = (frame.Left + frame.Right + (frame.Right < frame.Left ? 360 : 0)) / 2;
        if (middle >= 360) middle -= 360;
        const QString letters = QString::fromLatin1(FacingLetters[facing]);
        QRectF box(XOfColumn(middle) - 16, rects.front().top() + 3, 32, painter.fontMetrics().height() + 2);
        // Kept whole at the edges.
        box.moveLeft(std::clamp(box.left(), area.left(), area.right() - box.width()));
        painter.fillRect(box, QColor(0, 0, 0, 160));
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter, letters);
    }
    // The north column, the whole height.
    painter.setPen(QPen(QColor(230, 30, 30), 2, Qt::DashLine));
    // The line is kept a pixel inside the area, so north at 0 or 360 is not half clipped.
    const double x = std::clamp(XOfColumn(north_), area.left() + 1, area.right() - 1);
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
}

void PanoramaStrip::mousePressEvent(QMouseEvent* event) {
    // Only left clicks inside the picture area name a column.
    if (event->button() != Qt::LeftButton || !PictureArea().contains(event->position())) return;
    emit columnClicked(ColumnAt(event->position().x()));
}

}  // namespace roamlet
