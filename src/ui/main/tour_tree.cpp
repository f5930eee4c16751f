/*
 * Shows the tour as a lazily filled tree whose nodes are known by string keys: nodes_ maps each
 * key to its item, and pending_ holds items with children not yet fetched. The owner supplies
 * children, parents and names, and consents to renames. node() builds the path down to a key on
 * demand by filling each pending ancestor. Changes the user makes (selection, presses, drags,
 * keys, renames) go up to the owner, while changes the program makes run under quiet_ or blocked
 * signals so they do not come back as selections.
 */
#include "ui/main/tour_tree.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

#include "ui/main/platform/label_edit_delegate.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// ImageRole keeps the image key, so setNodeImage can skip setting an icon that is already shown.
constexpr int KeyRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;

}  // namespace

// Ends a label edit through the owner: a refused name leaves the old text.
class NodeNameDelegate : public LabelEditDelegate {
public:
    NodeNameDelegate(TourTree& tree) : LabelEditDelegate(&tree), tree_(tree) {}

    // The name is a reference the owner may rewrite, so the label shows the name as the owner
    // returns it; a refusal leaves the model unchanged.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) return;
        const std::string key = index.data(KeyRole).toString().toStdString();
        std::string text = FromQString(line->text());
        if (tree_.owner_.TreeRenamed(key, text)) model->setData(index, ToQString(text), Qt::DisplayRole);
    }

private:
    TourTree& tree_;
};

TourTree::TourTree(TreeOwner& owner, QWidget* parent) : QTreeWidget(parent), owner_(owner) {
    setObjectName(QStringLiteral("tvwMain"));
    setAccessibleName(QStringLiteral("Tour Manager"));
    setColumnCount(1);
    header()->hide();
    // Long names scroll sideways instead of being cut.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setIconSize(QSize(14, 14));
    // Every node is one line of the same font beside an icon of the same
    // size: the view need not measure each to lay them out.
    setUniformRowHeights(true);
    // F2 here; a click on the selected node in mouseReleaseEvent.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setItemDelegate(new NodeNameDelegate(*this));
    setExpandsOnDoubleClick(true);
    // The rename after a click on the selected node waits one double-click interval, so a double
    // click (which stops the timer) never starts it; on timeout it checks again that no rename
    // runs and that the owner allows one.
    clickRename_ = new QTimer(this);
    clickRename_->setSingleShot(true);
    connect(clickRename_, &QTimer::timeout, this, [this] {
        QTreeWidgetItem* item = currentItem();
        if (item && !isRenaming() && owner_.TreeCanRename(keyOf(item))) editItem(item, 0);
    });
    // Whatever moves the selection (keys, mouse, a screen reader) reaches
    // the owner.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { follow(itemFromIndex(current)); });
    // This also covers selections made without the current row moving; follow makes that row
    // current.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = selectedItems();
        if (!selected.isEmpty()) follow(selected.first());
    });
    // However a node is opened (its sign, the keyboard, a double click, a
    // node brought into view), its branch is filled.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { fill(itemFromIndex(index)); });
}

// quiet_ drops the echoes of the program's own changes; setting the current item under quiet_
// keeps its currentChanged from reaching the owner a second time, so the owner hears once.
void TourTree::follow(QTreeWidgetItem* item) {
    if (quiet_ || !item) return;
    if (item != currentItem()) {
        // A selection without the current row (as assistive technologies
        // make it): the keyboard goes on from the selected node.
        const QScopedValueRollback quiet(quiet_, true);
        setCurrentItem(item);
    }
    owner_.TreeSelected(keyOf(item));
}

// RevertModelCache closes the editor without calling setModelData, so the owner is not asked to
// rename.
void TourTree::abandonRename() {
    if (!isRenaming()) return;
    if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

QTreeWidgetItem* TourTree::builtNode(const std::string& key) const {
    auto it = nodes_.find(key);
    return it == nodes_.end() ? nullptr : it->second;
}

// Builds on demand: for a key "b" under "a" with no item yet, "a" is found (itself built
// recursively), and if its branch is pending it is filled, which creates "b". Empty keys and keys
// that are their own parent give null.
QTreeWidgetItem* TourTree::node(const std::string& key) {
    if (QTreeWidgetItem* item = builtNode(key)) return item;
    const std::string parent = key.empty() ? std::string() : owner_.TreeParentOf(key);
    if (parent.empty() || parent == key) return nullptr;
    QTreeWidgetItem* above = node(parent);
    // A filled parent without the key means the key is not in the tree; only an unfilled branch
    // may still hold it.
    if (!above || !pending_.contains(above)) return nullptr;
    fill(above);
    return builtNode(key);
}

bool TourTree::isPending(const std::string& key) const {
    const QTreeWidgetItem* item = builtNode(key);
    return item && pending_.contains(item);
}

// Pending items count as having children, so a double click expands them instead of going to the
// owner.
bool TourTree::hasChildNodes(const QTreeWidgetItem* item) const {
    return item && (item->childCount() > 0 || pending_.contains(item));
}

// The key is registered in nodes_ over any earlier entry, so callers remove an existing item for
// the key first.
QTreeWidgetItem* TourTree::makeItem(const TreeNode& node) {
    // Made whole before it joins the tree: no notice per detail.
    auto* item = new QTreeWidgetItem(QStringList(node.Text));
    item->setData(0, KeyRole, QString::fromStdString(node.Key));
    item->setData(0, ImageRole, node.ImageKey);
    item->setIcon(0, node.Icon);
    // Every item is editable; whether a rename may start is decided in edit() and by the click
    // timer.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (node.HasChildren) {
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        pending_.insert(item);
    }
    nodes_[node.Key] = item;
    return item;
}

// The item leaves pending_ before its children are asked for, so a re-entry through expanded or
// node() does not fill it twice. A child key already built elsewhere is removed first, keeping one
// item per key.
void TourTree::fill(QTreeWidgetItem* item) {
    if (!item || !pending_.contains(item)) return;
    const QScopedValueRollback quiet(quiet_, true);
    pending_.erase(item);
    // After filling, a branch that turned out empty loses its expand sign.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    QList<QTreeWidgetItem*> children;
    for (const TreeNode& child : owner_.TreeChildren(keyOf(item))) {
        if (isBuilt(child.Key)) removeNode(child.Key);
        children.push_back(makeItem(child));
    }
    item->addChildren(children);   // one notice for the branch
}

// Marks a branch as having no children without asking the owner for them.
void TourTree::settleEmptyBranch(const std::string& key) {
    QTreeWidgetItem* item = builtNode(key);
    if (!item || !pending_.contains(item)) return;
    pending_.erase(item);
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

std::string TourTree::keyOf(const QTreeWidgetItem* item) const {
    return item ? item->data(0, KeyRole).toString().toStdString() : std::string();
}

// May build the node first; a top-level node gives "" because its parent() is null.
std::string TourTree::parentKey(const std::string& key) {
    QTreeWidgetItem* item = node(key);
    return item ? keyOf(item->parent()) : std::string();
}

std::string TourTree::selectedKey() const { return keyOf(currentItem()); }

// Unlike builtChildKeys, this fills the branch first, so a pending node yields its real children
// and not an empty list.
std::vector<std::string> TourTree::childKeys(const std::string& key) {
    fill(node(key));
    return builtChildKeys(key);
}

std::vector<std::string> TourTree::builtChildKeys(const std::string& key) const {
    std::vector<std::string> keys;
    if (QTreeWidgetItem* item = builtNode(key)) {
        for (int i = 0; i < item->childCount(); ++i) keys.push_back(keyOf(item->child(i)));
    }
    return keys;
}

// An empty parent adds a top-level node. A before key that is not a child of that parent is
// ignored, and the node goes last.
QTreeWidgetItem* TourTree::addNode(const std::string& parent, const std::string& before, const TreeNode& node) {
    QTreeWidgetItem* parentItem = parent.empty() ? nullptr : builtNode(parent);
    // No such parent, or its branch is not filled yet: skipped.
    if (!parent.empty() && (!parentItem || pending_.contains(parentItem))) return nullptr;
    const QScopedValueRollback quiet(quiet_, true);
    // Re-adding a key replaces its old item, together with that item's subtree.
    if (isBuilt(node.Key)) removeNode(node.Key);
    QTreeWidgetItem* item = makeItem(node);
    QTreeWidgetItem* beforeItem = before.empty() ? nullptr : builtNode(before);
    if (!parentItem) {
        addTopLevelItem(item);
    } else if (beforeItem && beforeItem->parent() == parentItem) {
        parentItem->insertChild(parentItem->indexOfChild(beforeItem), item);
    } else {
        parentItem->addChild(item);
    }
    return item;
}

// The entry is erased only while it still points to this item, since a newer item may have taken
// the key.
void TourTree::forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) forget(item->child(i));
    pending_.erase(item);
    auto it = nodes_.find(keyOf(item));
    if (it != nodes_.end() && it->second == item) nodes_.erase(it);
}

// Deleting an item removes it and its children from the tree; quiet_ covers the selection moving
// off a deleted current item.
void TourTree::removeNode(const std::string& key) {
    QTreeWidgetItem* item = builtNode(key);
    if (!item) return;
    const QScopedValueRollback quiet(quiet_, true);
    forget(item);
    delete item;
}

// Only this item's key changes; its children keep theirs.
void TourTree::renameKey(const std::string& from, const std::string& to) {
    QTreeWidgetItem* item = builtNode(from);
    if (!item) return;
    nodes_.erase(from);
    item->setData(0, KeyRole, QString::fromStdString(to));
    nodes_[to] = item;
}

void TourTree::setNodeText(const std::string& key, const QString& text) {
    if (QTreeWidgetItem* item = builtNode(key)) item->setText(0, text);
}

void TourTree::setNodeImage(const std::string& key, const QString& imageKey, const QIcon& icon) {
    QTreeWidgetItem* item = builtNode(key);
    if (!item || item->data(0, ImageRole).toString() == imageKey) return;
    item->setData(0, ImageRole, imageKey);
    item->setIcon(0, icon);
}

QString TourTree::nodeImageKey(const std::string& key) {
    QTreeWidgetItem* item = node(key);
    return item ? item->data(0, ImageRole).toString() : QString();
}

// A selection made by the program: signals and quiet_ keep the owner from hearing of it, and
// auto-scroll is off so the view scrolls only once, below or when a held reveal ends.
void TourTree::selectNode(const std::string& key) {
    QTreeWidgetItem* item = node(key);
    if (!item || item == currentItem()) return;
    const QScopedValueRollback quiet(quiet_, true);
    const bool blocked = blockSignals(true);
    // Brought into view here or when a held reveal ends, not on the way.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    setCurrentItem(item);
    setAutoScroll(scrolls);
    blockSignals(blocked);
    if (revealHeld_)
        revealPending_ = true;
    else
        scrollToItem(item);
}

// While held, selections only note that a scroll is due; releasing scrolls once to the current
// item, so a run of selections ends in one scroll to the last.
void TourTree::holdReveal(bool hold) {
    revealHeld_ = hold;
    if (hold || !revealPending_) return;
    revealPending_ = false;
    if (QTreeWidgetItem* item = currentItem()) scrollToItem(item);
}

// The maps are emptied before clear() deletes the items, so no key points at a deleted item.
void TourTree::clearNodes() {
    const QScopedValueRollback quiet(quiet_, true);
    nodes_.clear();
    pending_.clear();
    clear();
}

// Only built nodes can be listed; expandNodes rebuilds each through node(), and expanding a
// pending one fills it through the expanded signal.
std::vector<std::string> TourTree::expandedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, item] : nodes_)
        if (item->isExpanded()) keys.push_back(key);
    return keys;
}

void TourTree::expandNodes(const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        if (QTreeWidgetItem* item = node(key)) item->setExpanded(true);
}

// editItem starts the edit with AllEditTriggers, so edit() does not ask the owner again.
void TourTree::startRename(const std::string& key) {
    QTreeWidgetItem* item = node(key);
    if (!item) return;
    selectNode(key);
    editItem(item, 0);
}

// pressOnSelected_ is true only for an unmodified left press on the current, selected node while
// no rename runs, the start of a rename click.
void TourTree::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    leftPressed_ = item && event->button() == Qt::LeftButton;
    pressPoint_ = event->position().toPoint();
    clickRename_->stop();
    pressOnSelected_ = leftPressed_ && event->modifiers() == Qt::NoModifier && item == currentItem() &&
                       item->isSelected() && !isRenaming();
    pressMoved_ = false;
    // The expand sign and the selection work as usual; then the owner
    // hears of the press.
    QTreeWidget::mousePressEvent(event);
    // The pressed node is made current after the base handling, whatever the button.
    if (item) {
        const bool blocked = blockSignals(true);
        setCurrentItem(item);
        blockSignals(blocked);
    }
    if (item) owner_.TreePressed(keyOf(item), event->button(), event->globalPosition().toPoint());
}

// A double click on a node without children, filled or pending, goes to the owner and skips the
// base, so it neither expands nor edits; any pending click rename is stopped.
void TourTree::mouseDoubleClickEvent(QMouseEvent* event) {
    clickRename_->stop();
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (item && !hasChildNodes(item)) {
        owner_.TreeDoubleClicked(keyOf(item));
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

void TourTree::mouseMoveEvent(QMouseEvent* event) {
    // Hover is reported only while no button is held.
    if (event->buttons() == Qt::NoButton) owner_.TreeHovered(keyOf(itemAt(event->position().toPoint())));
    const bool far = (event->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance();
    // Moving past the drag distance cancels a rename click even if the pointer comes back.
    if (far && (event->buttons() & Qt::LeftButton)) pressMoved_ = true;
    // The drag is handed to the owner once per press, because leftPressed_ is cleared; the base
    // does not see this move, so it starts no drag of its own.
    if (leftPressed_ && far && (event->buttons() & Qt::LeftButton) && !isRenaming()) {
        leftPressed_ = false;
        owner_.TreeDragStarted();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void TourTree::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Every condition must hold: the press was on the selected node, no move past the drag
    // distance, a left release near the press point and over the same node.
    const bool click = pressOnSelected_ && !pressMoved_ && event->button() == Qt::LeftButton &&
                       (at - pressPoint_).manhattanLength() < QApplication::startDragDistance() &&
                       itemAt(at) == currentItem();
    pressOnSelected_ = false;
    leftPressed_ = false;
    QTreeWidget::mouseReleaseEvent(event);
    // A second click within the interval arrives as a double click, which stops the timer.
    if (click && !isRenaming()) clickRename_->start(QApplication::doubleClickInterval());
}

// Drags are the owner's: the tree only names the node under the pointer.
void TourTree::dragEnterEvent(QDragEnterEvent* event) {
    // false marks a hover; the owner decides whether to accept the drag.
    owner_.TreeDragged(keyOf(itemAt(event->position().toPoint())), event, false);
}

void TourTree::dragMoveEvent(QDragMoveEvent* event) {
    owner_.TreeDragged(keyOf(itemAt(event->position().toPoint())), event, false);
}

void TourTree::dragLeaveEvent(QDragLeaveEvent*) { owner_.TreeDragLeft(); }

void TourTree::dropEvent(QDropEvent* event) {
    // true marks the drop itself.
    owner_.TreeDragged(keyOf(itemAt(event->position().toPoint())), event, true);
}

void TourTree::keyPressEvent(QKeyEvent* event) {
    // The base goes first, so the owner sees the selection after the key has moved it.
    QTreeWidget::keyPressEvent(event);   // moves the selection
    owner_.TreeKeyPressed(event);
}

bool TourTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Edits the user starts with F2 need the owner's consent; startRename
    // and a click on the selected node have asked already.
    if (trigger != QAbstractItemView::AllEditTriggers && !owner_.TreeCanRename(index.data(KeyRole).toString().toStdString()))
        return false;
    // With consent given, the base still checks the trigger against the edit triggers, where only
    // F2 is set.
    return QTreeWidget::edit(index, trigger, event);
}

}  // namespace roamlet
