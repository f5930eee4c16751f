// Opening a tour file: the questions before, the reading, and the one
// message after it that sums up what the load found.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/session.h"

namespace roamlet {

// Saves the current tour when the save-changes question is answered Yes;
// empty to save through SaveTour with nothing to commit.
using SaveFunction = std::function<bool()>;

// Opens the tour at `path` (asking for one when it is empty). True when a
// tour was loaded.
bool OpenTour(Session& session, std::string path, const SaveFunction& save = {});

struct LoadMessage {
    std::string Text;
    int Style = 0;
};

// The message shown after a load: a later or earlier file format, or the
// report of what was repaired; nullopt when there is nothing to tell.
std::optional<LoadMessage> LoadMessageFor(const Tour& tour);

// The report's lines for its raised bits, in the order of the bits.
std::string LoadReportLines(unsigned report);

}  // namespace roamlet
