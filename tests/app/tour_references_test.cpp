// Tours that move: references relative to the tour's folder where they can
// be, kept naming the same files when the tour is saved elsewhere, files
// from outside collected into the folder, and missing files found again.
#include "app/queries/tour_references.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/document/collect_files.h"
#include "app/platform/file_io.h"
#include "app/document/relink_files.h"
#include "support/temp_folder.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::TestSession;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReferenceFor, RelativeInsideTheTourFolderOnly) {
    struct Case {
        const char* tourPath;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/tours/town/town.vtr", "/tours/town/quay.jpg", "quay.jpg"},
        {"/tours/town/town.vtr", "/tours/town/photos/quay.jpg", "photos/quay.jpg"},
        {"/tours/town/town.vtr", "/tours/town/./photos/../maps/a.gif", "maps/a.gif"},
        {"/tours/town/town.vtr", "/tours/townhall/quay.jpg", "/tours/townhall/quay.jpg"},   // a sibling, not below
        {"/tours/town/town.vtr", "/tours/other/quay.jpg", "/tours/other/quay.jpg"},
        {"/tours/town/town.vtr", "/tours/town/../quay.jpg", "/tours/town/../quay.jpg"},
        {"/tours/town/town.vtr", "photos/quay.jpg", "photos/quay.jpg"},                     // relative stays
        {"/tours/town/town.vtr", "http://example.com/a.jpg", "http://example.com/a.jpg"},
        {"", "/tours/town/quay.jpg", "/tours/town/quay.jpg"},                               // no folder yet
    };
    for (const Case& c : cases) EXPECT_EQ(ReferenceFor(c.tourPath, c.path), c.expected) << c.path;
}

TEST(RebasedReference, NamesTheSameFileFromTheNewFolder) {
    struct Case {
        const char* reference;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"photos/quay.jpg", "/a/town/town.vtr", "/b/town.vtr", "/a/town/photos/quay.jpg"},
        {"photos/quay.jpg", "/a/town/town.vtr", "/a/town.vtr", "town/photos/quay.jpg"},      // up one: still inside
        {"../shared/map.gif", "/a/town/town.vtr", "/a/other/town.vtr", "/a/shared/map.gif"},
        {"/a/shared/map.gif", "/a/town/town.vtr", "/a/town.vtr", "/a/shared/map.gif"},      // full paths stay
        {"/a/town/quay.jpg", "", "/a/town/town.vtr", "quay.jpg"},                           // first save: relative
        {"/b/quay.jpg", "", "/a/town/town.vtr", "/b/quay.jpg"},
        {"quay.jpg", "", "/a/town/town.vtr", "quay.jpg"},                                   // names nothing yet
        {"www.example.com/a.jpg", "/a/town/town.vtr", "/b/town.vtr", "www.example.com/a.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RebasedReference(c.reference, c.from, c.to), c.expected) << c.reference << " to " << c.to;
}

// A tour in folder/tour with a full path inside its folder, a relative
// path, a file outside, a missing file and two different files of the same
// name elsewhere.
class MovingTour : public ::testing::Test {
protected:
    TempFolder folder;
    TestSession t;
    Tour& tour = t.tour();
    std::string home = folder / "tour";

    void SetUp() override {
        Write(home + "/maps/ground.gif", "ground");
        Write(home + "/logo.gif", "logo");
        Write(folder / "camera/a/quay.jpg", "quay from a");
        Write(folder / "camera/b/quay.jpg", "quay from b");
        Write(folder / "camera/a/bells.wav", "bells");
        tour.TourPath = home + "/tour.vtr";
        tour.Settings.TourLogo = home + "/logo.gif";   // full, but inside
        tour.Levels.resize(1);
        tour.Levels[0].Name = "Ground";
        tour.Levels[0].Map = "maps/ground.gif";
        tour.Locations.resize(2);
        tour.Locations[0].Name = "Quay";
        tour.Locations[0].Level = 1;
        tour.Locations[0].Scenes[0].ScenePhoto = folder / "camera/a/quay.jpg";
        tour.Locations[0].Scenes[4].ScenePhoto = folder / "camera/b/quay.jpg";
        tour.Locations[0].SoundName = folder / "camera/a/bells.wav";
        tour.Locations[1].Name = "Lost";
        tour.Locations[1].Level = 1;
        tour.Locations[1].Scenes[0].ScenePhoto = "gone/lost.jpg";
    }
};

TEST_F(MovingTour, SavingElsewhereKeepsEveryFileAndIsOneStep) {
    fs::create_directories(folder / "copy");
    ASSERT_TRUE(RebaseTourReferences(t.session, tour.TourPath, folder / "copy/tour.vtr"));
    EXPECT_EQ(t.session.document.UndoName(), "Save As");
    EXPECT_EQ(tour.Levels[0].Map, home + "/maps/ground.gif");
    EXPECT_EQ(tour.Settings.TourLogo, home + "/logo.gif");
    EXPECT_EQ(tour.Locations[0].Scenes[0].ScenePhoto, folder / "camera/a/quay.jpg");
    EXPECT_EQ(tour.Locations[1].Scenes[0].ScenePhoto, home + "/gone/lost.jpg");
    ASSERT_TRUE(t.session.document.Undo());
    EXPECT_EQ(tour.Levels[0].Map, "maps/ground.gif");
    // Within the same folder nothing changes, and no step is recorded.
    EXPECT_FALSE(RebaseTourReferences(t.session, tour.TourPath, home + "/renamed.vtr"));
}

TEST_F(MovingTour, CollectingCopiesEachOutsideFileOnceAsOneStep) {
    const CollectPlan dry = PlanCollect(tour);
    ASSERT_EQ(dry.Refusal, "");
    EXPECT_EQ(dry.Copies, 3);
    EXPECT_THAT(dry.Missing, ElementsAre("gone/lost.jpg"));
    std::vector<Text> names;
    for (const CollectedFile& f : dry.Files) names.push_back(f.NewReference);
    // The logo lies inside already; the two quays differ and the second gets a number.
    EXPECT_THAT(names, UnorderedElementsAre("photos/quay.jpg", "photos/quay 2.jpg", "sounds/bells.wav"));
    EXPECT_FALSE(fs::exists(home + "/photos"));   // planning writes nothing

    ASSERT_EQ(CopyCollectedFiles(dry), "");
    ASSERT_TRUE(ApplyCollect(t.session, dry));
    EXPECT_EQ(t.session.document.UndoName(), "Collect files");
    EXPECT_EQ(tour.Locations[0].Scenes[0].ScenePhoto, "photos/quay.jpg");
    EXPECT_EQ(tour.Locations[0].Scenes[4].ScenePhoto, "photos/quay 2.jpg");
    EXPECT_EQ(Read(home + "/photos/quay 2.jpg"), "quay from b");
    EXPECT_EQ(tour.Locations[0].SoundName, "sounds/bells.wav");
    EXPECT_EQ(tour.Settings.TourLogo, "logo.gif");   // inside by its full path: now relative, not copied

    // Collected again: nothing left to copy.
    EXPECT_EQ(PlanCollect(tour).Copies, 0);
    ASSERT_TRUE(t.session.document.Undo());
    EXPECT_EQ(tour.Locations[0].Scenes[0].ScenePhoto, folder / "camera/a/quay.jpg");
}

TEST_F(MovingTour, ACancelledOrFailedCollectLeavesNothingBehind) {
    const CollectPlan plan = PlanCollect(tour);
    int calls = 0;
    EXPECT_EQ(CopyCollectedFiles(plan, [&](std::uint64_t, std::uint64_t) { return ++calls < 2; }),
              "Nothing was collected.");
    EXPECT_FALSE(fs::exists(home + "/photos"));
    EXPECT_FALSE(fs::exists(home + "/sounds"));
    // A name taken since the plan was made is never written over.
    Write(home + "/sounds/bells.wav", "other bells");
    EXPECT_THAT(CopyCollectedFiles(plan), ::testing::HasSubstr("could not be copied"));
    EXPECT_EQ(Read(home + "/sounds/bells.wav"), "other bells");
    EXPECT_FALSE(fs::exists(home + "/photos"));
    // A tour without a file has no folder to collect into.
    tour.TourPath.clear();
    EXPECT_THAT(PlanCollect(tour).Refusal, ::testing::HasSubstr("Save it first"));
}

TEST_F(MovingTour, MissingFilesAreFoundByNameOnceOrOfferedToChoose) {
    struct Case {
        std::vector<std::string> files;   // below the searched folder
        std::vector<std::string> candidates;
        bool chosen;
    };
    const std::vector<Case> cases = {
        {{}, {}, false},
        {{"x/lost.jpg", "y/Lost.jpg"}, {"x/lost.jpg", "y/Lost.jpg"}, false},
        {{"deep/down/LOST.JPG"}, {"deep/down/LOST.JPG"}, true},   // last: it mends the tour
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string searched = folder / ("found" + std::to_string(i));
        fs::create_directories(searched);
        for (const std::string& file : cases[i].files) Write(searched + "/" + file, "lost");
        const std::vector<MissingFile> found = FindMissingFiles(tour, searched);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].Reference, "gone/lost.jpg");
        std::vector<std::string> expected;
        for (const std::string& c : cases[i].candidates) expected.push_back(searched + "/" + c);
        EXPECT_EQ(found[0].Candidates, expected) << i;
        EXPECT_EQ(!found[0].Chosen.empty(), cases[i].chosen) << i;
        EXPECT_EQ(ApplyFoundFiles(t.session, found), cases[i].chosen) << i;
    }
    // The one found became the reference, as one step.
    EXPECT_EQ(t.session.document.UndoName(), "Find missing files");
    EXPECT_EQ(tour.Locations[1].Scenes[0].ScenePhoto, folder / "found2/deep/down/LOST.JPG");
    EXPECT_TRUE(MissingFileReferences(tour).empty());
}

}  // namespace
}  // namespace roamlet
