// roamlet-cli preview, run as the user would run it, on the sample tour,
// with the preview folder in a runtime folder of the test's own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
using ::testing::StartsWith;
using test::RunCli;
using test::ShellQuote;

class CliPreview : public ::testing::Test {
protected:
    // Saves the caller's XDG_RUNTIME_DIR and points it at folder/run. setenv changes this
    // process's environment, which the child started for each run inherits.
    CliPreview() {
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        if (previous) savedRuntime_ = previous;
        hadRuntime_ = previous != nullptr;
        fs::create_directories(runtime);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    // Restores the variable, or removes it if it was unset, so later tests in the same process see
    // the environment as before.
    ~CliPreview() override {
        if (hadRuntime_)
            ::setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    // Previews the sample tour in place, without a copy; the remaining arguments follow the tour
    // path.
    static std::string Preview(const std::string& arguments) {
        return "preview " + ShellQuote(std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town/Harbour Town.vtr") + " " +
               arguments;
    }
    // The preview files left in the preview folder.
    int PreviewFilesLeft() const {
        int left = 0;
        // directory_iterator throws if runtime/roamlet does not exist, so each call also checks
        // that the command created that folder.
        for (const auto& entry : fs::directory_iterator(runtime + "/roamlet"))
            left += entry.path().filename().string().starts_with("Roamlet Preview ") ? 1 : 0;
        return left;
    }
    test::TempFolder folder;
    const std::string runtime = folder / "run";

private:
    std::string savedRuntime_;
    bool hadRuntime_ = false;
};

TEST_F(CliPreview, WritesThePageOfAKeyAndLeavesNoPreviewFile) {
    struct Case {
        std::string key;
        std::string title;
    };
    // Each key is paired with the page title it must produce; the titles come from the sample
    // tour.
    const Case cases[] = {
        {"D0", "Home Page"},        {"c01", "The Old Harbour"}, {"i01", "History of Harbour Town"},
        {"b01", "The Anchor Inn"},  {"Z00", "Places to stay"},  {"l", "Links"},
        {"/", "Site Map"},          {"D2", "Acknowledgements"}, {"D3", "Local information"},
    };
    const std::string page = folder / "page.htm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const test::CliResult r = RunCli(folder, Preview(ShellQuote(c.key) + " --output " + ShellQuote(page)));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        const std::string html = test::ReadBytes(page);
        EXPECT_THAT(html, StartsWith("<!DOCTYPE html>\r\n<HTML LANG=\"en\">\r\n"));
        EXPECT_THAT(html, HasSubstr("<TITLE>Harbour Town Virtual Tour - " + c.title + " (Preview)</TITLE>"));
        EXPECT_THAT(html, HasSubstr("PREVIEW PAGE"));
        // This is checked after every case, so each run must remove its own preview files.
        EXPECT_EQ(PreviewFilesLeft(), 0);
    }
}

TEST_F(CliPreview, WithoutOutputThePageGoesToTheStandardOutput) {
    const test::CliResult r = RunCli(folder, Preview("c01"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, StartsWith("<!DOCTYPE html>\r\n<HTML LANG=\"en\">\r\n"));
    EXPECT_THAT(r.out, HasSubstr("The Old Harbour (Preview)</TITLE>"));
    // Photographs are shown where they lie, links to other pages are disabled.
    EXPECT_THAT(r.out, HasSubstr(std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town/Photos/"));
    EXPECT_THAT(r.out, HasSubstr("alert('This link does not work in the preview page.')"));
    // No anchor linking to a location page may remain in the preview.
    EXPECT_THAT(r.out, Not(HasSubstr("HREF=\"location")));
}

TEST_F(CliPreview, AnEmptyPagePrintsTheMessageAndFails) {
    const std::string page = folder / "page.htm";
    // These keys match no filled page in the sample tour. Each must give status 1, only the
    // message on standard error and no page file.
    for (const char* key : {"i099", "b09", "X00", "S71"}) {
        SCOPED_TRACE(key);
        const test::CliResult r = RunCli(folder, Preview(std::string(key) + " --output " + ShellQuote(page)));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_THAT(r.err, HasSubstr("This page in your tour is currently empty."));
        EXPECT_FALSE(fs::exists(page));
    }
}

TEST_F(CliPreview, UsageErrorsAndHelp) {
    // Each of these exits 2: no key, --output with no file, an extra argument, and an option
    // preview does not take.
    for (const char* arguments : {"", "--output", "c01 extra", "c01 --web"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunCli(folder, Preview(arguments)).exitCode, 2);
    }
    // preview alone, with no tour, is also a usage error.
    EXPECT_EQ(RunCli(folder, "preview").exitCode, 2);
    const test::CliResult help = RunCli(folder, "--help");
    EXPECT_THAT(help.out, HasSubstr("  preview TOUR KEY [--output FILE]\n"));
    // A tour that does not exist is a failure of the run with status 1, not a usage error.
    const test::CliResult missing = RunCli(folder, "preview " + ShellQuote(folder / "none.vtr") + " D0");
    EXPECT_EQ(missing.exitCode, 1);
}

}  // namespace
}  // namespace roamlet
