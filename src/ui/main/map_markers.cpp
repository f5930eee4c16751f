/*
 * Draws location markers into small transparent images and keeps one image per look, so a repeated
 * marker is copied, not redrawn. Each call to Of first compares the sprite and the colours with
 * those last used, and any change drops every cached image.
 */
#include "ui/main/map_markers.h"

#include <QPainter>
#include <QPolygon>

#include "ui/main/map_geometry.h"

namespace roamlet {

const QImage& MarkerImages::Of(const MarkerLook& look, const QImage& sprite, const QColor& background,
                               const QColor& highlight, const QColor& ink) {
    if (sprite.cacheKey() != sprite_ || background.rgba() != background_ || highlight.rgba() != highlight_ ||
        ink.rgba() != ink_) {
        images_.clear();
        sprite_ = sprite.cacheKey();
        background_ = background.rgba();
        highlight_ = highlight.rgba();
        ink_ = ink.rgba();
    }
    // Wedges fill bits 0–7, Highlighted bits 8–15, Selected bit 16 and Marked bit 17, so no two
    // different looks share a key.
    const uint32_t key = look.Wedges | static_cast<uint32_t>(look.Highlighted) << 8 |
                         static_cast<uint32_t>(look.Selected) << 16 | static_cast<uint32_t>(look.Marked) << 17;
    auto [at, isNew] = images_.try_emplace(key);
    QImage& image = at->second;
    if (!isNew) return image;

    // The image is 29 x 29 pixels, so a wedge tip 12 pixels out from the centre at 14 stays inside
    // it.
    image = QImage(2 * Reach + 1, 2 * Reach + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(ink, 1));
    const MapPoint centre{Reach, Reach};
    // Diagonal wedges are drawn first so the straight ones overlap them, and the square then
    // covers the bases of all of them.
    for (int s : {1, 3, 5, 7, 0, 2, 4, 6}) {
        if (!(look.Wedges >> s & 1)) continue;
        const auto wedge = WedgePolygon(centre, s);
        painter.setBrush((look.Highlighted >> s & 1) ? highlight : background);
        painter.drawPolygon(QPolygon({QPoint(wedge[0].X, wedge[0].Y), QPoint(wedge[1].X, wedge[1].Y),
                                      QPoint(wedge[2].X, wedge[2].Y)}));
    }
    painter.setBrush(look.Selected ? highlight : background);
    painter.drawRect(centre.X - 6, centre.Y - 6, 12, 12);
    if (look.Marked) painter.drawImage(centre.X - 4, centre.Y - 4, sprite);
    return image;
}

}  // namespace roamlet
