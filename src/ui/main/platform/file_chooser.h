// The one file dialog of the program, for tours, text files, pictures and
// sounds (kinds 0..3, app/file_kinds.h). For the rest of the run it
// remembers, per kind, the last path chosen and the filter entry last used.
// The checks of a picked picture or sound belong to the caller
// (ChooseFile of app/file_kinds.h), not to the dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace roamlet {

class Host;

// "Name|*.a;*.b|Other|*.c" as Qt name filters: "Name (*.a *.b)", "Other (*.c)".
QStringList QtNameFilters(std::string_view filterText);

// What the dialog is asked to show.
struct FileDialogRequest {
    bool Save = false;
    QString Title;          // "" for the dialog's own "Open" or "Save As"
    QString Folder;         // the initial folder
    QString FileName;       // the initial file name
    QStringList Filters;    // Qt name filters
    int FilterIndex = 0;    // the entry selected first
    QString DefaultSuffix;  // without the dot; "" for none
};

// What came back: a path ("" when cancelled), the filter entry in use, and
// an error text when the dialog could not be shown at all.
struct FileDialogResult {
    QString Path;
    int FilterIndex = 0;
    QString Error;
    bool InvalidFileName = false;   // the initial file name was refused
};

using FileDialogRunner = std::function<FileDialogResult(QWidget* parent, const FileDialogRequest& request)>;

// The Qt file dialog: overwrite prompt when saving, existing files only
// when opening, no read-only box.
FileDialogResult RunQtFileDialog(QWidget* parent, const FileDialogRequest& request);

class FileChooser {
public:
    explicit FileChooser(FileDialogRunner runner = RunQtFileDialog);

    // Where a dialog starts when neither the proposed path nor the kind's
    // last path gives a folder: the folder of the tour (as the tour keeps
    // names; "" while the tour has none), then the user's own folders:
    // Pictures for pictures, the home folder for the rest. The program's
    // own folder holds no files of the user.
    void SetTourFolder(std::function<std::string()> tourFolder) { tourFolder_ = std::move(tourFolder); }
    // Both default to the user's; an empty Pictures folder means none.
    void SetUserFolders(QString pictures, QString home);

    // ChooseFile: see Host::ChooseFile. Messages and the fall-back input
    // box go through the host.
    std::string Choose(Host& host, QWidget* parent, bool save, int kind, const std::string& title,
                       const std::string& proposedPath, bool fallBack);

    // The dialog's set-up for a kind and a proposed path (kinds above 3
    // keep the filter and extension of the kind used last).
    FileDialogRequest Request(bool save, int kind, const std::string& title,
                              const std::string& proposedPath) const;

    const std::string& RememberedPath(int kind) const;
    int RememberedFilter(int kind) const;

private:
    int FilterKind(int kind) const;
    std::string FallBack(Host& host, bool save, const std::string& title, const std::string& proposedPath);

    FileDialogRunner runner_;
    std::function<std::string()> tourFolder_;
    QString picturesFolder_;
    QString homeFolder_;
    std::array<std::string, 5> paths_{};
    std::array<int, 5> filters_{};
    int lastKind_ = 0;
};

}  // namespace roamlet
