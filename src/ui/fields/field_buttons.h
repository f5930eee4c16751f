// The small tool buttons beside the editors' fields and their pictures,
// drawn from the SVG files of icons/ and looked up by the keys "New",
// "Open", "Save", "Copy", "Paste", "Print", "Delete", "Play" and "Info".
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

class QToolButton;
class QWidget;

namespace roamlet {

// A tool-button picture by its key; a null icon for an unknown key.
QIcon FieldButtonPicture(const QString& key);
// The picture shown in place of a picture that is not a local file.
QPixmap WebFilePicture(int size = 32);

// A flat button that keeps its picture key (property "pictureKey") and
// shows `tip` as its tool tip; its picture is set at once.
QToolButton* MakeFieldButton(QWidget* parent, const QString& key, const QString& tip);

// SetButtonPictures: gives every button from index `first` to `last`
// (clamped to the list) the picture named by its key.
void SetButtonPictures(const QList<QToolButton*>& buttons, int first, int last);

}  // namespace roamlet
