// Opening the editor of an item: the dialog that edits what an item key
// names, with the window's previews, help and other editors at its call.
#include <QApplication>
#include <QMenu>

#include "app/document/map_edits.h"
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

EditorHooks MainWindow::DialogHooks() {
    EditorHooks hooks;
    hooks.preview = [this](const std::string& key, bool checkOnly) { return PreviewItem(key, checkOnly); };
    hooks.help = [this](const std::string& topic) { ShowHelp(topic); };
    hooks.editItem = [this](const std::string& key) { EditItem(key); };
    hooks.editScene = [this](int number, TourLocation& location, int facing) {
        QWidget* parent = QApplication::activeModalWidget();
        return EditSceneOfLocationCopy(parent ? parent : this, *session_, DialogHooks(), number, location, facing);
    };
    hooks.showItemMenu = [this](const std::string& key) { ShowItemMenu(key, false); };
    hooks.dragItem = [this](const DragSource& source) { DragItem(source); };
    hooks.hoverItem = [this](const DragSource& source, const DropPlace& target) { return HoverItem(source, target); };
    hooks.dropItem = [this](const DragSource& source, const DropPlace& target) { return DropItemOn(source, target); };
    return hooks;
}

void MainWindow::EditItem(const std::string& key) {
    if (key.empty()) return;
    const int n = KeyNumber(key);
    const std::string two = key.substr(0, std::min<size_t>(2, key.size()));
    if (two == "M0") {
        if (n < 1 || n > tour().LevelCount()) return;
        const std::string path =
            session_->ui.host().ChooseFile(false, 2, "Select Map", MapFilePath(tour(), tour().Level(n).Map), true);
        if (path.empty()) return;
        ChangeMap(session_->document, n, StoredReference(tour(), path));
        return;
    }
    if (two == "V0") {
        if (n < 1 || n > tour().LevelCount()) return;
        SetLevelListIndex(n - 1);
        LevelChosen(n - 1);
        return;
    }
    if (two == "R0") {
        if (n >= 1 && n <= tour().LevelCount()) DistanceDialog(*session_, n, this).exec();
        return;
    }
    switch (key[0]) {
    case 'A': case 'a': {   // "A" t: tab t
        const int tab = key[0] == 'A' && key.size() > 1 ? key[1] - '0' : 0;
        AppearanceDialog(*session_, tab, DialogHooks(), ItemIcon("a"), QtAppearanceDesktop(), this).exec();
        return;
    }
    case 'B': case 'b': case 'I': case 'i': case 'S':
        EditPageItem(this, *session_, DialogHooks(), key);
        return;
    case 'X': case 'x': {   // "X0" n: feature n
        BannersDialog dialog(*session_, DialogHooks(), key[0] == 'X' ? n : 0, NodeImage("x"), this);
        dialog.exec();
        return;
    }
    case 'Z': case 'z': return ShowItemList('b');
    case '&': return ShowItemList('i');
    case 'l': return ShowItemList('L');
    case 'C': case 'c': {   // "C" t n: location n on tab t
        if (n < 1 || n > tour().LocationCount()) return;
        LocationEditor editor(*session_, DialogHooks(), n, key.size() > 1 ? key[1] - '0' : 0,
                              {ItemIcon("c"), QApplication::windowIcon()}, this);
        editor.exec();
        return;
    }
    case 'D': case 'd': case 'v': case '*': {   // "D" d: tab d
        TourDetailsDialog dialog(*session_, DialogHooks(), key[0] == 'D' ? KeyPartDigit(key) : 0, NodeImage("d"), this);
        dialog.SetPreviewMenu(menu(QStringLiteral("mnuTourPreview")));
        dialog.SetMenuRunner([this](QMenu& m, const QPoint& at) { RunPopUp(m, at); });
        dialog.SetUrlOpener(urlOpener_);
        dialog.exec();
        return;
    }
    case 'L':
        if (n >= 1 && n <= tour().LinkCount()) {
            LinkEditorDialog(*session_, n, DialogHooks(), urlOpener_, ItemIcon("L"), this).exec();
        }
        return;
    default: return;
    }
}

}  // namespace roamlet
