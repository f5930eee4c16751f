// The panorama dialog over a banded 360-degree photograph the test writes:
// the strip and its frames, north moved by a click with the previews
// following, OK writing eight views and giving them to the facings as one
// step, Cancel, the pictures that are asked about or refused, and the ways
// in from the Location menu and the location editor.
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <filesystem>
#include <optional>

#include "app/platform/file_io.h"
#include "app/platform/file_kinds.h"
#include "app/document/item_commands.h"
#include "app/platform/system_paths.h"
#include "photos/panorama_fixture.h"
#include "ui/accessible_names.h"
#include "ui/dialogs/location_editor.h"
#include "ui/dialogs/panorama_dialog.h"
#include "ui/dialogs/panorama_strip.h"
#include "ui/mnemonics.h"
#include "ui/ui_test_support.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

// A new tour "town.vtr" in a folder of its own with the location Harbour,
// and beside it "pano.jpg", a 360-degree photograph with north at its left
// edge (photos/panorama_fixture.h) that does not say so.
class PanoramaDialogTest : public WindowTest {
protected:
    // Declared before picture, which is built from it; members are constructed in declaration
    // order.
    TempFolder folder;
    std::string picture = folder / "pano.jpg";

    void SetUp() override {
        WindowTest::SetUp();
        // The new tour is given a path inside the temporary folder so written scenes have
        // somewhere to go; a later test clears TourPath to show what happens without one.
        Start();
        NewTour();
        tour().TourPath = folder / "town.vtr";
        int level = 1;
        // Adds Harbour as location 1 of level 1; the tests pass 1 to Prepare to reach it.
        ASSERT_TRUE(AddItem(window->session(), "c"_node, "Harbour", AddProgrammatic, level));
        window->BuildTree();
        // A 720 by 360 picture, exactly twice as wide as high, with north at column 0.
        WritePanorama(picture, 720, 360, 0);
        // Clears any boxes left from setup, so tests can expect none.
        host.boxes.clear();
    }

    Session& session() { return window->session(); }
    size_t Steps() { return session().document.StepCount(); }
    // The files in the folder and below it, but the tour's own.
    int FilesWritten() {
        int count = 0;
        // Every file except the panorama counts, so a test that writes nothing reads 0.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
            count += entry.is_regular_file() && entry.path().string() != picture ? 1 : 0;
        return count;
    }

    // A picture of the dialog, into the folder named by $ROAMLET_GRAB_DIR when that is set.
    static void Grab(QWidget& dialog, const char* name) {
        const QString grabs = qEnvironmentVariable("ROAMLET_GRAB_DIR");
        if (!grabs.isEmpty()) dialog.grab().save(grabs + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
    // Previews complete while the event loop runs, so this pumps events in slices of up to 20 ms
    // with a short sleep, gives up after 20 seconds and returns whether they finished.
    static bool WaitForPreviews(const PanoramaDialog& dialog) {
        QElapsedTimer timer;
        timer.start();
        while (!dialog.previewsDone() && timer.elapsed() < 20000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        return dialog.previewsDone();
    }
    // Sends only a press, with local and global positions, straight to the widget; no release
    // follows.
    static void Click(QWidget* widget, QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    // The facing whose band a preview shows in the middle, just above the horizon.
    static int BandSeen(const QImage& preview) {
        const QColor seen = preview.pixelColor(preview.width() / 2, preview.height() * 3 / 8);
        const unsigned char pixel[3] = {static_cast<unsigned char>(seen.red()), static_cast<unsigned char>(seen.green()),
                                        static_cast<unsigned char>(seen.blue())};
        // NearestColour matches the pixel against the fixture's band colours; the result is
        // compared with facing numbers below.
        return NearestColour(pixel);
    }
};

TEST_F(PanoramaDialogTest, OpensForTheLocationWithTheFramesAndPreviews) {
    // Prepare returns null when the picture is refused; this picture opens without any box.
    const auto dialog = PanoramaDialog::Prepare(session(), 1, picture, window.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Scenes from a 360° photograph"));
    EXPECT_EQ(dialog->northSource(), NorthSource::Unknown);
    EXPECT_TRUE(dialog->northLabel()->text().contains("click the picture")) << dialog->northLabel()->text().toStdString();
    EXPECT_EQ(dialog->fieldOfViewBox()->value(), 75);
    EXPECT_EQ(dialog->pitchBox()->value(), 0);
    dialog->resize(800, 760);
    dialog->show();
    // North at the left edge: the north frame runs past the edge and goes on at the right.
    EXPECT_EQ(dialog->strip()->FrameRects(0).size(), 2u);
    EXPECT_EQ(dialog->strip()->FrameRects(4).size(), 1u);
    ASSERT_TRUE(WaitForPreviews(*dialog));
    for (int facing = 0; facing < 8; ++facing) {
        const QImage preview = dialog->preview(facing);
        ASSERT_EQ(preview.size(), QSize(PanoramaDialog::PreviewWidth, PanoramaDialog::PreviewHeight)) << facing;
        EXPECT_FALSE(dialog->thumbnail(facing)->pixmap().isNull()) << facing;
    }
    // Untouched, each facing's preview shows its own band.
    for (int facing = 0; facing < 8; ++facing) EXPECT_EQ(BandSeen(dialog->preview(facing)), facing);
    Grab(*dialog, "panorama_dialog");
}

TEST_F(PanoramaDialogTest, AClickOnTheStripMovesNorthAndThePreviewsFollow) {
    const auto dialog = PanoramaDialog::Prepare(session(), 1, picture, window.get());
    ASSERT_NE(dialog, nullptr);
    dialog->resize(800, 760);
    dialog->show();
    ASSERT_TRUE(WaitForPreviews(*dialog));
    const QImage before = dialog->preview(0);

    // North where the picture's east is.
    PanoramaStrip* strip = dialog->strip();
    // After the click, northBox holds the clicked column to within 0.6, the source is the author,
    // and the north frame, now away from the edge, is one rectangle centred on the click.
    Click(strip, QPointF(strip->XOfColumn(90), strip->PictureArea().center().y()));
    EXPECT_NEAR(dialog->northBox()->value(), 90, 0.6);
    EXPECT_EQ(dialog->northSource(), NorthSource::Author);
    EXPECT_EQ(dialog->northLabel()->text(), "North is where you chose it.");
    const std::vector<QRectF> north = strip->FrameRects(0);
    ASSERT_EQ(north.size(), 1u);
    EXPECT_NEAR(north[0].center().x(), strip->XOfColumn(90), 2);

    ASSERT_TRUE(WaitForPreviews(*dialog));
    EXPECT_NE(dialog->preview(0), before);
    // Moving north a quarter turn shifts every facing two bands on: facing 0 now shows the East
    // band and facing 2 the South band.
    EXPECT_EQ(BandSeen(dialog->preview(0)), East);
    EXPECT_EQ(BandSeen(dialog->preview(2)), South);
    Grab(*dialog, "panorama_dialog_north_moved");
}

// North starts where the photograph says, and the dialog says from where.
TEST_F(PanoramaDialogTest, NorthStartsWhereThePhotographSaysIt) {
    struct Case {
        bool marked;
        std::optional<double> heading, direction;
        bool magnetic;
        NorthSource source;
        const char* said;
    };
    // A heading, a magnetic direction, a true direction, and an equirectangular mark with no
    // direction; each case expects its source and a piece of the label text.
    const Case cases[] = {
        {true, 30.0, std::nullopt, false, NorthSource::Heading, "from the heading"},
        {false, std::nullopt, 300.0, true, NorthSource::Direction, "(magnetic north"},
        {false, std::nullopt, 300.0, false, NorthSource::Direction, "image direction recorded in the photograph."},
        {true, std::nullopt, std::nullopt, false, NorthSource::Unknown, "click the picture where north is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        PanoramaTags tags;
        tags.MarkEquirectangular = c.marked;
        tags.PoseHeading = c.heading;
        tags.Exif.Direction = c.direction;
        tags.Exif.Magnetic = c.magnetic;
        const std::string tagged = folder / "tagged.jpg";
        WritePanorama(tagged, 720, 360, 0, tags);
        const PanoramaInfo info = ReadPanoramaInfo(tagged);
        const auto dialog = PanoramaDialog::Prepare(session(), 1, tagged, window.get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->northSource(), c.source);
        EXPECT_TRUE(dialog->northLabel()->text().contains(QString::fromLatin1(c.said)))
            << dialog->northLabel()->text().toStdString();
        // The box starts at the north column read from the tags, or at 0 when the tags give none.
        EXPECT_NEAR(dialog->northBox()->value(), info.NorthColumn.value_or(0), 0.06);
        WaitForPreviews(*dialog);
    }
}

TEST_F(PanoramaDialogTest, OkWritesEightViewsAndGivesThemToTheFacingsAsOneStep) {
    // An existing east photo, to show that OK replaces it and Undo restores it.
    tour().Location(1).Scenes[East].ScenePhoto = "old east.jpg";
    const size_t steps = Steps();
    const auto dialog = PanoramaDialog::Prepare(session(), 1, picture, window.get());
    ASSERT_NE(dialog, nullptr);
    dialog->pitchBox()->setValue(10);
    dialog->okButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(host.boxes.empty()) << host.lastBox().prompt;
    // The pointer was set to busy at some point during writing and is no longer busy afterwards.
    EXPECT_NE(std::find(host.pointers.begin(), host.pointers.end(), Busy), host.pointers.end());
    EXPECT_EQ(host.pointer, NotBusy);

    // One file per facing, eight in all.
    EXPECT_EQ(FilesWritten(), 8);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(session().document.UndoName(), "Scenes from a 360\xB0 photograph");
    for (int facing = 0; facing < 8; ++facing) {
        const Text& photo = tour().Location(1).Scenes[static_cast<size_t>(facing)].ScenePhoto;
        ASSERT_FALSE(photo.empty()) << facing;
        EXPECT_TRUE(IsRegularFile(SystemPath(ResolveReference(tour().TourPath, photo)))) << photo;
    }

    session().document.Undo();
    EXPECT_EQ(tour().Location(1).Scenes[East].ScenePhoto, "old east.jpg");
    // A single Undo takes back all eight facings.
    EXPECT_TRUE(tour().Location(1).Scenes[North].ScenePhoto.empty());
}

TEST_F(PanoramaDialogTest, CancelWritesNothing) {
    const size_t steps = Steps();
    // Marked saved first, so Modified tells whether Cancel left any change, even after north was
    // moved.
    session().document.MarkSaved();
    const auto dialog = PanoramaDialog::Prepare(session(), 1, picture, window.get());
    ASSERT_NE(dialog, nullptr);
    dialog->northBox()->setValue(200);
    dialog->cancelButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(FilesWritten(), 0);
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(session().document.Modified());
    EXPECT_TRUE(tour().Location(1).Scenes[North].ScenePhoto.empty());
}

// A picture that is not twice as wide as high is taken only when the
// author says so (No by default); one that cannot be read is refused.
TEST_F(PanoramaDialogTest, PicturesThatAreAskedAboutOrRefused) {
    const std::string narrow = folder / "narrow.jpg";
    // 400 by 300 is not twice as wide as high, so the dialog asks.
    WritePanorama(narrow, 400, 300, 0);
    const std::string broken = folder / "broken.jpg";
    {
        QFile file(QString::fromStdString(broken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    struct Case {
        std::string picture;
        std::optional<int> answer;   // to the question, none for the default
        const char* said;            // in the one box shown
        int buttons;
        bool opens;
    };
    const Case cases[] = {
        {narrow, std::nullopt, "treat it as 360\xB0 anyway?", MbYesNo, false},
        {narrow, AnswerYes, "treat it as 360\xB0 anyway?", MbYesNo, true},
        {broken, std::nullopt, "cannot be read", MbOk, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture + (c.answer ? " answered" : ""));
        host.boxes.clear();
        if (c.answer) host.answers.push_back(*c.answer);
        const size_t steps = Steps();
        const auto dialog = PanoramaDialog::Prepare(session(), 1, c.picture, window.get());
        EXPECT_EQ(dialog != nullptr, c.opens);
        // Exactly one box per picture, and no undo step whatever the outcome.
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_NE(host.lastBox().prompt.find(c.said), std::string::npos) << host.lastBox().prompt;
        EXPECT_EQ(host.lastBox().buttons(), c.buttons);
        if (c.buttons == MbYesNo) {
            EXPECT_EQ(host.lastBox().defaultButton(), 1);
        }
        EXPECT_EQ(Steps(), steps);
    }
    // Only narrow.jpg and broken.jpg, the test's own files, so no case wrote anything.
    EXPECT_EQ(FilesWritten(), 2);
}

TEST_F(PanoramaDialogTest, TheLocationMenuOffersItForASelectedLocation) {
    // A level row leaves the entry disabled; a location row enables it.
    window->SelectItem("V01", true);
    window->UpdateMenu("mnuLocation");
    EXPECT_FALSE(window->action("mnuLocationPanorama")->isEnabled());
    window->SelectItem("c01", true);
    window->UpdateMenu("mnuLocation");
    ASSERT_TRUE(window->action("mnuLocationPanorama")->isEnabled());

    // The file chooser is answered with the panorama; closing the dialog at once writes nothing.
    host.fileAnswers.push_back(picture);
    bool opened = false;
    WhenModalShows([&](QWidget* modal) {
        opened = qobject_cast<PanoramaDialog*>(modal) != nullptr;
        modal->close();
    });
    Trigger("mnuLocationPanorama");
    EXPECT_TRUE(opened);
    ASSERT_EQ(host.choosers.size(), 1u);
    EXPECT_EQ(host.choosers[0].kind, FilePicture);
    EXPECT_FALSE(host.choosers[0].save);
    EXPECT_EQ(FilesWritten(), 0);

    // A tour not yet saved has no folder for the scenes: said before a picture is asked for.
    tour().TourPath.clear();
    Trigger("mnuLocationPanorama");
    // The chooser count stays at 1: the box comes before any picture is asked for.
    EXPECT_EQ(host.choosers.size(), 1u);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_NE(host.lastBox().prompt.find("not been saved"), std::string::npos) << host.lastBox().prompt;
}

TEST_F(PanoramaDialogTest, TheLocationEditorsScenesTabShowsTheNewScenes) {
    // The editor starts on its scenes tab for Harbour; in the callback the panorama dialog's OK is
    // pressed and any other modal is closed.
    LocationEditor editor(session(), {}, 1, LocationEditor::ScenesTab, {}, window.get());
    host.fileAnswers.push_back(picture);
    WhenModalShows([](QWidget* modal) {
        if (auto* dialog = qobject_cast<PanoramaDialog*>(modal))
            dialog->okButton()->click();
        else
            modal->close();
    });
    editor.panoramaButton()->click();
    // The editor's own copy of the location shows all eight new scenes, and the step is recorded
    // in the document.
    for (int facing = 0; facing < 8; ++facing)
        EXPECT_FALSE(editor.location().Scenes[static_cast<size_t>(facing)].ScenePhoto.empty()) << facing;
    EXPECT_EQ(session().document.UndoName(), "Scenes from a 360\xB0 photograph");
}

TEST_F(PanoramaDialogTest, EveryControlHasANameAndItsOwnLetter) {
    const auto dialog = PanoramaDialog::Prepare(session(), 1, picture, window.get());
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    std::set<std::string> unnamed;
    // Every control has an accessible name, and each mnemonic letter belongs to one text only.
    CollectUnnamed(dialog.get(), unnamed);
    EXPECT_TRUE(unnamed.empty()) << Listed(unnamed);
    for (const auto& [letter, texts] : Mnemonics(*dialog))
        EXPECT_EQ(texts.size(), 1) << letter.toStdString() << ": " << texts.join(", ").toStdString();
    // Previews are allowed to finish before the test ends.
    WaitForPreviews(*dialog);
}

}  // namespace
}  // namespace roamlet::test
