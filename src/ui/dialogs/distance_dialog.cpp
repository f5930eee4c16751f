// The distance and direction dialog of a level.
#include "ui/dialogs/distance_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "app/document/editor_edits.h"
#include "app/document/session.h"
#include "model/values.h"
#include "ui/dialogs/number_entry.h"
#include "ui/dialogs/ok_cancel_buttons.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Builds a unit list whose item index is the stored unit number. A unit outside the six items
// falls back to index 0 (metres): unit 4 shows miles, while unit 9 or -1 shows metres.
QComboBox* UnitList(QWidget* parent, const QString& name, int unit) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems({QStringLiteral("metres"), QStringLiteral("feet"), QStringLiteral("yards"),
                    QStringLiteral("kilometres"), QStringLiteral("miles"), QStringLiteral("nautical miles")});
    list->setCurrentIndex(unit >= 0 && unit < list->count() ? unit : 0);
    return list;
}

// Setting the buddy lets the ampersand key in the label text move focus to the control it names.
QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// Loads the level's map size, units and orientation, and the tour's distance settings, into the
// controls. Nothing reaches the document until accept calls ChangeDistances, so Cancel leaves the
// tour untouched.
DistanceDialog::DistanceDialog(Session& session, int level, QWidget* parent)
    : QDialog(parent), session_(session), level_(level) {
    setObjectName(QStringLiteral("frmDistance"));
    setWindowTitle(QStringLiteral("Distance and direction"));
    const TourSettings& s = session.tour().Settings;
    const TourLevel& l = session.tour().Level(level);

    auto* intro = new QLabel(QStringLiteral("Use this dialogue box to specify the scale and orientation of the map used "
                                            "for this level, and the way this information is used in the tour."),
                             this);
    intro->setWordWrap(true);

    auto* map = new QGroupBox(QStringLiteral("Distance and direction on ") + ToQString(l.Name), this);
    auto* mapLayout = new QGridLayout(map);
    const QString sizeCaptions[2] = {QStringLiteral("Real-life &width of area covered by map:"),
                                     QStringLiteral("Real-life &height of area covered by map:")};
    const double sizes[2] = {l.MapWidth, l.MapHeight};
    const int units[2] = {l.MapWidthUnits, l.MapHeightUnits};
    // Index 0 is the width row and index 1 the height row. The same index picks the box, the unit
    // list, the caption and the grid row.
    for (int i = 0; i < 2; ++i) {
        sizeBoxes_[i] = new QLineEdit(ToQString(FormatPlainNumber(sizes[i])), map);
        sizeBoxes_[i]->setObjectName(QStringLiteral("txtSize%1").arg(i));
        sizeUnits_[i] = UnitList(map, QStringLiteral("cmbSizeUnit%1").arg(i), units[i]);
        sizeUnits_[i]->setAccessibleName(i == 0 ? QStringLiteral("Unit of width") : QStringLiteral("Unit of height"));
        QLabel* label = Label(sizeCaptions[i], sizeBoxes_[i], map);
        mapLayout->addWidget(label, i, 0);
        mapLayout->addWidget(sizeBoxes_[i], i, 1);
        mapLayout->addWidget(sizeUnits_[i], i, 2);
        // These controls are enabled and disabled together with the "Display" box by
        // EnableDistances.
        distanceControls_ << label << sizeBoxes_[i] << sizeUnits_[i];
    }
    orientation_ = new QComboBox(map);
    orientation_->setObjectName(QStringLiteral("cmbOrientation"));
    for (const char* facing : {"North", "North-east", "East", "South-east", "South", "South-west", "West", "North-west"})
        orientation_->addItem(QString::fromLatin1(facing) + QStringLiteral(" is at the top"));
    // An orientation outside the eight facings shows "North is at the top".
    orientation_->setCurrentIndex(l.MapOrientation >= 0 && l.MapOrientation < 8 ? l.MapOrientation : 0);
    mapLayout->addWidget(Label(QStringLiteral("&Orientation of map:"), orientation_, map), 2, 0);
    mapLayout->addWidget(orientation_, 2, 1, 1, 2);
    mapLayout->setColumnStretch(1, 1);

    auto* use = new QGroupBox(QStringLiteral("Use of distance measurements in the tour"), this);
    show_ = new QCheckBox(QStringLiteral("&Display distance measurements in the finished tour"), use);
    show_->setObjectName(QStringLiteral("chkShowDistances"));
    show_->setChecked(s.ShowDistances);
    british_ = new QCheckBox(QStringLiteral("Use &British spellings of \"metre\" and \"kilometre\""), use);
    british_->setObjectName(QStringLiteral("chkBritish"));
    british_->setChecked(s.BritishSpelling);
    distanceUnits_[0] = UnitList(use, QStringLiteral("cmbDistanceUnit0"), s.DistanceSmallUnit);
    distanceUnits_[1] = UnitList(use, QStringLiteral("cmbDistanceUnit1"), s.DistanceLargeUnit);
    QLabel* shortLabel = Label(QStringLiteral("Display &short distances in"), distanceUnits_[0], use);
    QLabel* largeLabel = Label(QStringLiteral("and &larger ones in"), distanceUnits_[1], use);
    auto* unitsRow = new QHBoxLayout;
    unitsRow->addWidget(shortLabel);
    unitsRow->addWidget(distanceUnits_[0]);
    unitsRow->addWidget(largeLabel);
    unitsRow->addWidget(distanceUnits_[1]);
    unitsRow->addStretch();
    auto* useLayout = new QVBoxLayout(use);
    useLayout->addWidget(show_);
    useLayout->addWidget(british_);
    useLayout->addLayout(unitsRow);
    // show_ is left out of distanceControls_, so it stays enabled and can turn the other controls
    // back on.
    distanceControls_ << british_ << shortLabel << distanceUnits_[0] << largeLabel << distanceUnits_[1];

    QDialogButtonBox* buttons = OkCancelButtons(*this, ok_, cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(map);
    layout->addWidget(use);
    layout->addWidget(buttons);

    for (int i = 0; i < 2; ++i) {
        // Leaving a size box checks and clamps its number. Leaving a unit list clamps the number
        // already typed against the newly chosen unit.
        CheckOnLeaving(*sizeBoxes_[i], cancel_, [this, i] { LeaveSize(i); });
        CheckOnLeaving(*sizeUnits_[i], cancel_, [this, i] { ClampSize(i); });
    }
    connect(show_, &QCheckBox::toggled, this, &DistanceDialog::EnableDistances);
    // Called once here so the first enabled state matches the stored ShowDistances before any
    // toggle happens.
    EnableDistances();
    QWidget* order[] = {sizeBoxes_[0], sizeUnits_[0], sizeBoxes_[1], sizeUnits_[1], orientation_, show_,
                        british_, distanceUnits_[0], distanceUnits_[1], ok_, cancel_};
    // Each pair links one entry to the next, giving one pass from the width box through to Cancel.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void DistanceDialog::EnableDistances() {
    for (QWidget* control : distanceControls_) control->setEnabled(show_->isChecked());
}

// Accepts any number from 0 up to the largest double, then clamps it to the unit. It returns false
// when EnterNumber rejects the text, which keeps accept from closing the dialog.
bool DistanceDialog::LeaveSize(int which) {
    if (!EnterNumber(session_.ui, *sizeBoxes_[which], 0, std::numeric_limits<double>::max(), true)) return false;
    ClampSize(which);
    return true;
}

// Returns without a change when the text is not a number, leaving that case to LeaveSize. The box
// is rewritten only when clamping changed the value, so a value already in range keeps the form it
// was typed in.
void DistanceDialog::ClampSize(int which) {
    double value = 0;
    if (!IsNumber(FromQString(sizeBoxes_[which]->text()), &value)) return;
    const double clamped = ClampToUnit(value, sizeUnits_[which]->currentIndex());
    if (clamped != value) sizeBoxes_[which]->setText(ToQString(FormatPlainNumber(clamped)));
}

void DistanceDialog::accept() {
    // The width is checked first. If it fails, the height is not checked and the dialog stays
    // open.
    if (!LeaveSize(0) || !LeaveSize(1)) return;
    const int small = distanceUnits_[0]->currentIndex();
    const int large = distanceUnits_[1]->currentIndex();
    // Asks when the short unit is bigger than the larger one, for example short distances in miles
    // and larger ones in metres. Any answer other than Yes keeps the dialog open.
    if (UnitFactor(small) > UnitFactor(large)) {
        const int answer = session_.ui.ShowMessage(
            "Displaying small distances in large units of measurement while displaying large distances in small "
            "units of measurement does not make sense.\r\n\r\nDo you want to do it anyway?",
            MbYesNo | MbInformation);
        if (answer != AnswerYes) return;
    }
    DistanceChoice choice{.Show = show_->isChecked(),
                          .British = british_->isChecked(),
                          .SmallUnit = small,
                          .LargeUnit = large,
                          .WidthUnits = sizeUnits_[0]->currentIndex(),
                          .HeightUnits = sizeUnits_[1]->currentIndex(),
                          .Orientation = orientation_->currentIndex()};
    // Both boxes have just passed LeaveSize, so the results of these parses are not checked.
    IsNumber(FromQString(sizeBoxes_[0]->text()), &choice.Width);
    IsNumber(FromQString(sizeBoxes_[1]->text()), &choice.Height);
    // The dialog closes only after the change has been handed to the document.
    ChangeDistances(session_.document, level_, choice);
    QDialog::accept();
}

}  // namespace roamlet
