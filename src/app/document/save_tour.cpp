#include "app/document/save_tour.h"

#include <exception>
#include <future>
#include <system_error>

#include "model/app_info.h"
#include "app/platform/file_io.h"
#include "app/platform/file_kinds.h"
#include "app/platform/file_stamp.h"
#include "app/platform/recent_files.h"
#include "app/platform/system_paths.h"
#include "app/queries/tour_references.h"
#include "app/document/tour_session.h"
#include "model/tour_settings.h"
#include "model/values.h"
#include "tourfile/tour_writer.h"

namespace roamlet {

namespace {

constexpr const char* kSaveTitle = "Save Tour";

enum class SaveOverAnswer { SaveOver, SaveOverChanges, ChooseName, Cancel };

// Whether the tour's file may be saved over, found on a second thread
// (reading and hashing a large file takes a while) or, without one, when
// asked for.
std::future<SaveOver> CheckInBackground(const Session& session, CheckedFile& checked) {
    const Tour& tour = session.tour();
    const FileStamp* read = session.tourFile.Path == tour.TourPath ? &session.tourFile : nullptr;
    auto check = [path = SystemPath(tour.TourPath), read, &checked] { return CheckSaveOver(path, read, &checked); };
    try {
        return std::async(std::launch::async, check);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, check);
    }
}

// Asks what to do when the tour's file may not be saved over. The quiet
// answer (the command-line tool's) is always Cancel.
SaveOverAnswer AskBeforeSavingOver(Session& session, SaveOver check) {
    const Tour& tour = session.tour();
    switch (check) {
        case SaveOver::Allowed: return SaveOverAnswer::SaveOver;
        case SaveOver::ReadOnly:
            return session.ui.ShowMessage("The tour was not saved: the file " + tour.TourPath +
                                              " is read-only.\r\n\r\nDo you want to save the tour as another file?",
                                          MbOkCancel | MbExclamation, kSaveTitle, false, AnswerOk,
                                          AnswerCancel) == AnswerOk
                       ? SaveOverAnswer::ChooseName
                       : SaveOverAnswer::Cancel;
        case SaveOver::Changed: break;
    }
    switch (session.ui.ShowMessage(
        "The tour was not saved: another program has changed the file " + tour.TourPath +
            " since it was opened here.\r\n\r\n"
            "Yes: save the tour as another file.\r\n"
            "No: save over the file, losing the other program's changes.\r\n"
            "Cancel: leave the file as it is.",
        MbYesNoCancel | MbExclamation | MbDefaultButton3, kSaveTitle, false, AnswerYes, AnswerCancel)) {
        case AnswerYes: return SaveOverAnswer::ChooseName;
        case AnswerNo: return SaveOverAnswer::SaveOverChanges;
        default: return SaveOverAnswer::Cancel;
    }
}

}  // namespace

bool SaveTour(Session& session, bool saveAs, const CommitFunction& commitPendingEdits) {
    const Tour& tour = session.tour();
    if (commitPendingEdits && !commitPendingEdits()) return false;

    bool chooseName = saveAs || tour.TourPath.empty();
    bool overChanges = false;
    CheckedFile checked;
    std::string text, buildError;
    bool built = false;
    auto build = [&] {
        try {
            text = BuildTourText(tour);
            built = true;
        } catch (const std::exception& error) {
            buildError = error.what();
        }
    };
    if (!chooseName) {
        // The text is built while the file is checked.
        std::future<SaveOver> check = CheckInBackground(session, checked);
        build();
        switch (AskBeforeSavingOver(session, check.get())) {
            case SaveOverAnswer::SaveOver: break;
            case SaveOverAnswer::SaveOverChanges: overChanges = true; break;
            case SaveOverAnswer::ChooseName: chooseName = true; break;
            case SaveOverAnswer::Cancel: return false;
        }
    }
    if (chooseName) {
        // A new name may change the tour's references: the text is built anew.
        built = false;
        buildError.clear();
        std::string path = ChooseFile(session.ui, true, FileTour, {}, tour.TourPath, true);
        if (path.empty()) return false;
        path = FullTourPath(path);
        if (path != tour.TourPath) {
            // Every reference keeps naming the same file from the new folder.
            if (FolderOf(path) != FolderOf(tour.TourPath)) RebaseTourReferences(session, tour.TourPath, path);
            session.document.SetTourPath(path);
            AddRecentFile(session.recent, path, &session.store);
            session.window.RecentFilesChanged();
        }
    }

    session.ui.SetBusy(Busy, "Saving tour...");
    if (!built && buildError.empty()) build();
    if (!built) {
        session.ui.ShowMessage(
            "Sorry, your tour could not be saved, due to the following error:\r\n\r\n" + buildError,
            MbExclamation, AppTitle, false, 0, AnswerOk);
        return false;
    }
    // The check is made again while the file is locked: another save may
    // have come between the question and now.
    FileStamp written;
    WriteOptions options;
    options.keepBackup = true;
    options.guard = true;
    options.expected = !overChanges && session.tourFile.Path == tour.TourPath ? &session.tourFile : nullptr;
    // Unless the file was changed since that check (which a new name or
    // another program's save would show), it is not read a second time.
    options.unchanged = &checked;
    options.written = &written;
    if (!WriteTextFile(session.ui, tour.TourPath, text, options)) {
        session.ui.SetBusy(NotBusy);
        return false;
    }
    written.Path = tour.TourPath;
    session.tourFile = std::move(written);
    session.document.SetFileFormatVersion(AppMajor);
    UpdateCaption(session);
    session.ui.SetBusy(NotBusy);
    return true;
}

}  // namespace roamlet
