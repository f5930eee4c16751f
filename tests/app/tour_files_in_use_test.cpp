/*
 * Tests the listing of the picture and sound files a tour refers to, the commands that change,
 * remove or rename such a reference, and the columns and row texts of the item lists. The
 * TourFiles fixture writes real files beside the tour file so that existence checks and file facts
 * see them. FilesInUse lists each file once, matching references without regard to case, with
 * every place that uses it, while FileUses gives one entry per use with the node to refresh. The
 * commands run through a session, so each change is one undoable step and every question goes
 * through the host's recorded boxes and inputs.
 */
#include "app/queries/tour_files_in_use.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/platform/destructive_questions.h"
#include "app/queries/item_list_columns.h"
#include "app/document/tour_file_commands.h"
#include "support/node_keys.h"
#include "support/temp_folder.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

using test::TempFolder;
using test::TestSession;
using ::testing::ElementsAre;

// A tour whose pictures and sounds sit in a temporary folder beside the
// tour file: "Quay.JPG" is a business illustration, a scene photo (as
// "quay.jpg") and an information page's illustration; a location without
// scenes and a page without text or illustration keep sounds that no page
// plays.
class TourFiles : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last, after the session that refers into it; tour is
    // bound to t's tour.
    TempFolder folder;
    TestSession t;
    Tour& tour = t.tour();

    void SetUp() override {
        std::filesystem::create_directories(folder / "maps");
        for (const char* name : {"logo.gif", "back.jpg", "left.gif", "fwd.gif", "maps/ground.gif", "cafe.gif",
                                 "quay.jpg", "quay-e.jpg", "waves.wav", "bell.wav", "harbour.jpg"})
            Write(name, std::string(100, 'x'));
        tour.TourPath = folder / "tour.vtr";
        tour.Settings.TourLogo = "logo.gif";
        tour.Settings.BackgroundImage = "back.jpg";
        // The empty entries name no file, and NavigationType 1 makes the two button pictures
        // count.
        tour.Settings.ButtonPicture = {"left.gif", "", "fwd.gif", ""};
        tour.Settings.NavigationType = 1;
        tour.Levels.resize(2);
        tour.Levels[0].Name = "Ground";
        // The backslash reference must find the file written under maps/ on disk.
        tour.Levels[0].Map = "maps\\ground.gif";
        tour.Levels[1].Name = "Upper";
        TourBusiness cafe;
        cafe.Name = "Cafe";
        cafe.Logo = "cafe.gif";
        cafe.Illustration = "Quay.JPG";
        tour.Businesses.push_back(cafe);
        TourLocation quay;
        quay.Name = "Quay";
        quay.Level = 1;
        quay.Scenes[North].ScenePhoto = "quay.jpg";
        quay.Scenes[East].ScenePhoto = "quay-e.jpg";
        quay.SoundName = "waves.wav";
        TourLocation empty;
        empty.Name = "Empty";
        empty.Level = 1;
        empty.SoundName = "unplayed.wav";
        tour.Locations = {quay, empty};
        TourInfoPage history;
        history.Name = "History";
        history.Info = "Old";
        history.Illustration = "QUAY.jpg";
        history.SoundName = "bell.wav";
        TourInfoPage blank;
        blank.Name = "Blank";
        blank.SoundName = "unplayed.wav";
        tour.InfoPages = {history, blank};
    }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    static std::vector<std::string> Rows(const std::vector<FileInUse>& files) {
        std::vector<std::string> rows;
        for (const FileInUse& file : files) rows.push_back(file.Reference + " = " + file.UsedFor());
        return rows;
    }
};

TEST_F(TourFiles, ListsEachFileOnceWithEveryPlaceThatUsesIt) {
    // Rows follow the order settings, levels, businesses, locations, pages. The three spellings of
    // the quay photo merge into one row under the first one met, listing each user, and the sounds
    // of the location without scenes and the empty page are not listed.
    EXPECT_THAT(Rows(FilesInUse(tour, MediaKind::Pictures)),
                ElementsAre("logo.gif = Tour logo", "back.jpg = Background", "left.gif = Left button",
                            "fwd.gif = Forward button", "maps\\ground.gif = Map of Ground", "cafe.gif = Logo of Cafe",
                            "Quay.JPG = Cafe; Quay facing North; History", "quay-e.jpg = Quay facing East"));
    EXPECT_THAT(Rows(FilesInUse(tour, MediaKind::Sounds)), ElementsAre("waves.wav = Quay", "bell.wav = History"));
}

TEST_F(TourFiles, ButtonPicturesCountOnlyWhilePagesHaveButtons) {
    tour.Settings.NavigationType = 0;
    for (const FileInUse& file : FilesInUse(tour, MediaKind::Pictures)) EXPECT_NE(file.Reference, "left.gif");
}

TEST_F(TourFiles, PlacesAreKeyedForRefreshing) {
    std::vector<std::string> keys;
    // There is one entry per use, ten here, even where two uses share a file; a use with no node
    // gives an empty key.
    for (const FileUse& use : FileUses(tour, MediaKind::Pictures)) keys.push_back(use.Node ? NodeKey(*use.Node) : "");
    EXPECT_THAT(keys, ElementsAre("", "A1", "A2", "A2", "M01", "", "B21", "S01", "S21", "I21"));
}

TEST_F(TourFiles, ReplacingChangesEveryPlaceWhateverTheCase) {
    // The scope finds, without regard to case, the items that hold the reference; no settings
    // field names it, so settings stay out.
    const EditScope scope = FileReferenceScope(tour, MediaKind::Pictures, "QUAY.JPG");
    EXPECT_FALSE(scope.settings());
    EXPECT_THAT(scope.items(Collection::Businesses), ElementsAre(1));
    EXPECT_THAT(scope.items(Collection::Locations), ElementsAre(1));
    EXPECT_THAT(scope.items(Collection::InfoPages), ElementsAre(1));

    // The changed nodes come back in tour order; quay-e.jpg is a different file and keeps its
    // name.
    EXPECT_THAT(ReplaceFileReference(tour, MediaKind::Pictures, "QUAY.JPG", "harbour.jpg"),
                ElementsAre("B21"_node, "S01"_node, "I21"_node));
    EXPECT_EQ(tour.Business(1).Illustration, "harbour.jpg");
    EXPECT_EQ(tour.Location(1).Scenes[North].ScenePhoto, "harbour.jpg");
    EXPECT_EQ(tour.InfoPage(1).Illustration, "harbour.jpg");
    EXPECT_EQ(tour.Location(1).Scenes[East].ScenePhoto, "quay-e.jpg");
}

TEST_F(TourFiles, FileFactsOnlyForLocalFiles) {
    // The reference is resolved against the tour file's folder; only an existing local file is
    // Local, with its size and time.
    const FileFacts local = FileFactsOf(tour.TourPath, "maps\\ground.gif");
    EXPECT_TRUE(local.Local);
    EXPECT_EQ(local.Bytes, 100u);
    EXPECT_GT(local.Modified, 0);
    EXPECT_FALSE(FileFactsOf(tour.TourPath, "http://example.com/a.gif").Local);
    EXPECT_FALSE(FileFactsOf(tour.TourPath, "missing.gif").Local);
}

TEST(FileSizeText, WholeKilobytesAtLeastOne) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "1 KB"}, {100, "1 KB"}, {1024, "1 KB"}, {1536, "2 KB"}, {999 * 1024, "999 KB"},
        {1000 * 1024, "1,000 KB"}, {1234567ull * 1024, "1,234,567 KB"}};
    // Sizes round up to whole kilobytes with a minimum of 1, so 0 bytes gives "1 KB" and 1536
    // gives "2 KB", with commas between thousands.
    for (const auto& [bytes, text] : cases) EXPECT_EQ(FileSizeText(bytes), text) << bytes;
}

// ---- the commands, each one step of the document

TEST_F(TourFiles, ChangeFileTakesABareNameFromTheOldFolderAsOneStep) {
    // The first answer is refused and offered again as the default. The bare "harbour.jpg" then
    // takes the old reference's folder and separator, and the copy makes that new reference name
    // an existing file.
    t.host.inputAnswers = {std::string("ground.txt"), std::string("harbour.jpg")};
    std::filesystem::copy_file(folder / "harbour.jpg", folder / "maps/harbour.jpg");
    EXPECT_EQ(ChangeFile(t.session, MediaKind::Pictures, "maps\\ground.gif"), "maps\\harbour.jpg");

    ASSERT_EQ(t.host.inputs.size(), 2u);
    EXPECT_EQ(t.host.inputs[0].title, "Change File");
    EXPECT_EQ(t.host.inputs[0].prompt,
              "Enter the file name or web address with which you would like to replace ground.gif:");
    EXPECT_EQ(t.host.inputs[0].defaultText, "maps\\ground.gif");
    // The refused answer is offered again.
    EXPECT_EQ(t.host.inputs[1].defaultText, "ground.txt");
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt,
              "This does not appear to be a valid web address or file name:\r\nmaps\\ground.txt");

    EXPECT_EQ(t.session.tour().Level(1).Map, "maps\\harbour.jpg");
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(t.session.document.UndoName(), "Change file");
    EXPECT_EQ(t.host.statusTexts.front(), "Changing file...");
    t.session.document.Undo();
    EXPECT_EQ(t.session.tour().Level(1).Map, "maps\\ground.gif");
}

TEST_F(TourFiles, ChangeFileEndsOnAnEmptyAnswer) {
    // An empty answer ends the command with an empty result and no step.
    t.host.inputAnswers = {std::string()};
    EXPECT_EQ(ChangeFile(t.session, MediaKind::Sounds, "waves.wav"), "");
    EXPECT_EQ(t.session.document.StepCount(), 0u);
}

TEST_F(TourFiles, RemoveAsksTwiceAndDeletesOnlyWhenTold) {
    struct Case {
        std::vector<int> answers;
        bool removed;
        bool deleted;
    };
    // No at the first question ends the command; Yes then No removes the references but keeps the
    // file; Yes twice also deletes it.
    for (const Case& c : {Case{{AnswerNo}, false, false}, Case{{AnswerYes, AnswerNo}, true, false},
                          Case{{AnswerYes, AnswerYes}, true, true}}) {
        TestSession s;
        // A fresh session is loaded with the fixture's tour for each case, so step and box counts
        // start at zero.
        s.session.document.Reset(tour);
        // Rewritten before each case so the file exists even after an earlier case deleted it.
        Write("Quay.JPG", "x");
        s.host.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(RemoveFileFromTour(s.session, MediaKind::Pictures, "Quay.JPG"), c.removed);

        EXPECT_EQ(s.host.boxes[0].prompt, "Do you want to remove the file Quay.JPG from the tour?");
        EXPECT_EQ(s.host.boxes[0].title, "Remove file");
        // Removing loses the references: No is the default.
        EXPECT_EQ(s.host.boxes[0].style, MbYesNo | MbQuestion | MbDestructive);
        // The second question comes only after Yes, so the box count equals the number of answers.
        EXPECT_EQ(s.host.boxes.size(), c.answers.size());
        if (c.removed) {
            EXPECT_EQ(s.host.boxes[1].prompt,
                      "The file Quay.JPG has been removed from your tour.\r\nDo you want to delete the original file?");
            EXPECT_EQ(s.host.boxes[1].title, "Remove file from tour");
            EXPECT_EQ(s.host.boxes[1].style, MbYesNo | MbQuestion | MbDestructive);
            EXPECT_EQ(s.session.document.UndoName(), "Remove file from tour");
            EXPECT_EQ(s.session.document.StepCount(), 1u);
            EXPECT_EQ(s.session.tour().Business(1).Illustration, "");
            EXPECT_EQ(s.session.tour().Location(1).Scenes[North].ScenePhoto, "");
            EXPECT_EQ(s.session.tour().InfoPage(1).Illustration, "");
        } else {
            EXPECT_EQ(s.session.document.StepCount(), 0u);
        }
        EXPECT_EQ(std::filesystem::exists(folder / "Quay.JPG"), !c.deleted);
    }
}

TEST_F(TourFiles, RemovingAWebAddressDoesNotOfferToDeleteIt) {
    tour.Settings.TourLogo = "http://example.com/logo.gif";
    t.host.answers = {AnswerYes};
    EXPECT_TRUE(RemoveFileFromTour(t.session, MediaKind::Pictures, "http://example.com/logo.gif"));
    // Only one box appears because a web address has no file to delete.
    EXPECT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.session.tour().Settings.TourLogo, "");
}

TEST_F(TourFiles, RenameKeepsTheFolderAndItsSeparator) {
    // The new name is trimmed and keeps the old folder and backslash; the file on disk is not
    // renamed.
    EXPECT_EQ(RenameFileInTour(t.session, MediaKind::Pictures, "maps\\ground.gif", " floor.gif "), "maps\\floor.gif");
    EXPECT_EQ(t.session.tour().Level(1).Map, "maps\\floor.gif");
    EXPECT_EQ(t.session.document.UndoName(), "Rename file");
    EXPECT_TRUE(std::filesystem::exists(folder / "maps/ground.gif"));
    // An empty new name returns "" and adds no second step.
    EXPECT_EQ(RenameFileInTour(t.session, MediaKind::Pictures, "maps\\floor.gif", ""), "");
    EXPECT_EQ(t.session.document.StepCount(), 1u);
}

// ---- item rows

TEST(ItemListColumns, ColumnsOfEachMode) {
    std::vector<std::string> titles;
    // Each column pairs a title with a width in twips; the business mode has eight.
    for (const ListColumn& column : ListColumns('b')) titles.push_back(column.Title + "," + std::to_string(column.WidthTwips));
    EXPECT_THAT(titles, ElementsAre("Name,3500", "Description,4000", "Location,2000", "Address,2000", "Telephone,1400",
                                    "Fax,1400", "E-mail,2500", "Home page,3200"));
    EXPECT_EQ(ListColumns('L').size(), 2u);
    EXPECT_EQ(ListColumns('i').size(), 3u);
    EXPECT_EQ(ListColumns('p').back().Title, "Modified");
    EXPECT_EQ(ListColumns('#').size(), 5u);
}

TEST(ItemListColumns, RowTexts) {
    Tour tour;
    TourLocation quay;
    quay.Name = "Quay";
    tour.Locations.push_back(quay);
    tour.Links.resize(2);
    tour.Links[0].Name = "Mail us";
    tour.Links[0].Target = "a@b.com";
    tour.Links[0].LinkType = 2;
    tour.Links[1].Name = "Web";
    tour.Links[1].Target = "http://x.com";
    tour.Links[1].LinkType = 1;
    TourBusiness shop;
    shop.Name = "Shop";
    shop.ShortInfo = "Bread";
    shop.Location = 1;
    // The row joins address lines with ", " and drops blank ones, giving "1 High St, Town".
    shop.Address = "1 High St\r\nTown\r\n \r\n";
    shop.Telephone = "01";
    shop.Fax = "02";
    shop.Email = "s@b.com";
    shop.HomePage = "http://s.com";
    TourBusiness nowhere;
    nowhere.Name = "Nowhere";
    tour.Businesses = {shop, nowhere};
    TourInfoPage page;
    page.Name = "History";
    // The 91-character text is cut at the word break after 60 characters and gets " ..."; the
    // illustration column shows the file name without its folder.
    page.Info = std::string(60, 'a') + " " + std::string(30, 'b');
    page.Illustration = "pics\\old.jpg";
    tour.InfoPages.push_back(page);

    // Link type 2 puts "e-mail " before the target, while type 1 shows the target as it is.
    EXPECT_THAT(ItemRowTexts(tour, 'L', 1), ElementsAre("Mail us", "e-mail a@b.com"));
    EXPECT_THAT(ItemRowTexts(tour, 'L', 2), ElementsAre("Web", "http://x.com"));
    EXPECT_THAT(ItemRowTexts(tour, 'b', 1),
                ElementsAre("Shop", "Bread", "Quay", "1 High St, Town", "01", "02", "s@b.com", "http://s.com"));
    // Location 0 names no location, so that column is empty.
    EXPECT_EQ(ItemRowTexts(tour, 'b', 2)[2], "");
    EXPECT_THAT(ItemRowTexts(tour, 'i', 1), ElementsAre("History", std::string(60, 'a') + " ...", "old.jpg"));
    EXPECT_EQ(ListItemNode('i', 1), "i01"_node);
    EXPECT_EQ(ListItemCount(tour, 'b'), 2);
}

}  // namespace
}  // namespace roamlet
