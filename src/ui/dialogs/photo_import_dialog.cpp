// The photograph import dialog: reading the folder, the anchor, the plan
// shown on the level's map, and OK adding it as one step.
#include "ui/dialogs/photo_import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/platform/file_io.h"
#include "app/document/item_commands.h"
#include "app/document/photo_import.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "model/item_keys.h"
#include "model/values.h"
#include "photos/panorama_import.h"
#include "photos/photo_metadata.h"
#include "ui/dialogs/ok_cancel_buttons.h"
#include "ui/dialogs/photo_plan_map.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Each photograph entry of the anchor list keeps its file path under this role, as bytes; the
// first entry, the typed position, keeps nothing, so its data reads as an empty array.
constexpr int FileRole = Qt::UserRole;
// The level map is shown small; a huge picture is read scaled down.
constexpr int MapPictureSide = 1600;

// The buddy makes the label's & shortcut move the focus to the box beside it.
QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QLineEdit* NumberBox(QWidget* parent, const QString& name, const QString& text, int width) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setMaximumWidth(width);
    return box;
}

// Ten significant digits keep a coordinate near exact, so a latitude of 51.50123456789 is shown as
// 51.50123457.
QString Number(double value) { return QString::number(value, 'g', 10); }

// True only when the trimmed text is not empty, parses as a number and is finite, so a blank box,
// stray words and infinities are all refused.
bool ReadNumber(const QLineEdit* box, double& value) {
    const std::string text = Trim(FromQString(box->text()));
    return !text.empty() && IsNumber(text, &value) && std::isfinite(value);
}

// One decimal place, so 12.345 is shown as 12.3%.
QString Percent(double value) { return QString::number(value, 'f', 1) + QStringLiteral("%"); }

// Gives a null picture when the level names no map or the name, resolved against the tour's own
// path, is not a regular file. Auto-transform turns the picture upright by the orientation stored
// in the file.
QImage ReadMapPicture(const Tour& tour, const TourLevel& level) {
    if (Trim(level.Map).empty()) return {};
    const std::string path = SystemPath(ResolveReference(tour.TourPath, level.Map));
    if (!IsRegularFile(path)) return {};
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // A 4000 by 3000 map is read at 1600 by 1200; a 1200 by 900 one, or one whose size cannot be
    // known beforehand, is read at full size.
    if (size.isValid() && std::max(size.width(), size.height()) > MapPictureSide)
        reader.setScaledSize(size.scaled(MapPictureSide, MapPictureSide, Qt::KeepAspectRatio));
    return reader.read();
}

}  // namespace

// Builds the source, anchor and plan groups, then connects every control so that a change plans
// again. The map is shown before the first plan, and a folder given at the start is read at once.
// With no folder, only a plan runs, so the summary asks for a folder and OK stays off.
PhotoImportDialog::PhotoImportDialog(Session& session, int level, const Text& folder, std::optional<QPointF> point,
                                     QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmImportPhotos"));
    setWindowTitle(QStringLiteral("Import photographs"));
    const Tour& tour = session.tour();

    auto* intro = new QLabel(QStringLiteral("New locations from photographs that record where they were taken and "
                                            "which way the camera looked. Show where one of them was taken on the "
                                            "map; the others are placed from the map's real size and orientation."),
                             this);
    intro->setWordWrap(true);

    // The source: folder, subfolders, level and grouping radius.
    auto* source = new QGroupBox(QStringLiteral("Photographs"), this);
    folder_ = new QLineEdit(ToQString(folder), source);
    folder_->setObjectName(QStringLiteral("txtFolder"));
    browse_ = new QPushButton(QStringLiteral("&Browse..."), source);
    browse_->setObjectName(QStringLiteral("cmdBrowse"));
    browse_->setAutoDefault(false);
    subfolders_ = new QCheckBox(QStringLiteral("Include &subfolders"), source);
    subfolders_->setObjectName(QStringLiteral("chkSubfolders"));
    level_ = new QComboBox(source);
    level_->setObjectName(QStringLiteral("cmbLevel"));
    // Each entry keeps its level number (1 upward) as data, so index = number − 1.
    for (int n = 1; n <= tour.LevelCount(); ++n) level_->addItem(ToQString(tour.Level(n).Name), n);
    // A level out of range is pulled in: asking for level 0 or 7 in a tour of three levels selects
    // level 1 or 3.
    level_->setCurrentIndex(std::clamp(level, 1, std::max(1, tour.LevelCount())) - 1);
    radius_ = NumberBox(source, QStringLiteral("txtRadius"), QStringLiteral("5"), 80);
    auto* sourceLayout = new QGridLayout(source);
    sourceLayout->addWidget(Label(QStringLiteral("&Folder:"), folder_, source), 0, 0);
    sourceLayout->addWidget(folder_, 0, 1, 1, 3);
    sourceLayout->addWidget(browse_, 0, 4);
    sourceLayout->addWidget(subfolders_, 1, 1, 1, 3);
    sourceLayout->addWidget(Label(QStringLiteral("&Level:"), level_, source), 2, 0);
    sourceLayout->addWidget(level_, 2, 1);
    sourceLayout->addWidget(Label(QStringLiteral("Photographs taken &within"), radius_, source), 2, 2,
                            Qt::AlignRight);
    auto* radiusRow = new QHBoxLayout;
    radiusRow->addWidget(radius_);
    radiusRow->addWidget(new QLabel(QStringLiteral("metres of one another make one location"), source));
    sourceLayout->addLayout(radiusRow, 2, 3, 1, 2);
    sourceLayout->setColumnStretch(1, 1);

    // The anchor: a photograph (or a typed position) and its map point.
    auto* anchor = new QGroupBox(QStringLiteral("Anchor"), this);
    anchorPhoto_ = new QComboBox(anchor);
    anchorPhoto_->setObjectName(QStringLiteral("cmbAnchorPhoto"));
    latitude_ = NumberBox(anchor, QStringLiteral("txtLatitude"), QString(), 140);
    longitude_ = NumberBox(anchor, QStringLiteral("txtLongitude"), QString(), 140);
    // Without a starting point the anchor sits at the centre of the map, 50% across and 50% down.
    const QPointF start = point.value_or(QPointF(50, 50));
    point_[0] = NumberBox(anchor, QStringLiteral("txtAnchorX"), Number(start.x()), 80);
    point_[1] = NumberBox(anchor, QStringLiteral("txtAnchorY"), Number(start.y()), 80);
    auto* anchorLayout = new QGridLayout(anchor);
    anchorLayout->addWidget(Label(QStringLiteral("&Taken at the anchor:"), anchorPhoto_, anchor), 0, 0);
    anchorLayout->addWidget(anchorPhoto_, 0, 1, 1, 5);
    anchorLayout->addWidget(Label(QStringLiteral("L&atitude:"), latitude_, anchor), 1, 0);
    anchorLayout->addWidget(latitude_, 1, 1);
    anchorLayout->addWidget(Label(QStringLiteral("L&ongitude:"), longitude_, anchor), 1, 2);
    anchorLayout->addWidget(longitude_, 1, 3);
    anchorLayout->addWidget(Label(QStringLiteral("Map point (%) &across:"), point_[0], anchor), 2, 0);
    anchorLayout->addWidget(point_[0], 2, 1);
    anchorLayout->addWidget(Label(QStringLiteral("&down:"), point_[1], anchor), 2, 2);
    anchorLayout->addWidget(point_[1], 2, 3);
    auto* clickHint = new QLabel(QStringLiteral("Click the map where it was taken."), anchor);
    anchorLayout->addWidget(clickHint, 2, 4, 1, 2);
    anchorLayout->setColumnStretch(5, 1);

    // The plan: the map, the new locations and what was left out.
    map_ = new PhotoPlanMap(this);
    locations_ = new QTableWidget(0, 3, this);
    locations_->setObjectName(QStringLiteral("grdLocations"));
    locations_->setAccessibleName(QStringLiteral("New locations"));
    locations_->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Position"), QStringLiteral("Scenes")});
    locations_->horizontalHeader()->setStretchLastSection(true);
    locations_->verticalHeader()->hide();
    locations_->setWordWrap(false);
    locations_->setSelectionBehavior(QAbstractItemView::SelectRows);
    locations_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the Name column can actually be edited; ShowPlan takes the editable flag off the other
    // two columns.
    locations_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::SelectedClicked);
    leftOut_ = new QTreeWidget(this);
    leftOut_->setObjectName(QStringLiteral("lvwLeftOut"));
    leftOut_->setAccessibleName(QStringLiteral("Photographs left out"));
    leftOut_->setHeaderLabels({QStringLiteral("Left out"), QStringLiteral("Why")});
    leftOut_->setRootIsDecorated(false);
    auto* lists = new QSplitter(Qt::Vertical, this);
    lists->addWidget(locations_);
    lists->addWidget(leftOut_);
    lists->setStretchFactor(0, 3);
    lists->setStretchFactor(1, 1);
    auto* planSplitter = new QSplitter(this);
    planSplitter->addWidget(map_);
    planSplitter->addWidget(lists);
    planSplitter->setStretchFactor(0, 1);
    planSplitter->setStretchFactor(1, 1);
    planSplitter->setChildrenCollapsible(false);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblSummary"));
    summary_->setWordWrap(true);
    // ok_ and cancel_ are set here, and this has to happen before the first Replan, because Replan
    // enables or disables ok_.
    QDialogButtonBox* buttons = OkCancelButtons(*this, ok_, cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(source);
    layout->addWidget(anchor);
    layout->addWidget(planSplitter, 1);
    layout->addWidget(summary_);
    layout->addWidget(buttons);
    resize(980, 720);

    connect(browse_, &QPushButton::clicked, this, &PhotoImportDialog::ChooseFolder);
    connect(folder_, &QLineEdit::editingFinished, this, [this] {
        // Only a new folder is read again: reading forgets the names chosen.
        if (folder_->text() != folderTyped_) ReadFolder();
    });
    // A change in subfolders reads the folder again, which also forgets the names typed in.
    connect(subfolders_, &QCheckBox::toggled, this, &PhotoImportDialog::ReadFolder);
    // Changing the level keeps the photographs and the chosen names; only the map picture and the
    // plan change.
    connect(level_, &QComboBox::currentIndexChanged, this, [this] {
        ShowLevelMap();
        Replan();
    });
    // textChanged also fires when the dialog itself writes into these boxes. filling_ holds those
    // calls back, so a full refill ends in one plan rather than one per box.
    for (QLineEdit* box : {radius_, latitude_, longitude_, point_[0], point_[1]})
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!filling_) Replan();
        });
    connect(anchorPhoto_, &QComboBox::currentIndexChanged, this, &PhotoImportDialog::AnchorPhotoChosen);
    connect(map_, &PhotoPlanMap::pointClicked, this, &PhotoImportDialog::MapClicked);
    connect(locations_, &QTableWidget::itemChanged, this, &PhotoImportDialog::NameEdited);
    // Table rows and map markers are built in the same order, so the row number is also the marker
    // index.
    connect(locations_, &QTableWidget::currentCellChanged, this, [this](int row) { map_->SetSelected(row); });

    ShowLevelMap();
    if (folder.empty())
        Replan();
    else
        ReadFolder();
}

// The folder chooser opens at the folder last read. Cancelling it leaves everything as it was.
// setText does not emit editingFinished, so the folder is read directly.
void PhotoImportDialog::ChooseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Choose the folder of photographs"),
                                          folderRead_.empty() ? QString() : SystemQPath(folderRead_));
    if (chosen.isEmpty()) return;
    folder_->setText(ToQString(TourPathFromQt(chosen)));
    ReadFolder();
}

// Always starts from nothing: no photographs, no folder and no problem. Exactly one problem is
// left when the box is empty, names no folder, or names a folder with no JPEG photographs. The
// chosen names are cleared at the end because they are keyed by photographs of the previous read.
void PhotoImportDialog::ReadFolder() {
    photos_.clear();
    folderRead_.clear();
    folderProblem_.clear();
    folderTyped_ = folder_->text();
    Text folder = Trim(FromQString(folderTyped_));
    if (folder.empty()) {
        folderProblem_ = "Choose the folder of photographs.";
    } else {
        Text path = ResolveReference(session_.tour().TourPath, folder);
        while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
        // An empty result from FileExists is treated here as no folder at that path.
        if (FileExists(path, true).empty()) {
            folderProblem_ = "There is no folder " + folder + ".";
        } else {
            session_.ui.SetBusy(Busy, "Reading the photographs...");
            photos_ = ReadFolderPhotos(path, subfolders_->isChecked());
            session_.ui.SetBusy(NotBusy);
            folderRead_ = path;
            if (photos_.empty()) folderProblem_ = "The folder holds no JPEG photographs.";
        }
    }
    names_.clear();
    FillAnchorPhotos();
    Replan();
}

// Lists only photographs that have both a latitude and a longitude. The earlier choice is kept
// when its file is still among them; otherwise the photograph CentralPhoto picks is chosen. If
// that one has no position, or there is none at all, entry 0, the typed position, is chosen.
void PhotoImportDialog::FillAnchorPhotos() {
    const QByteArray previous = anchorPhoto_->currentData(FileRole).toByteArray();
    // Clearing and filling the list emits currentIndexChanged; filling_ makes AnchorPhotoChosen
    // ignore those signals until the list is complete.
    filling_ = true;
    anchorPhoto_->clear();
    anchorPhoto_->addItem(QStringLiteral("(none: the latitude and longitude given below)"));
    int keep = -1;
    int central = -1;
    const int middle = CentralPhoto(photos_);
    for (size_t i = 0; i < photos_.size(); ++i) {
        const PhotoRecord& photo = photos_[i];
        if (!photo.Latitude || !photo.Longitude) continue;
        const QByteArray file = QByteArray::fromStdString(photo.File);
        // count() before the addItem is the index the new entry will get.
        if (file == previous) keep = anchorPhoto_->count();
        if (static_cast<int>(i) == middle) central = anchorPhoto_->count();
        anchorPhoto_->addItem(ToQString(PhotoNameInFolder(photo.File, folderRead_)), file);
    }
    filling_ = false;
    // The photograph nearest the middle of them all, unless another was chosen before.
    anchorPhoto_->setCurrentIndex(keep >= 0 ? keep : std::max(central, 0));
    // Called directly as well, because setCurrentIndex emits nothing when the index does not
    // change, for example when entry 0 stays chosen.
    AnchorPhotoChosen();
}

// A photograph entry copies its position into the boxes and disables them, so the anchor follows
// the photograph. Entry 0 finds no file, leaves the boxes' text as it was and enables them for
// typing. One plan follows either way.
void PhotoImportDialog::AnchorPhotoChosen() {
    if (filling_) return;
    const QByteArray file = anchorPhoto_->currentData(FileRole).toByteArray();
    const PhotoRecord* chosen = nullptr;
    for (const PhotoRecord& photo : photos_)
        if (!file.isEmpty() && photo.File == file.toStdString() && photo.Latitude && photo.Longitude) chosen = &photo;
    filling_ = true;
    if (chosen) {
        latitude_->setText(Number(*chosen->Latitude));
        longitude_->setText(Number(*chosen->Longitude));
    }
    latitude_->setEnabled(!chosen);
    longitude_->setEnabled(!chosen);
    filling_ = false;
    Replan();
}

// A click is rounded to one decimal place, so a point 33.3333% across becomes 33.3, and the plan
// uses that rounded value.
void PhotoImportDialog::MapClicked(double x, double y) {
    filling_ = true;
    point_[0]->setText(QString::number(x, 'f', 1));
    point_[1]->setText(QString::number(y, 'f', 1));
    filling_ = false;
    Replan();
}

// The checks run in a fixed order and the first failure is the message returned: folder, level,
// radius, latitude, longitude, then the map point. Each range includes its ends, so a latitude of
// −90 passes and 95 fails, and a point of 100% passes. The folder's own name becomes the base for
// the location names, or "Photo" when it has none.
std::string PhotoImportDialog::ReadBoxes(PhotoAnchor& anchor, PhotoLayoutOptions& options) const {
    if (!folderProblem_.empty()) return folderProblem_;
    if (level_->currentIndex() < 0) return "The tour has no level to put the photographs on.";
    // The level comes from the entry's data, not its index, so it is a level number counted from
    // 1.
    options.Level = level_->currentData().toInt();
    if (!ReadNumber(radius_, options.RadiusMetres) || options.RadiusMetres < 0)
        return "The radius must be a number of metres, 0 or more.";
    if (!ReadNumber(latitude_, anchor.Latitude) || std::abs(anchor.Latitude) > 90)
        return "The latitude of the anchor must be a number of degrees from -90 to 90.";
    if (!ReadNumber(longitude_, anchor.Longitude) || std::abs(anchor.Longitude) > 180)
        return "The longitude of the anchor must be a number of degrees from -180 to 180.";
    if (!ReadNumber(point_[0], anchor.X) || !ReadNumber(point_[1], anchor.Y) || anchor.X < 0 || anchor.X > 100 ||
        anchor.Y < 0 || anchor.Y > 100)
        return "The map point of the anchor must be two percentages from 0 to 100.";
    options.BaseName = FileNameOf(folderRead_);
    if (Trim(options.BaseName).empty()) options.BaseName = "Photo";
    options.NamesByPhoto = names_;
    return {};
}

// plan_ is emptied first, so a refusal leaves an empty table and no markers. The anchor cross
// still follows the point boxes whenever both hold numbers, even if another box was refused. When
// the plan is accepted, the summary counts only the photographs that were placed. For example, 10
// photographs with 2 left out give placed = 10 − 2 = 8.
void PhotoImportDialog::Replan() {
    if (filling_) return;
    plan_ = {};
    PhotoAnchor anchor;
    PhotoLayoutOptions options;
    std::string problem = ReadBoxes(anchor, options);
    if (problem.empty()) {
        plan_ = PlanPhotoLocations(session_.tour(), photos_, anchor, options);
        problem = plan_.Refusal;
    }
    double x = 0, y = 0;
    if (ReadNumber(point_[0], x) && ReadNumber(point_[1], y))
        map_->SetAnchor(QPointF(x, y));
    else
        map_->SetAnchor(std::nullopt);
    ShowPlan();
    const int count = static_cast<int>(plan_.Locations.size());
    if (problem.empty()) {
        const int placed = static_cast<int>(photos_.size() - plan_.LeftOut.size());
        problem = FormatCount(count, "# new location{s}") + " from " + FormatCount(placed, "# photograph{s}");
        problem += plan_.LeftOut.empty() ? "." : "; " + FormatCount(static_cast<double>(plan_.LeftOut.size()),
                                                                    "# photograph{s}") + " left out.";
    }
    summary_->setText(ToQString(problem));
    // A refusal from ReadBoxes leaves plan_ empty, so count is 0 and OK stays off there too.
    ok_->setEnabled(plan_.Refusal.empty() && count > 0);
}

// filling_ is raised while the table is rebuilt, so that itemChanged from setItem does not reach
// NameEdited and start a plan inside this plan. The earlier value is restored afterwards rather
// than simply cleared.
void PhotoImportDialog::ShowPlan() {
    const bool wasFilling = filling_;
    filling_ = true;
    const int current = locations_->currentRow();
    locations_->setRowCount(static_cast<int>(plan_.Locations.size()));
    std::vector<PhotoPlanMap::Marker> markers;
    for (size_t i = 0; i < plan_.Locations.size(); ++i) {
        const PlannedLocation& planned = plan_.Locations[i];
        const int row = static_cast<int>(i);
        auto* name = new QTableWidgetItem(ToQString(planned.Location.Name));
        auto* position = new QTableWidgetItem(Percent(planned.X) + QStringLiteral(", ") + Percent(planned.Y));
        position->setFlags(position->flags() & ~Qt::ItemIsEditable);
        QStringList scenes;
        for (const Text& scene : DescribePlannedScenes(planned.Location, photos_, folderRead_))
            scenes << ToQString(scene);
        auto* scenesItem = new QTableWidgetItem(scenes.join(QStringLiteral("; ")));
        scenesItem->setFlags(scenesItem->flags() & ~Qt::ItemIsEditable);
        scenesItem->setToolTip(scenes.join(QStringLiteral("\n")));
        locations_->setItem(row, 0, name);
        locations_->setItem(row, 1, position);
        locations_->setItem(row, 2, scenesItem);

        PhotoPlanMap::Marker marker;
        marker.X = planned.X;
        marker.Y = planned.Y;
        marker.Name = ToQString(planned.Location.Name);
        // The marker gets a wedge for facing f only when scene f of the planned location has a
        // photograph.
        for (size_t f = 0; f < 8; ++f) marker.Facings[f] = !planned.Location.Scenes[f].ScenePhoto.empty();
        markers.push_back(std::move(marker));
    }
    locations_->resizeColumnToContents(0);
    locations_->resizeColumnToContents(1);
    map_->SetMarkers(std::move(markers));
    // The selected row is kept across plans while it still exists. SetMarkers has already dropped
    // the map selection if it is now out of range.
    if (current >= 0 && current < locations_->rowCount()) locations_->setCurrentCell(current, 0);

    leftOut_->clear();
    for (const LeftOutPhoto& left : plan_.LeftOut)
        new QTreeWidgetItem(leftOut_, {ToQString(PhotoNameInFolder(left.File, folderRead_)),
                                       ToQString(DescribeLeftOut(left, folderRead_))});
    leftOut_->resizeColumnToContents(0);
    filling_ = wasFilling;
}

// Clears the picture when no level is selected; the orientation then stays as it was.
void PhotoImportDialog::ShowLevelMap() {
    const Tour& tour = session_.tour();
    const int level = level_->currentData().toInt();
    if (level < 1 || level > tour.LevelCount()) {
        map_->SetPicture({});
        return;
    }
    map_->SetPicture(ReadMapPicture(tour, tour.Level(level)));
    map_->SetOrientation(tour.Level(level).MapOrientation);
}

// Only an edit to the Name cell of a planned row counts. The new name is checked against the tour
// as it would be after OK, with the location's future number: 12 existing locations and row 0 give
// number 13. An accepted name is stored under the location's first photograph, so later plans keep
// it. The plan that always follows rewrites the cell, which undoes a refused name.
void PhotoImportDialog::NameEdited(QTableWidgetItem* item) {
    if (filling_ || !item || item->column() != 0) return;
    const int row = item->row();
    if (row < 0 || row >= static_cast<int>(plan_.Locations.size())) return;
    const TourLocation& location = plan_.Locations[static_cast<size_t>(row)].Location;
    std::string name = FromQString(item->text());
    if (name != location.Name) {
        // The name is checked against the tour as it would be after OK.
        Tour after = session_.tour();
        for (const PlannedLocation& planned : plan_.Locations) after.Locations.push_back(planned.Location);
        const TourNode node{NodeKind::Location, 0, session_.tour().LocationCount() + row + 1};
        if (CheckItemName(session_, after, name, node)) names_[FirstPhotoOf(location)] = name;
    }
    Replan();
}

// Plans again first, so OK acts on the boxes as they stand. The cut works on a copy, so when it
// fails plan_ stays unchanged and the dialog remains open. added_ is set before the dialog closes.
void PhotoImportDialog::accept() {
    Replan();
    if (!plan_.Refusal.empty() || plan_.Locations.empty()) return;
    // The 360-degree photographs are cut only now that the author agreed.
    PhotoPlan cut = plan_;
    session_.ui.SetBusy(Busy, "Cutting 360-degree photographs...");
    const PanoramaCutResult views = CutPanoramaLocations(session_.tour(), cut, photos_);
    session_.ui.SetBusy(NotBusy);
    if (!views.Problem.empty()) {
        session_.ui.ShowMessage(views.Problem, MbExclamation);
        return;
    }
    added_ = ImportPhotoPlan(session_, cut);
    QDialog::accept();
}

}  // namespace roamlet
