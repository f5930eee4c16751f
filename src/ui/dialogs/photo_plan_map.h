// The level's map in the photograph import dialog: the picture fitted into
// the control, the proposed locations with a wedge for every facing that
// has a photograph, and the anchor. A click names the map point under it.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "ui/fields/reduced_picture.h"

namespace roamlet {

class PhotoPlanMap : public QWidget {
    Q_OBJECT
public:
    struct Marker {
        double X = 0;   // map percent
        double Y = 0;
        std::array<bool, 8> Facings{};
        QString Name;
    };

    explicit PhotoPlanMap(QWidget* parent = nullptr);

    // A null picture gives a plain area of the same proportions as the view.
    void SetPicture(const QImage& picture);
    // The compass facing at the top of the map (0 north .. 7 north-west).
    void SetOrientation(int orientation);
    void SetMarkers(std::vector<Marker> markers);
    void SetAnchor(std::optional<QPointF> percent);
    void SetSelected(int index);

    const std::vector<Marker>& markers() const { return markers_; }
    const std::optional<QPointF>& anchor() const { return anchor_; }
    int selected() const { return selected_; }
    // Where the map is drawn, and a map point (percent) in the control.
    QRectF MapArea() const;
    QPointF PixelOf(QPointF percent) const;

    QSize sizeHint() const override { return {480, 360}; }

signals:
    // The map point (percent) clicked.
    void pointClicked(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    ReducedPicture reduced_;   // the map at its shown size
    int orientation_ = 0;
    std::vector<Marker> markers_;
    std::optional<QPointF> anchor_;
    int selected_ = -1;
};

}  // namespace roamlet
