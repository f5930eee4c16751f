// Placement, layout, view components and the splitter of the main window.
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "ui/main/main_window.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/platform/units.h"
#include "ui/main/property_panel.h"
#include "ui/main/window_layout.h"

namespace roamlet {

// The layout and the settings work in twips; a twip is 1/1440 inch, so at a logical DPI of 96 one
// pixel is 15 twips and the default tree width of 3000 twips becomes 200 pixels.
int MainWindow::Px(double twips) const { return TwipsToPixelsRounded(twips, LogicalDpi(this)); }

// The reverse of Px, rounded to the nearest twip by std::lround, so a round trip through Px and
// Twips can come back a few twips off.
int MainWindow::Twips(int pixels) const { return static_cast<int>(std::lround(PixelsToTwips(pixels, LogicalDpi(this)))); }

QWidget* MainWindow::splitter() const { return splitter_; }

QWidget* MainWindow::propertyPanel() const { return panel_->widget(); }

// A component number outside 0..3 reads as unchecked instead of indexing past the four view
// actions. The checked state of the View menu item is what records whether the user wants the
// component shown.
bool MainWindow::ComponentChecked(int component) const {
    return component >= 0 && component < 4 && viewActions_[static_cast<size_t>(component)]->isChecked();
}

// trigger() rather than setChecked(), so the View menu's handler runs: the choice is written to
// the settings store and the component is shown or hidden just as if the user had picked the menu
// item.
void MainWindow::ToggleComponent(int component) {
    if (component >= 0 && component < 4) viewActions_[static_cast<size_t>(component)]->trigger();
}

// Before anything is read, the area falls back to 1024 by 768 pixels when there is no primary
// screen.
void MainWindow::RestoreWindow() {
    SettingsStore& store = session_->store;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The room for windows is handed over in twips, the unit the stored placement uses, so
    // RestorePlacement can weigh the stored values against the screen.
    const WindowPlacement p = RestorePlacement(store, Twips(area.width()), Twips(area.height()));
    frame_->setMinimumSize(Px(MinimumInnerWidth), Px(MinimumInnerHeight));
    // The stored left and top are offsets from the area's top-left corner, not from the whole
    // screen.
    move(area.left() + Px(p.Left), area.top() + Px(p.Top));
    resize(Px(p.Width), Px(p.Height));
    // A component is only switched on here, never off: when the store says on and the item is
    // unchecked it is toggled, and a component that is already checked stays checked whatever the
    // store says.
    for (int n = 0; n < 4; ++n) {
        if (RestoreComponent(store, n) && !ComponentChecked(n)) ToggleComponent(n);
    }
    // Read after the resize above, so that RestoreTreeWidth gets the restored window width in
    // twips.
    treeWidth_ = RestoreTreeWidth(store, Twips(width()));
    map_->SetZoomStep(RestoreZoom(store));
    // The controls are laid out for the new size before the window is shown, so it does not first
    // appear with the creation-time layout.
    ResizeControls();
    if (p.Maximised) {
        showMaximized();
    } else {
        show();
        // Fitted once now and once more after the event loop has turned, when the frame's size is
        // known; a maximised window is left to the window manager.
        KeepFrameOnScreen();
        // The window manager may tell the frame's size only once the window
        // is on the screen.
        QTimer::singleShot(0, this, [this] {
            if (!isMaximized() && !isFullScreen()) KeepFrameOnScreen();
        });
    }
    // The recent-files entries are shown even before a tour is open.
    UpdateFileMenu();
}

// The frame margins (title bar and borders) are measured as the difference between the frame
// geometry and the client geometry. The values are all pixels here, carried in TwipRect, and the
// fitted rectangle is taken as the new client rectangle.
void MainWindow::KeepFrameOnScreen() {
    const QScreen* shownOn = screen();
    if (!shownOn) return;
    const QRect area = shownOn->availableGeometry();
    const QRect inner = geometry();
    const QRect frame = frameGeometry();
    const FrameMargins margins{inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                               frame.bottom() - inner.bottom()};
    const TwipRect fitted = FitFrameInArea({inner.x(), inner.y(), inner.width(), inner.height()}, margins,
                                           {area.x(), area.y(), area.width(), area.height()});
    const QRect wanted(fitted.Left, fitted.Top, fitted.Width, fitted.Height);
    // setGeometry only when something changes, so that no move or resize event is raised, and no
    // placement stored, for nothing.
    if (wanted != inner) setGeometry(wanted);
}

// While no tour is open the tool bar, the level list and the Tour Manager stay hidden even when
// checked; the status line follows only its check.
void MainWindow::ShowComponent(int component) {
    const bool on = ComponentChecked(component);
    const bool open = tour().TourOpen;
    switch (component) {
    case ComponentButtonBar:
        toolBar_->setVisible(on && open);
        break;
    case ComponentLevelList:
        levelLabel_->setVisible(on && open);
        levelList_->setVisible(on && open);
        break;
    case ComponentStatusLine:
        status_->setVisible(on);
        break;
    case ComponentTourManager:
        tree_->setVisible(on && open);
        panel_->widget()->setVisible(on && open);
        splitter_->setVisible(on && open);
        break;
    default:
        break;
    }
}

// The tree width is the stored value, in twips, not the tree's current pixel width. isHidden, not
// isVisible, is asked because isVisible is false for every child while the window itself is not
// yet shown, and RestoreWindow lays out before showing.
void MainWindow::ResizeControls() {
    FrameInput in;
    in.InnerWidth = Twips(frame_->width());
    in.InnerHeight = Twips(frame_->height());
    in.TreeWidth = treeWidth_;
    in.Shown[ComponentButtonBar] = !toolBar_->isHidden();
    in.Shown[ComponentLevelList] = !levelList_->isHidden();
    in.Shown[ComponentStatusLine] = !status_->isHidden();
    in.Shown[ComponentTourManager] = !tree_->isHidden();
    in.ToolBarHeight = Twips(toolBar_->sizeHint().height());
    in.StatusHeight = Twips(status_->sizeHint().height());
    in.LabelWidth = Twips(levelLabel_->sizeHint().width());
    in.LevelListHeight = Twips(levelList_->sizeHint().height());
    in.PanelHeight = panel_->HeightTwips();
    const FrameLayout f = ComputeFrameLayout(in);

    // Both edges are converted and their difference taken, so neighbouring rectangles share an
    // edge without rounding gaps: at 15 twips a pixel, Left 7 and Width 22 give Px(7)=0 and
    // Px(29)=2, so width 2, and the next control starting at 29 twips also starts at pixel 2.
    // std::max keeps a squeezed control from getting a negative size.
    auto place = [this](QWidget* widget, const TwipRect& r) {
        const int left = Px(r.Left);
        const int top = Px(r.Top);
        widget->setGeometry(left, top, std::max(0, Px(r.Left + r.Width) - left), std::max(0, Px(r.Top + r.Height) - top));
    };
    place(toolBar_, f.ToolBar);
    place(levelLabel_, f.Label);
    place(levelList_, f.LevelList);
    place(map_, f.Map);
    place(splitter_, f.Splitter);
    place(tree_, f.Tree);
    place(panel_->widget(), f.Panel);
    place(status_, f.Status);
    // The map is laid out again for its new rectangle without reloading its picture; with no tour
    // there is nothing to draw.
    if (tour().TourOpen) DrawMap(false, true);
}

// A hidden or minimised window keeps the placement stored last. The last argument tells
// StorePlacement whether the size is the window's normal one rather than a maximised or
// full-screen one.
void MainWindow::StoreWindowPlacement() {
    if (!isVisible() || isMinimized()) return;
    WindowPlacement p;
    p.Maximised = isMaximized();
    p.Left = Twips(x());
    p.Top = Twips(y());
    p.Width = Twips(width());
    p.Height = Twips(height());
    StorePlacement(session_->store, p, !isMaximized() && !isFullScreen());
}

// A minimised window gets no new layout and no stored placement.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (isMinimized()) return;
    ResizeControls();
    StoreWindowPlacement();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    StoreWindowPlacement();
}

// Maximising and restoring raise a window state change, not always a resize, so the Maximised flag
// is stored here too.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) StoreWindowPlacement();
}

// During a drag only the splitter moves; the tree, panel and map follow once, on release. The grab
// offset keeps the pressed point under the pointer: with the splitter at x 200, grabbed 3 pixels
// in and the pointer now 10 pixels in, the new left is 207 before ClampSplitter limits it against
// the inner width in twips.
void MainWindow::SplitterEvent(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int inner = Twips(frame_->width());
    // Tints the splitter from the window's palette: Dark while it is dragged, Button at rest.
    auto colour = [this](QPalette::ColorRole role) {
        QPalette p = splitter_->palette();
        p.setColor(QPalette::Window, palette().color(role));
        splitter_->setPalette(p);
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton) return;
        colour(QPalette::Dark);
        splitterDragging_ = true;
        splitterGrabX_ = mouse->position().toPoint().x();
        break;
    case QEvent::MouseMove:
        if (splitterDragging_ && (mouse->buttons() & Qt::LeftButton)) {
            const int left = Twips(splitter_->x() + mouse->position().toPoint().x() - splitterGrabX_);
            splitter_->move(Px(ClampSplitter(left, inner)), splitter_->y());
        } else if (mouse->buttons() == Qt::NoButton && session_->ui.BusyState() == NotBusy) {
            SetPanelText("Drag here to adjust the width of the Tour Manager");
        }
        break;
    case QEvent::MouseButtonRelease:
        // Releases without a left press on the splitter are ignored, so a stray release does not
        // change the tree width.
        if (!splitterDragging_ || mouse->button() != Qt::LeftButton) return;
        splitterDragging_ = false;
        colour(QPalette::Button);
        // The tree width comes from the splitter's final position, is laid out at once and is
        // stored in twips under "Main Form", "Tour Manager Width", the value RestoreTreeWidth
        // reads at start-up.
        treeWidth_ = TreeWidthForSplitter(Twips(splitter_->x()), inner);
        ResizeControls();
        session_->store.WriteSetting("Main Form", "Tour Manager Width", std::to_string(treeWidth_));
        break;
    default:
        break;
    }
}

// Splitter events are handled and then still passed on, never swallowed. Elsewhere a right press
// on the window background, the level label, the status line, the tool bar or one of its buttons
// opens the view pop-up and is consumed.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == splitter_) {
        SplitterEvent(event);
        return QMainWindow::eventFilter(watched, event);
    }
    const bool background = watched == frame_ || watched == levelLabel_ || watched == status_;
    auto* button = qobject_cast<QToolButton*>(watched);
    // The tool buttons have this filter from CreateToolBar and are children of the tool bar, which
    // is how a press on one is recognised.
    const bool onToolBar = watched == toolBar_ || (button && button->parent() == toolBar_);
    if (event->type() == QEvent::MouseButtonPress && (background || onToolBar)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            ShowViewPopUp(mouse->globalPosition().toPoint());
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove && session_->ui.BusyState() == NotBusy) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == toolBar_ && mouse->buttons() == Qt::NoButton) {
            // A move over a button comes on to the tool bar, and would go on
            // to the window background, which shows the default text: the
            // tool bar answers for the button under the pointer and keeps it.
            const QAction* a = toolBar_->actionAt(mouse->position().toPoint());
            SetPanelText(a ? FromQString(a->toolTip()) : DefaultStatus());
            return true;
        }
        // Moving over the background or the property panel brings back the default status text,
        // clearing a hover text left by another control.
        if (background || watched == panel_->widget()) SetPanelText(DefaultStatus());
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace roamlet
