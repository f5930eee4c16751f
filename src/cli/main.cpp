// roamlet-cli: tour files from the command line.
#include <iostream>

#include "app/program_data.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    roamlet::cli::Context context{std::cout, std::cerr, roamlet::DefaultProgramFolder()};
    return roamlet::cli::RunCli(arguments, context);
}
