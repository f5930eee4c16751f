// The location editor's photographs as drag sources and drop targets, and
// the pop-up menu of their scenes. Both act on the tour itself, through the
// window's hooks: the editor first writes its copy into the tour, and takes
// the location back afterwards, so that the copy and the tour stay alike.
#include <QDropEvent>
#include <QPushButton>
#include <QTimer>

#include "app/document/drag_drop.h"
#include "app/platform/file_kinds.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "model/item_keys.h"
#include "app/queries/tour_references.h"
#include "ui/dialogs/item_drag_data.h"
#include "ui/dialogs/location_editor.h"
#include "ui/fields/picture_preview.h"

namespace roamlet {

void LocationEditor::SetUpSceneDrops() {
    for (int facing = 0; facing < 8; ++facing) {
        photos_[static_cast<size_t>(facing)]->setAcceptDrops(true);
        sceneButtons_[static_cast<size_t>(facing)]->setAcceptDrops(true);
    }
}

void LocationEditor::ReloadScenes() {
    if (number_ < 1 || number_ > session_.tour().LocationCount()) return;
    copy_ = session_.tour().Location(number_);
    for (int facing = 0; facing < 8; ++facing) ShowPhoto(facing);
}

void LocationEditor::ShowSceneMenu(int facing) {
    if (facing < 0 || facing > 7 || !hooks_.showItemMenu) return;
    if (!Save()) return;
    hooks_.showItemMenu(NodeKey({NodeKind::Scene, facing, number_}));
    ReloadScenes();
}

void LocationEditor::StartPhotoDrag(int facing) {
    if (facing < 0 || facing > 7 || !hooks_.dragItem) return;
    if (copy_.Scenes[static_cast<size_t>(facing)].ScenePhoto.empty()) return;
    hooks_.dragItem({TourNode{NodeKind::Scene, facing, number_}, -1});
}

DropPlan LocationEditor::DropOnPhoto(const DragSource& source, const DropPlace& target) {
    if (!hooks_.dropItem || !PlanDrop(session_.tour(), source, target).Allowed) return {};
    if (!Save()) return {};
    const DropPlan plan = hooks_.dropItem(source, target);
    ReloadScenes();
    return plan;
}

bool LocationEditor::DropPhotoFile(int facing, const std::string& systemPath) {
    if (facing < 0 || facing > 7 || !IsRegularFile(systemPath)) return false;
    std::string path = TourPathFromSystem(systemPath);
    if (!CheckPickedFile(session_.ui, path, FilePicture)) return false;
    SetScenePhoto(facing, ReferenceFor(session_.tour().TourPath, path));
    return true;
}

bool LocationEditor::SceneDragEvent(QWidget* widget, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    const int facing = FacingOf(widget);
    if (facing < 0) return false;
    auto* drag = static_cast<QDropEvent*>(event);
    const bool dropping = type == QEvent::Drop;
    if (const auto source = DraggedItem(drag->mimeData())) {
        const DropPlace target{DropControl::Photo, TourNode{NodeKind::Scene, facing, number_}, {}};
        DropPlan plan;
        if (dropping)
            plan = DropOnPhoto(*source, target);
        else if (hooks_.hoverItem)
            plan = hooks_.hoverItem(*source, target);
        if (!plan.Allowed) {
            drag->ignore();
            return true;
        }
        drag->setDropAction(DropActionOf(plan.Icon));
        drag->accept();
        return true;
    }
    // A picture from the file manager becomes the facing's photograph.
    const QString file = DraggedFile(drag->mimeData());
    if (!HasExtension(file, {"gif", "jpg", "jpeg"})) {
        drag->ignore();
        return true;
    }
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (dropping) {
        // After the drop has ended: the file manager waits for it, and the
        // file's checks may show message boxes.
        const std::string path = file.toStdString();
        QTimer::singleShot(0, this, [this, facing, path] { DropPhotoFile(facing, path); });
    }
    return true;
}

}  // namespace roamlet
