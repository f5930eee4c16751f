// The Help menu, the Help button and F1 open pages of the help book.
#include <QDir>
#include <QTextBrowser>

#include "ui/main/platform/help_window.h"
#include "ui_test_support.h"

namespace roamlet::test {
namespace {

class HelpMenu : public WindowTest {
protected:
    // Builds the file URL of a help page under the source data folder, which is where the tests
    // expect pages to be opened from.
    static QUrl Page(const char* name) {
        return QUrl::fromLocalFile(QDir(QStringLiteral(ROAMLET_SOURCE_DATA_DIR "/help")).absoluteFilePath(QLatin1String(name)));
    }
    // Clears the recorded URLs before triggering and returns an empty URL unless exactly one page
    // opened, so a doubled or missing open fails the comparison.
    QUrl Opened(const char* command) {
        openedUrls.clear();
        Trigger(command);
        return openedUrls.size() == 1 ? openedUrls[0] : QUrl();
    }
    // Activates the window first, because focus only lands in an active window. A part that takes
    // no focus itself passes it to its first visible child that accepts tab focus.
    void FocusOn(QWidget* part) {
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QWidget* target = part;
        if (target->focusPolicy() == Qt::NoFocus) {
            for (QWidget* child : part->findChildren<QWidget*>()) {
                if (child->isVisible() && (child->focusPolicy() & Qt::TabFocus)) {
                    target = child;
                    break;
                }
            }
        }
        target->setFocus(Qt::OtherFocusReason);
        // Asserting here makes a focus failure point at this step rather than at the page
        // comparison.
        ASSERT_EQ(QApplication::focusWidget(), target);
    }
};

TEST_F(HelpMenu, MenuItemsAndTheHelpButtonOpenTheirPages) {
    Start();
    const std::pair<const char*, const char*> cases[] = {
        {"mnuHelpContents", "index.html"},
        {"mnuHelpIndex", "topics.html"},
        {"mnuHelpTutorial", "tutorial.html"},
        {"tbrMain9", "index.html"},
    };
    // The tool bar command must open the same contents page as the menu.
    for (const auto& [command, page] : cases) EXPECT_EQ(Opened(command), Page(page)) << command;
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(HelpMenu, F1OpensThePageOfThePartWithTheFocus) {
    StartWithSample();
    window->SelectItem("c01", false);
    QAction* f1 = window->action(QStringLiteral("mnuHelpContext"));
    ASSERT_NE(f1, nullptr);
    // F1 must be the shortcut of the context help action.
    EXPECT_EQ(f1->shortcut(), QKeySequence(Qt::Key_F1));
    const std::pair<QWidget*, const char*> cases[] = {
        {window->tree(), "tour_manager.html"},
        {window->mapView(), "map_view.html"},
        {window->propertyPanel(), "property_panel.html"},
        {window->levelList(), "levels.html"},
    };
    for (const auto& [part, page] : cases) {
        FocusOn(part);
        EXPECT_EQ(Opened("mnuHelpContext"), Page(page)) << page;
    }
    // With no widget focused, context help falls back to the main window's page.
    QApplication::focusWidget()->clearFocus();
    EXPECT_EQ(Opened("mnuHelpContext"), Page("main_window.html"));
}

TEST_F(HelpMenu, WithoutABrowserTheBookOpensInTheProgramsOwnWindow) {
    StartWithSample();
    // With the browser failing, the book opens in the program's own help window and shows no box.
    browserWorks = false;
    Trigger("mnuHelpTutorial");
    EXPECT_TRUE(host.boxes.empty());
    auto* help = window->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->browser()->source(), Page("tutorial.html"));

    // F1 on the map: the same window turns to the map's page.
    FocusOn(window->mapView());
    Trigger("mnuHelpContext");
    // The second open reuses the one help window instead of creating another.
    EXPECT_EQ(window->findChildren<HelpWindow*>().size(), 1);
    EXPECT_EQ(help->browser()->source(), Page("map_view.html"));
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(HelpMenu, AMissingBookIsReportedAndNothingOpens) {
    TempFolder empty;
    // The window's data folder is empty, and the help path in the message is built from it.
    window = std::make_unique<MainWindow>(host, store, empty.path());
    // An opener that records URLs, so any attempt to open a page would show in openedUrls.
    window->SetUrlOpener([this](const QUrl& url, std::function<void()>) {
        openedUrls << url;
        return true;
    });
    Trigger("mnuHelpTutorial");
    EXPECT_TRUE(openedUrls.isEmpty());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt, "The help pages could not be found.\r\nThey should be in the folder \"" +
                                        empty.path() + "/help\".");
}

}  // namespace
}  // namespace roamlet::test
