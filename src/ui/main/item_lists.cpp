// The file list window opened from the main window: its icons, pop-up
// menus, editors and previews are the main window's.
#include "ui/dialogs/item_list_dialog.h"
#include "ui/fields/field_services.h"
#include "ui/main/icons.h"
#include "ui/main/main_window.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

void MainWindow::ShowItemList(char mode) {
    if (!CommitPendingEdits()) return;
    FieldServices services(*session_);
    EditorHooks hooks;
    hooks.preview = [this](const std::string& key, bool checkOnly) { return PreviewItem(key, checkOnly); };
    hooks.help = [this](const std::string& topic) { ShowHelp(topic); };
    hooks.editItem = [this](const std::string& key) { EditItem(key); };
    ItemListWindow list;
    list.icon = [this](const std::string& key, bool large) {
        if (key == "p" || key == "#" || key == "'webfile") return large ? ItemIcon(key) : NodeImage(key);
        return large ? ItemIcon(ItemIconKey(tour(), key)) : NodeImage(NodeImageKey(tour(), key, true));
    };
    list.itemMenu = [this](const std::string& key) { ShowItemMenu(key, false); };
    list.openUrl = urlOpener_;
    ItemListDialog dialog(*session_, services, mode, std::move(hooks), std::move(list), this);
    dialog.importLinks = [this] { NotAvailableYet("The favourites import"); };
    dialog.Run();
}

}  // namespace roamlet
