// Start-up, the view components, the File menu and closing.
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <sys/stat.h>

#include "app/document/item_commands.h"
#include "model/item_keys.h"
#include "ui/main/platform/units.h"
#include "ui/main/window_layout.h"
#include "ui_test_support.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

// Converts pixels to whole twips at the logical DPI, rounding to nearest, so sizes can be compared
// with the twip values the store holds.
int Twips(int pixels) { return static_cast<int>(std::lround(PixelsToTwips(pixels, LogicalDpi()))); }

TEST_F(WindowTest, StartsWithDefaultsFromAnEmptyStore) {
    Start();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Roamlet Virtual Tour Creator");
    // All four components start switched on when the store is empty.
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(window->ComponentChecked(n)) << n;
    EXPECT_EQ(window->Zoom(), 1);
    // Only a rough match: the width must be within 7000 twips of MinimumInnerWidth.
    EXPECT_NEAR(Twips(window->width()), MinimumInnerWidth, 7000);
    // No tour yet: only File and Help, no tree, no level list.
    EXPECT_FALSE(window->menu("mnuView")->menuAction()->isVisible());
    EXPECT_TRUE(window->menu("mnuHelp")->menuAction()->isVisible());
    EXPECT_FALSE(window->action("mnuFileSave")->isVisible());
    EXPECT_TRUE(window->tree()->isHidden());
    EXPECT_TRUE(window->toolBar()->isHidden());
    EXPECT_FALSE(window->statusLine()->isHidden());
    EXPECT_EQ(window->action("mnuHelpAbout")->text(), "&About Roamlet Virtual Tour Creator...");
    // The last pointer set must be the normal one, so start-up leaves no busy pointer.
    EXPECT_EQ(host.pointers.back(), NotBusy);
}

TEST_F(WindowTest, RestoresStoredComponentsZoomAndTreeWidth) {
    // Settings are written as strings, the way the store holds them, with sizes in twips.
    store.WriteSetting("Main Form", "Component 0", "False");
    store.WriteSetting("Main Form", "Component 2", "False");
    store.WriteSetting("Main Form", "Width", "11000");
    store.WriteSetting("Main Form", "Height", "8000");
    store.WriteSetting("Main Form", "Tour Manager Width", "4000");
    store.WriteSetting("Preferences", "Zoom", "-2");
    StartWithSample();
    // Components 0 and 2 switched off are the button bar and the status line; the level list, left
    // untouched, stays on.
    EXPECT_FALSE(window->ComponentChecked(ComponentButtonBar));
    EXPECT_TRUE(window->ComponentChecked(ComponentLevelList));
    EXPECT_FALSE(window->ComponentChecked(ComponentStatusLine));
    EXPECT_TRUE(window->toolBar()->isHidden());
    EXPECT_TRUE(window->statusLine()->isHidden());
    EXPECT_EQ(window->Zoom(), -2);
    // A tolerance of 30 twips allows for rounding through whole pixels.
    EXPECT_NEAR(Twips(window->width()), 11000, 30);
    EXPECT_NEAR(Twips(window->tree()->width()), 4000, 30);
    // With the button bar hidden the level list sits 120 twips from the top.
    EXPECT_NEAR(Twips(window->levelList()->y()), 120, 20);
}

// The first start: most of the screen, and a Tour Manager wide enough for
// the names it shows.
TEST_F(WindowTest, TheFirstWindowTakesMostOfTheScreenAndTheTreeItsNames) {
    // availableGeometry leaves out areas such as task bars, so the 80% checks use the usable part
    // of the screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    StartWithSample();
    EXPECT_GE(window->width(), area.width() * 8 / 10);
    EXPECT_GE(window->height(), area.height() * 8 / 10);
    // The viewport must be at least as wide as column 0's size hint, so no name is cut off.
    EXPECT_GE(window->tree()->viewport()->width(),
              static_cast<const QAbstractItemView*>(window->tree())->sizeHintForColumn(0));
    EXPECT_GT(Twips(window->tree()->width()), DefaultTreeWidth);   // the sample's names need more
}

TEST_F(WindowTest, ARestoredWindowLiesWhollyOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char *left, *top, *width, *height;
    };
    // The size of the whole screen, and a window pushed to the far corner.
    for (const Case& c : {Case{"0", "0", "99999", "99999"}, Case{"99999", "99999", "8000", "6000"}}) {
        store.WriteSetting("Main Form", "Left", c.left);
        store.WriteSetting("Main Form", "Top", c.top);
        store.WriteSetting("Main Form", "Width", c.width);
        store.WriteSetting("Main Form", "Height", c.height);
        Start();
        // Lets the window system apply the frame before frameGeometry is read.
        QApplication::processEvents();
        // Without a frame, frameGeometry equals geometry, and the containment check would prove
        // nothing about the frame.
        ASSERT_NE(window->frameGeometry(), window->geometry()) << "the test needs a frame around the window";
        EXPECT_TRUE(area.contains(window->frameGeometry())) << c.left;
        // Destroyed so the next case starts a fresh window from the store.
        window.reset();
    }
}

TEST_F(WindowTest, SwitchingAComponentStoresItAtOnce) {
    StartWithSample();
    window->ToggleComponent(ComponentTourManager);
    // The choice is written as soon as it changes, not when the window closes.
    EXPECT_EQ(store.ReadSetting("Main Form", "Component 3"), "False");
    EXPECT_TRUE(window->tree()->isHidden());
    EXPECT_TRUE(window->propertyPanel()->isHidden());
    EXPECT_TRUE(window->splitter()->isHidden());
    // The map takes the whole width less the margins.
    EXPECT_NEAR(Twips(window->mapView()->width()), Twips(window->centralWidget()->width()) - 240, 30);
    window->ToggleComponent(ComponentTourManager);
    EXPECT_EQ(store.ReadSetting("Main Form", "Component 3"), "True");
    EXPECT_FALSE(window->tree()->isHidden());
}

TEST_F(WindowTest, ResizingStoresThePlacementInTwips) {
    Start();
    window->resize(900, 700);
    // Width and height are stored in twips, with a tolerance of 1 for rounding.
    EXPECT_NEAR(std::stoi(store.ReadSetting("Main Form", "Width")), Twips(900), 1);
    EXPECT_NEAR(std::stoi(store.ReadSetting("Main Form", "Height")), Twips(700), 1);
    EXPECT_EQ(store.ReadSetting("Main Form", "Max"), "False");
}

TEST_F(WindowTest, NewTourSetsUpTheWindow) {
    Start();
    QString details;
    // Records the title of the modal dialog that appears and closes it at once.
    test::WhenModalShows([&details](QWidget* dialog) {
        details = dialog->windowTitle();
        dialog->close();
    });
    Trigger("mnuFileNew");
    EXPECT_EQ(window->windowTitle().toStdString(), "Roamlet Virtual Tour Creator - Untitled");
    EXPECT_EQ(window->levelList()->count(), 1);
    EXPECT_EQ(window->levelList()->currentText(), "Ground Level");
    EXPECT_TRUE(window->tree()->hasNode("V01"));
    EXPECT_TRUE(window->tree()->hasNode("M01"));
    EXPECT_EQ(window->SelectedKey(), "V01");
    EXPECT_TRUE(window->menu("mnuLevel")->menuAction()->isVisible());
    EXPECT_TRUE(window->action("mnuFileSave")->isVisible());
    EXPECT_FALSE(window->toolBar()->isHidden());
    // The tour details dialog follows; closed as it opened, it changes nothing.
    EXPECT_EQ(details, QStringLiteral("Details of virtual tour"));
    // Closing the details dialog without changes leaves the tour unmodified.
    EXPECT_FALSE(tour().TourModified);
}

TEST_F(WindowTest, OpensAndSavesThroughTheFileMenu) {
    StartWithSample();
    EXPECT_EQ(window->windowTitle().toStdString(), "Roamlet Virtual Tour Creator - Harbour Town.vtr");
    EXPECT_EQ(window->levelList()->count(), tour().LevelCount());
    // Each location node must hang under the node of its own level.
    for (int n = 1; n <= tour().LocationCount(); ++n) {
        const std::string key = NodeKey({NodeKind::Location, 0, n});
        ASSERT_TRUE(window->tree()->hasNode(key)) << key;
        EXPECT_EQ(window->tree()->parentKey(key), NodeKey({NodeKind::Level, 0, tour().Location(n).Level}));
    }
    // The recent entry shows the &1 accelerator, then the path from its last slash onwards.
    EXPECT_EQ(window->action("mnuFileRecent0")->text().toStdString(), "&1 " + SampleTourPath().substr(SampleTourPath().rfind('/')));

    QTemporaryDir folder;
    const std::string copy = QDir(folder.path()).filePath("Copy.vtr").toStdString();
    // Queues the Save As file name; the only chooser opened must be a save dialog.
    host.fileAnswers.push_back(copy);
    Trigger("mnuFileSaveAs");
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_TRUE(host.choosers[0].save);
    EXPECT_EQ(tour().TourPath, copy);
    EXPECT_EQ(window->windowTitle().toStdString(), "Roamlet Virtual Tour Creator - Copy.vtr");

    // Changing and saving again writes the change; reopening reads it.
    std::string name = "Old Port";
    // Renaming marks the tour modified, and Save must clear the mark.
    ASSERT_TRUE(window->RenameItem("c01", name, 0));
    EXPECT_TRUE(tour().TourModified);
    Trigger("mnuFileSave");
    EXPECT_FALSE(tour().TourModified);
    // A new tour in between, so that opening the copy loads it afresh.
    NewTour();
    // The copy's maps are not beside it, but the copy names them where they
    // are: the map of the level shown is loaded.
    host.boxes.clear();
    ASSERT_TRUE(window->OpenTourFile(copy));
    EXPECT_EQ(tour().Location(1).Name, "Old Port");
    EXPECT_EQ(window->tree()->node("c01")->text(0), "Old Port");
    EXPECT_TRUE(host.boxes.empty());
    const std::string sampleFolder = SampleTourPath().substr(0, SampleTourPath().rfind('/') + 1);
    // rfind with position 0 is a prefix test: the level's map path must start with the sample's
    // folder.
    EXPECT_EQ(tour().Level(window->CurrentLevel()).Map.rfind(sampleFolder, 0), 0u);
    EXPECT_TRUE(window->mapView()->hasMap());
}

TEST_F(WindowTest, ClosingAsksToSaveAndCancelKeepsTheWindow) {
    StartWithSample();
    std::string name = "Changed";
    ASSERT_TRUE(window->RenameItem("V01", name, 0));
    // Cancel refuses the close event; the No that follows closes without saving.
    host.answers.push_back(AnswerCancel);
    QCloseEvent refused;
    QApplication::sendEvent(window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(host.lastBox().prompt, "Do you want to save changes to your tour before quitting?");
    host.answers.push_back(AnswerNo);
    QCloseEvent accepted;
    QApplication::sendEvent(window.get(), &accepted);
    EXPECT_TRUE(accepted.isAccepted());
}

TEST_F(WindowTest, CommandLineOpensOnlyExistingFiles) {
    Start();
    EXPECT_FALSE(window->OpenFromCommandLine("/nowhere/at/all.vtr"));
    // A wildcard pattern names no existing file and must be refused.
    EXPECT_FALSE(window->OpenFromCommandLine(std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town/*.vtr"));
    EXPECT_FALSE(tour().TourOpen);
    EXPECT_TRUE(window->OpenFromCommandLine(SampleTourPath()));
    EXPECT_TRUE(tour().TourOpen);
}

// Opened by a relative name on the command line, as `roamlet "Harbour
// Town.vtr"` from its folder: the recent files keep the full path. The
// file is read-only: the title says so, and Save offers Save As.
TEST_F(WindowTest, AReadOnlyTourOpenedByARelativeNameIsMarkedAndSavedAsAnotherFile) {
    Start();
    QTemporaryDir folder;
    const std::string path = QDir(folder.path()).filePath("Harbour Town.vtr").toStdString();
    const std::string tourText = "<TOUR><VERSION>2</VERSION><LEVEL><NAME>Ground</NAME></LEVEL></TOUR>";
    WriteBytes(path, tourText);
    // 0444 makes the file read-only for all users; the test asserts that chmod succeeded.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const QString started = QDir::currentPath();
    // The working folder is changed so the relative name resolves, and it is restored before the
    // assertion that could end the test early.
    QDir::setCurrent(folder.path());
    // Passed with its surrounding quotes, which the window is expected to strip.
    const bool opened = window->OpenFromCommandLine("\"Harbour Town.vtr\"");
    QDir::setCurrent(started);
    ASSERT_TRUE(opened);
    EXPECT_EQ(window->windowTitle().toStdString(), "Roamlet Virtual Tour Creator - Harbour Town.vtr (read-only)");
    // The recent files keep the absolute path, not the relative name given.
    EXPECT_EQ(window->session().recent.Entries[0], path);
    EXPECT_EQ(tour().TourPath, path);

    std::string name = "Street";
    ASSERT_TRUE(window->RenameItem("V01", name, 0));
    const std::string mine = QDir(folder.path()).filePath("Mine.vtr").toStdString();
    // OK answers the read-only message, and the queued file name answers the Save As chooser that
    // follows.
    host.answers.push_back(AnswerOk);
    host.fileAnswers.push_back(mine);
    Trigger("mnuFileSave");
    EXPECT_EQ(host.lastBox().prompt, "The tour was not saved: the file " + path +
                                         " is read-only.\r\n\r\nDo you want to save the tour as another file?");
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_TRUE(host.choosers[0].save);
    // The read-only file keeps its original bytes, while the renamed level is written to the new
    // file.
    EXPECT_EQ(ReadBytes(path), tourText);
    EXPECT_NE(ReadBytes(mine).find("<NAME>Street</NAME>"), std::string::npos);
    EXPECT_EQ(window->windowTitle().toStdString(), "Roamlet Virtual Tour Creator - Mine.vtr");
    EXPECT_EQ(window->session().recent.Entries[0], mine);
}

TEST_F(WindowTest, ToolBarButtonsCarryTheirTips) {
    StartWithSample();
    // The bar must hold nine actions, and the one checked here carries both a label and a tooltip.
    EXPECT_EQ(window->toolBar()->actions().size(), 9);
    EXPECT_EQ(window->action("tbrMain4")->text(), "Select map");
    EXPECT_EQ(window->action("tbrMain4")->toolTip(), "Load a new map to use for this level");
    EXPECT_FALSE(window->action("tbrMain1")->icon().isNull());
}

TEST_F(WindowTest, HoveringAToolBarButtonShowsItsTipInTheStatusLine) {
    StartWithSample();
    // Lets the tool bar lay out its buttons before their positions are used.
    QApplication::processEvents();
    auto hover = [](QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    for (QAction* a : window->toolBar()->actions()) {
        QWidget* button = window->toolBar()->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        if (!button->isVisible()) continue;   // in the tool bar's extension on a narrow window
        // Cleared first so that text left by the previous button cannot make the check pass.
        window->statusPanel(1)->clear();
        hover(button, button->rect().center());
        EXPECT_EQ(window->statusPanel(1)->text(), a->toolTip()) << a->text().toStdString();
    }
    // Past the last button the status line shows the default text again.
    hover(window->toolBar(), QPoint(window->toolBar()->width() - 2, window->toolBar()->height() / 2));
    EXPECT_EQ(window->statusPanel(1)->text().toStdString(), window->DefaultStatus());
}

TEST_F(WindowTest, OnANarrowWindowTheSplitterLeavesTheToolBarWhole) {
    StartWithSample();
    // At each width the splitter must start on the line just below the tool bar and never overlap
    // it.
    for (int width : {1000, 800, 640}) {
        window->resize(width, 560);
        QApplication::processEvents();
        EXPECT_FALSE(window->splitter()->geometry().intersects(window->toolBar()->geometry())) << width;
        // QRect::bottom() is top + height - 1, hence the + 1.
        EXPECT_EQ(window->splitter()->geometry().top(), window->toolBar()->geometry().bottom() + 1) << width;
    }
}

}  // namespace
}  // namespace roamlet::test
