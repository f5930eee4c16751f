// The photograph import dialog over a street of photographs the test
// writes: the plan on a north-up map and on one turned East-up, the anchor
// from a photograph, typed or clicked, the boxes' errors, names changed in
// place, OK as one step that connects the street, Cancel, and the ways in
// from the Location menu and the map's pop-up menu.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QMouseEvent>
#include <QTreeWidget>
#include <filesystem>

#include "ui/accessible_names.h"
#include "app/document/item_commands.h"
#include "model/scenes.h"
#include "model/values.h"
#include "photos/panorama_fixture.h"
#include "photos/photo_fixture.h"
#include "ui/dialogs/photo_import_dialog.h"
#include "ui/dialogs/photo_plan_map.h"
#include "ui/main/map_geometry.h"
#include "ui/platform/qt_printers.h"
#include "ui/ui_test_support.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

// Level 1 "High Street": 200 m across, 100 m down, North at the top.
// Level 2 "Turned": 100 m across, 200 m down, East at the top. The street's
// photographs are in the folder "Street" beside the tour's file.
class PhotoImportDialogTest : public WindowTest {
protected:
    // The street's path is built from the folder, so the folder must be declared first: members
    // are set up in the order they are declared, not the order of any constructor list.
    TempFolder folder;
    std::string street = folder / "Street";

    // The order matters: the tour exists only after Start and NewTour, and TourPath is set after
    // the photographs are written. That places "Street" beside town.vtr, so the tests can name the
    // folder as plain "Street" and expect references such as "Street/p1-se.jpg".
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        NewTour();
        WriteStreet(street);
        tour().TourPath = folder / "town.vtr";
        TourLevel& high = tour().Level(1);
        high.Name = "High Street";
        high.MapWidth = 200;
        high.MapHeight = 100;
        high.MapWidthUnits = high.MapHeightUnits = 0;
        high.MapOrientation = North;
        int second = 2;
        // The second level must exist before Level(2) is read below; the ASSERT ends SetUp if it
        // could not be added, rather than letting Level(2) be read for a level that is not there.
        ASSERT_TRUE(AddItem(window->session(), "V"_node, "Turned", AddProgrammatic, second));
        TourLevel& turned = tour().Level(2);
        turned.MapWidth = 100;
        turned.MapHeight = 200;
        turned.MapWidthUnits = turned.MapHeightUnits = 0;
        turned.MapOrientation = East;
        // The tree is rebuilt after the levels change, so the tree holds a node for the new level;
        // the menu test selects that node as "V02".
        window->BuildTree();
        // Message boxes from SetUp are dropped here, so a test that counts host.boxes sees only
        // the ones the dialog raises.
        host.boxes.clear();
    }

    // Counts the document's undoable steps; the tests take this before and after OK to show that
    // an import adds exactly one.
    size_t Steps() { return window->session().document.StepCount(); }

    // Entry 0 of the anchor list is the typed anchor, the one that enables the latitude box, so a
    // real photograph is at index 1 or more. findText gives -1 for a missing name, and the check
    // fails with that name printed. The ASSERT leaves only this helper; the calling test goes on.
    static void ChooseAnchorPhoto(PhotoImportDialog& dialog, const QString& name) {
        const int index = dialog.anchorPhotoList()->findText(name);
        ASSERT_GE(index, 1) << name.toStdString();
        dialog.anchorPhotoList()->setCurrentIndex(index);
    }
    // Only a press is sent, with no release, so these tests rely on the widget acting on the press
    // alone.
    static void Click(QWidget* widget, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    // Collects one column's texts from top to bottom. Every row must hold an item in that column,
    // because item() is dereferenced without a check.
    static QStringList Column(const QTableWidget* table, int column) {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row) texts << table->item(row, column)->text();
        return texts;
    }
    // Joins the first two columns of each top-level entry, as in "nogps.jpg: no position".
    static QStringList LeftOut(const PhotoImportDialog& dialog) {
        QStringList texts;
        for (int i = 0; i < dialog.leftOutList()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog.leftOutList()->topLevelItem(i);
            texts << item->text(0) + QStringLiteral(": ") + item->text(1);
        }
        return texts;
    }
};

// The anchor map point (10, 50) is given up front, so only the anchor photograph decides the
// latitude and longitude.
TEST_F(PhotoImportDialogTest, TheStreetOnANorthUpMap) {
    PhotoImportDialog dialog(window->session(), 1, "Street", QPointF(10, 50), window.get());
    EXPECT_EQ(dialog.windowTitle(), "Import photographs");
    EXPECT_EQ(dialog.levelList()->currentText(), "High Street");
    // The photograph nearest the middle of them all is the anchor until another is chosen.
    EXPECT_EQ(dialog.anchorPhotoList()->currentText(), "nodir.jpg");
    // Once a photograph is the anchor, the latitude and longitude come from that photograph and
    // the boxes are locked.
    ChooseAnchorPhoto(dialog, "p0-e.jpg");
    EXPECT_FALSE(dialog.latitudeBox()->isEnabled());
    EXPECT_DOUBLE_EQ(dialog.latitudeBox()->text().toDouble(), 51.5);
    EXPECT_NEAR(dialog.longitudeBox()->text().toDouble(), -0.1, 1e-9);

    const QTableWidget* table = dialog.locationTable();
    // The photographs used add up to 3+4+2+2+2 = 13, which matches the summary. The four left-out
    // entries are the other four it counts.
    EXPECT_EQ(Column(table, 0), (QStringList{"Street 1", "Street 2", "Street 3", "Street 4", "Street 5"}));
    // Each 10% step across the 200 m map is 20 m east, starting at the anchor point of 10%.
    EXPECT_EQ(Column(table, 1), (QStringList{"10.0%, 50.0%", "20.0%, 50.0%", "30.0%, 50.0%", "40.0%, 50.0%",
                                             "50.0%, 50.0%"}));
    EXPECT_EQ(Column(table, 2), (QStringList{"North: p0-n.jpg; East: p0-e.jpg; South: p0-s.jpg",
                                             "North: p1-n.jpg; East: p1-e.jpg; Southeast: p1-se.jpg; West: p1-w.jpg",
                                             "South: p2-s.jpg; West: p2-w.jpg", "North: p3-n.jpg; East: p3-e2.jpg",
                                             "Northeast: p4-ne.jpg; Southwest: p4-sw.jpg"}));
    EXPECT_EQ(LeftOut(dialog), (QStringList{"nodir.jpg: no direction", "nogps.jpg: no position",
                                            "far.jpg: outside the map at (135%, 50%)",
                                            "p3-e1.jpg: same facing as p3-e2.jpg"}));
    EXPECT_EQ(dialog.summaryLabel()->text(), "5 new locations from 13 photographs; 4 photographs left out.");
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    // The map shows them where they will be, with a wedge for each photograph.
    const auto& markers = dialog.planMap()->markers();
    ASSERT_EQ(markers.size(), 5u);
    for (size_t i = 0; i < markers.size(); ++i) {
        EXPECT_NEAR(markers[i].X, 10 + 10.0 * static_cast<double>(i), 0.05);
        EXPECT_NEAR(markers[i].Y, 50, 0.05);
    }
    // The facings run N, NE, E, SE, S, SW, W, NW. The second place has North, East, Southeast and
    // West, so indices 0, 2, 3 and 6 are true.
    EXPECT_EQ(markers[1].Facings, (std::array<bool, 8>{true, false, true, true, false, false, true, false}));
    ASSERT_TRUE(dialog.planMap()->anchor().has_value());
    EXPECT_EQ(*dialog.planMap()->anchor(), QPointF(10, 50));
    // Nothing changes before OK.
    EXPECT_EQ(tour().LocationCount(), 0);
}

// The second entry in the level list is "Turned", the East-up map that is 100 m across and 200 m
// down.
TEST_F(PhotoImportDialogTest, TheStreetOnAMapWithEastAtTheTopRunsUpTheMap) {
    PhotoImportDialog dialog(window->session(), 1, "Street", QPointF(50, 90), window.get());
    dialog.levelList()->setCurrentIndex(1);
    // The anchor typed in place of a photograph's.
    dialog.anchorPhotoList()->setCurrentIndex(0);
    EXPECT_TRUE(dialog.latitudeBox()->isEnabled());
    dialog.latitudeBox()->setText("51.5");
    dialog.longitudeBox()->setText("-0.1");
    // On the East-up map, eastward runs up the picture. Each 20 m east is 10% of the 200 m height,
    // so the y values fall from the anchor's 90%.
    EXPECT_EQ(Column(dialog.locationTable(), 1), (QStringList{"50.0%, 90.0%", "50.0%, 80.0%", "50.0%, 70.0%",
                                                              "50.0%, 60.0%", "50.0%, 50.0%"}));
    // far.jpg was at 135% on the north-up map, which is 125% of 200 m = 250 m east of the anchor.
    // Here 250 m of the 200 m height is 125% up, and 90 − 125 gives −35.
    EXPECT_EQ(LeftOut(dialog)[2], "far.jpg: outside the map at (50%, -35%)");
    // Facings stay compass facings; only the drawing turns with the map.
    EXPECT_EQ(Column(dialog.locationTable(), 2)[0], "North: p0-n.jpg; East: p0-e.jpg; South: p0-s.jpg");
    for (const PlannedLocation& planned : dialog.plan().Locations) EXPECT_EQ(planned.Location.Level, 2);
}

TEST_F(PhotoImportDialogTest, AClickOnTheMapMovesTheAnchor) {
    // With no map point given, both point boxes start at the middle, 50%.
    PhotoImportDialog dialog(window->session(), 1, "Street", std::nullopt, window.get());
    EXPECT_EQ(dialog.pointBox(0)->text(), "50");
    EXPECT_EQ(dialog.pointBox(1)->text(), "50");
    ChooseAnchorPhoto(dialog, "p0-e.jpg");
    // The dialog is shown so the map has its laid-out size before pixels are worked out from
    // percentages.
    dialog.show();
    PhotoPlanMap* map = dialog.planMap();
    Click(map, map->PixelOf({20, 30}).toPoint());
    // The tolerance of 0.6 allows for the click landing on a whole pixel.
    EXPECT_NEAR(dialog.pointBox(0)->text().toDouble(), 20, 0.6);
    EXPECT_NEAR(dialog.pointBox(1)->text().toDouble(), 30, 0.6);
    ASSERT_EQ(dialog.plan().Locations.size(), 5u);
    // The second place stays one 10% step east of the anchor, wherever the click puts the anchor.
    EXPECT_NEAR(dialog.plan().Locations[1].X, dialog.pointBox(0)->text().toDouble() + 10, 0.01);
    EXPECT_NEAR(dialog.plan().Locations[1].Y, dialog.pointBox(1)->text().toDouble(), 0.01);
    // Beyond the picture nothing moves.
    const QString x = dialog.pointBox(0)->text();
    // A press two pixels above and left of the map area falls outside the picture and must leave
    // the anchor where it was.
    Click(map, map->MapArea().topLeft().toPoint() - QPoint(2, 2));
    EXPECT_EQ(dialog.pointBox(0)->text(), x);
}

TEST_F(PhotoImportDialogTest, BoxesThatGiveNoPlanSayWhyAndKeepOkGrey) {
    PhotoImportDialog dialog(window->session(), 1, "Street", QPointF(10, 50), window.get());
    // A typed anchor is used so that the latitude and longitude boxes can be edited in the cases
    // below.
    dialog.anchorPhotoList()->setCurrentIndex(0);
    dialog.latitudeBox()->setText("51.5");
    dialog.longitudeBox()->setText("-0.1");
    ASSERT_TRUE(dialog.okButton()->isEnabled());
    struct Case {
        QLineEdit* box;
        QString text;
        const char* summary;
    };
    const Case cases[] = {
        {dialog.radiusBox(), "-1", "The radius must be a number of metres, 0 or more."},
        {dialog.radiusBox(), "five", "The radius must be a number of metres, 0 or more."},
        {dialog.latitudeBox(), "91", "The latitude of the anchor must be a number of degrees from -90 to 90."},
        {dialog.longitudeBox(), "", "The longitude of the anchor must be a number of degrees from -180 to 180."},
        {dialog.pointBox(0), "100.5", "The map point of the anchor must be two percentages from 0 to 100."},
        {dialog.pointBox(1), "x", "The map point of the anchor must be two percentages from 0 to 100."},
    };
    // Each bad value is put back before the next case. That shows each error is found on its own,
    // and that OK comes back once the box is right again.
    for (const Case& c : cases) {
        const QString before = c.box->text();
        c.box->setText(c.text);
        EXPECT_EQ(dialog.summaryLabel()->text().toStdString(), c.summary) << c.text.toStdString();
        EXPECT_FALSE(dialog.okButton()->isEnabled()) << c.text.toStdString();
        EXPECT_EQ(dialog.locationTable()->rowCount(), 0);
        c.box->setText(before);
        EXPECT_TRUE(dialog.okButton()->isEnabled()) << c.text.toStdString();
    }

    // A level without a real size, a missing folder and one without photographs.
    tour().Level(1).MapWidth = 0;
    dialog.Replan();
    EXPECT_EQ(dialog.summaryLabel()->text(),
              "The real size of the map of High Street is not known. Give it in Distance and direction first.");
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    std::filesystem::create_directory(folder / "Empty");
    // After each failed read, the anchor list keeps only its typed-anchor entry.
    for (const auto& [typed, summary] : {std::pair{"Nowhere", "There is no folder Nowhere."},
                                         std::pair{"Empty", "The folder holds no JPEG photographs."},
                                         std::pair{"", "Choose the folder of photographs."}}) {
        dialog.folderBox()->setText(typed);
        dialog.ReadFolder();
        EXPECT_EQ(dialog.summaryLabel()->text().toStdString(), summary);
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        EXPECT_EQ(dialog.anchorPhotoList()->count(), 1);
    }
}

TEST_F(PhotoImportDialogTest, TheRadiusDecidesWhichPhotographsMakeOneLocation) {
    PhotoImportDialog dialog(window->session(), 1, "Street", QPointF(10, 50), window.get());
    ChooseAnchorPhoto(dialog, "p0-e.jpg");
    // The second place's photographs stand 2 m apart: a radius of 1 m splits them.
    dialog.radiusBox()->setText("1");
    EXPECT_EQ(Column(dialog.locationTable(), 1),
              (QStringList{"10.0%, 50.0%", "20.0%, 51.0%", "20.0%, 49.0%", "30.0%, 50.0%", "40.0%, 50.0%",
                           "50.0%, 50.0%"}));
}

TEST_F(PhotoImportDialogTest, NamesAreChangedInPlaceAndCheckedLikeAnyName) {
    int level = 1;
    // "Market" takes the first location, so the imported ones become locations 2 to 6, and
    // "Market" is a name the tour already has.
    ASSERT_TRUE(AddItem(window->session(), "c"_node, "Market", AddProgrammatic, level));
    host.boxes.clear();
    PhotoImportDialog dialog(window->session(), 1, "Street", QPointF(10, 50), window.get());
    ChooseAnchorPhoto(dialog, "p0-e.jpg");
    QTableWidget* table = dialog.locationTable();
    table->item(1, 0)->setText("Corner");
    // The default names count only the rows still unnamed: after the rename, the third row is
    // "Street 2".
    EXPECT_EQ(Column(table, 0), (QStringList{"Street 1", "Corner", "Street 2", "Street 3", "Street 4"}));
    // The name stays with its photographs when the plan changes, and when
    // the folder box is left without a change.
    dialog.pointBox(0)->setText("12");
    emit dialog.folderBox()->editingFinished();
    EXPECT_EQ(table->item(1, 0)->text(), "Corner");
    // Neither replanning nor leaving the folder box unchanged raises a message box.
    EXPECT_TRUE(host.boxes.empty());

    // A name the tour has already is refused with the usual message.
    table->item(0, 0)->setText("Market");
    // The clashing name is refused with a single message, and the cell goes back to its previous
    // name.
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(table->item(0, 0)->text(), "Street 1");

    dialog.okButton()->click();
    ASSERT_EQ(tour().LocationCount(), 6);
    // Location 3 is the renamed second place, and location 4 takes "Street 2" as the table showed.
    EXPECT_EQ(tour().Location(3).Name, "Corner");
    EXPECT_EQ(tour().Location(4).Name, "Street 2");
}

TEST_F(PhotoImportDialogTest, OkAddsTheStreetAsOneStepThatConnectsIt) {
    const size_t steps = Steps();
    PhotoImportDialog dialog(window->session(), 1, "Street", QPointF(10, 50), window.get());
    ChooseAnchorPhoto(dialog, "p0-e.jpg");
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // added() gives the numbers of the new locations in plan order.
    EXPECT_EQ(dialog.added(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(window->session().document.UndoName(), "Import photographs");
    ASSERT_EQ(tour().LocationCount(), 5);
    const TourLocation& second = tour().Location(2);
    EXPECT_EQ(second.Level, 1);
    EXPECT_NEAR(second.X, 20, 0.01);
    EXPECT_NEAR(second.Y, 50, 0.01);
    // The photograph lies under the tour's folder, so its reference is stored relative to that
    // folder.
    EXPECT_EQ(second.Scenes[Southeast].ScenePhoto, "Street/p1-se.jpg");   // in the tour's folder: relative
    // The buttons lead along the street, and the tree shows the new locations.
    EXPECT_EQ(ResolveConnection(tour(), 1, East, SlotForward), (SceneRef{2, East}));
    EXPECT_EQ(ResolveConnection(tour(), 2, West, SlotForward).Location, 1);
    EXPECT_NE(window->tree()->node("c05"), nullptr);

    // A single Undo removes all five locations and their tree nodes, which shows the import was
    // one step.
    window->session().document.Undo();
    EXPECT_EQ(tour().LocationCount(), 0);
    EXPECT_EQ(window->tree()->node("c01"), nullptr);
}

TEST_F(PhotoImportDialogTest, CancelChangesNothing) {
    const size_t steps = Steps();
    // The document is marked saved first, so Modified shows whether a name edited in the table
    // leaked into the tour.
    window->session().document.MarkSaved();
    PhotoImportDialog dialog(window->session(), 1, "Street", QPointF(10, 50), window.get());
    dialog.locationTable()->item(0, 0)->setText("Corner");
    dialog.cancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(tour().LocationCount(), 0);
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(window->session().document.Modified());
}

// A 360-degree photograph among the street's: its location is listed with
// the one picture, Cancel writes nothing, and OK cuts it into eight scenes
// beside the tour as part of the one step.
TEST_F(PhotoImportDialogTest, APanoramaIsCutIntoEightScenesOnlyOnOk) {
    // A 400 by 200 equirectangular picture is tagged at the street's position, so it joins the
    // plan as a sixth place.
    PanoramaTags tags;
    tags.MarkEquirectangular = true;
    tags.Exif.Latitude = StreetLatitude;
    tags.Exif.Longitude = StreetLongitude;
    WritePanorama(street + "/pano.jpg", 400, 200, 0, tags);
    // The cut scenes go into "town photos", a folder named from the tour's file town.vtr and
    // placed beside it.
    const std::string views = folder / "town photos";
    {
        PhotoImportDialog dialog(window->session(), 1, "Street", QPointF(10, 50), window.get());
        ChooseAnchorPhoto(dialog, "p0-e.jpg");
        ASSERT_EQ(dialog.locationTable()->rowCount(), 6);
        EXPECT_EQ(dialog.locationTable()->item(5, 2)->text(), QStringLiteral("360\u00B0 photograph: pano.jpg"));
        dialog.cancelButton()->click();
        EXPECT_FALSE(std::filesystem::exists(views));
        EXPECT_EQ(tour().LocationCount(), 0);
    }
    const size_t steps = Steps();
    PhotoImportDialog dialog(window->session(), 1, "Street", QPointF(10, 50), window.get());
    ChooseAnchorPhoto(dialog, "p0-e.jpg");
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_EQ(tour().LocationCount(), 6);
    const TourLocation& panorama = tour().Location(6);
    // The panorama's place lands at the anchor's x of 10%.
    EXPECT_NEAR(panorama.X, 10, 0.01);
    for (int facing = 0; facing < 8; ++facing) {
        // Each of the eight scenes is a file named from the location's name and its facing. It is
        // referenced relative to the tour's folder.
        const std::string reference = "town photos/Street 6 " + FacingName(facing) + ".jpg";
        EXPECT_EQ(panorama.Scenes[static_cast<size_t>(facing)].ScenePhoto, reference);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / reference)) << reference;
    }
}

TEST_F(PhotoImportDialogTest, TheLocationMenuAndTheMapPopUpOpenIt) {
    // Selecting the second level's node makes the menu open the dialog on "Turned", with the map
    // point at the middle.
    window->SelectItem("V02", true);
    QString level, point;
    // The handler closes every modal window, so Trigger returns without the dialog doing anything.
    WhenModalShows([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<PhotoImportDialog*>(modal)) {
            level = dialog->levelList()->currentText();
            point = dialog->pointBox(0)->text() + "," + dialog->pointBox(1)->text();
        }
        modal->close();
    });
    // The menu's enabled states are brought up to date before the import item is checked.
    window->UpdateMenu("mnuLocation");
    ASSERT_TRUE(window->action("mnuLocationImportPhotos")->isEnabled());
    Trigger("mnuLocationImportPhotos");
    EXPECT_EQ(level, "Turned");
    EXPECT_EQ(point, "50,50");

    // The pop-up anchors the photographs where the map was pressed.
    level.clear();
    double x = 0, y = 0;
    WhenModalShows([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<PhotoImportDialog*>(modal)) {
            level = dialog->levelList()->currentText();
            x = dialog->pointBox(0)->text().toDouble();
            y = dialog->pointBox(1)->text().toDouble();
        }
        modal->close();
    });
    // popUpChoice names the caption to pick when the map's pop-up menu appears.
    popUpChoice = "&Import photographs taken here...";
    MapView* map = window->mapView();
    // The press is placed at 30%, 40% of the map as laid out, and the dialog must open with that
    // point, to within 1%.
    const MapPoint at = PercentToMap(map->layout(), 30, 40);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at.X, at.Y), map->mapToGlobal(QPointF(at.X, at.Y)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(map, &press);
    EXPECT_TRUE(popUpCaptions.contains(popUpChoice));
    EXPECT_EQ(level, "Turned");
    EXPECT_NEAR(x, 30, 1);
    EXPECT_NEAR(y, 40, 1);
    EXPECT_EQ(tour().LocationCount(), 0);
}

TEST_F(PhotoImportDialogTest, OkSelectsTheFirstNewLocation) {
    // A dialog opened from the menu starts with an empty folder box, so the handler types the
    // folder and reads it before choosing the anchor.
    WhenModalShows([](QWidget* modal) {
        auto* dialog = qobject_cast<PhotoImportDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        EXPECT_EQ(dialog->folderBox()->text(), "");
        dialog->folderBox()->setText("Street");
        dialog->ReadFolder();
        dialog->anchorPhotoList()->setCurrentIndex(dialog->anchorPhotoList()->findText("p0-e.jpg"));
        dialog->pointBox(0)->setText("10");
        dialog->okButton()->click();
    });
    Trigger("mnuLocationImportPhotos");
    ASSERT_EQ(tour().LocationCount(), 5);
    // The key "c01" is the first new location, which OK leaves selected.
    EXPECT_EQ(window->SelectedKey(), "c01");
}

// A screen reader has a name for every control.
TEST_F(PhotoImportDialogTest, EveryControlHasAName) {
    PhotoImportDialog dialog(window->session(), 1, "Street", QPointF(10, 50), window.get());
    // The dialog is shown so that every control is built and can be checked.
    dialog.show();
    std::set<std::string> unnamed;
    CollectUnnamed(&dialog, unnamed);
    EXPECT_TRUE(unnamed.empty()) << Listed(unnamed);
}

}  // namespace
}  // namespace roamlet::test
