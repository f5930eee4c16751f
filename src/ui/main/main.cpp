// The editor's entry: the file-type switches, the one-instance rule, then
// the main window with the tour named on the command line or the opening
// dialog. The file type is registered for the user only when asked with
// "/RegServer": an installed program has the package's system-wide desktop
// entry, and a build must not point the desktop into its build folder.
#include <QStringList>
#include <new>

#include "model/app_info.h"
#include "app/platform/out_of_memory.h"
#include "app/platform/program_data.h"
#include "app/platform/registration.h"
#include "model/values.h"
#include "dist/desktop_templates.h"
#include "ui/main/editor_application.h"
#include "ui/main/main_window.h"
#include "ui/main/platform/file_association.h"
#include "ui/main/platform/file_chooser.h"
#include "ui/main/platform/qsettings_store.h"
#include "ui/main/platform/qt_host.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/platform/single_instance.h"

int main(int argc, char** argv) {
    using namespace roamlet;
    EndUncaughtAllocationFailures("roamlet");
    EditorApplication app(argc, argv);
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

    try {
        MainWindow window(host, store, DefaultProgramFolder());
        host.SetParentWindow(&window);
        host.fileChooser().SetTourFolder([&window] { return FolderOf(window.tour().TourPath); });
        // An action that runs out of memory ends there with the message;
        // the window stays open.
        app.SetOutOfMemoryHandler([&window] {
            window.session().ui.SetBusy(NotBusy);
            window.session().ui.ShowMessage(NotEnoughMemoryText, MbOk | MbCritical);
        });
        window.StartUp();
        if (!window.OpenFromCommandLine(TourPathFromQt(commandLine))) window.ShowOpeningDialog();
        return app.exec();
    } catch (const std::bad_alloc&) {
        host.SetParentWindow(nullptr);
        host.MessageBox(NotEnoughMemoryText, MbOk | MbCritical, AppTitle);
        return 1;
    }
}
