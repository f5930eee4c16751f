// roamlet-cli's tour commands, run as the user would run them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/cli_runner.h"
#include "support/temp_folder.h"

namespace roamlet {
namespace {

using test::CliResult;
using test::ReadBytes;
using test::RunCli;
using test::ShellQuote;
using test::TempFolder;
using test::WriteBytes;

// ROAMLET_TOURFILE_DATA_DIR is a macro the test build must define.
std::string TourData(const std::string& name) {
    return std::string(ROAMLET_TOURFILE_DATA_DIR) + "/" + name;
}

TEST(CliNew, WritesTheNewTourAndRefusesToOverwrite) {
    TempFolder folder;
    const std::string path = folder / "new.vtr";
    // With --data-folder, new writes the fixture tour. The second call below leaves out the
    // option, because it must fail on the existing file before anything is written.
    CliResult r = RunCli(folder, "--data-folder /opt/roamlet new " + ShellQuote(path));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The reset tour of the fixture, with the pages for phones a new tour
    // starts with.
    std::string expected = ReadBytes(TourData("new_tour.vtr"));
    // The insertion goes before the line break that precedes </LAYOUT>, so PHONEPAGES becomes the
    // last one-space-indented line inside the layout. The file's CRLF line endings are kept.
    expected.insert(expected.find("\r\n</LAYOUT>"), "\r\n <PHONEPAGES>y</PHONEPAGES>");
    EXPECT_EQ(ReadBytes(path), expected);

    WriteBytes(path, "mine");
    r = RunCli(folder, "new " + ShellQuote(path));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("already exists"), std::string::npos);
    EXPECT_EQ(ReadBytes(path), "mine");
}

TEST(CliCheck, PrintsTheLoadMessagesAndTellsWhetherATourWasLoaded) {
    struct Case {
        const char* what;
        // An empty content string means no file is written at all.
        std::string content;   // "" for a missing file
        int exitCode;
        std::string out;
    } cases[] = {
        {"clean tour", "<TOUR><VERSION>2</VERSION><LEVEL><NAME>G</NAME></LEVEL></TOUR>", 0, ""},
        {"bare tour", "<TOUR></TOUR>", 0,
         "This tour was created using an earlier version of Roamlet Virtual Tour Creator.\r\n"
         "When saved it will be in a newer format.\n"},
        {"report", "<TOUR><VERSION>2</VERSION><TOURINFO><NAME>Caf\xe9 | Bar</NAME></TOURINFO></TOUR>", 0,
         "The following issue(s) arose while loading this tour...\r\n - Some items contain forbidden characters."
         "\r\n - Tour is incomplete.\r\n\r\nAs a result, the tour may be loaded incorrectly.\n"},
        {"not a tour", "<HTML></HTML>", 1, "The specified file does not contain a valid virtual tour.\n"},
        {"missing file", "", 1, ""},
    };
    // Each case gets its own folder, so no case ever sees another case's file.
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder / "t.vtr";
        if (!c.content.empty()) WriteBytes(path, c.content);
        CliResult r = RunCli(folder, "check " + ShellQuote(path));
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what;
        // The message names the path of this case, so it is built here rather than stored in the
        // table. It goes to stdout.
        if (c.content.empty()) {
            EXPECT_EQ(r.out, "The following error occurred while loading the file " + path +
                                 ":\r\n\r\nNo such file or directory\n");
        } else {
            // Load messages keep the program's own CRLF breaks, and the command adds a final "\n".
            // A loaded tour exits 0 even with warnings; a file that is not a tour exits 1.
            EXPECT_EQ(r.out, c.out) << c.what;
        }
    }
}

TEST(CliResave, WritesTheCanonicalFileAndKeepsThePrevious) {
    TempFolder folder;
    const std::string in = folder / "in.vtr";
    WriteBytes(in, ReadBytes(TourData("rich_tour.vtr")));
    CliResult r = RunCli(folder, "resave " + ShellQuote(in) + " " + ShellQuote(folder / "out.vtr"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The rich fixture is already canonical, so resaving it to OUT reproduces the input byte for
    // byte.
    EXPECT_EQ(ReadBytes(folder / "out.vtr"), ReadBytes(in));

    // A lower-case, older-format tour is resaved in place. This warns about an earlier version on
    // stderr, writes upper-case tags with the indented layout, and keeps the original, which still
    // starts with "<tour>", as in.vtr.bak.
    WriteBytes(in, "<tour><tourinfo><name>Old</name></tourinfo><level><name>G</name></level></tour>");
    r = RunCli(folder, "resave " + ShellQuote(in));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("earlier version"), std::string::npos);
    EXPECT_NE(ReadBytes(in).find("\r\n <NAME>Old</NAME>"), std::string::npos);
    EXPECT_EQ(ReadBytes(in + ".bak").substr(0, 6), "<tour>");

    // A missing input file exits 1.
    r = RunCli(folder, "resave " + ShellQuote(folder / "none.vtr"));
    EXPECT_EQ(r.exitCode, 1);
}

TEST(CliUsage, HelpAndErrors) {
    TempFolder folder;
    CliResult help = RunCli(folder, "--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command : {"new FILE", "check FILE", "resave IN [OUT]"}) {
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    }
    struct Case {
        const char* arguments;
        const char* error;
    } cases[] = {
        {"", "Usage:"},
        {"frobnicate", "unknown command frobnicate"},
        {"--verbose check x", "unknown option --verbose"},
        {"check", "Usage: roamlet-cli check FILE"},
        {"resave a b c", "Usage: roamlet-cli resave IN [OUT]"},
    };
    for (const Case& c : cases) {
        CliResult r = RunCli(folder, c.arguments);
        // Usage errors exit 2, unlike load failures (1). Their message goes to stderr only.
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.arguments << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.arguments;
    }
}

// Saving commands never save over a tour this user may not write, not
// even the superuser, who could.
TEST(CliSaving, AReadOnlyTourIsNeverSavedOver) {
    const char* const tourText = "<TOUR><VERSION>2</VERSION><LEVEL><NAME>Quay</NAME></LEVEL></TOUR>";
    for (const char* command : {"resave", "replace"}) {
        SCOPED_TRACE(command);
        TempFolder folder;
        const std::string path = folder / "harbour.vtr";
        WriteBytes(path, tourText);
        // A mode of 0444 makes the file read-only. The superuser ignores these bits when writing,
        // so this holds under root only if the program refuses because of the mode itself.
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        // replace is given texts that do match the tour, so it would save if the mode check did
        // not stop it.
        const std::string rest = command == std::string("replace") ? " Quay Wharf" : "";
        const CliResult r = RunCli(folder, std::string(command) + " " + ShellQuote(path) + rest);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("The tour was not saved: the file " + path + " is read-only."), std::string::npos)
            << r.err;
        // The refusal comes before any replacement is reported.
        EXPECT_EQ(r.out.find("replacement"), std::string::npos) << r.out;
        EXPECT_EQ(ReadBytes(path), tourText);
    }
}

}  // namespace
}  // namespace roamlet
