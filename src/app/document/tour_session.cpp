// New, resetting a tour and setting up the main window for it.
#include "app/document/tour_session.h"

#include "model/app_info.h"
#include "app/platform/file_stamp.h"
#include "app/document/item_commands.h"
#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "model/tour_settings.h"
#include "model/values.h"

namespace roamlet {

// The four state fields are copied from the session's tour, then ResetTourValues fills in the
// new-tour values using the program folder.
Tour NewTour(const Session& session) {
    Tour tour;
    tour.TourPath = session.tour().TourPath;
    tour.TourOpen = session.tour().TourOpen;
    tour.FileFormatVersion = session.tour().FileFormatVersion;
    tour.TourModified = session.tour().TourModified;
    ResetTourValues(tour, session.programFolder);
    return tour;
}

void ForgetTourInWindow(Session& session) {
    session.ui.SetDefaultStatusText("");
    session.window.ResetTourState();
}

void ResetTour(Session& session) {
    session.document.Reset(NewTour(session));
    ForgetTourInWindow(session);
}

void StartBlankTour(Session& session) {
    Tour tour = NewTour(session);
    tour.Settings.PhonePages = true;
    session.document.Reset(std::move(tour));
    ForgetTourInWindow(session);
    SetUpTourWindow(session);
}

// Declining or failing the save prompt returns false and leaves the current tour as it is.
bool StartNewTour(Session& session, const std::function<bool()>& save) {
    if (!SaveChangesPrompt(session, "", save)) return false;
    // Cleared first because NewTour copies the session tour's path; otherwise the blank tour would
    // carry the old file's name.
    session.document.SetTourPath({});
    StartBlankTour(session);
    session.window.ShowTourDetails();
    return true;
}

void SetUpTourWindow(Session& session) {
    session.document.CompleteLoadedTour(AddMissingLevel);
    session.document.SetTourOpen(true);
    session.window.SetUpTour();
    UpdateCaption(session);
    session.ui.SetBusy(NotBusy);
}

// An unmodified tour goes on without asking. Yes goes on only if `save` is set and succeeds, No
// goes on, and anything else stops. With actionWords "closing", the prompt reads "Do you want to
// save changes to your tour before closing?"
bool SaveChangesPrompt(Session& session, const std::string& actionWords, const std::function<bool()>& save) {
    if (!session.tour().TourModified) return true;
    std::string prompt = "Do you want to save changes to your tour";
    if (!actionWords.empty()) prompt += " before " + actionWords;
    prompt += "?";
    switch (session.ui.ShowMessage(prompt, MbYesNoCancel | MbQuestion, {}, false, AnswerNo, AnswerCancel)) {
        case AnswerYes: return save && save();
        case AnswerNo: return true;
        default: return false;
    }
}

void UpdateCaption(Session& session) {
    const Tour& tour = session.tour();
    // The window is told only when AddRecentFile reports a change, and an untitled tour adds
    // nothing.
    if (!tour.TourPath.empty() && AddRecentFile(session.recent, tour.TourPath, &session.store))
        session.window.RecentFilesChanged();
    session.document.MarkSaved();
    session.window.SetCaption(CaptionText(tour, !tour.TourPath.empty() && IsReadOnlyFile(SystemPath(tour.TourPath))));
}

// A closed tour gives AppTitle alone, and an open untitled one gives AppTitle + " - Untitled"; "
// (read-only)" follows when readOnly is set.
std::string CaptionText(const Tour& tour, bool readOnly) {
    std::string caption = AppTitle;
    if (!tour.TourOpen) return caption;
    caption += " - " + (tour.TourPath.empty() ? std::string("Untitled") : FileNameOf(tour.TourPath));
    if (readOnly) caption += " (read-only)";
    return caption;
}

}  // namespace roamlet
