// The file list window opened from the main window: its icons, pop-up
// menus, editors and previews are the main window's.
#include "model/item_status.h"
#include "ui/dialogs/bookmarks_import_dialog.h"
#include "ui/dialogs/item_list_dialog.h"
#include "ui/fields/field_services.h"
#include "ui/main/icons.h"
#include "ui/main/main_window.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

void MainWindow::ShowItemList(char mode) {
    if (!CommitPendingEdits()) return;
    FieldServices services(*session_);
    ItemListWindow list;
    list.icon = [this](const std::string& key, bool large) {
        if (key == "p" || key == "#" || key == "'webfile") return large ? ItemIcon(key) : NodeImage(key);
        return large ? ItemIcon(ItemIconKey(tour(), key)) : NodeImage(NodeImageKey(tour(), key, true));
    };
    list.itemMenu = [this](const std::string& key) { ShowItemMenu(key, false); };
    list.openUrl = urlOpener_;
    list.describeStatus = [this](const std::string& key) { return NodeStatus(tour(), key); };
    ItemListDialog dialog(*session_, services, mode, DialogHooks(), std::move(list), this);
    dialog.importLinks = [this, &dialog] { RunBookmarksImport(&dialog, *session_); };
    dialog.Run();
}

}  // namespace roamlet
