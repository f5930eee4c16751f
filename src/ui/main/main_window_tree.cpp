// The Tour Manager's nodes and events.
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "app/document/item_commands.h"
#include "model/editing.h"
#include "model/item_keys.h"
#include "model/item_status.h"
#include "ui/main/icons.h"
#include "ui/main/main_window.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/tour_tree.h"
#include "ui/main/tree_nodes.h"
#include "ui/main/window_layout.h"

namespace roamlet {

void MainWindow::BuildTree() {
    updatingControls_ = true;
    levelList_->clear();
    QStringList levels;
    for (int n = 1; n <= tour().LevelCount(); ++n) levels << ToQString(tour().Level(n).Name);
    levelList_->addItems(levels);
    updatingControls_ = false;
    // The branches are filled as they are opened: the tour's and the
    // levels' now, the rest when the author or the window goes there.
    tree_->setUpdatesEnabled(false);
    tree_->clearNodes();
    const std::string tourKey = NodeKey({NodeKind::Tour});
    tree_->addNode({}, {}, MakeTreeNode(tourKey));
    for (const std::string& open : {tourKey, NodeKey({NodeKind::LevelsAndLocations})})
        if (QTreeWidgetItem* item = tree_->node(open)) item->setExpanded(true);
    tree_->setUpdatesEnabled(true);
    // A Tour Manager whose width the author has not set takes the width of
    // its names.
    const int names = static_cast<const QAbstractItemView*>(tree_)->sizeHintForColumn(0) + 2 * tree_->frameWidth() +
                      tree_->verticalScrollBar()->sizeHint().width();
    treeWidth_ = RestoreTreeWidth(session_->store, Twips(frame_->width()), Twips(names));
    ResizeControls();
    // No level is current until one is selected, so that selecting the
    // first level loads its map.
    SetLevelListIndex(-1);
}

TreeNode MainWindow::MakeTreeNode(const std::string& key) {
    const std::string image = NodeImageKey(tour(), key, false);
    return {key, ToQString(NodeText(tour(), key)), QString::fromStdString(image), NodeImage(image),
            NodeHasChildren(tour(), key)};
}

std::vector<TreeNode> MainWindow::TreeChildren(const std::string& key) {
    std::vector<TreeNode> nodes;
    for (const std::string& child : NodeChildren(tour(), key)) nodes.push_back(MakeTreeNode(child));
    return nodes;
}

std::string MainWindow::TreeParentOf(const std::string& key) { return NodeParentKey(tour(), key); }

void MainWindow::AddItemNode(const std::string& key) {
    // An inserted level is already there: the tree was built afresh.
    if (!tree_->isBuilt(key)) ShowItemNode(key, true);
}

void MainWindow::RefreshNodeImage(const std::string& key) {
    if (key.empty() || !tree_->isBuilt(key)) return;
    const std::string image = NodeImageKey(tour(), key, false);
    tree_->setNodeImage(key, QString::fromStdString(image), NodeImage(image));
    if (tree_->isPending(key) && !NodeHasChildren(tour(), key)) tree_->settleEmptyBranch(key);
}

void MainWindow::ShowItemNode(const std::string& key, bool add) {
    if (key.empty()) return;
    const int n = KeyNumber(key);
    if (add) {
        // Only an item new to the tour: the nodes of a tour are made as
        // their branches are filled.
        const std::string parentKey = NodeParentKey(tour(), key);
        // Below a branch not filled yet, the node comes with the branch.
        if (!parentKey.empty() && (!tree_->isBuilt(parentKey) || tree_->isPending(parentKey))) return;
        // In the tour's order: before the next of its siblings there.
        const std::vector<std::string> siblings = NodeChildren(tour(), parentKey);
        auto next = std::find(siblings.begin(), siblings.end(), key);
        if (next != siblings.end()) ++next;
        next = std::find_if(next, siblings.end(), [this](const std::string& k) { return tree_->isBuilt(k); });
        const std::string before = next == siblings.end() ? std::string() : *next;
        if (!tree_->addNode(parentKey, before, MakeTreeNode(key))) return;
        const bool level = IsItemKey(key, NodeKind::Level);
        if (level && n >= 1 && n <= tour().LevelCount()) {
            updatingControls_ = true;
            const QString name = ToQString(tour().Level(n).Name);
            if (n - 1 <= levelList_->count()) {
                levelList_->insertItem(n - 1, name);
            } else {
                levelList_->addItem(name);
            }
            updatingControls_ = false;
        }
        RefreshNodeImage(parentKey);
        return;
    }

    const bool moves = (IsItemKey(key, NodeKind::Business) || IsItemKey(key, NodeKind::Location)) && n >= 1;
    if (!tree_->isBuilt(key)) {
        // Not made yet, its branch not filled: it is made as the tour has
        // it when it is. Moved into a branch that is filled, it goes there.
        if (moves) ShowItemNode(key, true);
        // The selected node is made, with the branches on its way.
        if (key == selectedKey_) tree_->selectNode(key);
        return;
    }
    // An item whose folder changed moves to its new place.
    if (moves) {
        const std::string wanted = NodeParentKey(tour(), key);
        const std::string current = tree_->parentKey(key);
        if (!wanted.empty() && wanted != current) {
            const bool wasSelected = tree_->selectedKey() == key;
            tree_->removeNode(key);
            ShowItemNode(key, true);
            RefreshNodeImage(current);
            if (wasSelected) tree_->selectNode(key);
            return;
        }
    }
    if (key == selectedKey_ && tree_->selectedKey() != key) tree_->selectNode(key);
    RefreshNodeImage(key);
    if (IsKeyOf(key, NodeKind::Tour)) return;
    RefreshNodeImage(tree_->parentKey(key));
    for (const std::string& child : tree_->builtChildKeys(key)) {
        if (IsItemKey(key, NodeKind::Level) && IsItemKey(child, NodeKind::Location)) continue;
        ShowItemNode(child, false);
    }
}

// ---- events ---------------------------------------------------------------

void MainWindow::TreePressed(const std::string& key, Qt::MouseButton button, const QPoint& globalPos) {
    SelectItem(key, false);
    if (button == Qt::RightButton) {
        (void)globalPos;
        ShowItemMenu(key, true);
    }
}

void MainWindow::TreeSelected(const std::string& key) {
    if (!key.empty()) SelectItem(key, false);
}

void MainWindow::TreeDoubleClicked(const std::string& key) { EditItem(key); }

void MainWindow::TreeKeyPressed(QKeyEvent* event) {
    const std::string key = tree_->selectedKey();
    if (!key.empty()) SelectItem(key, false);
    const bool plain = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (!plain) return;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!key.empty()) RemoveItem(selectedKey_, RemoveAsk);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EditItem(selectedKey_);
        break;
    default:
        break;
    }
}

void MainWindow::TreeHovered(const std::string& key) {
    if (session_->ui.BusyState() != NotBusy) return;
    const std::string sentence = NodeStatus(tour(), key);
    SetPanelText(sentence.empty() ? TreeHint : sentence);
}

bool MainWindow::TreeCanRename(const std::string& key) {
    std::string name;
    const std::optional<TourNode> node = NodeOfKey(key);
    return node && roamlet::RenameItem(*session_, *node, name, RenameTestOnly);
}

bool MainWindow::TreeRenamed(const std::string& key, std::string& text) {
    // The node whose label was edited, whatever is selected by now.
    const std::optional<TourNode> node = NodeOfKey(key);
    if (!node || !RenameItem(key, text, RenameApply)) return false;
    const std::string target = NodeKey(RenameTarget(*node));
    text = NodeText(tour(), target);
    return true;
}

}  // namespace roamlet
