// New, resetting a tour and setting up the main window for it.
#include "app/tour_session.h"

#include "app/app_info.h"
#include "app/item_commands.h"
#include "app/session.h"
#include "model/tour_settings.h"
#include "model/values.h"

namespace roamlet {

// Resets the tour's values (passing the program folder), then clears the default status text and
// the window's tour state. TourPath is not touched here; StartNewTour clears it itself.
void ResetTour(Session& session) {
    ResetTourValues(session.tour, session.programFolder);
    session.ui.SetDefaultStatusText("");
    session.window.ResetTourState();
}

bool StartNewTour(Session& session, const std::function<bool()>& save) {
    // If the prompt is cancelled or the save fails, the open tour is left as it is.
    if (!SaveChangesPrompt(session, "", save)) return false;
    session.tour.TourPath.clear();
    ResetTour(session);
    SetUpTourWindow(session);
    session.window.ShowTourDetails();
    return true;
}

void SetUpTourWindow(Session& session) {
    Tour& tour = session.tour;
    // A tour without levels gets one named "Ground Level", and its load report is flagged as
    // incomplete.
    if (tour.LevelCount() == 0) {
        AddItem(session, "V", "Ground Level", AddFromFile);
        tour.LoadReport |= ReportIncomplete;
    }
    tour.TourOpen = true;
    session.window.SetUpTour();
    UpdateCaption(session);
    session.ui.SetBusy(NotBusy);
}

bool SaveChangesPrompt(Session& session, const std::string& actionWords, const std::function<bool()>& save) {
    // An unmodified tour goes ahead without asking.
    if (!session.tour.TourModified) return true;
    std::string prompt = "Do you want to save changes to your tour";
    // For example, "closing" gives "Do you want to save changes to your tour before closing?".
    if (!actionWords.empty()) prompt += " before " + actionWords;
    prompt += "?";
    switch (session.ui.ShowMessage(prompt, MbYesNoCancel | MbQuestion, {}, false, AnswerNo, AnswerCancel)) {
        // Yes counts only when a save callback was given and it succeeded. Cancel, or any other
        // answer, stops the action.
        case AnswerYes: return save && save();
        case AnswerNo: return true;
        default: return false;
    }
}

void UpdateCaption(Session& session) {
    Tour& tour = session.tour;
    if (!tour.TourPath.empty() && AddRecentFile(session.recent, tour.TourPath, &session.store))
        session.window.RecentFilesChanged();
    // Setting the caption also clears TourModified, so SaveChangesPrompt will not ask again until
    // the tour is next modified.
    tour.TourModified = false;
    session.window.SetCaption(CaptionText(tour));
}

std::string CaptionText(const Tour& tour) {
    std::string caption = AppTitle;
    // A saved tour gives AppTitle, " - " and its file name; an open unsaved tour gives " -
    // Untitled"; with no tour open the caption is just AppTitle.
    if (tour.TourOpen) caption += " - " + (tour.TourPath.empty() ? std::string("Untitled") : FileNameOf(tour.TourPath));
    return caption;
}

}  // namespace roamlet
