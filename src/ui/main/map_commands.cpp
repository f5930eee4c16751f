// The map's mouse, keyboard and pop-up menu commands.
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <algorithm>

#include "app/document/item_commands.h"
#include "app/document/map_edits.h"
#include "compiler/site_rules.h"
#include "model/editing.h"
#include "model/item_keys.h"
#include "model/scenes.h"
#include "model/values.h"
#include "ui/dialogs/grid_dialog.h"
#include "ui/dialogs/photo_import_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

namespace {

bool IsLocationKey(const std::string& key) { return IsItemKey(key, NodeKind::Location); }
bool IsSceneKey(const std::string& key) { return IsKeyOf(key, NodeKind::Scene); }

// The screen direction of a direction key (arrows and the numeric pad), or -1.
int KeyDirection(const QKeyEvent* event) {
    // Home, End, PageUp and PageDown count as directions only when they come from the numeric pad.
    // Otherwise they return -1, so the plain keys stay free for level paging and other uses.
    const bool pad = (event->modifiers() & Qt::KeypadModifier) != 0;
    switch (event->key()) {
    // Arrows give the even directions, clockwise from up: 0, 2, 4 and 6. The pad's PageUp gives 1,
    // which lies between Up (0) and Right (2).
    case Qt::Key_Up: return 0;
    case Qt::Key_Right: return 2;
    case Qt::Key_Down: return 4;
    case Qt::Key_Left: return 6;
    case Qt::Key_PageUp: return pad ? 1 : -1;
    case Qt::Key_PageDown: return pad ? 3 : -1;
    case Qt::Key_End: return pad ? 5 : -1;
    case Qt::Key_Home: return pad ? 7 : -1;
    default: break;
    }
    // Digit keys count as directions only on the numeric pad. Digits from the main keyboard return
    // -1.
    if (!pad) return -1;
    static const int byDigit[10] = {-1, 5, 4, 3, 6, -1, 2, 7, 0, 1};
    const int key = event->key();
    // The range check keeps the table index within 0..9. A digit whose entry is -1 gives no
    // direction.
    return key >= Qt::Key_0 && key <= Qt::Key_9 ? byDigit[key - Qt::Key_0] : -1;
}

}  // namespace

void MainWindow::MapCoordinates(const std::string& text) {
    const QString shown = ToQString(text);
    // The label is written only when the text changes, so repeated mouse moves over the same spot
    // don't reset it.
    if (panel2_->text() != shown) panel2_->setText(shown);
}

void MainWindow::MapPressed(const MapHit& hit, Qt::MouseButton button, const QPoint& globalPos) {
    // The pressed key and point are kept for later. MapDoubleClicked acts on pointKey_, and the
    // map pop-up's add and import commands use pressPoint_.
    pointKey_ = hit.Key;
    pressPoint_ = hit.Point;
    const bool right = button == Qt::RightButton;
    // A right-click on a location while a business, info page, link or defined feature is selected
    // opens the page pop-up for that location. The selection is not moved.
    if (right && IsLocationKey(hit.Key) && !selectedKey_.empty()) {
        const auto is = [this](NodeKind kind) { return IsKeyOf(selectedKey_, kind); };
        const int n = KeyNumber(selectedKey_);
        // Feature numbers are checked to be 0..4 before they index Features. A feature counts only
        // if its code is not empty.
        const bool feature = is(NodeKind::Feature) && n >= 0 && n <= 4 &&
                             !tour().Settings.Features[static_cast<size_t>(n)].FeatureCode.empty();
        if (is(NodeKind::BusinessPart) || is(NodeKind::Business) || is(NodeKind::InfoPagePart) ||
            is(NodeKind::InfoPage) || is(NodeKind::Link) || feature) {
            ShowPagePopUp(KeyNumber(hit.Key), globalPos);
            return;
        }
    }
    // A negative slot means the press missed every scene button. A press on a button makes that
    // button the current connection and leaves the selection alone.
    if (hit.Slot < 0) {
        SelectItem(pointKey_, false);
    } else {
        currentConnection_ = hit.Slot;
    }
    // Left presses end here. Only the right button goes on to open a menu.
    if (!right) return;
    if (IsLocationKey(pointKey_) || IsSceneKey(pointKey_)) {
        ShowItemMenu(pointKey_, false);
    } else {
        SelectItem(pointKey_, false);
        ShowMapPopUp(globalPos);
    }
}

// The hit is ignored. The double-click acts on pointKey_, which the press before it recorded.
void MainWindow::MapDoubleClicked(const MapHit& hit) {
    (void)hit;
    if (IsLocationKey(pointKey_) || IsSceneKey(pointKey_)) {
        EditItem(pointKey_);
        return;
    }
    const int answer = session_->ui.ShowMessage(
        "There is no location at the point where you clicked.\r\nDo you want to add one?", MbYesNo | MbQuestion);
    if (answer == AnswerNo) return;
    // The current level is passed negated as the number, the same way the map pop-up's add command
    // does it.
    int number = -CurrentLevel();
    AddItem(*session_, TourNode{NodeKind::Location}, "", AddInteractive, number);
}

std::string MainWindow::SceneButtonText(int slot) const {
    const int n = KeyNumber(selectedKey_);
    const int scene = KeyPartDigit(selectedKey_);
    // An empty result is returned when the selected key does not name a valid location and a scene
    // digit of at most 7. MapHovered then shows the default status instead.
    if (n < 1 || n > tour().LocationCount() || scene > 7) return {};
    // The target codes come from the buttons that MapView recorded during its last paint.
    const int target = map_->buttons().Target[static_cast<size_t>(slot)];
    std::string text = SlotName(slot) + " button is ";
    const SceneRef to = SceneOfCode(target);
    // The button reads as absent when its code is 0 or when it names a location beyond the current
    // count.
    if (target != 0 && to.Location <= tour().LocationCount()) {
        text += "connected to " + tour().Location(to.Location).Name + ", facing " + ToLower(FacingName(to.Scene));
    } else {
        text += "absent";
    }
    // A negative stored connection marks a connection that was decided automatically. The painter
    // draws a dotted line over the button for the same condition.
    if (tour().Location(n).Scenes[static_cast<size_t>(scene)].SceneConnection[static_cast<size_t>(slot)] < 0)
        text += " (decided automatically)";
    return text;
}

void MainWindow::MapHovered(const MapHit& hit) {
    // Sources are checked in order: a scene button first, then a scene of a valid location, then a
    // location. An empty text restores the default status and clears the tooltip.
    std::string text;
    const int n = KeyNumber(hit.Key);
    if (hit.Slot >= 0) {
        text = SceneButtonText(hit.Slot);
    } else if (IsSceneKey(hit.Key) && n >= 1 && n <= tour().LocationCount()) {
        text = tour().Location(n).Name + ", facing " + ToLower(FacingName(KeyPartDigit(hit.Key)));
    } else if (IsLocationKey(hit.Key) && n >= 1 && n <= tour().LocationCount()) {
        text = tour().Location(n).Name;
    }
    SetPanelText(text.empty() ? DefaultStatus() : text);
    map_->setToolTip(ToQString(text));
}

// The search runs through the locations in a cycle, starting after the current one and wrapping
// around. With 5 locations and location 4 current, the candidates are 5, 1, 2 and so on. With
// location 0 current, it starts at 1. If no location is on the current level, or there are no
// locations at all, nothing changes.
void MainWindow::SelectNextLocation() {
    const int level = CurrentLevel();
    const int count = tour().LocationCount();
    for (int step = 1; step <= count; ++step) {
        const int n = (currentLocation_ + step - 1) % count + 1;
        if (tour().Location(n).Level == level) {
            SelectItem(NodeKey({NodeKind::Location, 0, n}), false);
            return;
        }
    }
}

void MainWindow::MoveLocationBy(int direction) {
    const TourLocation& l = tour().Location(currentLocation_);
    const TourSettings& s = tour().Settings;
    // With grid snapping on, each step is one grid cell in map percent. For example, 4 vertical
    // lines give a step of 25. Otherwise each step is 1 percent. The new point is then snapped
    // before the move.
    const double stepX = s.SnapToGrid && s.GridVLines > 0 ? 100.0 / s.GridVLines : 1;
    const double stepY = s.SnapToGrid && s.GridHLines > 0 ? 100.0 / s.GridHLines : 1;
    MapPercent p{l.X + DirectionDx(direction) * stepX, l.Y + DirectionDy(direction) * stepY};
    MoveLocationTo(session_->document, currentLocation_, SnapPoint(s, p), true);
}

void MainWindow::MapKeyPressed(QKeyEvent* event) {
    // Only Shift, Ctrl and Alt are kept. The keypad flag therefore does not stop a pad key from
    // counting as plain.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool plain = mods == Qt::NoModifier;
    const bool shift = mods == Qt::ShiftModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const int level = CurrentLevel();
    const bool scene = IsSceneKey(selectedKey_);
    const bool pad = (event->modifiers() & Qt::KeypadModifier) != 0;
    const int key = event->key();

    // Delete and Enter act on the selection only while a location is current.
    if (plain && (key == Qt::Key_Backspace || key == Qt::Key_Delete) && currentLocation_ > 0) {
        RemoveItem(selectedKey_, RemoveAsk);
        return;
    }
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter) && currentLocation_ > 0) {
        EditItem(selectedKey_);
        return;
    }
    if (plain && key == Qt::Key_Escape) {
        SelectItem(NodeKey({NodeKind::Level, 0, level}), false);
        return;
    }
    // PageUp and PageDown from the main keyboard move one level up or down, limited to
    // 1..LevelCount. The key is consumed even at either end.
    if (plain && !pad && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        const int to = key == Qt::Key_PageUp ? level - 1 : level + 1;
        if (to >= 1 && to <= tour().LevelCount()) SelectItem(NodeKey({NodeKind::Level, 0, to}), false);
        return;
    }
    const int slot = key == Qt::Key_L ? SlotLeft : key == Qt::Key_R ? SlotRight : key == Qt::Key_F ? SlotForward
                   : key == Qt::Key_B ? SlotBack : -1;
    if (slot >= 0) {
        // The button letters work only while a scene is selected. Otherwise the key is swallowed
        // without doing anything.
        if (!scene) return;
        // Shift+letter makes that button the current connection and opens the scene's menu. A
        // plain letter follows the button to its target.
        if (shift) {
            currentConnection_ = slot;
            ShowItemMenu(selectedKey_, false);
        } else if (plain) {
            const int target = map_->buttons().Target[static_cast<size_t>(slot)];
            if (IsSceneCode(target)) {
                const SceneRef scene = SceneOfCode(target);
                // A target scene of 9 selects the target location itself rather than one of its
                // scenes.
                SelectItem(scene.Scene == 9 ? NodeKey({NodeKind::Location, 0, scene.Location})
                                            : NodeKey({NodeKind::Scene, scene.Scene, scene.Location}),
                           false);
            }
        }
        return;
    }
    if (pad && (key == Qt::Key_5 || key == Qt::Key_Clear)) {
        // Pad 5 or Clear climbs from a selected scene back to its location. With Ctrl held,
        // nothing happens.
        if (scene && !ctrl) SelectItem(NodeKey({NodeKind::Location, 0, currentLocation_}), false);
        return;
    }

    // The screen direction is turned into a facing through the level's map orientation. An
    // orientation of 0 is used when there is no current level.
    const int orientation = level >= 1 ? tour().Level(level).MapOrientation : 0;
    int direction = KeyDirection(event);
    int facing = direction >= 0 ? FacingOfDirection(direction, orientation) : -1;
    if (facing < 0) {
        // The letters N, E, S and W give a facing directly. That facing is converted back to a
        // screen direction, so Ctrl can still move the location.
        const int compass = key == Qt::Key_N ? 0 : key == Qt::Key_E ? 2 : key == Qt::Key_S ? 4 : key == Qt::Key_W ? 6 : -1;
        if (compass >= 0) {
            facing = compass;
            direction = ScreenDirection(compass, orientation);
        }
    }
    const bool space = key == Qt::Key_Space;
    if (facing < 0 && !space) {
        // Keys with no direction and no meaning here are ignored, so they pass on to other
        // handlers.
        event->ignore();
        return;
    }
    // Space, or any direction key while no location is current, steps to the next location on this
    // level. This happens only for the plain key.
    if (space || currentLocation_ <= 0) {
        if (plain) SelectNextLocation();
        return;
    }
    // A plain key moves the selection to the neighbour in that direction. Shift selects this
    // location's scene facing that way, but only if that scene has a photo. Ctrl moves the
    // location itself.
    if (plain) {
        const int neighbour = NeighbourInDirection(tour(), currentLocation_, direction);
        if (neighbour > 0) SelectItem(NodeKey({NodeKind::Location, 0, neighbour}), false);
    } else if (shift) {
        if (!tour().Location(currentLocation_).Scenes[static_cast<size_t>(facing)].ScenePhoto.empty())
            SelectItem(NodeKey({NodeKind::Scene, facing, currentLocation_}), false);
    } else if (ctrl) {
        MoveLocationBy(direction);
    }
}

// ---- pop-up menus ---------------------------------------------------------

void MainWindow::ImportPhotographs(int level, const std::string& folder, std::optional<MapPercent> point) {
    // The point is clamped to 0..100 percent on each axis before it anchors the dialog. For
    // example, (120, 40) becomes (100, 40).
    if (level < 1 || level > tour().LevelCount()) return;
    std::optional<QPointF> anchor;
    if (point) anchor = QPointF(std::clamp(point->X, 0.0, 100.0), std::clamp(point->Y, 0.0, 100.0));
    PhotoImportDialog dialog(*session_, level, folder, anchor, this);
    // If the dialog is cancelled or adds nothing, the selection stays as it was. Otherwise the
    // first added location is selected.
    if (dialog.exec() != QDialog::Accepted || dialog.added().empty()) return;
    SelectItem(NodeKey({NodeKind::Location, 0, dialog.added().front()}), false);
}

void MainWindow::ShowMapPopUp(const QPoint& globalPos) {
    QMenu popUp(QStringLiteral("MapPopUp"), this);
    popUp.setObjectName(QStringLiteral("MapPopUp"));
    const int level = CurrentLevel();
    const int z = Zoom();
    const bool hasMap = map_->hasMap();
    auto item = [&](const char* name, const char* caption, std::function<void()> command) {
        QAction* a = popUp.addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(command));
        return a;
    };
    item("mnuMapPopUpAdd", "&Add new location here", [this, level] {
        int number = -level;
        AddItem(*session_, TourNode{NodeKind::Location}, "", AddInteractive, number);
    })->setEnabled(pressPoint_.X <= 100 && pressPoint_.Y <= 100);
    item("mnuMapPopUpImportPhotos", "&Import photographs taken here...",
         [this, level, point = pressPoint_] { ImportPhotographs(level, {}, point); })
        ->setEnabled(pressPoint_.X <= 100 && pressPoint_.Y <= 100);
    item("mnuMapPopUpLoad", "&Load map...", [this, level] { EditItem(NodeKey({NodeKind::Map, 0, level})); });
    item("mnuMapPopUpGrid", "&Grid...", [this] { GridDialog(*session_, this).exec(); });
    item("mnuMapPopUpDistance", "&Distance and direction...", [this, level] { EditItem(NodeKey({NodeKind::Distances, 0, level})); });
    // The separator and the zoom commands are shown only when a map picture is loaded.
    popUp.addSeparator()->setVisible(hasMap);
    // Zoom values of 1 and -1 both count as normal view, matching Paint, which draws unscaled for
    // both. Zoom 0 means fit to screen.
    item("mnuMapPopUpNormal", "&Normal view", [this] { SetZoom(1); })->setVisible(hasMap && z != 1 && z != -1);
    item("mnuMapPopUpFit", "&Fit to screen", [this] { SetZoom(0); })->setVisible(hasMap && z != 0);
    // The zoom level is captured when the menu is built. Zoom In is enabled below 4, and Zoom Out
    // above -4.
    QAction* in = item("mnuMapPopUpZoomIn", "Zoom &In", [this, z] { SetZoom(ZoomInStep(z)); });
    in->setVisible(hasMap && z != 0);
    in->setEnabled(z < 4);
    QAction* out = item("mnuMapPopUpZoomOut", "Zoom &Out", [this, z] { SetZoom(ZoomOutStep(z)); });
    out->setVisible(hasMap && z != 0);
    out->setEnabled(z > -4);
    // lastPopUp_ points at this menu on the stack only while it runs. It is cleared before the
    // menu is destroyed.
    lastPopUp_ = &popUp;
    RunPopUp(popUp, globalPos);
    lastPopUp_ = nullptr;
}

void MainWindow::ShowPagePopUp(int location, const QPoint& globalPos) {
    // The key and node are read once, when the menu opens. The commands act on that item even if
    // the selection changes later.
    const std::string key = selectedKey_;
    const std::optional<TourNode> node = NodeOfKey(key);
    if (!node) return;
    const NodeKind kind = node->Kind;
    const int n = node->Number;
    const std::string name = tour().Location(location).Name;
    QMenu popUp(QStringLiteral("PagePopUp"), this);
    popUp.setObjectName(QStringLiteral("PagePopUp"));
    auto item = [&](const char* objectName, const std::string& caption, bool visible, std::function<void()> command) {
        QAction* a = popUp.addAction(ToQString(caption));
        a->setObjectName(QString::fromLatin1(objectName));
        a->setVisible(visible);
        connect(a, &QAction::triggered, this, [command = std::move(command)] { command(); });
    };
    // For a business, "locate here" is hidden when it is already here. "Do not locate anywhere" is
    // hidden when its location is already 0.
    if (kind == NodeKind::BusinessPart || kind == NodeKind::Business) {
        const int at = tour().Business(n).Location;
        auto locate = [this, n](int place) { LocateBusiness(session_->document, n, place); };
        item("mnuPagePopUp0", "&Locate business here", at != location, [locate, location] { locate(location); });
        item("mnuPagePopUp2", "&Do not locate business anywhere", at != 0, [locate] { locate(0); });
    } else {
        // For other kinds, the commands edit the item's page list, which is text holding one
        // location name per line.
        const PagesOffer offer = ItemPagesText(tour(), key);
        const bool listed = PageListContains(offer.Pages, name);
        auto store = [this, target = *node](const std::string& pages, bool all) {
            ChangeItemPages(session_->document, target, pages, all);
        };
        // This toggle is hidden when the item is on all pages. It either removes this location's
        // name or appends it on a new line. For example, "Hall" becomes "Hall\r\nPorch".
        item("mnuPagePopUp0", listed ? "&Do not include at this location" : "&Include at this location", !offer.AllPages,
             [store, offer, listed, name] {
                 std::string pages = offer.Pages;
                 if (listed) {
                     pages = ReplaceInPagesText(pages, name, "");
                 } else {
                     pages += (pages.empty() ? "" : "\r\n") + name;
                 }
                 store(pages, offer.AllPages);
             });
        // Replaces the whole list with just this location and turns off "all pages".
        item("mnuPagePopUp1", "Include at &only this location", true, [store, name] { store(name, false); });
        // Flips the "all pages" flag and keeps the list as it is.
        item("mnuPagePopUp2", offer.AllPages ? "Do not include on &all pages" : "Include on &all pages", true,
             [store, offer] { store(offer.Pages, !offer.AllPages); });
    }
    lastPopUp_ = &popUp;
    RunPopUp(popUp, globalPos);
    lastPopUp_ = nullptr;
}

}  // namespace roamlet
