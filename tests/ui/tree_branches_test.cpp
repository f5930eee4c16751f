// The Tour Manager fills a branch when it is first opened or looked into:
// edits made while some branches are not filled yet, undone and made
// again, leave the tree as the tour has it and the selection where it was.
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidgetItem>
#include <functional>

#include "app/document/item_commands.h"
#include "model/item_keys.h"
#include "model/tour_change.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/tour_tree.h"
#include "ui/main/tree_nodes.h"
#include "ui/platform/modal_answer.h"
#include "three_levels_tour.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

// Levels P, Q and R with two locations each (c01 P1 ... c06 R2) and two
// shops (b01, b02), both of one kind.
class TreeBranches : public ThreeLevelsTest {
protected:
    void SetUp() override {
        ThreeLevelsTest::SetUp();
        for (const char* shop : {"Baker", "Grocer"}) {
            int type = 3;
            ASSERT_TRUE(AddItem(window->session(), "b"_node, shop, AddProgrammatic, type));
        }
        host.boxes.clear();
    }

    TourTree& tree() { return *window->tree(); }

    // What the author finds: the tree made afresh, the level P opened and
    // a scene of R1 selected (which fills R's branch and R1's), Q's branch
    // and the businesses' not filled.
    void Reopen() {
        window->BuildTree();
        window->ForgetSelection();
        tree().node("V01")->setExpanded(true);
        for (int n = 1; n <= tour().LocationCount(); ++n)
            if (tour().Location(n).Name == "R1") window->SelectItem(NodeKey({NodeKind::Scene, 1, n}), false);
    }

    // Where the nodes made differ from the tour: each shows the tour's
    // text and picture and whether it can be opened; a filled branch holds
    // the tour's nodes in the tour's order. `fill` opens every branch.
    std::vector<std::string> Mismatches(bool fill) {
        std::vector<std::string> wrong;
        std::function<void(const std::string&)> visit = [&](const std::string& key) {
            QTreeWidgetItem* item = tree().builtNode(key);
            if (!item) return;
            auto expect = [&](bool right, const std::string& what) {
                if (!right) wrong.push_back(key + ": " + what);
            };
            const std::vector<std::string> children = NodeChildren(tour(), key);
            expect(item->text(0) == ToQString(NodeText(tour(), key)), "text " + item->text(0).toStdString());
            expect(tree().nodeImageKey(key).toStdString() == NodeImageKey(tour(), key, false), "picture");
            expect(tree().hasChildNodes(item) == !children.empty(), "whether it opens");
            if (fill) tree().childKeys(key);
            if (tree().isPending(key)) return;
            expect(tree().builtChildKeys(key) == children, "children");
            for (const std::string& child : children) visit(child);
        };
        visit("*");
        return wrong;
    }

    // The selection is the scene of R1 it was, in the tree as in the window.
    void ExpectSelectionKept(const std::string& where) {
        const std::string key = window->SelectedKey();
        EXPECT_EQ(tree().selectedKey(), key) << where;
        ASSERT_EQ(key.substr(0, 2), "S1") << where;
        EXPECT_EQ(tour().Location(KeyLocation(key)).Name, "R1") << where;
    }

    void Move(int location, int level) {
        window->session().document.Edit("Move", EditScope::Item(Collection::Locations, location),
                                        [=](Tour& t, ItemMoves&) { t.Location(location).Level = level; });
    }
};

TEST_F(TreeBranches, EditsUndoAndRedoShowTheTourInBranchesFilledOrNot) {
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"P1 moves to Q, not filled", [&] { Move(1, 2); }},
        {"Q1 moves to P, filled", [&] { Move(3, 1); }},
        {"Q2 moves to R, filled by the selection", [&] { Move(4, 3); }},
        {"R2 moves to Q", [&] { Move(6, 2); }},
        {"Q2 is renamed",
         [&] {
             std::string name = "Quay";
             ASSERT_TRUE(window->RenameItem("c04", name, 0));
         }},
        {"a location is added to Q",
         [&] {
             int level = 2;
             ASSERT_TRUE(AddItem(window->session(), "c"_node, "Q3", AddProgrammatic, level));
         }},
        {"Q1 is removed",
         [&] {
             host.answers.push_back(AnswerYes);
             ASSERT_TRUE(window->RemoveItem("c03", 0));
         }},
        {"a shop changes its kind",
         [&] {
             window->session().document.Edit("Kind", EditScope::Item(Collection::Businesses, 2),
                                             [](Tour& t, ItemMoves&) { t.Business(2).BusinessType = 1; });
         }},
        {"both shops change their kind, emptying theirs",
         [&] {
             window->session().document.Edit(
                 "Kind", EditScope::Item(Collection::Businesses, 1).AddItem(Collection::Businesses, 2),
                 [](Tour& t, ItemMoves&) {
                     for (TourBusiness& b : t.Businesses) b.BusinessType = 5;
                 });
         }},
        {"Q1 and Q2 move to P, emptying Q",
         [&] {
             window->session().document.Edit(
                 "Move", EditScope::Item(Collection::Locations, 3).AddItem(Collection::Locations, 4),
                 [](Tour& t, ItemMoves&) { t.Location(3).Level = t.Location(4).Level = 1; });
         }},
    };
    for (const Case& c : cases) {
        Reopen();
        ASSERT_TRUE(tree().isPending("V02")) << c.what;
        ASSERT_FALSE(tree().isBuilt("b01")) << c.what;
        c.edit();
        EXPECT_EQ(Mismatches(false), std::vector<std::string>()) << c.what;
        ExpectSelectionKept(c.what);

        Reopen();
        Trigger("mnuEditUndo");
        EXPECT_EQ(Mismatches(false), std::vector<std::string>()) << c.what << ", undone";
        ExpectSelectionKept(std::string(c.what) + ", undone");
        EXPECT_EQ(Mismatches(true), std::vector<std::string>()) << c.what << ", undone, every branch";

        Reopen();
        Trigger("mnuEditRedo");
        EXPECT_EQ(Mismatches(false), std::vector<std::string>()) << c.what << ", made again";
        ExpectSelectionKept(std::string(c.what) + ", made again");
        EXPECT_EQ(Mismatches(true), std::vector<std::string>()) << c.what << ", made again, every branch";
        Trigger("mnuEditUndo");
    }
}

// A node not filled opens and is walked through like any other: with the
// keyboard, and by a double click, which opens it rather than its editor.
TEST_F(TreeBranches, ABranchNotFilledOpensFromTheKeyboardAndByDoubleClick) {
    Reopen();
    window->SelectItem("V02", false);
    ASSERT_TRUE(tree().isPending("V02"));
    tree().setFocus(Qt::OtherFocusReason);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&tree(), &right);
    EXPECT_TRUE(tree().node("V02")->isExpanded());
    EXPECT_EQ(tree().builtChildKeys("V02"), (std::vector<std::string>{"M02", "R02", "c03", "c04"}));
    for (const char* expected : {"M02", "R02", "c03"}) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&tree(), &down);
        EXPECT_EQ(window->SelectedKey(), expected);
    }

    ASSERT_TRUE(tree().isPending("c03"));
    tree().scrollToItem(tree().node("c03"));
    const QPoint at = tree().visualItemRect(tree().node("c03")).center();
    bool editorOpened = false;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            editorOpened = true;
            modal->close();
        }
    });
    closer.start();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
        QMouseEvent click(type, at, tree().viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree().viewport(), &click);
    }
    closer.stop();
    EXPECT_FALSE(editorOpened);
    EXPECT_TRUE(tree().node("c03")->isExpanded());
    EXPECT_EQ(tree().builtChildKeys("c03"), NodeChildren(tour(), "c03"));
}

}  // namespace
}  // namespace roamlet::test
