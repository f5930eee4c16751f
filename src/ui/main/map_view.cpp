/*
 * Shows a level's map as a Qt widget. DrawMap reloads the picture and lays out the scroll bars
 * when asked, then only marks the canvas stale; Paint redraws the canvas and the scene buttons
 * once, at the next repaint or when HitTest, buttons() or canvas() needs them. Mouse, key and drag
 * events become hit tests that are passed to the owner, which decides what they do. A scroll by
 * the user updates the layout's values and redraws without reloading.
 */
#include "ui/main/map_view.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "app/document/map_edits.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/tour_files.h"

namespace roamlet {

MapView::MapView(Session& session, MapViewOwner& owner, QWidget* parent)
    : QWidget(parent), session_(session), owner_(owner) {
    setObjectName(QStringLiteral("picMap"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallMapAccessibility();
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    hbar_->hide();
    vbar_->hide();
    // The bars' thickness comes from the style, so the layout reserves the room the widgets really
    // take.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    layout_.VBarWidth = extent;
    layout_.HBarHeight = extent;
    // While ApplyBars sets the widgets, their valueChanged signals are ignored; a scroll by the
    // user stores the value and redraws without reloading or laying out again.
    auto scrolled = [this](MapScrollBar& bar, int value) {
        if (settingBars_) return;
        bar.Value = value;
        DrawMap(false, false);
    };
    connect(hbar_, &QScrollBar::valueChanged, this, [this, scrolled](int v) { scrolled(layout_.H, v); });
    connect(vbar_, &QScrollBar::valueChanged, this, [this, scrolled](int v) { scrolled(layout_.V, v); });
}

// Loops until the picture loads or the level's Map is empty; in quiet mode a failure removes the
// map and returns false. After any answer other than Retry the map is removed, and the next pass
// reads the level's Map again.
bool MapView::LoadPicture(bool quiet) {
    const Tour& tour = session_.tour();
    // A map that cannot be shown is taken off its level, as one step.
    auto removeMap = [this] { RemoveMap(session_.document, level_); };
    for (;;) {
        // Cleared first, so a failed read leaves no earlier picture behind.
        picture_ = QImage();
        const std::string map = tour.Level(level_).Map;
        if (map.empty()) return true;
        const std::string file = SystemPath(MapFilePath(tour, map));
        // Only a regular file is read: a FIFO or a device could block.
        QImage image;
        QString error = QStringLiteral("File not found");
        if (IsRegularFile(file)) {
            QImageReader reader(QFile::decodeName(QByteArray::fromStdString(file)));
            image = reader.read();
            error = reader.errorString();
        }
        // Counts every attempt, failed ones included.
        ++pictureLoads_;
        if (!image.isNull()) {
            picture_ = image.convertToFormat(QImage::Format_RGB32);
            return true;
        }
        if (quiet) {
            removeMap();
            picture_ = QImage();
            return false;
        }
        const std::string prompt = "Sorry, the following error occured while loading the map for this level:\r\n\r\n" +
                                   FromQString(error);
        if (session_.ui.ShowMessage(prompt, MbRetryCancel | MbExclamation) != AnswerRetry) removeMap();
    }
}

// Without a valid level everything drawn is dropped and the bars are hidden. Otherwise the picture
// is read again only on reload, and the bars are recomputed only on reload or relayout, so a plain
// scroll keeps the bar ranges.
bool MapView::DrawMap(bool reload, bool relayout, bool quiet) {
    if (level_ < 1 || level_ > session_.tour().LevelCount()) {
        picture_ = QImage();
        layout_.HasMap = false;
        canvas_ = QImage();
        buttons_ = SceneButtons{};
        stale_ = false;
        hbar_->hide();
        vbar_->hide();
        update();
        return false;
    }
    bool loaded = true;
    // Busy only while there is a picture file to read.
    const bool reading = reload && !session_.tour().Level(level_).Map.empty();
    if (reading) session_.ui.SetBusy(Busy, "Loading map...");
    if (reload) loaded = LoadPicture(quiet);
    layout_.ViewWidth = width();
    layout_.ViewHeight = height();
    layout_.HasMap = !picture_.isNull();
    layout_.PictureWidth = picture_.width();
    layout_.PictureHeight = picture_.height();
    if (relayout || reload) {
        LayOutScrollBars(layout_);
        ApplyBars();
    }
    // Only marks the canvas: it is drawn once at the next paint or query, however many DrawMap
    // calls come first.
    stale_ = true;
    if (reading) session_.ui.SetBusy(NotBusy);
    update();
    AnnounceChanges();
    return loaded;
}

void MapView::ApplyBars() {
    // The guard keeps setRange and setValue, which can emit valueChanged, from writing back into
    // the layout and redrawing.
    settingBars_ = true;
    auto apply = [](QScrollBar* widget, const MapScrollBar& bar) {
        widget->setVisible(bar.Shown);
        widget->setRange(0, bar.Maximum);
        widget->setPageStep(bar.LargeChange);
        // An arrow step is a tenth of the page, at least 1.
        widget->setSingleStep(std::max(1, bar.LargeChange / 10));
        widget->setValue(bar.Value);
    };
    apply(hbar_, layout_.H);
    apply(vbar_, layout_.V);
    settingBars_ = false;
    PlaceScrollBars();
}

void MapView::PlaceScrollBars() {
    const int w = width();
    const int h = height();
    const int vw = layout_.VBarWidth;
    const int hh = layout_.HBarHeight;
    // When both bars show, each is shortened by the other's thickness, which leaves the corner
    // free.
    vbar_->setGeometry(w - vw, 0, vw, layout_.H.Shown ? h - hh : h);
    hbar_->setGeometry(0, h - hh, layout_.V.Shown ? w - vw : w, hh);
}

void MapView::PaintIfStale() {
    // stale_ is cleared before painting, so each change is drawn once.
    if (!stale_) return;
    stale_ = false;
    Paint();
}

MapHit MapView::HitTest(int x, int y) {
    PaintIfStale();   // the scene buttons are where they were drawn
    MapHit hit = MapHitTest(session_.tour(), level_, layout_, buttons_, selectedKey_, x, y);
    owner_.MapCoordinates(CoordinateText(session_.tour().Settings, hit.Point));
    return hit;
}

// The middle of the area not covered by shown bars.
MapPoint MapView::VisibleCentre() const {
    const int w = layout_.V.Shown ? width() - layout_.VBarWidth : width();
    const int h = layout_.H.Shown ? height() - layout_.HBarHeight : height();
    return {w / 2, h / 2};
}

void MapView::paintEvent(QPaintEvent*) {
    PaintIfStale();
    QPainter painter(this);
    // With no canvas the whole view is filled with the Base colour.
    if (canvas_.isNull()) {
        painter.fillRect(rect(), palette().color(QPalette::Base));
        return;
    }
    painter.drawImage(0, 0, canvas_);
    // A canvas smaller than the view leaves a strip on the right and one at the bottom, both
    // filled with the Mid colour.
    if (canvas_.width() < width() || canvas_.height() < height()) {
        painter.fillRect(canvas_.width(), 0, width() - canvas_.width(), height(), palette().color(QPalette::Mid));
        painter.fillRect(0, canvas_.height(), width(), height() - canvas_.height(), palette().color(QPalette::Mid));
    }
    PaintDragMarks(painter);
}

void MapView::PaintDragMarks(QPainter& painter) {
    if (!landingMark_ && !connectionLine_) return;
    // Inverted, so that the marks show on any picture.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    // The 25-pixel square reaches 12 pixels either side of the centre.
    if (landingMark_) painter.drawRect(landingMark_->X - 12, landingMark_->Y - 12, 25, 25);
    if (connectionLine_) {
        const auto& [from, to] = *connectionLine_;
        painter.drawLine(from.X, from.Y, to.X, to.Y);
    }
}

void MapView::ShowLandingMark(std::optional<MapPoint> centre) {
    // An unchanged mark asks for no repaint, so repeated drag moves over one spot cost nothing.
    if (centre == landingMark_) return;
    landingMark_ = centre;
    update();
}

void MapView::ShowConnectionLine(std::optional<std::pair<MapPoint, MapPoint>> line) {
    if (line == connectionLine_) return;
    connectionLine_ = line;
    update();
}

void MapView::HideDragMarks() {
    ShowLandingMark(std::nullopt);
    ShowConnectionLine(std::nullopt);
}

void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceScrollBars();
}

void MapView::mousePressEvent(QMouseEvent* event) {
    // Cleared first, so a press made while busy can never start a drag.
    leftPressed_ = false;
    if (session_.ui.BusyState() == Busy) return;
    setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    leftPressed_ = event->button() == Qt::LeftButton;
    pressPoint_ = p;
    // The owner hears of a held press once, however many presses arrive before it ends.
    if (leftPressed_ && !pressHeld_) {
        pressHeld_ = true;
        owner_.MapPressHeld(true);
    }
    owner_.MapPressed(HitTest(p.x(), p.y()), event->button(), event->globalPosition().toPoint());
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (session_.ui.BusyState() == Busy || event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    owner_.MapDoubleClicked(HitTest(p.x(), p.y()));
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    // A drag starts once a left press has moved the platform's drag distance (Manhattan length).
    // The press then counts as ended, so the owner gets MapPressHeld(false) after MapDragStarted.
    if (leftPressed_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        leftPressed_ = false;
        owner_.MapDragStarted();
        EndPress();
        return;
    }
    // Hovering is reported only with no button down and while not busy.
    if (event->buttons() != Qt::NoButton || session_.ui.BusyState() != NotBusy) return;
    const QPoint p = event->position().toPoint();
    owner_.MapHovered(HitTest(p.x(), p.y()));
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    // Only the left button ends a held press.
    if (event->button() == Qt::LeftButton) EndPress();
}

void MapView::EndPress() {
    leftPressed_ = false;
    if (!pressHeld_) return;
    pressHeld_ = false;
    owner_.MapPressHeld(false);
}

void MapView::keyPressEvent(QKeyEvent* event) { owner_.MapKeyPressed(event); }

// Drags are the owner's: the map only finds what lies under the pointer.
void MapView::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void MapView::dragMoveEvent(QDragMoveEvent* event) {
    const QPoint p = event->position().toPoint();
    owner_.MapDragged(HitTest(p.x(), p.y()), p, event, false);
}

void MapView::dragLeaveEvent(QDragLeaveEvent*) { owner_.MapDragLeft(); }

void MapView::dropEvent(QDropEvent* event) {
    const QPoint p = event->position().toPoint();
    owner_.MapDragged(HitTest(p.x(), p.y()), p, event, true);
}

void MapView::wheelEvent(QWheelEvent* event) {
    // Shift scrolls sideways, and a hidden bar takes no wheel input.
    QScrollBar* bar = (event->modifiers() & Qt::ShiftModifier) ? hbar_ : vbar_;
    if (!bar->isVisible()) return;
    const int delta = event->angleDelta().y();
    // Each full 120-unit notch moves a quarter page, at least 1, and integer division drops
    // smaller deltas: one notch down on a 400-pixel page adds 100. The bar's valueChanged signal
    // then redraws the map.
    bar->setValue(bar->value() - delta / 120 * std::max(1, bar->pageStep() / 4));
}

}  // namespace roamlet
