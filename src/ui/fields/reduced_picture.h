// A photograph or map shown smaller than its own size: made smaller once,
// with smoothing that averages the pixels it drops (a painter's smoothing
// only blends neighbours, so strong reductions stay jagged), and kept
// while the same part of the same picture is wanted at the same size.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace roamlet {

class ReducedPicture {
public:
    // `source` of `picture` at `size` device pixels; the part itself when
    // that is no reduction.
    const QImage& Of(const QImage& picture, const QRect& source, const QSize& size);
    const QImage& Of(const QImage& picture, const QSize& size) { return Of(picture, picture.rect(), size); }

private:
    qint64 key_ = 0;
    QRect source_;
    QSize size_;
    QImage image_;
};

}  // namespace roamlet
