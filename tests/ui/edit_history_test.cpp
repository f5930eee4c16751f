// Edit > Undo and Redo over random sequences of the edits the window
// offers: the tour and what the window shows come back exactly.
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QTreeWidgetItem>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "app/document/item_commands.h"
#include "model/tour_change.h"
#include "support/temp_folder.h"
#include "app/document/open_tour.h"
#include "tourfile/tour_writer.h"
#include "ui/main/map_view.h"
#include "ui/main/tour_tree.h"
#include "ui_test_support.h"
#include "support/node_keys.h"

namespace roamlet::test {
namespace {

class EditHistory : public WindowTest {
protected:
    // What the window shows of the tour: every node of the tree (key, text,
    // parent), the level list and the level on the map. Without keys, for a
    // tour read afresh: reading numbers locations level by level.
    std::vector<std::string> Shown(bool keys = true) {
        std::vector<std::string> shown;
        std::vector<std::string> pending{"*"};
        while (!pending.empty()) {
            const std::string key = pending.back();
            pending.pop_back();
            const std::string parent = window->tree()->parentKey(key);
            const std::string text = window->tree()->node(key)->text(0).toStdString();
            shown.push_back(keys ? key + " " + text + " < " + parent
                                 : text + " < " + (parent.empty() ? "" : window->tree()->node(parent)->text(0).toStdString()));
            const std::vector<std::string> children = window->tree()->childKeys(key);
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
        for (int i = 0; i < window->levelList()->count(); ++i)
            shown.push_back("level " + window->levelList()->itemText(i).toStdString());
        return shown;
    }
    // The entries in which two views differ, for the failure message.
    static std::string Differences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
        std::string text;
        for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
            if (x != y) text += "\n  " + x + "  |  " + y;
        }
        return text;
    }
    std::string Text() { return BuildTourText(window->tour()); }
    bool Enabled(const char* name) { return window->action(QString::fromLatin1(name))->isEnabled(); }
    // Ctrl and an arrow key move the selected location.
    void Nudge(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(window->mapView(), &press);
    }

    // One edit drawn from those the window offers; false when it did not apply.
    bool RandomEdit(std::mt19937& random) {
        const Tour& t = window->tour();
        auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)) + 1; };
        switch (random() % 7) {
            case 0: {   // nudge a location with the arrow keys
                if (t.LocationCount() == 0) return false;
                window->SelectItem(NodeKey({NodeKind::Location, 0, pick(t.LocationCount())}), false);
                Nudge(random() % 2 ? Qt::Key_Right : Qt::Key_Down);
                return true;
            }
            case 1: {
                if (t.LocationCount() < 2) return false;
                return window->RemoveItem(NodeKey({NodeKind::Location, 0, pick(t.LocationCount())}), RemoveQuietly);
            }
            case 2: {
                std::string name = "Renamed " + std::to_string(random() % 1000);
                const NodeKind kind = random() % 2 ? NodeKind::Level : NodeKind::Location;
                const int count = kind == NodeKind::Level ? t.LevelCount() : t.LocationCount();
                if (count == 0) return false;
                return window->RenameItem(NodeKey({kind, 0, pick(count)}), name, RenameApply);
            }
            case 3:
                if (t.LevelCount() < 2) return false;
                window->MoveLevel(pick(t.LevelCount()), pick(t.LevelCount()));
                return true;
            case 4:
                host.inputAnswers.push_back("Level " + std::to_string(random() % 1000));
                window->SelectItem(NodeKey({NodeKind::Level, 0, pick(t.LevelCount())}), false);
                Trigger("mnuLevelAddAbove");
                return true;
            case 5:
                Trigger("mnuMapShowGrid");
                return true;
            default: {
                if (t.LevelCount() < 2) return false;
                return window->RemoveItem(NodeKey({NodeKind::Level, 0, pick(t.LevelCount())}), RemoveQuietly);
            }
        }
    }
};

TEST_F(EditHistory, UndoAndRedoNameTheStepAndFollowTheSavedPoint) {
    StartWithSample();
    EXPECT_FALSE(Enabled("mnuEditUndo"));
    EXPECT_FALSE(Enabled("mnuEditRedo"));
    window->SelectItem("c01", false);
    Nudge(Qt::Key_Right);
    EXPECT_TRUE(Enabled("mnuEditUndo"));
    EXPECT_EQ(window->action("mnuEditUndo")->text(), "&Undo Move location");
    EXPECT_TRUE(tour().TourModified);
    Trigger("mnuEditUndo");
    EXPECT_FALSE(tour().TourModified);
    EXPECT_EQ(window->action("mnuEditRedo")->text(), "&Redo Move location");
    EXPECT_EQ(window->action("mnuEditRedo")->shortcuts().size(), 2);
    EXPECT_EQ(window->SelectedKey(), "c01");
}

TEST_F(EditHistory, ARunOfNudgesIsUndoneAtOnce) {
    StartWithSample();
    window->SelectItem("c01", false);
    const TourLocation before = tour().Location(1);
    Nudge(Qt::Key_Right);
    Nudge(Qt::Key_Right);
    Nudge(Qt::Key_Down);
    ASSERT_NE(tour().Location(1).X, before.X);
    Trigger("mnuEditUndo");
    EXPECT_EQ(tour().Location(1).X, before.X);
    EXPECT_EQ(tour().Location(1).Y, before.Y);
    EXPECT_FALSE(Enabled("mnuEditUndo"));
    EXPECT_EQ(window->SelectedKey(), "c01");
}

// Whatever an edit, its undo and its redo change, the window keeps its
// place: the selected node, the expanded nodes, the level shown and the
// focus.
TEST_F(EditHistory, TheWindowKeepsItsPlaceThroughEditsUndoAndRedo) {
    StartWithSample();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    struct Case {
        const char* what;
        std::string selected;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"tour details", "L01",
         [&] {
             window->session().document.Edit("Tour details", EditScope::Settings(),
                                             [](Tour& t, ItemMoves&) { t.Settings.TourName += " too"; });
         }},
        {"rename a link", "b01",
         [&] {
             std::string name = "Harbour news";
             window->RenameItem("L02", name, RenameApply);
         }},
        {"add a link", "b02",
         [&] {
             int number = tour().LinkCount() + 1;
             AddItem(window->session(), "L"_node, "New link", AddProgrammatic, number);
         }},
        {"remove a location", "L01", [&] { window->RemoveItem("c02", RemoveQuietly); }},
        {"move a level", "b01", [&] { window->MoveLevel(1, 2); }},
    };
    for (const Case& c : cases) {
        window->SelectItem("V02", false);
        ASSERT_TRUE(window->tree()->hasNode(c.selected)) << c.what;
        window->SelectItem(c.selected, false);
        for (const char* key : {"l", "z", "V01", "V02"})
            if (window->tree()->hasNode(key)) window->tree()->node(key)->setExpanded(true);
        std::vector<std::string> expanded = window->tree()->expandedKeys();
        std::sort(expanded.begin(), expanded.end());
        const QString level = window->levelList()->currentText();
        ASSERT_FALSE(level.isEmpty());
        window->tree()->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), window->tree());

        auto expectPlace = [&](const char* step) {
            const std::string where = std::string(c.what) + ", " + step;
            EXPECT_EQ(window->SelectedKey(), c.selected) << where;
            EXPECT_EQ(window->tree()->selectedKey(), c.selected) << where;
            std::vector<std::string> now = window->tree()->expandedKeys();
            std::sort(now.begin(), now.end());
            EXPECT_EQ(now, expanded) << where;
            EXPECT_EQ(window->levelList()->currentText(), level) << where;
            EXPECT_EQ(window->mapView()->level(), window->levelList()->currentIndex() + 1) << where;
            EXPECT_EQ(QApplication::focusWidget(), window->tree()) << where;
        };
        c.edit();
        expectPlace("edit");
        Trigger("mnuEditUndo");
        expectPlace("undo");
        Trigger("mnuEditRedo");
        expectPlace("redo");
    }
}

TEST_F(EditHistory, RandomEditsComeBackExactlyAndTheWindowShowsWhatAFreshLoadShows) {
    std::mt19937 random(1213);
    for (int round = 0; round < 4; ++round) {
        // A copy of the sample tour, so that a copy saved beside it finds its pictures.
        TempFolder folder;
        std::filesystem::copy(std::filesystem::path(SampleTourPath()).parent_path(), folder.path(),
                              std::filesystem::copy_options::recursive);
        Start();
        ASSERT_TRUE(window->OpenTourFile(folder / "Harbour Town.vtr"));
        const std::string original = Text();
        const std::vector<std::string> loaded = Shown();
        int steps = 0;
        for (int i = 0; i < 25; ++i)
            if (RandomEdit(random)) ++steps;
        const std::string edited = Text();
        const std::vector<std::string> afterEdits = Shown();
        const std::vector<std::string> afterEditsTexts = Shown(false);
        ASSERT_GT(steps, 0);

        for (int i = 0; i <= steps && Enabled("mnuEditUndo"); ++i) Trigger("mnuEditUndo");
        EXPECT_FALSE(Enabled("mnuEditUndo"));
        EXPECT_EQ(Text(), original) << "round " << round;
        EXPECT_FALSE(tour().TourModified);
        EXPECT_EQ(Shown(), loaded) << "round " << round << Differences(Shown(), loaded);

        for (int i = 0; i <= steps && Enabled("mnuEditRedo"); ++i) Trigger("mnuEditRedo");
        EXPECT_FALSE(Enabled("mnuEditRedo"));
        EXPECT_EQ(Text(), edited) << "round " << round;
        EXPECT_TRUE(tour().TourModified);
        EXPECT_EQ(Shown(), afterEdits) << "round " << round << Differences(Shown(), afterEdits);

        // The same tour read afresh shows the same.
        const std::string copy = folder / "copy.vtr";
        ASSERT_TRUE(window->session().document.tour().LevelCount() > 0);
        window->session().document.SetTourPath(copy);
        ASSERT_TRUE(window->SaveTourFile(false));
        EXPECT_FALSE(window->action("mnuEditRedo")->isEnabled());
        host.answers.push_back(AnswerYes);   // revert to the saved copy
        ASSERT_TRUE(window->OpenTourFile(copy));
        EXPECT_FALSE(Enabled("mnuEditUndo"));   // the history starts empty
        EXPECT_EQ(Shown(false), afterEditsTexts) << "round " << round << Differences(Shown(false), afterEditsTexts);
        window.reset();
    }
}

}  // namespace
}  // namespace roamlet::test
