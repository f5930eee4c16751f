// Every command ends an allocation failure with the program's message and
// exit status 1, never an abort; and a large Chromium bookmarks file is read
// without a copy of the whole file in memory. The commands run under a limit
// of their address space, which the sanitizers' own mappings do not fit in.
#include <gtest/gtest.h>

#include <string>

#include "support/cli_runner.h"
#include "support/temp_folder.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ROAMLET_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define ROAMLET_SANITIZED 1
#endif
#endif

namespace roamlet {
namespace {

using test::CliResult;
using test::ReadBytes;
using test::ShellQuote;
using test::TempFolder;
using test::WriteBytes;

// roamlet-cli with `arguments`, its address space limited to what
// "--version" needs plus `extraMegabytes`.
CliResult RunCliWithin(const TempFolder& folder, int extraMegabytes, const std::string& arguments) {
    // What the program needs before it does anything: its libraries' mappings.
    static const int baseline = [&] {
        for (int megabytes = 16; megabytes < 4096; megabytes += 8) {
            const std::string command = "ulimit -v " + std::to_string(megabytes * 1024) + " && exec " +
                                        ShellQuote(ROAMLET_CLI) + " --version >/dev/null 2>&1";
            if (std::system(("sh -c " + ShellQuote(command)).c_str()) == 0) return megabytes;
        }
        return 0;
    }();
    const std::string out = folder / "stdout.txt";
    const std::string err = folder / "stderr.txt";
    const std::string command = "ulimit -v " + std::to_string((baseline + extraMegabytes) * 1024) + " && exec " +
                                ShellQuote(ROAMLET_CLI) + " " + arguments + " >" + ShellQuote(out) + " 2>" +
                                ShellQuote(err) + " </dev/null";
    const int status = std::system(("sh -c " + ShellQuote(command)).c_str());
    CliResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadBytes(out);
    r.err = ReadBytes(err);
    return r;
}

class CliMemory : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef ROAMLET_SANITIZED
        GTEST_SKIP() << "the sanitizers' mappings do not fit under a limit of the address space";
#endif
    }
};

// A tour far larger than the memory left: reading it fails, whatever the
// command.
TEST_F(CliMemory, EveryCommandEndsAnAllocationFailureWithTheMessage) {
    TempFolder folder;
    const std::string tour = folder / "large.vtr";
    std::string text = ReadBytes(std::string(ROAMLET_TOURFILE_DATA_DIR) + "/rich_tour.vtr");
    text.insert(text.rfind("</TOUR>"), std::string(48 << 20, '\n'));
    WriteBytes(tour, text);
    const std::string quoted = ShellQuote(tour);
    for (const std::string& command : {"check " + quoted, "stats " + quoted, "find " + quoted + " harbour",
                                       "compile " + quoted + " --output " + ShellQuote(folder / "site"),
                                       "replace " + quoted + " harbour port", "resave " + quoted}) {
        SCOPED_TRACE(command);
        const CliResult r = RunCliWithin(folder, 24, command);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("not enough memory"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("terminate called"), std::string::npos) << r.err;
    }
}

// 60 MB of Chromium bookmarks, mostly the browser's own data about each,
// take a little more than the bookmarks kept.
TEST_F(CliMemory, ALargeChromiumFileIsReadAsAStream) {
    TempFolder folder;
    std::string json = R"({"roots": {"bookmark_bar": {"type": "folder", "name": "Bar", "children": [)";
    const std::string meta = std::string(R"("meta_info": {"power_bookmark_meta": ")") + std::string(6000, 'm') + "\"}";
    for (int i = 0; i < 10000; ++i) {
        if (i > 0) json += ",";
        json += R"({"type": "url", "name": "Pier )" + std::to_string(i) + R"(", "url": "http://p.example/", )" +
                meta + "}";
    }
    json += "]}}}";
    WriteBytes(folder / "Bookmarks", json);
    WriteBytes(folder / "tour.vtr", ReadBytes(std::string(ROAMLET_TOURFILE_DATA_DIR) + "/new_tour.vtr"));
    const CliResult r = RunCliWithin(folder, 64,
                                     "import-links " + ShellQuote(folder / "tour.vtr") + " " +
                                         ShellQuote(folder / "Bookmarks") + " --dry-run");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("999 links to import (not saved)."), std::string::npos) << r.err;
}

}  // namespace
}  // namespace roamlet
