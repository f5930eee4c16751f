// A picture field: a line holding a file reference (local path or web
// address), the preview and the buttons Open, Clear, Copy, Information and
// Print. Leaving the line checks the reference.
//
//   PictureField field(services);
//   field.SetReference(scene.ScenePhoto);       // shows the preview
//   ...
//   scene.ScenePhoto = field.Reference();       // when the editor saves
#pragma once

#include <QWidget>
#include <string>

class QLineEdit;
class QToolButton;

namespace roamlet {

struct FieldServices;
class PicturePreview;

enum PictureAction : int {
    PictureLeave = -1,
    PictureOpen = 0,
    PictureClear = 1,
    PictureCopy = 2,
    PictureInfo = 3,
    PicturePrint = 4,
};

class PictureField : public QWidget {
    Q_OBJECT
public:
    explicit PictureField(FieldServices& services, QWidget* parent = nullptr);
    ~PictureField() override;

    // The reference shown; setting it draws the preview.
    void SetReference(const std::string& reference);
    std::string Reference() const;

    // PictureFieldCommand.
    void Command(int action);

    QLineEdit* edit() const { return edit_; }
    PicturePreview* preview() const { return preview_; }
    // Buttons 0..4 in the order of PictureAction.
    QToolButton* button(int index) const;

signals:
    // The reference changed through a button or a check.
    void referenceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Recover(const std::string* previous);

    FieldServices& services_;
    QLineEdit* edit_;
    PicturePreview* preview_;
    QList<QToolButton*> buttons_;
    bool checking_ = false;
};

// PictureFileCommand: copy, information or print for the picture a
// reference names.
void PictureFileCommand(FieldServices& services, QWidget* parent, const std::string& reference, int action);

}  // namespace roamlet
