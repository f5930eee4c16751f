// roamlet-cli: tour files from the command line.
#include <iostream>
#include <new>

#include "app/platform/out_of_memory.h"
#include "app/platform/program_data.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
    roamlet::EndUncaughtAllocationFailures("roamlet-cli");
    try {
        // argv[0], the program name, is skipped.
        std::vector<std::string> arguments(argv + 1, argv + argc);
        roamlet::cli::Context context{std::cout, std::cerr, roamlet::DefaultProgramFolder()};
        return roamlet::cli::RunCli(arguments, context);
    } catch (const std::bad_alloc&) {
        // stdout is flushed first so that whatever was already printed comes before the
        // out-of-memory message on stderr. The exit status is 1.
        std::cout.flush();
        std::cerr << "roamlet-cli: " << roamlet::NotEnoughMemoryText << '\n';
        return 1;
    }
}
