// The Edit menu's Undo and Redo, and the window following a step of the
// tour's edit history taken back or made again.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <optional>

#include "app/document/session.h"
#include "model/item_keys.h"
#include "ui/main/main_window.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/property_panel.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

namespace {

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
    std::optional<TourNode> node = NodeOfKey(key);
    const std::optional<ItemRef> item = node ? ItemOfNode(*node) : std::nullopt;
    if (!item) return key;
    const std::optional<std::vector<int>>& origin = notice.renumbered(item->Kind);
    if (!origin) return key;
    const auto it = std::find(origin->begin(), origin->end(), item->Number);
    if (it == origin->end()) return {};
    node->Number = static_cast<int>(it - origin->begin()) + 1;
    return NodeKey(*node);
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
    if (redo) session_->document.Redo();
    else session_->document.Undo();
}

void MainWindow::TourChanged(const TourNotice& notice) {
    // A new or opened tour is set up as a whole (SetUpTour).
    if (notice.WholeTour) return;
    // Items inserted, removed or moved: the tree and level list are built
    // afresh. Items added at the end only add their nodes.
    for (const auto& renumbered : notice.Renumbered) {
        if (renumbered && !AddedAtTheEnd(*renumbered)) {
            ShowTourAfresh(notice);
            return;
        }
    }
    FollowEdit(notice);
}

void MainWindow::FollowEdit(const TourNotice& notice) {
    // Levels first: a new level brings the nodes of its locations.
    for (const Collection kind : {Collection::Levels, Collection::Locations, Collection::Links,
                                  Collection::InfoPages, Collection::Businesses}) {
        const std::optional<std::vector<int>>& origin = notice.renumbered(kind);
        if (!origin) continue;
        for (size_t j = 0; j < origin->size(); ++j) {
            const std::string key = ItemKey(ItemRef{kind, static_cast<int>(j) + 1});
            if ((*origin)[j] == 0 && !tree_->isBuilt(key)) ShowItemNode(key, true);
        }
    }
    const int shown = CurrentLevel();
    const bool reload = std::find(notice.LevelMaps.begin(), notice.LevelMaps.end(), shown) != notice.LevelMaps.end();
    if (reload || notice.Settings || !notice.changed(Collection::Locations).empty() ||
        !notice.changed(Collection::Levels).empty())
        DrawMap(reload, reload);

    // Nodes not made yet are made from the tour as it is then.
    auto update = [this](const std::string& key) {
        if (tree_->isBuilt(key)) tree_->setNodeText(key, ToQString(NodeText(tour(), key)));
        ShowItemNode(key, false);
    };
    for (int n : notice.changed(Collection::Locations)) {
        update(NodeKey({NodeKind::Location, 0, n}));
        for (int facing = 0; facing < 8; ++facing) update(NodeKey({NodeKind::Scene, facing, n}));
    }
    updatingControls_ = true;
    for (int n : notice.changed(Collection::Levels)) {
        update(NodeKey({NodeKind::Level, 0, n}));
        update(NodeKey({NodeKind::Map, 0, n}));
        if (n <= levelList_->count()) levelList_->setItemText(n - 1, ToQString(tour().Level(n).Name));
    }
    updatingControls_ = false;
    for (int n : notice.changed(Collection::Links)) update(NodeKey({NodeKind::Link, 0, n}));
    for (int n : notice.changed(Collection::InfoPages)) update(NodeKey({NodeKind::InfoPage, 0, n}));
    for (int n : notice.changed(Collection::Businesses)) update(NodeKey({NodeKind::Business, 0, n}));
    // An item may have left a branch not filled yet: the folders' pictures
    // show whether they hold anything.
    if (!notice.changed(Collection::Locations).empty())
        for (int n = 1; n <= tour().LevelCount(); ++n) RefreshNodeImage(NodeKey({NodeKind::Level, 0, n}));
    if (!notice.changed(Collection::Businesses).empty())
        for (const std::string& type : NodeChildren(tour(), NodeKey({NodeKind::Businesses}))) RefreshNodeImage(type);
    if (notice.Settings) {
        update(NodeKey({NodeKind::Tour}));
        for (int feature = 0; feature < 5; ++feature) update(NodeKey({NodeKind::Feature, 0, feature}));
    }
    panel_->FillValues();
}

void MainWindow::ShowTourAfresh(const TourNotice& notice) {
    const QPointer<QWidget> focus = QApplication::focusWidget();
    std::vector<std::string> expanded;
    for (const std::string& key : tree_->expandedKeys()) {
        std::string now = RenumberedKey(key, notice);
        if (!now.empty()) expanded.push_back(std::move(now));
    }
    // The level shown stays; when it is gone, the one now in its place.
    const int shown = CurrentLevel();
    std::string level = shown >= 1 ? RenumberedKey(NodeKey({NodeKind::Level, 0, shown}), notice) : std::string();
    if (level.empty()) level = NodeKey({NodeKind::Level, 0, std::clamp(shown, 1, std::max(1, tour().LevelCount()))});
    const std::string key = RenumberedKey(selectedKey_, notice);

    BuildTree();
    tree_->expandNodes(expanded);
    SetLevelListIndex(KeyNumber(level) - 1);
    selectedKey_.clear();
    SelectItem(!key.empty() && tree_->hasNode(key) ? key : level, true);
    panel_->FillValues();
    if (focus && focus != QApplication::focusWidget() && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
}

void MainWindow::HistoryChanged() { UpdateEditMenu(); }

}  // namespace roamlet
