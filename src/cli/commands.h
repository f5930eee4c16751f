// The commands of roamlet-cli. Each command lives in a file of its own that
// defines its Command; adding a command is that file plus one line in the
// list below.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace roamlet::cli {

struct Context {
    std::ostream& out;
    std::ostream& err;
    // The program's data folder (the one holding "Buttons"), named as the
    // tour names files (see TourPathFromSystem).
    std::string dataFolder;
};

struct Command {
    std::string_view Name;
    std::string_view Arguments;   // "FILE", "IN [OUT]"
    std::string_view Help;        // one paragraph
    int MinArguments;
    int MaxArguments;
    // The exit code: 0 success, 1 failure.
    int (*Run)(const std::vector<std::string>& arguments, Context& context);
};

// The list of commands, one line each.
#define ROAMLET_CLI_COMMANDS(X) \
    X(NewCommand)               \
    X(CheckCommand)             \
    X(PreviewCommand)           \
    X(ResaveCommand)            \
    X(CompileCommand)           \
    X(AnalyseCommand)           \
    X(StatsCommand)             \
    X(FindCommand)              \
    X(ReplaceCommand)           \
    X(NavigationCommand)        \
    X(ImportPhotosCommand)      \
    X(Scenes360Command)         \
    X(ImportLinksCommand)       \
    X(CollectCommand)           \
    X(RelinkCommand)            \
    X(ExportCommand)            \
    X(UnpackCommand)

#define ROAMLET_DECLARE_COMMAND(name) extern const Command name;
ROAMLET_CLI_COMMANDS(ROAMLET_DECLARE_COMMAND)
#undef ROAMLET_DECLARE_COMMAND

std::span<const Command* const> Commands();

// The command's usage line and its help paragraph.
void CommandUsage(std::ostream& out, const Command& command);

// Runs the tool on its arguments (without the program name).
int RunCli(const std::vector<std::string>& arguments, Context& context);

}  // namespace roamlet::cli
