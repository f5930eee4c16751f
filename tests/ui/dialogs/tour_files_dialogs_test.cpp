// The collect and missing-files dialogs: what they show, their one step,
// and Cancel changing nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <filesystem>

#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "support/scripted_host.h"
#include "support/temp_folder.h"
#include "ui/dialogs/collect_files_dialog.h"
#include "ui/dialogs/dialog_test_support.h"
#include "ui/dialogs/missing_files_dialog.h"
#include "ui/ui_test_support.h"

namespace roamlet {
namespace {

namespace fs = std::filesystem;
using test::ScriptedHost;
using test::TempFolder;

// A tour in folder/tour with its north photo outside and its south photo
// missing.
class TourFilesDialogs : public ::testing::Test {
protected:
    ScriptedHost host;
    MemorySettingsStore store;
    // Declared after host and store because members are built in declaration order, and the
    // session is made from both of them.
    Session session{host, store};
    TempFolder folder;
    // Edits made through this reference in SetUp add no undo step: the cancel test still expects
    // StepCount to be 0 after SetUp has run.
    Tour& tour = session.document.UnrecordedTour();

    // North's photo is written to folder/camera, outside the tour's folder. South's photo is a
    // relative path that is never created, so it is the missing one.
    void SetUp() override {
        test::TestApplication();
        fs::create_directories(folder / "tour");
        fs::create_directories(folder / "camera");
        test::WriteBytes(folder / "camera/n.jpg", "north");
        tour.TourOpen = true;
        tour.TourPath = folder / "tour/t.vtr";
        tour.Levels.resize(1);
        tour.Locations.resize(1);
        tour.Locations[0].Name = "Quay";
        tour.Locations[0].Level = 1;
        tour.Locations[0].Scenes[0].ScenePhoto = folder / "camera/n.jpg";
        // Scenes 0 and 4 are the two that North() and South() read.
        tour.Locations[0].Scenes[4].ScenePhoto = "lost/s.jpg";
    }
    const Text& North() const { return tour.Locations[0].Scenes[0].ScenePhoto; }
    const Text& South() const { return tour.Locations[0].Scenes[4].ScenePhoto; }
};

// The list has one row per photo, in scene order. Column 1 shows the path the photo will get,
// relative to the tour folder, or "(cannot be found)".
TEST_F(TourFilesDialogs, CollectShowsTheFilesThenCopiesThemAsOneStep) {
    CollectFilesDialog dialog(session, PlanCollect(tour));
    ASSERT_EQ(dialog.fileList()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.fileList()->topLevelItem(0)->text(1), QStringLiteral("photos/n.jpg"));
    EXPECT_EQ(dialog.fileList()->topLevelItem(1)->text(1), QStringLiteral("(cannot be found)"));
    // The five bytes of "north" are expected to be reported as 1 KB.
    EXPECT_TRUE(dialog.summaryLabel()->text().contains(QStringLiteral("1 file (1 KB) will be copied")));
    EXPECT_TRUE(dialog.summaryLabel()->text().contains(QStringLiteral("1 file cannot be found")));
    test::GrabDialog(dialog, "collect_files");

    // After Ok, North's photo holds the new relative path, the file sits under tour/photos, and
    // one undo step exists.
    dialog.buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(North(), "photos/n.jpg");
    EXPECT_EQ(test::ReadBytes(folder / "tour/photos/n.jpg"), "north");
    EXPECT_EQ(session.document.UndoName(), "Collect files");
    EXPECT_EQ(session.document.StepCount(), 1u);
}

TEST_F(TourFilesDialogs, CancelledCollectCopiesAndChangesNothing) {
    CollectFilesDialog dialog(session, PlanCollect(tour));
    bool cancelled = false;
    // Cancel pressed while the copying runs.
    QObject::connect(dialog.progressBar(), &QProgressBar::valueChanged, &dialog, [&] {
        dialog.buttons()->button(QDialogButtonBox::Cancel)->click();
        cancelled = true;
    });
    // Collect is called directly rather than through Ok, and it reports the cancel by returning
    // false.
    EXPECT_FALSE(dialog.Collect());
    EXPECT_TRUE(cancelled);
    // A cancelled copy leaves no photos folder behind, does not change the photo path and records
    // no step.
    EXPECT_FALSE(fs::exists(folder / "tour/photos"));
    EXPECT_EQ(North(), folder / "camera/n.jpg");
    EXPECT_EQ(session.document.StepCount(), 0u);
}

TEST_F(TourFilesDialogs, MissingFilesOfferWhatWasFoundAndTheChoiceIsOneStep) {
    // These are two candidates for South's s.jpg that differ in letter case and folder. Both are
    // expected to be offered, which gives the combo box three entries.
    for (const char* where : {"found/a/S.jpg", "found/b/s.JPG"}) {
        fs::create_directories(fs::path(folder / where).parent_path());
        test::WriteBytes(folder / where, "south");
    }
    // Removing North's photo makes it missing too, with exactly one copy under found.
    fs::remove(folder / "camera/n.jpg");
    test::WriteBytes(folder / "found/n.jpg", "north");
    // The dialog searches the found folder for the tour's missing photos.
    MissingFilesDialog dialog(session, folder / "found");
    ASSERT_EQ(dialog.table()->rowCount(), 2);
    // Found once: chosen already. Found twice: left to the author.
    EXPECT_EQ(dialog.choice(0)->currentText().toStdString(), folder / "found/n.jpg");
    EXPECT_EQ(dialog.choice(1)->currentIndex(), 0);
    EXPECT_EQ(dialog.choice(1)->count(), 3);
    test::GrabDialog(dialog, "missing_files");
    // Index 2 picks found/b/s.JPG, as the South check below expects.
    dialog.choice(1)->setCurrentIndex(2);
    // Both rows' choices go into the tour together, as one undo step.
    EXPECT_TRUE(dialog.Apply());
    EXPECT_EQ(North(), folder / "found/n.jpg");
    EXPECT_EQ(South(), folder / "found/b/s.JPG");
    EXPECT_EQ(session.document.UndoName(), "Find missing files");
    EXPECT_EQ(session.document.StepCount(), 1u);
}

}  // namespace
}  // namespace roamlet
