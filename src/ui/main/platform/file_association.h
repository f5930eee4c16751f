// The ".vtr" file association of the desktop for one user: a
// shared-mime-info package for the type and a desktop entry that opens
// tours with the program, both in the user's data folder and both the same
// text as the installed package's files (dist/). "/RegServer" writes them,
// "/UnRegServer" removes them together with the program's settings.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace roamlet {

class SettingsStore;

inline constexpr const char* TourMimeType = "application/x-roamlet-tour";
inline constexpr const char* TourTypeName = "Roamlet.Tour";

struct AssociationPlace {
    QString DataHome;     // $XDG_DATA_HOME (default ~/.local/share)
    QString Executable;   // the program to open tours with
};
AssociationPlace DefaultAssociationPlace();

QString MimePackagePath(const AssociationPlace& place);   // <data>/mime/packages/roamlet-tour.xml
QString DesktopEntryPath(const AssociationPlace& place);  // <data>/applications/<desktop id>.desktop
QString MimePackageText();
QString DesktopEntryText(const QString& executable);

// Runs a program with arguments (no shell); false when it could not run.
using ProgramRunner = std::function<bool(const QString& program, const QStringList& arguments)>;
bool RunRefreshProgram(const QString& program, const QStringList& arguments);

// Writes (or, unregistering, removes) the two files and refreshes the
// desktop's caches with update-mime-database and update-desktop-database
// when they are present. Returns false when a file could not be written.
bool ApplyFileAssociation(bool unregister, const AssociationPlace& place,
                          const ProgramRunner& run = RunRefreshProgram);

// RegisterFileType with the desktop's part: the version rule and the
// settings of app/registration.h around ApplyFileAssociation. Returns true
// when it went on.
bool RegisterFileType(SettingsStore& store, bool unregister, const AssociationPlace& place,
                      const ProgramRunner& run = RunRefreshProgram);

}  // namespace roamlet
