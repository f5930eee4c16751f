// Dragging items of the tour between the Tour Manager, the map and the
// level list, and files from the file manager onto the window. What a drop
// does is decided in app/drag_drop; here the drag itself, its icon, the
// status text and the marks on the map.
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "app/document/map_edits.h"
#include "app/queries/references.h"
#include "app/platform/system_paths.h"
#include "model/item_keys.h"
#include "ui/dialogs/item_drag_data.h"
#include "ui/dialogs/panorama_dialog.h"
#include "ui/main/icons.h"
#include "ui/main/main_window.h"
#include "ui/main/tour_files.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

namespace {

// Map pictures: any picture the map view can show.
constexpr FileRules MapPictureRules{"GIF|JPG|JPEG|BMP", "GIF, JPEG or bitmap", 0};

// Hands a control's events to a function; true ends the event there.
class EventHook : public QObject {
public:
    EventHook(QObject* parent, std::function<bool(QEvent*)> hook) : QObject(parent), hook_(std::move(hook)) {}
    bool eventFilter(QObject*, QEvent* event) override { return hook_(event); }

private:
    std::function<bool(QEvent*)> hook_;
};

// The location a key names or is part of (a location or one of its
// scenes); 0 for any other key.
int LocationOfKey(const std::string& key) {
    const std::optional<TourNode> node = NodeOfKey(key);
    const std::optional<ItemRef> item = node ? ItemOfNode(*node) : std::nullopt;
    const bool location = item && (node->Kind == NodeKind::Location || node->Kind == NodeKind::Scene);
    return location ? item->Number : 0;
}

const char* IconKey(DragIcon icon) {
    switch (icon) {
    case DragIcon::Drag: return "'drag";
    case DragIcon::Move: return "'move";
    default: return "'nodrop";
    }
}

}  // namespace

void MainWindow::SetUpDragAndDrop() {
    // The window takes the drags that no control takes: tour files, and
    // items, which it refuses.
    setAcceptDrops(true);
    for (QWidget* control : {static_cast<QWidget*>(levelList_), static_cast<QWidget*>(levelLabel_)}) {
        if (!control) continue;
        control->setAcceptDrops(true);
        control->installEventFilter(new EventHook(control, [this](QEvent* event) {
            switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: LevelListDragged(static_cast<QDropEvent*>(event), false); return true;
            case QEvent::Drop: LevelListDragged(static_cast<QDropEvent*>(event), true); return true;
            default: return false;
            }
        }));
    }
}

void MainWindow::StartItemDrag(DropControl from) {
    DragSource source;
    if (from == DropControl::Tree) {
        source.Node = NodeOfKey(tree_->selectedKey());
    } else if (from == DropControl::Map) {
        source.Node = NodeOfKey(pointKey_);
        if (source.Node && source.Node->Kind == NodeKind::Scene) source.Slot = currentConnection_;
    }
    DragItem(source);
}

void MainWindow::DragItem(const DragSource& source) {
    if (!source.Node) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(ItemDragData(source));
    drag->setPixmap(ItemIcon(ItemIconKey(tour(), NodeKey(*source.Node))).pixmap(16));
    for (DragIcon icon : {DragIcon::Drag, DragIcon::Move, DragIcon::NoDrop}) {
        const QString name = QString::fromLatin1(IconKey(icon) + 1);
        drag->setDragCursor(RenderIcon(name, 32), DropActionOf(icon));
    }
    // Escape cancels; either way the marks go.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    HideDragControls();
}

DropPlan MainWindow::HoverItem(const DragSource& source, const DropPlace& target, QPoint pointer) {
    const DropPlan plan = PlanDrop(tour(), source, target);
    dragIcon_ = IconKey(plan.Icon);
    SetPanelText(plan.Status);
    if (plan.LandingMark)
        map_->ShowLandingMark(PercentToMap(map_->layout(), target.Point.X, target.Point.Y));
    else
        map_->ShowLandingMark(std::nullopt);
    const SceneButtons& buttons = map_->buttons();
    if (plan.ConnectionLine && buttons.Drawn && source.Slot >= 0 && source.Slot < 4)
        map_->ShowConnectionLine(std::pair{buttons.Start[static_cast<size_t>(source.Slot)], MapPoint{pointer.x(), pointer.y()}});
    else
        map_->ShowConnectionLine(std::nullopt);
    return plan;
}

DropPlan MainWindow::DropItemOn(const DragSource& source, const DropPlace& target) {
    HideDragControls();
    const DropPlan plan = DropItem(*session_, source, target);
    SetPanelText(plan.Status);
    return plan;
}

DropPlace MainWindow::MapDropPlace(const MapHit& hit) const {
    return {DropControl::Map, NodeOfKey(hit.Key), SnapPoint(tour().Settings, hit.Point)};
}

void MainWindow::HideDragControls() { map_->HideDragMarks(); }

void MainWindow::ItemDragged(const DragSource& source, const DropPlace& target, QPoint pointer, QDropEvent* event,
                             bool drop) {
    const DropPlan plan = drop ? DropItemOn(source, target) : HoverItem(source, target, pointer);
    if (!plan.Allowed) {
        // The control takes the drag's entry all the same: one that
        // refuses it hears nothing of the moves that follow, not even over
        // a place that would take the item (a drag from a node enters the
        // tree over that node, which refuses it).
        if (event->type() == QEvent::DragEnter) {
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    event->setDropAction(DropActionOf(plan.Icon));
    event->accept();
}

void MainWindow::TreeDragStarted() { StartItemDrag(DropControl::Tree); }

void MainWindow::TreeDragged(const std::string& key, QDropEvent* event, bool drop) {
    if (const auto source = DraggedItem(event->mimeData()))
        ItemDragged(*source, {DropControl::Tree, NodeOfKey(key), {}}, {}, event, drop);
    else
        FilesDragged(event, nullptr, drop, LocationOfKey(key));
}

void MainWindow::TreeDragLeft() {}

void MainWindow::MapDragStarted() { StartItemDrag(DropControl::Map); }

// A marker pressed on the map is selected at once, but the tree shows it
// only when the press ends: a drag on its way to a node of the tree must
// find the node where it was.
void MainWindow::MapPressHeld(bool held) { tree_->holdReveal(held); }

void MainWindow::MapDragged(const MapHit& hit, QPoint pointer, QDropEvent* event, bool drop) {
    map_->setToolTip({});
    if (const auto source = DraggedItem(event->mimeData()))
        ItemDragged(*source, MapDropPlace(hit), pointer, event, drop);
    else
        FilesDragged(event, &hit.Point, drop, LocationOfKey(hit.Key));
}

void MainWindow::MapDragLeft() { map_->HideDragMarks(); }

void MainWindow::LevelListDragged(QDropEvent* event, bool drop) {
    if (const auto source = DraggedItem(event->mimeData()))
        ItemDragged(*source, {DropControl::LevelList, TourNode{NodeKind::Level, 0, CurrentLevel()}, {}}, {}, event, drop);
    else
        FilesDragged(event, nullptr, drop);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (const auto source = DraggedItem(event->mimeData()))
        ItemDragged(*source, {}, {}, event, false);
    else
        FilesDragged(event, nullptr, false);
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (DraggedItem(event->mimeData())) {
        HideDragControls();
        event->ignore();
        return;
    }
    FilesDragged(event, nullptr, true);
}

bool MainWindow::FilesDragged(QDropEvent* event, const MapPercent* mapPoint, bool drop, int location) {
    const QString file = DraggedFile(event->mimeData());
    const int level = CurrentLevel();
    // A folder on the map: its photographs, placed from where they were taken.
    const bool folder = mapPoint && level >= 1 && !file.isEmpty() && QFileInfo(file).isDir();
    // A tour, or a zip archive of one (unpacked where the author says).
    const bool tourFile = !folder && HasExtension(file, {"vtr", "zip"});
    // A 360-degree photograph on a location: its eight scenes.
    const bool panorama = !folder && !tourFile && location >= 1 && location <= tour().LocationCount() &&
                          PanoramaDialog::IsPanoramaFile(file.toStdString());
    const bool picture =
        !folder && !panorama && mapPoint && level >= 1 && HasExtension(file, {"gif", "jpg", "jpeg", "bmp"});
    if (!folder && !tourFile && !picture && !panorama) {
        SetPanelText({});
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (!drop) {
        SetPanelText(folder     ? "Import the photographs in this folder."
                     : tourFile ? "Open this tour."
                     : panorama ? "Make the scenes of this location from this 360\xB0 photograph."
                                : "Use this picture as the map of this level.");
        return true;
    }
    // After the drop has ended: the file manager waits for it, and the
    // file's checks and the save question may show message boxes.
    const std::string path = file.toStdString();
    const MapPercent point = mapPoint ? *mapPoint : MapPercent{};
    QTimer::singleShot(0, this, [this, path, tourFile, folder, panorama, level, location, point] {
        if (folder)
            ImportPhotographs(level, TourPathFromSystem(path), point);
        else if (tourFile)
            DropTourFile(path);
        else if (panorama)
            PanoramaDialog::Run(*session_, location, TourPathFromSystem(path), this);
        else
            DropMapPicture(path);
    });
    return true;
}

bool MainWindow::DropMapPicture(const std::string& systemPath) {
    const int n = CurrentLevel();
    if (n < 1 || !IsRegularFile(systemPath)) return false;
    std::string path = TourPathFromSystem(systemPath);
    int linkType = 0;
    if (!CheckReference(session_->ui, path, RefWarn, RefPickedFile, linkType, MapPictureRules)) return false;
    ChangeMap(session_->document, n, StoredReference(tour(), path));
    return true;
}

bool MainWindow::DropTourFile(const std::string& systemPath) {
    if (!IsRegularFile(systemPath)) return false;
    activateWindow();
    return OpenTourFile(TourPathFromSystem(systemPath));
}

}  // namespace roamlet
