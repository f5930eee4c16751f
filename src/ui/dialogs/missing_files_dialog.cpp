/*
 * Looks for the tour's missing files in one folder and lets the author choose a replacement for
 * each. The constructor runs the search once, keeps its results in found_, and shows one table row
 * per missing file with a list of the candidates found. OK copies the list choices into those
 * results and hands them to ApplyFoundFiles; Cancel changes nothing. Run is the entry point: it
 * checks that something is missing and asks for the folder before the dialog opens.
 */
#include "ui/dialogs/missing_files_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "model/values.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {
constexpr const char* kTitle = "Find Missing Files";
}

MissingFilesDialog::MissingFilesDialog(Session& session, const std::string& folder, QWidget* parent)
    : QDialog(parent), session_(session), found_(FindMissingFiles(session.tour(), folder)) {
    setWindowTitle(QString::fromLatin1(kTitle));
    auto* layout = new QVBoxLayout(this);
    // Counts the results that already come with a Chosen file; the summary reports these as found
    // once.
    int unique = 0;
    for (const MissingFile& file : found_) unique += file.Chosen.empty() ? 0 : 1;
    auto* summary = new QLabel(
        ToQString("Looked for " + FormatCount(static_cast<double>(found_.size()), "# missing file{s}") + " in " + folder +
                  ": " + FormatCount(unique, "# found once") + ". Choose where a name was found more than once."),
        this);
    summary->setWordWrap(true);
    layout->addWidget(summary);

    table_ = new QTableWidget(static_cast<int>(found_.size()), 2, this);
    table_->setAccessibleName(QStringLiteral("Missing files"));
    table_->setHorizontalHeaderLabels({QStringLiteral("The tour names"), QStringLiteral("Use instead")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setVisible(false);
    for (int row = 0; row < static_cast<int>(found_.size()); ++row) {
        const MissingFile& file = found_[static_cast<size_t>(row)];
        auto* name = new QTableWidgetItem(ToQString(file.Reference));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        table_->setItem(row, 0, name);
        auto* box = new QComboBox(table_);
        box->setAccessibleName(ToQString("Use instead of " + file.Reference));
        // Item 0 reads "(not found)" or "(leave as it is)", and the candidates follow from index
        // 1, so list index i stands for Candidates[i - 1].
        box->addItem(file.Candidates.empty() ? QStringLiteral("(not found)") : QStringLiteral("(leave as it is)"));
        for (const std::string& candidate : file.Candidates) box->addItem(ToQString(candidate));
        // A result with Chosen set opens on the first candidate; with candidates {a, b}, the list
        // shows a.
        if (!file.Chosen.empty()) box->setCurrentIndex(1);
        box->setEnabled(!file.Candidates.empty());
        table_->setCellWidget(row, 1, box);
    }
    table_->setColumnWidth(0, 300);
    layout->addWidget(table_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumSize(720, 340);
}

QComboBox* MissingFilesDialog::choice(int row) const { return qobject_cast<QComboBox*>(table_->cellWidget(row, 1)); }

bool MissingFilesDialog::Apply() {
    // Fills in a copy, so found_ keeps the search's own results; index 0 clears Chosen, and index
    // 2 picks Candidates[1].
    std::vector<MissingFile> chosen = found_;
    for (int row = 0; row < static_cast<int>(chosen.size()); ++row) {
        MissingFile& file = chosen[static_cast<size_t>(row)];
        const int index = choice(row)->currentIndex();
        file.Chosen = index > 0 ? file.Candidates[static_cast<size_t>(index - 1)] : std::string();
    }
    return ApplyFoundFiles(session_, chosen);
}

void MissingFilesDialog::Run(Session& session, QWidget* parent) {
    // With nothing missing, the author only gets a message and no folder is asked for.
    if (MissingFileReferences(session.tour()).empty()) {
        session.ui.ShowMessage("Every file the tour names can be found.", MbInformation, kTitle, false, 0, AnswerOk);
        return;
    }
    const QString folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("Look for the missing files in"));
    // An empty string means the folder chooser was cancelled, so no dialog opens.
    if (folder.isEmpty()) return;
    MissingFilesDialog dialog(session, TourPathFromSystem(folder.toStdString()), parent);
    dialog.exec();
}

}  // namespace roamlet
