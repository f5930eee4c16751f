// Opening the editor of an item: the dialog that edits what an item key
// names, with the window's previews, help and other editors at its call.
#include <QApplication>
#include <QMenu>

#include "app/document/map_edits.h"
#include "app/queries/item_list_columns.h"
#include "model/item_keys.h"
#include "ui/dialogs/appearance_dialog.h"
#include "ui/dialogs/banners_dialog.h"
#include "ui/dialogs/distance_dialog.h"
#include "ui/dialogs/link_editor_dialog.h"
#include "ui/dialogs/location_editor.h"
#include "ui/dialogs/page_editor.h"
#include "ui/dialogs/tour_details_dialog.h"
#include "ui/main/icons.h"
#include "ui/main/main_window.h"
#include "ui/main/tour_files.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

// Builds a new set of callbacks on each call, all capturing this, through which a dialog reaches
// the window's preview, help, item editors, item menu and drag and drop. The editScene hook passes
// a fresh DialogHooks() on, so a scene editor opened from a dialog gets the same services.
EditorHooks MainWindow::DialogHooks() {
    EditorHooks hooks;
    hooks.preview = [this](const std::string& key, bool checkOnly) { return PreviewItem(key, checkOnly); };
    hooks.help = [this](const std::string& topic) { ShowHelp(topic); };
    hooks.editItem = [this](const std::string& key) { EditItem(key); };
    hooks.editScene = [this](int number, TourLocation& location, int facing) {
        // The scene editor is parented to whichever modal dialog is open, so it stacks above the
        // dialog that asked for it; with none open it falls back to the main window.
        QWidget* parent = QApplication::activeModalWidget();
        return EditSceneOfLocationCopy(parent ? parent : this, *session_, DialogHooks(), number, location, facing);
    };
    hooks.showItemMenu = [this](const std::string& key) { ShowItemMenu(key, false); };
    hooks.dragItem = [this](const DragSource& source) { DragItem(source); };
    hooks.hoverItem = [this](const DragSource& source, const DropPlace& target) { return HoverItem(source, target); };
    hooks.dropItem = [this](const DragSource& source, const DropPlace& target) { return DropItemOn(source, target); };
    return hooks;
}

// A key that NodeOfKey cannot turn into a node opens nothing and reports nothing.
void MainWindow::EditItem(const std::string& key) {
    if (const std::optional<TourNode> node = NodeOfKey(key)) EditItem(*node);
}

// Chooses the editor by node kind. levelInRange is checked by the Map, Level and Distances cases,
// which read tour().Level(n) or act on level n.
void MainWindow::EditItem(const TourNode& node) {
    const int n = node.Number;
    const bool levelInRange = n >= 1 && n <= tour().LevelCount();
    switch (node.Kind) {
    case NodeKind::Map: {
        // Only the whole node (Part 0) of an existing level opens the file chooser, which starts
        // at the level's current map file. An empty path means the user cancelled, and nothing
        // changes.
        if (node.Part != 0 || !levelInRange) return;
        const std::string path =
            session_->ui.host().ChooseFile(false, 2, "Select Map", MapFilePath(tour(), tour().Level(n).Map), true);
        if (path.empty()) return;
        ChangeMap(session_->document, n, StoredReference(tour(), path));
        return;
    }
    case NodeKind::Level:
        if (node.Part != 0 || !levelInRange) return;
        // The level list is moved first without firing its change handler, because
        // SetLevelListIndex raises updatingControls_. LevelChosen is then called directly so the
        // level is selected once, with a zero-based index: level 3 gives index 2.
        SetLevelListIndex(n - 1);
        LevelChosen(n - 1);
        return;
    case NodeKind::Distances:
        if (node.Part == 0 && levelInRange) DistanceDialog(*session_, n, this).exec();
        return;
    case NodeKind::AppearancePart:
    case NodeKind::Appearance: {
        // An Appearance part opens the dialog at the tab its Part names; the whole Appearance node
        // opens at tab 0.
        const int tab = node.Kind == NodeKind::AppearancePart ? node.Part : 0;
        AppearanceDialog(*session_, tab, DialogHooks(), ItemIcon("a"), QtAppearanceDesktop(), this).exec();
        return;
    }
    case NodeKind::BusinessPart:
    case NodeKind::Business:
    case NodeKind::InfoPagePart:
    case NodeKind::InfoPage:
    case NodeKind::Scene:
        // Businesses, information pages, their parts and scenes all open in the shared page
        // editor, which receives the whole node.
        EditPageItem(this, *session_, DialogHooks(), node);
        return;
    case NodeKind::Feature:
    case NodeKind::Features: {
        // A single Feature opens the banners dialog at feature n; the Features group opens it with
        // 0.
        BannersDialog dialog(*session_, DialogHooks(), node.Kind == NodeKind::Feature ? n : 0, NodeImage("x"), this);
        dialog.exec();
        return;
    }
    case NodeKind::BusinessCategory:
    case NodeKind::Businesses: return ShowItemList(ListBusinesses);
    case NodeKind::InfoPages: return ShowItemList(ListInfoPages);
    case NodeKind::Links: return ShowItemList(ListLinks);
    case NodeKind::LocationPart:
    case NodeKind::Location: {   // the part is the editor's tab
        // Out-of-range location numbers open nothing; the node's Part is passed as the editor's
        // starting tab.
        if (n < 1 || n > tour().LocationCount()) return;
        LocationEditor editor(*session_, DialogHooks(), n, node.Part, {ItemIcon("c"), QApplication::windowIcon()},
                              this);
        editor.exec();
        return;
    }
    case NodeKind::DetailsPart:
    case NodeKind::TourDetails:
    case NodeKind::LevelsAndLocations:
    case NodeKind::Tour: {
        // A DetailsPart opens at its own tab; the other three kinds open the details dialog at tab
        // 0.
        const int tab = node.Kind == NodeKind::DetailsPart ? node.Part : 0;
        TourDetailsDialog dialog(*session_, DialogHooks(), tab, NodeImage("d"), this);
        dialog.SetPreviewMenu(menu(QStringLiteral("mnuTourPreview")));
        dialog.SetMenuRunner([this](QMenu& m, const QPoint& at) { RunPopUp(m, at); });
        dialog.SetUrlOpener(urlOpener_);
        dialog.exec();
        return;
    }
    case NodeKind::Link:
        if (n >= 1 && n <= tour().LinkCount()) {
            LinkEditorDialog(*session_, n, DialogHooks(), urlOpener_, ItemIcon("L"), this).exec();
        }
        return;
    // These group nodes have no editor, so the call does nothing.
    case NodeKind::Pictures:
    case NodeKind::Sounds:
    case NodeKind::SiteMap: return;
    }
}

}  // namespace roamlet
