// What the editors' fields share: the session (tour, messages, settings),
// the sound player, the printer and the print dialog. An editor makes one
// and hands it to each of its fields; tests put a PDF printer and a
// scripted print dialog into it.
#pragma once

#include <string>

#include "ui/fields/printing.h"

namespace roamlet {

struct Session;
class SoundPlayer;

struct FieldServices {
    explicit FieldServices(Session& session, SoundPlayer* sound = nullptr) : session(session), sound(sound) {}

    Session& session;
    // The window's player; a field makes its own when this is null.
    SoundPlayer* sound;
    PrintSetup printing;
};

// The folder relative references of the tour are taken from.
std::string TourFolder(const Session& session);
// A reference as a path on this machine (relative to the tour's folder).
std::string ReferenceOnDisk(const Session& session, const std::string& reference);

// The warning of a failing file, clipboard or printer operation:
// "The following error occurred:", a blank line and the description.
void ReportFieldFailure(Session& session, const std::string& description);

}  // namespace roamlet
