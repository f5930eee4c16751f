// The panorama dialog: reading the picture, the frames on the strip, the
// previews cut on a worker thread, and OK writing and assigning the views.
#include "ui/dialogs/panorama_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "app/platform/file_kinds.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "model/values.h"
#include "photos/panorama_scenes.h"
#include "ui/dialogs/item_drag_data.h"
#include "ui/dialogs/ok_cancel_buttons.h"
#include "ui/dialogs/panorama_strip.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Indexed by facing number, in 45-degree steps clockwise from north.
const char* const FacingCaptions[8] = {"North", "North-east", "East", "South-east",
                                       "South", "South-west", "West", "North-west"};
// The previews wait this long for the author to stop turning a box.
constexpr int DebounceMilliseconds = 120;

// The buddy lets the label's & shortcut put focus on its box.
QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Accepts only tightly packed RGB at 3 bytes a pixel. Any other size gives a null image: 160 x 120
// needs exactly 57600 bytes. copy() gives the image its own pixels, because the QImage built over
// the vector does not own them.
QImage PixelsImage(const std::vector<unsigned char>& pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return {};
    return QImage(pixels.data(), width, height, width * 3, QImage::Format_RGB888).copy();
}

// The rows (degrees from the top) a view covers at its middle column.
std::pair<double, double> ViewRows(const ViewSettings& settings) {
    // The vertical field follows from the horizontal one and the aspect ratio. With 90 degrees at
    // 160 x 120, tan(45°) × 0.75 = 0.75 and atan gives 36.87, so the view is 73.74 degrees high.
    // Pitch 0 puts its middle at row 90, spanning rows 53.13 to 126.87, and a positive pitch moves
    // it up.
    const double half = settings.FieldOfView / 2 * std::numbers::pi / 180;
    const double vertical = 2 * std::atan(std::tan(half) * settings.Height / settings.Width) * 180 / std::numbers::pi;
    const double middle = 90 - settings.Pitch;
    return {middle - vertical / 2, middle + vertical / 2};
}

// Whether the location's scenes cannot be written (after saying why).
bool ScenesRefused(Session& session, int location) {
    // An empty Refusal means the scenes can be written.
    const PanoramaScenePlan plan = PlanPanoramaScenes(session, location);
    if (plan.Refusal.empty()) return false;
    session.ui.ShowMessage(plan.Refusal, MbExclamation);
    return true;
}

}  // namespace

// The recorded north source is kept only when the photograph gives a north column; otherwise north
// starts as Unknown.
PanoramaDialog::PanoramaDialog(Session& session, int location, Panorama panorama, const PanoramaInfo& info,
                               QWidget* parent)
    : QDialog(parent),
      session_(session),
      location_(location),
      panorama_(std::move(panorama)),
      northSource_(info.NorthColumn ? info.North : NorthSource::Unknown),
      magnetic_(info.MagneticNorth) {
    setObjectName(QStringLiteral("frmPanorama"));
    setWindowTitle(QStringLiteral("Scenes from a 360° photograph"));
    const TourLocation& place = session.tour().Location(location);

    QString introText = QStringLiteral("Eight scenes for %1, cut from one 360° photograph. The frames on the "
                                       "picture show what each scene will hold.")
                            .arg(ToQString(place.Name));
    // Counts the scenes that already have a photograph, for the warning: 1 gives "photograph", 3
    // gives "photographs".
    int replaced = 0;
    for (const TourScene& scene : place.Scenes) replaced += scene.ScenePhoto.empty() ? 0 : 1;
    if (replaced > 0)
        introText += QStringLiteral(" They replace the location's %1 photograph%2.")
                         .arg(replaced)
                         .arg(replaced == 1 ? QString() : QStringLiteral("s"));
    auto* intro = new QLabel(introText, this);
    intro->setWordWrap(true);

    strip_ = new PanoramaStrip(this);
    int stripHeight = 0;
    const int stripWidth = 1024;
    // StripPixels sets stripHeight through its reference. A size mismatch gives a null image,
    // which the strip fills with plain colour.
    const std::vector<unsigned char> stripPixels = panorama_.StripPixels(stripWidth, stripHeight);
    strip_->SetPicture(PixelsImage(stripPixels, stripWidth, stripHeight));

    northSourceLabel_ = new QLabel(this);
    northSourceLabel_->setObjectName(QStringLiteral("lblNorthSource"));
    northSourceLabel_->setWordWrap(true);

    // The settings.
    north_ = new QDoubleSpinBox(this);
    north_->setObjectName(QStringLiteral("txtNorth"));
    // The box wraps, and its range ends just below 360, which is the same column as 0.
    north_->setRange(0, 359.9);
    north_->setDecimals(1);
    north_->setWrapping(true);
    north_->setSuffix(QStringLiteral("°"));
    // With no north column known, north starts at column 0.
    north_->setValue(info.NorthColumn.value_or(0));
    north_->setToolTip(QStringLiteral("The column of the picture that faces north, in degrees from its left edge"));
    fieldOfView_ = new QSpinBox(this);
    fieldOfView_->setObjectName(QStringLiteral("txtFieldOfView"));
    fieldOfView_->setRange(static_cast<int>(MinFieldOfView), static_cast<int>(MaxFieldOfView));
    fieldOfView_->setValue(static_cast<int>(ViewSettings{}.FieldOfView));
    fieldOfView_->setSuffix(QStringLiteral("°"));
    pitch_ = new QSpinBox(this);
    pitch_->setObjectName(QStringLiteral("txtPitch"));
    pitch_->setRange(static_cast<int>(MinPitch), static_cast<int>(MaxPitch));
    pitch_->setValue(static_cast<int>(ViewSettings{}.Pitch));
    pitch_->setSuffix(QStringLiteral("°"));
    pitch_->setToolTip(QStringLiteral("Up is positive"));
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(Label(QStringLiteral("&North at:"), north_, this));
    settingsRow->addWidget(north_);
    settingsRow->addSpacing(16);
    settingsRow->addWidget(Label(QStringLiteral("&Field of view:"), fieldOfView_, this));
    settingsRow->addWidget(fieldOfView_);
    settingsRow->addSpacing(16);
    settingsRow->addWidget(Label(QStringLiteral("&Pitch:"), pitch_, this));
    settingsRow->addWidget(pitch_);
    settingsRow->addStretch();

    // The previews, two rows of four.
    auto* previews = new QGridLayout;
    previews->setHorizontalSpacing(8);
    for (int facing = 0; facing < 8; ++facing) {
        const auto f = static_cast<size_t>(facing);
        auto* thumbnail = new QLabel(this);
        thumbnail->setObjectName(QStringLiteral("imgView%1").arg(facing));
        // The 2 extra pixels leave room for the box frame around a full-size preview.
        thumbnail->setFixedSize(PreviewWidth + 2, PreviewHeight + 2);
        thumbnail->setFrameShape(QFrame::Box);
        thumbnail->setAlignment(Qt::AlignCenter);
        thumbnail->setAccessibleName(QStringLiteral("Scene facing %1").arg(QString::fromLatin1(FacingCaptions[f]).toLower()));
        thumbnails_[f] = thumbnail;
        auto* caption = new QLabel(QString::fromLatin1(FacingCaptions[f]), this);
        caption->setAlignment(Qt::AlignHCenter);
        // Facings 0 to 3 take rows 0 and 1, and facings 4 to 7 take rows 2 and 3, each caption one
        // row under its thumbnail. Facing 5 goes to row 2, column 1.
        previews->addWidget(thumbnail, (facing / 4) * 2, facing % 4, Qt::AlignHCenter);
        previews->addWidget(caption, (facing / 4) * 2 + 1, facing % 4);
    }

    // This plan is used here only for the folder text; accept makes the plan again.
    const PanoramaScenePlan plan = PlanPanoramaScenes(session, location);
    auto* folder = new QLabel(
        plan.Folder.empty() ? QString() : QStringLiteral("The scenes are saved in %1.").arg(ToQString(plan.Folder)), this);
    folder->setObjectName(QStringLiteral("lblFolder"));
    folder->setWordWrap(true);
    // OkCancelButtons fills ok_ and cancel_.
    QDialogButtonBox* buttons = OkCancelButtons(*this, ok_, cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(strip_, 1);
    layout->addWidget(northSourceLabel_);
    layout->addLayout(settingsRow);
    layout->addLayout(previews);
    layout->addWidget(folder);
    layout->addWidget(buttons);

    // Every change restarts the single-shot timer, so previews start only once the settings have
    // been still for DebounceMilliseconds.
    debounce_.setSingleShot(true);
    debounce_.setInterval(DebounceMilliseconds);
    connect(&debounce_, &QTimer::timeout, this, &PanoramaDialog::StartPreviews);
    connect(strip_, &PanoramaStrip::columnClicked, this, &PanoramaDialog::SetNorth);
    // Any change to the box, including one made by SetNorth, marks north as the author's.
    connect(north_, &QDoubleSpinBox::valueChanged, this, [this] {
        northSource_ = NorthSource::Author;
        SettingsChanged();
    });
    connect(fieldOfView_, &QSpinBox::valueChanged, this, &PanoramaDialog::SettingsChanged);
    connect(pitch_, &QSpinBox::valueChanged, this, &PanoramaDialog::SettingsChanged);

    ShowNorthSource();
    ShowFrames();
    // The first set of previews starts at once, without the debounce delay.
    StartPreviews();
}

// The worker holds a pointer to panorama_, so the dialog must not be destroyed while the worker
// still runs.
PanoramaDialog::~PanoramaDialog() { WaitForPreviews(); }

// Width and Height keep the ViewSettings defaults; StartPreviews replaces them with the preview
// size.
ViewSettings PanoramaDialog::settings() const {
    ViewSettings settings;
    settings.NorthColumn = north_->value();
    settings.FieldOfView = fieldOfView_->value();
    settings.Pitch = pitch_->value();
    return settings;
}

void PanoramaDialog::SetNorth(double column) {
    // A click on the right edge is north at the left edge.
    north_->setValue(std::fmod(std::round(column * 10) / 10, 360.0));
    // This is set even when the box already held the value; in that case no valueChanged signal
    // fires to do it.
    northSource_ = NorthSource::Author;
    ShowNorthSource();
}

// Frames follow each change at once, while the slower previews wait for the debounce timer.
void PanoramaDialog::SettingsChanged() {
    ShowNorthSource();
    ShowFrames();
    debounce_.start();
}

void PanoramaDialog::ShowFrames() {
    const ViewSettings shown = settings();
    // Pitch and field of view are shared, so every facing gets the same rows, and only the columns
    // come from ViewSpan.
    const auto [top, bottom] = ViewRows(shown);
    std::array<PanoramaStrip::Frame, 8> frames{};
    for (int facing = 0; facing < 8; ++facing) {
        const ColumnSpan span = ViewSpan(facing, shown);
        frames[static_cast<size_t>(facing)] = {span.Left, span.Right, top, bottom};
    }
    strip_->SetFrames(frames, shown.NorthColumn);
}

void PanoramaDialog::ShowNorthSource() {
    QString text;
    switch (northSource_) {
    case NorthSource::Heading: text = QStringLiteral("North comes from the heading recorded in the photograph."); break;
    case NorthSource::Direction:
        text = magnetic_ ? QStringLiteral("North comes from the image direction recorded in the photograph "
                                          "(magnetic north: correct it if it matters).")
                         : QStringLiteral("North comes from the image direction recorded in the photograph.");
        break;
    case NorthSource::Author: text = QStringLiteral("North is where you chose it."); break;
    case NorthSource::Unknown:
        text = QStringLiteral("The photograph does not say where north is: click the picture where north is.");
        break;
    }
    northSourceLabel_->setText(text);
}

// ---- previews ---------------------------------------------------------------

bool PanoramaDialog::previewsDone() const { return !worker_ && !debounce_.isActive() && !again_; }

// At most one worker runs at a time. A request made while one runs only sets again_, and
// PreviewsMade starts a new set with the settings current at that moment.
void PanoramaDialog::StartPreviews() {
    if (worker_) {
        again_ = true;
        return;
    }
    again_ = false;
    ViewSettings wanted = settings();
    wanted.Width = PreviewWidth;
    wanted.Height = PreviewHeight;
    // A fresh buffer for each set. The lambda holds its own shared pointer, so the buffer outlives
    // a reset of made_.
    made_ = std::make_shared<std::array<std::vector<unsigned char>, 8>>();
    // Only the worker touches the panorama until it has finished.
    worker_ = QThread::create([panorama = &panorama_, wanted, made = made_] {
        for (int facing = 0; facing < 8; ++facing) (*made)[static_cast<size_t>(facing)] = panorama->ViewPixels(facing, wanted);
    });
    // finished is emitted on the worker thread; the automatic connection queues it, so
    // PreviewsMade runs on the dialog's thread.
    connect(worker_, &QThread::finished, this, &PanoramaDialog::PreviewsMade);
    worker_->start(QThread::LowPriority);
}

// The null check covers the queued finished call that arrives after WaitForPreviews has already
// collected the set.
void PanoramaDialog::PreviewsMade() {
    if (!worker_) return;
    worker_->wait();
    worker_->deleteLater();
    worker_ = nullptr;
    for (size_t f = 0; f < 8; ++f) {
        // A facing whose buffer has the wrong size shows "(no preview)" instead of an image.
        previews_[f] = PixelsImage((*made_)[f], PreviewWidth, PreviewHeight);
        if (previews_[f].isNull())
            thumbnails_[f]->setText(QStringLiteral("(no preview)"));
        else
            thumbnails_[f]->setPixmap(QPixmap::fromImage(previews_[f]));
    }
    made_.reset();
    if (again_) StartPreviews();
}

// Drops any pending or requested set, then blocks until the running worker ends and collects its
// previews directly.
void PanoramaDialog::WaitForPreviews() {
    debounce_.stop();
    again_ = false;
    if (!worker_) return;
    worker_->wait();
    PreviewsMade();
    again_ = false;
}

// ---- OK ---------------------------------------------------------------------

void PanoramaDialog::accept() {
    // The views are written from the panorama the previews use.
    WaitForPreviews();
    // The plan is checked again at OK; a refusal keeps the dialog open.
    const PanoramaScenePlan plan = PlanPanoramaScenes(session_, location_);
    if (!plan.Refusal.empty()) {
        session_.ui.ShowMessage(plan.Refusal, MbExclamation);
        return;
    }
    session_.ui.SetBusy(Busy, "Writing the scenes...");
    // An empty string means every view was written; a problem keeps the dialog open with nothing
    // assigned.
    const std::string problem = WritePanoramaScenes(panorama_, settings(), plan);
    session_.ui.SetBusy(NotBusy);
    if (!problem.empty()) {
        session_.ui.ShowMessage(problem, MbExclamation);
        return;
    }
    // The scenes are given to the facings only after all the views have been written.
    AssignPanoramaScenes(session_, location_, plan);
    QDialog::accept();
}

// ---- opening ----------------------------------------------------------------

std::unique_ptr<PanoramaDialog> PanoramaDialog::Prepare(Session& session, int location, const Text& picture,
                                                        QWidget* parent) {
    // Location numbers run from 1 to LocationCount.
    if (location < 1 || location > session.tour().LocationCount()) return nullptr;
    const PanoramaInfo info = ReadPanoramaInfo(picture);
    const std::string name = FileNameOf(picture);
    if (!info.Readable) {
        session.ui.ShowMessage("The picture " + name + " cannot be read.\n\n" + info.Problem, MbExclamation);
        return nullptr;
    }
    // The default button is No, and any answer other than Yes ends without a dialog.
    if (!LooksLikePanorama(info) &&
        session.ui.ShowMessage("The picture " + name + " (" + std::to_string(info.Width) + " x " +
                                   std::to_string(info.Height) +
                                   " pixels) is not marked as a 360\xB0 photograph, and it is not twice as wide as "
                                   "it is high.\n\nDo you want to treat it as 360\xB0 anyway?",
                               MbYesNo | MbQuestion | MbDefaultButton2) != AnswerYes)
        return nullptr;
    // The slow full read happens only after every cheaper check has passed, and under the busy
    // indicator.
    if (ScenesRefused(session, location)) return nullptr;
    Panorama panorama;
    session.ui.SetBusy(Busy, "Reading the photograph...");
    const bool opened = panorama.Open(picture);
    session.ui.SetBusy(NotBusy);
    if (!opened) {
        session.ui.ShowMessage("The picture " + name + " cannot be read.\n\n" + panorama.Problem(), MbExclamation);
        return nullptr;
    }
    return std::make_unique<PanoramaDialog>(session, location, std::move(panorama), info, parent);
}

bool PanoramaDialog::Run(Session& session, int location, const Text& picture, QWidget* parent) {
    const std::unique_ptr<PanoramaDialog> dialog = Prepare(session, location, picture, parent);
    // The dialog is destroyed when this returns; the result is true only when the dialog was
    // accepted.
    return dialog && dialog->exec() == QDialog::Accepted;
}

bool PanoramaDialog::ChooseAndRun(Session& session, int location, QWidget* parent) {
    // An unsaved tour has no folder for the scenes: said before choosing.
    if (location < 1 || location > session.tour().LocationCount() || ScenesRefused(session, location)) return false;
    const std::string picture =
        ChooseFile(session.ui, false, FilePicture, "Choose the 360\xB0 photograph (JPEG)", "", false);
    if (picture.empty()) return false;
    return Run(session, location, picture, parent);
}

// The last path and its answer are kept in function statics shared by every call. Asking again for
// the same path returns the kept answer without reading the file.
bool PanoramaDialog::IsPanoramaFile(const std::string& systemPath) {
    static std::string lastPath;
    static bool lastAnswer = false;
    if (systemPath == lastPath) return lastAnswer;
    lastPath = systemPath;
    // The cheap checks come first, and the picture's information is read only for an existing JPEG
    // file.
    lastAnswer = HasExtension(QString::fromStdString(systemPath), {"jpg", "jpeg"}) && IsRegularFile(systemPath) &&
                 LooksLikePanorama(ReadPanoramaInfo(TourPathFromSystem(systemPath)));
    return lastAnswer;
}

}  // namespace roamlet
