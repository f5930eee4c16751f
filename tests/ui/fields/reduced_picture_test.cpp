// Photographs and maps shown smaller: the pixels they lose are averaged,
// so that fine detail turns to its mean tone instead of jagged noise.
#include "ui/fields/reduced_picture.h"

#include <QColor>
#include <QImage>
#include <QLineEdit>

#include "field_test_support.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/picture_preview.h"

namespace roamlet {
namespace {

// Black and white pixels in turn: its mean is mid-grey.
QImage Checkerboard(QSize size) {
    // Pixel (x, y) is white when x + y is odd: (0,0) is black and (1,0) is white, so each colour
    // makes up half the picture.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000);
    return image;
}

// The darkest and the lightest grey inside `area`.
std::pair<int, int> GreyRange(const QImage& image, const QRect& area) {
    int low = 255;
    int high = 0;
    // A QRect's bottom() and right() are its last row and column, so the loops run up to and
    // including them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // qGray turns each pixel into a single grey level from 0 to 255.
            const int grey = qGray(image.pixel(x, y));
            low = std::min(low, grey);
            high = std::max(high, grey);
        }
    return {low, high};
}

TEST(ReducedPicture, AveragesWhatItDropsAndKeepsWhatIsNotReduced) {
    const QImage board = Checkerboard({420, 300});
    ReducedPicture reduced;
    struct Case {
        QRect source;
        QSize size;
    };
    // Each case gives a source rectangle and a smaller target size. Some sizes shrink by a factor
    // that is not whole, such as 420 to 197.
    for (const Case& c : std::vector<Case>{{board.rect(), {100, 71}}, {{40, 20, 200, 200}, {61, 61}},
                                           {board.rect(), {197, 143}}}) {
        const QImage& shown = reduced.Of(board, c.source, c.size);
        ASSERT_EQ(shown.size(), c.size);
        // The outermost ring of pixels is left out. Inside it, every pixel must lie between 101
        // and 154, near the board's mean grey, rather than pure black or white.
        const auto [low, high] = GreyRange(shown, shown.rect().adjusted(1, 1, -1, -1));
        EXPECT_GT(low, 100) << c.size.width();
        EXPECT_LT(high, 155) << c.size.width();
    }
    // When the source rectangle and the target size match, no reduction is done: the result equals
    // a plain copy of that part of the board.
    const QImage& same = reduced.Of(board, {10, 10, 50, 40}, {50, 40});
    EXPECT_EQ(same, board.copy(10, 10, 50, 40));
    // Asking again with the same arguments returns a reference to the very same image object.
    EXPECT_EQ(&reduced.Of(board, {10, 10, 50, 40}, {50, 40}), &same);
}

class PreviewSmoothingTest : public test::FieldTest {};

TEST_F(PreviewSmoothingTest, APhotographsPreviewIsSmoothlyReduced) {
    const std::string path = folder / "board.png";
    // The board is saved as PNG and is larger than the preview in both directions, so the preview
    // must shrink it.
    ASSERT_TRUE(Checkerboard({843, 421}).save(QString::fromStdString(path)));
    PictureField field(services);
    field.preview()->setFixedSize(200, 100);
    field.resize(260, 200);
    field.show();
    field.SetReference(path);
    ASSERT_EQ(field.preview()->showing(), PicturePreview::Showing::Picture);
    // grab() returns device pixels, so the picture rectangle is scaled by the device pixel ratio
    // before the greys are read.
    const QImage shown = field.preview()->grab().toImage();
    // Two pixels are trimmed on each side of the picture rectangle, so only its inner pixels are
    // checked.
    const QRect picture = field.preview()->pictureRect().adjusted(2, 2, -2, -2);
    const qreal ratio = shown.devicePixelRatio();
    const auto [low, high] = GreyRange(shown, QRect(picture.topLeft() * ratio, picture.size() * ratio));
    EXPECT_GT(low, 100);
    EXPECT_LT(high, 155);
}

}  // namespace
}  // namespace roamlet
