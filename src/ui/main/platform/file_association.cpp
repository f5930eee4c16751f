#include "ui/main/platform/file_association.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/app_info.h"
#include "app/registration.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

bool WriteFile(const QString& path, const QString& text) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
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
    if (QCoreApplication::instance()) place.Executable = QCoreApplication::applicationFilePath();
    return place;
}

QString MimePackagePath(const AssociationPlace& place) {
    return QDir(place.DataHome).filePath(QStringLiteral("mime/packages/roamlet-tour.xml"));
}

QString DesktopEntryPath(const AssociationPlace& place) {
    return QDir(place.DataHome).filePath(QStringLiteral("applications/roamlet.desktop"));
}

QString MimePackageText() {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <!-- %1 -->\n"
               "  <mime-type type=\"%2\">\n"
               "    <comment>Virtual tour</comment>\n"
               "    <sub-class-of type=\"text/plain\"/>\n"
               "    <glob pattern=\"*.vtr\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(QLatin1String(TourTypeName), QLatin1String(TourMimeType));
}

QString DesktopEntryText(const QString& executable) {
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=%1\n"
               "Comment=Create virtual tours of a place for the web or a CD-ROM\n"
               "Exec=%2 %f\n"
               "MimeType=%3;\n"
               "Terminal=false\n"
               "Categories=Graphics;Office;\n"
               "X-Roamlet-Type=%4\n")
        .arg(ToQString(AppTitle), ExecArgument(executable), QLatin1String(TourMimeType),
             QLatin1String(TourTypeName));
}

bool RunRefreshProgram(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(path, arguments);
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
        QFile::remove(MimePackagePath(place));
        QFile::remove(DesktopEntryPath(place));
    } else {
        if (place.Executable.isEmpty()) return false;
        written = WriteFile(MimePackagePath(place), MimePackageText()) &&
                  WriteFile(DesktopEntryPath(place), DesktopEntryText(place.Executable));
    }
    if (run) {
        run(QStringLiteral("update-mime-database"), {QDir(place.DataHome).filePath(QStringLiteral("mime"))});
        run(QStringLiteral("update-desktop-database"),
            {QDir(place.DataHome).filePath(QStringLiteral("applications"))});
    }
    return written;
}

bool RegisterFileType(SettingsStore& store, bool unregister, const AssociationPlace& place, const ProgramRunner& run) {
    return RegisterFileType(store, unregister,
                            [&](bool removing) { ApplyFileAssociation(removing, place, run); });
}

}  // namespace roamlet
