// The Scenes tab of the location editor: a photo frame for each facing at
// its compass position around the tab, a scene button for each on an inner
// ring, and the application's icon in the middle.
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/document/session.h"
#include "ui/dialogs/location_editor.h"
#include "ui/dialogs/panorama_dialog.h"
#include "ui/fields/picture_preview.h"

namespace roamlet {

namespace {

const char* const FacingToolTips[8] = {"Facing north", "Facing north-east", "Facing east", "Facing south-east",
                                       "Facing south", "Facing south-west", "Facing west", "Facing north-west"};
const char* const SceneButtonCaptions[8] = {"North...", "North-east...", "East...", "South-east...",
                                            "South...", "South-west...", "West...", "North-west..."};

struct Cell {
    int row;
    int column;
};
// Grid cells of the frames (outer ring) and of the buttons (inner ring),
// by facing, clockwise from north.
constexpr Cell PhotoCells[8] = {{0, 2}, {0, 4}, {2, 4}, {4, 4}, {4, 2}, {4, 0}, {2, 0}, {0, 0}};
constexpr Cell ButtonCells[8] = {{1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}};

}  // namespace

QWidget* LocationEditor::BuildScenesTab() {
    auto* page = new QWidget;
    scenesPanel_ = page;
    page->installEventFilter(this);
    auto* heading =
        new QLabel(QStringLiteral("Please provide photographs of this location facing in as many directions as possible..."),
                   page);
    heading->setWordWrap(true);

    auto* compass = new QGridLayout;
    for (int facing = 0; facing < 8; ++facing) {
        const auto f = static_cast<size_t>(facing);
        auto* photo = new PicturePreview(session_, page);
        photo->setObjectName(QStringLiteral("imgPhoto%1").arg(facing));
        photo->setProperty("tag", QStringLiteral("frmLocation!imgPhoto"));
        photo->setMinimumSize(120, 90);
        photo->installEventFilter(this);
        photos_[f] = photo;
        compass->addWidget(photo, PhotoCells[f].row, PhotoCells[f].column);
    }
    // The buttons follow the compass in the keyboard order.
    for (int facing = 0; facing < 8; ++facing) {
        const auto f = static_cast<size_t>(facing);
        auto* button = new QPushButton(QString::fromLatin1(SceneButtonCaptions[f]), page);
        button->setObjectName(QStringLiteral("cmdScene%1").arg(facing));
        button->setAutoDefault(false);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, facing] { EditScene(facing); });
        sceneButtons_[f] = button;
        compass->addWidget(button, ButtonCells[f].row, ButtonCells[f].column, Qt::AlignCenter);
    }
    auto* centre = new QLabel(page);
    centre->setObjectName(QStringLiteral("imgAppIcon"));
    centre->setPixmap(icons_.application.pixmap(32, 32));
    compass->addWidget(centre, 2, 2, Qt::AlignCenter);

    panorama_ = new QPushButton(QStringLiteral("From a &360° photograph..."), page);
    panorama_->setObjectName(QStringLiteral("cmdPanorama"));
    panorama_->setAutoDefault(false);
    panorama_->setToolTip(QStringLiteral("Cut all eight scenes from one 360° photograph"));
    connect(panorama_, &QPushButton::clicked, this, &LocationEditor::ScenesFromPanorama);
    auto* panoramaRow = new QHBoxLayout;
    panoramaRow->addStretch();
    panoramaRow->addWidget(panorama_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    layout->addLayout(compass, 1);
    layout->addLayout(panoramaRow);
    SetUpSceneDrops();
    return page;
}

void LocationEditor::ShowPhoto(int facing) {
    PicturePreview* photo = photos_[static_cast<size_t>(facing)];
    photo->Show(copy_.Scenes[static_cast<size_t>(facing)].ScenePhoto);
    photo->setToolTip(QString::fromLatin1(FacingToolTips[facing]));
}

int LocationEditor::FacingAt(const QPoint& point) const {
    if (shownTab() != ScenesTab) return -1;
    for (int facing = 0; facing < 8; ++facing) {
        const PicturePreview* photo = photos_[static_cast<size_t>(facing)];
        if (QRect(photo->mapTo(this, QPoint(0, 0)), photo->size()).contains(point)) return facing;
    }
    return -1;
}

int LocationEditor::FacingOf(const QWidget* widget) const {
    if (!widget) return -1;
    for (int facing = 0; facing < 8; ++facing)
        if (widget == photos_[static_cast<size_t>(facing)] || widget == sceneButtons_[static_cast<size_t>(facing)])
            return facing;
    return -1;
}

void LocationEditor::SetScenePhoto(int facing, const std::string& reference) {
    if (facing < 0 || facing > 7) return;
    copy_.Scenes[static_cast<size_t>(facing)].ScenePhoto = reference;
    ShowPhoto(facing);
}

void LocationEditor::EditScene(int facing) {
    if (facing < 0 || facing > 7 || !hooks_.editScene) return;
    // The scene form sees the location as the fields show it.
    CollectFields();
    hooks_.editScene(number_, copy_, facing);
    ShowPhoto(facing);
}

void LocationEditor::ScenesFromPanorama() {
    // The panorama's scenes are a step of the tour's own: the copy goes
    // into the tour first and comes back with them.
    if (!Save()) return;
    PanoramaDialog::ChooseAndRun(session_, number_, this);
    ReloadScenes();
}

bool LocationEditor::ScenesEvent(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    if (SceneDragEvent(widget, event)) return true;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint point = widget->mapTo(this, mouse->position().toPoint());
    if (type == QEvent::MouseMove) {
        // Moving with the left button held starts dragging the photo.
        if (!(mouse->buttons() & Qt::LeftButton) || pressedFacing_ < 0 ||
            (point - lastPress_).manhattanLength() < QApplication::startDragDistance())
            return QDialog::eventFilter(watched, event);
        const int facing = pressedFacing_;
        pressedFacing_ = -1;
        StartPhotoDrag(facing);
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        // The right button on a photo, in its frame or on a scene button
        // opens the scene's pop-up menu.
        const int facing = qobject_cast<QPushButton*>(widget) ? FacingOf(widget) : FacingAt(point);
        if (mouse->button() == Qt::RightButton && facing >= 0) {
            ShowSceneMenu(facing);
            return true;
        }
        lastPress_ = point;
        pressedFacing_ = mouse->button() == Qt::LeftButton && !qobject_cast<QPushButton*>(widget) ? facing : -1;
        return QDialog::eventFilter(watched, event);
    }
    // A double-click on a photo or inside its frame opens its scene.
    const int facing = FacingAt(point);
    if (mouse->button() != Qt::LeftButton || facing < 0 || qobject_cast<QPushButton*>(widget))
        return QDialog::eventFilter(watched, event);
    EditScene(facing);
    return true;
}

}  // namespace roamlet
