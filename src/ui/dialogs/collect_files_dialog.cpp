/*
 * Lists the files a tour uses from outside its folder, each with the reference it will have inside
 * the folder, plus the files that cannot be found, and offers to collect them. Collect copies with
 * a per-mille progress bar and applies the new references only after every copy succeeds. Copying
 * runs on the UI thread: the progress callback pumps events so a Cancel click can set cancelled_,
 * and the callback's return value tells the copy to stop. Run plans first and shows a message
 * instead of the dialog when collecting is refused or there is nothing to do.
 */
#include "ui/dialogs/collect_files_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/document/session.h"
#include "model/values.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {
constexpr const char* kTitle = "Collect Files";
}

CollectFilesDialog::CollectFilesDialog(Session& session, CollectPlan plan, QWidget* parent)
    : QDialog(parent), session_(session), plan_(std::move(plan)) {
    setWindowTitle(QString::fromLatin1(kTitle));
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);
    std::string summary = "These files lie outside the tour's folder. " + DescribeCollect(plan_) +
                          " will be copied into it, and the tour will name them there.";
    if (!plan_.Missing.empty())
        summary += " " + FormatCount(static_cast<double>(plan_.Missing.size()), "# file{s}") +
                   " cannot be found and will be left as the tour names them.";
    summary_->setText(ToQString(summary));
    layout->addWidget(summary_);

    files_ = new QTreeWidget(this);
    files_->setAccessibleName(QStringLiteral("Files to collect"));
    files_->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Goes to")});
    files_->setRootIsDecorated(false);
    for (const CollectedFile& file : plan_.Files)
        new QTreeWidgetItem(files_, {ToQString(file.Source),
                                     ToQString(file.NewReference + (file.Copy ? "" : " (there already)"))});
    for (const Text& missing : plan_.Missing)
        new QTreeWidgetItem(files_, {ToQString(missing), QStringLiteral("(cannot be found)")});
    files_->setColumnWidth(0, 380);
    layout->addWidget(files_);

    progress_ = new QProgressBar(this);
    progress_->setAccessibleName(QStringLiteral("Copied"));
    // A fixed 0–1000 range keeps the bar independent of the byte total, which could overflow an
    // int.
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    progress_->setVisible(false);
    layout->addWidget(progress_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Collect"));
    // With only missing files there is nothing to copy, so Collect starts disabled.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!plan_.Files.empty());
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (Collect()) accept();
    });
    // Cancel can arrive during the copy because the callback processes events; closing then would
    // end the dialog mid-copy, so it only raises the cancel flag.
    connect(buttons_, &QDialogButtonBox::rejected, this, [this] {
        if (copying_)
            CancelCopying();
        else
            reject();
    });
    setMinimumSize(640, 380);
}

bool CollectFilesDialog::Collect() {
    // Re-entry guard: events processed during a copy must not start a second one.
    if (copying_) return false;
    copying_ = true;
    cancelled_ = false;
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    progress_->reset();
    progress_->setVisible(true);
    const std::string problem = CopyCollectedFiles(plan_, [this](std::uint64_t copied, std::uint64_t total) {
        // Example: 250 of 1000 bytes copied gives 250. A zero total shows a full bar instead of
        // dividing by zero.
        progress_->setValue(total > 0 ? static_cast<int>(copied * 1000 / total) : 1000);
        QApplication::processEvents();
        return !cancelled_;
    });
    copying_ = false;
    // A non-empty problem means failure or cancel. OK is re-enabled for another try, and a cancel
    // gets no message.
    if (!problem.empty()) {
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(true);
        progress_->setVisible(false);
        if (!cancelled_) session_.ui.ShowMessage(problem, MbExclamation, kTitle, false, 0, AnswerOk);
        return false;
    }
    ApplyCollect(session_, plan_);
    return true;
}

void CollectFilesDialog::Run(Session& session, QWidget* parent) {
    CollectPlan plan = PlanCollect(session.tour());
    // A refusal wins over everything else and the dialog never opens.
    if (!plan.Refusal.empty()) {
        session.ui.ShowMessage(plan.Refusal, MbExclamation, kTitle, false, 0, AnswerOk);
        return;
    }
    if (plan.Files.empty() && plan.Missing.empty()) {
        session.ui.ShowMessage("Every file the tour uses is in its folder already.", MbInformation, kTitle, false, 0,
                               AnswerOk);
        return;
    }
    CollectFilesDialog dialog(session, std::move(plan), parent);
    dialog.exec();
}

}  // namespace roamlet
