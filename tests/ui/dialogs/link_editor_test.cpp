/*
 * Tests LinkEditorDialog on a tour holding two links and one information page. Open builds the
 * dialog for a 1-based link number. Its help hook and URL opener only record their arguments, so
 * tests can check what would have been shown or opened. Each test fills in fields and then calls
 * accept or reject, or clicks a button. It then checks the tour, the undo step count and the
 * message boxes and queued answers on the test host. A second fixture checks that the main
 * window's EditItem opens this editor for a link key.
 */
#include "ui/dialogs/link_editor_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/document/item_commands.h"
#include "dialog_test_support.h"
#include "ui/platform/modal_answer.h"
#include "ui/fields/pages_list.h"

namespace roamlet {
namespace {

class LinkEditorTest : public test::DialogTest {
protected:
    LinkEditorTest() {
        Tour& tour = t.tour();
        // Fields start with name, target and type (1 web, 2 e-mail). Link 2's last field, "Links",
        // makes its editor open with specific pages chosen.
        tour.Links.push_back({"Harbour trust", "http://www.harbour.example/", 1, true, true, ""});
        tour.Links.push_back({"Write to us", "tours@harbour.example", 2, false, false, "Links"});
        tour.InfoPages.push_back({});
        tour.InfoPages.back().Name = "History";
    }

    std::unique_ptr<LinkEditorDialog> Open(int number) {
        EditorHooks hooks;
        hooks.help = [this](const std::string& topic) { helpTopics.push_back(topic); };
        auto dialog = std::make_unique<LinkEditorDialog>(
            t.session, number, hooks,
            [this](const QUrl& url, std::function<void()>) {
                opened << url;
                return true;
            },
            QIcon());
        return dialog;
    }

    // Link numbers are 1-based, matching the number passed to Open.
    const TourLink& link(int n) { return t.session.tour().Link(n); }

    QList<QUrl> opened;
    std::vector<std::string> helpTopics;
};

TEST_F(LinkEditorTest, OpensWithTheLinkAndTheRulesOfItsType) {
    auto dialog = Open(2);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit link"));
    EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("Write to us"));
    // The type list's index equals the stored link type: 0 file, 1 web, 2 e-mail, as the labels
    // below show.
    EXPECT_EQ(dialog->typeList()->currentIndex(), 2);
    EXPECT_EQ(dialog->targetEdit()->text(), QStringLiteral("tours@harbour.example"));
    EXPECT_TRUE(dialog->specificPagesOption()->isChecked());
    EXPECT_TRUE(dialog->pagesList()->isEnabled());
    EXPECT_EQ(dialog->pagesList()->CheckedPages(), std::vector<std::string>{"Links"});
    EXPECT_EQ(dialog->nameEdit()->maxLength(), 1000);
    EXPECT_EQ(dialog->targetEdit()->maxLength(), 1000);
    EXPECT_EQ(dialog->newWindowBox()->text(), QStringLiteral("Always open this link in a separate window"));

    struct Case {
        int type;
        QString target;
        QString label;
        bool testEnabled;
        bool newWindowEnabled;
    };
    // Test link is enabled only for a non-empty web or e-mail target; a file target keeps it
    // disabled. The new-window box is disabled for e-mail only.
    for (const Case& c : std::vector<Case>{
             {2, "tours@harbour.example", "E-mail address that this link points to:", true, false},
             {0, "map.htm", "Path and file name that this link points to:", false, true},
             {1, "", "Web address that this link points to:", false, true},
             {1, "www.example.com", "Web address that this link points to:", true, true},
         }) {
        dialog->typeList()->setCurrentIndex(c.type);
        dialog->targetEdit()->setText(c.target);
        EXPECT_EQ(dialog->targetLabel()->text(), c.label) << c.type;
        EXPECT_EQ(dialog->testButton()->isEnabled(), c.testEnabled) << c.type << " " << c.target.toStdString();
        EXPECT_EQ(dialog->newWindowBox()->isEnabled(), c.newWindowEnabled) << c.type;
    }
    dialog->allPagesOption()->setChecked(true);
    // Choosing all pages disables the page list.
    EXPECT_FALSE(dialog->pagesList()->isEnabled());
    Grab(*dialog, "link_editor");
}

TEST_F(LinkEditorTest, OkStoresTheLinkAsOneStepThatUndoRestores) {
    const TourLink before = link(1);
    auto dialog = Open(1);
    dialog->nameEdit()->setText(QStringLiteral("Harbour Trust home"));
    dialog->targetEdit()->setText(QStringLiteral("www.trust.example"));
    dialog->newWindowBox()->setChecked(false);
    dialog->specificPagesOption()->setChecked(true);
    for (int i = 0; i < dialog->pagesList()->count(); ++i)
        if (dialog->pagesList()->item(i)->text() == QStringLiteral("History"))
            dialog->pagesList()->item(i)->setCheckState(Qt::Checked);
    const size_t steps = t.session.document.StepCount();
    dialog->accept();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(t.session.document.StepCount(), steps + 1);
    EXPECT_EQ(t.session.document.UndoName(), "Edit link");
    EXPECT_EQ(link(1), (TourLink{"Harbour Trust home", "http://www.trust.example", 1, false, false, "History"}));
    EXPECT_TRUE(t.host.boxes.empty());
    t.session.document.Undo();
    EXPECT_EQ(link(1), before);
}

TEST_F(LinkEditorTest, CancelLeavesTheTourAsItWas) {
    const Tour before = t.session.tour();
    auto dialog = Open(1);
    dialog->nameEdit()->setText(QStringLiteral("Something else"));
    dialog->typeList()->setCurrentIndex(0);
    dialog->reject();
    EXPECT_EQ(t.session.tour().Links, before.Links);
    // The fixture tour was built directly, so zero steps means Cancel added none.
    EXPECT_EQ(t.session.document.StepCount(), 0u);
}

// Each case ends with OK. An empty target asks whether to go on, and Yes accepts. A malformed
// e-mail address asks the same way. A blank name or another link's name is refused outright. The
// name comparison ignores case: "write to US" clashes with "Write to us".
TEST_F(LinkEditorTest, OkRefusesWhatItCannotStore) {
    struct Case {
        const char* what;
        QString name;
        int type;
        QString target;
        std::deque<int> answers;
        std::string prompt;   // the first message
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{
             {"no web address, No", "Trust", 1, "", {AnswerNo},
              "You have not provided details of the web address that this link points to.\r\n"
              "Do you want to continue anyway?", false},
             {"no file, Yes", "Trust", 0, "", {AnswerYes},
              "You have not provided details of the path and file name that this link points to.\r\n"
              "Do you want to continue anyway?", true},
             {"no e-mail address, No", "Trust", 2, "", {AnswerNo},
              "You have not provided details of the e-mail address that this link points to.\r\n"
              "Do you want to continue anyway?", false},
             {"bad e-mail address, No", "Trust", 2, "not an address", {AnswerNo},
              "This does not appear to be a valid e-mail address:\r\nnot an address\r\n\r\n"
              "Do you want to use it anyway?", false},
             {"no title", "  ", 1, "http://www.example.com", {}, "You must enter a name.", false},
             {"title of another link", "write to US", 1, "http://www.example.com", {},
              "The name you have chosen conflicts with the name of an existing link.\r\nPlease choose a different one.",
              false},
         }) {
        t.host.boxes.clear();
        t.host.answers = c.answers;
        auto dialog = Open(1);
        dialog->nameEdit()->setText(c.name);
        dialog->typeList()->setCurrentIndex(c.type);
        dialog->targetEdit()->setText(c.target);
        const size_t steps = t.session.document.StepCount();
        dialog->accept();
        ASSERT_FALSE(t.host.boxes.empty()) << c.what;
        EXPECT_EQ(t.host.boxes[0].prompt, c.prompt) << c.what;
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted) << c.what;
        // A step is added only when the dialog accepted.
        EXPECT_EQ(t.session.document.StepCount(), steps + (c.accepted ? 1 : 0)) << c.what;
    }
}

TEST_F(LinkEditorTest, TheEmptyTargetQuestionIsTitledEditLink) {
    t.host.answers = {AnswerNo};
    auto dialog = Open(1);
    dialog->targetEdit()->clear();
    dialog->accept();
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].title, "Edit Link");
    EXPECT_EQ(t.host.boxes[0].buttons(), MbYesNo);
    EXPECT_EQ(t.host.boxes[0].icon(), MbQuestion);
}

// Leaving the target strips "mailto:" and switches the type to e-mail, which disables the
// new-window box. Leaving the name trims spaces and surrounding quotes, all without any message.
TEST_F(LinkEditorTest, LeavingTheTargetTidiesItAndSetsTheType) {
    auto dialog = Open(1);
    dialog->typeList()->setCurrentIndex(0);
    dialog->targetEdit()->setText(QStringLiteral("mailto:visits@harbour.example"));
    Leave(dialog->targetEdit());
    EXPECT_EQ(dialog->targetEdit()->text(), QStringLiteral("visits@harbour.example"));
    EXPECT_EQ(dialog->typeList()->currentIndex(), 2);
    EXPECT_FALSE(dialog->newWindowBox()->isEnabled());

    dialog->nameEdit()->setText(QStringLiteral("  \"Quoted title\"  "));
    Leave(dialog->nameEdit());
    EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("Quoted title"));
    EXPECT_TRUE(t.host.boxes.empty());
}

// Test link opens link 1's stored web address. Then, with e-mail chosen, it opens the address with
// "mailto:" added. Neither adds a step.
TEST_F(LinkEditorTest, TestLinkOpensTheTargetOfItsType) {
    auto dialog = Open(1);
    dialog->testButton()->click();
    dialog->typeList()->setCurrentIndex(2);
    dialog->targetEdit()->setText(QStringLiteral("tours@harbour.example"));
    dialog->testButton()->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://www.harbour.example/")));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:tours@harbour.example")));
    EXPECT_EQ(t.session.document.StepCount(), 0u);
}

TEST_F(LinkEditorTest, F1ShowsTheHelpPage) {
    auto dialog = Open(1);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 sent to the dialog itself asks for the "link_editor" help topic.
    QApplication::sendEvent(dialog.get(), &f1);
    EXPECT_EQ(helpTopics, std::vector<std::string>{"link_editor"});
}

class LinkEditorWindowTest : public test::WindowTest {};

TEST_F(LinkEditorWindowTest, TheWindowOpensTheEditorOfALink) {
    StartWithSample();
    ASSERT_GT(window->session().tour().LinkCount(), 0);
    QString title;
    QString name;
    test::WhenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<LinkEditorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        name = dialog->nameEdit()->text();
        dialog->reject();
    });
    // A key with the links prefix opens the editor for that link, showing its name from the sample
    // tour.
    window->EditItem("L01");
    EXPECT_EQ(title, QStringLiteral("Edit link"));
    EXPECT_EQ(name.toStdString(), window->session().tour().Link(1).Name);
}

}  // namespace
}  // namespace roamlet
