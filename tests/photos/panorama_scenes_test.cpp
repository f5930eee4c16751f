// The eight photographs cut from a 360-degree photograph for a location:
// their files beside the tour, and the one step that assigns them.
#include "photos/panorama_scenes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/platform/system_paths.h"
#include "model/scenes.h"
#include "photos/panorama_fixture.h"
#include "support/temp_folder.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TempFolder;

// Each test starts from a saved tour in a temporary folder with two locations. Market Square has a
// photograph and information on scene 2 that must survive. Quay has a photograph on scene 0.
class PanoramaScenes : public ::testing::Test {
protected:
    TempFolder folder;
    test::TestSession t;

    void SetUp() override {
        t.tour().TourPath = folder / "Old Town.vtr";
        TourLocation square;
        square.Name = "Market Square";
        square.Scenes[2].ScenePhoto = "old east.jpg";
        square.Scenes[2].SceneInfo = "kept";
        // A connection of a scene without a photograph leads nowhere yet.
        square.Scenes[4].SceneConnectionName[2] = "Quay|North";
        t.tour().Locations.push_back(square);
        TourLocation quay;
        quay.Name = "Quay";
        quay.Scenes[0].ScenePhoto = "quay.jpg";
        t.tour().Locations.push_back(quay);
        // Connections are resolved before the baseline is taken. MarkSaved lets the undo test
        // expect an unmodified document afterwards.
        UpdateAllConnections(t.tour());
        t.session.document.MarkSaved();
    }

    // With no name the path ends in a slash, which the folder check below strips.
    std::string Photos(const std::string& name = {}) const { return folder / ("Old Town photos/" + name); }
};

TEST_F(PanoramaScenes, NamesComeFromLocationAndFacingAndAvoidFilesThatExist) {
    struct Case {
        const char* location;
        std::vector<const char*> existing;   // in the photos folder
        const char* north;                   // the reference of the north view
        const char* northWest;
    };
    // Names are the location followed by the facing name. If any of the eight names is taken, all
    // eight move to the same next free number: West taken gives 2, and East plus South 2 taken
    // give 3. Characters not allowed in file names become underscores, trailing dots and spaces
    // are dropped, and other characters are kept.
    const Case cases[] = {
        {"Market Square", {}, "Old Town photos/Market Square North.jpg", "Old Town photos/Market Square Northwest.jpg"},
        {"Market Square", {"Market Square West.jpg"}, "Old Town photos/Market Square North 2.jpg",
         "Old Town photos/Market Square Northwest 2.jpg"},
        {"Market Square", {"Market Square East.jpg", "Market Square South 2.jpg"},
         "Old Town photos/Market Square North 3.jpg", "Old Town photos/Market Square Northwest 3.jpg"},
        {"Gate: \"A/B\"? ...", {}, "Old Town photos/Gate_ _A_B__ North.jpg", "Old Town photos/Gate_ _A_B__ Northwest.jpg"},
        {"Caf\xE9", {}, "Old Town photos/Caf\xE9 North.jpg", "Old Town photos/Caf\xE9 Northwest.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        std::filesystem::remove_all(Photos());
        std::filesystem::create_directories(Photos());
        for (const char* name : c.existing) test::WriteBytes(Photos(name), "not ours");
        const PanoramaScenePlan plan = PlanPanoramaFiles(t.session.tour(), c.location);
        ASSERT_EQ(plan.Refusal, "");
        // Folder and Files are system paths, while References are relative to the tour and use
        // forward slashes.
        EXPECT_EQ(plan.Folder, Photos().substr(0, Photos().size() - 1));
        EXPECT_EQ(plan.References[0], c.north);
        EXPECT_EQ(plan.References[7], c.northWest);
        EXPECT_EQ(plan.Files[0], folder / SystemPath(c.north));
    }
    // Files planned for another location count as taken.
    const PanoramaScenePlan first = PlanPanoramaFiles(t.session.tour(), "Quay");
    // The third argument lists files already claimed, so two plans made before either is written
    // do not collide.
    const PanoramaScenePlan second =
        PlanPanoramaFiles(t.session.tour(), "Quay", {first.Files.begin(), first.Files.end()});
    EXPECT_EQ(second.References[3], "Old Town photos/Quay Southeast 2.jpg");
}

TEST_F(PanoramaScenes, RefusesWithoutAFolderToWriteTo) {
    // This covers three refusals: a file standing where the photos folder should be, a location
    // number beyond the tour's two, and a tour with no path.
    test::WriteBytes(folder / "Old Town photos", "a file");
    EXPECT_EQ(PlanPanoramaScenes(t.session, 1).Refusal,
              "The photographs go into the folder Old Town photos beside the tour, but a file of that name is in "
              "the way.");
    EXPECT_EQ(PlanPanoramaScenes(t.session, 3).Refusal, "The tour has no location 3.");
    t.tour().TourPath.clear();
    EXPECT_EQ(PlanPanoramaScenes(t.session, 1).Refusal,
              "The tour has not been saved yet. Save it first: the photographs go into a folder beside it.");
}

TEST_F(PanoramaScenes, WritesAllEightAndAssignsThemAsOneStep) {
    const std::string picture = folder / "pano.jpg";
    // A 720 x 360 picture with north at column 0. Each written view must read back as a picture.
    test::WritePanorama(picture, 720, 360, 0);
    Panorama panorama;
    ASSERT_TRUE(panorama.Open(picture)) << panorama.Problem();
    const PanoramaScenePlan plan = PlanPanoramaScenes(t.session, 1);
    ViewSettings settings;
    settings.Width = 160;
    settings.Height = 120;
    ASSERT_EQ(WritePanoramaScenes(panorama, settings, plan), "");
    for (const std::string& file : plan.Files) EXPECT_TRUE(ReadPanoramaInfo(TourPathFromSystem(file)).Readable) << file;

    const TourLocation before = t.session.tour().Location(1);
    // Assignment sets all eight photo references and keeps the other scene fields. It also
    // resolves the connection of the scene that now has a photograph, and records a single undo
    // step that restores both the location and the saved state.
    AssignPanoramaScenes(t.session, 1, plan);
    const TourLocation& square = t.session.tour().Location(1);
    for (size_t facing = 0; facing < 8; ++facing) EXPECT_EQ(square.Scenes[facing].ScenePhoto, plan.References[facing]);
    EXPECT_EQ(square.Scenes[2].SceneInfo, "kept");
    // The new south scene's connection leads to the quay.
    EXPECT_EQ(square.Scenes[4].SceneConnection[2], 20);
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(t.session.document.UndoName(), "Scenes from a 360\xB0 photograph");
    ASSERT_TRUE(t.session.document.Undo());
    EXPECT_EQ(t.session.tour().Location(1), before);
    EXPECT_FALSE(t.session.document.Modified());
}

TEST_F(PanoramaScenes, AFailureLeavesNothingWritten) {
    const std::string picture = folder / "pano.jpg";
    test::WritePanorama(picture, 720, 360, 0);
    Panorama panorama;
    ASSERT_TRUE(panorama.Open(picture));
    PanoramaScenePlan plan = PlanPanoramaScenes(t.session, 1);
    // The sixth view cannot be written: five are, and go again.
    plan.Files[5] = Photos("no such folder/x.jpg");
    // When one view fails, the views already written are removed, along with the folder the write
    // created.
    EXPECT_EQ(WritePanoramaScenes(panorama, ViewSettings{}, plan), "x.jpg could not be written.");
    EXPECT_FALSE(std::filesystem::exists(Photos()));
    // A file that appeared after planning is never written over.
    plan = PlanPanoramaScenes(t.session, 1);
    std::filesystem::create_directories(Photos());
    test::WriteBytes(plan.Files[3], "someone else's");
    EXPECT_EQ(WritePanoramaScenes(panorama, ViewSettings{}, plan),
              "Market Square Southeast.jpg has appeared in the meantime; nothing was written.");
    EXPECT_EQ(test::ReadBytes(plan.Files[3]), "someone else's");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Photos()), {}), 1);
}

}  // namespace
}  // namespace roamlet
