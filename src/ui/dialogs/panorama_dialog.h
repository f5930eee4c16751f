// "Scenes from a 360° photograph": the eight scenes of a location cut from
// one equirectangular photograph. The dialog shows the photograph with the
// frame of each facing's view, and a preview of every view that follows
// the north column (a click on the photograph or the box), the field of
// view and the pitch. OK writes the eight views beside the tour and gives
// them to the location's facings as one step; Cancel writes nothing.
//
//   PanoramaDialog::ChooseAndRun(session, location, window);   // asks for the picture
//   PanoramaDialog::Run(session, location, picture, window);   // a picture already chosen
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "photos/panorama_views.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QThread;

namespace roamlet {

struct Session;
class PanoramaStrip;

class PanoramaDialog : public QDialog {
    Q_OBJECT
public:
    // The size of the previews.
    static constexpr int PreviewWidth = 160, PreviewHeight = 120;

    PanoramaDialog(Session& session, int location, Panorama panorama, const PanoramaInfo& info,
                   QWidget* parent = nullptr);
    ~PanoramaDialog() override;

    // Reads the picture (as the tour names files) for location n: a picture
    // that cannot be read is reported, one that does not look like a
    // 360-degree photograph is taken only when the author says so. Null
    // when refused; nothing has changed then.
    static std::unique_ptr<PanoramaDialog> Prepare(Session& session, int location, const Text& picture,
                                                   QWidget* parent = nullptr);
    // Prepares and shows the dialog; true when OK gave the location its scenes.
    static bool Run(Session& session, int location, const Text& picture, QWidget* parent = nullptr);
    // Asks for the picture first.
    static bool ChooseAndRun(Session& session, int location, QWidget* parent = nullptr);
    // Whether a file from the file manager (a system path) is a JPEG that
    // looks like a 360-degree photograph (the answer for the last file
    // asked is kept: a drag asks again at every move).
    static bool IsPanoramaFile(const std::string& systemPath);

    // The settings shown (the views' own size, not the previews').
    ViewSettings settings() const;
    NorthSource northSource() const { return northSource_; }
    // The latest preview of a facing (null until the first is made).
    QImage preview(int facing) const { return previews_[static_cast<size_t>(facing)]; }
    // No preview is being or waiting to be made.
    bool previewsDone() const;

    // The controls, for the tests.
    PanoramaStrip* strip() const { return strip_; }
    QDoubleSpinBox* northBox() const { return north_; }
    QSpinBox* fieldOfViewBox() const { return fieldOfView_; }
    QSpinBox* pitchBox() const { return pitch_; }
    QLabel* northLabel() const { return northSourceLabel_; }
    QLabel* thumbnail(int facing) const { return thumbnails_[static_cast<size_t>(facing)]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    void accept() override;

private:
    void SetNorth(double column);
    void SettingsChanged();
    void ShowFrames();
    void ShowNorthSource();
    void StartPreviews();
    void PreviewsMade();
    void WaitForPreviews();

    Session& session_;
    int location_;
    Panorama panorama_;
    NorthSource northSource_ = NorthSource::Unknown;
    bool magnetic_ = false;
    std::array<QImage, 8> previews_{};

    // The previews are cut on a worker thread, one set at a time; a change
    // meanwhile asks for another set when this one is done.
    QTimer debounce_;
    QThread* worker_ = nullptr;
    std::shared_ptr<std::array<std::vector<unsigned char>, 8>> made_;
    bool again_ = false;

    PanoramaStrip* strip_ = nullptr;
    QDoubleSpinBox* north_ = nullptr;
    QSpinBox* fieldOfView_ = nullptr;
    QSpinBox* pitch_ = nullptr;
    QLabel* northSourceLabel_ = nullptr;
    std::array<QLabel*, 8> thumbnails_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace roamlet
