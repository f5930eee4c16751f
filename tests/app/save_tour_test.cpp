/*
 * Checks SaveTour, which writes the text BuildTourText makes for the session's tour. It keeps the
 * old file as ".bak", clears TourModified and writes format version 2. A failed write leaves the
 * old file whole and reports the system error in an exclamation box. An untitled tour, a file
 * another program changed, and a read-only file each lead to a question or a chooser, whose
 * answers the scripted host supplies.
 */
#include "app/document/save_tour.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/document/open_tour.h"
#include "tourfile/tour_writer.h"
#include "app/document/tour_session.h"
#include "support/tour_file_session.h"

namespace roamlet {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::TourFileSession;
using test::WriteBytes;

// A new tour with unsaved changes, to be saved at `path` ("" untitled).
struct SavedTour : TourFileSession {
    // The tour is reset and its window set up before the path and the unsaved flag are set.
    explicit SavedTour(const std::string& path = {}) {
        ResetTour(session);
        SetUpTourWindow(session);
        tour().TourPath = path;
        tour().TourModified = true;
    }
};

TEST(SaveTour, WritesTheTourAndKeepsThePreviousVersion) {
    TempFolder folder;
    const std::string path = folder / "harbour.vtr";
    WriteBytes(path, "previous version");
    SavedTour t(path);
    // Version 1 is set so the save can be seen raising it to 2.
    t.tour().FileFormatVersion = 1;
    ASSERT_TRUE(SaveTour(t.session, false));
    EXPECT_EQ(ReadBytes(path), BuildTourText(t.tour()));
    EXPECT_EQ(ReadBytes(path + ".bak"), "previous version");
    EXPECT_FALSE(t.tour().TourModified);
    EXPECT_EQ(t.tour().FileFormatVersion, 2);
    EXPECT_EQ(t.session.ui.BusyState(), NotBusy);
    // Nothing else is left in the folder.
    EXPECT_EQ(folder.EntryCount(), 2);
}

TEST(SaveTour, SaveLoadSaveIsByteIdentical) {
    TempFolder folder;
    TourFileSession t;
    ASSERT_TRUE(OpenTour(t.session, test::DataPath("rich_tour.vtr")));
    t.tour().TourPath = folder / "copy.vtr";
    ASSERT_TRUE(SaveTour(t.session, false));
    TourFileSession again;
    ASSERT_TRUE(OpenTour(again.session, folder / "copy.vtr"));
    again.tour().TourPath = folder / "copy2.vtr";
    ASSERT_TRUE(SaveTour(again.session, false));
    // Loading and saving the fixture reproduces it byte for byte, and saving that copy again
    // changes nothing.
    EXPECT_EQ(ReadBytes(folder / "copy.vtr"), test::Fixture("rich_tour.vtr"));
    EXPECT_EQ(ReadBytes(folder / "copy2.vtr"), ReadBytes(folder / "copy.vtr"));
}

// Files may grow no larger than `bytes` while this lives.
class FileSizeLimit {
public:
    // Lowers only the soft RLIMIT_FSIZE limit. SIGXFSZ is ignored so that a write past the limit
    // fails with "File too large" instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit and the earlier signal handler, so later tests write files normally.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t previousHandler_;
};

TEST(SaveTour, FailedWriteLeavesTheOldFileIntact) {
    TempFolder folder;
    const std::string path = folder / "harbour.vtr";
    WriteBytes(path, "the only copy");
    SavedTour t(path);
    {
        // The scope ends before the checks, so reading the file back is not limited.
        FileSizeLimit limit(100);   // the new text is larger: writing it fails
        EXPECT_FALSE(SaveTour(t.session, false));
    }
    EXPECT_EQ(ReadBytes(path), "the only copy");
    EXPECT_TRUE(t.tour().TourModified);
    EXPECT_EQ(t.session.ui.BusyState(), NotBusy);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "The following error occurred saving the file, " + path + "\r\n\r\nFile too large");
    EXPECT_EQ(t.host.boxes[0].icon(), MbExclamation);
    // Neither a temporary file nor a ".bak" copy is left beside the original.
    EXPECT_EQ(folder.EntryCount(), 1);   // no temporary file left behind
}

TEST(SaveTour, FailsWhereTheFolderCannotHoldTheFile) {
    TempFolder folder;
    WriteBytes(folder / "plain-file", "x");
    // A regular file stands where the folder should be, so the system reports "Not a directory".
    SavedTour t(folder / "plain-file/harbour.vtr");
    EXPECT_FALSE(SaveTour(t.session, false));
    EXPECT_TRUE(t.tour().TourModified);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "The following error occurred saving the file, " + t.tour().TourPath +
                                          "\r\n\r\nNot a directory");
}

TEST(SaveTour, UntitledTourAsksForAPath) {
    TempFolder folder;
    SavedTour t;
    // No file answer is queued, so the save chooser comes back empty, which counts as a cancel.
    EXPECT_FALSE(SaveTour(t.session, false));   // the dialog is cancelled
    EXPECT_TRUE(t.tour().TourModified);
    ASSERT_EQ(t.host.choosers.size(), 1u);
    EXPECT_TRUE(t.host.choosers[0].save);

    t.host.fileAnswers = {folder / "new.vtr"};
    EXPECT_TRUE(SaveTour(t.session, false));
    EXPECT_EQ(t.tour().TourPath, folder / "new.vtr");
    // A successful save puts the new path at the top of the recent files.
    EXPECT_EQ(t.session.recent.Entries[0], folder / "new.vtr");
    EXPECT_TRUE(std::filesystem::exists(folder / "new.vtr"));
    // There was no earlier file, so no ".bak" copy is made.
    EXPECT_FALSE(std::filesystem::exists(folder / "new.vtr.bak"));
}

TEST(SaveTour, StopsWhenPendingEditsAreRefused) {
    TempFolder folder;
    SavedTour t(folder / "t.vtr");
    // The third argument is asked to accept pending edits; a false result stops the save before
    // any file is written.
    EXPECT_FALSE(SaveTour(t.session, false, [] { return false; }));
    EXPECT_FALSE(std::filesystem::exists(folder / "t.vtr"));
}

// The rich tour opened from `folder`, with an unsaved change.
struct OpenedTour : TourFileSession {
    explicit OpenedTour(const TempFolder& folder) : path(folder / "harbour.vtr") {
        WriteBytes(path, test::Fixture("rich_tour.vtr"));
        EXPECT_TRUE(OpenTour(session, path));
        tour().Settings.TourName = "Edited here";
        tour().TourModified = true;
        // Boxes shown while opening are cleared, so each check sees only the boxes from the save.
        host.boxes.clear();
    }
    std::string path;
};

constexpr const char* kOtherProgramsTour = "<TOUR><VERSION>2</VERSION><LEVEL><NAME>Theirs</NAME></LEVEL></TOUR>";

TEST(SaveTour, AsksBeforeSavingOverAFileAnotherProgramChanged) {
    struct Case {
        const char* what;
        int answer;
        bool saved;
        const char* savedAs;   // the file chosen for Yes; nullptr: none
    };
    const Case cases[] = {
        {"Cancel leaves the file as it is", AnswerCancel, false, nullptr},
        {"No saves over the other program's changes", AnswerNo, true, nullptr},
        {"Yes saves as another file", AnswerYes, true, "mine.vtr"},
        {"Yes and no file chosen saves nothing", AnswerYes, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        OpenedTour t(folder);
        // Overwriting the file after it was opened makes it look changed by another program.
        WriteBytes(t.path, kOtherProgramsTour);
        t.host.answers = {c.answer};
        if (c.savedAs) t.host.fileAnswers = {folder / c.savedAs};
        EXPECT_EQ(SaveTour(t.session, false), c.saved);
        ASSERT_GE(t.host.boxes.size(), 1u);
        EXPECT_EQ(t.host.boxes[0].prompt, "The tour was not saved: another program has changed the file " + t.path +
                                              " since it was opened here.\r\n\r\n"
                                              "Yes: save the tour as another file.\r\n"
                                              "No: save over the file, losing the other program's changes.\r\n"
                                              "Cancel: leave the file as it is.");
        EXPECT_EQ(t.host.boxes[0].buttons(), MbYesNoCancel);
        // The default is button index 2, Cancel, so pressing Enter changes nothing.
        EXPECT_EQ(t.host.boxes[0].defaultButton(), 2);   // Cancel
        EXPECT_EQ(t.tour().TourModified, !c.saved);
        const std::string savedPath = c.savedAs ? folder / c.savedAs : t.path;
        // The original path holds this tour's text only after No. Yes leaves the other program's
        // text there and writes elsewhere.
        EXPECT_EQ(ReadBytes(t.path), c.saved && !c.savedAs ? BuildTourText(t.tour()) : kOtherProgramsTour);
        if (c.saved) {
            EXPECT_EQ(t.tour().TourPath, savedPath);
            EXPECT_EQ(ReadBytes(savedPath), BuildTourText(t.tour()));
            // The file saved is the one the next save expects.
            t.host.boxes.clear();
            t.tour().TourModified = true;
            // A second save raises no question, so the state of the file just written is the one
            // now expected.
            EXPECT_TRUE(SaveTour(t.session, false));
            EXPECT_TRUE(t.host.boxes.empty());
        }
    }
}

TEST(SaveTour, AReadOnlyTourIsSavedOnlyAsAnotherFile) {
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "saved as another file" : "cancelled");
        TempFolder folder;
        OpenedTour t(folder);
        // Mode 0444 makes the file read-only to its owner.
        ASSERT_EQ(::chmod(t.path.c_str(), 0444), 0);
        t.host.answers = {saveAs ? AnswerOk : AnswerCancel};
        if (saveAs) t.host.fileAnswers = {folder / "copy.vtr"};
        EXPECT_EQ(SaveTour(t.session, false), saveAs);
        ASSERT_GE(t.host.boxes.size(), 1u);
        EXPECT_EQ(t.host.boxes[0].prompt, "The tour was not saved: the file " + t.path +
                                              " is read-only.\r\n\r\nDo you want to save the tour as another file?");
        EXPECT_EQ(ReadBytes(t.path), test::Fixture("rich_tour.vtr"));
        EXPECT_EQ(t.host.choosers.size(), saveAs ? 1u : 0u);
        if (saveAs) {
            EXPECT_EQ(ReadBytes(folder / "copy.vtr"), BuildTourText(t.tour()));
            // Saving as another file also moves the window caption to the new file name.
            EXPECT_EQ(t.window.caption, "Roamlet Virtual Tour Creator - copy.vtr");
        }
    }
}

}  // namespace
}  // namespace roamlet
