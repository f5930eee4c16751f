// The editor's entry: the file-type switches, the one-instance rule, then
// the main window with the tour named on the command line or the opening
// dialog. The file type is registered for the user only when asked with
// "/RegServer": an installed program has the package's system-wide desktop
// entry, and a build must not point the desktop into its build folder.
#include <QApplication>
#include <QStringList>

#include "app/app_info.h"
#include "app/program_data.h"
#include "app/registration.h"
#include "model/values.h"
#include "dist/desktop_templates.h"
#include "ui/main/main_window.h"
#include "ui/main/platform/file_association.h"
#include "ui/main/platform/file_chooser.h"
#include "ui/main/platform/qsettings_store.h"
#include "ui/main/platform/qt_host.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/platform/single_instance.h"

int main(int argc, char** argv) {
    using namespace roamlet;
    QApplication app(argc, argv);
    app.setApplicationName(QString::fromLatin1(AppTitle));
    app.setDesktopFileName(QString::fromLatin1(DesktopEntryId));
    app.setWindowIcon(QIcon::fromTheme(QStringLiteral("roamlet"), QIcon(QStringLiteral(":/icons/tour.svg"))));

    QStringList arguments = app.arguments();
    arguments.removeFirst();
    const QString commandLine = arguments.join(QLatin1Char(' '));

    QSettingsStore store;
    const RegistrationSwitch registration = ParseRegistrationSwitch(FromQString(commandLine));
    if (registration.EndNow) {
        RegisterFileType(store, registration.Unregister, DefaultAssociationPlace());
        store.Sync();
        return 0;
    }

    QtHost host;
    SingleInstance instance;
    if (!instance.TryAcquire()) {
        host.MessageBox(std::string(AppTitle) + " is already running.", MbOk | MbInformation, AppTitle);
        return 0;
    }

    MainWindow window(host, store, DefaultProgramFolder());
    host.SetParentWindow(&window);
    host.fileChooser().SetTourFolder([&window] { return FolderOf(window.tour().TourPath); });
    window.StartUp();
    if (!window.OpenFromCommandLine(TourPathFromQt(commandLine))) window.ShowOpeningDialog();
    return app.exec();
}
