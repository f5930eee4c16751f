// roamlet-cli compile, run as the user would run it, on a copy of the
// sample tour.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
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
    // Each test gets its own copy of the sample tour in a fresh temporary folder, so tests that
    // edit the tour, rename its folder or delete pictures never touch ROAMLET_EXAMPLES_DIR.
    CliCompile() {
        fs::copy(std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town", tourFolder, fs::copy_options::recursive);
    }
    // --data-folder is always set to the source data folder. Options follow the tour, so
    // Compile("") only leaves a trailing space and gives no option.
    std::string Compile(const std::string& options) {
        return "--data-folder " + ShellQuote(ROAMLET_SOURCE_DATA_DIR) + " compile " + ShellQuote(tour) + " " + options;
    }
    // Replaces the first `from` of the tour file by `to`.
    void EditTour(const std::string& from, const std::string& to) {
        std::string text = test::ReadBytes(tour);
        const size_t at = text.find(from);
        // A failed ASSERT here returns from EditTour only. The calling test goes on with the tour
        // unedited, though it is already marked as failed.
        ASSERT_NE(at, std::string::npos) << from;
        test::WriteBytes(tour, text.replace(at, from.size(), to));
    }
    // folder must stay declared first. Members are initialised in declaration order, and
    // tourFolder, tour and site are all built from it.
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
    // autorun.inf is written only for a CD run; compare ForCdRomAfterEmptyingTheFolder.
    EXPECT_FALSE(fs::exists(site + "/autorun.inf"));
    EXPECT_THAT(r.out, HasSubstr("Destination folder: " + site + "\nInitialising compiler...\n"
                                 "Linking locations...\nLinking information pages...\nLinking businesses...\n"
                                 "Linking other sites...\nCopying Roamlet.ico to favicon.ico...\n"));
    EXPECT_THAT(r.out, HasSubstr("YOUR VIRTUAL TOUR HAS BEEN SUCCESSFULLY COMPILED INTO THE FOLDER:\n" + site + "\n"));
    EXPECT_THAT(r.out, HasSubstr("Your virtual tour was compiled successfully.\nPlease review the information below"));
    // The tour file itself has CRLF line ends, since EditTour matches "<COMPILER>\r\n". The
    // printed log must still use bare newlines only.
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_EQ(r.err, "");
}

TEST_F(CliCompile, ForCdRomAfterEmptyingTheFolder) {
    // The site folder is filled before the run with a loose file and a file inside a subfolder.
    // The checks below expect --empty-folder to delete the loose file and leave the subfolder's
    // file as it was.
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
    // Refusing a chosen folder exits with 1 and prints the exact two-line message. The mistakes in
    // the arguments below exit with 2 instead.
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
    // The usage line offers --web or --cd, so giving both is a usage error too.
    r = RunCli(folder, Compile("--web --cd"));
    EXPECT_EQ(r.exitCode, 2);
}

TEST_F(CliCompile, AMissingPictureIsReportedAndCanBeIgnored) {
    const std::string photos = tourFolder + "/Photos";
    // The file deleted is whichever entry directory_iterator yields first, and that order is
    // unspecified. The test therefore relies on every file in Photos being one the tour uses.
    const std::string missing = fs::directory_iterator(photos)->path().string();
    fs::remove(missing);
    test::CliResult r = RunCli(folder, Compile("--output " + ShellQuote(site)));
    EXPECT_EQ(r.exitCode, 1);   // the picture is left out; the run goes on, but the tour is not complete
    EXPECT_THAT(r.err, HasSubstr("because the file " + missing + " could not be found."));
    EXPECT_THAT(r.out, HasSubstr("WARNING: 1 file could not be written or copied, because of an error.\n"));
    EXPECT_THAT(r.out, HasSubstr("Your virtual tour was not compiled completely.\n"));
    EXPECT_THAT(r.out, Not(HasSubstr("SUCCESSFULLY")));
    // Status 1 does not mean nothing was written: the pages are there, and only the picture is
    // left out.
    EXPECT_TRUE(fs::exists(site + "/index.htm"));

    // This compiles into the same site folder again. With --ignore-errors the missing picture is
    // still logged as ignored, but the status becomes 0.
    r = RunCli(folder, Compile("--ignore-errors --output " + ShellQuote(site)));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_THAT(r.out, HasSubstr("Ignoring error...\n"));
    EXPECT_THAT(r.out, HasSubstr("WARNING: 1 error was ignored during compilation.\n"));
}

// Root may write into a read-only folder, so there the tool runs as the
// unprivileged user "nobody".
test::CliResult RunCliWithoutRoot(const test::TempFolder& folder, const std::string& arguments) {
    const std::string out = folder / "stdout.txt";
    const std::string err = folder / "stderr.txt";
    // Under root the tool runs as user and group 65534 with no supplementary groups, so root's
    // rights do not apply. Otherwise it runs as the current user, who also lacks write permission
    // on the folder.
    const std::string user = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // The shell performs the redirections while still running with the test's own rights. So
    // stdout.txt and stderr.txt are created before setpriv changes the user.
    const std::string command = user + ShellQuote(ROAMLET_CLI) + " " + arguments + " >" + ShellQuote(out) + " 2>" +
                                ShellQuote(err) + " </dev/null";
    const int status = std::system(command.c_str());
    // A run ended by a signal yields -1, which matches no expected status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::ReadBytes(out), test::ReadBytes(err)};
}

TEST_F(CliCompile, ARunIntoAReadOnlyFolderFails) {
    fs::create_directories(site);
    // Everyone may read and search the folder, but no one may write to it, so it can be listed but
    // no file can be created in it.
    fs::permissions(site, fs::perms::owner_exec | fs::perms::owner_read | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const test::CliResult r = RunCliWithoutRoot(folder, Compile("--output " + ShellQuote(site)));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(fs::is_empty(site));
    EXPECT_THAT(r.err, HasSubstr("because permission is denied."));
    // The summary still names the folder but says NOT COMPLETELY. The lower-case word successfully
    // must appear nowhere in the output.
    EXPECT_THAT(r.out, HasSubstr("YOUR VIRTUAL TOUR HAS NOT BEEN COMPLETELY COMPILED INTO THE FOLDER:\n" + site));
    EXPECT_THAT(r.out, HasSubstr("Your virtual tour was not compiled completely.\nPlease review the information"));
    EXPECT_THAT(r.out, Not(HasSubstr("successfully")));
}

TEST_F(CliCompile, ThePagesForPhonesCanBeChosenForOneRun) {
    const std::string before = test::ReadBytes(tour);
    struct Case {
        const char* options;
        int exitCode;
    } cases[] = {{"--phone-pages", 0}, {"--classic-pages", 0}, {"--phone-pages --phone-pages", 0},
                 {"--phone-pages --classic-pages", 2}, {"--classic-pages --web --phone-pages", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The site is removed before each case, so a refused run can be shown to create nothing at
        // all.
        fs::remove_all(site);
        const test::CliResult r = RunCli(folder, Compile(std::string(c.options) + " --output " + ShellQuote(site)));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode == 0) {
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(fs::exists(site + "/index.htm"));
        } else {
            EXPECT_THAT(r.err, HasSubstr("give --classic-pages or --phone-pages, not both\nUsage: roamlet-cli compile "
                                         "TOUR [--output DIR] [--web|--cd] [--classic-pages|--phone-pages]"));
            EXPECT_FALSE(fs::exists(site));
        }
    }
    EXPECT_EQ(test::ReadBytes(tour), before);   // the tour keeps its own setting
}

// The folder a tour file stores is the tour's author's choice, not the
// user's: it is shown, written into, and never emptied.
TEST_F(CliCompile, OnlyAFolderGivenOnTheCommandLineIsEmptied) {
    // This adds a stored folder right after the opening COMPILER tag. The path is taken from the
    // tour's folder: folder/Harbour Town plus ../victim gives folder/victim, which the output
    // checked below names.
    EditTour("<COMPILER>\r\n", "<COMPILER>\r\n <FOLDER>../victim</FOLDER>\r\n");
    const std::string victim = folder / "victim";
    fs::create_directories(victim);
    test::WriteBytes(victim + "/precious.txt", "mine");
    // --empty-folder without --output is a usage error, so the stored folder is neither emptied
    // nor compiled into.
    test::CliResult r = RunCli(folder, Compile("--empty-folder"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.err, HasSubstr("--empty-folder needs --output DIR"));
    EXPECT_EQ(test::ReadBytes(victim + "/precious.txt"), "mine");
    EXPECT_FALSE(fs::exists(victim + "/index.htm"));

    // With no options at all, the stored folder is used. Pages are added beside precious.txt,
    // which must keep its content.
    r = RunCli(folder, Compile(""));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("Destination folder: " + victim + "\n"));
    EXPECT_EQ(test::ReadBytes(victim + "/precious.txt"), "mine");
    EXPECT_TRUE(fs::exists(victim + "/index.htm"));
}

// The tour names files in Windows-1252 ("caf\xE9.jpg"); the system in UTF-8.
TEST_F(CliCompile, AccentedFolderAndPictureNames) {
    const std::string accentedTourFolder = folder / "T\xC3\xBCr";
    fs::rename(tourFolder, accentedTourFolder);
    const std::string accentedTour = accentedTourFolder + "/Harbour Town.vtr";
    fs::rename(accentedTourFolder + "/Photos/The Old Harbour North.jpg", accentedTourFolder + "/Photos/caf\xC3\xA9.jpg");
    std::string text = test::ReadBytes(accentedTour);
    const std::string photo = "Photos/The Old Harbour North.jpg";
    // Only the first occurrence is replaced, with the single-byte form of the name the file was
    // just renamed to. The compiler must convert it to find the file.
    text.replace(text.find(photo), photo.size(), "Photos/caf\xE9.jpg");
    test::WriteBytes(accentedTour, text);
    const std::string accentedSite = folder / "Site \xC3\xA9t\xC3\xA9";
    const std::string compile = "--data-folder " + ShellQuote(ROAMLET_SOURCE_DATA_DIR) + " compile " +
                                ShellQuote(accentedTour) + " --output " + ShellQuote(accentedSite);

    test::CliResult r = RunCli(folder, compile);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_THAT(r.out, HasSubstr("Destination folder: " + accentedSite + "\n"));
    // The log shows the picture's name converted to the system's encoding, not the bytes stored in
    // the tour.
    EXPECT_THAT(r.out, HasSubstr("Analysing caf\xC3\xA9.jpg...\n"));
    EXPECT_THAT(r.out, HasSubstr("INTO THE FOLDER:\n" + accentedSite + "\n"));
    EXPECT_TRUE(fs::exists(accentedSite + "/index.htm"));

    // With the renamed picture gone, the error must name its full path in the system's encoding,
    // renamed tour folder included.
    fs::remove(accentedTourFolder + "/Photos/caf\xC3\xA9.jpg");
    r = RunCli(folder, compile);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.err, HasSubstr("because the file " + accentedTourFolder + "/Photos/caf\xC3\xA9.jpg could not be found."));
}

}  // namespace
}  // namespace roamlet
