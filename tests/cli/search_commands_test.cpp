// roamlet-cli stats, find, replace and navigation, run as the user would.
#include <gtest/gtest.h>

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

// Quay (a north scene whose forward button leads to Inn) and Inn (a south
// scene leading back, and a north scene on the web); a link; two photos
// of 10 and 5 bytes beside the tour.
const char* const kTour =
    "<TOUR><VERSION>2</VERSION><LEVEL><NAME>Ground</NAME>"
    "<LOCATION><NAME>Quay</NAME><X>10</X><Y>20</Y><DESCRIPTION>The quay wall</DESCRIPTION>"
    "<NORTH><PHOTO>n.jpg</PHOTO><INFO>Boats</INFO><FORWARD>Inn</FORWARD></NORTH></LOCATION>"
    "<LOCATION><NAME>Inn</NAME><X>10</X><Y>30</Y>"
    "<SOUTH><PHOTO>s.jpg</PHOTO><FORWARD>Quay|North</FORWARD></SOUTH>"
    "<NORTH><PHOTO>http://quay.example/n.jpg</PHOTO></NORTH></LOCATION></LEVEL>"
    "<LINK><NAME>Quay club</NAME><TARGET>http://quay.example/</TARGET><TYPE>1</TYPE></LINK></TOUR>";

// Each test gets a fresh temporary folder holding the tour t.vtr and its two photographs, so one
// test's edits, such as renames or removed scenes, never reach another test.
class SearchCommands : public ::testing::Test {
protected:
    TempFolder folder;
    // This initializer reads folder, so folder must stay declared first: members are built in
    // declaration order.
    std::string tour = folder / "t.vtr";

    // The photos are real files because stats sizes them: 10 + 5 = 15 bytes in total, spread over
    // the 3 scenes for the average of 5. The replace test also asks whether a renamed file exists.
    void SetUp() override {
        WriteBytes(tour, kTour);
        WriteBytes(folder / "n.jpg", "0123456789");
        WriteBytes(folder / "s.jpg", "01234");
    }

    // The tour path is shell-quoted, but rest is added unquoted after one space, so the shell
    // splits it into words. Callers quote any text, such as 'a|b', that must stay one word or keep
    // a pipe. A call without rest ends with the quoted path.
    CliResult Run(const std::string& command, const std::string& rest = {}) {
        return RunCli(folder, command + " " + ShellQuote(tour) + (rest.empty() ? "" : " " + rest));
    }
};

TEST_F(SearchCommands, StatsPrintsTheTourInformation) {
    // Traced from kTour: 3 scenes over 2 locations gives 1.5 per location. Only Quay has a
    // description ("The quay wall", 13 bytes). Only the Quay north scene has INFO ("Boats", 5
    // bytes), which is 1 of 3 scenes, or 33%.
    const CliResult r = Run("stats");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "There is 1 level in the tour.\n"
              "\n"
              "In total, there are 2 locations in the tour.\n"
              "All 2 of the locations are aligned to the grid.\n"
              "Each location has an average of 1.5 scenes.\n"
              "1 (50%) of the locations has a description.\n"
              "The total length of this a description is 13 bytes.\n"
              "\n"
              "In total, there are 3 scenes in the tour.\n"
              "All 2 of the locations have North facing scenes.\n"
              "None of the locations have Northeast facing scenes.\n"
              "None of the locations have East facing scenes.\n"
              "None of the locations have Southeast facing scenes.\n"
              "1 (50%) of the location has a South facing scene.\n"
              "None of the locations have Southwest facing scenes.\n"
              "None of the locations have West facing scenes.\n"
              "None of the locations have Northwest facing scenes.\n"
              "The average size of these photographs is 5 bytes.\n"
              "The total size of all these photographs is 15 bytes.\n"
              "1 (33%) of the scenes has a description.\n"
              "The total length of this a description is 5 bytes.\n"
              "\n"
              "There is 1 link in the tour.\n"
              "None are links to local files\n"
              "All 1 is a link to another web site\n"
              "None are links to e-mail addresses\n"
              "\n"
              "There are 0 information pages in the tour.\n"
              "\n"
              "There are 0 businesses listed in the tour.\n");
}

TEST_F(SearchCommands, FindListsEachPlaceWithItsOptions) {
    // Each output row holds a code, a label, the kind of item, the field and a count, joined by
    // tabs. The matching fields are listed in tour order: locations, then scenes, then links.
    struct Case {
        std::string arguments;
        std::string out;
    } cases[] = {
        {"quay",
         "The text was found in the following 5 places:\n"
         "C01\tQuay\tLocation\tName\t1\n"
         "C11\tDescription of Quay\tLocation\tText\t1\n"
         "S02\tPhoto of Inn, facing North\tScene\tFile\t1\n"
         "L01\tQuay club\tLink\tName\t1\n"
         "L01\tAddress of Quay club\tLink\tAddress\t1\n"},
        {"Quay --match-case",
         "The text was found in the following 2 places:\n"
         "C01\tQuay\tLocation\tName\t1\n"
         "L01\tQuay club\tLink\tName\t1\n"},
        {"qua --whole-word", "The text was not found.\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = Run("find", c.arguments);
        // The arguments are streamed into each failure message to show which case failed.
        EXPECT_EQ(r.exitCode, 0) << c.arguments << r.err;
        EXPECT_EQ(r.out, c.out) << c.arguments;
    }
}

TEST_F(SearchCommands, ReplaceSavesWhatTheDialogWould) {
    // The tour as the program writes it, before and after.
    ASSERT_EQ(RunCli(folder, "resave " + ShellQuote(tour)).exitCode, 0);
    const std::string before = ReadBytes(tour);
    std::string expected = before;
    // Each pair changes only the first place it occurs. The new text is inserted exactly as typed,
    // so "The quay wall" becomes "The Wharf wall". The forward reference "Quay|N" follows the
    // rename even though it is not one of the five places listed.
    for (auto [from, to] : {std::pair{"<NAME>Quay</NAME>", "<NAME>Wharf</NAME>"},
                            {"The quay wall", "The Wharf wall"},
                            {"http://quay.example/n.jpg", "http://Wharf.example/n.jpg"},
                            {"<FORWARD>Quay|N</FORWARD>", "<FORWARD>Wharf|N</FORWARD>"},
                            {"<NAME>Quay club</NAME>", "<NAME>Wharf club</NAME>"},
                            {"<TARGET>http://quay.example/</TARGET>", "<TARGET>http://Wharf.example/</TARGET>"}}) {
        const size_t at = expected.find(from);
        // A pattern missing from the resaved text stops the test here, rather than letting it
        // compare against a wrongly built expectation.
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, std::string(from).size(), to);
    }

    CliResult r = Run("replace", "quay Wharf --whole-word --dry-run");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // --dry-run must leave the file exactly as it was.
    EXPECT_EQ(ReadBytes(tour), before);

    r = Run("replace", "quay Wharf --whole-word");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "The text was replaced in the following 5 places:\n"
              "C01\tWharf\tLocation\tName\t1\n"
              "C11\tDescription of Wharf\tLocation\tText\t1\n"
              "S02\tPhoto of Inn, facing North\tScene\tFile\t1\n"
              "L01\tWharf club\tLink\tName\t1\n"
              "L01\tAddress of Wharf club\tLink\tAddress\t1\n"
              "5 replacements.\n");
    EXPECT_EQ(ReadBytes(tour), expected);
    // The bytes from before the replacement are kept beside the tour as t.vtr.bak.
    EXPECT_EQ(ReadBytes(tour + ".bak"), before);
    // check exits 0 and prints nothing, so the renamed tour loads without issues.
    r = Run("check");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(SearchCommands, ReplaceReportsFieldsItCouldNotChange) {
    // The row for Inn ends in "Invalid" instead of a count, stderr reports the replacement that
    // was not completed, the exit code is still 0, and the saved tour keeps the name Inn.
    const CliResult r = Run("replace", "Inn 'a|b' --whole-word");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("C02\tInn\tLocation\tName\tInvalid\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("1 replacement was not completed"), std::string::npos) << r.err;
    EXPECT_NE(ReadBytes(tour).find("<NAME>Inn</NAME>"), std::string::npos);
}

// Nobody is there to answer: a photograph reference that would name no
// file is left and listed, unless --allow-missing-files says otherwise; a
// web address is changed either way.
TEST_F(SearchCommands, ReplaceLeavesFileReferencesThatWouldNameNoFile) {
    // "jpg" matches as a whole word in all three photo references. Only S02, a web address, counts
    // as 1 replacement. n.png and s.png are not files in the folder, so S01 and S42 are marked "No
    // such file" and left as they were.
    CliResult r = Run("replace", "jpg png --whole-word");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "The text was replaced in the following 3 places:\n"
              "S01\tPhoto of Quay, facing North\tScene\tFile\tNo such file\n"
              "S02\tPhoto of Inn, facing North\tScene\tFile\t1\n"
              "S42\tPhoto of Inn, facing South\tScene\tFile\tNo such file\n"
              "1 replacement.\n");
    EXPECT_EQ(r.err, "2 file references left as they were, because no file has the new name "
                     "(--allow-missing-files changes them anyway).\n");
    std::string saved = ReadBytes(tour);
    EXPECT_NE(saved.find("<PHOTO>n.jpg</PHOTO>"), std::string::npos);
    EXPECT_NE(saved.find("<PHOTO>s.jpg</PHOTO>"), std::string::npos);
    EXPECT_NE(saved.find("<PHOTO>http://quay.example/n.png</PHOTO>"), std::string::npos);

    // The web photo was already changed by the first run. This run changes only the two local
    // references, even though no n.png or s.png exists.
    r = Run("replace", "jpg png --whole-word --allow-missing-files");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    saved = ReadBytes(tour);
    EXPECT_NE(saved.find("<PHOTO>n.png</PHOTO>"), std::string::npos);
    EXPECT_NE(saved.find("<PHOTO>s.png</PHOTO>"), std::string::npos);
}

TEST_F(SearchCommands, NavigationListsWhereButtonsFail) {
    // In the unchanged tour the buttons link up: Quay north goes forward to Inn, and Inn south
    // goes forward back to Quay. So nothing is listed.
    EXPECT_EQ(Run("navigation").out, "");
    // Inn keeps only its south scene, and none of its buttons leads anywhere.
    std::string text = kTour;
    // Removing Inn's web north scene and pointing all four buttons of its south scene at _no
    // produces the three expected findings. These are a dead-end scene, a one-way link out of
    // Quay, and a location that no other location leads to.
    const std::string north = "<NORTH><PHOTO>http://quay.example/n.jpg</PHOTO></NORTH>";
    text.erase(text.find(north), north.size());
    const std::string forward = "<FORWARD>Quay|North</FORWARD>";
    text.replace(text.find(forward), forward.size(),
                 "<LEFT>_no</LEFT><RIGHT>_no</RIGHT><FORWARD>_no</FORWARD><BACK>_no</BACK>");
    WriteBytes(tour, text);
    const CliResult r = Run("navigation");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "S42\tInn, facing South: no button leads anywhere.\n"
              "S01\tQuay, facing North leads to Inn, but no scene of Inn leads back.\n"
              "c01\tNo button of another location leads to Quay.\n");
}

// This is a plain test: its folder holds no tour, so every command meets a missing file.
TEST(SearchCommandsLine, RefuseAMissingTourAndExplainThemselves) {
    TempFolder folder;
    const std::string missing = ShellQuote(folder / "missing.vtr");
    for (const char* command : {"stats", "find", "replace", "navigation"}) {
        // find needs one text and replace needs two, so the command line parses and the failure
        // comes from loading the tour.
        const std::string texts = command == std::string("find") ? " a" : command == std::string("replace") ? " a b" : "";
        CliResult r = RunCli(folder, std::string(command) + " " + missing + texts);
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_NE(r.err.find("The following error occurred while loading the file"), std::string::npos) << command;
        r = RunCli(folder, std::string(command) + " --help");
        EXPECT_EQ(r.exitCode, 0) << command;
        // rfind with a start of 0 returns 0 only if stdout begins with the usage line.
        EXPECT_EQ(r.out.rfind(std::string("Usage: roamlet-cli ") + command + " TOUR", 0), 0u) << r.out;
    }
}

// Two replacements run at once on one tour: either both are in the file, or
// the one that came second refused to save over the first one's file.
TEST_F(SearchCommands, TwoReplacementsAtOnceNeverLoseOneSilently) {
    // The two processes race, and the outcome varies from run to run, so the check is repeated ten
    // times.
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Rewriting kTour undoes the renames made by the previous run.
        WriteBytes(tour, kTour);
        const std::string cli = ShellQuote(ROAMLET_CLI) + " replace " + ShellQuote(tour);
        // Two background subshells each send stderr to their own file and record their exit status
        // with echo. wait makes system return only after both have finished.
        const std::string command = "(" + cli + " Quay Wharf --whole-word >/dev/null 2>" + ShellQuote(folder / "e1") +
                                    "; echo $? >" + ShellQuote(folder / "s1") + ") & (" + cli +
                                    " Inn Tavern --whole-word >/dev/null 2>" + ShellQuote(folder / "e2") +
                                    "; echo $? >" + ShellQuote(folder / "s2") + ") & wait";
        ASSERT_EQ(std::system(command.c_str()), 0);
        // echo $? writes the status with a newline, so "0\n" means that process exited 0.
        const bool firstSaved = ReadBytes(folder / "s1") == "0\n";
        const bool secondSaved = ReadBytes(folder / "s2") == "0\n";
        const std::string text = ReadBytes(tour);
        // Each rename must be in the file exactly when its process reported success. A save that
        // silently overwrote the other process's change would break one of these two checks.
        EXPECT_EQ(text.find("<NAME>Wharf</NAME>") != std::string::npos, firstSaved) << text;
        EXPECT_EQ(text.find("<NAME>Tavern</NAME>") != std::string::npos, secondSaved) << text;
        EXPECT_TRUE(firstSaved || secondSaved);
        // An empty name marks a process that saved. Only a refused process's stderr must say that
        // the file changed.
        for (const char* refused : {firstSaved ? "" : "e1", secondSaved ? "" : "e2"}) {
            if (*refused == 0) continue;
            EXPECT_NE(ReadBytes(folder / refused).find("changed the file"), std::string::npos)
                << ReadBytes(folder / refused);
        }
    }
}

}  // namespace
}  // namespace roamlet
