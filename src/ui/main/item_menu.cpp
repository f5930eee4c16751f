// The item pop-up menu of a Tour Manager node or of a location or scene on
// the map, built anew for its key.
#include <QCursor>
#include <QFont>
#include <QMenu>

#include "app/document/item_commands.h"
#include "app/document/map_edits.h"
#include "model/editing.h"
#include "model/item_keys.h"
#include "model/values.h"
#include "ui/dialogs/bookmarks_import_dialog.h"
#include "ui/dialogs/grid_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/platform/desktop.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/tree_nodes.h"
#include "ui/main/window_layout.h"

namespace roamlet {

// Rebuilds the whole menu for each key and runs it at the cursor. menuKey_ keeps the key for the
// duration of the menu. When the key names no node, only the scene-connection entries and the hide
// entry can appear. offerHide adds the entry that hides the Tour Manager.
void MainWindow::ShowItemMenu(const std::string& key, bool offerHide) {
    menuKey_ = key;
    QMenu popUp(QStringLiteral("ItemPopUp"), this);
    popUp.setObjectName(QStringLiteral("ItemPopUp"));
    const std::optional<TourNode> node = NodeOfKey(key);
    // Without a node, is() is false for every kind, so each kind-specific entry below is skipped.
    const auto is = [&node](NodeKind kind) { return node && node->Kind == kind; };
    const int n = node ? node->Number : 0;
    const int level = CurrentLevel();
    const int levels = tour().LevelCount();
    // Adds an action with an object name and runs command when it is triggered, with this as the
    // connection's context. It returns the action so the caller can set enabled, checked or
    // visible on it.
    auto item = [&](QMenu* menu, const char* name, const std::string& caption, std::function<void()> command) {
        QAction* a = menu->addAction(ToQString(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(command));
        return a;
    };
    // The submenu and its menu action are both given the same object name.
    auto subMenu = [&](const char* name, const char* caption) {
        QMenu* m = popUp.addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };

    if (node) {
        std::string caption;
        if (is(NodeKind::Map) || is(NodeKind::Level)) {
            caption = "S&elect map...";
        } else if (is(NodeKind::Tour) || is(NodeKind::LevelsAndLocations)) {
            caption = "&Edit tour details...";
        } else {
            caption = "&Edit " + DescribeNode(tour(), *node, 0) + "...";
        }
        // Editing a Level opens the map chooser, as its caption says: the command edits the
        // level's Map node, with Part 0 and the same number.
        const TourNode edited = is(NodeKind::Level) ? TourNode{NodeKind::Map, 0, n} : *node;
        QAction* edit = item(&popUp, "mnuItemEdit", caption, [this, edited] { EditItem(edited); });
        QFont bold = edit->font();
        bold.setBold(true);
        edit->setFont(bold);
        // The edit entry is bold and is the menu's default action.
        popUp.setDefaultAction(edit);
    }
    if (is(NodeKind::Level)) {
        QMenu* move = subMenu("mnuItemMoveLevel", "&Move level");
        // The first level cannot move up or to the top, and the last cannot move down or to the
        // bottom. For example, with level 1 of 3, Up and Top are disabled while Down and Bottom
        // are enabled.
        item(move, "mnuItemMoveUp", "&Up one", [this, n] { MoveLevel(n, n - 1); })->setEnabled(n > 1);
        item(move, "mnuItemMoveDown", "&Down one", [this, n] { MoveLevel(n, n + 1); })->setEnabled(n < levels);
        item(move, "mnuItemMoveTop", "To the &top", [this, n] { MoveLevel(n, 1); })->setEnabled(n > 1);
        item(move, "mnuItemMoveBottom", "To the &bottom", [this, n, levels] { MoveLevel(n, levels); })->setEnabled(n < levels);
    }
    std::string none;
    // Rename is offered only when a test-only rename accepts the node; none is a scratch name that
    // this test ignores.
    if (node && roamlet::RenameItem(*session_, *node, none, RenameTestOnly)) {
        item(&popUp, "mnuItemRename", "Re&name " + DescribeNode(tour(), *node, 0) + "...", [this, key] {
            std::string name;
            RenameItem(key, name, RenameAsk);
        });
    }
    if (node && roamlet::RemoveItem(*session_, *node, RemoveTestOnly)) {
        item(&popUp, "mnuItemRemove", "&Remove " + DescribeNode(tour(), *node, 0), [this, key] { RemoveItem(key, RemoveAsk); });
    }

    // Level and LevelsAndLocations nodes have their own Add and Insert submenus instead. For other
    // kinds, AddCheckKind asks whether that kind can take a new item.
    const bool add = node && !is(NodeKind::Level) && !is(NodeKind::LevelsAndLocations) &&
                     AddItem(*session_, *node, "", AddCheckKind);
    const bool links = is(NodeKind::Link) || is(NodeKind::Links);
    // A separator is drawn only when at least one entry of this group follows it.
    if (add || is(NodeKind::LevelsAndLocations) || is(NodeKind::Level) || links || currentConnection_ >= 0)
        popUp.addSeparator();
    if (add) {
        item(&popUp, "mnuItemAdd", "Add new " + DescribeNode(tour(), *node, DescSingular), [this, where = *node] {
            int number = 0;
            AddItem(*session_, where, "", AddInteractive, number);
        });
    }
    if (is(NodeKind::LevelsAndLocations)) {
        QMenu* addLevel = subMenu("mnuItemAddLevel", "&Add level");
        item(addLevel, "mnuItemAddTop", "At the &top", [this] { AddLevel(1); });
        // The bottom position reads LevelCount when the entry is chosen, not when the menu is
        // built.
        item(addLevel, "mnuItemAddBottom", "At the &bottom", [this] { AddLevel(tour().LevelCount() + 1); });
    }
    if (is(NodeKind::Level)) {
        QMenu* insert = subMenu("mnuItemInsertLevel", "&Insert level");
        // A new level takes this level's number to go above it, or n + 1 to go below it.
        item(insert, "mnuItemInsertAbove", "&Above this one", [this, n] { AddLevel(n); });
        item(insert, "mnuItemInsertBelow", "&Below this one", [this, n] { AddLevel(n + 1); });
    }
    if (links) {
        item(&popUp, "mnuItemImportLinks", FromQString(BookmarksImportDialog::CommandText()),
             [this] { RunBookmarksImport(this, *session_); });
    }
    // The scene whose button was pressed: the menu's own key, or the key
    // last pressed on the map.
    const std::string sceneKey = is(NodeKind::Scene) ? key : pointKey_;
    // The connection entries need three things: a connection slot chosen on the map (DrawMap
    // resets currentConnection_ to -1), a current location, and a scene key.
    if (currentConnection_ >= 0 && currentLocation_ > 0 && IsKeyOf(sceneKey, NodeKind::Scene)) {
        const int slot = currentConnection_;
        const int scene = KeyPartDigit(sceneKey);
        const int location = currentLocation_;
        // s is the scene's stored connection for the slot: below 0 is automatic, 0 is none, and a
        // positive value is fixed. t is the map button's target for the same slot.
        const int s = tour().Location(location).Scenes[static_cast<size_t>(scene)].SceneConnection[static_cast<size_t>(slot)];
        const int t = map_->buttons().Target[static_cast<size_t>(slot)];
        const std::string tail = "onnection from " + SlotName(slot) + " button";
        auto connection = [this, location, scene, slot, s](int value) {
            // Choosing the value already stored makes no edit.
            if (value == s) return;
            ChangeConnection(session_->document, location, scene, slot, value);
        };
        QAction* automatic = item(&popUp, "mnuItemConnectionAuto", "&Automatic c" + tail, [connection] { connection(-1); });
        automatic->setCheckable(true);
        automatic->setChecked(s < 0);
        QAction* fixed = item(&popUp, "mnuItemConnectionFixed", "&Fixed c" + tail, [connection, t] { connection(t); });
        fixed->setCheckable(true);
        fixed->setChecked(s > 0);
        // The fixed entry is shown only when the button has a target to fix to.
        fixed->setVisible(t > 0);
        item(&popUp, "mnuItemConnectionRemove", "Remove &c" + tail, [connection] { connection(0); })->setVisible(s != 0);
    }

    // A preview check without showing anything decides whether Preview is offered.
    const bool preview = node && PreviewItem(key, true);
    const bool isLink = is(NodeKind::Link);
    const bool testLink = is(NodeKind::BusinessPart) || is(NodeKind::Business) || isLink;
    const bool distance = is(NodeKind::Level) || is(NodeKind::Map);
    const bool grid = distance || is(NodeKind::Distances);
    const bool information = is(NodeKind::Tour) || is(NodeKind::DetailsPart) || is(NodeKind::TourDetails);
    if (preview || testLink || distance || grid || information) popUp.addSeparator();
    if (preview) {
        item(&popUp, "mnuItemPreview", "&Preview " + DescribeNode(tour(), *node, DescPage),
             [this, key] { PreviewItem(key, false); });
    }
    if (testLink) {
        // A link opens its target with its own link type; a business opens its home page with link
        // type 1.
        item(&popUp, "mnuItemTestLink", isLink ? "&Test link" : "&Visit business home page", [this, isLink, n] {
            if (isLink) {
                const TourLink& link = tour().Link(n);
                OpenAddress(*session_, link.Target, link.LinkType, urlOpener_);
            } else {
                OpenAddress(*session_, tour().Business(n).HomePage, 1, urlOpener_);
            }
        });
    }
    if (distance) {
        // The Distances editor opens for the level that was current when the menu was built, not
        // for the node's number.
        item(&popUp, "mnuItemDistance", "&Distance and direction...", [this, level] { EditItem(NodeKey({NodeKind::Distances, 0, level})); });
    }
    if (grid) item(&popUp, "mnuItemGrid", "&Grid...", [this] { GridDialog(*session_, this).exec(); });
    if (information) {
        item(&popUp, "mnuItemTourInformation", "&Tour information...", [this] { ShowTourInformation(); });
    }
    if (is(NodeKind::Tour)) item(&popUp, "mnuItemCompile", "&Compile tour", [this] { CompileTour(); });
    if (offerHide) {
        // The separator appears only when node entries stand above the hide entry.
        if (node) popUp.addSeparator();
        item(&popUp, "mnuItemHide", "&Hide Tour Manager", [this] { ToggleComponent(ComponentTourManager); });
    }
    // lastPopUp_ points at the local menu only while it runs, and is cleared before the menu is
    // destroyed on return.
    lastPopUp_ = &popUp;
    RunPopUp(popUp, QCursor::pos());
    lastPopUp_ = nullptr;
}

}  // namespace roamlet
