/*
 * Loading reads a file's text through ReadTour into a fresh tour built from the session's state,
 * and on success replaces the session's document, resets the window and shows at most one message
 * from LoadMessageFor. OpenTour first either asks to revert when that same file is already open or
 * offers to save the current changes. A refusal at any question, a failed read or text that holds
 * no tour ends it with false, before the open tour is replaced. LoadReportLines turns the load
 * report's raised bits into text lines.
 */
#include "app/document/open_tour.h"

#include "model/app_info.h"
#include "app/platform/destructive_questions.h"
#include "app/platform/file_io.h"
#include "app/platform/file_kinds.h"
#include "app/platform/system_paths.h"
#include "app/document/tour_session.h"
#include "model/tour_settings.h"
#include "model/values.h"
#include "app/document/save_tour.h"
#include "tourfile/tour_reader.h"

namespace roamlet {

namespace {

constexpr const char* kLoadTitle = "Load Tour";

struct ReportLine {
    unsigned Bit;
    const char* Text;
};

// The order of this table is the order of the lines in the report; each entry pairs one report bit
// with its line, which begins with " - ".
constexpr ReportLine kReportLines[] = {
    {ReportUnrecognised, " - Tour contains unrecognized elemenets."},
    {ReportForbidden, " - Some items contain forbidden characters."},
    {ReportTooLong, " - Some items are too long."},
    {ReportOutOfRange, " - Some values are outside the permitted range."},
    {ReportWrongType, " - Some values are of the wrong type."},
    {ReportIncomplete, " - Tour is incomplete."},
};

}  // namespace

// The text is read into the tour NewTour makes for the session, through the two-argument ReadTour.
std::optional<Tour> ReadTour(Session& session, std::string text) { return ReadTour(std::move(text), NewTour(session)); }

bool ReadTourText(Session& session, std::string text) {
    std::optional<Tour> tour = ReadTour(session, std::move(text));
    if (!tour) return false;
    // The window lets go of the open tour before the document is replaced.
    ForgetTourInWindow(session);
    session.document.Reset(std::move(*tour));
    return true;
}

std::string LoadReportLines(unsigned report) {
    std::string lines;
    for (const ReportLine& line : kReportLines) {
        // Each raised bit adds a line break and then its line: a report with ReportForbidden and
        // ReportIncomplete gives "\r\n - Some items contain forbidden characters.\r\n - Tour is
        // incomplete.", and a report of 0 gives an empty string.
        if (report & line.Bit) {
            lines += "\r\n";
            lines += line.Text;
        }
    }
    return lines;
}

std::optional<LoadMessage> LoadMessageFor(const Tour& tour) {
    const std::string title = AppTitle;
    // A later format is checked first; a format different in either direction returns before the
    // report is read, so the repair report is shown only when the format matches AppMajor.
    if (AppMajor < tour.FileFormatVersion) {
        return LoadMessage{"This tour was created using a later version of " + title +
                               ".\r\nSome aspects of it may therefore not be loaded properly.",
                           MbExclamation};
    }
    if (tour.FileFormatVersion < AppMajor) {
        return LoadMessage{"This tour was created using an earlier version of " + title +
                               ".\r\nWhen saved it will be in a newer format.",
                           MbInformation};
    }
    std::string lines = LoadReportLines(tour.LoadReport);
    if (lines.empty()) return std::nullopt;
    return LoadMessage{"The following issue(s) arose while loading this tour..." + lines +
                           "\r\n\r\nAs a result, the tour may be loaded incorrectly.",
                       MbExclamation};
}

bool OpenTour(Session& session, std::string path, const SaveFunction& save) {
    const Tour& tour = session.tour();
    // An empty path opens the file chooser; when that is cancelled the path stays empty and
    // nothing is opened.
    if (path.empty()) path = ChooseFile(session.ui, false, FileTour, {}, {}, true);
    if (path.empty()) return false;
    // The tour keeps its full path, for the recent files and to be found
    // again from any working folder.
    const std::string fullPath = FullTourPath(path);

    // The paths are compared without regard to case, and only when the open tour has a path at
    // all.
    if (!tour.TourPath.empty() && EqualsNoCase(fullPath, tour.TourPath)) {
        int answer = session.ui.ShowMessage(
            "This virtual tour is already open.\r\nDo you want to revert to the saved copy?", MbQuestion | MbYesNo | MbDestructive,
            "Open Tour", false, AnswerYes, AnswerNo);
        // Only No keeps the open tour; any other answer goes on to reload the file.
        if (answer == AnswerNo) return false;
    } else {
        // With no save function from the caller, a Yes to the save question saves through
        // SaveTour(session, false); a false from SaveChangesPrompt stops the open.
        SaveFunction saveCurrent = save ? save : [&session] { return SaveTour(session, false); };
        if (!SaveChangesPrompt(session, "loading another", saveCurrent)) return false;
    }

    std::string text;
    FileStamp stamp;
    // A file that cannot be read ends the open before the busy state is set.
    if (!ReadTextFile(session.ui, path, text, stamp)) return false;
    session.ui.SetBusy(Busy, "Loading tour...");
    std::optional<Tour> loaded = ReadTour(session, std::move(text));
    // Text that holds no tour is reported, and the open tour is kept as it was.
    if (!loaded) {
        session.ui.ShowMessage("The specified file does not contain a valid virtual tour.", MbExclamation,
                               kLoadTitle, false, 0, AnswerOk);
        return false;
    }
    // The tour read takes the place of the open one, with an empty history.
    ForgetTourInWindow(session);
    // The tour and the file stamp both take the full path, so session.tourFile names the same file
    // as the tour.
    loaded->TourPath = fullPath;
    stamp.Path = fullPath;
    session.document.Reset(std::move(*loaded));
    session.tourFile = std::move(stamp);
    // The caption and the tour window are set up only after the document holds the new tour.
    UpdateCaption(session);
    SetUpTourWindow(session);
    if (std::optional<LoadMessage> message = LoadMessageFor(tour)) {
        session.ui.ShowMessage(message->Text, message->Style, kLoadTitle, false, 0, AnswerNone);
    }
    return true;
}

}  // namespace roamlet
