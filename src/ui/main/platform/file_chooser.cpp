/*
 * Runs the program's file dialog and remembers, per file kind, the last path and filter entry
 * chosen. Request builds a FileDialogRequest from the kind's filter text and a starting folder.
 * Choose hands it to a FileDialogRunner and, if the proposed file name is refused, retries once
 * without it. If the dialog cannot be shown, Choose falls back to an input box through the Host.
 * RunQtFileDialog, the default runner, keeps the dialog open while a read-only target is picked
 * for saving.
 */
#include "ui/main/platform/file_chooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "model/app_info.h"
#include "app/platform/destructive_questions.h"
#include "app/platform/file_kinds.h"
#include "app/platform/host.h"
#include "model/values.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

std::string WithTrailingSeparator(std::string folder) {
    // An empty folder stays empty, so callers can still tell that no folder was given.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

bool IsDialogKind(int kind) { return kind >= FileTour && kind <= FileTourOrArchive; }

}  // namespace

QStringList QtNameFilters(std::string_view filterText) {
    QStringList filters;
    for (const FilterEntry& entry : ParseFilter(filterText)) {
        QStringList patterns;
        for (const std::string& pattern : entry.Patterns) patterns << ToQString(pattern);
        filters << ToQString(entry.Label) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

FileDialogResult RunQtFileDialog(QWidget* parent, const FileDialogRequest& request) {
    FileDialogResult result;
    // Only a QApplication can show widgets. Any other application object, or none, yields the
    // error text that makes Choose report and fall back.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        result.Error = QStringLiteral("No window system is available.");
        return result;
    }
    QFileDialog dialog(parent, request.Title.isEmpty()
                                   ? (request.Save ? QStringLiteral("Save As") : QStringLiteral("Open"))
                                   : request.Title);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.Filters);
    // An index out of range leaves Qt's own first filter selected.
    if (request.FilterIndex >= 0 && request.FilterIndex < request.Filters.size())
        dialog.selectNameFilter(request.Filters.at(request.FilterIndex));
    dialog.setDefaultSuffix(request.DefaultSuffix);
    if (!request.Folder.isEmpty()) dialog.setDirectory(request.Folder);
    if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);
    // A read-only target when saving shows the warning and reopens the same dialog, with its
    // folder and name kept.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
        const QString path = dialog.selectedFiles().constFirst();
        const QFileInfo file(path);
        if (request.Save && file.exists() && !file.isWritable()) {
            QMessageBox::warning(&dialog, dialog.windowTitle(),
                                 file.fileName() + QStringLiteral("\nThis file is read-only. Please choose another "
                                                                  "name."));
            continue;
        }
        result.Path = path;
        // indexOf gives -1 when the selected filter is not in the list, for example when there are
        // no filters; that is stored as 0.
        result.FilterIndex = std::max<int>(0, static_cast<int>(request.Filters.indexOf(dialog.selectedNameFilter())));
        return result;
    }
}

FileChooser::FileChooser(FileDialogRunner runner) : runner_(std::move(runner)) {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // A Pictures folder that does not exist is passed as empty, so pictures then start in the home
    // folder.
    SetUserFolders(!pictures.isEmpty() && QDir(pictures).exists() ? pictures : QString(), QDir::homePath());
}

void FileChooser::SetUserFolders(QString pictures, QString home) {
    picturesFolder_ = std::move(pictures);
    homeFolder_ = std::move(home);
}

int FileChooser::FilterKind(int kind) const { return IsDialogKind(kind) ? kind : lastKind_; }

const std::string& FileChooser::RememberedPath(int kind) const {
    static const std::string none;
    // Kinds outside the dialog range share one static empty string, so the returned reference
    // stays valid.
    return IsDialogKind(kind) ? paths_[static_cast<size_t>(kind)] : none;
}

int FileChooser::RememberedFilter(int kind) const {
    return IsDialogKind(kind) ? filters_[static_cast<size_t>(kind)] : 0;
}

FileDialogRequest FileChooser::Request(bool save, int kind, const std::string& title,
                                       const std::string& proposedPath) const {
    const int filterKind = FilterKind(kind);
    FileDialogRequest request;
    request.Save = save;
    request.Title = ToQString(title);
    if (const FileKind* fileKind = FindFileKind(filterKind)) {
        request.Filters = QtNameFilters(fileKind->Filter);
        QString suffix = ToQString(fileKind->DefaultExtension);
        if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
        request.DefaultSuffix = suffix;
    }
    // filterKind is either a dialog kind or lastKind_, which is set only from dialog kinds.
    request.FilterIndex = filters_[static_cast<size_t>(filterKind)];

    std::string folder, name;
    SplitPath(proposedPath, folder, name);
    const std::string& remembered = paths_[static_cast<size_t>(filterKind)];
    // The folder comes first from the proposed path, then from the kind's last chosen path, then
    // from the tour, then from the user folders. For example, a picture proposed as "x.png" with
    // nothing remembered and no tour folder starts in Pictures with "x.png" filled in.
    if (folder.empty() && !remembered.empty()) folder = WithTrailingSeparator(FolderOf(remembered));
    // A tour folder of "" stays empty after WithTrailingSeparator, so the user folders are used.
    if (folder.empty() && tourFolder_) folder = WithTrailingSeparator(tourFolder_());
    if (!folder.empty()) {
        request.Folder = SystemQPath(folder);
    } else {
        request.Folder = filterKind == FilePicture && !picturesFolder_.isEmpty() ? picturesFolder_ : homeFolder_;
        if (!request.Folder.isEmpty() && !request.Folder.endsWith(QLatin1Char('/'))) request.Folder += QLatin1Char('/');
    }
    request.FileName = ToQString(name);
    return request;
}

std::string FileChooser::Choose(Host& host, QWidget* parent, bool save, int kind, const std::string& title,
                                const std::string& proposedPath, bool fallBack) {
    // Only dialog kinds become the last kind; any other kind reuses the filter of whichever dialog
    // kind was last.
    if (IsDialogKind(kind)) lastKind_ = kind;
    const int filterKind = FilterKind(kind);
    FileDialogRequest request = Request(save, kind, title, proposedPath);
    FileDialogResult result = runner_(parent, request);
    // The retry happens once, and only when a name was proposed; a second refusal is taken as it
    // comes.
    if (result.InvalidFileName && !request.FileName.isEmpty()) {
        request.FileName.clear();
        result = runner_(parent, request);
    }
    std::string path;
    if (!result.Error.isEmpty()) {
        host.MessageBox(std::string("The ") + (save ? "normal Save File" : "file selection") +
                            " dialog box could not be displayed because the following error occurred:\r\n\r\n" +
                            FromQString(result.Error),
                        MbCritical, title.empty() ? std::string(AppTitle) : title);
        if (!fallBack) return {};
        path = FallBack(host, save, title, proposedPath);
    } else {
        path = TourPathFromQt(result.Path);
        // The filter is remembered only for a non-empty path, so cancelling keeps the old one.
        if (!path.empty()) filters_[static_cast<size_t>(filterKind)] = result.FilterIndex;
    }
    // Paths from the fall-back box are remembered too, but their filter entry is not.
    if (!path.empty()) paths_[static_cast<size_t>(filterKind)] = path;
    return path;
}

std::string FileChooser::FallBack(Host& host, bool save, const std::string& title, const std::string& proposedPath) {
    const std::string boxTitle = !title.empty() ? title : save ? "Save As" : "Open";
    const std::optional<std::string> answer = host.InputBox("Enter file name:", boxTitle, proposedPath);
    if (!answer) return {};
    const std::string path = Trim(*answer);
    if (path.empty()) return {};
    const bool exists = QFileInfo(SystemQPath(path)).isFile();
    if (!save) {
        // Opening requires an existing regular file. Saving accepts a new name at once and asks
        // before overwriting an existing one.
        if (exists) return path;
        host.MessageBox("The specified file does not exist.", MbExclamation, boxTitle);
        return {};
    }
    if (!exists) return path;
    return host.MessageBox("This file already exists.\r\nDo you want to overwrite it?",
                           MbYesNo | MbExclamation | MbDestructive, boxTitle) == AnswerYes
               ? path
               : std::string();
}

}  // namespace roamlet
