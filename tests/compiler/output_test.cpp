// Writing pages, copying files and assets, the error reporter and the
// progress log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "compiler/compiler_fixture.h"
#include "compiler/output.h"
#include "compiler/output_folder.h"
#include "compiler/site_rules.h"

namespace roamlet::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class OutputTest : public CompilerFixture {
protected:
    // Counts the log lines that start with prefix; rfind(prefix, 0) can only match at position 0,
    // so "Copying x" counts for "Copying " but "Error: Copying" does not.
    int Logged(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : monitor.log) n += line.rfind(prefix, 0) == 0;
        return n;
    }
    // Every file below the temporary root, outside the output folder.
    std::vector<std::string> FilesOutsideOutput() const {
        std::vector<std::string> files;
        // Walks everything under root and excludes, by path prefix, the output, tour and program
        // folders, so the result lists only files written somewhere else.
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            const std::string p = e.path().string();
            if (e.is_regular_file() && p.rfind(outputFolder, 0) != 0 && p.rfind(tourFolder, 0) != 0 &&
                p.rfind(programFolder, 0) != 0)
                files.push_back(p);
        }
        return files;
    }
};

TEST_F(OutputTest, PagesAreWrittenAsBuiltUnderTheCasedName) {
    // CaseCode becomes 1, 28 and 55; the expected names show these give upper case, the name as
    // given, and lower case.
    const std::pair<int, const char*> cases[] = {{0, "LOCATION3NE.HTM"}, {1, "Location3ne.htm"}, {2, "location3ne.htm"}};
    for (auto [digit, name] : cases) {
        tour.Settings.Compile.CaseCode = digit * 27 + 1;
        Compiler& c = MakeInitialisedCompiler();
        // The length 8 is passed explicitly so that the embedded NUL is kept; reading back the
        // same byte above 0x7F, the CR LF and the NUL shows that pages are written byte for byte,
        // with no text conversion and no cut at the NUL.
        ASSERT_TRUE(WritePage(c, "Location3ne.htm", std::string("Caf\xE9\r\n\0x", 8), true));
        EXPECT_EQ(ReadOutput(name), std::string("Caf\xE9\r\n\0x", 8)) << name;
        EXPECT_TRUE(monitor.Logged(std::string("Writing ") + name + "..."));
        // Each casing therefore starts with no file of its name left over from an earlier
        // iteration.
        fs::remove(outputFolder + "/" + name);
    }
    Compiler& c = MakeInitialisedCompiler();
    // The old file is longer than the new content, so reading back exactly "new", with no leftover
    // o's, shows the old content is truncated.
    WriteBytes(outputFolder + "/index.htm", std::string(5000, 'o'));
    ASSERT_TRUE(WritePage(c, "index.htm", "new", true));
    EXPECT_EQ(ReadOutput("index.htm"), "new");
}

// Each hostile name raises exactly one box, yet WritePage still returns true and the run goes on;
// afterwards the only file outside the output folders is the untouched target.
TEST_F(OutputTest, NothingIsWrittenOutsideTheOutputFolder) {
    WriteBytes(root + "/elsewhere/target.htm", "keep");
    // link.htm sits inside the output folder but points outside it, so writing through the link
    // would change target.htm.
    fs::create_symlink(root + "/elsewhere/target.htm", outputFolder + "/link.htm");
    fs::create_directories(root + "/realout");
    Compiler& c = MakeInitialisedCompiler();
    // The names cover parent steps, parent steps after a subfolder, an absolute path, the folder
    // itself, its parent, and a symlink.
    const char* hostile[] = {"../escape.htm", "sub/../../escape.htm", "/tmp/roamlet-escape.htm", "..", ".", "link.htm"};
    for (const char* name : hostile) {
        host.boxes.clear();
        ASSERT_TRUE(WritePage(c, name, "x", true)) << name;
        ASSERT_EQ(host.boxes.size(), 1u) << name;
        EXPECT_THAT(host.boxes[0].prompt, HasSubstr("would have been written outside the destination folder.")) << name;
    }
    EXPECT_FALSE(fs::exists("/tmp/roamlet-escape.htm"));
    EXPECT_EQ(FilesOutsideOutput(), std::vector<std::string>{root + "/elsewhere/target.htm"});
    EXPECT_EQ(ReadBytes(root + "/elsewhere/target.htm"), "keep");
    fs::remove_all(root + "/elsewhere");

    // A hostile base name of a copied picture is refused as well.
    AddPicture("pic.gif", 4, 4);
    host.boxes.clear();
    // The source extension is added to the base name, giving ../../escape.gif, so an empty name
    // comes back and nothing is written.
    EXPECT_EQ(CopyAsset(c, "pic.gif", "../../escape", true).Name, "");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_THAT(host.boxes[0].prompt, HasSubstr("the file ../../escape.gif would have been written outside"));
    EXPECT_TRUE(FilesOutsideOutput().empty());

    // An output folder reached through a link is fine.
    fs::create_directory_symlink(root + "/realout", root + "/linked");
    c.OutputFolder = root + "/linked/";
    c.CanonicalOutputFolder.clear();
    host.boxes.clear();
    ASSERT_TRUE(WritePage(c, "ok.htm", "x", true));
    EXPECT_TRUE(host.boxes.empty());
    // The page lands in the link's target folder, so the link to the output folder is not taken
    // for an escape.
    EXPECT_EQ(ReadBytes(root + "/realout/ok.htm"), "x");
}

// Copies are remembered per source file, not per spelling or requested base name: the later calls
// return the first output name and size without copying or analysing again.
TEST_F(OutputTest, AssetsAreCopiedOncePerRun) {
    AddPicture("photo.gif", 640, 480);
    Compiler& c = MakeInitialisedCompiler();
    const CopiedAsset first = CopyAsset(c, "photo.gif", "Photo1n", true);
    // The base name is lower-cased and given the source's extension, so Photo1n plus .gif gives
    // photo1n.gif.
    EXPECT_EQ(first.Name, "photo1n.gif");
    EXPECT_EQ(first.Width, 640);
    EXPECT_EQ(first.Height, 480);
    const CopiedAsset again = CopyAsset(c, tourFolder + "/PHOTO.GIF", "Info2", true);   // same file, other spelling
    EXPECT_EQ(again.Name, "photo1n.gif");
    EXPECT_EQ(again.Width, 640);
    EXPECT_EQ(CopyAsset(c, "photo.gif", "Business3", true).Name, "photo1n.gif");
    // Three calls produce exactly one copy and one analysis.
    EXPECT_EQ(Logged("Copying "), 1);
    EXPECT_EQ(Logged("Analysing photo.gif..."), 1);
    EXPECT_FALSE(OutputExists("info2.gif"));
    EXPECT_EQ(ReadOutput("photo1n.gif"), GifBytes(640, 480));

    // A new run copies again.
    Compiler& next = MakeInitialisedCompiler();
    // A newly initialised compiler has no record of earlier copies, so the file is copied again
    // under the new base name.
    EXPECT_EQ(CopyAsset(next, "photo.gif", "Logo", true).Name, "logo.gif");

    // Web addresses are used as they are; sounds are not measured.
    EXPECT_EQ(CopyAsset(next, "http://example.org/p.gif", "X", true).Name, "http://example.org/p.gif");
    WriteBytes(tourFolder + "/Song.MID", "MThd");
    const CopiedAsset sound = CopyAsset(next, "Song.MID", "Location2", false);
    // The sound keeps its source extension, lower-cased: Song.MID gives location2.mid.
    EXPECT_EQ(sound.Name, "location2.mid");
    EXPECT_EQ(sound.Width, 0);
}

TEST_F(OutputTest, ACopiedPictureKeepsThePermissionsOfItsSource) {
    // Also those that creating a file would take away.
    const mode_t before = ::umask(022);
    Compiler& c = MakeInitialisedCompiler();
    const mode_t modes[] = {0600, 0644, 0664, 0777, 0444};
    for (mode_t mode : modes) {
        const std::string name = "p" + std::to_string(mode) + ".gif";
        AddPicture(name, 10, 10);
        ASSERT_EQ(::chmod((tourFolder + "/" + name).c_str(), mode), 0);
        const CopiedAsset copied = CopyAsset(c, name, "Photo" + std::to_string(mode), true);
        struct stat st {};
        ASSERT_EQ(::stat((outputFolder + "/" + copied.Name).c_str(), &st), 0) << name;
        // Masking with 07777 keeps only the permission bits and drops the file type bits of
        // st_mode.
        EXPECT_EQ(st.st_mode & 07777, mode) << name;
        EXPECT_EQ(ReadOutput(copied.Name), GifBytes(10, 10)) << name;
    }
    ::umask(before);
}

// Here the source and the destination are the same file; a copy that truncated the destination
// first would destroy the source, so unchanged content and no box show this case is detected.
TEST_F(OutputTest, APictureAlreadyInTheOutputFolderSurvivesItsCopy) {
    WriteBytes(outputFolder + "/logo.gif", GifBytes(10, 10));
    Compiler& c = MakeInitialisedCompiler();
    EXPECT_EQ(CopyAsset(c, outputFolder + "/logo.gif", "Logo", true).Name, "logo.gif");
    EXPECT_EQ(ReadOutput("logo.gif"), GifBytes(10, 10));
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(OutputTest, MissingSourceIsReportedOnceWithRetryIgnoreAbort) {
    Compiler& c = MakeInitialisedCompiler();
    const std::string path = tourFolder + "/missing.gif";
    // Answers are used in order, one per box: the first Retry fails again, and the second box is
    // answered with Ignore.
    host.answers = {AnswerRetry, AnswerIgnore};
    EXPECT_EQ(CopyAsset(c, "missing.gif", "Logo", true).Name, "");
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].prompt,
              "Sorry, the tour cannot continue compiling, because the file " + path + " could not be found.");
    EXPECT_EQ(host.boxes[0].style, MbAbortRetryIgnore | MbExclamation);
    EXPECT_EQ(host.boxes[0].title, "Compiler Error");
    // The system's error text is written to the details log.
    EXPECT_TRUE(monitor.Logged("Error: No such file or directory"));
    EXPECT_TRUE(monitor.Logged("Retrying..."));
    EXPECT_TRUE(monitor.Logged("Ignoring error..."));
    EXPECT_EQ(c.IgnoredErrors, 1);
    // Remembered as failed: not reported again in this run.
    EXPECT_EQ(CopyAsset(c, "missing.gif", "Other", true).Name, "");
    EXPECT_EQ(host.boxes.size(), 2u);
}

// Retry must repeat the copy itself: the source only appears when "Retrying..." is logged, so a
// pass shows the second attempt looks for the source afresh.
TEST_F(OutputTest, RetryRepeatsTheFailingCopy) {
    // The first attempt fails; Retry finds the file written meanwhile.
    std::string target = "Logo.gif";
    host.answers = {AnswerRetry};
    const std::string source = tourFolder + "/late.gif";
    bool wrote = false;
    // The monitor creates the missing source at the moment the retry is logged, which is between
    // the failed attempt and the next one.
    struct Monitor : RecordingMonitor {
        std::function<void()> onRetry;
        void LogLine(const std::string& text) override {
            RecordingMonitor::LogLine(text);
            if (text == "Retrying..." && onRetry) onRetry();
        }
    };
    Monitor m;
    m.onRetry = [&] {
        WriteBytes(source, "data");
        wrote = true;
    };
    // Built directly instead of through MakeInitialisedCompiler so that it can take the custom
    // monitor.
    Compiler retrying(tour, ui, CompilerFolders{outputFolder, programFolder, tourFolder}, fonts, &m);
    InitialiseCompiler(retrying);
    EXPECT_TRUE(CopyFile(retrying, source, target, false));
    EXPECT_TRUE(wrote);
    // target is passed by reference and comes back cased: Logo.gif becomes logo.gif.
    EXPECT_EQ(target, "logo.gif");
    EXPECT_EQ(ReadOutput("logo.gif"), "data");
    // A retry that succeeds is counted neither as ignored nor as abandoned.
    EXPECT_EQ(retrying.IgnoredErrors, 0);
}

// Cancel and Abort give up only the current file and count it in AbandonedFiles. WritePage still
// returns true, CopyFile returns false on Abort, and Ignore returns true and counts in
// IgnoredErrors instead.
TEST_F(OutputTest, AbortOrCancelAbandonsOnlyThatFile) {
    Compiler& c = MakeInitialisedCompiler();
    c.OutputFolder = root + "/no/such/folder";
    host.answers = {AnswerCancel};
    EXPECT_TRUE(WritePage(c, "Index.htm", "x", true));   // the run goes on
    ASSERT_EQ(host.boxes.size(), 1u);
    // With the final argument true the box offers only Retry and Cancel, as the ENOENT report at
    // the end of SystemErrorsMapToTheCompilerMessages also shows.
    EXPECT_EQ(host.boxes[0].style, MbRetryCancel | MbExclamation);
    // The missing folder is reported as the page not being found, under its cased name index.htm.
    EXPECT_EQ(host.boxes[0].prompt, "Sorry, the tour cannot continue compiling, because the file index.htm could not "
                                    "be found.");
    EXPECT_EQ(c.IgnoredErrors, 0);
    EXPECT_EQ(c.AbandonedFiles, 1);
    host.answers = {AnswerAbort};
    std::string target = "FavIcon.ico";
    EXPECT_FALSE(CopyFile(c, programFolder + "/Roamlet.ico", target, false));
    EXPECT_EQ(c.IgnoredErrors, 0);
    EXPECT_EQ(c.AbandonedFiles, 2);
    host.answers = {AnswerIgnore};
    EXPECT_TRUE(CopyFile(c, programFolder + "/Roamlet.ico", target, false));
    EXPECT_EQ(c.IgnoredErrors, 1);
    EXPECT_EQ(c.AbandonedFiles, 2);
    host.answers = {AnswerAbort};
    EXPECT_EQ(CopyAsset(c, "missing.gif", "Logo", true).Name, "");
    EXPECT_EQ(c.AbandonedFiles, 3);
}

// EXDEV has no message of its own, so it gets the internal error text. Its code joins the number,
// StageCode and version with hyphens, and the marks follow the version directly: Pv in preview
// mode, then Cd when CdVersion is set.
TEST_F(OutputTest, InternalErrorQuotesNumberStageVersionAndMarks) {
    tour.Settings.Compile.CdVersion = true;
    Compiler& c = MakeInitialisedCompiler();
    c.StageCode = "Wri";
    ReportFileError(c, FileErrorFromErrno(EXDEV), "index.htm", true);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt,
              "Sorry, the tour cannot continue compiling, because an internal error occurred.\r\n\r\nIf you think this "
              "error may be due to a bug in the software, please report it (see https://roamlet.example/ for contact "
              "details). The author of this program takes bugs and defects extremely seriously and will endeavour to "
              "fix the problem as soon as possible.\r\n\r\nWhen reporting the error, please include a copy of your "
              "tour (just the VTR file, not the whole thing), and quote the following error code: " +
                  std::to_string(EXDEV) + "-Wri-2.0.9Cd");
    c.PreviewMode = true;
    EXPECT_THAT(FileErrorMessage(c, FileErrorFromErrno(EINVAL), ""),
                HasSubstr("Sorry, the preview cannot be created, because an internal error"));
    EXPECT_THAT(FileErrorMessage(c, FileErrorFromErrno(EINVAL), ""), HasSubstr("-Wri-2.0.9PvCd"));
}

// Each error number has a message for a named file and one with no name; some named messages add
// advice after a CR LF. Only ENOMEM offers Retry and Cancel without Ignore.
TEST_F(OutputTest, SystemErrorsMapToTheCompilerMessages) {
    struct Case {
        int number;
        const char* named;
        const char* unnamed;
        int buttons;
    };
    const Case cases[] = {
        {ENOENT, "the file a.htm could not be found.", "a file could not be found.", MbAbortRetryIgnore},
        {EBUSY, "the file a.htm is being used by another program.",
         "one of the files in the specified folder is being used by another program.", MbAbortRetryIgnore},
        {ETXTBSY, "the file a.htm is being used", "one of the files", MbAbortRetryIgnore},
        {EIO, "a device input/output error occurred.", "a device input/output error occurred.", MbAbortRetryIgnore},
        {ENOSPC, "the disk is full.\r\nMake some space by moving or deleting unnecessary files, then click OK to "
                 "continue.", "the disk is full.", MbAbortRetryIgnore},
        {ENODEV, "a device is unavailable.\r\nPlease check that your network connection is working correctly.",
         "a device is unavailable.", MbAbortRetryIgnore},
        {ENXIO, "a device is unavailable.", "a device is unavailable.", MbAbortRetryIgnore},
        {EACCES, "permission is denied.\r\nPlease make sure that you are not trying to compile it onto a read-only "
                 "disk.", "permission is denied.", MbAbortRetryIgnore},
        {EPERM, "permission is denied.", "permission is denied.", MbAbortRetryIgnore},
        {EROFS, "permission is denied.", "permission is denied.", MbAbortRetryIgnore},
        {ENOMEM, "there is not enough memory available.", "there is not enough memory available.", MbRetryCancel},
    };
    Compiler& c = MakeInitialisedCompiler();
    for (const Case& k : cases) {
        const FileError error = FileErrorFromErrno(k.number);
        const std::string prefix = "Sorry, the tour cannot continue compiling, because ";
        EXPECT_THAT(FileErrorMessage(c, error, "a.htm"), HasSubstr(prefix + k.named)) << k.number;
        EXPECT_THAT(FileErrorMessage(c, error, ""), HasSubstr(prefix + k.unnamed)) << k.number;
        host.boxes.clear();
        // Cancel answers each box, so the loop goes on to the next case.
        host.answers = {AnswerCancel};
        ReportFileError(c, error, "a.htm", false);
        EXPECT_EQ(host.boxes.at(0).buttons(), k.buttons) << k.number;
    }
    host.boxes.clear();
    ReportFileError(c, FileErrorFromErrno(ENOENT), "a.htm", true);
    EXPECT_EQ(host.boxes.at(0).buttons(), MbRetryCancel);
}

// A folder where a file should be, and a name longer than the system
// allows, are told in plain words, wherever they turn up.
TEST_F(OutputTest, FoldersAndOverlongNamesHavePlainMessages) {
    // 300 characters is longer than the 255-byte name limit of common file systems.
    const std::string longName(300, 'a');
    fs::create_directories(tourFolder + "/folder.gif");
    fs::create_directories(tourFolder + "/folder.wav");
    // taken.htm is a folder that is not empty, and its survival is checked after the loop.
    fs::create_directories(outputFolder + "/taken.htm/inside");
    fs::create_directories(outputFolder + "/taken.gif");
    AddPicture("p.gif", 2, 2);
    const std::string prefix = "Sorry, the tour cannot continue compiling, because ";
    struct Case {
        const char* what;
        std::function<void(Compiler&)> run;
        std::string reason;
    };
    const Case cases[] = {
        {"picture", [](Compiler& c) { CopyAsset(c, "folder.gif", "Logo", true); },
         "the file " + tourFolder + "/folder.gif is a folder."},
        {"sound", [](Compiler& c) { CopyAsset(c, "folder.wav", "Index", false); },
         "the file " + tourFolder + "/folder.wav is a folder."},
        {"picture measured", [](Compiler& c) { ImageSize(c, "folder.gif"); },
         "the file " + tourFolder + "/folder.gif is a folder."},
        {"page", [](Compiler& c) { WritePage(c, "taken.htm", "x", true); }, "the file taken.htm is a folder."},
        {"copy", [](Compiler& c) { CopyAsset(c, "p.gif", "Taken", true); }, "the file taken.gif is a folder."},
        {"long picture", [&](Compiler& c) { CopyAsset(c, longName + ".gif", "Logo", true); },
         "the name of the file " + tourFolder + "/" + longName + ".gif is too long."},
        {"long page", [&](Compiler& c) { WritePage(c, longName + ".htm", "x", true); },
         "the name of the file " + longName + ".htm is too long."},
    };
    // Each case gets a fresh compiler, so AbandonedFiles counts only that case; each must raise
    // one box and abandon one file.
    for (const Case& k : cases) {
        Compiler& c = MakeInitialisedCompiler();
        host.boxes.clear();
        k.run(c);
        ASSERT_EQ(host.boxes.size(), 1u) << k.what;
        EXPECT_EQ(host.boxes[0].prompt, prefix + k.reason) << k.what;
        EXPECT_EQ(c.AbandonedFiles, 1) << k.what;
    }
    EXPECT_TRUE(fs::is_directory(outputFolder + "/taken.htm/inside"));   // a folder is never removed
    // Building a message needs no initialised compiler.
    Compiler& c = MakeCompiler();
    EXPECT_EQ(FileErrorMessage(c, FileErrorFromErrno(EISDIR), ""), prefix + "one of the files is a folder.");
    EXPECT_EQ(FileErrorMessage(c, FileErrorFromErrno(ENAMETOOLONG), ""), prefix + "a file name is too long.");
}

// Only a file that its field accepts is published as a picture or a sound:
// a file (not a folder, pipe or device) with an extension of its kind. A
// file refused stays unpublished whatever the answer, Ignore included.
TEST_F(OutputTest, OnlyFilesOfTheirKindAreCopiedAsPicturesAndSounds) {
    // notes has no extension, x.htm and p.png have the wrong one, the pipes and /dev/zero are not
    // regular files, and /etc/passwd lies outside the tour folder with no sound extension.
    WriteBytes(tourFolder + "/x.htm", "<HTML>");
    WriteBytes(tourFolder + "/notes", "secret");
    WriteBytes(tourFolder + "/p.png", "png");
    ASSERT_EQ(mkfifo((tourFolder + "/pipe.wav").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((tourFolder + "/pipe.gif").c_str(), 0600), 0);
    const std::string sound = " is not in WAV, AU or MIDI format.";
    const std::string picture = " is not a valid GIF or JPEG image.";
    struct Case {
        std::string source;
        bool isPicture;
        std::string reason;
    };
    const Case cases[] = {
        {"/etc/passwd", false, "the sound file /etc/passwd" + sound},
        {"notes", false, "the sound file " + tourFolder + "/notes" + sound},
        {"x.htm", false, "the sound file " + tourFolder + "/x.htm" + sound},
        {"pipe.wav", false, "the sound file " + tourFolder + "/pipe.wav" + sound},
        {"/dev/zero", true, "the picture file /dev/zero" + picture},
        {"x.htm", true, "the picture file " + tourFolder + "/x.htm" + picture},
        {"p.png", true, "the picture file " + tourFolder + "/p.png" + picture},
        {"pipe.gif", true, "the picture file " + tourFolder + "/pipe.gif" + picture},
    };
    // Every case runs under both Cancel and Ignore; the name comes back empty either way, and
    // checking the sum of the two counters accepts whichever one the answer raises.
    for (int answer : {AnswerCancel, AnswerIgnore}) {
        for (const Case& k : cases) {
            Compiler& c = MakeInitialisedCompiler();
            host.boxes.clear();
            host.answers = {answer};
            EXPECT_EQ(CopyAsset(c, k.source, "Location1", k.isPicture).Name, "") << k.source;
            ASSERT_EQ(host.boxes.size(), 1u) << k.source;
            EXPECT_EQ(host.boxes[0].prompt, "Sorry, the tour cannot continue compiling, because " + k.reason);
            // The box offers Ignore even though ignoring never publishes the file.
            EXPECT_EQ(host.boxes[0].buttons(), MbAbortRetryIgnore);
            EXPECT_EQ(c.AbandonedFiles + c.IgnoredErrors, 1) << k.source;
        }
        // Nothing is copied for any refused file, under either answer.
        EXPECT_TRUE(fs::is_empty(outputFolder));
    }
}

// With .WAV as the page extension, the sound for Location1 would clash with the page
// location1.wav, so it gets the suffix "sound"; the picture keeps location1.gif because its
// extension differs.
TEST_F(OutputTest, APictureOrSoundNeverTakesTheNameOfAPage) {
    WriteBytes(tourFolder + "/gulls.wav", "RIFF");
    AddPicture("p.gif", 2, 2);
    tour.Settings.Compile.PageExtension = ".WAV";
    Compiler& c = MakeInitialisedCompiler();
    EXPECT_EQ(CopyAsset(c, "gulls.wav", "Location1", false).Name, "location1sound.wav");
    EXPECT_EQ(CopyAsset(c, "p.gif", "Location1", true).Name, "location1.gif");
    ASSERT_TRUE(WritePage(c, PageFileName(c, "Location1"), "page", true));
    EXPECT_EQ(ReadOutput("location1sound.wav"), "RIFF");
    EXPECT_EQ(ReadOutput("location1.wav"), "page");
}

// When CancelRequested is already set, every write and copy returns false or an empty name at
// once, with no box and no file.
TEST_F(OutputTest, CancelStopsEveryWriteAndCopy) {
    AddPicture("p.gif", 1, 1);
    Compiler& c = MakeInitialisedCompiler();
    c.CancelRequested = true;
    std::string target = "x.gif";
    EXPECT_FALSE(WritePage(c, "index.htm", "x", true));
    EXPECT_FALSE(CopyFile(c, tourFolder + "/p.gif", target, false));
    EXPECT_EQ(CopyAsset(c, "p.gif", "Logo", true).Name, "");
    EXPECT_TRUE(fs::is_empty(outputFolder));
    EXPECT_TRUE(host.boxes.empty());
}

// Preview mode returns the source path as the asset name, still measures the picture, and copies
// nothing into the output folder.
TEST_F(OutputTest, PreviewRefersToSourcesAndCopiesNothing) {
    const std::string path = AddPicture("p.gif", 3, 2);
    Compiler& c = MakeCompiler();
    c.PreviewMode = true;
    InitialiseCompiler(c);
    const CopiedAsset asset = CopyAsset(c, "p.gif", "Logo", true);
    EXPECT_EQ(asset.Name, path);
    EXPECT_EQ(asset.Width, 3);
    std::string target = "Roamlet.ico";
    EXPECT_TRUE(CopyFile(c, programFolder + "/Roamlet.ico", target, false));
    EXPECT_EQ(target, "Roamlet.ico");   // file names are not cased in preview
    EXPECT_TRUE(fs::is_empty(outputFolder));
    EXPECT_TRUE(monitor.log.empty());   // the details box is not used
}

// The status line is "Compiling tour - " plus the text. Text starting with CR LF leaves only
// "Compiling tour" but is still logged. In preview mode the status says preview and the log is not
// written, so it keeps two lines.
TEST_F(OutputTest, ProgressGoesToTheStatusLineAndTheDetailsBox) {
    Compiler& c = MakeCompiler();
    LogProgress(c, "Writing a.htm...");
    EXPECT_EQ(host.status, "Compiling tour - Writing a.htm...");
    LogProgress(c, "\r\n----\r\nsummary");
    EXPECT_EQ(host.status, "Compiling tour");
    EXPECT_EQ(monitor.log.back(), "\r\n----\r\nsummary");
    EXPECT_EQ(ui.BusyState(), Busy);
    c.PreviewMode = true;
    LogProgress(c, "Writing preview page...");
    EXPECT_EQ(host.status, "Compiling preview - Writing preview page...");
    EXPECT_EQ(monitor.log.size(), 2u);
}

// Lines are joined by CR LF and the oldest whole lines are dropped to keep within the limit. With
// limit 10, "aaaa\r\nbbbb" is exactly 10 characters; adding "cc" would make 14, so "aaaa\r\n"
// goes, leaving 8. A 16-character line keeps its last 10.
TEST_F(OutputTest, DetailsBoxDropsTheOldestLines) {
    std::string box;
    for (int i = 0; i < 5000; ++i) AppendDetailsLine(box, "line " + std::to_string(i));
    EXPECT_LE(box.size(), 32000u);
    EXPECT_EQ(box.substr(box.size() - 9), "line 4999");
    EXPECT_EQ(box.compare(0, 5, "line "), 0);   // whole lines only
    std::string small;
    AppendDetailsLine(small, "aaaa", 10);
    AppendDetailsLine(small, "bbbb", 10);
    AppendDetailsLine(small, "cc", 10);
    EXPECT_EQ(small, "bbbb\r\ncc");
    AppendDetailsLine(small, "a very long line", 10);
    EXPECT_EQ(small, " long line");   // one line longer than the box keeps its end
}

// The tour and program folders are refused even when written with a trailing slash, a "..", other
// letter case or a symlink; any other folder gets an empty message.
TEST_F(OutputTest, DestinationMayNotBeTheTourOrProgramFolder) {
    const std::string tourMessage = "It is not advisable to compile the tour into the same folder as the source "
                                    "files.\r\nPlease choose or create a different folder.";
    const std::string programMessage = "It is not advisable to compile the tour into the same folder as the Roamlet "
                                       "Virtual Tour Creator application.\r\nPlease choose or create a different "
                                       "folder.";
    fs::create_directory_symlink(programFolder, root + "/program-link");
    std::string upper = tourFolder;
    // Each char is cast to unsigned char before toupper, because passing a negative char value is
    // undefined.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::pair<std::string, std::string> cases[] = {
        {tourFolder, tourMessage},
        {tourFolder + "/", tourMessage},
        {tourFolder + "/sub/..", tourMessage},
        {upper, tourMessage},
        {programFolder, programMessage},
        {root + "/program-link", programMessage},
        {outputFolder, ""},
        {root + "/new", ""},
    };
    for (const auto& [destination, message] : cases)
        EXPECT_EQ(DestinationFolderRefusal(destination, tourFolder, programFolder), message) << destination;
}

// FolderHasFiles looks only at files directly in the folder, and EmptyOutputFolder removes those
// while leaving subfolders and their contents.
TEST_F(OutputTest, EmptyingTheFolderKeepsItsSubfolders) {
    EXPECT_FALSE(FolderHasFiles(outputFolder));
    fs::create_directories(outputFolder + "/keep");
    WriteBytes(outputFolder + "/keep/inner.htm", "x");
    EXPECT_FALSE(FolderHasFiles(outputFolder));
    WriteBytes(outputFolder + "/old.htm", "x");
    WriteBytes(outputFolder + "/old.gif", "x");
    EXPECT_TRUE(FolderHasFiles(outputFolder));
    EXPECT_TRUE(EmptyOutputFolder(outputFolder));
    EXPECT_FALSE(FolderHasFiles(outputFolder));
    EXPECT_TRUE(fs::exists(outputFolder + "/keep/inner.htm"));
}

}  // namespace
}  // namespace roamlet::testing
