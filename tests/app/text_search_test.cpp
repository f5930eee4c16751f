/*
 * Tests searching and replacing text across a tour. SearchInText works on one string, FindText
 * walks every field of a Tour, and ReplaceText applies the replacements through a session so that
 * the whole change is one undoable document step. The Search fixture puts "quay" in one field of
 * each kind of item. Its Rows flattens each find into node key, place, part, type and count, so
 * whole result lists compare as strings. Each replacement is checked against its field's rules,
 * such as names, file references and length limits; refused ones leave their field as it was and
 * are counted.
 */
#include "app/queries/text_search.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/temp_folder.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TempFolder;
using test::TestSession;
using test::WriteBytes;

// Only these four fields are set; Parts, Types and the rest keep their defaults, which the tests
// rely on to search every part and type.
SearchOptions Options(std::string find, bool matchCase = false, bool wholeWord = false, std::string replacement = {}) {
    SearchOptions o;
    o.Find = std::move(find);
    o.Replacement = std::move(replacement);
    o.MatchCase = matchCase;
    o.WholeWord = wholeWord;
    return o;
}

TEST(SearchInText, CountsByTheOptions) {
    struct Case {
        const char* what;
        std::string text, find;
        bool matchCase, wholeWord;
        int count;
    } cases[] = {
        {"whole word between blanks", "the cat sat", "cat", false, true, 1},
        {"underscore is no letter", "cat_1", "cat", false, true, 1},
        {"inside a word", "concatenate", "cat", false, true, 0},
        {"accented letter after", "caf\xe9", "caf", false, true, 0},
        {"part of a word allowed", "concatenate", "cat", false, false, 1},
        {"any case", "Cat CAT cat", "cat", false, false, 3},
        {"match case", "Cat CAT cat", "cat", true, false, 1},
        {"accented letters without case", "CAF\xc9 caf\xe9", "caf\xe9", false, false, 2},
        {"overlapping finds", "aaaa", "aa", false, false, 3},
        {"longer than the text", "aa", "aaa", false, false, 0},
    };
    // Whole-word matching fails when any letter, accented ones included, touches the find, but an
    // underscore does not block it. Case-insensitive matching also folds accented letters. Finds
    // may overlap: "aaaa" holds "aa" three times.
    for (const Case& c : cases)
        EXPECT_EQ(SearchInText(c.text, Options(c.find, c.matchCase, c.wholeWord), false).Count, c.count) << c.what;
}

TEST(SearchInText, ReplacesUpToTheLimit) {
    struct Case {
        const char* what;
        std::string text, find;
        bool wholeWord;
        std::string replacement;
        size_t limit;
        int count;
        std::string replaced;
        bool tooLong;
    } cases[] = {
        {"replacing skips what it inserted", "aaaa", "aa", false, "b", 0, 2, "bb", false},
        {"replacement holding the text", "a", "a", false, "ba", 0, 1, "ba", false},
        {"removing", "a cat, a dog", "a ", false, "", 0, 2, "cat, dog", false},
        {"whole word after a replacement", "x x", "x", true, "yx", 0, 2, "yx yx", false},
        {"letter left by a replacement", "xx", "x", true, "y", 0, 0, "xx", false},
        {"limit reached keeps earlier replacements", "ab ab", "ab", false, "abc", 6, 2, "abc ab", true},
        {"limit just kept", "ab ab", "ab", false, "abc", 7, 2, "abc abc", false},
        {"shorter replacement at the limit", "abcd abcd", "abcd", false, "x", 9, 2, "x x", false},
    };
    for (const Case& c : cases) {
        // Replacing resumes after the inserted text, so "aaaa" with "aa" gives two replacements,
        // not three. A whole-word check sees earlier replacements: in "xx" neither x stands alone.
        // A limit of 0 imposes none here. For "ab ab" to "abc abc" (7 bytes), a limit of 7 keeps
        // both replacements, while 6 stops after the first, giving "abc ab" with TooLong set and
        // Count still 2. A shrinking result ("x x") fits easily.
        const TextReplacement r = SearchInText(c.text, Options(c.find, false, c.wholeWord, c.replacement), true, c.limit);
        EXPECT_EQ(r.Count, c.count) << c.what;
        EXPECT_EQ(r.Text, c.replaced) << c.what;
        EXPECT_EQ(r.TooLong, c.tooLong) << c.what;
    }
}

TEST(SearchInText, GivesWhereEachOccurrenceIs) {
    // Overlapping finds start at 0, 1 and 2. After replacing, each "yy" sits in the new text
    // "yy-yy-yy" at 0, 3 and 6.
    EXPECT_EQ(SearchInText("aaaa", Options("aa"), false).Positions, (std::vector<size_t>{0, 1, 2}));
    // After replacing: where each replacement went.
    EXPECT_EQ(SearchInText("x-x-x", Options("x", false, false, "yy"), true).Positions,
              (std::vector<size_t>{0, 3, 6}));
}

// The word "quay" in one field of every kind of item, and in the settings.
class Search : public ::testing::Test {
protected:
    TestSession t;
    // Declared after t because it is bound to t's tour, so SetUp edits exactly what FindText and
    // ReplaceText later see.
    Tour& tour = t.tour();

    void SetUp() override {
        tour.Settings.TourName = "Seaview";
        tour.Settings.TourDescription = "From the quay to the hills.";
        tour.Settings.AuthorName = "Quay Smith";
        // Index 2 is the button that shows as "A2 Forward button" in the finds.
        tour.Settings.ButtonPicture[2] = "buttons/quay.gif";
        tour.Levels.push_back({});
        tour.Levels[0].Name = "Quay level";
        TourLocation harbour;
        harbour.Name = "Harbour";
        harbour.Level = 1;
        harbour.Description = "Boats at the quay, quay walls.";
        harbour.Scenes[3].ScenePhoto = "harbour-se.jpg";
        harbour.Scenes[3].SceneInfo = "Looking at the quay";
        tour.Locations.push_back(harbour);
        TourLocation pier;
        pier.Name = "Quay";
        pier.Level = 1;
        pier.Scenes[0].ScenePhoto = "quay.jpg";
        pier.Scenes[0].SceneConnectionName[SlotForward] = "Harbour";
        tour.Locations.push_back(pier);
        // This forward button names the pier, so renaming that location must rewrite it, as the
        // replace-all test checks.
        tour.Locations[0].Scenes[3].SceneConnectionName[SlotForward] = "Quay|North";
        TourInfoPage page;
        page.Name = "Tides";
        page.Info = "Tides at the quay.";
        tour.InfoPages.push_back(page);
        TourBusiness shop;
        shop.Name = "Chandler";
        shop.Address = "1 Quay Street";
        tour.Businesses.push_back(shop);
        TourLink link;
        link.Name = "Quay society";
        link.Target = "http://quay.example/";
        tour.Links.push_back(link);
    }

    std::vector<std::string> Rows(const SearchResult& result) {
        std::vector<std::string> rows;
        for (const TextFind& f : result.Finds)
            rows.push_back(NodeKey(f.Node) + " " + f.Place + " | " + FindPartOfTour(tour, f) + " | " + TextTypeWord(f.Type) +
                           " | " + FindCountText(f));
        return rows;
    }
};

TEST_F(Search, FindsEveryFieldInOrderOfParts) {
    // Whole word, any case. The tour name and the location "Harbour" hold no "quay", and the link
    // shows two rows, one for its name and one for its target.
    const SearchResult result = FindText(tour, Options("quay", false, true));
    const std::vector<std::string> expected = {
        "D1 Tour description | Tour details | Text | 1",
        "D2 Name of tour author | Tour details | Name | 1",
        "A2 Forward button | Appearance | File | 1",
        "V01 Quay level | Level | Name | 1",
        "C11 Description of Harbour | Location | Text | 2",
        "S31 Description of Harbour, facing Southeast | Scene | Text | 1",
        "C02 Quay | Location | Name | 1",
        "S02 Photo of Quay, facing North | Scene | File | 1",
        "I11 Text of Tides | Information page | Text | 1",
        "B31 Street address of Chandler | Business | Text | 1",
        "L01 Quay society | Link | Name | 1",
        "L01 Address of Quay society | Link | Address | 1",
    };
    EXPECT_EQ(Rows(result), expected);
    EXPECT_EQ(SearchStatusText(result, false), "The text was found in the following 12 places:");
    // "Boats at the quay, quay walls." has "quay" at 13 and, after "quay, ", at 19.
    EXPECT_EQ(result.Finds[4].Positions, (std::vector<size_t>{13, 19}));
}

TEST_F(Search, KeepsToTheChosenPartsAndTypes) {
    SearchOptions o = Options("quay");
    // Three finds: the business address and the link's name and target.
    o.Parts = {false, false, true, true, false};   // links and businesses
    EXPECT_EQ(FindText(tour, o).Finds.size(), 3u);
    o = Options("quay");
    o.Types = {false, false, false, false, true, false};   // files
    std::vector<std::string> keys;
    for (const TextFind& f : FindText(tour, o).Finds) keys.push_back(NodeKey(f.Node));
    EXPECT_EQ(keys, (std::vector<std::string>{"A2", "S02"}));
    EXPECT_EQ(SearchStatusText(FindText(tour, Options("ferry")), false), "The text was not found.");
}

TEST_F(Search, StopsWhenAskedAndAfterTooManyFinds) {
    int asked = 0;
    // The callback is polled during the walk; it returns true on its sixth call, which ends the
    // search with Stopped set and fewer than three finds.
    const SearchResult stopped = FindText(tour, Options("quay"), [&] { return ++asked > 5; });
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_LT(stopped.Finds.size(), 3u);

    // 1100 more links, each holding the word in its target, push the finds past MaxSearchFinds;
    // the result is cut at exactly that number.
    for (int i = 0; i < 1100; ++i) {
        TourLink link;
        link.Name = "Link " + std::to_string(i);
        link.Target = "http://quay.example/";
        tour.Links.push_back(link);
    }
    const SearchResult many = FindText(tour, Options("quay"));
    EXPECT_TRUE(many.TooManyFinds);
    EXPECT_EQ(many.Finds.size(), MaxSearchFinds);
}

TEST_F(Search, ReplaceAllIsOneStepThatUndoes) {
    const Tour before = tour;
    // All 12 finds are replaced; the button file "buttons/quay.gif" counts as a whole word because
    // '/' and '.' are not letters.
    const SearchResult result = ReplaceText(t.session, Options("quay", false, true, "wharf"));
    EXPECT_EQ(result.Finds.size(), 12u);
    EXPECT_EQ(result.FailedReplacements, 0);
    const Tour& after = t.session.tour();
    EXPECT_EQ(after.Settings.TourDescription, "From the wharf to the hills.");
    EXPECT_EQ(after.Location(1).Description, "Boats at the wharf, wharf walls.");
    EXPECT_EQ(after.Settings.ButtonPicture[2], "buttons/wharf.gif");
    // Renaming a location renames it where scene buttons name it, and the row shows the new name.
    EXPECT_EQ(after.Location(2).Name, "wharf");
    EXPECT_EQ(after.Location(1).Scenes[3].SceneConnectionName[SlotForward], "wharf|North");
    EXPECT_EQ(result.Finds[6].Place, "wharf");
    EXPECT_EQ(result.Finds[7].Place, "Photo of wharf, facing North");
    // The author's name is plain text: the tour keeps its name.
    EXPECT_EQ(after.Settings.AuthorName, "wharf Smith");
    EXPECT_EQ(after.Settings.TourName, "Seaview");

    // Every replacement forms a single step named "Replace all", so one Undo restores settings,
    // locations and links.
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(t.session.document.UndoName(), "Replace all");
    ASSERT_TRUE(t.session.document.Undo());
    EXPECT_EQ(t.session.tour().Settings, before.Settings);
    EXPECT_EQ(t.session.tour().Locations, before.Locations);
    EXPECT_EQ(t.session.tour().Links, before.Links);
}

TEST_F(Search, RefusedReplacementsLeaveTheirFieldsAndAreCounted) {
    // A vertical bar may not be in a name or an address.
    SearchResult r = ReplaceText(t.session, Options("quay", false, true, "a|b"));
    EXPECT_EQ(t.session.tour().Location(2).Name, "Quay");
    EXPECT_EQ(t.session.tour().Links[0].Target, "http://quay.example/");
    EXPECT_EQ(t.session.tour().Location(1).Description, "Boats at the a|b, a|b walls.");
    std::vector<std::string> invalid;
    for (const TextFind& f : r.Finds)
        if (f.Outcome == FindOutcome::Invalid) invalid.push_back(NodeKey(f.Node));
    EXPECT_EQ(invalid, (std::vector<std::string>{"D2", "A2", "V01", "C02", "S02", "L01", "L01"}));
    EXPECT_EQ(r.FailedReplacements, 7);
    // The warning's wording follows the count, singular for 1.
    EXPECT_EQ(FailedReplacementsWarning(r.FailedReplacements),
              "7 replacements were not completed because the result was invalid, or because the text was too long.");
    EXPECT_EQ(FailedReplacementsWarning(1),
              "1 replacement was not completed because the result was invalid, or because the text was too long.");
}

TEST_F(Search, NamesKeepTheirLimitAndTheirRules) {
    // Replacing x with y keeps the name at 99 characters, but y to zzz would make 101, so that
    // replacement shows "Too long", is counted as failed and leaves the name unchanged.
    tour.Location(1).Name = std::string(97, 'h') + " x";   // 99 characters
    SearchResult r = ReplaceText(t.session, Options("x", false, true, "y"));
    EXPECT_EQ(t.session.tour().Location(1).Name, std::string(97, 'h') + " y");

    r = ReplaceText(t.session, Options("y", false, true, "zzz"));
    ASSERT_EQ(r.Finds.size(), 1u);
    EXPECT_EQ(FindCountText(r.Finds[0]), "Too long");
    EXPECT_EQ(r.FailedReplacements, 1);
    EXPECT_EQ(t.session.tour().Location(1).Name, std::string(97, 'h') + " y");

    // A name another page already has is refused with the renaming's message.
    r = ReplaceText(t.session, Options("Tides", true, true, "Chandler"));
    EXPECT_EQ(FindCountText(r.Finds.at(0)), "Invalid");
    EXPECT_EQ(t.session.tour().InfoPage(1).Name, "Tides");
    EXPECT_FALSE(t.host.boxes.empty());
}

TEST_F(Search, NothingIsReplacedThatTheTourFileWouldDropWhenRead) {
    // The tour file reads no quote or angle bracket into an author's name;
    // a description keeps them.
    tour.Location(1).Scenes[3].ScenePhotoAuthor = "Pat Quay";
    tour.Location(1).Description = "Quay";
    // Match case, whole word: only the photo author's field holds "Pat Quay", and its new value is
    // refused, giving one failure.
    const SearchResult r = ReplaceText(t.session, Options("Pat Quay", true, true, "Pat <Quay>"));
    EXPECT_EQ(t.session.tour().Location(1).Scenes[3].ScenePhotoAuthor, "Pat Quay");
    EXPECT_EQ(r.FailedReplacements, 1);
    // Only the description takes the angle brackets; the author's field, which also holds a
    // whole-word "Quay", stays as it was.
    ReplaceText(t.session, Options("Quay", true, true, "<Quay>"));
    EXPECT_EQ(t.session.tour().Location(1).Description, "<Quay>");
    EXPECT_EQ(t.session.tour().Location(1).Scenes[3].ScenePhotoAuthor, "Pat Quay");
}

TEST_F(Search, ReplacesInOneFieldOnly) {
    const FieldId only{FieldArea::Location, 3, 1, 0};   // the description of Harbour
    // Passing &only limits the replacement to that one field, and the last argument names the undo
    // step.
    const SearchResult r = ReplaceText(t.session, Options("quay", false, true, "wharf"), {}, &only, "Replace");
    ASSERT_EQ(r.Finds.size(), 1u);
    EXPECT_EQ(r.Finds[0].Occurrences, 2);
    EXPECT_EQ(t.session.tour().Location(1).Description, "Boats at the wharf, wharf walls.");
    EXPECT_EQ(t.session.tour().Settings.TourDescription, "From the quay to the hills.");
    EXPECT_EQ(t.session.document.UndoName(), "Replace");
}

// A file reference that names a file and would name none after the
// replacement is changed only when the author says so (the question
// defaults to leaving it); one whose new name is a file too, or that named
// no file before, is changed without a question.
TEST(ReplaceFileReferences, AsksBeforeNamingFilesThatDoNotExist) {
    struct Case {
        const char* what;
        MissingFileRule rule;
        std::optional<int> answer;   // none: the question's default
        bool newFileExists;
        bool asked;
        const char* photo;           // after the replacement
        const char* count;
    } cases[] = {
        {"asked, Enter pressed", MissingFileRule::Ask, std::nullopt, false, true, "quay.jpg", "No such file"},
        {"asked, Yes", MissingFileRule::Ask, AnswerYes, false, true, "wharf.jpg", "1"},
        {"left without a question", MissingFileRule::Leave, std::nullopt, false, false, "quay.jpg", "No such file"},
        {"changed without a question", MissingFileRule::Change, std::nullopt, false, false, "wharf.jpg", "1"},
        {"the new name is a file", MissingFileRule::Ask, std::nullopt, true, false, "wharf.jpg", "1"},
    };
    // Each case starts from a fresh folder in which quay.jpg exists; wharf.jpg exists only when
    // the case says so.
    for (const Case& c : cases) {
        TempFolder folder;
        WriteBytes(folder / "quay.jpg", "photo");
        if (c.newFileExists) WriteBytes(folder / "wharf.jpg", "photo");
        TestSession t;
        Tour& tour = t.tour();
        tour.TourPath = folder / "tour.vtr";
        tour.Levels.resize(1);
        tour.Locations.resize(1);
        tour.Locations[0].Name = "Pier";
        tour.Locations[0].Level = 1;
        tour.Locations[0].Description = "The quay";
        tour.Locations[0].Scenes[North].ScenePhoto = "quay.jpg";
        // "quay" is a whole word in "quay-old.jpg", and since that file never existed it becomes
        // "wharf-old.jpg" without a question in every case.
        tour.Locations[0].Scenes[South].ScenePhoto = "quay-old.jpg";   // names no file already
        // With no queued answer the host takes the question's default, which leaves the reference
        // unchanged.
        if (c.answer) t.host.answers.push_back(*c.answer);
        SearchOptions options = Options("quay", false, true, "wharf");
        options.MissingFiles = c.rule;

        const SearchResult r = ReplaceText(t.session, options);
        // A question comes only under Ask, when the old file exists and the new one does not.
        ASSERT_EQ(t.host.boxes.size(), c.asked ? 1u : 0u) << c.what;
        if (c.asked) {
            EXPECT_EQ(t.host.lastBox().prompt,
                      "After the replacement these file references would name files that do not exist:\r\n"
                      "Photo of Pier, facing North: quay.jpg -> wharf.jpg\r\n\r\n"
                      "Do you want to change them anyway? (No leaves them as they are.)");
            EXPECT_EQ(t.host.lastBox().defaultButton(), 1) << c.what;
        }
        const Tour& after = t.session.tour();
        EXPECT_EQ(after.Location(1).Scenes[North].ScenePhoto, c.photo) << c.what;
        EXPECT_EQ(after.Location(1).Scenes[South].ScenePhoto, "wharf-old.jpg") << c.what;
        EXPECT_EQ(after.Location(1).Description, "The wharf") << c.what;
        // The finds are the description, then the North photo, then the South photo. A reference
        // left alone shows "No such file" and is counted in LeftFileReferences, not as a failure,
        // and the change is still one step.
        ASSERT_EQ(r.Finds.size(), 3u) << c.what;
        EXPECT_EQ(r.Finds[1].Place, "Photo of Pier, facing North") << c.what;
        EXPECT_EQ(FindCountText(r.Finds[1]), c.count) << c.what;
        EXPECT_EQ(r.LeftFileReferences, std::string(c.count) == "1" ? 0 : 1) << c.what;
        EXPECT_EQ(r.FailedReplacements, 0) << c.what;
        EXPECT_EQ(t.session.document.StepCount(), 1u) << c.what;
    }
}

}  // namespace
}  // namespace roamlet
