// Finding the files of a tour that cannot be found: the author picks a
// folder, each missing file is looked for there by its name, and the list
// shows what was found (a name found more than once to choose from). OK
// changes the references as one step.
#pragma once

#include <QDialog>
#include <vector>

#include "app/document/relink_files.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace roamlet {

struct Session;

class MissingFilesDialog : public QDialog {
    Q_OBJECT
public:
    // The files of the tour missing now, looked for in `folder`.
    MissingFilesDialog(Session& session, const std::string& folder, QWidget* parent = nullptr);

    // Asks for the folder and shows the dialog; tells instead when no file
    // is missing.
    static void Run(Session& session, QWidget* parent);

    // The references as the author chose them; false when nothing changed.
    bool Apply();

    QTableWidget* table() const { return table_; }
    // The choice for row i: 0 leaves the reference, k > 0 is the k-th file found.
    QComboBox* choice(int row) const;

private:
    Session& session_;
    std::vector<MissingFile> found_;
    QTableWidget* table_ = nullptr;
};

}  // namespace roamlet
