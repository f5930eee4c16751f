/*
 * Drives the navigation-check dialog over a tour built in SetUp: one level, two locations and a
 * single connection, which is enough to produce three kinds of finding at once. Each test builds a
 * NavigationDialog over the session with EditorHooks whose editItem records the row key it is
 * asked to open. The test then reads the finding tree back as indented lines, along with the
 * summary label and the edit, check and help buttons. The list is worked out when the dialog is
 * built, and again only when the check button is pressed or the editor hook returns. So tests that
 * change the tour make the change before one of these. The last test opens the same dialog from
 * the main window's Tour menu.
 */
#include "ui/dialogs/navigation_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "model/scenes.h"
#include "support/scripted_host.h"
#include "ui/main/platform/qt_text.h"
#include "ui/dialogs/key_press.h"
#include "ui/platform/modal_answer.h"
#include "ui/ui_test_support.h"

namespace roamlet {
namespace {

using test::ScriptedHost;
using test::PressEnter;

// One level: Harbour looks north to Pier and south at nothing; Pier's one
// scene leads nowhere. So Harbour south and Pier north are dead ends,
// Harbour to Pier goes one way, and nothing leads to Harbour.
class NavigationWindow : public ::testing::Test {
protected:
    ScriptedHost host;
    MemorySettingsStore store;
    // Declared after host and store because members are built in declaration order, and the
    // session is handed both when it is constructed.
    Session session{host, store};
    // Row keys passed to the editItem hook, in the order the dialog asked for them; tests compare
    // the whole vector or look at its size and last entry.
    std::vector<std::string> opened;

    void SetUp() override {
        test::TestApplication();
        Tour& tour = session.document.UnrecordedTour();
        tour.TourOpen = true;
        tour.Levels.resize(1);
        tour.Levels[0].Name = "Ground";
        Add(tour, "Harbour", {North, South});
        Add(tour, "Pier", {North});
        // Locations are numbered from 1 in the order Add appends them, so 1 is Harbour; its north
        // scene's forward button is pointed at Pier's north scene.
        Join(tour, 1, North, "Pier|North");
    }

    // Appends a location on level 1 with a photographed scene for each facing listed; every
    // connection name of those scenes is set to '_none', so each scene starts as a dead end until
    // Join fills a slot.
    static void Add(Tour& tour, const char* name, std::initializer_list<int> facings) {
        TourLocation l;
        l.Name = name;
        // Level 1 is Levels[0]: in NamesTheLevelOfALevelFinding, a location on level 2 is reported
        // under the name in Levels[1].
        l.Level = 1;
        for (int f : facings) {
            TourScene& scene = l.Scenes[static_cast<size_t>(f)];
            scene.ScenePhoto = "photo.jpg";
            scene.SceneConnectionName.fill("_none");
        }
        tour.Locations.push_back(l);
    }

    // Sets only the forward slot of one scene, then recomputes the tour's connections so the new
    // name is taken into account; tests also call it inside document.Edit on the tour being
    // edited.
    static void Join(Tour& tour, int location, int facing, const char* target) {
        tour.Location(location).Scenes[static_cast<size_t>(facing)].SceneConnectionName[SlotForward] = target;
        UpdateAllConnections(tour);
    }

    // Hooks with only editItem set; help is left empty, which the help test relies on to see the
    // help button hidden.
    EditorHooks Hooks() {
        EditorHooks hooks;
        hooks.editItem = [this](const std::string& key) { opened.push_back(key); };
        return hooks;
    }

    // The list as lines: groups as they read, findings indented.
    static std::vector<std::string> Lines(const NavigationDialog& dialog) {
        std::vector<std::string> lines;
        const QTreeWidget* list = dialog.findingList();
        // Only two depths exist: top-level items are the groups and their children are the
        // findings, each shown with the key RowKey gives it, so a test checks text and target
        // together.
        for (int g = 0; g < list->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = list->topLevelItem(g);
            lines.push_back(FromQString(group->text(0)));
            for (int i = 0; i < group->childCount(); ++i)
                lines.push_back("  " + FromQString(group->child(i)->text(0)) + " [" +
                                NavigationDialog::RowKey(group->child(i)) + "]");
        }
        return lines;
    }
};

// Groups come in the order dead ends, one-way connections, unreachable locations, each title
// carrying its count.
TEST_F(NavigationWindow, ListsTheFindingsByKind) {
    NavigationDialog dialog(session, Hooks());
    const std::vector<std::string> expected = {
        "Dead ends (2)",
        "  Harbour, facing South: no button leads anywhere. [c21]",
        "  Pier, facing North: no button leads anywhere. [c22]",
        "One-way connections (1)",
        "  Harbour, facing North leads to Pier, but no scene of Pier leads back. [c21]",
        "Unreachable locations (1)",
        "  No button of another location leads to Harbour. [c21]",
    };
    EXPECT_EQ(Lines(dialog), expected);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Check navigation"));
    // 4 is the sum of the group counts, 2 + 1 + 1; with more than one problem the text says 'one',
    // and with a single problem it says 'it'.
    EXPECT_EQ(dialog.summaryLabel()->text(),
              QStringLiteral("4 navigation problems were found. Double-click one to edit the location concerned."));
    // The first finding is selected and can be edited.
    EXPECT_EQ(NavigationDialog::RowKey(dialog.findingList()->currentItem()), "c21");
    EXPECT_TRUE(dialog.editButton()->isEnabled());
}

TEST_F(NavigationWindow, OpensTheLocationOfAFinding) {
    NavigationDialog dialog(session, Hooks());
    dialog.show();
    QTreeWidget* list = dialog.findingList();
    // The second child of the first group is Pier's dead end, so its key is the one opened.
    list->setCurrentItem(list->topLevelItem(0)->child(1));
    dialog.editButton()->click();
    EXPECT_EQ(opened, (std::vector<std::string>{"c22"}));

    // Enter on a finding does the same; on a group's row it does nothing.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1)->child(0));
    PressEnter(list);
    EXPECT_EQ(opened.back(), "c21");
    // A group row has no location to open: the edit button turns off, and Enter leaves the count
    // at two.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_FALSE(dialog.editButton()->isEnabled());
    PressEnter(list);
    EXPECT_EQ(opened.size(), 2u);
    // Opening a location does not close the dialog.
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(NavigationWindow, ChecksAgainAfterAFix) {
    NavigationDialog dialog(session, Hooks());
    // Pier now leads back to Harbour: only Harbour's south scene is left.
    session.document.Edit("Edit scene", EditScope::Item(Collection::Locations, 2),
                          [](Tour& t, ItemMoves&) { Join(t, 2, North, "Harbour|North"); });
    EXPECT_EQ(Lines(dialog).size(), 7u);   // as it was until asked
    dialog.checkButton()->click();
    EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"Dead ends (1)",
                                                       "  Harbour, facing South: no button leads anywhere. [c21]"}));
    EXPECT_EQ(dialog.summaryLabel()->text(),
              QStringLiteral("1 navigation problem was found. Double-click it to edit the location concerned."));

    // Pointing Harbour's south scene at Pier clears the last dead end: with nothing found, the
    // tree is hidden rather than left empty, and the edit button has no row to act on.
    session.document.Edit("Edit scene", EditScope::Item(Collection::Locations, 1),
                          [](Tour& t, ItemMoves&) { Join(t, 1, South, "Pier|North"); });
    dialog.checkButton()->click();
    EXPECT_TRUE(dialog.findingList()->isHidden());
    EXPECT_EQ(dialog.summaryLabel()->text(), QStringLiteral("No navigation problems were found."));
    EXPECT_FALSE(dialog.editButton()->isEnabled());
}

TEST_F(NavigationWindow, ChecksAgainWhenTheEditorCloses) {
    EditorHooks hooks;
    // The hook itself makes the same edit as ChecksAgainAfterAFix; once it returns, the dialog has
    // checked again, so the seven lines drop to two without the check button being pressed.
    hooks.editItem = [this](const std::string& key) {
        opened.push_back(key);
        session.document.Edit("Edit scene", EditScope::Item(Collection::Locations, 2),
                              [](Tour& t, ItemMoves&) { Join(t, 2, North, "Harbour|North"); });
    };
    NavigationDialog dialog(session, hooks);
    dialog.findingList()->setCurrentItem(dialog.findingList()->topLevelItem(0)->child(1));
    dialog.editButton()->click();
    EXPECT_EQ(opened, (std::vector<std::string>{"c22"}));
    EXPECT_EQ(Lines(dialog).size(), 2u);
}

TEST_F(NavigationWindow, NamesTheLevelOfALevelFinding) {
    Tour& tour = session.document.UnrecordedTour();
    tour.Levels.resize(2);
    tour.Levels[1].Name = "Roof";
    Add(tour, "Tower", {North});
    // Locations[2] is Tower, the third location, which Location(3) reaches below because those
    // numbers start at 1.
    tour.Locations[2].Level = 2;
    // After these joins, the only button between levels goes from Tower on Roof down to Pier on
    // Ground. So Roof has no way in and Ground no way out, while nothing leads to Tower and Pier
    // does not lead back to it.
    Join(tour, 3, North, "Pier|North");
    Join(tour, 2, North, "Harbour|North");
    Join(tour, 1, South, "Pier|North");
    NavigationDialog dialog(session, Hooks());
    const std::vector<std::string> expected = {
        "One-way connections (1)",
        "  Tower, facing North leads to Pier, but no scene of Pier leads back. [c23]",
        "Unreachable locations (1)",
        "  No button of another location leads to Tower. [c23]",
        "Levels without a way in or out (2)",
        "  Level 'Roof': no button of another level leads onto it. [V02]",
        "  Level 'Ground': no button leads from it to another level. [V01]",
    };
    EXPECT_EQ(Lines(dialog), expected);
}

TEST_F(NavigationWindow, SaysSoWhenScenesHaveNoButtons) {
    // With NavigationType 0 the scenes carry no buttons: the dialog checks nothing, hides the tree
    // and says why instead.
    session.document.UnrecordedTour().Settings.NavigationType = 0;
    NavigationDialog dialog(session, Hooks());
    EXPECT_TRUE(dialog.findingList()->isHidden());
    EXPECT_EQ(dialog.summaryLabel()->text(),
              QStringLiteral("The scenes of this tour have no navigation buttons, so there is nothing to check."));
}

TEST_F(NavigationWindow, AsksForItsHelpPage) {
    std::string topic;
    EditorHooks hooks = Hooks();
    hooks.help = [&topic](const std::string& t) { topic = t; };
    NavigationDialog dialog(session, hooks);
    dialog.helpButton()->click();
    EXPECT_EQ(topic, "navigation_check");
    // Built with Hooks(), whose help is empty, so there is no page to ask for and the button is
    // hidden.
    NavigationDialog withoutHelp(session, Hooks());
    EXPECT_TRUE(withoutHelp.helpButton()->isHidden());
}

// Tour > Check navigation... opens the window over the main window.
class NavigationFromWindow : public test::WindowTest {};

TEST_F(NavigationFromWindow, TheTourMenuOpensTheWindow) {
    StartWithSample();
    QString shownTitle;
    // The modal is closed from inside the callback, so Trigger returns once the title has been
    // read.
    test::WhenModalShows([&](QWidget* modal) {
        shownTitle = modal->windowTitle();
        modal->close();
    });
    Trigger("mnuTourNavigation");
    EXPECT_EQ(shownTitle, QStringLiteral("Check navigation"));
}

}  // namespace
}  // namespace roamlet
