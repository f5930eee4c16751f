// The Tour Manager tree: one node per ItemKey, found by its key. It keeps
// the nodes and hands the mouse, keyboard and label edits to its owner.
//
// A branch is filled when it is first opened or one of its nodes is looked
// for: a tour at every limit has tens of thousands of nodes, of which an
// author sees a few. Until then the node shows that it can be opened.
#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace roamlet {

// What a node shows, and whether nodes hang below it.
struct TreeNode {
    std::string Key;
    QString Text;
    QString ImageKey;
    QIcon Icon;
    bool HasChildren = false;
};

// What the tree asks of the window.
class TreeOwner {
public:
    virtual ~TreeOwner() = default;
    virtual void TreePressed(const std::string& key, Qt::MouseButton button, const QPoint& globalPos) = 0;
    // The tree's current or selected node changed (the mouse, the keyboard,
    // an assistive technology), not through selectNode.
    virtual void TreeSelected(const std::string& key) = 0;
    virtual void TreeDoubleClicked(const std::string& key) = 0;
    virtual void TreeKeyPressed(QKeyEvent* event) = 0;
    // Pointer over a node ("" for none) without a button held.
    virtual void TreeHovered(const std::string& key) = 0;
    // Whether the label of the key may be edited.
    virtual bool TreeCanRename(const std::string& key) = 0;
    // An edit ended: true keeps the text (as tidied by the owner).
    virtual bool TreeRenamed(const std::string& key, std::string& text) = 0;
    // The pointer moved far enough with the left button held: drag the
    // selected node.
    virtual void TreeDragStarted() = 0;
    // Something dragged over the node of `key` ("" for none), or dropped
    // there; the owner accepts or ignores the event.
    virtual void TreeDragged(const std::string& key, QDropEvent* event, bool drop) = 0;
    virtual void TreeDragLeft() = 0;
    // The nodes below a node, in order, when its branch is filled.
    virtual std::vector<TreeNode> TreeChildren(const std::string& key) = 0;
    // The key of the node a node hangs from ("" for the root or none).
    virtual std::string TreeParentOf(const std::string& key) = 0;
};

class TourTree : public QTreeWidget {
    Q_OBJECT
public:
    TourTree(TreeOwner& owner, QWidget* parent = nullptr);
    // Gives up a rename still open, its text untaken (the owner calls it
    // when it goes away, before the editor's leaving could reach it).
    void abandonRename();

    // The node of a key, filling the branches on its way when they are not
    // yet (nullptr when the tour has no such node).
    QTreeWidgetItem* node(const std::string& key);
    bool hasNode(const std::string& key) { return node(key) != nullptr; }
    // The node of a key if it is made already: a node not made yet is made
    // afresh from the tour when its branch is filled.
    QTreeWidgetItem* builtNode(const std::string& key) const;
    bool isBuilt(const std::string& key) const { return builtNode(key) != nullptr; }
    // True while the node's branch is not filled.
    bool isPending(const std::string& key) const;
    std::string keyOf(const QTreeWidgetItem* item) const;
    std::string parentKey(const std::string& key);
    // The selected node's key ("" when none).
    std::string selectedKey() const;
    // The keys of a node's children, in order (the branch is filled).
    std::vector<std::string> childKeys(const std::string& key);
    // The keys of the children made so far.
    std::vector<std::string> builtChildKeys(const std::string& key) const;
    // Whether the node can be opened, filled or not.
    bool hasChildNodes(const QTreeWidgetItem* item) const;

    // Adds a node: as the root (no parent), before `before` when it is
    // given and exists, else as the parent's last child. Below a branch not
    // filled yet nothing is added (nullptr): the node comes with the branch.
    QTreeWidgetItem* addNode(const std::string& parent, const std::string& before, const TreeNode& node);
    // A branch not filled that has nothing to show any more: it is shown
    // as a node that cannot be opened.
    void settleEmptyBranch(const std::string& key);
    void removeNode(const std::string& key);   // with its subtree
    void renameKey(const std::string& from, const std::string& to);
    void setNodeText(const std::string& key, const QString& text);
    void setNodeImage(const std::string& key, const QString& imageKey, const QIcon& icon);
    QString nodeImageKey(const std::string& key);
    void selectNode(const std::string& key);
    void clearNodes();
    // The keys of the expanded nodes, and expanding the nodes of a list
    // that exist.
    std::vector<std::string> expandedKeys() const;
    void expandNodes(const std::vector<std::string>& keys);
    // Starts the in-place edit of a node's label.
    void startRename(const std::string& key);
    bool isRenaming() const { return state() == EditingState; }
    // While a press that may become a drag is held (on the map), a node
    // selected is not brought into view: expanding its parents or scrolling
    // would move the nodes away from under the pointer on its way here. The
    // node is shown when the hold ends.
    void holdReveal(bool hold);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class NodeNameDelegate;
    void forget(QTreeWidgetItem* item);
    QTreeWidgetItem* makeItem(const TreeNode& node);
    // Adds the children of a node whose branch is not filled yet.
    void fill(QTreeWidgetItem* item);
    // The selection model's current or selected item changed.
    void follow(QTreeWidgetItem* item);

    TreeOwner& owner_;
    QPoint pressPoint_;
    bool leftPressed_ = false;
    bool quiet_ = false;   // the nodes or selection are changed by the owner
    // A click without movement on the node already selected renames it,
    // once the time for a double click has passed; a press that moves is a
    // drag, never a rename.
    bool pressOnSelected_ = false;
    bool pressMoved_ = false;
    class QTimer* clickRename_ = nullptr;
    bool revealHeld_ = false;
    bool revealPending_ = false;
    std::unordered_map<std::string, QTreeWidgetItem*> nodes_;
    std::unordered_set<const QTreeWidgetItem*> pending_;   // branches not filled
};

}  // namespace roamlet
