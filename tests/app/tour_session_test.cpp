/*
 * Tests resetting, starting and setting up a tour session, and the prompt that offers to save
 * changes. Each test runs on a TestSession whose fake window records every call and the caption,
 * and whose fake host records each message box and replies with answers queued beforehand in
 * host.answers. The NewTour fixture sets the program folder before each test and supplies a save
 * callback that counts its calls. FillTour moves many settings away from their defaults and adds
 * items, so a reset can be checked group by group.
 */
#include "app/document/item_commands.h"
#include "app/document/tour_session.h"
#include "model/tour_settings.h"

#include <gtest/gtest.h>

#include "model/item_keys.h"
#include "support/node_keys.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TestSession;

class NewTour : public ::testing::Test {
protected:
    TestSession t;
    Tour& tour = t.tour();
    // Counts calls to the save callback; saveResult decides what each call reports back to the
    // code under test.
    int saves = 0;
    bool saveResult = true;
    std::function<bool()> save = [this] {
        ++saves;
        return saveResult;
    };

    // Default button pictures are built below this folder, which is why the reset test expects
    // paths starting with /opt/roamlet/data/Buttons.
    void SetUp() override { t.session.programFolder = "/opt/roamlet/data"; }

    // A tour with details, items and changed settings, set up once.
    void FillTour() {
        TourSettings& s = tour.Settings;
        s.TourName = "Harbour";
        s.AuthorName = "Ann";
        s.MapCredits = "Survey";
        s.Transport[2] = "Ferry";
        s.CdTerms = "Terms";
        s.BackgroundImage = "sea.gif";
        s.BackgroundFixed = s.ShowDistances = s.BritishSpelling = s.PhonePages = true;
        s.PageLanguage = "fr";
        s.Colours[0] = 0x123456;
        s.Fonts[1].Face = "Times";
        s.Features[1].FeatureCode = "<img>";
        s.Features[1].FeaturePosition = 4;
        s.Features[3].FeatureAllPages = false;
        s.Compile.OutputFolder = "/out";
        s.Compile.AutoLinkTo[2] = false;
        s.GridHLines = 10;
        s.SnapToGrid = false;
        s.ShowGrid = true;
        // ASSERT_TRUE in a void helper only returns from FillTour, so a failed add stops the
        // filling while the calling test carries on.
        for (const char* kind : {"V", "c", "L", "i", "b"}) ASSERT_TRUE(AddItem(t.session, Node(kind), "x", AddFromFile));
        // These four fields let the reset test tell state that is cleared (LoadReport) from state
        // that is kept (path and file version).
        tour.LoadReport = ReportTooLong;
        tour.TourOpen = true;
        tour.TourPath = "/tours/harbour.vtr";
        tour.FileFormatVersion = 2;
    }
};

TEST_F(NewTour, ResetRestoresEveryDefault) {
    FillTour();
    ResetTour(t.session);
    const TourSettings& s = tour.Settings;
    EXPECT_EQ(s.TourName, "My Virtual Tour");
    EXPECT_EQ(s.SmallPrintItems, 15);
    EXPECT_EQ(s.AuthorName, "");
    EXPECT_EQ(s.MapCredits, "");
    EXPECT_EQ(s.Transport[2], "");
    EXPECT_EQ(s.CdTerms, "");
    EXPECT_EQ(s.BackgroundImage, "");
    EXPECT_FALSE(s.BackgroundFixed || s.ShowDistances || s.BritishSpelling || s.PhonePages);
    EXPECT_EQ(s.PageLanguage, "en");
    // The nine colours are compared as one array, so a change to any slot fails the check.
    EXPECT_EQ(s.Colours, (std::array<Colour, 9>{0xFFFFFF, 0, 0xFF0000, 0x336666, 0xFF0000, 0x999999, 0, 0, 0}));
    EXPECT_EQ(s.ButtonPicture[SlotLeft], "/opt/roamlet/data/Buttons/Left Blue Plain.gif");
    EXPECT_EQ(s.ButtonPicture[SlotBack], "/opt/roamlet/data/Buttons/Back Blue Plain.gif");

    // Expected size and style of each of the seven font slots by index; slot 1, for example, is
    // size 20 in style 1.
    const int sizes[] = {9, 20, 14, 12, 9, 9, 7};
    const int styles[] = {0, 1, 1, 1, 0, 2, 0};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(s.Fonts[i].Face, "Arial");
        EXPECT_EQ(s.Fonts[i].Size, sizes[i]);
        EXPECT_EQ(s.Fonts[i].Style, styles[i]);
        EXPECT_EQ(s.Fonts[i].Alignment, 1);
    }
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s.Features[i].FeatureCode, "");
        EXPECT_EQ(s.Features[i].FeaturePosition, i == 1 ? 1 : 0);   // counter: bottom of page
        EXPECT_EQ(s.Features[i].FeatureDistribution, 3);
        EXPECT_TRUE(s.Features[i].FeatureAllPages);
    }
    EXPECT_EQ(s.Compile.OutputFolder, "");
    EXPECT_EQ(s.Compile.CaseCode, 55);
    EXPECT_TRUE(s.Compile.AutoLinkTo[2]);
    EXPECT_EQ(s.GridHLines, 50);
    EXPECT_TRUE(s.SnapToGrid);
    EXPECT_FALSE(s.ShowGrid);
    // One check that the reset left no levels, locations, links, information pages or businesses.
    EXPECT_EQ(tour.LevelCount() + tour.LocationCount() + tour.LinkCount() + tour.InfoPageCount() +
                  tour.BusinessCount(),
              0);
    EXPECT_EQ(tour.LoadReport, 0u);
    // The tour's place and state stay.
    EXPECT_EQ(tour.TourPath, "/tours/harbour.vtr");
    EXPECT_EQ(tour.FileFormatVersion, 2);
    EXPECT_TRUE(t.window.called("ResetTourState"));
}

TEST_F(NewTour, StartsWithOneGroundLevel) {
    // The tour is unmodified, so StartNewTour asks nothing and never calls save, which is why
    // saves stays 0.
    ASSERT_TRUE(StartNewTour(t.session, save));
    ASSERT_EQ(tour.LevelCount(), 1);
    EXPECT_EQ(tour.Level(1).Name, "Ground Level");
    EXPECT_EQ(tour.Level(1).MapWidth, 1);
    EXPECT_EQ(tour.Level(1).MapWidthUnits, 3);
    EXPECT_EQ(tour.LoadReport, unsigned(ReportIncomplete));
    EXPECT_TRUE(tour.TourOpen);
    EXPECT_FALSE(tour.TourModified);
    EXPECT_EQ(t.window.caption, "Roamlet Virtual Tour Creator - Untitled");
    // The order matters: the state is reset before the new tour is set up, and the details are
    // shown last.
    EXPECT_EQ(t.window.calls, (std::vector<std::string>{"ResetTourState", "SetUpTour",
                                                         "SetCaption Roamlet Virtual Tour Creator - Untitled",
                                                         "ShowTourDetails"}));
    EXPECT_EQ(t.session.ui.BusyState(), NotBusy);
    EXPECT_EQ(saves, 0);
}

// The reset tour is where reading a file starts: a file without the
// setting keeps the classic pages. A tour the author starts gets the pages
// for phones.
TEST_F(NewTour, OnlyATourTheAuthorStartsHasPagesForPhones) {
    ResetTour(t.session);
    EXPECT_FALSE(tour.Settings.PhonePages);
    ASSERT_TRUE(StartNewTour(t.session, save));
    EXPECT_TRUE(tour.Settings.PhonePages);
    EXPECT_EQ(tour.Settings.PageLanguage, "en");
    // A count of zero means starting a tour records nothing that Undo could take back.
    EXPECT_EQ(t.session.document.StepCount(), 0u);   // no step to undo
}

TEST_F(NewTour, SetUpKeepsExistingLevels) {
    ASSERT_TRUE(AddItem(t.session, "V"_node, "Deck", AddFromFile));
    tour.TourPath = "/tours/Ship & Sea.vtr";
    tour.TourModified = true;
    // The level added above must survive the set-up, while the load report and the modified flag
    // are cleared.
    SetUpTourWindow(t.session);
    EXPECT_EQ(tour.LevelCount(), 1);
    EXPECT_EQ(tour.LoadReport, 0u);
    EXPECT_FALSE(tour.TourModified);
    // The caption shows only the file's name, with the ampersand kept as it is.
    EXPECT_EQ(t.window.caption, "Roamlet Virtual Tour Creator - Ship & Sea.vtr");
    EXPECT_EQ(t.session.recent.Entries[0], "/tours/Ship & Sea.vtr");
    // The opened file goes first in the recent list, both in memory and in the stored setting
    // under General.
    EXPECT_EQ(t.store.ReadSetting("General", "Recent File 0"), "/tours/Ship & Sea.vtr");
    EXPECT_TRUE(t.window.called("RecentFilesChanged"));
}

// One answer to queue, what the save reports, whether the caller may go on, and how many saves are
// expected.
struct PromptCase {
    int answer;
    bool saveSucceeds;
    bool goesOn;
    int saves;
};

TEST_F(NewTour, SaveChangesPromptAnswers) {
    const PromptCase cases[] = {
        {AnswerYes, true, true, 1},
        {AnswerYes, false, false, 1},
        {AnswerNo, true, true, 0},
        {AnswerCancel, true, false, 0},
    };
    for (const auto& c : cases) {
        // A fresh session for each case, so boxes and queued answers never carry over and exactly
        // one box is seen.
        TestSession fresh;
        int saveCount = 0;
        fresh.tour().TourModified = true;
        fresh.host.answers.push_back(c.answer);
        bool goesOn = SaveChangesPrompt(fresh.session, "loading another", [&] {
            ++saveCount;
            return c.saveSucceeds;
        });
        EXPECT_EQ(goesOn, c.goesOn) << c.answer;
        EXPECT_EQ(saveCount, c.saves) << c.answer;
        ASSERT_EQ(fresh.host.boxes.size(), 1u);
        // The reason passed in, "loading another", is appended after "before".
        EXPECT_EQ(fresh.host.boxes[0].prompt, "Do you want to save changes to your tour before loading another?");
        EXPECT_EQ(fresh.host.boxes[0].style, MbYesNoCancel | MbQuestion);
        EXPECT_EQ(fresh.host.boxes[0].title, "Roamlet Virtual Tour Creator");
    }
}

TEST_F(NewTour, NewAsksOnlyAboutUnsavedChanges) {
    ASSERT_TRUE(StartNewTour(t.session, save));
    EXPECT_TRUE(t.host.boxes.empty());

    tour.TourModified = true;
    t.host.answers.push_back(AnswerCancel);
    EXPECT_FALSE(StartNewTour(t.session, save));
    // Without a reason the question ends at "your tour?".
    EXPECT_EQ(t.host.lastBox().prompt, "Do you want to save changes to your tour?");
    EXPECT_TRUE(tour.TourModified);   // nothing was reset

    tour.TourPath = "/tours/old.vtr";
    t.host.answers.push_back(AnswerYes);
    // With Yes the save runs once and the reset that follows clears the path set just above.
    EXPECT_TRUE(StartNewTour(t.session, save));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(tour.TourPath, "");
}

TEST_F(NewTour, CaptionNamesTheFileOnceATourIsOpen) {
    Tour closed;
    EXPECT_EQ(CaptionText(closed), "Roamlet Virtual Tour Creator");
    // Backslash separators are split as well, yet no file name appears until the tour is marked
    // open.
    closed.TourPath = "C:\\Tours\\Harbour.vtr";
    EXPECT_EQ(CaptionText(closed), "Roamlet Virtual Tour Creator");
    closed.TourOpen = true;
    EXPECT_EQ(CaptionText(closed), "Roamlet Virtual Tour Creator - Harbour.vtr");
}

}  // namespace
}  // namespace roamlet
