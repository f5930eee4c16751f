// Runs the built roamlet-cli (ROAMLET_CLI) as a user would, with its output
// captured in files of a temporary folder.
//
//   test::CliResult r = test::RunCli(folder, "compile " + test::ShellQuote(path));
//   EXPECT_EQ(r.exitCode, 0) << r.err;
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_folder.h"

namespace roamlet::test {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline CliResult RunCli(const TempFolder& folder, const std::string& arguments) {
    const std::string out = folder / "stdout.txt";
    const std::string err = folder / "stderr.txt";
    const std::string command =
        ShellQuote(ROAMLET_CLI) + " " + arguments + " >" + ShellQuote(out) + " 2>" + ShellQuote(err) + " </dev/null";
    const int status = std::system(command.c_str());
    CliResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadBytes(out);
    r.err = ReadBytes(err);
    return r;
}

}  // namespace roamlet::test
