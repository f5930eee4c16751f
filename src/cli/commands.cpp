/*
 * Dispatches the roamlet-cli command line. Leading "--" options are read first. The next argument
 * names a Command in the table built from ROAMLET_CLI_COMMANDS, and the remaining arguments are
 * checked against that command's counts before its Run is called. Every usage error exits with 2,
 * help and version exit with 0, and any other run returns the command's own code. The usage text
 * is built from the same table, so commands are listed in the order of that list.
 */
#include "cli/commands.h"

#include <algorithm>

#include "model/app_info.h"
#include "app/platform/system_paths.h"

namespace roamlet::cli {

namespace {

// Each listed command expands to its address, so the array holds every command in list order. The
// macro is undefined right after, so the name is free for other uses.
#define ROAMLET_COMMAND_ADDRESS(name) &name,
constexpr const Command* kCommands[] = {ROAMLET_CLI_COMMANDS(ROAMLET_COMMAND_ADDRESS)};
#undef ROAMLET_COMMAND_ADDRESS

void Usage(std::ostream& out) {
    out << "Usage: roamlet-cli [--data-folder DIR] COMMAND ARGUMENTS...\n\n"
           "Reads and writes Roamlet virtual tour files (.vtr). Questions that the editor would ask\n"
           "take their quiet answer; messages go to the standard error unless a command says otherwise.\n\n"
           "Options:\n"
           "  --data-folder DIR  the folder holding the Buttons pictures of new tours\n"
           "  --help             this text\n"
           "  --version          the version, and the data folder in use\n\n"
           "Commands:\n";
    for (const Command* command : kCommands) {
        out << "  " << command->Name << ' ' << command->Arguments << "\n      " << command->Help << "\n";
    }
}

const Command* Find(std::string_view name) {
    for (const Command* command : kCommands) {
        if (command->Name == name) return command;
    }
    return nullptr;
}

}  // namespace

std::span<const Command* const> Commands() {
    return kCommands;
}

void CommandUsage(std::ostream& out, const Command& command) {
    out << "Usage: roamlet-cli " << command.Name << ' ' << command.Arguments << "\n  " << command.Help << "\n";
}

int RunCli(const std::vector<std::string>& arguments, Context& context) {
    size_t next = 0;
    // Options are only taken before the command name; everything after the first argument not
    // starting with "--" belongs to the command. A "--data-folder" with no value after it falls
    // through to the unknown-option error.
    while (next < arguments.size() && arguments[next].starts_with("--")) {
        const std::string& option = arguments[next];
        if (option == "--help") {
            Usage(context.out);
            return 0;
        }
        if (option == "--version") {
            context.out << "roamlet-cli " << AppName(18) << "\nData folder: " << context.dataFolder << '\n';
            return 0;
        }
        if (option == "--data-folder" && next + 1 < arguments.size()) {
            context.dataFolder = TourPathFromSystem(arguments[next + 1]);
            next += 2;
            continue;
        }
        context.err << "roamlet-cli: unknown option " << option << "\n\n";
        Usage(context.err);
        return 2;
    }
    // Only options and no command prints the usage to the standard error and exits with 2.
    if (next == arguments.size()) {
        Usage(context.err);
        return 2;
    }
    if (arguments[next] == "help") {
        Usage(context.out);
        return 0;
    }
    const Command* command = Find(arguments[next]);
    if (!command) {
        context.err << "roamlet-cli: unknown command " << arguments[next] << "\n\n";
        Usage(context.err);
        return 2;
    }
    std::vector<std::string> rest(arguments.begin() + static_cast<std::ptrdiff_t>(next) + 1, arguments.end());
    // "--help" anywhere among the command's arguments prints its usage and exits with 0, even when
    // the argument count would be wrong.
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        CommandUsage(context.out, *command);
        return 0;
    }
    // The count is checked here, so a Run function may index its arguments up to MinArguments - 1
    // without checking.
    if (static_cast<int>(rest.size()) < command->MinArguments || static_cast<int>(rest.size()) > command->MaxArguments) {
        CommandUsage(context.err, *command);
        return 2;
    }
    return command->Run(rest, context);
}

}  // namespace roamlet::cli
