/*
 * Tests the welcome dialog, driven through its modal Run loop. Each test hands Run a list of
 * steps, and a Script queues the first step with a zero-delay timer. That step only fires once
 * Run's event loop is spinning. Each later step is queued from the OpenTour action, so a failed
 * open leads to the next step once the dialog runs again. The fixture's actions record each call
 * and whether the dialog was visible at that moment. Run's result tells whether the dialog ended
 * by starting or opening a tour.
 */
#include "ui/dialogs/opening_dialog.h"

#include <gtest/gtest.h>

#include "ui/platform/qt_printers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "app/platform/recent_files.h"
#include "ui/mnemonics.h"

namespace roamlet {
namespace {

// Runs each step in turn, one each time the dialog's modal loop starts.
class Script {
public:
    // The first step is queued straight away. QTimer::singleShot(0) only fires inside an event
    // loop, so the step runs within dialog->Run() and not here.
    explicit Script(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) { Next(); }
    void Next() {
        // Each step runs at most once. Once index_ passes the end, Next does nothing more.
        if (index_ < steps_.size()) QTimer::singleShot(0, steps_[index_++]);
    }

private:
    std::vector<std::function<void()>> steps_;
    size_t index_ = 0;
};

class OpeningDialogTest : public ::testing::Test {
protected:
    RecentFiles recent;
    std::vector<std::string> opened;     // every OpenTour call
    // One entry per StartNewTour or OpenTour call, in the order of the calls.
    std::vector<bool> visibleWhileActing;
    int newTours = 0;
    int helps = 0;
    // The value OpenTour hands back to the dialog. While it is false, the dialog treats the
    // opening as failed.
    bool openSucceeds = false;
    std::unique_ptr<OpeningDialog> dialog;
    std::unique_ptr<Script> script;

    void SetUp() override {
        // The second path holds an ampersand. The recent-list test checks that this path reaches
        // OpenTour unchanged.
        recent.Entries[0] = "/tours/Harbour.vtr";
        recent.Entries[1] = "/tours/Castle & Keep.vtr";
        OpeningDialogActions actions;
        actions.StartNewTour = [this] {
            ++newTours;
            visibleWhileActing.push_back(dialog->isVisible());
        };
        actions.OpenTour = [this](const std::string& path) {
            opened.push_back(path);
            visibleWhileActing.push_back(dialog->isVisible());
            // Queues the next step from inside the opening. After a failure that step runs once
            // control returns to the dialog's loop.
            if (script) script->Next();
            return openSucceeds;
        };
        actions.ShowHelp = [this] { ++helps; };
        // The action lambdas read `dialog`. This line sets it before any of them can be called.
        dialog = std::make_unique<OpeningDialog>(recent, actions, QIcon(), QIcon());
    }

    // Replaces any earlier script, so one test can call Run several times with a fresh list of
    // steps.
    bool Run(std::vector<std::function<void()>> steps) {
        script = std::make_unique<Script>(std::move(steps));
        return dialog->Run();
    }
};

TEST_F(OpeningDialogTest, ShowsTheRecentToursAndTheButtons) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Welcome to Roamlet Virtual Tour Creator"));
    EXPECT_EQ(dialog->newButton()->toolTip(), QStringLiteral("Start creating a new tour"));
    EXPECT_EQ(dialog->openTourButton()->toolTip(), QStringLiteral("Open an existing tour"));
    EXPECT_EQ(dialog->helpButton()->toolTip(), QStringLiteral("Learn about how to create tours"));
    EXPECT_EQ(dialog->openRecentButton()->toolTip(), QStringLiteral("Open a recently loaded tour"));
    int count = -1, row = -1;
    bool enabled = false;
    // The values are read inside the step while the dialog's loop runs, and are checked after Run
    // returns. reject ends Run with false.
    EXPECT_FALSE(Run({[&] {
        count = dialog->recentList()->count();
        row = dialog->recentList()->currentRow();
        enabled = dialog->openRecentButton()->isEnabled();
        dialog->reject();
    }}));
    // Two rows for the two entries set in SetUp, with the first row selected from the start.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(row, 0);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(newTours, 0);
}

TEST_F(OpeningDialogTest, WithoutRecentToursOpenIsDisabled) {
    recent.Entries = {};
    bool enabled = true;
    EXPECT_FALSE(Run({[&] {
        enabled = dialog->openRecentButton()->isEnabled();
        dialog->openRecentButton()->setEnabled(true);   // even forced, Open needs an entry
        dialog->openRecentButton()->click();
        // reject is queued, not called, so it runs after the click has been handled. opened
        // staying empty then shows that the forced click opened nothing.
        QTimer::singleShot(0, dialog.get(), &QDialog::reject);
    }}));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpeningDialogTest, NewTourHidesTheDialogAndEndsIt) {
    // New tour ends Run with true. The single false in visibleWhileActing shows the dialog was
    // hidden before StartNewTour ran.
    EXPECT_TRUE(Run({[&] { dialog->newButton()->click(); }}));
    EXPECT_EQ(newTours, 1);
    EXPECT_EQ(visibleWhileActing, std::vector<bool>{false});
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(OpeningDialogTest, AFailedOpeningShowsTheDialogAgain) {
    // The Open tour button passes an empty path. The open fails because openSucceeds is false.
    // That call queues the second step, and the second step rejects the dialog that came back.
    EXPECT_FALSE(Run({[&] { dialog->openTourButton()->click(); }, [&] { dialog->reject(); }}));
    EXPECT_EQ(opened, std::vector<std::string>{""});
    EXPECT_EQ(visibleWhileActing, std::vector<bool>{false});

    openSucceeds = true;
    opened.clear();
    // Once opening succeeds, one click ends Run with true and there is no second step.
    EXPECT_TRUE(Run({[&] { dialog->openTourButton()->click(); }}));
    EXPECT_EQ(opened, std::vector<std::string>{""});
}

// Each of the first three steps fails to open, which queues the next one. Row 1 is opened by the
// button and then by a double click. Row 0 is opened by Return, and then by the button, where row
// 0 is still current and the fourth open succeeds. That gives the expected list of four paths.
TEST_F(OpeningDialogTest, RecentToursOpenByButtonDoubleClickOrEnter) {
    openSucceeds = false;
    const bool result = Run({
        [&] {
            dialog->recentList()->setCurrentRow(1);
            dialog->openRecentButton()->click();
        },
        [&] {
            QListWidgetItem* item = dialog->recentList()->item(1);
            // Emits the signal directly rather than simulating a mouse double click.
            emit dialog->recentList()->itemDoubleClicked(item);
        },
        [&] {
            dialog->recentList()->setCurrentRow(0);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(dialog->recentList(), &enter);
        },
        [&] {
            openSucceeds = true;
            dialog->openRecentButton()->click();
        },
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(opened, (std::vector<std::string>{"/tours/Castle & Keep.vtr", "/tours/Castle & Keep.vtr",
                                                "/tours/Harbour.vtr", "/tours/Harbour.vtr"}));
}

// Each case focuses one button and sends Return or Enter to it. Only that button's action may run,
// so for example Enter on Help opens nothing and starts no tour.
TEST_F(OpeningDialogTest, EnterPressesTheFocusedButton) {
    struct Case {
        const char* name;
        std::function<QAbstractButton*()> button;
        Qt::Key key;
        std::vector<std::string> opened;
        int newTours, helps;
    };
    const Case cases[] = {
        {"New tour", [&] { return dialog->newButton(); }, Qt::Key_Return, {}, 1, 0},
        {"Open tour", [&] { return dialog->openTourButton(); }, Qt::Key_Enter, {""}, 0, 0},
        {"Help", [&] { return dialog->helpButton(); }, Qt::Key_Return, {}, 0, 1},
        {"Open", [&] { return dialog->openRecentButton(); }, Qt::Key_Return, {"/tours/Castle & Keep.vtr"}, 0, 0},
    };
    openSucceeds = true;
    for (const Case& c : cases) {
        opened.clear();
        newTours = helps = 0;
        Run({[&] {
            dialog->recentList()->setCurrentRow(1);
            QAbstractButton* button = c.button();
            button->setFocus();
            // A keypad Enter comes with KeypadModifier, so the event is built the way the keyboard
            // would deliver it.
            QKeyEvent enter(QEvent::KeyPress, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QCoreApplication::sendEvent(button, &enter);
            if (dialog->isVisible()) dialog->reject();   // Help leaves it open
        }});
        EXPECT_EQ(opened, c.opened) << c.name;
        EXPECT_EQ(newTours, c.newTours) << c.name;
        EXPECT_EQ(helps, c.helps) << c.name;
    }
}

TEST_F(OpeningDialogTest, EveryButtonHasItsOwnAltKey) {
    // letters maps each Alt letter to the texts that use it. Every button needs a mnemonic, and no
    // letter may be shared by two texts.
    const std::map<QString, QStringList> letters = test::Mnemonics(*dialog);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             dialog->newButton(), dialog->openTourButton(), dialog->helpButton(), dialog->openRecentButton()})
        EXPECT_FALSE(QKeySequence::mnemonic(button->text()).isEmpty()) << button->text().toStdString();
    for (const auto& [letter, texts] : letters) EXPECT_EQ(texts.size(), 1) << texts.join(" / ").toStdString();
}

// Help runs its action without ending the modal loop. The dialog is still visible afterwards and
// has to be rejected to end Run.
TEST_F(OpeningDialogTest, HelpKeepsTheDialogOpen) {
    bool visibleAfterHelp = false;
    EXPECT_FALSE(Run({[&] {
        dialog->helpButton()->click();
        visibleAfterHelp = dialog->isVisible();
        dialog->reject();
    }}));
    EXPECT_EQ(helps, 1);
    EXPECT_TRUE(visibleAfterHelp);
}

}  // namespace
}  // namespace roamlet
