// Drags between the Tour Manager and the map as a user makes them: the X
// pointer is pressed on an item, moved in small steps and released, while
// QDrag runs its own event loop on the xcb platform. The steps run on a
// timer, so they go on inside that loop.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWindow>
#include <functional>
#include <vector>

#include "model/item_keys.h"
#include "ui/drag_test_tour.h"
#include "ui/ui_test_support.h"
#include "x_pointer.h"

namespace roamlet::test {
namespace {

// Pointer steps, each tried every few milliseconds until it reports done.
class PointerScript {
public:
    PointerScript(XPointer& pointer, QPoint start) : pointer_(pointer), at_(start) {}

    // Moves there in steps of a few pixels, as a hand does.
    PointerScript& MoveTo(QPoint to) {
        const QPoint from = at_;
        const int steps = std::max(4, (to - from).manhattanLength() / 12);
        for (int i = 1; i <= steps; ++i) {
            const QPoint p = from + (to - from) * i / steps;
            steps_.push_back([this, p] {
                pointer_.MoveTo(p);
                return true;
            });
        }
        at_ = to;
        return *this;
    }
    PointerScript& Press() { return Button(true); }
    PointerScript& Release() { return Button(false); }
    PointerScript& Pause(int ms) {
        auto clock = std::make_shared<QElapsedTimer>();
        steps_.push_back([clock, ms] {
            if (!clock->isValid()) clock->start();
            return clock->elapsed() >= ms;
        });
        return *this;
    }
    // Waits until the condition holds (at most three seconds, then goes on).
    PointerScript& WaitUntil(std::function<bool()> condition) {
        auto clock = std::make_shared<QElapsedTimer>();
        steps_.push_back([clock, condition = std::move(condition)] {
            if (!clock->isValid()) clock->start();
            return condition() || clock->elapsed() > 3000;
        });
        return *this;
    }
    // Runs the steps, one a tick, so that the program sees each event on
    // its own; true when all were run within half a minute.
    bool Run() {
        QEventLoop loop;
        QTimer timer;
        size_t next = 0;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (next < steps_.size() && steps_[next]()) ++next;
            if (next == steps_.size()) loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        timer.start(15);
        loop.exec();
        const bool all = next == steps_.size();
        steps_.clear();
        return all;
    }

private:
    PointerScript& Button(bool down) {
        steps_.push_back([this, down] {
            pointer_.Button(down);
            return true;
        });
        return *this;
    }

    XPointer& pointer_;
    QPoint at_;
    std::vector<std::function<bool()>> steps_;
};

class RealDrag : public WindowTest {
protected:
    static constexpr QPoint Away{1200, 850};   // a point beside the window
    TempFolder folder;
    XPointer pointer;

    void SetUp() override {
        WindowTest::SetUp();
        if (QGuiApplication::platformName() != QStringLiteral("xcb") || !pointer.usable())
            GTEST_SKIP() << "needs an X server with XTEST (the xcb platform)";
        Start();
        NewTour();
        BuildDragTour(*window, folder.path() + "/ground.bmp");
        host.boxes.clear();
        window->setGeometry(40, 40, 1000, 700);
        window->show();
        window->raise();
        window->activateWindow();
        ASSERT_TRUE(WaitFor([this] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
        // The pointer starts away from the window.
        pointer.MoveTo(Away);
        Settle();
    }

    static bool WaitFor(const std::function<bool()>& condition, int ms = 3000) {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > ms) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    static void Settle(int ms = 150) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    TourTree& tree() { return *window->tree(); }
    // Where a node's label is, on the screen.
    QPoint Node(const std::string& key) {
        QTreeWidgetItem* item = tree().node(key);
        EXPECT_NE(item, nullptr) << key;
        if (!item) return {};
        const QRect rect = tree().visualItemRect(item);
        return tree().viewport()->mapToGlobal(QPoint(rect.left() + 30, rect.center().y()));
    }
    // Where a point of the map (in per cent) is, on the screen.
    QPoint MapPlace(double x, double y) {
        const MapPoint p = PercentToMap(window->mapView()->layout(), x, y);
        return window->mapView()->mapToGlobal(QPoint(p.X, p.Y));
    }
    std::string Status() { return window->statusPanel(1)->text().toStdString(); }
    void ShowNode(const std::string& key) {
        tree().scrollToItem(tree().node(key));
        Settle();
    }

    // Comes from `start`, presses at `from`, drags to `to` and releases
    // once the status line says what the drop would do; the status seen
    // then is returned.
    std::string Drag(QPoint from, QPoint to, const std::string& expected, QPoint start = Away) {
        PointerScript script(pointer, start);
        script.MoveTo(from).Pause(100).Press().Pause(100);
        script.MoveTo(from + QPoint(6, 6)).MoveTo(to).WaitUntil([&] { return Status().rfind(expected, 0) == 0; });
        std::string seen;
        script.WaitUntil([&] {
            seen = Status();
            return true;
        });
        script.Release().Pause(100).MoveTo(Away).Pause(100);
        EXPECT_TRUE(script.Run());
        Settle();
        return seen;
    }
};

TEST_F(RealDrag, ARowDraggedOntoTheMapMovesItsLocation) {
    tree().node("V01")->setExpanded(true);
    ShowNode("c01");
    const std::string seen = Drag(Node("c01"), MapPlace(30, 30), "Moving (50.0, 50.0) to (");
    EXPECT_EQ(seen.rfind("Moving (50.0, 50.0) to (", 0), 0u) << seen;
    EXPECT_NEAR(tour().Location(1).X, 30, 2);
    EXPECT_NEAR(tour().Location(1).Y, 30, 2);
    EXPECT_EQ(window->session().document.UndoName(), "Move location");
}

// A press and move on the selected row is a drag, never a rename: whether
// the row was selected long before, or just clicked (a click on the
// selected row asks for a rename once no double click follows).
TEST_F(RealDrag, TheSelectedRowDraggedOntoALevelMovesItThereAndIsNotRenamed) {
    for (const bool clickedJustBefore : {false, true}) {
        SCOPED_TRACE(clickedJustBefore ? "clicked just before" : "selected before");
        tree().node("V01")->setExpanded(true);
        window->SelectItem("c02", false);
        ShowNode("c02");
        QPoint start = Away;
        if (clickedJustBefore) {
            start = Node("c02") + QPoint(20, 0);
            PointerScript click(pointer, Away);
            ASSERT_TRUE(click.MoveTo(start).Pause(50).Press().Pause(50).Release().Run());
        }
        const std::string seen = Drag(Node("c02"), Node("V02"), "Move East to this level.", start);
        EXPECT_EQ(seen, "Move East to this level.");
        EXPECT_EQ(tour().Location(2).Level, 2);
        EXPECT_EQ(window->session().document.UndoName(), "Move location");
        Settle(QApplication::doubleClickInterval() + 300);
        EXPECT_FALSE(tree().isRenaming());
        window->session().document.Undo();
        ASSERT_EQ(tour().Location(2).Level, 1);
    }
}

TEST_F(RealDrag, AMarkerDraggedOntoALevelNodeMovesItsLocationThereAsOneStep) {
    // Ground is closed: pressing Centre's marker selects it, and opening
    // Ground to show it would move Upper away from under the pointer.
    tree().node("V01")->setExpanded(false);
    ShowNode("V02");
    const QPoint upper = Node("V02");
    const std::string seen = Drag(MapPlace(50, 50), upper, "Move Centre to this level.");
    EXPECT_EQ(seen, "Move Centre to this level.");
    EXPECT_EQ(tour().Location(1).Level, 2);
    EXPECT_EQ(window->session().document.UndoName(), "Move location");
    window->session().document.Undo();
    EXPECT_EQ(tour().Location(1).Level, 1);
}

TEST_F(RealDrag, AMarkerDraggedOntoALinkIncludesTheLinkOnItsPage) {
    const std::string links = tree().parentKey("L01");
    tree().node(links)->setExpanded(true);
    ShowNode("L01");
    const QPoint web = Node("L01");
    const std::string seen = Drag(MapPlace(50, 50), web, "Include the link on this location.");
    EXPECT_EQ(seen, "Include the link on this location.");
    EXPECT_EQ(tour().Link(1).Pages, "Centre");
}

TEST_F(RealDrag, AClickWithoutMovementOnTheSelectedRowRenamesIt) {
    tree().node("V01")->setExpanded(true);
    ShowNode("c02");
    PointerScript script(pointer, Away);
    script.MoveTo(Node("c02")).Pause(50).Press().Pause(50).Release();
    script.Pause(QApplication::doubleClickInterval() + 200).Press().Pause(50).Release();
    script.WaitUntil([this] { return tree().isRenaming(); });
    ASSERT_TRUE(script.Run());
    ASSERT_TRUE(tree().isRenaming());
    // Escape ends the rename, the name unchanged.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &escape);
    Settle();
    EXPECT_FALSE(tree().isRenaming());
    EXPECT_EQ(tour().Location(2).Name, "East");
}

}  // namespace
}  // namespace roamlet::test
