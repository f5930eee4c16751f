// "Grid Settings": snapping to and showing the map grid, its numbers of
// lines, and aligning every location to it.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace roamlet {

struct Session;

class GridDialog : public QDialog {
    Q_OBJECT
public:
    GridDialog(Session& session, QWidget* parent = nullptr);

    // The controls, for the tests.
    QCheckBox* snapBox() const { return snap_; }
    QCheckBox* showBox() const { return show_; }
    QComboBox* linesList(int vertical) const { return vertical ? vLines_ : hLines_; }
    QCheckBox* alignBox() const { return align_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Checks both line counts, then stores everything as one step.
    void accept() override;

private:
    bool CheckLines(QComboBox& list);

    Session& session_;
    QCheckBox* snap_ = nullptr;
    QCheckBox* show_ = nullptr;
    QComboBox* hLines_ = nullptr;
    QComboBox* vLines_ = nullptr;
    QCheckBox* align_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace roamlet
