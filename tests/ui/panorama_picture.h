// A small 360-degree photograph for the window's tests: eight upright bands
// of colour, one for every 45 degrees from the left edge, saved as a JPEG
// twice as wide as high (or of any other size asked for).
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <array>
#include <string>

namespace roamlet::test {

inline const std::array<QColor, 8>& PanoramaBandColours() {
    static const std::array<QColor, 8> colours{QColor(220, 30, 30),  QColor(240, 150, 20), QColor(230, 230, 40),
                                               QColor(40, 180, 60),  QColor(30, 200, 200), QColor(40, 70, 220),
                                               QColor(150, 50, 200), QColor(130, 80, 40)};
    return colours;
}

inline bool WritePanoramaPicture(const std::string& path, int width = 720, int height = 360) {
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int band = 0; band < 8; ++band)
        painter.fillRect(band * width / 8, 0, (band + 1) * width / 8 - band * width / 8, height,
                         PanoramaBandColours()[static_cast<size_t>(band)]);
    // A darker horizon, so that the pitch shows too.
    painter.fillRect(0, height / 2 - 2, width, 4, QColor(20, 20, 20));
    painter.end();
    return picture.save(QString::fromStdString(path), "JPEG", 95);
}

}  // namespace roamlet::test
