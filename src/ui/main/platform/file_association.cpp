/*
 * Installs or removes the per-user file association for tours. It writes two files under the
 * user's data folder and refreshes the desktop's caches. Both texts come from built-in templates;
 * the desktop entry's executable placeholder is replaced by an escaped Exec argument.
 * ApplyFileAssociation writes or deletes both files and then runs the two cache programs through a
 * ProgramRunner. RegisterFileType passes it to the shared registration logic as a callback.
 */
#include "ui/main/platform/file_association.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/platform/registration.h"
#include "dist/desktop_templates.h"

namespace roamlet {

namespace {

bool WriteFile(const QString& path, const QString& text) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    return file.commit();
}

// One argument of a desktop entry's Exec key: quoted, with the characters
// that quoting reserves escaped, "%" doubled, and then every backslash
// doubled again for the key's own string escapes.
QString ExecArgument(const QString& argument) {
    QString quoted;
    // Example: "/opt/x%$y" becomes "/opt/x%%\$y" after the loop, then "/opt/x%%\\$y" once the
    // backslashes are doubled, and is returned in double quotes.
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

AssociationPlace DefaultAssociationPlace() {
    AssociationPlace place;
    place.DataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without an application object the executable stays empty, and registering then returns
    // false.
    if (QCoreApplication::instance()) place.Executable = QCoreApplication::applicationFilePath();
    return place;
}

QString MimePackagePath(const AssociationPlace& place) {
    return QDir(place.DataHome).filePath(QStringLiteral("mime/packages/roamlet-tour.xml"));
}

QString DesktopEntryPath(const AssociationPlace& place) {
    return QDir(place.DataHome).filePath(QStringLiteral("applications/%1.desktop").arg(QLatin1String(DesktopEntryId)));
}

QString MimePackageText() { return QString::fromUtf8(MimePackageTemplate); }

QString DesktopEntryText(const QString& executable) {
    return QString::fromUtf8(DesktopEntryTemplate).replace(QStringLiteral("@ROAMLET_EXEC@"), ExecArgument(executable));
}

bool RunRefreshProgram(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(path, arguments);
    // Waits at most 30 seconds; a program still running after that is killed and counts as failed.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool ApplyFileAssociation(bool unregister, const AssociationPlace& place, const ProgramRunner& run) {
    bool written = true;
    if (unregister) {
        // Removal results are ignored, so a file that is already missing does not make
        // unregistering fail.
        QFile::remove(MimePackagePath(place));
        QFile::remove(DesktopEntryPath(place));
    } else {
        if (place.Executable.isEmpty()) return false;
        // The desktop entry is written only after the MIME package has been written.
        written = WriteFile(MimePackagePath(place), MimePackageText()) &&
                  WriteFile(DesktopEntryPath(place), DesktopEntryText(place.Executable));
    }
    // The caches are refreshed when registering and when removing. The runner's results never
    // change the return value.
    if (run) {
        run(QStringLiteral("update-mime-database"), {QDir(place.DataHome).filePath(QStringLiteral("mime"))});
        run(QStringLiteral("update-desktop-database"),
            {QDir(place.DataHome).filePath(QStringLiteral("applications"))});
    }
    return written;
}

bool RegisterFileType(SettingsStore& store, bool unregister, const AssociationPlace& place, const ProgramRunner& run) {
    // The result of ApplyFileAssociation is dropped here; the shared RegisterFileType alone
    // decides the return value.
    return RegisterFileType(store, unregister,
                            [&](bool removing) { ApplyFileAssociation(removing, place, run); });
}

}  // namespace roamlet
