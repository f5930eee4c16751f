// After the message that no browser could be started, real message boxes
// on an X server: the keys go back to the control that had them.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QWindow>

#include "ui/main/platform/qt_host.h"
#include "ui/platform/modal_answer.h"
#include "ui/ui_test_support.h"

namespace roamlet::test {
namespace {

// Needs real message boxes and real focus, so it runs only on the xcb platform.
TEST(FailureFocus, TheFocusReturnsWhereItWasAfterTheMessage) {
    TestApplication();
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
    QtHost host;
    MemorySettingsStore store;
    TempFolder previews;
    MainWindow window(host, store, ROAMLET_SOURCE_DATA_DIR);
    // Makes the main window the parent of the host's dialogs.
    host.SetParentWindow(&window);
    window.SetPreviewPlaces({previews.path(), "", ""});
    // Every browser launch fails, so previewing reaches the failure message.
    window.SetUrlOpener([](const QUrl&, std::function<void()>) { return false; });
    window.StartUp();
    ASSERT_TRUE(window.OpenTourFile(SampleTourPath()));
    window.setGeometry(40, 40, 1000, 700);
    window.show();
    window.activateWindow();
    // Polls the event loop for up to three seconds, then gives the condition one last check.
    auto waitFor = [](const std::function<bool()>& condition) {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    };
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }));
    window.tree()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == window.tree(); }));

    QString prompt;
    // Answers the first message box with No and records its text. Any other modal is left alone.
    WhenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return;
        prompt = box->text();
        box->button(QMessageBox::No)->click();
    });
    // With the browser failing, the preview reports false.
    EXPECT_FALSE(window.PreviewItem("D0", false));
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Sorry, your web browser could not be loaded."))) << prompt.toStdString();
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }));
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == window.tree(); }));
    // Marks the document saved before the window goes at the end of the scope.
    window.session().document.MarkSaved();
}

}  // namespace
}  // namespace roamlet::test
