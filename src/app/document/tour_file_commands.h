// The file list's commands on one picture or sound file of the tour:
// change it for another file, rename it, remove it from the tour. Each
// change is one step of the document, whatever number of places it
// touches; the questions and messages go through the session.
#pragma once

#include <string>

#include "app/queries/tour_files_in_use.h"

namespace roamlet {

struct Session;

// Every place that names `reference` names `newReference` instead ("":
// none), as one step called `stepName`. False when nothing changed or the
// change failed ("Error:" and the description shown).
bool ReplaceFileThroughout(Session& session, MediaKind kind, const std::string& reference,
                           const std::string& newReference, const std::string& stepName);

// "Change file...": asks for the new file or address (a bare name is taken
// from the old file's folder), checks it, asking again while it is
// refused, then changes every place. The new reference, or "" when the
// user gave up or nothing changed.
std::string ChangeFile(Session& session, MediaKind kind, const std::string& reference);

// "Remove file from tour": asks, removes every reference to the file, then
// offers to delete a local file from the disk. False when not removed.
bool RemoveFileFromTour(Session& session, MediaKind kind, const std::string& reference);

// A new name for the file in the same folder: the references change, the
// file on the disk keeps its name. The new reference, or "" when nothing
// changed.
std::string RenameFileInTour(Session& session, MediaKind kind, const std::string& reference, const std::string& newName);

}  // namespace roamlet
