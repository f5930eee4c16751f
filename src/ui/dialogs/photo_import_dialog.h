// "Import photographs": new locations on a level from a folder of
// photographs that record where they were taken and which way the camera
// looked. The author picks the folder, the level, the grouping radius and
// one anchor (the map point where a chosen photograph was taken, or a typed
// latitude and longitude); the dialog shows what it would add and what it
// leaves out, the names can be changed in place, and OK adds everything as
// one step.
#pragma once

#include <QDialog>
#include <QPointF>
#include <map>
#include <optional>
#include <vector>

#include "app/rules/photo_layout.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;

namespace roamlet {

struct Session;
class PhotoPlanMap;

class PhotoImportDialog : public QDialog {
    Q_OBJECT
public:
    // `folder` as the tour keeps names ("" to choose one); `point` is the
    // map point (percent) to start the anchor at, the centre otherwise.
    PhotoImportDialog(Session& session, int level, const Text& folder = {},
                      std::optional<QPointF> point = std::nullopt, QWidget* parent = nullptr);

    // The controls, for the tests.
    QLineEdit* folderBox() const { return folder_; }
    QPushButton* browseButton() const { return browse_; }
    QCheckBox* subfoldersBox() const { return subfolders_; }
    QComboBox* levelList() const { return level_; }
    QLineEdit* radiusBox() const { return radius_; }
    // Entry 0 is the typed latitude and longitude; then the photographs
    // that have a position.
    QComboBox* anchorPhotoList() const { return anchorPhoto_; }
    QLineEdit* latitudeBox() const { return latitude_; }
    QLineEdit* longitudeBox() const { return longitude_; }
    QLineEdit* pointBox(int which) const { return point_[which]; }
    PhotoPlanMap* planMap() const { return map_; }
    // Columns: name (editable), position, scenes.
    QTableWidget* locationTable() const { return locations_; }
    // Columns: photograph, why it was left out.
    QTreeWidget* leftOutList() const { return leftOut_; }
    QLabel* summaryLabel() const { return summary_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    const PhotoPlan& plan() const { return plan_; }
    // The numbers of the locations OK added.
    const std::vector<int>& added() const { return added_; }

    // Reads the folder's photographs again, then plans.
    void ReadFolder();
    // Plans again from the photographs read and the boxes.
    void Replan();

    void accept() override;

private:
    void ChooseFolder();
    void AnchorPhotoChosen();
    void MapClicked(double x, double y);
    void NameEdited(QTableWidgetItem* item);
    void ShowPlan();
    void ShowLevelMap();
    // Why the boxes give no plan, or "" when they do.
    std::string ReadBoxes(PhotoAnchor& anchor, PhotoLayoutOptions& options) const;

    void FillAnchorPhotos();

    Session& session_;
    Text folderRead_;                 // the folder the photographs came from
    QString folderTyped_;             // the folder box's text when it was read
    std::string folderProblem_;       // why no photographs were read
    std::vector<PhotoRecord> photos_;
    PhotoPlan plan_;
    std::map<Text, Text> names_;      // chosen names, by first photograph
    std::vector<int> added_;
    bool filling_ = false;

    QLineEdit* folder_ = nullptr;
    QPushButton* browse_ = nullptr;
    QCheckBox* subfolders_ = nullptr;
    QComboBox* level_ = nullptr;
    QLineEdit* radius_ = nullptr;
    QComboBox* anchorPhoto_ = nullptr;
    QLineEdit* latitude_ = nullptr;
    QLineEdit* longitude_ = nullptr;
    QLineEdit* point_[2] = {};
    PhotoPlanMap* map_ = nullptr;
    QTableWidget* locations_ = nullptr;
    QTreeWidget* leftOut_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace roamlet
