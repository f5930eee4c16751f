/*
 * Saves the session's tour to its file. It first commits pending edits, then asks for a path when
 * saving as or when the tour has none, builds the file text, writes it keeping a backup, and
 * finally sets the format version and refreshes the caption. It returns false and writes nothing
 * when the edits can't be committed, the file chooser is cancelled, building the text throws, or
 * the write fails.
 */
#include "tourfile/save_tour.h"

#include <exception>

#include "app/app_info.h"
#include "app/file_io.h"
#include "app/file_kinds.h"
#include "app/recent_files.h"
#include "app/tour_session.h"
#include "model/tour_settings.h"
#include "tourfile/tour_writer.h"

namespace roamlet {

bool SaveTour(Session& session, bool saveAs, const CommitFunction& commitPendingEdits) {
    const Tour& tour = session.tour();
    // A null commit function is skipped. One that returns false stops the save before any path is
    // chosen or any text is built.
    if (commitPendingEdits && !commitPendingEdits()) return false;

    if (saveAs || tour.TourPath.empty()) {
        std::string path = ChooseFile(session.ui, true, FileTour, {}, tour.TourPath, true);
        if (path.empty()) return false;
        // The new path goes into the document before anything is written, so a later failed write
        // leaves the tour holding the chosen path. The recent-file list changes only when the path
        // actually differs.
        if (path != tour.TourPath) {
            session.document.SetTourPath(path);
            AddRecentFile(session.recent, path, &session.store);
            session.window.RecentFilesChanged();
        }
    }

    session.ui.SetBusy(Busy, "Saving tour...");
    std::string text;
    try {
        // BuildTourText may throw. Its message is shown to the user and the save stops with false.
        text = BuildTourText(tour);
    } catch (const std::exception& error) {
        session.ui.ShowMessage(
            std::string("Sorry, your tour could not be saved, due to the following error:\r\n\r\n") + error.what(),
            MbExclamation, AppTitle, false, 0, AnswerOk);
        return false;
    }
    WriteOptions options;
    // The write keeps a backup of the previous file.
    options.keepBackup = true;
    if (!WriteTextFile(session.ui, tour.TourPath, text, options)) {
        session.ui.SetBusy(NotBusy);
        return false;
    }
    // Only a successful write reaches this point, so the format version and the caption change
    // only when the file on disk holds the new text.
    session.document.SetFileFormatVersion(AppMajor);
    UpdateCaption(session);
    session.ui.SetBusy(NotBusy);
    return true;
}

}  // namespace roamlet
