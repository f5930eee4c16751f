// Whole pages compared byte for byte with pages kept in data/golden: a new
// tour's home page, a scene page with four buttons and a business page,
// each in the program's default look (style sheets, widely spaced code).
//
// After a deliberate change of the page layout, regenerate the pages with
//   ROAMLET_UPDATE_GOLDEN=1 compiler_tests --gtest_filter='GoldenPageTest.*'
// and review the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/document/tour_session.h"
#include "compiler/pages/pages.h"
#include "compiler/pages_fixture.h"
#include "model/tour_settings.h"
#include "support/test_session.h"

namespace roamlet::testing {
namespace {

namespace fs = std::filesystem;

class GoldenPageTest : public PagesFixture {
protected:
    // A tour as File, New makes it, with the program's own button pictures
    // and icon in the program folder.
    void StartNewTour() {
        fs::copy(fs::path(ROAMLET_SOURCE_DATA_DIR) / "Buttons", fs::path(programFolder) / "Buttons",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(fs::path(ROAMLET_SOURCE_DATA_DIR) / "Roamlet Icon.gif", fs::path(programFolder) / "Roamlet Icon.gif",
                      fs::copy_options::overwrite_existing);
        test::TestSession t;
        t.session.programFolder = programFolder;
        ResetTour(t.session);
        SetUpTourWindow(t.session);
        tour = t.tour();
    }

    // A compiler whose pages carry a fixed date.
    Compiler& MakeDatedCompiler() {
        Compiler& c = MakeInitialisedCompiler();
        c.Today = CalendarDate{2024, 3, 5};
        return c;
    }

    void ExpectGolden(const std::string& outputName, const std::string& goldenName) {
        std::string actual = ReadOutput(outputName);
        ASSERT_FALSE(actual.empty()) << outputName << " was not written";
        std::string golden = std::string(ROAMLET_TEST_DATA_DIR) + "/golden/" + goldenName;
        if (const char* update = std::getenv("ROAMLET_UPDATE_GOLDEN"); update && std::string(update) == "1") {
            WriteBytes(golden, actual);
            std::cout << "Rewrote " << golden << "\n";
            return;
        }
        std::string expected = ReadBytes(golden);
        ASSERT_FALSE(expected.empty()) << golden << " is missing";
        EXPECT_EQ(actual, expected) << "differs from " << golden;
    }
};

TEST_F(GoldenPageTest, NewTourHomePage) {
    StartNewTour();
    Compiler& c = MakeDatedCompiler();
    ASSERT_TRUE(WriteHomePage(c));
    ExpectGolden("index.htm", "new_tour_home.htm");
}

TEST_F(GoldenPageTest, ScenePageWithFourButtons) {
    StartNewTour();
    auto& s = tour.Settings;
    s.TourName = "Harbour Town Tour";
    s.AreaName = "Harbour Town";
    s.ShowDistances = true;
    s.BritishSpelling = true;
    tour.Level(1).MapWidth = 2;
    tour.Level(1).MapHeight = 2;
    int square = AddLocation("Market Square", 1, 50, 50, {North, East, South, West}, 480, 360);
    AddLocation("The Old Harbour", 1, 50, 80, {North, South}, 480, 360);
    AddLocation("Church Lane", 1, 50, 30, {North}, 480, 360);
    Scene(square, North).SceneFacing = "towards the church";
    Scene(square, South).SceneInfo = "Stalls fill the square on Saturdays.";
    Scene(square, South).ScenePhotoAuthor = "Alex Marsh";
    Scene(square, South).ScenePhotoHomePage = "https://www.example.com/alexmarsh/";
    Scene(square, West).SceneFacing = "along the lane";
    Scene(square, South).SceneConnection[SlotForward] = 24;   // The Old Harbour, facing south
    tour.Location(square).Description = "The heart of the town.";
    Compiler& c = MakeDatedCompiler();
    ASSERT_TRUE(WriteScenePage(c, square, South));
    ExpectGolden("location1s.htm", "scene_four_buttons.htm");
}

TEST_F(GoldenPageTest, BusinessPage) {
    StartNewTour();
    auto& s = tour.Settings;
    s.TourName = "Harbour Town Tour";
    s.AreaName = "Harbour Town";
    s.AuthorName = "Harbour Group";
    s.AuthorEmail = "tours@example.com";
    s.PicturePosition = 0;
    int quay = AddLocation("Quay Street", 1, 60, 60, {East});
    AddPicture("anchor.gif", 240, 96);
    AddPicture("inn.gif", 360, 270);
    int b = AddBusiness("The Anchor Inn", 0);
    auto& inn = tour.Business(b);
    inn.Logo = "anchor.gif";
    inn.Keywords = "inn,rooms";
    inn.ShortInfo = "Six rooms above a pub on the quay.";
    inn.Description = "Rooms look over the harbour.\r\n\r\nBreakfast from 7:30 & meals until 9 pm.";
    inn.Location = quay;
    inn.Illustration = "inn.gif";
    inn.IllustrationCaption = "The Anchor Inn on Quay Street";
    inn.IllustrationAuthor = "Sam Penrose";
    inn.Address = "14 Quay Street\r\nHarbour Town";
    inn.Telephone = "01234 567890";
    inn.Fax = "01234 567891";
    inn.Email = "rooms@example.com";
    inn.HomePage = "https://anchor-inn.example.com/";
    Compiler& c = MakeDatedCompiler();
    ASSERT_TRUE(WriteBusinessPage(c, b));
    ExpectGolden("business1.htm", "business_page.htm");
}

}  // namespace
}  // namespace roamlet::testing
