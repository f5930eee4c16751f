/*
 * Wraps the archive writer and unpacker with the file and folder dialogs, marks the session busy
 * for the length of each, and reports problems and outcomes through the session's message box.
 * Export needs a saved tour, because the archive's name is proposed from the tour's path.
 * Unpacking returns the tour file found so the caller can open it.
 */
#include "ui/main/tour_archive_actions.h"

#include <QFileDialog>

#include "app/document/session.h"
#include "app/platform/system_paths.h"
#include "archive/tour_archive.h"
#include "model/values.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {
constexpr const char* kExportTitle = "Export as Zip";
constexpr const char* kOpenTitle = "Open Tour Archive";
}  // namespace

// The extension is compared without regard to case, and the path must be longer than four
// characters, so ".zip" alone is not an archive.
bool IsTourArchive(const std::string& path) {
    return path.size() > 4 && EqualsNoCase(std::string_view(path).substr(path.size() - 4), ".zip");
}

void ExportTourAsZip(Session& session, QWidget* parent) {
    const Tour& tour = session.tour();
    if (tour.TourPath.empty()) {
        session.ui.ShowMessage("The tour has not been saved yet. Save it first, then export it.", MbExclamation,
                               kExportTitle, false, 0, AnswerOk);
        return;
    }
    std::string proposed = tour.TourPath;
    // A .vtr ending is replaced and any other name is extended: "Park.vtr" proposes "Park.zip",
    // and "Park.tour" proposes "Park.tour.zip".
    if (proposed.size() > 4 && EqualsNoCase(std::string_view(proposed).substr(proposed.size() - 4), ".vtr"))
        proposed.resize(proposed.size() - 4);
    const QString chosen = QFileDialog::getSaveFileName(parent, QString::fromLatin1(kExportTitle),
                                                        ToQString(proposed + ".zip"),
                                                        QStringLiteral("Tour archives (*.zip)"));
    if (chosen.isEmpty()) return;
    std::string zip = TourPathFromSystem(chosen.toStdString());
    // The dialog can return a name without the extension; adding it keeps the written file
    // matching the dialog's filter.
    if (!IsTourArchive(zip)) zip += ".zip";
    session.ui.SetBusy(Busy, "Exporting tour...");
    const ArchiveExport result = ExportTourArchive(tour, zip);
    session.ui.SetBusy(NotBusy);
    // A non-empty Problem means nothing usable was written, so no count is reported.
    if (!result.Problem.empty()) {
        session.ui.ShowMessage(result.Problem, MbExclamation, kExportTitle, false, 0, AnswerOk);
        return;
    }
    std::string message = "The tour and " + FormatCount(result.Files, "# file{s}") + " were written to " + zip + ".";
    // The archive was still written; the missing files are listed one per line and the message
    // becomes a warning.
    if (!result.Missing.empty()) {
        message += "\r\n\r\nThese files cannot be found and are not in the archive:";
        for (const Text& missing : result.Missing) message += "\r\n" + missing;
    }
    session.ui.ShowMessage(message, result.Missing.empty() ? MbInformation : MbExclamation, kExportTitle, false, 0,
                           AnswerOk);
}

std::string UnpackForOpening(Session& session, const std::string& zipPath, QWidget* parent) {
    const QString folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("Unpack the tour into"));
    // A cancelled folder choice returns "" without a message.
    if (folder.isEmpty()) return {};
    session.ui.SetBusy(Busy, "Unpacking tour...");
    const ArchiveUnpack result = UnpackTourArchive(zipPath, TourPathFromSystem(folder.toStdString()));
    session.ui.SetBusy(NotBusy);
    if (!result.Problem.empty()) {
        session.ui.ShowMessage(result.Problem, MbExclamation, kOpenTitle, false, 0, AnswerOk);
        return {};
    }
    return result.TourFile;
}

}  // namespace roamlet
