// The Qt application of the window tests (offscreen unless a platform is
// set), and a main window over a scripted host and a memory settings store.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QMenu>
#include <memory>

#include "app/platform/settings_store.h"
#include "support/scripted_host.h"
#include "support/temp_folder.h"
#include "ui/platform/modal_answer.h"
#include "ui/main/main_window.h"

namespace roamlet::test {

inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "roamlet-ui-tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the run: destroying it among the other statics
    // at exit is not safe.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline std::string SampleTourPath() { return std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town/Harbour Town.vtr"; }

class WindowTest : public ::testing::Test {
protected:
    ScriptedHost host;
    MemorySettingsStore store;
    std::unique_ptr<MainWindow> window;
    // The captions of the last pop-up menu shown, and the item to choose.
    QStringList popUpCaptions;
    QString popUpChoice;
    // The preview folder goes in here; addresses handed to the browser are
    // recorded, and the browser takes them unless told otherwise.
    TempFolder previewPlace;
    QList<QUrl> openedUrls;
    bool browserWorks = true;

    void SetUp() override { TestApplication(); }
    void TearDown() override {
        if (window) window->session().document.MarkSaved();
        window.reset();
    }

    MainWindow& Start() {
        window = std::make_unique<MainWindow>(host, store, ROAMLET_SOURCE_DATA_DIR);
        window->SetPopUpRunner([this](QMenu& menu, const QPoint&) -> QAction* {
            popUpCaptions.clear();
            QAction* chosen = nullptr;
            for (QAction* a : menu.actions()) {
                if (!a->isVisible() || a->isSeparator()) continue;
                popUpCaptions << a->text();
                if (a->text() == popUpChoice && a->isEnabled()) chosen = a;
            }
            if (chosen) chosen->trigger();
            return chosen;
        });
        window->SetPreviewPlaces({previewPlace.path(), "", ""});
        window->SetUrlOpener([this](const QUrl& url, std::function<void()>) {
            openedUrls << url;
            return browserWorks;
        });
        window->StartUp();
        return *window;
    }

    MainWindow& StartWithSample() {
        Start();
        EXPECT_TRUE(window->OpenTourFile(SampleTourPath()));
        return *window;
    }

    // File New; the tour details dialog that follows it is closed as it opened.
    void NewTour() {
        WhenModalShows([](QWidget* details) { details->close(); });
        Trigger("mnuFileNew");
    }

    Tour& tour() { return window->session().document.UnrecordedTour(); }
    void Trigger(const char* name) {
        QAction* a = window->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
};

}  // namespace roamlet::test
