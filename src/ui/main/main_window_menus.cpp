// The window's controls, menus, tool bar and the view pop-up menu.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "model/app_info.h"
#include "app/document/map_edits.h"
#include "app/document/item_commands.h"
#include "app/rules/location_edit.h"
#include "app/document/tour_session.h"
#include "model/item_keys.h"
#include "model/item_status.h"
#include "model/tour_settings.h"
#include "ui/dialogs/collect_files_dialog.h"
#include "ui/dialogs/compile_dialog.h"
#include "ui/dialogs/grid_dialog.h"
#include "ui/main/icons.h"
#include "ui/main/main_window.h"
#include "ui/main/platform/desktop.h"
#include "ui/main/platform/help_book.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/property_panel.h"
#include "ui/main/window_layout.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/find_replace_dialog.h"
#include "ui/dialogs/missing_files_dialog.h"
#include "ui/dialogs/navigation_dialog.h"
#include "ui/dialogs/panorama_dialog.h"
#include "ui/main/tour_archive_actions.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

namespace {

// Indexed by component number, in the order of the component constants; the View menu and the view
// pop-up use the same captions so that their items correspond.
const char* const ComponentCaptions[4] = {"&Button bar", "&Level list", "&Status line", "&Tour Manager"};

// A tool bar button has no command of its own: it runs the menu item with the object name in
// `command`, so the menu's handler is the only one.
struct ToolButton {
    const char* caption;
    const char* tip;
    const char* command;   // object name of the menu item it runs
};
// Button i is named tbrMain(i+1) and shows tool bar image i+1.
const ToolButton ToolButtons[9] = {
    {"Tour details", "Modify the details of your tour", "mnuTourDetails"},
    {"Appearance", "Modify the appearance of your tour", "mnuTourAppearance"},
    {"Add location", "Add a new location to your tour", "mnuLocationAdd"},
    {"Select map", "Load a new map to use for this level", "mnuMapSelect"},
    {"Info pages", "Create pages containing additional information related to your tour", "mnuTourInfoPages"},
    {"Businesses", "Add information about local businesses to your tour", "mnuTourBusinesses"},
    {"Links", "Create links from your tour to other sites", "mnuTourLinks"},
    {"Compile tour", "Compile your tour into a finished web site", "mnuTourCompile"},
    {"Help", "Find out how to use this software", "mnuHelpContents"},
};

// What the find and navigation windows may ask of the main window.
void FindInTour(MainWindow& window, FindReplaceDialog::Mode mode) {
    // The image callback looks up the tree image of a found item's key when the dialog asks, so it
    // reflects the tour at that moment.
    ShowFindReplace(window.session(), mode, window.DialogHooks(),
                    [&window](const std::string& key) { return NodeImage(NodeImageKey(window.tour(), key, true)); },
                    &window);
}

}  // namespace

// Every control is a child of frame_ and gets its rectangle from ResizeControls; no Qt layout is
// used, so a new control must be placed there too.
void MainWindow::CreateControls() {
    frame_ = new QWidget(this);
    frame_->setObjectName(QStringLiteral("frmMainClient"));
    frame_->setAutoFillBackground(true);
    frame_->setMouseTracking(true);
    QPalette workspace = frame_->palette();
    // The client area takes the palette's Mid colour, which shows around the map and wherever no
    // control covers it.
    workspace.setColor(QPalette::Window, palette().color(QPalette::Mid));
    frame_->setPalette(workspace);
    setCentralWidget(frame_);

    toolBar_ = new QToolBar(frame_);
    toolBar_->setObjectName(QStringLiteral("tbrMain"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setIconSize(QSize(24, 24));
    toolBar_->setMovable(false);
    toolBar_->setAutoFillBackground(true);

    levelLabel_ = new QLabel(QStringLiteral("Level:"), frame_);
    levelLabel_->setObjectName(QStringLiteral("lblLevel"));
    levelList_ = new QComboBox(frame_);
    levelList_->setObjectName(QStringLiteral("cmbLevel"));
    levelList_->setToolTip(QStringLiteral("List of levels in your tour"));
    levelLabel_->setBuddy(levelList_);
    // LevelChosen runs on every change of the current index, whether the user or the code changes
    // it.
    connect(levelList_, &QComboBox::currentIndexChanged, this, [this](int index) { LevelChosen(index); });

    // The map view, tree and property panel get the window as their owner interface and report
    // presses, hovers and drags back to it.
    map_ = new MapView(*session_, *this, frame_);
    splitter_ = new QFrame(frame_);
    splitter_->setObjectName(QStringLiteral("lblSlideScreen"));
    splitter_->setCursor(Qt::SizeHorCursor);
    splitter_->setAutoFillBackground(true);
    splitter_->setMouseTracking(true);
    tree_ = new TourTree(*this, frame_);
    panel_ = MakePropertyPanel(*this, frame_);
    // The panel asks for an item's status text by key, computed from the current tour each time.
    panel_->SetStatusDescriber([this](const std::string& key) { return NodeStatus(tour(), key); });

    status_ = new QStatusBar(frame_);
    status_->setObjectName(QStringLiteral("sbStatusBar"));
    status_->setSizeGripEnabled(false);
    panel1_ = new QLabel(status_);
    panel2_ = new QLabel(status_);
    // Panel 1 stretches for the longer texts; panel 2 keeps a fixed place at the right.
    panel2_->setMinimumWidth(120);
    panel2_->setAlignment(Qt::AlignCenter);
    status_->addWidget(panel1_, 1);
    status_->addPermanentWidget(panel2_);

    // The window's filter gives these widgets the right-click view pop-up, the status hover texts
    // and, for splitter_, the drag.
    for (QWidget* w : std::initializer_list<QWidget*>{frame_, toolBar_, levelLabel_, status_, splitter_, panel_->widget()})
        w->installEventFilter(this);
    // Mouse tracking lets moves without a button pressed reach the filter, which resets the status
    // text.
    for (QWidget* w : std::initializer_list<QWidget*>{levelLabel_, status_, toolBar_}) w->setMouseTracking(true);
}

// The object name makes the action findable through action(name), which the tool bar, the Update
// menus and the tests rely on. With an empty command nothing is connected; the grid items connect
// toggled themselves instead.
QAction* MainWindow::AddCommand(QMenu* menu, const char* name, const QString& caption, std::function<void()> command,
                                const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    if (command) connect(a, &QAction::triggered, this, [command = std::move(command)] { command(); });
    return a;
}

// subMenu names both the QMenu and its menuAction, so menu(name) finds the sub-menu and
// action(name) finds the item that opens it; UpdateViewMenu and UpdateLocationMenu enable whole
// sub-menus that way.
void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    auto topMenu = [&](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto subMenu = [&](QMenu* parent, const char* name, const char* caption) {
        QMenu* m = parent->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // Separators are named so that they can be hidden together with the items around them.
    auto separator = [](QMenu* m, const char* name) { m->addSeparator()->setObjectName(QString::fromLatin1(name)); };

    // File
    QMenu* file = topMenu("mnuFile", "&File");
    AddCommand(file, "mnuFileNew", QStringLiteral("&New"), [this] { NewTour(); });
    AddCommand(file, "mnuFileOpen", QStringLiteral("&Open..."), [this] { OpenTourFile({}); });
    AddCommand(file, "mnuFileSave", QStringLiteral("&Save"), [this] { SaveTourFile(false); }, Qt::Key_F7);
    AddCommand(file, "mnuFileSaveAs", QStringLiteral("Save &As..."), [this] { SaveTourFile(true); });
    AddCommand(file, "mnuFileExport", QStringLiteral("Export as &zip..."), [this] { ExportTourAsZip(*session_, this); });
    separator(file, "mnuFileSep1");
    AddCommand(file, "mnuFilePictures", QStringLiteral("Manage &picture files..."),
               [this] { ShowItemList('p'); });
    AddCommand(file, "mnuFileSounds", QStringLiteral("Manage so&und files..."),
               [this] { ShowItemList('#'); });
    separator(file, "mnuFileSep2");
    // Four recent-file slots; UpdateFileMenu sets their captions and visibility. The path is read
    // from the recent list when the item is triggered, so the list's current entry at that index
    // is opened; an empty entry does nothing.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "mnuFileRecent" + std::to_string(i);
        recentActions_[static_cast<size_t>(i)] = AddCommand(file, name.c_str(), QString(), [this, i] {
            const std::string path = session_->recent.Entries[static_cast<size_t>(i)];
            if (!path.empty()) OpenTourFile(path);
        });
    }
    separator(file, "mnuFileSepRecent");
    AddCommand(file, "mnuFileExit", QStringLiteral("E&xit"), [this] { close(); });

    // Edit
    CreateEditMenu(topMenu("mnuEdit", "&Edit"));

    // View
    QMenu* view = topMenu("mnuView", "&View");
    // Zoom steps: 1 normal, 0 fit to screen, 2 to 4 zoom in, -2 to -4 zoom out; UpdateViewMenu
    // also checks Normal for -1.
    AddCommand(view, "mnuViewNormal", QStringLiteral("&Normal"), [this] { SetZoom(1); }, Qt::Key_F2)->setCheckable(true);
    AddCommand(view, "mnuViewFit", QStringLiteral("&Fit to screen"), [this] { SetZoom(0); }, Qt::Key_F3)->setCheckable(true);
    QMenu* zoomIn = subMenu(view, "mnuViewZoomIn", "Zoom &In");
    QMenu* zoomOut = subMenu(view, "mnuViewZoomOut", "Zoom &Out");
    for (int k = 2; k <= 4; ++k) {
        const QString caption = QStringLiteral("%1x").arg(k);
        AddCommand(zoomIn, ("mnuViewZoomIn" + std::to_string(k)).c_str(), caption, [this, k] { SetZoom(k); })->setCheckable(true);
        AddCommand(zoomOut, ("mnuViewZoomOut" + std::to_string(k)).c_str(), caption, [this, k] { SetZoom(-k); })->setCheckable(true);
    }
    separator(view, "mnuViewSep");
    // The component items store their choice as "True" or "False" under "Main Form" and show or
    // hide the component. Before the window is visible there is no relayout here, since
    // RestoreWindow calls ResizeControls itself.
    for (int n = 0; n < 4; ++n) {
        QAction* a = view->addAction(QString::fromLatin1(ComponentCaptions[n]));
        a->setObjectName(QStringLiteral("mnuViewComponent%1").arg(n));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, n](bool checked) {
            session_->store.WriteSetting("Main Form", ComponentKey(n), checked ? "True" : "False");
            ShowComponent(n);
            if (isVisible()) ResizeControls();
        });
        viewActions_[static_cast<size_t>(n)] = a;
    }

    // Tour
    QMenu* tourMenu = topMenu("mnuTour", "&Tour");
    // The tour-wide editors are opened by one-character keys passed to EditItem.
    AddCommand(tourMenu, "mnuTourDetails", QStringLiteral("&Details..."), [this] { EditItem("d"); }, Qt::Key_F4);
    AddCommand(tourMenu, "mnuTourAppearance", QStringLiteral("&Apperance..."), [this] { EditItem("a"); }, Qt::Key_F5);
    AddCommand(tourMenu, "mnuTourBanners", QStringLiteral("&Banners and counters..."), [this] { EditItem("x"); });
    AddCommand(tourMenu, "mnuTourInfoPages", QStringLiteral("&Information pages..."), [this] { EditItem("&"); });
    AddCommand(tourMenu, "mnuTourBusinesses", QStringLiteral("Local b&usinesses"), [this] { EditItem("z"); });
    AddCommand(tourMenu, "mnuTourLinks", QStringLiteral("&Links to other sites..."), [this] { EditItem("l"); });
    separator(tourMenu, "mnuTourSep1");
    AddCommand(tourMenu, "mnuTourFind", QStringLiteral("&Find text..."),
               [this] { FindInTour(*this, FindReplaceDialog::FindMode); });
    AddCommand(tourMenu, "mnuTourReplace", QStringLiteral("&Replace text..."),
               [this] { FindInTour(*this, FindReplaceDialog::ReplaceMode); });
    AddCommand(tourMenu, "mnuTourNavigation", QStringLiteral("Check &navigation..."),
               [this] { ShowNavigationCheck(session(), DialogHooks(), this); });
    AddCommand(tourMenu, "mnuTourCollect", QStringLiteral("C&ollect files..."),
               [this] { CollectFilesDialog::Run(*session_, this); });
    AddCommand(tourMenu, "mnuTourMissing", QStringLiteral("Find &missing files..."),
               [this] { MissingFilesDialog::Run(*session_, this); });
    separator(tourMenu, "mnuTourSep2");
    AddCommand(tourMenu, "mnuTourInformation", QStringLiteral("&Tour information..."),
               [this] { ShowAboutBox(*session_, AboutDialog::View::TourInformation, this); });
    QMenu* preview = subMenu(tourMenu, "mnuTourPreview", "&Preview");
    // Each preview page is a TourNode turned into its key once, here, and captured in the command.
    const std::pair<const char*, TourNode> pages[] = {{"&Home page", {NodeKind::DetailsPart, 0}},
                                                      {"&Links page", {NodeKind::Links}},
                                                      {"Local &information", {NodeKind::DetailsPart, 3}},
                                                      {"Site &map", {NodeKind::SiteMap}},
                                                      {"&Acknowledgements", {NodeKind::DetailsPart, 2}}};
    int index = 0;
    for (const auto& [caption, node] : pages) {
        const std::string name = "mnuTourPreview" + std::to_string(index++);
        AddCommand(preview, name.c_str(), QString::fromLatin1(caption), [this, key = NodeKey(node)] { PreviewPage(key); });
    }
    separator(preview, "mnuTourPreviewSep");
    const char* const categories[7] = {"&Places to stay", "Places to &eat", "&Things to do", "&Shopping",
                                       "E&ntertainment", "&Getting around", "L&ocal services"};
    // The seven business categories are told apart by the third field of the node, k running 0 to
    // 6.
    for (int k = 0; k < 7; ++k) {
        const std::string name = "mnuTourPreviewZ" + std::to_string(k);
        AddCommand(preview, name.c_str(), QString::fromLatin1(categories[k]), [this, k] { PreviewPage(NodeKey({NodeKind::BusinessCategory, 0, k})); });
    }
    separator(tourMenu, "mnuTourSep3");
    AddCommand(tourMenu, "mnuTourCompile", QStringLiteral("&Compile tour"), [this] { CompileTour(); });

    // Level
    QMenu* level = topMenu("mnuLevel", "Le&vel");
    QMenu* addLevel = subMenu(level, "mnuLevelAdd", "&Add Level");
    // The new level's position: CurrentLevel() for above, one more for below, 1 for the top and
    // one past the count for the bottom.
    AddCommand(addLevel, "mnuLevelAddAbove", QStringLiteral("&Above this level"), [this] { AddLevel(CurrentLevel()); });
    AddCommand(addLevel, "mnuLevelAddBelow", QStringLiteral("&Below this level"), [this] { AddLevel(CurrentLevel() + 1); });
    AddCommand(addLevel, "mnuLevelAddTop", QStringLiteral("At the &top"), [this] { AddLevel(1); });
    AddCommand(addLevel, "mnuLevelAddBottom", QStringLiteral("At the botto&m"), [this] { AddLevel(tour().LevelCount() + 1); });
    QMenu* moveLevel = subMenu(level, "mnuLevelMove", "&Move Level");
    // The target levels are worked out here from CurrentLevel() and the level count and handed to
    // MoveLevel as they are.
    AddCommand(moveLevel, "mnuLevelMoveUp", QStringLiteral("&Up one"), [this] { MoveLevel(CurrentLevel(), CurrentLevel() - 1); });
    AddCommand(moveLevel, "mnuLevelMoveDown", QStringLiteral("&Down one"), [this] { MoveLevel(CurrentLevel(), CurrentLevel() + 1); });
    AddCommand(moveLevel, "mnuLevelMoveTop", QStringLiteral("To the &top"), [this] { MoveLevel(CurrentLevel(), 1); });
    AddCommand(moveLevel, "mnuLevelMoveBottom", QStringLiteral("To the &bottom"),
               [this] { MoveLevel(CurrentLevel(), tour().LevelCount()); });
    // The name starts empty and is passed by reference, with mode 3.
    AddCommand(level, "mnuLevelRename", QStringLiteral("Re&name Level..."), [this] {
        std::string name;
        RenameItem(NodeKey({NodeKind::Level, 0, CurrentLevel()}), name, 3);
    });
    AddCommand(level, "mnuLevelRemove", QStringLiteral("&Remove Level"), [this] { RemoveItem(NodeKey({NodeKind::Level, 0, CurrentLevel()}), 0); });

    // Map
    QMenu* map = topMenu("mnuMap", "&Map");
    AddCommand(map, "mnuMapSelect", QStringLiteral("&Select..."), [this] { EditItem(NodeKey({NodeKind::Map, 0, CurrentLevel()})); });
    AddCommand(map, "mnuMapRemove", QStringLiteral("&Remove"), [this] { RemoveItem(NodeKey({NodeKind::Map, 0, CurrentLevel()}), 0); });
    AddCommand(map, "mnuMapDistance", QStringLiteral("&Distance and direction..."),
               [this] { EditItem(NodeKey({NodeKind::Distances, 0, CurrentLevel()})); });
    QMenu* grid = subMenu(map, "mnuMapGrid", "&Grid");
    // Snap and Show Grid have no command: their toggled signal writes the state into the document.
    // Qt emits toggled when setChecked changes the state, so ShowTourMenus and UpdateMapMenu also
    // call these handlers when they bring the checks into line with the tour.
    QAction* snap = AddCommand(grid, "mnuMapSnap", QStringLiteral("&Snap To Grid"), {}, Qt::Key_F9);
    snap->setCheckable(true);
    connect(snap, &QAction::toggled, this, [this](bool on) {
        SetSnapToGrid(session_->document, on);
    });
    QAction* show = AddCommand(grid, "mnuMapShowGrid", QStringLiteral("Sh&ow Grid"), {});
    show->setCheckable(true);
    connect(show, &QAction::toggled, this, [this](bool on) {
        SetShowGrid(session_->document, on);
    });
    AddCommand(grid, "mnuMapGridSettings", QStringLiteral("&Grid settings..."), [this] { GridDialog(*session_, this).exec(); });

    // Location
    QMenu* location = topMenu("mnuLocation", "&Location");
    // Adds a location interactively on the level the level list shows.
    AddCommand(location, "mnuLocationAdd", QStringLiteral("&Add location"), [this] {
        int number = CurrentLevel();
        AddItem(*session_, TourNode{NodeKind::Location}, "", AddInteractive, number);
    });
    AddCommand(location, "mnuLocationImportPhotos", QStringLiteral("&Import photographs..."),
               [this] { ImportPhotographs(std::max(CurrentLevel(), 1)); });
    AddCommand(location, "mnuLocationPanorama", QStringLiteral("&Scenes from a 360° photograph..."),
               [this] { PanoramaDialog::ChooseAndRun(*session_, currentLocation_, this); });
    AddCommand(location, "mnuLocationRemove", QStringLiteral("&Remove location"),
               [this] { RemoveItem(NodeKey({NodeKind::Location, 0, currentLocation_}), 0); });
    AddCommand(location, "mnuLocationEdit", QStringLiteral("&Edit location..."),
               [this] { EditItem(NodeKey({NodeKind::Location, 0, currentLocation_})); });
    QMenu* scenes = subMenu(location, "mnuLocationPreview", "&Preview");
    // One preview item for each of the eight scene slots of the current location;
    // UpdateLocationMenu enables a slot's item only when that scene has a photograph.
    for (int f = 0; f < 8; ++f) {
        const std::string name = "mnuLocationPreview" + std::to_string(f);
        AddCommand(scenes, name.c_str(), QString::fromLatin1(ScenePreviewCaptions[f]),
                   [this, f] { PreviewPage(NodeKey({NodeKind::Scene, f, currentLocation_})); });
    }
    AddCommand(scenes, "mnuLocationPreviewAll", QString::fromLatin1(PanoramicPreviewCaption),
               [this] { PreviewPage(NodeKey({NodeKind::Location, 0, currentLocation_})); });

    // Help
    QMenu* help = topMenu("mnuHelp", "&Help");
    AddCommand(help, "mnuHelpContents", QStringLiteral("Help &Contents"), [this] { ShowHelp(HelpContentsTopic); });
    AddCommand(help, "mnuHelpIndex", QStringLiteral("&Index"), [this] { ShowHelp(HelpIndexTopic); });
    AddCommand(help, "mnuHelpTutorial", QStringLiteral("&Step-by-step tutorial"), [this] { ShowHelp(HelpTutorialTopic); });
    // F1: the page of the part of the window that has the focus.
    QAction* contextHelp = new QAction(this);
    contextHelp->setObjectName(QStringLiteral("mnuHelpContext"));
    contextHelp->setShortcut(Qt::Key_F1);
    connect(contextHelp, &QAction::triggered, this, [this] { ShowHelp(FocusHelpTopic()); });
    addAction(contextHelp);
    separator(help, "mnuHelpSep");
    AddCommand(help, "mnuHelpWebSite", QStringLiteral("&Visit the Roamlet web site"),
               [this] { OpenAddress(*session_, ProductWebSite, 1); });
    AddCommand(help, "mnuHelpAbout", QStringLiteral("&About "), [this] { ShowAboutBox(*session_, AboutDialog::View::About, this); });

    // Each menu is brought up to date just before it opens; UpdateMenu runs the same updates for
    // the tests. The Tour and Help menus have no update.
    connect(file, &QMenu::aboutToShow, this, [this] { UpdateFileMenu(); });
    connect(view, &QMenu::aboutToShow, this, [this] { UpdateViewMenu(); });
    connect(level, &QMenu::aboutToShow, this, [this] { UpdateLevelMenu(); });
    connect(map, &QMenu::aboutToShow, this, [this] { UpdateMapMenu(); });
    connect(location, &QMenu::aboutToShow, this, [this] { UpdateLocationMenu(); });

    // The view pop-up menu.
    viewPopUp_ = new QMenu(QStringLiteral("ViewPopUp"), this);
    viewPopUp_->setObjectName(QStringLiteral("ViewPopUp"));
    for (int n = 0; n < 4; ++n) {
        QAction* a = viewPopUp_->addAction(QString::fromLatin1(ComponentCaptions[n]));
        a->setObjectName(QStringLiteral("mnuViewPopUp%1").arg(n));
        a->setCheckable(true);
        a->setVisible(n == ComponentStatusLine);
        connect(a, &QAction::triggered, this, [this, n] { viewActions_[static_cast<size_t>(n)]->trigger(); });
        viewPopUpActions_[static_cast<size_t>(n)] = a;
    }

    // Until a tour is set up only File (without the tour's items) and
    // Help show.
    for (const char* name : {"mnuView", "mnuTour", "mnuLevel", "mnuMap", "mnuLocation"})
        menu(QString::fromLatin1(name))->menuAction()->setVisible(false);
    for (const char* name : {"mnuFileSave", "mnuFileSaveAs", "mnuFileExport", "mnuFileSep1", "mnuFilePictures", "mnuFileSounds", "mnuFileSep2"})
        action(QString::fromLatin1(name))->setVisible(false);
    // The recent files are already offered before any tour is open.
    UpdateFileMenu();
}

// A click is ignored while the session is Busy. The menu item is looked up by name on each click,
// and a name with no action does nothing.
void MainWindow::CreateToolBar() {
    for (int i = 0; i < 9; ++i) {
        const ToolButton& b = ToolButtons[i];
        QAction* a = toolBar_->addAction(ToolBarImage(i + 1), QString::fromLatin1(b.caption));
        a->setObjectName(QStringLiteral("tbrMain%1").arg(i + 1));
        a->setToolTip(QString::fromLatin1(b.tip));
        const QString command = QString::fromLatin1(b.command);
        connect(a, &QAction::triggered, this, [this, command] {
            if (session_->ui.BusyState() == Busy) return;
            if (QAction* target = action(command)) target->trigger();
        });
        // The window's filter on each button gives it the right-click view pop-up; the hover text
        // itself is answered by the tool bar's filter from actionAt.
        if (QWidget* button = toolBar_->widgetForAction(a)) {
            button->setMouseTracking(true);
            button->installEventFilter(this);
        }
    }
    // The button that shows the buttons a narrow window leaves out.
    if (auto* more = toolBar_->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More tool bar buttons"));
}

// findChild searches every descendant of the window and returns the first object with that name,
// or null.
QAction* MainWindow::action(const QString& name) const { return findChild<QAction*>(name); }

void MainWindow::ShowTourInformation() { action(QStringLiteral("mnuTourInformation"))->trigger(); }

QMenu* MainWindow::menu(const QString& name) const { return findChild<QMenu*>(name); }

// One update runs for each recognised menu name; other names change nothing.
void MainWindow::UpdateMenu(const QString& name) {
    if (name == QLatin1String("mnuFile")) UpdateFileMenu();
    if (name == QLatin1String("mnuView")) UpdateViewMenu();
    if (name == QLatin1String("mnuLevel")) UpdateLevelMenu();
    if (name == QLatin1String("mnuMap")) UpdateMapMenu();
    if (name == QLatin1String("mnuLocation")) UpdateLocationMenu();
}

// Makes visible what CreateMenus hid, shows all four view pop-up items and sets the grid checks
// from the tour's settings.
void MainWindow::ShowTourMenus() {
    for (const char* name : {"mnuView", "mnuTour", "mnuLevel", "mnuMap", "mnuLocation"})
        menu(QString::fromLatin1(name))->menuAction()->setVisible(true);
    for (const char* name : {"mnuFileSave", "mnuFileSaveAs", "mnuFileExport", "mnuFileSep1", "mnuFilePictures", "mnuFileSounds", "mnuFileSep2"})
        action(QString::fromLatin1(name))->setVisible(true);
    for (int n = 0; n < 4; ++n) viewPopUpActions_[static_cast<size_t>(n)]->setVisible(true);
    action(QStringLiteral("mnuMapSnap"))->setChecked(tour().Settings.SnapToGrid);
    action(QStringLiteral("mnuMapShowGrid"))->setChecked(tour().Settings.ShowGrid);
}

// RecentMenuCaptions gives four captions; a slot with an empty caption is hidden. The separator
// follows only the first caption, so it shows whenever there is at least one recent file in the
// first slot.
void MainWindow::UpdateFileMenu() {
    const auto captions = RecentMenuCaptions(session_->recent);
    for (size_t i = 0; i < 4; ++i) {
        recentActions_[i]->setText(ToQString(captions[i]));
        recentActions_[i]->setVisible(!captions[i].empty());
    }
    action(QStringLiteral("mnuFileSepRecent"))->setVisible(!captions[0].empty());
}

// The zoom items are enabled only when the shown level has a map; CurrentLevel() is checked to be
// at least 1 before Level() is asked for it.
void MainWindow::UpdateViewMenu() {
    const int z = Zoom();
    const bool hasMap = CurrentLevel() >= 1 && !tour().Level(CurrentLevel()).Map.empty();
    for (const char* name : {"mnuViewNormal", "mnuViewFit", "mnuViewZoomIn", "mnuViewZoomOut"})
        action(QString::fromLatin1(name))->setEnabled(hasMap);
    action(QStringLiteral("mnuViewNormal"))->setChecked(z == 1 || z == -1);
    action(QStringLiteral("mnuViewFit"))->setChecked(z == 0);
    for (int k = 2; k <= 4; ++k) {
        action(QStringLiteral("mnuViewZoomIn%1").arg(k))->setChecked(z == k);
        action(QStringLiteral("mnuViewZoomOut%1").arg(k))->setChecked(z == -k);
    }
}

void MainWindow::UpdateMapMenu() {
    const bool hasMap = CurrentLevel() >= 1 && !tour().Level(CurrentLevel()).Map.empty();
    action(QStringLiteral("mnuMapRemove"))->setEnabled(hasMap);
    action(QStringLiteral("mnuMapSnap"))->setChecked(tour().Settings.SnapToGrid);
    action(QStringLiteral("mnuMapShowGrid"))->setChecked(tour().Settings.ShowGrid);
}

// A current location must lie between 1 and the location count; otherwise Panorama, Remove, Edit
// and the Preview sub-menu are disabled.
void MainWindow::UpdateLocationMenu() {
    const int n = currentLocation_;
    const bool current = n > 0 && n <= tour().LocationCount();
    action(QStringLiteral("mnuLocationImportPhotos"))->setEnabled(tour().LevelCount() > 0);
    for (const char* name : {"mnuLocationPanorama", "mnuLocationRemove", "mnuLocationEdit", "mnuLocationPreview"})
        action(QString::fromLatin1(name))->setEnabled(current);
    // With no current location the items inside the Preview sub-menu keep their last state, but
    // the whole sub-menu is disabled.
    if (!current) return;
    const TourLocation& l = tour().Location(n);
    int scenes = 0;
    for (int f = 0; f < 8; ++f) {
        const bool photo = !l.Scenes[static_cast<size_t>(f)].ScenePhoto.empty();
        scenes += photo ? 1 : 0;
        action(QStringLiteral("mnuLocationPreview%1").arg(f))->setEnabled(photo);
    }
    // The panoramic preview needs at least two scenes with photographs and the tour's Panoramas
    // setting: with photographs in slots 0 and 3, scenes is 2 and the item is enabled when
    // Panoramas is on.
    action(QStringLiteral("mnuLocationPreviewAll"))->setEnabled(scenes > 1 && tour().Settings.Panoramas);
}

// Tests set popUpRunner_ to choose an item instead of showing the menu; otherwise exec blocks
// until the menu closes and returns the chosen action or null.
QAction* MainWindow::RunPopUp(QMenu& popUp, const QPoint& globalPos) {
    if (popUpRunner_) return popUpRunner_(popUp, globalPos);
    return popUp.exec(globalPos);
}

// The pop-up's checks are copied from the View menu's items, which hold the state, before it is
// shown; lastPopUp_ lets the tests inspect it.
void MainWindow::ShowViewPopUp(const QPoint& globalPos) {
    for (int n = 0; n < 4; ++n) viewPopUpActions_[static_cast<size_t>(n)]->setChecked(ComponentChecked(n));
    lastPopUp_ = viewPopUp_;
    RunPopUp(*viewPopUp_, globalPos);
}

// Pending edits are committed first; then the save question is asked, with a plain save as its
// save action. If either fails the compile dialog does not open.
void MainWindow::CompileTour() {
    if (!CommitPendingEdits()) return;
    if (!SaveChangesPrompt(*session_, "compiling", [this] { return SaveTourFile(false); })) return;
    CompileDialog dialog(*session_, urlOpener_, this);
    dialog.exec();
}

// Qualified with roamlet:: so that the free function is called, not this member again; it opens
// the topic through the window's URL opener.
void MainWindow::ShowHelp(const std::string& topic) { roamlet::ShowHelp(*session_, topic, urlOpener_); }

// Asked in this order: tree, map, property panel, level list; the first that is or contains the
// focus widget gives the topic. With no focus widget, or focus elsewhere, the topic is
// "main_window".
std::string MainWindow::FocusHelpTopic() const {
    const QWidget* focus = QApplication::focusWidget();
    auto within = [focus](const QWidget* part) { return focus && part && (focus == part || part->isAncestorOf(focus)); };
    if (within(tree_)) return "tour_manager";
    if (within(map_)) return "map_view";
    if (within(panel_->widget())) return "property_panel";
    if (within(levelList_)) return "levels";
    return "main_window";
}

}  // namespace roamlet
