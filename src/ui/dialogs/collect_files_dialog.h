// Tour > Collect files...: what collecting will copy into the tour's
// folder (each file and its new name, the files that cannot be found, the
// count and size), then the copying with progress and Cancel, and the
// changed references as one step.
#pragma once

#include <QDialog>

#include "app/document/collect_files.h"

class QDialogButtonBox;
class QLabel;
class QProgressBar;
class QTreeWidget;

namespace roamlet {

struct Session;

class CollectFilesDialog : public QDialog {
    Q_OBJECT
public:
    CollectFilesDialog(Session& session, CollectPlan plan, QWidget* parent = nullptr);

    // Plans the collect and shows the dialog; tells instead when there is
    // nothing to do or the tour has no folder yet.
    static void Run(Session& session, QWidget* parent);

    // Copies, then changes the references; false when cancelled or failed
    // (the author has been told; nothing is changed).
    bool Collect();
    // Asks the copying under way to stop.
    void CancelCopying() { cancelled_ = true; }

    QTreeWidget* fileList() const { return files_; }
    QLabel* summaryLabel() const { return summary_; }
    QProgressBar* progressBar() const { return progress_; }
    QDialogButtonBox* buttons() const { return buttons_; }

private:
    Session& session_;
    CollectPlan plan_;
    QTreeWidget* files_ = nullptr;
    QLabel* summary_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    bool copying_ = false;
    bool cancelled_ = false;
};

}  // namespace roamlet
