// A location's marker on the map as a picture of its own: the wedges of its
// scenes around its square, and the sprite of the item whose pages it is
// on. Each look is drawn once and then copied, so that a level with many
// locations is painted quickly.
#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>
#include <unordered_map>

namespace roamlet {

struct MarkerLook {
    uint8_t Wedges = 0;        // bit s: a wedge in screen direction s
    uint8_t Highlighted = 0;   // bit s: that wedge is highlighted
    bool Selected = false;     // the square is highlighted
    bool Marked = false;       // the sprite is drawn on the square
};

class MarkerImages {
public:
    // A marker's picture has its centre this far from its left and top.
    static constexpr int Reach = 14;

    // The picture of a marker drawn with these colours and sprite: opaque
    // where the marker is drawn, transparent elsewhere.
    const QImage& Of(const MarkerLook& look, const QImage& sprite, const QColor& background, const QColor& highlight,
                     const QColor& ink);

private:
    std::unordered_map<uint32_t, QImage> images_;   // by look
    qint64 sprite_ = 0;
    QRgb background_ = 0, highlight_ = 0, ink_ = 0;
};

}  // namespace roamlet
