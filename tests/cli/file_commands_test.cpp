// roamlet-cli collect and relink, run as the user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/cli_runner.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

namespace fs = std::filesystem;
using test::CliResult;
using test::ReadBytes;
using test::RunCli;
using test::ShellQuote;
using test::TempFolder;
using test::WriteBytes;
using ::testing::HasSubstr;
using ::testing::Not;

// A tour in folder/tour whose north photo lies outside its folder, whose
// south photo is missing, and whose sound lies in its folder already.
class FileCommands : public ::testing::Test {
protected:
    // folder must stay declared before tour, whose initialiser uses it.
    TempFolder folder;
    std::string tour = folder / "tour/t.vtr";

    // The tour has three kinds of reference. The north photo uses a full path outside the tour
    // folder, the south photo a relative path to nothing, and the sound a relative path to a file
    // beside t.vtr.
    void SetUp() override {
        fs::create_directories(folder / "tour");
        fs::create_directories(folder / "camera/day1");
        WriteBytes(folder / "camera/day1/n.jpg", "north photo");
        WriteBytes(folder / "tour/bell.wav", "bell");
        WriteBytes(tour, "<TOUR><VERSION>2</VERSION><LEVEL><NAME>Ground</NAME>"
                         "<LOCATION><NAME>Quay</NAME><X>10</X><Y>20</Y><SOUND>bell.wav</SOUND>"
                         "<NORTH><PHOTO>" + (folder / "camera/day1/n.jpg") + "</PHOTO></NORTH>"
                         "<SOUTH><PHOTO>lost/s.jpg</PHOTO></SOUTH></LOCATION></LEVEL></TOUR>");
    }
};

TEST_F(FileCommands, CollectCopiesOutsideFilesAndSavesRelativeReferences) {
    const std::string before = ReadBytes(tour);
    // A dry run lists what collect would copy and what is missing. It must change neither the tour
    // nor the folder.
    CliResult dry = RunCli(folder, "collect " + ShellQuote(tour) + " --dry-run");
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    // An outside file is planned under photos/ with only its base name kept. The missing file is
    // reported, not copied.
    EXPECT_THAT(dry.out, HasSubstr("camera/day1/n.jpg -> photos/n.jpg\n"));
    EXPECT_THAT(dry.out, HasSubstr("Missing: lost/s.jpg\n"));
    // The program's own button pictures travel with the tour too.
    EXPECT_THAT(dry.out, HasSubstr("Left Blue Plain.gif -> pictures/Left Blue Plain.gif\n"));
    EXPECT_THAT(dry.out, HasSubstr("To copy: 5 files ("));
    EXPECT_EQ(ReadBytes(tour), before);
    EXPECT_FALSE(fs::exists(folder / "tour/photos"));

    CliResult real = RunCli(folder, "collect " + ShellQuote(tour));
    EXPECT_EQ(real.exitCode, 0) << real.err;
    EXPECT_THAT(real.out, HasSubstr("The tour was saved."));
    EXPECT_EQ(ReadBytes(folder / "tour/photos/n.jpg"), "north photo");
    EXPECT_THAT(ReadBytes(tour), HasSubstr("<PHOTO>photos/n.jpg</PHOTO>"));
    // A reference already inside the tour folder stays relative and unchanged.
    EXPECT_THAT(ReadBytes(tour), HasSubstr("<SOUND>bell.wav</SOUND>"));
    // Saving keeps the previous text in t.vtr.bak, which here is the text before collect.
    EXPECT_EQ(ReadBytes(tour + ".bak"), before);
}

TEST_F(FileCommands, RelinkFindsTheMissingFileByNameInAFolder) {
    fs::create_directories(folder / "backup/Old");
    // The match is by name with case ignored (S.JPG for s.jpg), and the search goes into
    // subfolders of the given folder.
    WriteBytes(folder / "backup/Old/S.JPG", "south photo");
    CliResult dry = RunCli(folder, "relink " + ShellQuote(tour) + " " + ShellQuote(folder / "backup") + " --dry-run");
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_THAT(dry.out, HasSubstr("lost/s.jpg -> " + (folder / "backup/Old/S.JPG") + "\n"));
    EXPECT_THAT(ReadBytes(tour), HasSubstr("<PHOTO>lost/s.jpg</PHOTO>"));

    CliResult real = RunCli(folder, "relink " + ShellQuote(tour) + " " + ShellQuote(folder / "backup"));
    EXPECT_EQ(real.exitCode, 0) << real.err;
    // The reference becomes the full path of the file found.
    EXPECT_THAT(ReadBytes(tour), HasSubstr("<PHOTO>" + (folder / "backup/Old/S.JPG") + "</PHOTO>"));
    EXPECT_THAT(ReadBytes(tour), Not(HasSubstr("lost/s.jpg")));

    // A name found twice is listed and left as it is.
    fs::create_directories(folder / "two/a");
    fs::create_directories(folder / "two/b");
    WriteBytes(folder / "two/a/n.jpg", "x");
    WriteBytes(folder / "two/b/N.jpg", "y");
    // Removing n.jpg makes the north photo missing. The south photo now points at
    // backup/Old/S.JPG, which still exists.
    fs::remove(folder / "camera/day1/n.jpg");
    CliResult twice = RunCli(folder, "relink " + ShellQuote(tour) + " " + ShellQuote(folder / "two"));
    EXPECT_EQ(twice.exitCode, 0) << twice.err;
    // Two names equal except for case count as found twice. The reference is left alone and the
    // run still exits 0.
    EXPECT_THAT(twice.out, HasSubstr("found more than once, left as it is:\n  " + (folder / "two/a/n.jpg")));
    EXPECT_THAT(twice.out, HasSubstr("Nothing to change."));
}

}  // namespace
}  // namespace roamlet
