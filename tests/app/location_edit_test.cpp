/*
 * Tests the location editor's field checks and its save rules against a TestSession whose host
 * records every message box it is asked to show. The fixture builds a small tour. Each test hands
 * field text or an edited copy of a location to the rule functions, then checks three things: the
 * rewritten text or value, the session's tour and undo history, and the recorded boxes. A refusal
 * shows up as a false return plus the prompt of the last box. A save goes through the session's
 * document, so it can be undone in one step.
 */
#include "app/rules/location_edit.h"

#include <gtest/gtest.h>

#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TestSession;

// Two locations, Harbour (with a north photo and a Forward connection to
// Mill) and Mill; a link shown on Harbour's page.
class LocationEdit : public ::testing::Test {
protected:
    TestSession t;
    // A reference into the session's own tour, so the edits made in SetUp are the tour that the
    // rule functions later read and save.
    Tour& tour = t.tour();

    void SetUp() override {
        tour.Levels.emplace_back().Name = "Ground";
        for (const char* name : {"Harbour", "Mill"}) {
            TourLocation location;
            location.Name = name;
            // Levels and locations are numbered from 1, so this puts both locations on the
            // "Ground" level, and tour.Location(1) is Harbour.
            location.Level = 1;
            tour.Locations.push_back(location);
        }
        tour.Location(1).Scenes[North].ScenePhoto = "harbour.jpg";
        tour.Location(2).Scenes[East].ScenePhoto = "mill.jpg";
        // The connection is stored both as a name ("Location|Facing") and as a number. Here 10 is
        // location 1 times ten plus North's facing index 0, the same encoding that ConnectionValue
        // uses in the page editor tests.
        tour.Location(2).Scenes[East].SceneConnectionName[SlotForward] = "Harbour|N";
        tour.Location(2).Scenes[East].SceneConnection[SlotForward] = 10;
        TourLink link;
        link.Name = "Ferry";
        // Pages holds page names separated by CRLF. Renaming Harbour must rewrite its entry here.
        link.Pages = "Home Page\r\nHarbour";
        tour.Links.push_back(link);
        // Snapping starts off so that only the coordinate cases that ask for it are snapped.
        tour.Settings.SnapToGrid = false;
    }

    // Gives an empty string when no box was shown, so the tests can compare it without indexing an
    // empty vector.
    std::string LastMessage() const { return t.host.boxes.empty() ? "" : t.host.boxes.back().prompt; }
};

TEST_F(LocationEdit, KeywordSemicolonsBecomeCommasAndForbiddenCharactersAreRefused) {
    std::string keywords = "river;road";
    EXPECT_TRUE(CheckKeywordsField(t.session, keywords));
    EXPECT_EQ(keywords, "river,road");

    struct Case {
        bool name;
        std::string text;
    };
    // The first three texts are location names with an underscore, quotes or a bar. The last two
    // are keywords with a colon or markup. Each one is refused with its own box, which gives the
    // five boxes counted below.
    for (const Case& c : std::vector<Case>{{true, "Harbour_1"}, {true, "A \"b\" c"}, {true, "a|b"},
                                           {false, "a:b"}, {false, "<b>"}}) {
        std::string text = c.text;
        EXPECT_FALSE(c.name ? CheckLocationNameField(t.session, text) : CheckKeywordsField(t.session, text)) << c.text;
    }
    EXPECT_EQ(t.host.boxes.size(), 5u);
    // A colon, though refused in keywords, is accepted in a location name.
    std::string colon = "a:b";
    EXPECT_TRUE(CheckLocationNameField(t.session, colon));
}

TEST_F(LocationEdit, CoordinatesAreClampedRoundedAndSnapped) {
    struct Case {
        std::string typed;
        bool snap;
        bool across;
        std::string shown;
        float value;
    };
    tour.Settings.GridVLines = 10;
    tour.Settings.GridHLines = 4;
    // Worked cases: "150" clamps to 100 and "-5" to 0; "33.33333" keeps three decimals; empty text
    // becomes 0. With snapping, across steps by 100/10 = 10, so 33.3 becomes 30, while down steps
    // by 100/4 = 25, so 33.3 becomes 25. "1,5" is read as 15, not as a decimal.
    for (const Case& c : std::vector<Case>{{"150", false, true, "100", 100.f},
                                           {"33.33333", false, true, "33.333", 33.333f},
                                           {"", false, false, "0", 0.f},
                                           {"-5", false, true, "0", 0.f},
                                           {"33.3", true, true, "30", 30.f},
                                           {"33.3", true, false, "25", 25.f},
                                           {"1,5", false, true, "15", 15.f}}) {
        tour.Settings.SnapToGrid = c.snap;
        std::string text = c.typed;
        float value = -1;
        EXPECT_TRUE(EnterCoordinate(t.session, text, c.across, value)) << c.typed;
        EXPECT_EQ(text, c.shown) << c.typed;
        EXPECT_FLOAT_EQ(value, c.value) << c.typed;
    }
    // Every case above was accepted without showing a box.
    EXPECT_TRUE(t.host.boxes.empty());

    std::string word = "abc";
    float value = 7;
    EXPECT_FALSE(EnterCoordinate(t.session, word, true, value));
    EXPECT_EQ(LastMessage(), "Please enter a number.");
    // A refused entry leaves the caller's value as it was.
    EXPECT_EQ(value, 7.f);
}

TEST_F(LocationEdit, RepeatCountsAreWholeNumbersFrom1To999AndNeverEmpty) {
    struct Case {
        std::string typed;
        bool accepted;
        int value;
    };
    // "0" is raised to 1, "2.6" rounds to 3 and "5000" is capped at 999. Empty text and words are
    // refused.
    for (const Case& c : std::vector<Case>{{"3", true, 3}, {"0", true, 1}, {"2.6", true, 3}, {"5000", true, 999},
                                           {"", false, 0}, {"twice", false, 0}}) {
        std::string text = c.typed;
        int value = 0;
        // Cleared for each case so that LastMessage can only come from this case.
        t.host.boxes.clear();
        EXPECT_EQ(EnterSoundRepeats(t.session, text, value), c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(value, c.value) << c.typed;
            EXPECT_EQ(text, std::to_string(c.value));
        } else {
            EXPECT_EQ(LastMessage(), "Please enter a number.") << c.typed;
        }
    }
}

TEST_F(LocationEdit, SavingIsOneUndoableStepAndNothingChangedRecordsNothing) {
    TourLocation copy = tour.Location(1);
    // Saving an unchanged copy returns true but records no undo step.
    EXPECT_TRUE(SaveLocation(t.session, 1, copy));
    EXPECT_FALSE(t.session.document.CanUndo());

    copy.Keywords = "sea,boats";
    copy.X = 12.5f;
    copy.SoundRepeats = -1;
    EXPECT_TRUE(SaveLocation(t.session, 1, copy));
    // The stored location equals the copy exactly, including the out-of-range repeat count of -1.
    EXPECT_EQ(t.session.tour().Location(1), copy);
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(t.session.document.UndoName(), "Edit location");
    t.session.document.Undo();
    EXPECT_EQ(t.session.tour().Location(1).Keywords, "");
    EXPECT_EQ(t.session.tour().Location(1).SoundRepeats, 1);
}

// Trimming the name, updating the connection name on Mill and updating the link's page list all
// happen in one undo step. A single Undo restores all of them.
TEST_F(LocationEdit, RenamingFollowsConnectionsAndPagesInTheSameStep) {
    TourLocation copy = tour.Location(1);
    copy.Name = "  Old Harbour ";
    ASSERT_TRUE(SaveLocation(t.session, 1, copy));
    const Tour& after = t.session.tour();
    EXPECT_EQ(after.Location(1).Name, "Old Harbour");
    EXPECT_EQ(after.Location(2).Scenes[East].SceneConnectionName[SlotForward], "Old Harbour|N");
    EXPECT_EQ(after.Link(1).Pages, "Home Page\r\nOld Harbour");
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    t.session.document.Undo();
    EXPECT_EQ(t.session.tour().Location(1).Name, "Harbour");
    EXPECT_EQ(t.session.tour().Link(1).Pages, "Home Page\r\nHarbour");
}

TEST_F(LocationEdit, RefusedNamesSaveNothing) {
    struct Case {
        std::string name;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {"  ", "You must enter a name."},
             {"Mill", "The name you have chosen conflicts with the name of an existing page.\r\nPlease choose a "
                      "different one."},
             {std::string(101, 'a'), "The name you have entered is too long."}}) {
        TourLocation copy = tour.Location(1);
        copy.Name = c.name;
        copy.Keywords = "changed";
        EXPECT_FALSE(SaveLocation(t.session, 1, copy)) << c.name;
        EXPECT_EQ(LastMessage(), c.message);
    }
    EXPECT_FALSE(t.session.document.CanUndo());
}

TEST_F(LocationEdit, ScenesChangedInTheCopyKeepTheMainSceneAndConnectionsRight) {
    TourLocation copy = tour.Location(1);
    // Emptying the scene that was the main one makes the save choose West, the only scene left
    // with a photo. The new left-button name "Mill|E" is resolved to 2 × 10 + East's index 2 = 22.
    copy.MainScene = North;
    copy.Scenes[North] = TourScene{};
    copy.Scenes[West].ScenePhoto = "west.jpg";
    copy.Scenes[West].SceneConnectionName[SlotLeft] = "Mill|E";
    ASSERT_TRUE(SaveLocation(t.session, 1, copy));
    const TourLocation& saved = t.session.tour().Location(1);
    EXPECT_EQ(saved.MainScene, West);
    EXPECT_EQ(saved.Scenes[West].SceneConnection[SlotLeft], 22);
}

TEST_F(LocationEdit, ClosingWithoutPhotosAsksOnce) {
    EXPECT_TRUE(AcceptLocationWithoutPhotos(t.session, tour.Location(1)));
    EXPECT_TRUE(t.host.boxes.empty());
    const TourLocation empty;
    // A location with no photos asks once per call. Cancel refuses and Ok accepts, giving the two
    // boxes checked below. Harbour, which has a photo, was accepted without any box.
    for (int answer : {AnswerCancel, AnswerOk}) {
        t.host.answers.push_back(answer);
        EXPECT_EQ(AcceptLocationWithoutPhotos(t.session, empty), answer == AnswerOk);
    }
    ASSERT_EQ(t.host.boxes.size(), 2u);
    EXPECT_EQ(t.host.boxes[0].prompt,
              "You have not provided any photos of this location.\r\nThe location will not show up on your tour "
              "unless you provide at least one photo of it.");
    EXPECT_EQ(t.host.boxes[0].style, MbOkCancel | MbInformation);
}

}  // namespace
}  // namespace roamlet
