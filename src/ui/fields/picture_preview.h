// The preview of a picture field: a frame of a fixed size with the picture
// fitted into it (reduced to 95 % of the frame when larger, never
// enlarged) and centred, or the web-file picture for a reference that is
// not a local file.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>
#include <string>

#include "ui/fields/reduced_picture.h"

namespace roamlet {

struct Session;

class PicturePreview : public QWidget {
    Q_OBJECT
public:
    explicit PicturePreview(Session& session, QWidget* parent = nullptr);

    // ShowPicturePreview: with `load` the picture is read from the file the
    // reference names; without, the picture already set (SetPicture) is
    // only fitted again. False after the "Bad picture file" message.
    bool Show(const std::string& reference, bool load = true);
    // A picture the caller read itself; Show(reference, false) fits it.
    void SetPicture(const QImage& picture) { picture_ = picture; }
    // The page background a local picture is shown on, for an editor whose
    // colours are not yet the tour's (0x00BBGGRR).
    void SetPageBackground(unsigned colour) {
        pageBackground_ = colour;
        update();
    }

    // What the preview shows now.
    enum class Showing { Nothing, Picture, WebFile };
    Showing showing() const { return showing_; }
    const QImage& picture() const { return picture_; }
    // The picture's place inside the frame.
    QRect pictureRect() const { return pictureRect_; }

    QSize sizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    Session& session_;
    QImage picture_;
    ReducedPicture reduced_;   // the picture at its shown size
    Showing showing_ = Showing::Nothing;
    bool localFrame_ = false;   // window-text border on the tour's background
    QRect pictureRect_;
    std::optional<unsigned> pageBackground_;
};

// The size a picture is shown at in a frame: its own size, or reduced to
// 95 % of the frame in the tighter direction with its proportions kept.
QSize FittedPictureSize(QSize picture, QSize frame);

}  // namespace roamlet
