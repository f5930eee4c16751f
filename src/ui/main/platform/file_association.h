// The ".vtr" file association of the desktop: a shared-mime-info package
// for the type and a desktop entry that opens tours with the program, both
// in the user's data folder. "/RegServer" writes them, "/UnRegServer"
// removes them together with the program's settings.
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
QString DesktopEntryPath(const AssociationPlace& place);  // <data>/applications/roamlet.desktop
QString MimePackageText();
QString DesktopEntryText(const QString& executable);

// Runs a program with arguments (no shell); false when it could not run.
using ProgramRunner = std::function<bool(const QString& program, const QStringList& arguments)>;
bool RunRefreshProgram(const QString& program, const QStringList& arguments);

// RegisterFileType: registering goes on only when the running version is
// newer than "App"/"Registered", unregistering only when it is not; after
// unregistering the sections "App", "General", "Main Form" and
// "Preferences" are deleted. The desktop's caches are refreshed with
// update-mime-database and update-desktop-database when they are present.
// Returns true when the files were written or removed.
bool RegisterFileType(SettingsStore& store, bool unregister, const AssociationPlace& place,
                      const ProgramRunner& run = RunRefreshProgram);

// The command-line switches, compared without regard to case.
bool IsRegServerSwitch(const QString& commandLine);
bool IsUnRegServerSwitch(const QString& commandLine);

}  // namespace roamlet
