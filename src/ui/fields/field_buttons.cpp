/*
 * Turns a picture key into an icon by rendering the SVG named after the lowercased key from the
 * compiled-in fields resources at 16, 24 and 32 pixels. Buttons made here keep their key as a
 * property, so SetButtonPictures can render their pictures again later.
 */
#include "ui/fields/field_buttons.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>
#include <algorithm>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the call sits in this file-level helper.
static void RegisterFieldResources() { Q_INIT_RESOURCE(fields); }

namespace roamlet {

namespace {

QString DrawingOf(const QString& key) {
    static const QStringList keys{"New", "Open", "Save", "Copy", "Paste", "Print", "Delete", "Play", "Info"};
    // The lookup is case-sensitive: "Save" gives "save", while "save" gives an empty drawing.
    return keys.contains(key) ? key.toLower() : QString();
}

QPixmap Render(const QString& drawing, int size) {
    // The static's initializer runs only on the first call, so the resources are registered once,
    // before any lookup.
    static const bool registered = (RegisterFieldResources(), true);
    (void)registered;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The image starts transparent, so an SVG that fails to load yields an empty picture of the
    // requested size.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/fields/icons/%1.svg").arg(drawing));
    if (renderer.isValid()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    return QPixmap::fromImage(image);
}

}  // namespace

QIcon FieldButtonPicture(const QString& key) {
    const QString drawing = DrawingOf(key);
    if (drawing.isEmpty()) return {};
    QIcon icon;
    for (int size : {16, 24, 32}) icon.addPixmap(Render(drawing, size));
    return icon;
}

QPixmap WebFilePicture(int size) { return Render(QStringLiteral("webfile"), size); }

QToolButton* MakeFieldButton(QWidget* parent, const QString& key, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setProperty("pictureKey", key);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIcon(FieldButtonPicture(key));
    return button;
}

void SetButtonPictures(const QList<QToolButton*>& buttons, int first, int last) {
    const int from = std::max(first, 0);
    // The range is clamped to the list: first -3 and last 10 with four buttons covers indexes 0 to
    // 3; null entries are skipped.
    const int to = std::min<qsizetype>(last, buttons.size() - 1);
    for (int i = from; i <= to; ++i)
        if (buttons[i]) buttons[i]->setIcon(FieldButtonPicture(buttons[i]->property("pictureKey").toString()));
}

}  // namespace roamlet
