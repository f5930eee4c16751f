// The grid settings dialog.
#include "ui/dialogs/grid_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/document/editor_edits.h"
#include "app/document/session.h"
#include "model/values.h"
#include "ui/dialogs/number_entry.h"
#include "ui/dialogs/ok_cancel_buttons.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Builds an editable combo offering the preset counts 5 to 100. NoInsert keeps typed counts out of
// the drop-down list, and the tour's current count is shown as the edit text even when it is not
// one of the presets.
QComboBox* LinesList(QWidget* parent, const char* name, int lines) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    for (int n : {5, 10, 20, 25, 40, 50, 100}) list->addItem(QString::number(n));
    list->setEditText(QString::number(lines));
    return list;
}

}  // namespace

GridDialog::GridDialog(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmGrid"));
    setWindowTitle(QStringLiteral("Grid Settings"));
    // The controls start from the tour's stored settings. Nothing is written back until accept.
    const TourSettings& s = session.tour().Settings;

    auto* intro = new QLabel(QStringLiteral("To help keep the arrangement of your tour neat and tidy, you can set up a "
                                            "grid to constrain the position of each location."),
                             this);
    intro->setWordWrap(true);

    auto* use = new QGroupBox(QStringLiteral("Use of grid"), this);
    snap_ = new QCheckBox(QStringLiteral("&Snap to grid (locations cannot be dragged off grid)"), use);
    snap_->setObjectName(QStringLiteral("chkSnap"));
    snap_->setChecked(s.SnapToGrid);
    show_ = new QCheckBox(QStringLiteral("Sh&ow grid (as lines on the map)"), use);
    show_->setObjectName(QStringLiteral("chkShow"));
    show_->setChecked(s.ShowGrid);
    auto* useLayout = new QVBoxLayout(use);
    useLayout->addWidget(snap_);
    useLayout->addWidget(show_);

    auto* size = new QGroupBox(QStringLiteral("Size of grid"), this);
    hLines_ = LinesList(size, "cmbLines0", s.GridHLines);
    vLines_ = LinesList(size, "cmbLines1", s.GridVLines);
    auto* sizeLayout = new QFormLayout(size);
    sizeLayout->addRow(QStringLiteral("Number of &horizontal grid lines:"), hLines_);
    sizeLayout->addRow(QStringLiteral("Number of &vertical grid lines:"), vLines_);

    align_ = new QCheckBox(QStringLiteral("&Automatically align all existing locations to this grid"), this);
    align_->setObjectName(QStringLiteral("chkAlign"));

    // The tab order set at the end uses ok_ and cancel_, so this runs before it.
    QDialogButtonBox* buttons = OkCancelButtons(*this, ok_, cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(use);
    layout->addWidget(size);
    layout->addWidget(align_);
    layout->addWidget(buttons);

    // Each list is checked with the same rule accept uses, as soon as the focus leaves it, so a
    // bad count is met before OK is pressed.
    for (QComboBox* list : {hLines_, vLines_}) CheckOnLeaving(*list, cancel_, [this, list] { CheckLines(*list); });
    setTabOrder(snap_, show_);
    setTabOrder(show_, hLines_);
    setTabOrder(hLines_, vLines_);
    setTabOrder(vLines_, align_);
    setTabOrder(align_, ok_);
    setTabOrder(ok_, cancel_);
}

// The range passed is 4 to 100, so every preset from 5 up passes. The check works on the combo's
// line edit, the text the user typed or picked.
bool GridDialog::CheckLines(QComboBox& list) { return EnterNumber(session_.ui, *list.lineEdit(), 4, 100, false); }

void GridDialog::accept() {
    // The horizontal count is checked first. If it fails, the vertical count is not checked and
    // the dialog stays open.
    if (!CheckLines(*hLines_) || !CheckLines(*vLines_)) return;
    // The counts are read from the edit text and rounded half to even. For example, "12.5" gives
    // 12 and "13.5" gives 14. All five settings are passed together in one call.
    ChangeGrid(session_.document, {.Snap = snap_->isChecked(),
                                   .Show = show_->isChecked(),
                                   .HLines = RoundHalfEven(hLines_->currentText().toDouble()),
                                   .VLines = RoundHalfEven(vLines_->currentText().toDouble()),
                                   .Align = align_->isChecked()});
    // The dialog closes as accepted only after both checks pass and the change is made.
    QDialog::accept();
}

}  // namespace roamlet
