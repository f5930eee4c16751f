/*
 * Draws a frame and, inside it, the picture a reference names, fitted and centred. Show decides
 * what to show and loads the image. Fit turns the current widget size into pictureRect_ and
 * repaints, and it runs again on each resize. paintEvent draws the frame and then the picture,
 * reduced through the ReducedPicture cache at the device-pixel size of pictureRect_.
 */
#include "ui/fields/picture_preview.h"

#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "app/platform/file_io.h"
#include "app/platform/messages.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "ui/fields/field_buttons.h"
#include "ui/fields/field_services.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

QSize FittedPictureSize(QSize picture, QSize frame) {
    if (picture.isEmpty()) return picture;
    const double ratio = std::min(0.95 * frame.width() / picture.width(), 0.95 * frame.height() / picture.height());
    if (ratio >= 1) return picture;
    return {static_cast<int>(std::lround(picture.width() * ratio)), static_cast<int>(std::lround(picture.height() * ratio))};
}

PicturePreview::PicturePreview(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setMinimumSize(48, 48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool PicturePreview::Show(const std::string& reference, bool load) {
    showing_ = Showing::Nothing;
    localFrame_ = false;
    // The tooltip is reset only on a load, so a refit without loading keeps the reference's
    // tooltip.
    if (load) setToolTip(QString());
    // An empty reference clears the picture and always succeeds.
    if (reference.empty()) {
        picture_ = {};
        Fit();
        return true;
    }
    const std::string path = ReferenceOnDisk(session_, reference);
    // Without load, this branch runs whatever the file, so the image given to SetPicture is
    // fitted. With load, it runs only for an existing local file. Anything else shows the 32-pixel
    // web-file icon.
    if (!load || !FileExists(path).empty()) {
        localFrame_ = true;
        if (load) {
            const bool regular = IsRegularFile(SystemPath(path));
            QImageReader reader(SystemQPath(path));
            reader.setAutoTransform(true);
            QImage image;
            // On failure localFrame_ stays true, so the empty frame is still drawn on the page
            // background under the error message.
            if (!regular || !reader.read(&image)) {
                picture_ = {};
                Fit();
                const QString why = regular ? reader.errorString() : QStringLiteral("This is not a regular file.");
                std::string prompt = "The following error occurred loading the picture";
                prompt += " " + reference;
                session_.ui.ShowMessage(prompt + ":\r\n" + FromQString(why), MbExclamation, "Bad picture file");
                return false;
            }
            picture_ = image;
        }
        showing_ = picture_.isNull() ? Showing::Nothing : Showing::Picture;
    } else {
        picture_ = WebFilePicture(32).toImage();
        showing_ = Showing::WebFile;
    }
    if (load) setToolTip(ToQString(reference));
    Fit();
    return true;
}

void PicturePreview::Fit() {
    if (showing_ == Showing::Nothing) {
        pictureRect_ = {};
    } else {
        // The web-file icon is drawn at its own size; only real pictures are fitted.
        const QSize size = showing_ == Showing::WebFile ? picture_.size() : FittedPictureSize(picture_.size(), this->size());
        pictureRect_ = QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    }
    update();
}

void PicturePreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Fit();
}

void PicturePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    QColor border = colours.color(QPalette::Disabled, QPalette::WindowText);
    QColor fill = colours.color(QPalette::Button);
    if (localFrame_) {
        border = colours.color(QPalette::WindowText);
        // Colours are 0x00BBGGRR with red in the low byte. For example, 0x00FF8000 gives red 0x00,
        // green 0x80 and blue 0xFF. The tour's first colour is used until SetPageBackground sets
        // one.
        const unsigned background = pageBackground_.value_or(session_.tour().Settings.Colours[0]);
        fill = QColor(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
    }
    painter.setPen(border);
    painter.setBrush(fill);
    // Shrinking by one pixel keeps the right and bottom border lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (showing_ != Showing::Nothing) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Reducing to device pixels keeps the picture sharp on high-density screens.
        painter.drawImage(pictureRect_, reduced_.Of(picture_, pictureRect_.size() * devicePixelRatio()));
    }
}

}  // namespace roamlet
