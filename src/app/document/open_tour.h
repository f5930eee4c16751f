// Opening a tour file: the questions before, the reading, and the one
// message after it that sums up what the load found.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/document/session.h"

namespace roamlet {

// Saves the current tour when the save-changes question is answered Yes;
// empty to save through SaveTour with nothing to commit.
using SaveFunction = std::function<bool()>;

// The tour file's text read into a new tour with the session's state (see
// NewTour); none when the text holds no tour. Shows nothing.
std::optional<Tour> ReadTour(Session& session, std::string text);

// ReadTour, and the tour read becomes the session's document (with an
// empty edit history); false, leaving the tour untouched, when the text
// holds no tour.
bool ReadTourText(Session& session, std::string text);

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
