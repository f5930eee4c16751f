/*
 * Tests the page editor's rule helpers on plain Tour values: looking up picture credits, tidying
 * facing phrases and keywords, building the connection choice lists, encoding connections as
 * numbers, moving scenes, and asking before saving incomplete items. The encoding is location × 10
 * + scene index, with -1 for automatic and 0 for nowhere. That matches the connection numbers used
 * in the location edit tests. Only the save questions need a session, and they use its ui to show
 * boxes.
 */
#include "app/rules/page_editor_rules.h"

#include <gtest/gtest.h>

#include "support/test_session.h"

namespace roamlet {
namespace {

// Three uses of the picture "pier.gif": a scene, a page and a business.
Tour CreditsTour() {
    // The same picture is named in different cases, so a match is found whatever the case.
    Tour tour;
    TourLocation pier;
    pier.Name = "Pier";
    pier.Scenes[West].ScenePhoto = "pier.gif";
    pier.Scenes[West].ScenePhotoAuthor = "Bob";
    tour.Locations = {pier};
    TourInfoPage page;
    page.Name = "Pier history";
    page.Illustration = "PIER.GIF";
    page.IllustrationCaption = "The pier";
    page.IllustrationAuthor = "Ann";
    page.IllustrationHomePage = "http://ann.example.com/";
    tour.InfoPages = {page};
    TourBusiness cafe;
    cafe.Name = "Pier Cafe";
    cafe.Illustration = "pier.gif";
    cafe.IllustrationCaption = "Cafe";
    cafe.IllustrationAuthor = "Cy";
    tour.Businesses = {cafe};
    return tour;
}

TEST(PictureCredits, FirstOtherUseWinsScenesThenPagesThenBusinesses) {
    const Tour tour = CreditsTour();
    struct Case {
        std::string text;
        bool byAuthor;
        EditedPicture edited;
        bool found;
        std::string caption, author;
    };
    // The search checks scenes, then pages, then businesses, and skips the picture being edited.
    // Searching from an info page finds Bob's scene first. Editing Pier's west scene skips it and
    // finds Ann's page. Editing info page 1 with "ann" finds nothing, because that page is the
    // only match. Unknown files and empty text find nothing.
    for (const Case& c : std::vector<Case>{
             {"Pier.gif", false, {PageEditorKind::InfoPage, 0, 0}, true, "Pier, facing West", "Bob"},
             {"pier.gif", false, {PageEditorKind::Scene, 1, West}, true, "The pier", "Ann"},
             {"ann", true, {PageEditorKind::Business, 1, 0}, true, "The pier", "Ann"},
             {"ann", true, {PageEditorKind::InfoPage, 1, 0}, false, "", ""},
             {"cy", true, {PageEditorKind::Scene, 1, North}, true, "Cafe", "Cy"},
             {"quay.gif", false, {PageEditorKind::InfoPage, 0, 0}, false, "", ""},
             {"", true, {PageEditorKind::InfoPage, 0, 0}, false, "", ""}}) {
        SCOPED_TRACE(c.text);
        const PictureCredits credits = FindPictureCredits(tour, c.text, c.byAuthor, c.edited);
        EXPECT_EQ(credits.Found, c.found);
        EXPECT_EQ(credits.Caption, c.caption);
        EXPECT_EQ(credits.Author, c.author);
    }
    // Author matching ignores case and also returns the author's home page.
    EXPECT_EQ(FindPictureCredits(tour, "ANN", true, {}).HomePage, "http://ann.example.com/");
}

TEST(PageEditorTexts, FacingPhrasesAndKeywordsAreTidied) {
    // A leading "facing" followed by spaces is removed, whatever its case. "facing" alone, or with
    // no space after it, is kept as typed.
    for (const auto& [typed, kept] : std::vector<std::pair<std::string, std::string>>{
             {"facing the harbour", "the harbour"},
             {"Facing   out to sea", "out to sea"},
             {"facing", "facing"},
             {"facingwest", "facingwest"},
             {"along the road", "along the road"}})
        EXPECT_EQ(FacingPhrase(typed), kept) << typed;
    // Each semicolon becomes a comma. Existing commas and empty entries stay.
    EXPECT_EQ(KeywordsWithCommas("fish;chips,;"), "fish,chips,,");
}

TEST(SceneConnections, ChoicesValuesAndTexts) {
    Tour tour;
    TourLocation a, b;
    a.Name = "Harbour";
    b.Name = "Quay";
    b.Scenes[North].ScenePhoto = "n.gif";
    b.Scenes[North].SceneFacing = "up the hill";
    b.Scenes[Southwest].ScenePhoto = "sw.gif";
    tour.Locations = {a, b};

    const auto texts = [](const std::vector<Choice>& choices) {
        std::vector<std::string> result;
        for (const Choice& c : choices) result.push_back(c.Text + "=" + std::to_string(c.Data));
        return result;
    };
    // Both lists start with automatic (-1) and nowhere (0), then numbered locations. Passing 1
    // leaves location 1 out.
    EXPECT_EQ(texts(ConnectionLocationChoices(tour, 0)),
              (std::vector<std::string>{"(Decide automatically)=-1", "(Nowhere)=0", "Harbour=1", "Quay=2"}));
    EXPECT_EQ(texts(ConnectionLocationChoices(tour, 1)),
              (std::vector<std::string>{"(Decide automatically)=-1", "(Nowhere)=0", "Quay=2"}));
    // Only scenes with a photo are offered, valued by facing index, with their facing text in
    // brackets. Automatic is 9, and the given facing is left out.
    EXPECT_EQ(texts(ConnectionSceneChoices(tour.Location(2), -1)),
              (std::vector<std::string>{"(Decide automatically)=9", "North (up the hill)=0", "Southwest=5"}));
    EXPECT_EQ(texts(ConnectionSceneChoices(tour.Location(2), North)),
              (std::vector<std::string>{"(Decide automatically)=9", "Southwest=5"}));

    struct Case {
        int location, scene, value;
        std::string text;
    };
    // For example, location 2 with scene 5 gives 25 and "Quay|SW". Scene 9 (automatic) gives 19
    // and only the name "Harbour".
    for (const Case& c : std::vector<Case>{{-1, 0, -1, ""}, {0, 0, 0, "_no"}, {2, 5, 25, "Quay|SW"}, {1, 9, 19, "Harbour"}}) {
        EXPECT_EQ(ConnectionValue(c.location, c.scene), c.value);
        EXPECT_EQ(ConnectionText(tour, c.value), c.text);
    }
}

TEST(PutScene, MovesTheSceneAndKeepsAValidMainScene) {
    TourLocation location;
    location.Scenes[North].ScenePhoto = "n.gif";
    location.Scenes[East].ScenePhoto = "e.gif";
    location.MainScene = North;
    TourScene edited = location.Scenes[North];
    edited.SceneFacing = "the bay";
    // The scene moves from North to West and North is emptied. The main scene was North, so it
    // becomes East, the first scene with a photo.
    PutScene(location, North, West, edited, false);
    EXPECT_TRUE(location.Scenes[North].ScenePhoto.empty());
    EXPECT_EQ(location.Scenes[West].SceneFacing, "the bay");
    EXPECT_EQ(location.MainScene, East);   // the first scene with a photograph
    // The last argument makes this scene the main one.
    PutScene(location, West, West, edited, true);
    EXPECT_EQ(location.MainScene, West);
}

TEST(SaveQuestions, AskOnlyWhenSomethingIsMissingAndCancelRefuses) {
    test::TestSession t;
    // Every question is answered Cancel, so each one that is asked refuses.
    t.host.defaultAnswer = AnswerCancel;
    TourInfoPage page;
    TourBusiness business;
    TourScene scene;
    EXPECT_FALSE(AcceptEmptyInfoPage(t.session.ui, page));
    EXPECT_FALSE(AcceptEmptyBusiness(t.session.ui, business));
    EXPECT_FALSE(AcceptSceneWithoutPhoto(t.session.ui, scene));
    EXPECT_FALSE(AcceptCreditsWithoutAuthor(t.session.ui, " ", "http://x.example.com/", true));
    ASSERT_EQ(t.host.boxes.size(), 4u);
    EXPECT_EQ(t.host.boxes[3].prompt,
              "You have provided a home page address for the person that supplied this photograph, but not the "
              "person's name.");
    // With one field filled in, each check accepts without asking, and the box count stays at
    // four.
    page.Illustration = "a.gif";
    business.Fax = "01";
    scene.ScenePhoto = "a.gif";
    EXPECT_TRUE(AcceptEmptyInfoPage(t.session.ui, page));
    EXPECT_TRUE(AcceptEmptyBusiness(t.session.ui, business));
    EXPECT_TRUE(AcceptSceneWithoutPhoto(t.session.ui, scene));
    EXPECT_TRUE(AcceptCreditsWithoutAuthor(t.session.ui, "Ann", "http://x.example.com/", false));
    EXPECT_EQ(t.host.boxes.size(), 4u);
}

}  // namespace
}  // namespace roamlet
