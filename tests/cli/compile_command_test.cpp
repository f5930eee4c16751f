// roamlet-cli compile, run as the user would run it, on a copy of the
// sample tour.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/cli_runner.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using test::RunCli;
using test::ShellQuote;

class CliCompile : public ::testing::Test {
protected:
    CliCompile() {
        fs::copy(std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town", tourFolder, fs::copy_options::recursive);
    }
    std::string Compile(const std::string& options) {
        return "--data-folder " + ShellQuote(ROAMLET_SOURCE_DATA_DIR) + " compile " + ShellQuote(tour) + " " + options;
    }
    test::TempFolder folder;
    const std::string tourFolder = folder / "Harbour Town";
    const std::string tour = tourFolder + "/Harbour Town.vtr";
    const std::string site = folder / "site";
};

TEST_F(CliCompile, CompilesIntoTheFolderAndPrintsTheLog) {
    const test::CliResult r = RunCli(folder, Compile("--output " + ShellQuote(site)));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(site + "/index.htm"));
    EXPECT_TRUE(fs::exists(site + "/favicon.ico"));
    EXPECT_FALSE(fs::exists(site + "/autorun.inf"));
    EXPECT_THAT(r.out, HasSubstr("Initialising compiler...\nCopying Roamlet.ico to favicon.ico...\n"));
    EXPECT_THAT(r.out, HasSubstr("YOUR VIRTUAL TOUR HAS BEEN SUCCESSFULLY COMPILED INTO THE FOLDER:\n" + site + "\n"));
    EXPECT_THAT(r.out, HasSubstr("Your virtual tour was compiled successfully.\nPlease review the information below"));
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_EQ(r.err, "");
}

TEST_F(CliCompile, ForCdRomAfterEmptyingTheFolder) {
    fs::create_directories(site + "/keep");
    test::WriteBytes(site + "/old.htm", "old");
    test::WriteBytes(site + "/keep/inner.txt", "kept");
    const test::CliResult r = RunCli(folder, Compile("--cd --empty-folder --output " + ShellQuote(site)));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(site + "/autorun.inf"));
    EXPECT_TRUE(fs::exists(site + "/intro.htm"));
    EXPECT_FALSE(fs::exists(site + "/old.htm"));
    EXPECT_EQ(test::ReadBytes(site + "/keep/inner.txt"), "kept");
    EXPECT_THAT(r.out, HasSubstr("Emptying folder...\n"));
}

TEST_F(CliCompile, RefusesTheTourFolderAndTheProgramFolder) {
    test::CliResult r = RunCli(folder, Compile("--output " + ShellQuote(tourFolder)));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "It is not advisable to compile the tour into the same folder as the source files.\n"
                     "Please choose or create a different folder.\n");
    r = RunCli(folder, Compile("--output " + ShellQuote(ROAMLET_SOURCE_DATA_DIR)));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr("same folder as the Roamlet Virtual Tour Creator application."));
    // Without --output the tour's own destination is used, and this one has none.
    r = RunCli(folder, Compile(""));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.err, HasSubstr("give --output DIR"));
    r = RunCli(folder, Compile("--web --cd"));
    EXPECT_EQ(r.exitCode, 2);
}

TEST_F(CliCompile, AMissingPictureIsReportedAndCanBeIgnored) {
    const std::string photos = tourFolder + "/Photos";
    const std::string missing = fs::directory_iterator(photos)->path().string();
    fs::remove(missing);
    test::CliResult r = RunCli(folder, Compile("--output " + ShellQuote(site)));
    EXPECT_EQ(r.exitCode, 0);   // the picture is left out; the run goes on
    EXPECT_THAT(r.err, HasSubstr("because the file " + missing + " could not be found."));
    EXPECT_THAT(r.out, Not(HasSubstr("WARNING:")));

    r = RunCli(folder, Compile("--ignore-errors --output " + ShellQuote(site)));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_THAT(r.out, HasSubstr("Ignoring error...\n"));
    EXPECT_THAT(r.out, HasSubstr("WARNING: 1 error was ignored during compilation.\n"));
}

}  // namespace
}  // namespace roamlet
