// Drag and drop in the window: drag events on the tree, the map, the level
// list and the other controls, the status texts and drag icons while
// hovering, the drag marks on the map, and files from the file manager.
#include <QDir>
#include <QDragMoveEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTreeWidgetItem>
#include <QUrl>
#include <QWindow>
#include <memory>

#include "model/item_keys.h"
#include "ui/dialogs/item_drag_data.h"
#include "ui/dialogs/panorama_dialog.h"
#include "ui/dialogs/photo_import_dialog.h"
#include "drag_test_tour.h"
#include "photos/panorama_fixture.h"
#include "ui_test_support.h"

namespace roamlet::test {
namespace {

// The drag tour (drag_test_tour.h) in a window of 900 x 700.
class DragDropTest : public WindowTest {
protected:
    // Holds the map pictures and the files dragged in from outside.
    TempFolder folder;

    // Boxes shown while the tour was built are cleared, so tests that read host.boxes see only
    // their own.
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        window->resize(900, 700);
        NewTour();
        BuildDragTour(*window, folder.path() + "/ground.bmp");
        host.boxes.clear();
    }

    MapView& map() { return *window->mapView(); }
    // Turns a percentage of the map picture into a pixel in the map view, through the view's
    // current layout.
    QPoint PointOf(double x, double y) {
        const MapPoint p = PercentToMap(map().layout(), x, y);
        return {p.X, p.Y};
    }
    // The item is scrolled into view first, so its rect is on screen. The point is in viewport
    // coordinates, so callers pass the tree's viewport as the control.
    QPoint NodeCentre(const std::string& key) {
        QTreeWidgetItem* item = window->tree()->node(key);
        window->tree()->scrollToItem(item);
        return window->tree()->visualItemRect(item).center();
    }
    std::string Status() { return window->statusPanel(1)->text().toStdString(); }

    // Moves a drag of the data over a control (or drops it there) as the
    // system does, through the window, which finds the control that takes
    // drops under the point. Returns whether the control took it.
    bool Drag(QWidget* control, QPoint at, QMimeData* data, bool drop = false) {
        // The events only point at the data, so Drag owns it and frees it when it returns.
        std::unique_ptr<QMimeData> owned(data);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QWindow* handle = window->windowHandle();
        // The events go to the window's QWindow, so the control's point is mapped into window
        // coordinates.
        const QPoint p = control->mapTo(window.get(), at);
        // Ends any hover left by an earlier call, so each call starts a fresh drag.
        LeaveWindow();
        QDragEnterEvent enter(p, actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &enter);
        // The system follows the entry with a move at once; its answer counts.
        QDragMoveEvent move(p, actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        if (!drop) return move.isAccepted();
        // The button is already released when the drop comes, hence NoButton.
        QDropEvent event(QPointF(p), actions, data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
        return event.isAccepted();
    }
    void LeaveWindow() {
        QDragLeaveEvent leave;
        QApplication::sendEvent(window->windowHandle(), &leave);
    }
    // The default slot of -1 drags the whole item. A slot number drags one of its scene buttons.
    QMimeData* Item(const char* key, int slot = -1) { return ItemDragData({NodeOfKey(key), slot}); }
    // Carries one local file URL, the way a file manager does.
    QMimeData* File(const std::string& path) {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        return data;
    }
};

TEST_F(DragDropTest, ALocationDraggedOnTheMapShowsWhereItWouldLand) {
    ASSERT_TRUE(map().hasMap());
    // There must be at least 20 pixels of view to the right of the picture for the refused case
    // below.
    ASSERT_GT(map().width(), PointOf(100, 50).x() + 20);
    const QPoint at = PointOf(25.3, 40.1);
    EXPECT_TRUE(Drag(&map(), at, Item("c01")));
    // rfind with position 0 checks for a prefix, because the text after "to (" depends on the
    // pointer.
    EXPECT_EQ(Status().rfind("Moving (50.0, 50.0) to (", 0), 0u) << Status();
    EXPECT_EQ(window->dragIcon(), "'move");
    // The expected mark goes through the same round trip as the window: pixel to percent, snapped
    // with the tour's settings, then back to pixels.
    const MapPercent snapped = SnapPoint(tour().Settings, MapToPercent(map().layout(), at.x(), at.y()));
    ASSERT_TRUE(map().landingMark().has_value());
    EXPECT_EQ(*map().landingMark(), PercentToMap(map().layout(), snapped.X, snapped.Y));

    // Beyond the picture's right edge: refused, no mark.
    EXPECT_FALSE(Drag(&map(), PointOf(100, 50) + QPoint(20, 0), Item("c01")));
    EXPECT_EQ(window->dragIcon(), "'nodrop");
    EXPECT_EQ(Status(), "");
    EXPECT_FALSE(map().landingMark().has_value());

    // The drop on East's marker moves Centre there and takes the mark away.
    Drag(&map(), PointOf(70, 50), Item("c01"));
    EXPECT_TRUE(Drag(&map(), PointOf(70, 50), Item("c01"), true));
    EXPECT_FALSE(map().landingMark().has_value());
    EXPECT_NEAR(tour().Location(1).X, 70, 1);
    // The status still shows the move text after the drop.
    EXPECT_EQ(Status().rfind("Moving (50.0, 50.0) to (", 0), 0u);
    // The last undo step is the location's move.
    EXPECT_EQ(window->session().document.UndoName(), "Move location");
}

// A control that refused a drag's entry would hear nothing of its moves: a
// drag entering the map beside the picture, or the tree over the node it
// came from, is followed on to where it can land.
TEST_F(DragDropTest, ADragEnteringWhereItIsRefusedIsFollowedToWhereItLands) {
    struct Case {
        QWidget* control;
        QPoint refused, taken;
        const char* status;
    };
    // Each case pairs a point that is refused on entry with a point on the same control that takes
    // the drag.
    const Case cases[] = {
        {&map(), PointOf(100, 50) + QPoint(20, 0), PointOf(30, 30), "Moving (50.0, 50.0) to ("},
        {window->tree()->viewport(), NodeCentre("c01"), NodeCentre("V02"), "Move Centre to this level."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Clears the previous case's hover before a new entry.
        LeaveWindow();
        std::unique_ptr<QMimeData> data(Item("c01"));
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QWindow* handle = window->windowHandle();
        const QPoint refused = c.control->mapTo(window.get(), c.refused);
        QDragEnterEvent enter(refused, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &enter);
        QDragMoveEvent there(refused, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &there);
        EXPECT_FALSE(there.isAccepted());
        // No new entry event is sent: the window has to pass this move on even though the entry
        // was refused.
        QDragMoveEvent on(c.control->mapTo(window.get(), c.taken), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &on);
        EXPECT_TRUE(on.isAccepted());
        EXPECT_EQ(Status().rfind(c.status, 0), 0u) << Status();
    }
    LeaveWindow();
}

TEST_F(DragDropTest, TheTreeTakesItemsOnTheNodeUnderThePointer) {
    QWidget* viewport = window->tree()->viewport();
    // Link Web dragged onto Centre's node offers to include the link on that location.
    EXPECT_TRUE(Drag(viewport, NodeCentre("c01"), Item("L01")));
    EXPECT_EQ(Status(), "Include the link on this location.");
    EXPECT_EQ(window->dragIcon(), "'drag");
    EXPECT_TRUE(Drag(viewport, NodeCentre("c01"), Item("L01"), true));
    // The drop adds Centre to the link's pages.
    EXPECT_EQ(tour().Link(1).Pages, "Centre");

    // Again: told, nothing added.
    Drag(viewport, NodeCentre("c01"), Item("L01"), true);
    ASSERT_FALSE(host.boxes.empty());
    EXPECT_EQ(host.lastBox().prompt, "This link is already included on this page.");

    EXPECT_TRUE(Drag(viewport, NodeCentre("V02"), Item("c02")));
    EXPECT_EQ(Status(), "Move East to this level.");
    // East is already on Ground (V01), so moving it there is refused.
    EXPECT_FALSE(Drag(viewport, NodeCentre("V01"), Item("c02")));
    EXPECT_EQ(window->dragIcon(), "'nodrop");
    EXPECT_EQ(Status(), "");
}

TEST_F(DragDropTest, TheLevelListStandsForTheCurrentLevel) {
    // Upper becomes the current level, so the level list stands for V02.
    window->SelectItem("V02", true);
    EXPECT_TRUE(Drag(window->levelList(), {5, 5}, Item("c01")));
    EXPECT_EQ(Status(), "Move Centre to this level.");
    EXPECT_TRUE(Drag(window->levelList(), {5, 5}, Item("c01"), true));
    // Centre moves to level 2, and the selection stays on Upper.
    EXPECT_EQ(tour().Location(1).Level, 2);
    EXPECT_EQ(window->SelectedKey(), "V02");
}

TEST_F(DragDropTest, ASceneButtonDraggedAcrossTheMapDrawsItsLine) {
    // Selecting Centre's north scene draws its buttons on the map, and the drag starts from its
    // right-hand button.
    window->SelectItem("S01", false);
    ASSERT_TRUE(map().buttons().Drawn);
    const QPoint pointer = PointOf(90, 90);
    // At 90, 90 there is no location, so the drag offers to disconnect.
    EXPECT_TRUE(Drag(&map(), pointer, Item("S01", SlotRight)));
    EXPECT_EQ(Status(), "Disconnect this location.");
    ASSERT_TRUE(map().connectionLine().has_value());
    // The line runs from the dragged button's start to the pointer.
    EXPECT_EQ(map().connectionLine()->first, map().buttons().Start[SlotRight]);
    EXPECT_EQ(map().connectionLine()->second, (MapPoint{pointer.x(), pointer.y()}));

    // Over East's marker the connection moves to East.
    EXPECT_TRUE(Drag(&map(), PointOf(70, 50), Item("S01", SlotRight)));
    EXPECT_EQ(Status(), "Move connection to East (decide scene automatically)");

    // Leaving the map takes the line away; a drop there sets the button.
    LeaveWindow();
    EXPECT_FALSE(map().connectionLine().has_value());
    EXPECT_TRUE(Drag(&map(), PointOf(70, 50), Item("S01", SlotRight), true));
    // The drop writes the test's expected value into Centre's north scene, in the right-hand slot.
    EXPECT_EQ(tour().Location(1).Scenes[North].SceneConnection[SlotRight], 29);
    EXPECT_FALSE(map().connectionLine().has_value());
}

TEST_F(DragDropTest, OtherControlsRefuseAndADropThereOnlyHidesTheMarks) {
    // Leaves a landing mark from a hover on the map, so the refusal below can be seen to clear it.
    Drag(&map(), PointOf(30, 30), Item("c01"));
    ASSERT_TRUE(map().landingMark().has_value());
    EXPECT_FALSE(Drag(window->statusLine(), {5, 5}, Item("c01")));
    EXPECT_EQ(window->dragIcon(), "'nodrop");
    EXPECT_EQ(Status(), "");
    // The drop is refused, yet it removes the mark, and Centre stays at 50.
    EXPECT_FALSE(Drag(window->statusLine(), {5, 5}, Item("c01"), true));
    EXPECT_FALSE(map().landingMark().has_value());
    EXPECT_FLOAT_EQ(tour().Location(1).X, 50);
    // The last step is still the link added while the tour was built.
    EXPECT_EQ(window->session().document.UndoName(), "Add link");
}

TEST_F(DragDropTest, APictureFromTheFileManagerBecomesTheLevelsMap) {
    const std::string other = folder.path() + "/other.bmp";
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(QString::fromStdString(other)));
    const std::string text = folder.path() + "/notes.txt";
    // An empty text file, not a picture.
    QFile(QString::fromStdString(text)).open(QIODevice::WriteOnly);

    // A text file is refused on the map, and a picture is refused on a tree node.
    EXPECT_FALSE(Drag(&map(), {5, 5}, File(text)));
    EXPECT_FALSE(Drag(window->tree()->viewport(), NodeCentre("c01"), File(other)));
    EXPECT_TRUE(Drag(&map(), {5, 5}, File(other)));
    EXPECT_TRUE(Drag(&map(), {5, 5}, File(other), true));
    // Lets queued work that follows the drop run before the map is checked.
    QApplication::processEvents();
    // Only the last nine characters, the file name, are compared because the folder path differs
    // from run to run.
    EXPECT_EQ(tour().Level(1).Map.substr(tour().Level(1).Map.size() - 9), "other.bmp");
    EXPECT_EQ(window->session().document.UndoName(), "Change map");
    // The view now shows the 40-pixel-wide picture.
    EXPECT_EQ(map().picture().width(), 40);
}

// A 360-degree photograph dropped on a location (its marker or its node)
// opens the panorama dialog for it; an ordinary photograph, and the
// panorama beside the markers, still become the level's map.
TEST_F(DragDropTest, A360DegreePhotographDroppedOnALocationOpensThePanoramaDialog) {
    const std::string pano = folder.path() + "/pano.jpg";
    // The first picture is the one the test treats as a 360-degree photograph; the second is an
    // ordinary photograph.
    WritePanorama(pano, 720, 360, 0);
    const std::string photo = folder.path() + "/photo.jpg";
    WritePanorama(photo, 400, 300, 0);
    tour().TourPath = folder.path() + "/drag.vtr";
    // The status line shows Unicode.
    const char* const panoramaStatus = "Make the scenes of this location from this 360° photograph.";

    // An ordinary photograph on East's marker, and the panorama away from any marker, both offer
    // to become the map.
    EXPECT_TRUE(Drag(&map(), PointOf(70, 50), File(photo)));
    EXPECT_EQ(Status(), "Use this picture as the map of this level.");
    EXPECT_TRUE(Drag(&map(), PointOf(20, 80), File(pano)));
    EXPECT_EQ(Status(), "Use this picture as the map of this level.");
    // An ordinary photograph on a location's tree node is refused.
    EXPECT_FALSE(Drag(window->tree()->viewport(), NodeCentre("c01"), File(photo)));

    struct Case {
        QWidget* control;
        QPoint at;
        const char* title;   // of the location
    };
    const Case cases[] = {
        {&map(), PointOf(70, 50), "East"},
        {window->tree()->viewport(), NodeCentre("c01"), "Centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_TRUE(Drag(c.control, c.at, File(pano)));
        EXPECT_EQ(Status(), panoramaStatus);
        QString intro;
        // Reads the intro of the panorama dialog and closes any modal, so the drop can return.
        WhenModalShows([&](QWidget* modal) {
            if (qobject_cast<PanoramaDialog*>(modal))
                for (QLabel* label : modal->findChildren<QLabel*>())
                    if (label->text().startsWith("Eight scenes")) intro = label->text();
            modal->close();
        });
        EXPECT_TRUE(Drag(c.control, c.at, File(pano), true));
        QApplication::processEvents();
        // The intro names the location that was dropped on.
        EXPECT_TRUE(intro.contains(QString::fromLatin1(c.title))) << intro.toStdString();
    }
    // The map is still ground.bmp, so no panorama drop replaced it.
    EXPECT_EQ(tour().Level(1).Map.substr(tour().Level(1).Map.size() - 10), "ground.bmp");
}

TEST_F(DragDropTest, AFolderDroppedOnTheMapImportsItsPhotographsTakenThere) {
    const std::string photos = folder.path() + "/Photos";
    // The folder is left empty, so the dialog finds no photographs.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(photos)));
    EXPECT_TRUE(Drag(&map(), PointOf(30, 40), File(photos)));
    EXPECT_EQ(Status(), "Import the photographs in this folder.");
    // Elsewhere than on the map a folder is refused.
    EXPECT_FALSE(Drag(window->statusLine(), {5, 5}, File(photos)));

    QString folderShown, summary;
    double x = 0, y = 0;
    // Copies what the import dialog shows, then closes it so the drop returns.
    WhenModalShows([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<PhotoImportDialog*>(modal)) {
            folderShown = dialog->folderBox()->text();
            summary = dialog->summaryLabel()->text();
            x = dialog->pointBox(0)->text().toDouble();
            y = dialog->pointBox(1)->text().toDouble();
        }
        modal->close();
    });
    EXPECT_TRUE(Drag(&map(), PointOf(30, 40), File(photos), true));
    QApplication::processEvents();
    EXPECT_EQ(folderShown.toStdString(), photos);
    EXPECT_EQ(summary, "The folder holds no JPEG photographs.");
    // The point boxes hold the drop point as map percentages, within one.
    EXPECT_NEAR(x, 30, 1);
    EXPECT_NEAR(y, 40, 1);
    // Closing the dialog imports nothing, so there are still two locations.
    EXPECT_EQ(tour().LocationCount(), 2);
}

TEST_F(DragDropTest, ATourFileDroppedOnTheWindowOpensItAfterTheSaveQuestion) {
    // An edit makes the tour changed, so opening another file asks about saving first.
    window->session().document.Edit("Rename level", EditScope::Item(Collection::Levels, 1),
                                    [](Tour& t, ItemMoves&) { t.Level(1).Name = "Changed"; });
    EXPECT_TRUE(Drag(window->statusLine(), {5, 5}, File(SampleTourPath())));
    // The answer has to be queued before the drop, because the question comes while the drop is
    // handled.
    host.answers = {AnswerNo};
    EXPECT_TRUE(Drag(window->statusLine(), {5, 5}, File(SampleTourPath()), true));
    QApplication::processEvents();
    ASSERT_FALSE(host.boxes.empty());
    EXPECT_NE(host.boxes.front().prompt.find("save"), std::string::npos) << host.boxes.front().prompt;
    // After the No answer, the sample tour is the one that is open.
    EXPECT_EQ(tour().TourPath, SampleTourPath());
}

}  // namespace
}  // namespace roamlet::test
