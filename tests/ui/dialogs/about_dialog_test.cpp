/*
 * Checks the about box over a session whose tour has two levels and is open. Clicking the switch
 * button moves between the About view and the tour-information view, and each view shows its own
 * labels and hides the other's. The statistics text is built once, at first display, and is kept
 * from then on. The switch button is disabled when no tour is open. A second fixture opens the box
 * from the main window's menus and closes each modal with its OK button.
 */
#include "ui/dialogs/about_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "app/queries/tour_statistics.h"
#include "support/scripted_host.h"
#include "ui/main/platform/qt_text.h"
#include "ui/platform/modal_answer.h"
#include "ui/ui_test_support.h"

namespace roamlet {
namespace {

using test::ScriptedHost;

// Members are built in the order they are declared, so host and store exist before session takes
// references to them. The host records the status texts and the pointer state that the dialog
// posts.
class AboutBox : public ::testing::Test {
protected:
    ScriptedHost host;
    MemorySettingsStore store;
    Session session{host, store};

    // Two levels give the statistics a known first line, and TourOpen is what enables the switch
    // button.
    void SetUp() override {
        test::TestApplication();
        Tour& tour = session.document.UnrecordedTour();
        tour.Levels.resize(2);
        tour.TourOpen = true;
    }

    // Carriage returns are removed so that any "\r\n" line breaks in the generated statistics
    // compare equal to the text read back from the text box.
    static QString Statistics(const Tour& tour) {
        return ToQString(TourStatistics(tour)).remove(QLatin1Char('\r'));
    }
};

TEST_F(AboutBox, ShowsEachViewWithItsControls) {
    AboutDialog box(session, AboutDialog::View::About, QIcon());
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Roamlet Virtual Tour Creator"));
    EXPECT_FALSE(box.titleLabel()->isHidden());
    EXPECT_EQ(box.titleLabel()->text(), QStringLiteral("Roamlet Virtual Tour Creator"));
    EXPECT_TRUE(box.titleLabel()->font().bold());
    EXPECT_EQ(box.versionLabel()->text(), QStringLiteral("Version 2.0.9"));
    EXPECT_FALSE(box.infoLabel()->isHidden());
    EXPECT_TRUE(box.statisticsBox()->isHidden());
    EXPECT_EQ(box.switchButton()->text(), QStringLiteral("Information about this tour..."));
    EXPECT_TRUE(box.switchButton()->isEnabled());

    box.switchButton()->click();
    EXPECT_EQ(box.view(), AboutDialog::View::TourInformation);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Tour information"));
    EXPECT_TRUE(box.titleLabel()->isHidden());
    EXPECT_TRUE(box.versionLabel()->isHidden());
    EXPECT_TRUE(box.infoLabel()->isHidden());
    EXPECT_FALSE(box.statisticsBox()->isHidden());
    EXPECT_TRUE(box.statisticsBox()->isReadOnly());
    EXPECT_EQ(box.statisticsBox()->toPlainText(), Statistics(session.tour()));
    // The cursor is left at position 0, so the text shows from its first line.
    EXPECT_EQ(box.statisticsBox()->textCursor().position(), 0);
    EXPECT_EQ(box.switchButton()->text(), QStringLiteral("About Roamlet Virtual Tour Creator..."));
}

TEST_F(AboutBox, BuildsTheStatisticsOnceWhileBusy) {
    AboutDialog box(session, AboutDialog::View::TourInformation, QIcon());
    // Opening directly on tour information builds the statistics in the constructor. A status text
    // is posted, and the pointer is back to NotBusy by the time the constructor returns.
    EXPECT_EQ(host.statusTexts.front(), "Generating statistics...");
    EXPECT_EQ(host.pointer, NotBusy);
    const QString first = box.statisticsBox()->toPlainText();
    EXPECT_TRUE(first.startsWith(QStringLiteral("There are 2 levels in the tour.\n")));

    // They describe the tour as it was when first shown.
    session.document.UnrecordedTour().Levels.resize(3);
    // Switching away and back must reuse the text built at first display, so the third level added
    // above never appears in it.
    box.ShowView(AboutDialog::View::About);
    box.ShowView(AboutDialog::View::TourInformation);
    EXPECT_EQ(box.statisticsBox()->toPlainText(), first);
}

TEST_F(AboutBox, SwitchesOnlyWhileATourIsOpen) {
    session.document.UnrecordedTour().TourOpen = false;
    AboutDialog box(session, AboutDialog::View::About, QIcon());
    EXPECT_FALSE(box.switchButton()->isEnabled());
}

class AboutBoxInWindow : public test::WindowTest {};

TEST_F(AboutBoxInWindow, OpensFromTheHelpAndTourMenus) {
    StartWithSample();
    const std::pair<const char*, QString> entries[] = {
        {"mnuHelpAbout", QStringLiteral("About Roamlet Virtual Tour Creator")},
        {"mnuTourInformation", QStringLiteral("Tour information")},
    };
    // Each menu action opens its own modal. The hook records the modal's title and clicks OK on an
    // AboutDialog, so that Trigger returns.
    for (const auto& [action, title] : entries) {
        QString shown;
        test::WhenModalShows([&](QWidget* modal) {
            shown = modal->windowTitle();
            if (auto* box = qobject_cast<AboutDialog*>(modal)) box->okButton()->click();
        });
        Trigger(action);
        EXPECT_EQ(shown, title) << action;
    }
}

}  // namespace
}  // namespace roamlet
