// The map view in the window: drawing at zoom steps, the coordinate panel,
// the keyboard and the map's pop-up menu.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "app/document/item_commands.h"
#include "model/item_keys.h"
#include "ui/platform/modal_answer.h"
#include "ui_test_support.h"
#include "ui/platform/modal_answer.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

// A new tour whose one level has no map, with locations around the centre.
class MapViewTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        window->resize(900, 700);
        NewTour();
        Add("Centre", 50, 50, {North, East});
        Add("East", 70, 50, {});
        Add("North", 50, 30, {});
        host.boxes.clear();
        window->RefreshView(1);
    }
    void Add(const char* name, float x, float y, std::initializer_list<int> photos) {
        int level = 1;
        ASSERT_TRUE(AddItem(window->session(), "c"_node, name, AddProgrammatic, level));
        TourLocation& l = tour().Locations.back();
        l.X = x;
        l.Y = y;
        for (int f : photos) l.Scenes[static_cast<size_t>(f)].ScenePhoto = "p.jpg";
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(window->mapView(), &press);
    }
    QPoint PointOf(int n) {
        const MapPoint p = PercentToMap(window->mapView()->layout(), tour().Location(n).X, tour().Location(n).Y);
        return {p.X, p.Y};
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent press(QEvent::MouseButtonPress, at, window->mapView()->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(window->mapView(), &press);
    }
};

// Centre lies at 50 %, 50 %. A press 9 pixels above it lands on its north wedge, and Centre has a
// north photograph, so scene S01 is selected. A press 100 pixels right and down hits no marker, so
// the level V01 is selected and no location is current.
TEST_F(MapViewTest, ClicksSelectLocationsScenesAndTheLevel) {
    Press(PointOf(1));
    EXPECT_EQ(window->SelectedKey(), "c01");
    EXPECT_EQ(host.statusTexts.back(), "Centre is selected");
    Press(PointOf(1) + QPoint(0, -9));
    EXPECT_EQ(window->SelectedKey(), "S01");
    Press(PointOf(1) + QPoint(100, 100));
    EXPECT_EQ(window->SelectedKey(), "V01");
    EXPECT_EQ(window->CurrentLocation(), 0);
}

// With no map loaded, a third of the view's width is about 33.3 %, which snaps to 34 on the 2 %
// grid; half the height gives 50. Panel 2 shows these coordinates. Panel 1 shows the name of the
// location under the pointer.
TEST_F(MapViewTest, TheCoordinatePanelShowsSnappedPercentages) {
    const QSize size = window->mapView()->size();
    QMouseEvent move(QEvent::MouseMove, QPointF(size.width() / 3.0, size.height() / 2.0),
                     window->mapView()->mapToGlobal(QPointF(0, 0)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->mapView(), &move);
    EXPECT_EQ(window->statusPanel(2)->text(), "( 34.0, 50.0 )");
    QMouseEvent over(QEvent::MouseMove, QPointF(PointOf(2)), window->mapView()->mapToGlobal(QPointF(0, 0)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->mapView(), &over);
    EXPECT_EQ(window->statusPanel(1)->text(), "East");
}

// The arrows go from Centre to the neighbour on that side of the screen, and Space steps through
// the locations in order.
TEST_F(MapViewTest, ArrowsSelectNeighboursAndCtrlMoves) {
    window->SelectItem("c01", false);
    Key(Qt::Key_Right);
    EXPECT_EQ(window->SelectedKey(), "c02");
    Key(Qt::Key_Left);
    Key(Qt::Key_Up);
    EXPECT_EQ(window->SelectedKey(), "c03");
    Key(Qt::Key_Space);
    EXPECT_EQ(window->SelectedKey(), "c01");   // after the last comes the first

    // Ctrl moves one grid step (2 %) up the screen; never beyond 0..100.
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(tour().Location(1).Y, 48);
    EXPECT_TRUE(tour().TourModified);
    // X is set straight on the model to the edge, so the next Ctrl+Right has to be clamped.
    tour().Location(1).X = 100;
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(tour().Location(1).X, 100);

    // Shift with a facing selects that scene when it has a photograph.
    Key(Qt::Key_E, Qt::ShiftModifier);
    EXPECT_EQ(window->SelectedKey(), "S21");
    Key(Qt::Key_Escape);
    EXPECT_EQ(window->SelectedKey(), "V01");
}

// The orientation is set on the model, so the view is refreshed before the keys are tried.
TEST_F(MapViewTest, KeysFollowTheMapOrientation) {
    tour().Level(1).MapOrientation = East;   // east at the top
    window->RefreshView(1);
    window->SelectItem("c01", false);
    Key(Qt::Key_Up);
    EXPECT_EQ(window->SelectedKey(), "c03");   // the location up the screen
    Key(Qt::Key_N);                            // north is to the left now: nothing there
    EXPECT_EQ(window->SelectedKey(), "c03");
}

// The first press on the empty place selects the level. The Yes answer is queued before the double
// click raises its question. The expected point goes through the same conversion and snapping as
// the view, so the test does not depend on pixel rounding.
TEST_F(MapViewTest, DoubleClickOnAnEmptyPlaceOffersANewLocation) {
    const QPoint at = PointOf(1) + QPoint(120, 80);
    Press(at);
    host.answers.push_back(AnswerYes);
    const MapPercent expected = SnapPoint(tour().Settings, MapToPercent(window->mapView()->layout(), at.x(), at.y()));
    // The new location opens in its editor.
    test::WhenModalShows([](QWidget* editor) { editor->close(); });
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, window->mapView()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->mapView(), &twice);
    // The message prompt keeps its "\r\n" line break. The new location becomes the fourth, c04,
    // and is selected.
    ASSERT_GE(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, "There is no location at the point where you clicked.\r\nDo you want to add one?");
    ASSERT_EQ(tour().LocationCount(), 4);
    EXPECT_NEAR(tour().Location(4).X, expected.X, 0.001);
    EXPECT_NEAR(tour().Location(4).Y, expected.Y, 0.001);
    EXPECT_EQ(window->SelectedKey(), "c04");
}

// The map is loaded by answering the file question that mnuMapSelect asks. The picture load count
// is taken here, so that the zoom changes below can be checked against it.
TEST_F(MapViewTest, MapPopUpFollowsTheZoom) {
    host.fileAnswers.push_back(std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town/Maps/Town Map.gif");
    Trigger("mnuMapSelect");
    ASSERT_TRUE(window->mapView()->hasMap());
    const int loads = window->mapView()->pictureLoads();
    // With no popUpChoice, the right press only records the menu's captions.
    Press(QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(popUpCaptions, (QStringList{"&Add new location here", "&Import photographs taken here...",
                                          "&Load map...", "&Grid...",
                                          "&Distance and direction...", "&Fit to screen", "Zoom &In", "Zoom &Out"}));
    // Zooming out from the normal size gives step -2. The step is stored under Preferences/Zoom,
    // and the View menu checks only the matching item once it is updated.
    popUpChoice = "Zoom &Out";
    Press(QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(window->Zoom(), -2);
    EXPECT_EQ(store.ReadSetting("Preferences", "Zoom"), "-2");
    window->UpdateMenu("mnuView");
    EXPECT_TRUE(window->action("mnuViewZoomOut2")->isChecked());
    EXPECT_FALSE(window->action("mnuViewZoomIn2")->isChecked());
    EXPECT_FALSE(window->action("mnuViewNormal")->isChecked());
    // Fit to screen is zoom 0. Once it is chosen, the pop-up no longer offers Zoom In or Zoom Out.
    popUpChoice = "&Fit to screen";
    Press(QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(window->Zoom(), 0);
    popUpChoice.clear();
    Press(QPoint(5, 5), Qt::RightButton);
    EXPECT_FALSE(popUpCaptions.contains("Zoom &In"));
    EXPECT_FALSE(popUpCaptions.contains("Zoom &Out"));
    // Zooming works from the picture already loaded.
    EXPECT_EQ(window->mapView()->pictureLoads(), loads);
}

// At zoom 2 every scroll unit is one picture pixel drawn two screen pixels wide. Scrolling by 10
// therefore moves the location 20 pixels left. The press afterwards still hits c01, so hit testing
// uses the scrolled layout.
TEST_F(MapViewTest, ZoomTwoShowsScrollBarsAndScrollingMovesLocations) {
    host.fileAnswers.push_back(std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town/Maps/Town Map.gif");
    Trigger("mnuMapSelect");
    window->SetZoom(2);
    const MapLayout& l = window->mapView()->layout();
    ASSERT_TRUE(l.H.Shown);
    ASSERT_TRUE(l.V.Shown);
    EXPECT_TRUE(window->mapView()->horizontalBar()->isVisible());
    const QPoint before = PointOf(1);
    window->mapView()->horizontalBar()->setValue(10);
    EXPECT_EQ(PointOf(1).x(), before.x() - 20);
    Press(PointOf(1));
    EXPECT_EQ(window->SelectedKey(), "c01");
}

// A screen reader finds the level's locations on the map, each with its
// scenes, named and placed where they are drawn; their action selects them
// in the window as a click does.
TEST_F(MapViewTest, ScreenReadersFindTheLocationsAndSelectThem) {
    // The map's accessible interface must have a name, and its list item children stand for the
    // level's locations.
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(window->mapView());
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->text(QAccessible::Name).isEmpty());
    std::vector<QAccessibleInterface*> locations;
    QStringList found;
    for (int i = 0; i < map->childCount(); ++i) {
        QAccessibleInterface* location = map->child(i);
        ASSERT_NE(location, nullptr);
        // The loop index counts every child, but each location's number comes from how many list
        // items were already found. Skipping other children therefore keeps the numbering, and the
        // children are expected in location order.
        if (location->role() != QAccessible::ListItem) continue;   // the scroll bars
        EXPECT_EQ(location->parent(), map);
        EXPECT_EQ(map->indexOfChild(location), i);
        // Asking for the same child again must give back the same interface.
        EXPECT_EQ(map->child(i), location) << "one interface per location";
        // The interface's rectangle is in global coordinates, so the drawn point is mapped to
        // global before it is compared. childAt must find the location at that point.
        const QPoint centre = window->mapView()->mapToGlobal(PointOf(static_cast<int>(locations.size()) + 1));
        EXPECT_EQ(location->rect().center(), centre);
        EXPECT_EQ(map->childAt(centre.x(), centre.y()), location);
        QString entry = location->text(QAccessible::Name);
        for (int j = 0; j < location->childCount(); ++j) {
            QAccessibleInterface* scene = location->child(j);
            EXPECT_EQ(scene->parent(), location);
            EXPECT_EQ(location->indexOfChild(scene), j);
            // Each scene must lie within 20 pixels of its location's centre. Its name is added to
            // the entry, so the expected list shows scenes after their location.
            EXPECT_LT((scene->rect().center() - centre).manhattanLength(), 20);
            entry += " / " + scene->text(QAccessible::Name);
        }
        found << entry;
        locations.push_back(location);
    }
    EXPECT_EQ(found, (QStringList{"Centre / Scene facing north / Scene facing east", "East", "North"}));

    ASSERT_EQ(locations.size(), 3u);
    // Centre has two scenes, so child 1 is its east scene. Its focus action selects S21, as a
    // press on its wedge would.
    QAccessibleActionInterface* select = locations[1]->actionInterface();
    ASSERT_NE(select, nullptr);
    select->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->SelectedKey(), "c02");
    EXPECT_TRUE(locations[1]->state().selected);
    EXPECT_FALSE(locations[0]->state().selected);
    locations[0]->child(1)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(window->SelectedKey(), "S21");
    EXPECT_TRUE(locations[0]->child(1)->state().selected);

    // A location taken off the level leaves the map's children.
    window->RemoveItem("c03", RemoveQuietly);
    EXPECT_FALSE(locations[2]->isValid());
    int shown = 0;
    for (int i = 0; i < map->childCount(); ++i) shown += map->child(i)->role() == QAccessible::ListItem;
    EXPECT_EQ(shown, 2);
}

// Selecting scene S01 draws its scene buttons.
TEST_F(MapViewTest, ScenesShowTheirButtons) {
    window->SelectItem("S01", false);
    const SceneButtons& b = window->mapView()->buttons();
    ASSERT_TRUE(b.Drawn);
    // The north scene's Right button leads to the east scene of the same place.
    EXPECT_EQ(b.Target[SlotRight], 12);
    // Hovering on the Right button's start point shows in panel 1 what the button connects to. The
    // R key then follows that connection.
    const QPoint start(b.Start[SlotRight].X, b.Start[SlotRight].Y);
    QMouseEvent over(QEvent::MouseMove, QPointF(start), window->mapView()->mapToGlobal(QPointF(0, 0)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->mapView(), &over);
    EXPECT_EQ(window->statusPanel(1)->text(), "Right button is connected to Centre, facing east (decided automatically)");
    Key(Qt::Key_R);
    EXPECT_EQ(window->SelectedKey(), "S21");
}

// The markers are drawn once for each look and copied: the wedge of the
// selected scene follows the selection, and new colours draw them afresh.
TEST_F(MapViewTest, MarkersFollowTheSelectionAndTheColours) {
    // The canvas pixels are read directly. The wedges lie 9 pixels from the marker's centre, as in
    // the click test.
    MapView* map = window->mapView();
    const QPoint centre = PointOf(1);
    const QPoint northWedge = centre + QPoint(0, -9), eastWedge = centre + QPoint(9, 0);
    auto colourAt = [&](QPoint p) { return QColor(map->canvas().pixel(p)); };
    const QColor highlight = map->palette().color(QPalette::Highlight);
    const QColor base = map->palette().color(QPalette::Base);

    window->SelectItem("S01", false);
    EXPECT_EQ(colourAt(northWedge), highlight);
    EXPECT_EQ(colourAt(eastWedge), base);
    window->SelectItem("S21", false);
    EXPECT_EQ(colourAt(northWedge), base);
    EXPECT_EQ(colourAt(eastWedge), highlight);
    // The same look on another location is the same picture at its place.
    window->SelectItem("c02", false);
    EXPECT_EQ(colourAt(PointOf(2)), highlight);
    EXPECT_EQ(colourAt(eastWedge), base);

    // After the palette changes, reselecting a scene must draw the wedge in the new highlight
    // colour rather than reuse the marker drawn before.
    QPalette other = map->palette();
    other.setColor(QPalette::Highlight, QColor(200, 30, 40));
    map->setPalette(other);
    window->SelectItem("S21", false);
    EXPECT_EQ(colourAt(eastWedge), QColor(200, 30, 40));
}

// The tour keeps names in Windows-1252, the system names files in UTF-8.
TEST_F(MapViewTest, MapsWithNamesBeyondAsciiAreFound) {
    QTemporaryDir root;
    const QString sample = QString::fromStdString(std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town/Maps/Town Map.gif");
    // An answer of Cancel ends any question about a missing map, and the box stays recorded for
    // the check below.
    host.defaultAnswer = AnswerCancel;   // a map not found is not looked for again
    struct Case {
        QString folderOnDisk, nameOnDisk;
        std::string folder, reference;   // as the tour keeps them
    };
    const Case cases[] = {
        {QStringLiteral("T\u00FCr"), QStringLiteral("caf\u00E9.gif"), "T\xFCr", "pics/caf\xE9.gif"},
        // A name without a Windows-1252 form is kept as the system's bytes.
        {QStringLiteral("Maps"), QStringLiteral("\u5730\u56F3.gif"), "Maps", "pics/\xE5\x9C\xB0\xE5\x9B\xB3.gif"},
    };
    // Each case copies the sample map into a pics folder under the case's folder. It points the
    // tour file at that folder and gives the map as a reference relative to it.
    for (const Case& c : cases) {
        const QString pics = root.filePath(c.folderOnDisk + QStringLiteral("/pics"));
        ASSERT_TRUE(QDir().mkpath(pics));
        ASSERT_TRUE(QFile::copy(sample, pics + QLatin1Char('/') + c.nameOnDisk));
        tour().TourPath = root.path().toStdString() + "/" + c.folder + "/Tour.vtr";
        tour().Level(1).Map = c.reference;
        window->RefreshView(2);
        EXPECT_TRUE(window->mapView()->hasMap()) << c.reference;
        // Finding the map shows no message. If one was shown, its prompt is printed with the
        // failure.
        EXPECT_TRUE(host.boxes.empty()) << host.lastBox().prompt;
    }
}

// mkfifo creates a named pipe called map.gif, and its absolute path is given as the level's map.
TEST_F(MapViewTest, AMapThatIsNoRegularFileIsNotRead) {
    QTemporaryDir root;
    const std::string fifo = root.filePath(QStringLiteral("map.gif")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    tour().Level(1).Map = fifo;
    host.answers.push_back(AnswerCancel);
    window->RefreshView(2);   // would block for ever reading the FIFO
    EXPECT_FALSE(window->mapView()->hasMap());
    ASSERT_EQ(host.boxes.size(), 1u);
    // The pipe is reported with the same "File not found" message as a missing file, and the
    // level's map reference is cleared.
    EXPECT_EQ(host.lastBox().prompt, "Sorry, the following error occured while loading the map for this level:\r\n\r\nFile not found");
    EXPECT_EQ(tour().Level(1).Map, "");
}

}  // namespace
}  // namespace roamlet::test
