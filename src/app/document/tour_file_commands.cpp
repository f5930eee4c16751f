/*
 * Carries out the file list's commands on one picture or sound reference, and every change goes
 * through ReplaceFileThroughout. That function scopes the edit to what FileReferenceScope finds
 * and makes ReplaceFileReference one document step, showing any thrown error instead. ChangeFile
 * asks in a loop until CheckReference accepts an answer. RemoveFileFromTour writes an empty
 * reference, then may delete the local file. RenameFileInTour rewrites references only, never the
 * disk.
 */
#include "app/document/tour_file_commands.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "app/platform/destructive_questions.h"
#include "app/platform/file_io.h"
#include "app/queries/references.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "model/values.h"

namespace roamlet {

namespace {

// A changed file may be of any size: the author chose it on purpose.
constexpr FileRules ChangedPictureRules{"GIF|JPEG|JPG", "GIF or JPEG", 0};
constexpr FileRules ChangedSoundRules{"WAV|AU|MID|MIDI", "WAV, AU or MIDI", 0};

void ReportError(Session& session, const std::string& description) {
    session.ui.ShowMessage("Error:\r\n\r\n" + description, MbExclamation);
}

// `name` in the folder of `reference`, written with the same separator.
std::string InSameFolder(const std::string& reference, const std::string& name) {
    // The last slash or backslash decides the folder: "pics\\a.gif" and "b.gif" give
    // "pics\\b.gif", while a reference without one gives the bare name.
    const size_t separator = reference.find_last_of("/\\");
    return separator == std::string::npos ? name : reference.substr(0, separator + 1) + name;
}

}  // namespace

bool ReplaceFileThroughout(Session& session, MediaKind kind, const std::string& reference,
                           const std::string& newReference, const std::string& stepName) {
    if (reference.empty()) return false;
    try {
        const EditScope scope = FileReferenceScope(session.tour(), kind, reference);
        return session.document.Edit(stepName, scope, [&](Tour& tour, ItemMoves&) {
            ReplaceFileReference(tour, kind, reference, newReference);
        });
    } catch (const std::exception& failure) {
        ReportError(session, failure.what());
        return false;
    }
}

std::string ChangeFile(Session& session, MediaKind kind, const std::string& reference) {
    const FileRules& rules = kind == MediaKind::Pictures ? ChangedPictureRules : ChangedSoundRules;
    const std::string prompt = "Enter the file name or web address with which you would like to replace " +
                               FileNameOf(reference) + ":";
    // `proposed` keeps the last answer, so a refused entry comes back in the box to be corrected
    // rather than the old reference.
    std::string proposed = reference;
    for (;;) {
        const auto answer = session.ui.host().InputBox(prompt, "Change File", proposed);
        if (!answer || answer->empty()) return {};
        proposed = *answer;
        std::string newReference = *answer;
        // An answer holding any separator, web addresses included, is kept as typed.
        if (newReference.find_first_of("/\\") == std::string::npos)
            newReference = InSameFolder(reference, newReference);
        int linkType = 0;
        if (!CheckReference(session.ui, newReference, RefWarn, RefMedia, linkType, rules,
                            FolderOf(session.tour().TourPath)))
            continue;
        session.ui.SetBusy(Busy, "Changing file...");
        const bool changed = ReplaceFileThroughout(session, kind, reference, newReference, "Change file");
        session.ui.SetBusy(NotBusy);
        return changed ? newReference : std::string();
    }
}

bool RemoveFileFromTour(Session& session, MediaKind kind, const std::string& reference) {
    if (session.ui.ShowMessage("Do you want to remove the file " + reference + " from the tour?",
                               MbYesNo | MbQuestion | MbDestructive, "Remove file") != AnswerYes)
        return false;
    // A change that fails or alters nothing stops here, before any question about the disk.
    if (!ReplaceFileThroughout(session, kind, reference, {}, "Remove file from tour")) return false;

    // Only a file on this machine can be deleted.
    const std::string path = ResolveReference(session.tour().TourPath, reference);
    // FileExists gives "" for a missing path, a folder, a path of two characters or fewer, or one
    // with wildcards; the references are already gone, so this still counts as removed.
    if (FileExists(path).empty()) return true;
    if (session.ui.ShowMessage("The file " + reference + " has been removed from your tour.\r\n"
                               "Do you want to delete the original file?",
                               MbYesNo | MbQuestion | MbDestructive, "Remove file from tour") != AnswerYes)
        return true;
    std::error_code error;
    // The error_code form does not throw: a failed delete is shown, but the result stays true
    // because the tour itself was changed.
    std::filesystem::remove(SystemPath(path), error);
    if (error) ReportError(session, error.message());
    return true;
}

std::string RenameFileInTour(Session& session, MediaKind kind, const std::string& reference,
                             const std::string& newName) {
    const std::string name = Trim(newName);
    // An empty name or the current file name changes nothing; for "snd/a.wav", " b.wav " trims to
    // "b.wav" and gives "snd/b.wav".
    if (name.empty() || name == FileNameOf(reference)) return {};
    const std::string newReference = InSameFolder(reference, name);
    return ReplaceFileThroughout(session, kind, reference, newReference, "Rename file") ? newReference : std::string();
}

}  // namespace roamlet
