// The whole of a 360-degree photograph in the panorama dialog, fitted into
// the control, with the frame of each facing's view drawn over it (a frame
// that runs past the right edge goes on at the left) and the north column
// marked. A click names the column under it, in degrees from the left edge.
#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>
#include <array>
#include <vector>

namespace roamlet {

class PanoramaStrip : public QWidget {
    Q_OBJECT
public:
    // A view's frame: its columns (degrees from the left edge; Right less
    // than Left when it wraps) and rows (degrees from the top, 0..180).
    struct Frame {
        double Left = 0;
        double Right = 0;
        double Top = 0;
        double Bottom = 180;
    };

    explicit PanoramaStrip(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    void SetFrames(const std::array<Frame, 8>& frames, double northColumn);

    // Where the picture is drawn, and the rectangles (one, or two for a
    // frame that wraps) of a facing's frame in the control.
    QRectF PictureArea() const;
    std::vector<QRectF> FrameRects(int facing) const;
    // The x of a column in the control, and the column of an x.
    double XOfColumn(double column) const;
    double ColumnAt(double x) const;

    QSize sizeHint() const override { return {640, 320}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width / 2; }

signals:
    void columnClicked(double column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    std::array<Frame, 8> frames_{};
    double north_ = 0;
};

}  // namespace roamlet
