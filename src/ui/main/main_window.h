// The editor's main window: menus, tool bar, level list, map view, Tour
// Manager, property panel and status line. It is the model's TourWindow and
// owns the editing session. The Host and the settings store are handed in,
// so that tests can script every question.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/document/document.h"
#include "app/document/drag_drop.h"
#include "app/document/session.h"
#include "app/document/tour_window.h"
#include "compiler/preview.h"
#include "ui/dialogs/editor_hooks.h"
#include "ui/main/map_view.h"
#include "ui/main/property_panel.h"
#include "ui/main/status_follower.h"
#include "ui/main/platform/desktop.h"
#include "ui/main/tour_tree.h"
#include "ui/main/window_host.h"

class QAction;
class QComboBox;
class QMimeData;
class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;

namespace roamlet {

class MainWindow : public QMainWindow,
                   public TourWindow,
                   private TreeOwner,
                   private MapViewOwner,
                   private PanelOwner,
                   private DocumentObserver {
    Q_OBJECT
public:
    MainWindow(Host& host, SettingsStore& store, std::string programFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() override { return *session_; }
    const Tour& tour() const override { return session_->tour(); }

    // ---- start-up
    // Restores the window from the settings store, lays it out, shows it and
    // builds the recent-files menu.
    void StartUp();
    // Opens the tour named by the command line when it names an existing
    // file; false otherwise (or when opening failed).
    bool OpenFromCommandLine(const std::string& commandLine);
    // The opening dialog, modal.
    void ShowOpeningDialog();

    // ---- File menu
    void NewTour();
    bool OpenTourFile(const std::string& path);   // "" asks for the file
    bool SaveTourFile(bool saveAs);

    // ---- the window-wide services
    // Bits: 1 redraw the map, 2 reload the map picture, 4 mark the tour
    // changed, 8 refill the property panel; keys separated by "|" are then
    // updated in the Tour Manager.
    void RefreshView(int what, const std::string& keys = {});
    void SelectItem(const std::string& key, bool reload);
    bool RemoveItem(const std::string& key, int mode);
    bool RenameItem(const std::string& key, std::string& name, int mode) override;
    void SetZoom(int step);
    int Zoom() const;
    void ToggleComponent(int component);
    bool ComponentChecked(int component) const;
    void ResizeControls();
    bool CommitPendingEdits();
    // The item pop-up menu of a key.
    void ShowItemMenu(const std::string& key, bool offerHide) override;
    // The file list window in a mode of ListMode (item_lists.cpp).
    void ShowItemList(char mode);

    // ---- page preview (page_preview.cpp)
    // Writes the item's preview page and opens it in the browser; with
    // checkOnly only tells whether the item can be previewed.
    bool PreviewItem(const std::string& key, bool checkOnly);
    const PreviewFiles& previewFiles() const { return previewFiles_; }
    // Where the preview folder is made at start-up (before StartUp), and
    // how addresses reach the browser; the tests replace both.
    void SetPreviewPlaces(PreviewPlaces places) { previewPlaces_ = std::move(places); }
    void SetUrlOpener(UrlOpener open) { urlOpener_ = std::move(open); }
    // Opens the help page of a topic (the page's name) in the browser; the
    // editors call it for their own pages.
    void ShowHelp(const std::string& topic);
    // What the editors opened from this window may ask of it.
    EditorHooks DialogHooks();
    // The topic of the part of the window that has the keyboard focus.
    std::string FocusHelpTopic() const;

    // ---- levels
    void MoveLevel(int from, int to);
    void AddLevel(int position);
    int CurrentLevel() const override;   // the level list's index + 1; 0 when empty

    // ---- drag and drop (drag_drop.cpp)
    // Drags the item: the tree's selected node, or the map's item pressed
    // last (a scene button with its slot). Returns when it is dropped or
    // cancelled (Escape).
    void StartItemDrag(DropControl from);
    // Drags an item with the window's drag icons (also for the editors).
    void DragItem(const DragSource& source);
    // A dragged item over a target: the drag icon, the status text and the
    // drag marks (`pointer`: where the pointer is on the map). Returns what
    // a drop would do.
    DropPlan HoverItem(const DragSource& source, const DropPlace& target, QPoint pointer = {});
    // The drop: hides the drag marks, acts and shows the status text.
    DropPlan DropItemOn(const DragSource& source, const DropPlace& target);
    // What the map finds under a view point, as a drop target.
    DropPlace MapDropPlace(const MapHit& hit) const;
    void HideDragControls();
    // Files from the file manager: a picture becomes the current level's
    // map (a 360-degree photograph on a location gives it its scenes
    // instead), a tour file is opened (after the save question). False when
    // the file is refused.
    bool DropMapPicture(const std::string& systemPath);
    bool DropTourFile(const std::string& systemPath);
    // The photograph import dialog on the level: with the folder (as the
    // tour names files) and the map point of the anchor when given. The
    // first new location is selected after OK.
    void ImportPhotographs(int level, const std::string& folder = {}, std::optional<MapPercent> point = {});
    // The drag mark's drag icon last set ("'drag", "'nodrop", "'move").
    const std::string& dragIcon() const { return dragIcon_; }

    // ---- the selection
    const std::string& SelectedKey() const override { return selectedKey_; }
    int CurrentLocation() const { return currentLocation_; }
    const std::string& DefaultStatus() const override { return session_->ui.DefaultStatusText(); }
    // Status panel 1 without touching panel 2 (hover texts).
    void SetPanelText(const std::string& text) override;
    // Status panel 1 showing what `describe` says, said again after every
    // change of the tour and on RefreshStatus, until another text is shown.
    void FollowInStatusPanel(std::function<std::string()> describe) override;
    void RefreshStatus() override;
    void ShowTourInformation() override;
    void FocusTree() override { tree_->setFocus(); }

    // ---- the controls, for the tests
    TourTree* tree() const { return tree_; }
    MapView* mapView() const { return map_; }
    QComboBox* levelList() const { return levelList_; }
    QToolBar* toolBar() const { return toolBar_; }
    QStatusBar* statusLine() const { return status_; }
    QLabel* statusPanel(int panel) const { return panel == 2 ? panel2_ : panel1_; }
    QWidget* splitter() const;
    QWidget* propertyPanel() const;
    // A menu command by its object name ("mnuFileSave", "mnuViewZoomIn2" ...).
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // Brings a drop-down menu up to date as when it opens.
    void UpdateMenu(const QString& name);
    // The item pop-up menu as last built (before it is shown), for the tests.
    QMenu* lastPopUp() const { return lastPopUp_; }
    // Tests replace the showing of pop-up menus (the menu is built first).
    void SetPopUpRunner(std::function<QAction*(QMenu&, const QPoint&)> runner) { popUpRunner_ = std::move(runner); }

    // ---- TourWindow
    void BuildTree() override;
    void AddItemNode(const TourNode& node) override { AddItemNode(NodeKey(node)); }
    void AddItemNode(const std::string& key);
    void ForgetSelection() override;
    void SelectItem(const TourNode& node) override { SelectItem(NodeKey(node), false); }
    void EditItem(const TourNode& node) override;
    void EditItem(const std::string& key) override;
    int ShownLevel() const override { return CurrentLevel(); }
    MapPercent NewLocationPoint(bool atLastClick) override;
    void ResetTourState() override;
    void SetUpTour() override;
    void SetCaption(const std::string& caption) override;
    void RecentFilesChanged() override;
    void ShowTourDetails() override;
    void SetActiveWindowBackground(unsigned colour) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // ---- construction (main_window_menus.cpp)
    void CreateControls();
    void CreateMenus();
    void CreateToolBar();
    QAction* AddCommand(QMenu* menu, const char* name, const QString& caption, std::function<void()> command,
                        const QKeySequence& shortcut = {});
    void UpdateFileMenu();
    void UpdateViewMenu();
    void UpdateMapMenu();
    void UpdateLocationMenu();
    void UpdateLevelMenu();
    void ShowTourMenus();
    void ShowViewPopUp(const QPoint& globalPos);
    QAction* RunPopUp(QMenu& menu, const QPoint& globalPos);
    void ShowMapPopUp(const QPoint& globalPos);
    void ShowPagePopUp(int location, const QPoint& globalPos);
    void PreviewPage(const std::string& key);
    void CompileTour();

    // ---- edit history (edit_history.cpp)
    void CreateEditMenu(QMenu* edit);
    void UpdateEditMenu();
    // Undo (or Redo) one step, the window following.
    void TakeHistoryStep(bool redo);
    void TourChanged(const TourNotice& notice) override;
    // The map, the nodes of the changed and added items and the property
    // panel follow an edit that kept the items' numbers.
    void FollowEdit(const TourNotice& notice);
    // The tree and level list built anew from the tour after items were
    // inserted, removed or moved; the window keeps its place: the shown
    // level, the selection and the expanded nodes follow their items, and
    // the focus stays where it was.
    void ShowTourAfresh(const TourNotice& notice);
    void HistoryChanged() override;

    // ---- layout (main_window_layout.cpp)
    void RestoreWindow();
    // Moves the window, and makes it smaller where it must, so that its
    // frame and title bar lie inside the screen's room for windows.
    void KeepFrameOnScreen();
    void ShowComponent(int component);
    void StoreWindowPlacement();
    int Px(double twips) const;
    int Twips(int pixels) const;
    void SplitterEvent(QEvent* event);

    // ---- tree (main_window_tree.cpp)
    // Adds the node of an item new to the tour (add), or follows a change
    // of the item in its node and those below.
    void ShowItemNode(const std::string& key, bool add);
    void RefreshNodeImage(const std::string& key);
    TreeNode MakeTreeNode(const std::string& key);
    std::vector<TreeNode> TreeChildren(const std::string& key) override;
    std::string TreeParentOf(const std::string& key) override;
    void TreePressed(const std::string& key, Qt::MouseButton button, const QPoint& globalPos) override;
    void TreeSelected(const std::string& key) override;
    void TreeDoubleClicked(const std::string& key) override;
    void TreeKeyPressed(QKeyEvent* event) override;
    void TreeHovered(const std::string& key) override;
    bool TreeCanRename(const std::string& key) override;
    bool TreeRenamed(const std::string& key, std::string& text) override;

    // ---- map (map_commands.cpp)
    void MapPressed(const MapHit& hit, Qt::MouseButton button, const QPoint& globalPos) override;
    void MapDoubleClicked(const MapHit& hit) override;
    void MapHovered(const MapHit& hit) override;
    void MapKeyPressed(QKeyEvent* event) override;
    void MapCoordinates(const std::string& text) override;
    void MoveLocationBy(int direction);
    void SelectNextLocation();
    std::string SceneButtonText(int slot) const;
    bool DrawMap(bool reload, bool relayout, bool quiet = false);

    // ---- drag and drop (drag_drop.cpp)
    void SetUpDragAndDrop();
    void TreeDragStarted() override;
    void TreeDragged(const std::string& key, QDropEvent* event, bool drop) override;
    void TreeDragLeft() override;
    void MapDragStarted() override;
    void MapPressHeld(bool held) override;
    void MapDragged(const MapHit& hit, QPoint pointer, QDropEvent* event, bool drop) override;
    void MapDragLeft() override;
    // A drag over the level list or its label.
    void LevelListDragged(QDropEvent* event, bool drop);
    // A drag of an item over a target, or dropped there: the event is
    // accepted with the drop action of the drag icon, or ignored.
    void ItemDragged(const DragSource& source, const DropPlace& target, QPoint pointer, QDropEvent* event, bool drop);
    // Files dragged from the file manager; false when they are refused.
    // `mapPoint`: where on the map they are (nullptr elsewhere);
    // `location`: the location (or its scene) under the pointer, 0 for none.
    bool FilesDragged(QDropEvent* event, const MapPercent* mapPoint, bool drop, int location = 0);

    // ---- levels (levels.cpp)
    void LevelChosen(int index);
    void SetLevelListIndex(int index);

    std::unique_ptr<WindowHost> host_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<StatusFollower> statusFollower_;

    // controls
    QWidget* frame_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* levelLabel_ = nullptr;
    QComboBox* levelList_ = nullptr;
    MapView* map_ = nullptr;
    QFrame* splitter_ = nullptr;
    TourTree* tree_ = nullptr;
    std::unique_ptr<PropertyPanel> panel_;
    QStatusBar* status_ = nullptr;
    QLabel* panel1_ = nullptr;
    QLabel* panel2_ = nullptr;
    std::array<QAction*, 4> viewActions_{};
    std::array<QAction*, 4> viewPopUpActions_{};
    std::array<QAction*, 4> recentActions_{};
    QMenu* viewPopUp_ = nullptr;
    QMenu* lastPopUp_ = nullptr;
    std::function<QAction*(QMenu&, const QPoint&)> popUpRunner_;

    // state
    int treeWidth_ = 3000;   // twips
    bool updatingControls_ = false;
    bool splitterDragging_ = false;
    int splitterGrabX_ = 0;
    std::string selectedKey_;
    int selectedDigit_ = 0;
    int selectedNumber_ = 0;
    int currentLocation_ = 0;
    int currentConnection_ = -1;     // the scene button pressed last
    std::string pointKey_;            // the key pressed last on the map
    MapPercent pressPoint_;           // where the map was pressed last
    std::string menuKey_;             // the key of the item pop-up menu
    std::string dragIcon_;            // the drag icon last shown
    PreviewPlaces previewPlaces_ = PreviewPlacesFromEnvironment();
    PreviewFiles previewFiles_;       // prepared at start-up, deleted when the window closes
    UrlOpener urlOpener_ = OpenUrlOnDesktop;
};

}  // namespace roamlet
