// The preview: the private folder of preview files, their numbering and
// clean-up, and which page an item key writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/pages_fixture.h"
#include "compiler/preview.h"
#include "support/node_keys.h"

namespace roamlet::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Returns the permission bits of the path itself, special bits included, since lstat does not
// follow a link; -1 when the path cannot be read. A test comparing with 0700 therefore checks the
// folder in place, never what a link points to.
int ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Fixture whose places all lie under the test root, so each test can create, remove or replace
// them freely.
class PreviewFolderTest : public CompilerFixture {
protected:
    // The order is runtime, cache, temporary; the fallback tests show PreparePreviewFolder tries
    // them in exactly this order.
    PreviewPlaces Places() const { return {root + "/run", root + "/cache", root + "/tmp"}; }
    // Writes "old" into each numbered preview file so the clean-up tests can see which numbers
    // were removed.
    void MakeFiles(const PreviewFiles& files, std::initializer_list<int> numbers) {
        for (int n : numbers) WriteBytes(PreviewFileName(files, n), "old");
    }
};

// With a runtime place present, the preview folder is its "roamlet" subfolder and each file name
// is Base plus the number and ".htm", so number 7 gives "Roamlet Preview 7.htm".
TEST_F(PreviewFolderTest, GoesIntoTheRuntimeFolderWithOwnerOnlyPermissions) {
    // Only the place itself is made here; PreparePreviewFolder adds the "roamlet" folder inside
    // it.
    fs::create_directories(root + "/run");
    PreviewFiles files;
    ASSERT_TRUE(PreparePreviewFolder(files, Places()));
    EXPECT_EQ(files.Folder, root + "/run/roamlet");
    EXPECT_EQ(files.Base, root + "/run/roamlet/Roamlet Preview ");
    EXPECT_EQ(PreviewFileName(files, 7), root + "/run/roamlet/Roamlet Preview 7.htm");
    EXPECT_EQ(ModeOf(files.Folder), 0700);
}

// Each case empties the earlier places: the cache gets "roamlet/preview" with its missing parents
// created, the temporary place gets a folder named with the user id, and a relative runtime place
// is skipped as if empty.
TEST_F(PreviewFolderTest, FallsBackPlaceByPlace) {
    struct Case {
        const char* what;
        PreviewPlaces places;
        std::string expected;
    };
    // With an effective user id of 1000, for example, this is root + "/tmp/roamlet-1000", one
    // folder per user.
    const std::string tmp = root + "/tmp/roamlet-" + std::to_string(::geteuid());
    const std::vector<Case> cases = {
        {"no runtime folder: the cache, its missing folders made", {"", root + "/cache", root + "/tmp"},
         root + "/cache/roamlet/preview"},
        {"only a temporary folder", {"", "", root + "/tmp"}, tmp},
        {"a relative place is not used", {"relative/run", "", root + "/tmp"}, tmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreviewFiles files;
        ASSERT_TRUE(PreparePreviewFolder(files, c.places));
        EXPECT_EQ(files.Folder, c.expected);
        EXPECT_EQ(ModeOf(c.expected), 0700);
    }
    // With no place at all preparation fails and Base stays empty.
    PreviewFiles none;
    EXPECT_FALSE(PreparePreviewFolder(none, {}));
    EXPECT_EQ(none.Base, "");
}

// An existing folder of ours left open (0777) is kept but tightened to 0700. A link standing where
// the folder belongs is refused even when it points to one of our own folders.
TEST_F(PreviewFolderTest, AnOpenFolderOfOursIsClosedAndALinkIsNeverUsed) {
    // Ours, but readable by all: made owner-only.
    fs::create_directories(root + "/run/roamlet");
    ::chmod((root + "/run/roamlet").c_str(), 0777);
    PreviewFiles files;
    ASSERT_TRUE(PreparePreviewFolder(files, Places()));
    EXPECT_EQ(files.Folder, root + "/run/roamlet");
    EXPECT_EQ(ModeOf(files.Folder), 0700);

    // A link in the folder's place (to a folder of ours even) is refused:
    // the cache is used instead, and the link's folder gets nothing.
    fs::remove_all(root + "/run/roamlet");
    fs::create_directories(root + "/elsewhere");
    // The link points to a folder owned by the same user, so only its being a link can explain the
    // refusal.
    fs::create_directory_symlink(root + "/elsewhere", root + "/run/roamlet");
    ASSERT_TRUE(PreparePreviewFolder(files, Places()));
    EXPECT_EQ(files.Folder, root + "/cache/roamlet/preview");
    // The refused link is left where it is; preparation neither removes nor follows it.
    EXPECT_TRUE(fs::is_symlink(root + "/run/roamlet"));
    int error = 0;
    // MakePrivateFolder returns false and reports the reason through its out parameter: EPERM for
    // a link, ENOTDIR for a plain file.
    EXPECT_FALSE(MakePrivateFolder(root + "/run/roamlet", error));
    EXPECT_EQ(error, EPERM);
    WriteBytes(root + "/run/file", "x");
    EXPECT_FALSE(MakePrivateFolder(root + "/run/file", error));
    EXPECT_EQ(error, ENOTDIR);
}

// A folder owned by another user is passed over for the cache even when its mode is already 0700;
// only root can hand the folder to another user id, so other runs skip.
TEST_F(PreviewFolderTest, AFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    fs::create_directories(root + "/run/roamlet");
    ::chmod((root + "/run/roamlet").c_str(), 0700);
    ASSERT_EQ(::chown((root + "/run/roamlet").c_str(), 65534, 65534), 0);
    PreviewFiles files;
    ASSERT_TRUE(PreparePreviewFolder(files, Places()));
    EXPECT_EQ(files.Folder, root + "/cache/roamlet/preview");
}

// Preparing again deletes files 1, 2 and 3 but stops at the missing 4, so 5 survives. A link at
// number 2 is removed as a link, and the file it points to keeps its text.
TEST_F(PreviewFolderTest, StartUpDeletesLeftFilesFromOneUpToTheFirstGap) {
    PreviewFiles files;
    ASSERT_TRUE(PreparePreviewFolder(files, Places()));
    MakeFiles(files, {1, 2, 3, 5});
    // A link left in the numbering goes, what it points to stays.
    WriteBytes(root + "/target.txt", "keep me");
    fs::remove(PreviewFileName(files, 2));
    fs::create_symlink(root + "/target.txt", PreviewFileName(files, 2));
    ASSERT_TRUE(PreparePreviewFolder(files, Places()));
    // symlink_status looks at the path itself, so a link left behind would still count as existing
    // even if its target were gone.
    for (int n : {1, 2, 3}) EXPECT_FALSE(fs::exists(fs::symlink_status(PreviewFileName(files, n)))) << n;
    EXPECT_TRUE(fs::exists(PreviewFileName(files, 5)));
    EXPECT_EQ(ReadBytes(root + "/target.txt"), "keep me");
}

// Closing walks numbers 1 up to Counter and passes over gaps instead of stopping: 1 and 3 go, the
// folder at 2 stays because it is not a file, and 4 lies above the counter and stays.
TEST_F(PreviewFolderTest, ClosingDeletesUpToTheCounterGapsIncluded) {
    PreviewFiles files;
    ASSERT_TRUE(PreparePreviewFolder(files, Places()));
    MakeFiles(files, {1, 3, 4});
    fs::create_directory(PreviewFileName(files, 2));   // never removed: not a file
    // Set directly, as if three previews had been written.
    files.Counter = 3;
    DeletePreviewFiles(files, false);
    EXPECT_FALSE(fs::exists(PreviewFileName(files, 1)));
    EXPECT_TRUE(fs::is_directory(PreviewFileName(files, 2)));
    EXPECT_FALSE(fs::exists(PreviewFileName(files, 3)));
    EXPECT_TRUE(fs::exists(PreviewFileName(files, 4)));
    // A PreviewFiles never prepared has no folder, so the call must return without touching
    // anything.
    DeletePreviewFiles(PreviewFiles{}, true);   // nothing prepared: nothing to do
}

// ---- PreviewItem

class PreviewItemTest : public PagesFixture {
protected:
    // Prepares only the runtime place, so files.Folder is root + "/run/roamlet"; the result is not
    // checked here.
    PreviewItemTest() {
        fs::create_directories(root + "/run");
        PreparePreviewFolder(files, {root + "/run", "", ""});
    }
    // Previews the key; the pages handed to the browser are recorded.
    bool Preview(const std::string& key, bool checkOnly = false) {
        Compiler& c = MakeCompiler();
        // The opener lambda stands for the browser: it records the page path it is handed and
        // returns openerWorks, so a test can make opening fail.
        return PreviewItem(c, files, Node(key), checkOnly, [this](const std::string& page) {
            opened.push_back(page);
            return openerWorks;
        });
    }
    // Text of the most recently opened page, or "" when nothing has been opened.
    std::string LastPage() const { return opened.empty() ? std::string() : ReadBytes(opened.back()); }

    // Kept across the previews of one test, so each preview sees the counter left by the one
    // before.
    PreviewFiles files;
    std::vector<std::string> opened;
    bool openerWorks = true;
};

// Two previews of the same key take numbers 1 and 2 and leave Counter at 2, the last number used.
// The busy pointer is reset, no box is shown, and the destination folder is never written.
TEST_F(PreviewItemTest, EachPreviewTakesTheNextNumberAndClosingRemovesThem) {
    AddLevel("Ground");
    ASSERT_TRUE(Preview("D0"));
    ASSERT_TRUE(Preview("D0"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], PreviewFileName(files, 1));
    EXPECT_EQ(opened[1], PreviewFileName(files, 2));
    EXPECT_EQ(files.Counter, 2);
    EXPECT_THAT(LastPage(), HasSubstr("<TITLE>Harbour Tour - Home Page (Preview)</TITLE>"));
    EXPECT_THAT(LastPage(), HasSubstr("THIS IS ONLY A PREVIEW PAGE."));
    EXPECT_EQ(host.pointer, NotBusy);
    EXPECT_TRUE(host.boxes.empty());
    // Nothing goes into the destination folder.
    EXPECT_TRUE(fs::is_empty(outputFolder));
    DeletePreviewFiles(files, false);
    EXPECT_FALSE(fs::exists(opened[0]));
    EXPECT_FALSE(fs::exists(opened[1]));
}

// The tour has one item of each page kind, and the square's main scene is set to 4, so with
// panoramas off its location keys show photo2s.gif while its S0 scene key shows photo2n.gif. Each
// key must produce a page whose title names the expected page.
TEST_F(PreviewItemTest, TheKeyChoosesThePage) {
    const int level = AddLevel("Ground");
    const int quay = AddLocation("Quay", level, 10, 10, {2});
    const int square = AddLocation("Square", level, 20, 20, {0, 4});
    tour.Location(square).MainScene = 4;
    AddInfoPage("History", "Old times");
    const int inn = AddBusiness("The Anchor", 0);
    tour.Business(inn).Address = "1 Quay Street";
    AddLink("Ferries", "www.ferries.example", 1, "Links");
    tour.Settings.RegionDescription = "A coast.";
    tour.Settings.Panoramas = false;
    struct Case {
        std::string key;
        std::string title;       // page name in the title
        std::string photo;       // a photograph the page shows ("" none)
        std::string notPhoto;    // one it does not show
    };
    const std::string s = std::to_string(square);
    const std::vector<Case> cases = {
        {"D0", "Home Page", "", ""},
        {"D1", "Home Page", "", ""},
        {"*", "Home Page", "", ""},
        {"M01", "Home Page", "", ""},
        {"V01", "Home Page", "", ""},
        {"D2", "Acknowledgements", "", ""},
        {"D3", "Local information", "", ""},
        {"l", "Links", "", ""},
        {"L01", "Links", "", ""},
        {"/", "Site Map", "", ""},
        {"i01", "History", "", ""},
        {"I11", "History", "", ""},
        {"b01", "The Anchor", "", ""},
        {"B31", "The Anchor", "", ""},
        {"Z00", "Places to stay", "", ""},
        {"S2" + std::to_string(quay), "Quay", "photo1e.gif", ""},
        {"S0" + s, "Square", "photo2n.gif", "photo2s.gif"},
        // Panoramas are off: the location's main scene.
        {"c0" + s, "Square", "photo2s.gif", "photo2n.gif"},
        {"C1" + s, "Square", "photo2s.gif", "photo2n.gif"},
    };
    // Every case runs twice, for ordinary and for phone pages; SCOPED_TRACE marks the phone run.
    for (bool phone : {false, true}) {
        tour.Settings.PhonePages = phone;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key + (phone ? " for phones" : ""));
            ASSERT_TRUE(Preview(c.key));
            EXPECT_THAT(LastPage(), HasSubstr("<TITLE>Harbour Tour - " + c.title + " (Preview)</TITLE>"));
            if (!c.photo.empty()) {
                EXPECT_THAT(LastPage(), HasSubstr(c.photo));
            }
            if (!c.notPhoto.empty()) {
                EXPECT_THAT(LastPage(), Not(HasSubstr(c.notPhoto)));
            }
            // Pages for phones, with the notice in a readable red.
            EXPECT_EQ(LastPage().rfind("<!DOCTYPE html>", 0) == 0, phone);
            EXPECT_EQ(LastPage().find("COLOR=\"#C00000\"") != std::string::npos, phone);
        }
    }
    // Back to ordinary pages so the panorama check below sees the same form as before.
    tour.Settings.PhonePages = false;
    // With panoramas the location is its panoramic page, with every scene.
    tour.Settings.Panoramas = true;
    ASSERT_TRUE(Preview("c0" + s));
    EXPECT_THAT(LastPage(), HasSubstr("photo2n.gif"));
    EXPECT_THAT(LastPage(), HasSubstr("photo2s.gif"));
    // Pictures are shown where they lie: nothing is copied.
    EXPECT_THAT(LastPage(), HasSubstr(tourFolder + "/photo2n.gif"));
    EXPECT_TRUE(fs::is_empty(outputFolder));
    EXPECT_TRUE(host.boxes.empty());
}

// A check-only call answers the item menu's question without writing or asking anything; a full
// preview either writes the page or shows one information box explaining it is empty. The links
// page can be previewed in check-only mode yet still reports empty when there are no links.
TEST_F(PreviewItemTest, AnEmptyPageIsExplainedAndCheckOnlyWritesNothing) {
    AddLevel("Ground");
    const int hidden = AddInfoPage("Secret", "Text");
    tour.InfoPage(hidden).Keywords = "//HIDE//";
    AddInfoPage("Blank", "");
    struct Case {
        std::string key;
        bool canPreview;         // as the item menu asks (check-only)
        std::string message;     // when previewed ("" when the page is written)
    };
    const std::vector<Case> cases = {
        {"l", true, "The Links page in your tour is currently empty."},
        {"L01", true, "The Links page in your tour is currently empty."},
        {"i01", false, "This page in your tour is currently empty."},
        {"I21", false, "This page in your tour is currently empty."},
        {"i02", false, "This page in your tour is currently empty."},
        {"c01", false, "This page in your tour is currently empty."},
        {"D3", false, "This page in your tour is currently empty."},
        {"D4", false, "This page in your tour is currently empty."},
        // The tour details node is no page of its own.
        {"d", false, "This page in your tour is currently empty."},
        {"X00", false, "This page in your tour is currently empty."},
        {"/", true, "This page in your tour is currently empty."},
        {"Z03", true, "This page in your tour is currently empty."},
        {"D0", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared for each case so the size check below counts only this case's box.
        host.boxes.clear();
        EXPECT_EQ(Preview(c.key, true), c.canPreview);
        EXPECT_TRUE(host.boxes.empty());
        // Checked on every case, including before D0's full preview, so neither check-only calls
        // nor previews refused as empty take a number.
        EXPECT_EQ(files.Counter, 0);

        EXPECT_EQ(Preview(c.key), c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(host.boxes.empty());
            continue;
        }
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].prompt, c.message);
        EXPECT_EQ(host.boxes[0].title, "Preview");
        EXPECT_EQ(host.boxes[0].style, MbInformation);
        EXPECT_EQ(host.boxes[0].pointer, NotBusy);
    }
    // Only D0 wrote a page, so exactly one number and one opened page were used.
    EXPECT_EQ(files.Counter, 1);
    EXPECT_EQ(opened.size(), 1u);
}

// A link planted at the first preview file's path is replaced by a regular file: the target keeps
// its text and the page is still written.
TEST_F(PreviewItemTest, NeverWritesThroughALinkInThePreviewFilesPlace) {
    AddLevel("Ground");
    WriteBytes(root + "/victim.txt", "precious");
    fs::create_symlink(root + "/victim.txt", PreviewFileName(files, 1));
    ASSERT_TRUE(Preview("D0"));
    EXPECT_EQ(ReadBytes(root + "/victim.txt"), "precious");
    // symlink_status checks the path itself, proving a regular file now stands where the link was.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(opened[0])));
    EXPECT_THAT(LastPage(), HasSubstr("Home Page (Preview)"));
}

// The folder removed after preparation is made again, owner-only, before the page is written.
TEST_F(PreviewItemTest, AFolderCleanedAwayIsMadeAgain) {
    AddLevel("Ground");
    fs::remove_all(files.Folder);
    ASSERT_TRUE(Preview("D0"));
    EXPECT_EQ(ModeOf(files.Folder), 0700);
    EXPECT_TRUE(fs::exists(opened[0]));
}

// A folder at file 1's path makes the write fail. The scripted Cancel answers the error box; the
// call returns false, the opener is never called and the pointer is reset.
TEST_F(PreviewItemTest, AWriteErrorIsReportedAsThePreviewsAndNothingOpens) {
    AddLevel("Ground");
    fs::create_directory(PreviewFileName(files, 1));   // a folder where the page goes
    host.answers = {AnswerCancel};
    EXPECT_FALSE(Preview("D0"));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_THAT(host.boxes[0].prompt, StartsWith("Sorry, the preview cannot be created, because "));
    EXPECT_EQ(host.boxes[0].title, "Compiler Error");
    EXPECT_EQ(host.pointer, NotBusy);
    // The number is used up; the next preview takes the next one.
    EXPECT_EQ(files.Counter, 1);
    ASSERT_TRUE(Preview("D0"));
    EXPECT_EQ(opened[0], PreviewFileName(files, 2));
}

// When the opener fails the call returns false, but the page was still handed over and stays on
// disk.
TEST_F(PreviewItemTest, FalseWhenTheBrowserCannotBeOpened) {
    AddLevel("Ground");
    openerWorks = false;
    EXPECT_FALSE(Preview("D0"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(fs::exists(opened[0]));
}

}  // namespace
}  // namespace roamlet::testing
