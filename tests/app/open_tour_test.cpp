/*
 * Tests OpenTour on real files written into a TempFolder. The session is a TourFileSession that
 * records message boxes, file choosers, the window caption and the recent files list. The tests
 * cover the single message shown after a load, the state a successful open sets, refusals of
 * non-tours and unreadable files, and the questions asked first. Those questions are a save prompt
 * for a modified tour, a revert prompt when the same file is already open, and a file chooser when
 * no path is given. The last tests check that the stored path is canonical and that read-only
 * files are marked.
 */
#include "app/document/open_tour.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/platform/destructive_questions.h"
#include "app/document/save_tour.h"
#include "app/document/tour_session.h"
#include "support/tour_file_session.h"

namespace roamlet {
namespace {

using test::TempFolder;
using test::TourFileSession;
using test::WriteBytes;

// Shown as an information box instead of the issue report when the session's FileFormatVersion was
// 0 before opening.
constexpr const char* kEarlier =
    "This tour was created using an earlier version of Roamlet Virtual Tour Creator.\r\n"
    "When saved it will be in a newer format.";

struct OpenCase {
    const char* what;
    std::string text;
    int formatVersionBefore;
    const char* message;   // "" for none
    int style;
};

TEST(OpenTour, ShowsAtMostOneLoadMessage) {
    // The same bare file gives the "earlier version" note or the "incomplete" report, depending
    // only on the format version before opening. A version-3 file gets the later-version warning
    // in place of its report. The report lists its lines in a fixed order. A clean tour shows no
    // box.
    const OpenCase cases[] = {
        {"bare tour straight after start-up", "<TOUR></TOUR>", 0, kEarlier, MbInformation},
        {"bare tour after a save", "<TOUR></TOUR>", 2,
         "The following issue(s) arose while loading this tour...\r\n - Tour is incomplete.\r\n\r\n"
         "As a result, the tour may be loaded incorrectly.",
         MbExclamation},
        {"later version hides the report", "<TOUR><VERSION>3</VERSION><FOO/><TOURINFO><NAME></NAME></TOURINFO></TOUR>", 2,
         "This tour was created using a later version of Roamlet Virtual Tour Creator.\r\n"
         "Some aspects of it may therefore not be loaded properly.",
         MbExclamation},
        {"every report line in order",
         "<TOUR><VERSION>2</VERSION><FOO/><TOURINFO><NAME>a|b</NAME><CATCHPHRASE>" + std::string(300, 'x') +
             "</CATCHPHRASE></TOURINFO><LAYOUT><SPACING>9</SPACING><PANORAMAS>perhaps</PANORAMAS></LAYOUT></TOUR>",
         2,
         "The following issue(s) arose while loading this tour...\r\n - Tour contains unrecognized elemenets."
         "\r\n - Some items contain forbidden characters.\r\n - Some items are too long."
         "\r\n - Some values are outside the permitted range.\r\n - Some values are of the wrong type."
         "\r\n - Tour is incomplete.\r\n\r\nAs a result, the tour may be loaded incorrectly.",
         MbExclamation},
        {"clean tour", "<TOUR><VERSION>2</VERSION><LEVEL><NAME>G</NAME></LEVEL></TOUR>", 2, "", 0},
    };
    for (const OpenCase& c : cases) {
        TempFolder folder;
        WriteBytes(folder / "t.vtr", c.text);
        TourFileSession t;
        // Set before opening because it decides which message the bare tour produces.
        t.tour().FileFormatVersion = c.formatVersionBefore;
        ASSERT_TRUE(OpenTour(t.session, folder / "t.vtr")) << c.what;
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(t.host.boxes.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(t.host.boxes.size(), 1u) << c.what;
        EXPECT_EQ(t.host.boxes[0].prompt, c.message) << c.what;
        // icon() picks the icon bits out of the box style.
        EXPECT_EQ(t.host.boxes[0].icon(), c.style) << c.what;
        EXPECT_EQ(t.host.boxes[0].title, "Load Tour") << c.what;
    }
}

TEST(OpenTour, SetsUpTheLoadedTour) {
    TempFolder folder;
    WriteBytes(folder / "bare.vtr", "<TOUR></TOUR>");
    TourFileSession t;
    ASSERT_TRUE(OpenTour(t.session, folder / "bare.vtr"));
    const Tour& tour = t.tour();
    // A bare tour is filled in with a default name and one default level. It is recorded as the
    // most recent file, shown in the caption, left unmodified, and the busy state ends.
    EXPECT_EQ(tour.Settings.TourName, "My Virtual Tour");
    ASSERT_EQ(tour.LevelCount(), 1);
    EXPECT_EQ(tour.Level(1).Name, "Ground Level");
    EXPECT_EQ(tour.TourPath, folder / "bare.vtr");
    EXPECT_FALSE(tour.TourModified);
    EXPECT_TRUE(tour.TourOpen);
    EXPECT_EQ(t.session.recent.Entries[0], folder / "bare.vtr");
    EXPECT_EQ(t.window.caption, "Roamlet Virtual Tour Creator - bare.vtr");
    EXPECT_EQ(t.session.ui.BusyState(), NotBusy);
}

TEST(OpenTour, RefusesAFileWithoutATourAndKeepsTheCurrentOne) {
    TempFolder folder;
    WriteBytes(folder / "notes.vtr", "<NOTES>hello</NOTES>");
    TourFileSession t;
    t.tour().Settings.TourName = "Current";
    // A file whose root is not a tour is refused with one box, and the tour already open is kept.
    EXPECT_FALSE(OpenTour(t.session, folder / "notes.vtr"));
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "The specified file does not contain a valid virtual tour.");
    EXPECT_EQ(t.host.boxes[0].title, "Load Tour");
    EXPECT_EQ(t.tour().Settings.TourName, "Current");
    EXPECT_EQ(t.session.ui.BusyState(), NotBusy);
}

TEST(OpenTour, ReportsAnUnreadableFile) {
    TempFolder folder;
    TourFileSession t;
    // Retry tries again and Cancel gives up, so the missing file is reported twice. The message
    // ends with the system's text for a missing file.
    t.host.answers = {AnswerRetry, AnswerCancel};
    EXPECT_FALSE(OpenTour(t.session, folder / "missing.vtr"));
    ASSERT_EQ(t.host.boxes.size(), 2u);
    EXPECT_EQ(t.host.boxes[0].prompt, "The following error occurred while loading the file " + (folder / "missing.vtr") +
                                          ":\r\n\r\nNo such file or directory");
    EXPECT_EQ(t.host.boxes[0].style, MbRetryCancel | MbCritical);
}

TEST(OpenTour, AsksBeforeRevertingToTheSavedCopy) {
    TempFolder folder;
    const std::string path = folder / "harbour.vtr";
    WriteBytes(path, "<TOUR><VERSION>2</VERSION><TOURINFO><NAME>Saved</NAME></TOURINFO><LEVEL><NAME>G</NAME></LEVEL></TOUR>");
    for (int answer : {AnswerNo, AnswerYes}) {
        TourFileSession t;
        ASSERT_TRUE(OpenTour(t.session, path));
        t.tour().Settings.TourName = "Edited";
        t.tour().TourModified = true;
        t.host.boxes.clear();
        t.host.answers = {answer};
        // Reopening a modified tour from the same path asks to revert, not to save. No keeps the
        // edits and the modified flag. Yes reloads the saved copy.
        EXPECT_EQ(OpenTour(t.session, path), answer == AnswerYes);
        ASSERT_EQ(t.host.boxes.size(), 1u);   // no save prompt
        EXPECT_EQ(t.host.boxes[0].prompt,
                  "This virtual tour is already open.\r\nDo you want to revert to the saved copy?");
        // Reverting throws the edits away: No is the default.
        EXPECT_EQ(t.host.boxes[0].style, MbQuestion | MbYesNo | MbDestructive);
        EXPECT_EQ(t.host.boxes[0].title, "Open Tour");
        EXPECT_EQ(t.tour().Settings.TourName, answer == AnswerYes ? "Saved" : "Edited");
        EXPECT_EQ(t.tour().TourModified, answer == AnswerNo);
    }
}

TEST(OpenTour, AsksToSaveChangesBeforeLoadingAnother) {
    TempFolder folder;
    WriteBytes(folder / "other.vtr", "<TOUR><VERSION>2</VERSION><LEVEL><NAME>G</NAME></LEVEL></TOUR>");
    TourFileSession t;
    t.tour().TourModified = true;
    t.host.answers = {AnswerCancel};
    // Cancelling the save question loads nothing and leaves the tour marked modified.
    EXPECT_FALSE(OpenTour(t.session, folder / "other.vtr"));
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "Do you want to save changes to your tour before loading another?");
    EXPECT_TRUE(t.tour().TourModified);
}

TEST(OpenTour, AsksForAFileWhenGivenNone) {
    TempFolder folder;
    WriteBytes(folder / "chosen.vtr", "<TOUR><VERSION>2</VERSION><LEVEL><NAME>G</NAME></LEVEL></TOUR>");
    TourFileSession t;
    // With no path a file chooser opens. Nothing is scripted for it yet, so it is cancelled and
    // the open fails.
    EXPECT_FALSE(OpenTour(t.session, ""));   // cancelled
    t.host.fileAnswers = {folder / "chosen.vtr"};
    EXPECT_TRUE(OpenTour(t.session, ""));
    ASSERT_EQ(t.host.choosers.size(), 2u);
    // The second chooser was an open chooser, not a save one.
    EXPECT_FALSE(t.host.choosers[1].save);
    EXPECT_EQ(t.host.choosers[1].kind, 0);
    EXPECT_EQ(t.tour().TourPath, folder / "chosen.vtr");
}

// Opened by a relative name, the tour keeps its full path, so that the
// recent files open it again from any working folder.
TEST(OpenTour, KeepsTheFullPathOfATourOpenedByARelativeName) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "tours");
    WriteBytes(folder / "tours/Harbour Town.vtr", "<TOUR><VERSION>2</VERSION><LEVEL><NAME>G</NAME></LEVEL></TOUR>");
    const std::string full = std::filesystem::canonical(folder / "tours/Harbour Town.vtr").string();
    const std::filesystem::path started = std::filesystem::current_path();
    // The working folder is put back before any ASSERT can end the test, so other tests never run
    // from inside the temporary folder.
    std::filesystem::current_path(folder / "tours");
    TourFileSession t;
    const bool opened = OpenTour(t.session, "Harbour Town.vtr");
    TourFileSession other;
    // Another relative spelling of the same file must give the same canonical path.
    const bool openedAgain = OpenTour(other.session, "../tours/./Harbour Town.vtr");
    std::filesystem::current_path(started);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(openedAgain);
    for (const TourFileSession* session : {&t, &other}) {
        EXPECT_EQ(session->session.tour().TourPath, full);
        EXPECT_EQ(session->session.recent.Entries[0], full);
    }
}

// A tour this user may not write opens marked read-only.
TEST(OpenTour, MarksAReadOnlyTour) {
    TempFolder folder;
    const std::string path = folder / "harbour.vtr";
    WriteBytes(path, "<TOUR><VERSION>2</VERSION><LEVEL><NAME>G</NAME></LEVEL></TOUR>");
    // Read-only for everyone, so the open succeeds but the caption adds "(read-only)".
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    TourFileSession t;
    ASSERT_TRUE(OpenTour(t.session, path));
    EXPECT_EQ(t.window.caption, "Roamlet Virtual Tour Creator - harbour.vtr (read-only)");
}

}  // namespace
}  // namespace roamlet
