// What every tour command works in: a session with the console host, a
// settings store that lives only for the run and the program's data folder.
#pragma once

#include <ostream>

#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "cli/commands.h"
#include "cli/console_host.h"

namespace roamlet::cli {

struct CliSession {
    CliSession(std::ostream& messages, const Context& context) : host(messages) {
        session.programFolder = context.dataFolder;
    }

    ConsoleHost host;
    MemorySettingsStore store;
    Session session{host, store};
};

}  // namespace roamlet::cli
