// The Edit menu's Undo and Redo, and the window following a step of the
// tour's edit history taken back or made again.
#include <QAction>
#include <QComboBox>
#include <algorithm>
#include <optional>
#include <QMenu>

#include "app/session.h"
#include "model/item_keys.h"
#include "ui/main/main_window.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/property_panel.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

namespace {

// The key of the first item a step changed, to select after the step.
std::string FirstChangedKey(const TourNotice& notice) {
    for (const Collection kind : {Collection::Locations, Collection::Levels, Collection::Businesses,
                                  Collection::InfoPages, Collection::Links}) {
        if (!notice.changed(kind).empty()) return ItemKey(ItemRef{kind, notice.changed(kind)[0]});
    }
    return {};
}

// True when the items kept their numbers and new ones came at the end (a
// renumbering without new items removed some at the end).
bool AddedAtTheEnd(const std::vector<int>& origin) {
    for (size_t j = 0; j < origin.size(); ++j) {
        if (origin[j] == 0) {
            for (size_t k = j; k < origin.size(); ++k)
                if (origin[k] != 0) return false;
            return true;
        }
        if (origin[j] != static_cast<int>(j) + 1) return false;
    }
    return false;
}

// The key of the same item after a renumbering; "" when the item is gone.
std::string RenumberedKey(const std::string& key, const TourNotice& notice) {
    const std::optional<ItemRef> item = ItemOfKey(key);
    if (!item) return key;
    const std::optional<std::vector<int>>& origin = notice.renumbered(item->Kind);
    if (!origin) return key;
    const auto it = std::find(origin->begin(), origin->end(), item->Number);
    if (it == origin->end()) return {};
    return RenumberedItemKey(key, static_cast<int>(it - origin->begin()) + 1);
}

}  // namespace

void MainWindow::CreateEditMenu(QMenu* edit) {
    QAction* undo = AddCommand(edit, "mnuEditUndo", QStringLiteral("&Undo"), [this] { TakeHistoryStep(false); },
                               QKeySequence::Undo);
    QAction* redo = AddCommand(edit, "mnuEditRedo", QStringLiteral("&Redo"), [this] { TakeHistoryStep(true); });
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    undo->setEnabled(false);
    redo->setEnabled(false);
}

void MainWindow::UpdateEditMenu() {
    const TourDocument& document = session_->document;
    QAction* undo = action(QStringLiteral("mnuEditUndo"));
    QAction* redo = action(QStringLiteral("mnuEditRedo"));
    if (!undo || !redo) return;
    undo->setEnabled(document.CanUndo());
    undo->setText(QStringLiteral("&Undo") + (document.CanUndo() ? " " + ToQString(document.UndoName()) : QString()));
    redo->setEnabled(document.CanRedo());
    redo->setText(QStringLiteral("&Redo") + (document.CanRedo() ? " " + ToQString(document.RedoName()) : QString()));
}

void MainWindow::TakeHistoryStep(bool redo) {
    if (session_->ui.BusyState() != NotBusy || !CommitPendingEdits()) return;
    followingHistory_ = true;
    if (redo) session_->document.Redo();
    else session_->document.Undo();
    followingHistory_ = false;
}

void MainWindow::TourChanged(const TourNotice& notice) {
    // A new or opened tour is set up as a whole (SetUpTour).
    if (notice.WholeTour) return;
    if (followingHistory_) {
        const std::string key = FirstChangedKey(notice);
        ShowTourAfresh(key.empty() ? selectedKey_ : key);
        return;
    }
    // Items inserted, removed or moved: the tree and level list are built
    // afresh, the selection following its item to its new number. (Items
    // added at the end get their nodes from the command that added them.)
    for (const auto& renumbered : notice.Renumbered) {
        if (renumbered && !AddedAtTheEnd(*renumbered)) {
            std::string key = RenumberedKey(selectedKey_, notice);
            const std::string level = RenumberedKey(ItemKey('V', 0, CurrentLevel()), notice);
            if (key.empty()) key = !level.empty() ? level : ItemKey('V', 0, tour().LevelCount());
            ShowTourAfresh(key);
            return;
        }
    }
    FollowEdit(notice);
}

void MainWindow::FollowEdit(const TourNotice& notice) {
    const int shown = CurrentLevel();
    const bool reload = std::find(notice.LevelMaps.begin(), notice.LevelMaps.end(), shown) != notice.LevelMaps.end();
    if (reload || notice.Settings || !notice.changed(Collection::Locations).empty() ||
        !notice.changed(Collection::Levels).empty())
        DrawMap(reload, reload);

    auto update = [this](const std::string& key) {
        if (!tree_->hasNode(key)) return;
        tree_->setNodeText(key, ToQString(NodeText(tour(), key)));
        ShowItemNode(key, false);
    };
    for (int n : notice.changed(Collection::Locations)) {
        update(ItemKey('c', 0, n));
        for (int facing = 0; facing < 8; ++facing) update(ItemKey('S', facing, n));
    }
    updatingControls_ = true;
    for (int n : notice.changed(Collection::Levels)) {
        update(ItemKey('V', 0, n));
        update(ItemKey('M', 0, n));
        if (n <= levelList_->count()) levelList_->setItemText(n - 1, ToQString(tour().Level(n).Name));
    }
    updatingControls_ = false;
    for (int n : notice.changed(Collection::Links)) update(ItemKey('L', 0, n));
    for (int n : notice.changed(Collection::InfoPages)) update(ItemKey('i', 0, n));
    for (int n : notice.changed(Collection::Businesses)) update(ItemKey('b', 0, n));
    if (notice.Settings) {
        update("*");
        for (int feature = 0; feature < 5; ++feature) update(ItemKey('X', 0, feature));
    }
    panel_->FillValues();
}

void MainWindow::ShowTourAfresh(const std::string& key) {
    const std::string level = ItemKey('V', 0, std::clamp(CurrentLevel(), 1, std::max(1, tour().LevelCount())));
    BuildTree();
    selectedKey_.clear();
    SelectItem(tree_->hasNode(key) ? key : level, true);
    panel_->FillValues();
}

void MainWindow::HistoryChanged() { UpdateEditMenu(); }

}  // namespace roamlet
