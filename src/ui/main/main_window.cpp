/*
 * Ties the main window to a Session. The constructor wraps the host with a status-text callback,
 * creates the session, registers the window as the document's observer, and adds a status follower
 * before building the controls. Opening, saving and closing go through CommitPendingEdits and
 * session functions, which get SaveTourFile as their way to save the current tour. The document's
 * notices arrive through RefreshView. SelectItem keeps the tree, level list, map, status bar and
 * property panel on one selected key.
 */
#include "ui/main/main_window.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

#include "model/app_info.h"
#include "app/platform/file_io.h"
#include "app/platform/file_kinds.h"
#include "app/document/item_commands.h"
#include "app/document/tour_session.h"
#include "model/editing.h"
#include "model/item_keys.h"
#include "model/tour_settings.h"
#include "model/values.h"
#include "app/document/open_tour.h"
#include "app/document/save_tour.h"
#include "ui/dialogs/opening_dialog.h"
#include "ui/main/icons.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/property_panel.h"
#include "ui/main/tour_archive_actions.h"
#include "ui/main/tour_files.h"
#include "ui/main/tree_nodes.h"
#include "ui/main/window_layout.h"

namespace roamlet {

MainWindow::MainWindow(Host& host, SettingsStore& store, std::string programFolder, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    // Status text is dropped until CreateControls has made the panels. Forgetting the follower
    // stops its next refresh from overwriting this text.
    host_ = std::make_unique<WindowHost>(host, [this](const std::string& text) {
        if (!panel1_) return;
        if (statusFollower_) statusFollower_->Forget();
        panel1_->setText(ToQString(text));
        panel2_->clear();
        // While the program is busy the event loop waits: show the text now.
        if (session_ && session_->ui.BusyState() != NotBusy)
            status_->repaint();
        else
            status_->update();
    });
    // The session needs host_, so it is created after it and before anything that calls session_.
    session_ = std::make_unique<Session>(*host_, store, this);
    session_->document.AddObserver(*this);
    // After the window, so that it speaks of the selection the window follows.
    statusFollower_ = std::make_unique<StatusFollower>(session_->document);
    session_->programFolder = std::move(programFolder);
    CreateControls();
    CreateMenus();
    CreateToolBar();
    SetUpDragAndDrop();
    // ResetTourState touches levelList_, tree_ and panel_, so it must run after CreateControls.
    LoadRecentFiles(session_->recent, store);
    ResetTourState();
}

MainWindow::~MainWindow() {
    // The rename is abandoned first so the tree does not act on a window that is going away.
    tree_->abandonRename();
    DeletePreviewFiles(previewFiles_, false);
}

// ---- start-up -------------------------------------------------------------

void MainWindow::StartUp() {
    // The busy state surrounds window restoring and preview-folder setup, and is cleared at the
    // end.
    session_->ui.SetBusy(Busy, std::string("Loading ") + AppTitle + "...");
    UpdateCaption(*session_);
    // The About entry is renamed only if the menus define it.
    if (QAction* about = action(QStringLiteral("mnuHelpAbout")))
        about->setText(QStringLiteral("&About ") + QString::fromLatin1(AppTitle) + QStringLiteral("..."));
    RestoreWindow();
    PreparePreviewFolder(previewFiles_, previewPlaces_);
    session_->ui.SetBusy(NotBusy);
}

bool MainWindow::OpenFromCommandLine(const std::string& commandLine) {
    std::string path = Trim(commandLine);
    // Strips one pair of enclosing quotes, so "\"a b.tour\"" becomes "a b.tour"; a lone quote
    // character is left as it is.
    if (path.size() > 1 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    // An empty result from FileExists means no such file, and the caller then shows the opening
    // dialog.
    if (FileExists(path).empty()) return false;
    return OpenTourFile(path);
}

void MainWindow::ShowOpeningDialog() {
    OpeningDialogActions actions;
    actions.StartNewTour = [this] { NewTour(); };
    actions.OpenTour = [this](const std::string& path) { return OpenTourFile(path); };
    actions.ShowHelp = [this] { ShowHelp("opening_dialog"); };
    OpeningDialog dialog(session_->recent, actions, ToolBarImage(1), NodeImage("M0"), this);
    dialog.Run();
}

// ---- File menu ------------------------------------------------------------

void MainWindow::NewTour() {
    if (!CommitPendingEdits()) return;
    StartNewTour(*session_, [this] { return SaveTourFile(false); });
}

bool MainWindow::OpenTourFile(const std::string& path) {
    if (!CommitPendingEdits()) return false;
    // An empty path asks the user for a tour or an archive.
    std::string chosen = path.empty() ? ChooseFile(session_->ui, false, FileTourOrArchive, {}, {}, true) : path;
    if (chosen.empty()) return false;
    // A tour sent as an archive opens once unpacked where the author says.
    if (IsTourArchive(chosen)) chosen = UnpackForOpening(*session_, chosen, this);
    // An empty result after unpacking means the user cancelled or the unpack did not produce a
    // file to open.
    if (chosen.empty()) return false;
    // OpenTour is given a callback that saves the current tour with the same path as File Save.
    return OpenTour(*session_, chosen, [this] { return SaveTourFile(false); });
}

bool MainWindow::SaveTourFile(bool saveAs) {
    return SaveTour(*session_, saveAs, [this] { return CommitPendingEdits(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A false answer from the prompt vetoes the close. Preview files are deleted only when the
    // window really closes; the destructor repeats the deletion.
    if (!SaveChangesPrompt(*session_, "quitting", [this] { return SaveTourFile(false); })) {
        event->ignore();
        return;
    }
    DeletePreviewFiles(previewFiles_, false);
    event->accept();
}

// ---- services -------------------------------------------------------------

void MainWindow::RefreshView(int what, const std::string& keys) {
    // Bits 1 and 2 redraw the map, and bit 2 also reloads and re-lays it out; bit 8 refills the
    // property panel. keys is '|'-separated: "a||b" shows a and then b, and the empty middle part
    // is skipped.
    if (what & 3) DrawMap((what & 2) != 0, (what & 2) != 0);
    if (what & 8) panel_->FillValues();
    // Bit 4 (the tour changed) is the document's: every edit marks it.
    size_t start = 0;
    // The <= test also handles the part after the last '|'; when end reaches keys.size(), start
    // passes it and the loop ends.
    while (start <= keys.size()) {
        size_t end = keys.find('|', start);
        if (end == std::string::npos) end = keys.size();
        const std::string key = keys.substr(start, end - start);
        if (!key.empty()) ShowItemNode(key, false);
        start = end + 1;
    }
}

bool MainWindow::DrawMap(bool reload, bool relayout, bool quiet) {
    map_->SetLevel(CurrentLevel());
    map_->SetSelectedKey(selectedKey_);
    // Every redraw forgets the chosen connection slot, so the item menu's connection entries
    // disappear until a slot is chosen again.
    currentConnection_ = -1;
    return map_->DrawMap(reload, relayout, quiet);
}

void MainWindow::SelectItem(const std::string& key, bool reload) {
    // Reselecting the current key does nothing, even when reload is asked for.
    if (key == selectedKey_) return;
    selectedKey_ = key;
    selectedDigit_ = KeyPartDigit(key);
    selectedNumber_ = KeyNumber(key);
    tree_->selectNode(key);
    const std::optional<TourNode> node = NodeOfKey(key);
    const int level = node ? NodeLevel(tour(), *node) : 0;
    // Moving to the node's own level forces a map reload and relayout.
    if (level >= 1 && level != CurrentLevel()) {
        SetLevelListIndex(level - 1);
        reload = true;
    }
    currentLocation_ = KeyLocation(key);
    // A location number beyond the tour's count is treated as no location.
    if (currentLocation_ > tour().LocationCount()) currentLocation_ = 0;
    DrawMap(reload, reload);
    // The "is selected" status is followed only when not busy; the follower re-reads the current
    // location each time it refreshes.
    if (session_->ui.BusyState() == NotBusy) {
        statusFollower_->Follow(
            [this] {
                const bool location = currentLocation_ > 0 && currentLocation_ <= tour().LocationCount();
                return location ? tour().Location(currentLocation_).Name + " is selected" : std::string();
            },
            [this](const std::string& text) { session_->ui.SetStatusText(text); });
    }
    panel_->ShowFor(key);
}

void MainWindow::ForgetSelection() { selectedKey_.clear(); }

void MainWindow::SetZoom(int step) {
    if (step == map_->zoom()) return;
    map_->SetZoomStep(step);
    DrawMap(false, true);
    // The zoom step is saved under Preferences/Zoom only when it changes.
    session_->store.WriteSetting("Preferences", "Zoom", std::to_string(step));
}

int MainWindow::Zoom() const { return map_->zoom(); }

bool MainWindow::CommitPendingEdits() { return panel_->CommitPendingEdits(); }

void MainWindow::SetPanelText(const std::string& text) {
    if (statusFollower_) statusFollower_->Forget();
    const QString shown = ToQString(text);
    // The label is set only when the text differs, to avoid needless repaints.
    if (panel1_->text() != shown) panel1_->setText(shown);
}

void MainWindow::FollowInStatusPanel(std::function<std::string()> describe) {
    statusFollower_->Follow(std::move(describe), [this](const std::string& text) { SetPanelText(text); });
}

void MainWindow::RefreshStatus() { statusFollower_->Refresh(); }

MapPercent MainWindow::NewLocationPoint(bool atLastClick) {
    // Uses the last press on the map, or else the visible centre converted to map percent, then
    // snaps the point with the tour's settings.
    MapPercent point = pressPoint_;
    if (!atLastClick) {
        const MapPoint centre = map_->VisibleCentre();
        point = MapToPercent(map_->layout(), centre.X, centre.Y);
    }
    return SnapPoint(tour().Settings, point);
}

// ---- the model's window ---------------------------------------------------

void MainWindow::ResetTourState() {
    currentLocation_ = 0;
    selectedKey_.clear();
    if (QAction* snap = action(QStringLiteral("mnuMapSnap"))) snap->setChecked(true);
    if (QAction* grid = action(QStringLiteral("mnuMapShowGrid"))) grid->setChecked(false);
    // The list is cleared with the flag raised so its index change does not reach LevelChosen.
    updatingControls_ = true;
    levelList_->clear();
    updatingControls_ = false;
    tree_->clearNodes();
    tree_->hide();
    panel_->widget()->hide();
    panel_->ShowFor({});
}

void MainWindow::SetUpTour() {
    BuildTree();
    // Selects the level at the list's index, at least level 1. After the layout is sized, the last
    // level is selected; that second call does nothing if it names the same key.
    SelectItem(NodeKey({NodeKind::Level, 0, std::max(1, levelList_->currentIndex() + 1)}), false);
    QPalette framePalette = frame_->palette();
    framePalette.setColor(QPalette::Window, palette().color(QPalette::Button));
    frame_->setPalette(framePalette);
    ShowTourMenus();
    for (int n = 0; n < 4; ++n) ShowComponent(n);
    map_->show();
    ResizeControls();
    SelectItem(NodeKey({NodeKind::Level, 0, tour().LevelCount()}), false);
}

void MainWindow::SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

void MainWindow::RecentFilesChanged() { UpdateFileMenu(); }

void MainWindow::ShowTourDetails() { EditItem(TourNode{NodeKind::TourDetails}); }

void MainWindow::SetActiveWindowBackground(unsigned colour) {
    QWidget* window = QApplication::activeWindow();
    if (!window) window = this;
    QPalette p = window->palette();
    // The colour is packed as 0xBBGGRR with red in the low byte: 0x0000FF gives red and 0xFF0000
    // gives blue.
    p.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    window->setPalette(p);
}

// ---- editing --------------------------------------------------------------

bool MainWindow::RemoveItem(const std::string& key, int mode) {
    // The window follows the removal from the document's notice.
    const std::optional<TourNode> node = NodeOfKey(key);
    const RemoveOutcome outcome =
        node ? roamlet::RemoveItem(*session_, *node, mode) : RemoveOutcome{false, mode == RemoveAsk};
    if (!outcome.Removed && outcome.Beep) QApplication::beep();
    return outcome.Removed;
}

bool MainWindow::RenameItem(const std::string& key, std::string& name, int mode) {
    const std::optional<TourNode> node = NodeOfKey(key);
    if (!node) return false;
    // In an active window with the Tour Manager shown, the rename is done in place in the tree:
    // the target node is selected and edited there. The call returns false because no rename has
    // happened yet.
    if (mode == RenameAsk && isActiveWindow() && ComponentChecked(ComponentTourManager) && tree_->isVisible()) {
        std::string test;
        if (!roamlet::RenameItem(*session_, *node, test, RenameTestOnly)) return false;
        // The node edited is the one selected, so that the tree's highlight,
        // the map and the property panel all show what is being renamed.
        const std::string target = NodeKey(RenameTarget(*node));
        SelectItem(target, false);
        tree_->startRename(target);
        return false;
    }
    if (!roamlet::RenameItem(*session_, *node, name, mode)) return false;
    if (mode == RenameTestOnly) return true;
    return true;
}

}  // namespace roamlet
