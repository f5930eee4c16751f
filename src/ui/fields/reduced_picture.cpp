/*
 * Keeps one reduced copy of a picture part and remakes it only when the picture's cache key, the
 * source rectangle or the size changes.
 */
#include "ui/fields/reduced_picture.h"

namespace roamlet {

const QImage& ReducedPicture::Of(const QImage& picture, const QRect& source, const QSize& size) {
    // A null cached image is always remade, even when every key matches.
    if (picture.cacheKey() == key_ && source == source_ && size == size_ && !image_.isNull()) return image_;
    key_ = picture.cacheKey();
    source_ = source;
    size_ = size;
    const QImage part = source == picture.rect() ? picture : picture.copy(source);
    const bool reduced = !size.isEmpty() && (size.width() < part.width() || size.height() < part.height());
    image_ = reduced ? part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : part;
    return image_;
}

}  // namespace roamlet
