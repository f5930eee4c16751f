// "Distance and direction": the real size and orientation of one level's
// map, and how the tour shows distances.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace roamlet {

struct Session;

class DistanceDialog : public QDialog {
    Q_OBJECT
public:
    // `level` is the 1-based number of the level whose map is described.
    DistanceDialog(Session& session, int level, QWidget* parent = nullptr);

    // The controls, for the tests (size 0 width, 1 height; units 0 short,
    // 1 larger).
    QLineEdit* sizeBox(int which) const { return sizeBoxes_[which]; }
    QComboBox* sizeUnitList(int which) const { return sizeUnits_[which]; }
    QComboBox* orientationList() const { return orientation_; }
    QCheckBox* showBox() const { return show_; }
    QCheckBox* britishBox() const { return british_; }
    QComboBox* distanceUnitList(int which) const { return distanceUnits_[which]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Checks the size boxes and the order of the units, then stores
    // everything as one step.
    void accept() override;

private:
    bool LeaveSize(int which);
    void ClampSize(int which);
    void EnableDistances();

    Session& session_;
    int level_;
    QLineEdit* sizeBoxes_[2] = {};
    QComboBox* sizeUnits_[2] = {};
    QComboBox* orientation_ = nullptr;
    QCheckBox* show_ = nullptr;
    QCheckBox* british_ = nullptr;
    QComboBox* distanceUnits_[2] = {};
    QList<QWidget*> distanceControls_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace roamlet
