// The editor's entry: the file-type switches, the one-instance rule, then
// the main window with the tour named on the command line or the opening
// dialog.
#include <QApplication>
#include <QStringList>

#include "app/app_info.h"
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
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/tour.svg")));

    QStringList arguments = app.arguments();
    arguments.removeFirst();
    const QString commandLine = arguments.join(QLatin1Char(' '));

    QSettingsStore store;
    const bool unregister = IsUnRegServerSwitch(commandLine);
    RegisterFileType(store, unregister, DefaultAssociationPlace());
    if (unregister || IsRegServerSwitch(commandLine)) {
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
    host.fileChooser().SetProgramFolder(DefaultProgramFolder());
    host.fileChooser().SetPickedFileCheck(
        [&window](std::string& path, int kind) { return CheckPickedFile(window.session(), path, kind); });
    window.StartUp();
    if (!window.OpenFromCommandLine(FromQString(commandLine))) window.ShowOpeningDialog();
    return app.exec();
}
