// roamlet-cli analyse, run as the user would run it, on the sample tour and
// on copies of its tour file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/cli_runner.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

using ::testing::HasSubstr;
using test::RunCli;
using test::ShellQuote;

// Path of the sample tour's file inside the examples folder.
const std::string kSampleTour = std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town/Harbour Town.vtr";

TEST(CliAnalyse, SampleTourHasNothingToReport) {
    test::TempFolder folder;
    // Run on the sample tour in its own folder, the analysis finds nothing: exit code 0 and
    // nothing on either stream.
    const test::CliResult r = RunCli(folder, "analyse " + ShellQuote(kSampleTour));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// The tour file away from its pictures, with a level of its own added: the
// report in UTF-8 with plain line feeds, ending with a line feed.
TEST(CliAnalyse, PrintsTheReportAsText) {
    test::TempFolder folder;
    std::string text = test::ReadBytes(kSampleTour);
    // The extra level goes just before the first INFOPAGE element, after the tour's own levels,
    // and uses CRLF line ends.
    const size_t infoPages = text.find("<INFOPAGE>");
    ASSERT_NE(infoPages, std::string::npos);
    // The name holds the single byte E9, which the report must show as the two-byte UTF-8 sequence
    // C3 A9.
    text.insert(infoPages, "<LEVEL>\r\n <NAME>Caf\xE9 Terrace</NAME>\r\n</LEVEL>\r\n");
    const std::string tour = folder / "Harbour Town.vtr";
    test::WriteBytes(tour, text);

    const test::CliResult r = RunCli(folder, "analyse " + ShellQuote(tour));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Headings are followed by blank lines as shown, and the new level comes last in both lists,
    // after the tour's Town and Lighthouse Gallery.
    EXPECT_EQ(r.out,
              "MISSING BUTTONS:\n"
              "You have not provided images for one or more of the buttons that visitors will use to navigate "
              "around your tour. (If you do not wish to use buttons, please specify this in the 'Layout' section "
              "of the Appearance dialogue box.)\n"
              "\n\n\n"
              "EMPTY LEVELS:\n"
              "The level(s) listed below do not contain any valid locations.\n"
              "\n"
              " - Caf\xC3\xA9 Terrace\n"
              "\n\n"
              "MISSING MAPS:\n"
              "The level(s) listed below do not have maps. A map is not essential, but it will greatly enhance "
              "your tour.\n"
              "\n"
              " - Town\n"
              " - Lighthouse Gallery\n"
              " - Caf\xC3\xA9 Terrace\n");
    EXPECT_EQ(r.err, "");
}

TEST(CliAnalyse, UnreadableTourGivesTheLoadMessages) {
    test::TempFolder folder;
    // A missing file fails with exit code 1, writes nothing to standard output, and puts the load
    // error message on standard error.
    test::CliResult r = RunCli(folder, "analyse " + ShellQuote(folder / "none.vtr"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr("The following error occurred while loading the file"));

    test::WriteBytes(folder / "notes.vtr", "just some notes");
    // A file that exists but is not a tour also fails with exit code 1, with some message on
    // standard error.
    r = RunCli(folder, "analyse " + ShellQuote(folder / "notes.vtr"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");

    // The help text lists the analyse command with its TOUR argument.
    r = RunCli(folder, "--help");
    EXPECT_THAT(r.out, HasSubstr("analyse TOUR\n"));
}

}  // namespace
}  // namespace roamlet
