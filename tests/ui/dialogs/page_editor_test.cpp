/*
 * Exercises PageEditorDialog in its three kinds (information page, business and scene) over a
 * small fixture tour. Most tests build the dialog through Open, which replaces its commit step
 * with one that counts the call, keeps the page key and accepts. That way they check what the
 * dialog itself decides before anything reaches the tour. Other tests enter through EditPageItem
 * or EditSceneOfLocationCopy with a WhenModalShows callback that fills fields and presses OK, then
 * inspect the tour, the undo steps and Undo. Message boxes go to the test host, which records each
 * prompt and answers from a queued list or a default answer.
 */
#include "ui/dialogs/page_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

#include "model/editing.h"
#include "model/scenes.h"
#include "support/node_keys.h"
#include "ui/platform/modal_answer.h"
#include "ui/dialogs/page_editor_dialog.h"
#include "ui/fields/field_test_support.h"
#include "ui/fields/pages_list.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/text_field.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {
namespace {

// Builds a path into the field tests' data folder from ROAMLET_EXAMPLES_DIR, which the build
// defines.
std::string Picture(const std::string& name) {
    return std::string(ROAMLET_EXAMPLES_DIR) + "/../tests/ui/fields/data/" + name;
}

// Typing into a line, as the user would (a typed line is checked later).
void Type(QLineEdit* edit, const std::string& text) {
    // QLineEdit::setText clears the modified flag, so the flag is set again afterwards to make the
    // line count as typed.
    edit->setText(ToQString(text));
    edit->setModified(true);
}

// Texts of a combo box's entries in list order, so whole lists can be compared.
std::vector<std::string> Entries(const QComboBox* list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list->count(); ++i) entries.push_back(FromQString(list->itemText(i)));
    return entries;
}

// A small tour: two locations (Harbour with scenes north and east, Quay
// without scenes), an illustrated information page, a business and two
// links.
class PageEditorTest : public test::FieldTest {
protected:
    PageEditorTest() {
        Tour& tour = t.tour();
        tour.Levels.push_back({});
        TourLocation harbour;
        harbour.Name = "Harbour";
        harbour.Level = 1;
        harbour.Scenes[North].ScenePhoto = Picture("harbour.gif");
        // The north scene's connections are given as numbers here;
        // ConnectionListsOfferLocationsAndTheirScenes reads them back as left going nowhere and
        // back going to Quay.
        harbour.Scenes[North].SceneConnection = {0, -1, -1, 21};
        harbour.Scenes[East].ScenePhoto = Picture("quay.jpg");
        harbour.Scenes[East].SceneFacing = "out to sea";
        // East is the main scene, so opening North shows the main-scene box unticked and opening
        // East shows it ticked.
        harbour.MainScene = East;
        TourLocation quay;
        quay.Name = "Quay";
        quay.Level = 1;
        // Harbour is location 1 and Quay is location 2, the numbers that Open and Location() take.
        tour.Locations = {harbour, quay};
        TourInfoPage history;
        history.Name = "History";
        history.Info = "Old harbour.";
        history.Illustration = Picture("quay.jpg");
        history.IllustrationCaption = "The quay in 1900";
        history.IllustrationAuthor = "Ann Smith";
        history.IllustrationHomePage = "http://ann.example.com/";
        // Shown on all pages, which is why a saved information page keeps Pages empty, and why
        // ticking specific pages with none chosen is refused.
        history.AllPages = true;
        tour.InfoPages = {history};
        TourBusiness shack;
        shack.Name = "Fish Shack";
        shack.ShortInfo = "Fresh fish.";
        tour.Businesses = {shack};
        // The first link is shown on the History page, so renaming that page must carry into
        // Link(1).Pages; its name and the second link's address are what the business test types
        // in a different case.
        tour.Links = {{"Harbour Trips", "http://trips.example.com/", 1, false, false, "History"},
                      {"Write to us", "info@example.com", 2, false, true, ""}};
    }

    // Shows the editor for one page, business or scene; number counts from 1, facing picks the
    // scene and defaults to 0. The dialog has no parent and is owned by the returned pointer.
    std::unique_ptr<PageEditorDialog> Open(PageEditorKind kind, int number, int facing = 0) {
        auto dialog = std::make_unique<PageEditorDialog>(nullptr, t.session, hooks, kind, number, facing);
        // OK calls commit only once the fields are accepted; this commit counts the call, keeps
        // PageKey and reports success without writing the tour, so a test sees what the dialog
        // decided on its own.
        dialog->commit = [this](PageEditorDialog& d) {
            ++commits;
            saved = d.PageKey();
            return true;
        };
        // Shown so that isVisible after OK tells whether the editor stayed open.
        dialog->show();
        return dialog;
    }

    // The first box whose prompt begins with `start`; null without one.
    const test::RecordedBox* Box(const std::string& start) const {
        // rfind with position 0 only matches at the start, so this is a prefix test; an empty
        // start matches the first box recorded.
        for (const auto& box : t.host.boxes)
            if (box.prompt.rfind(start, 0) == 0) return &box;
        return nullptr;
    }

    // Left empty unless a test sets a hook, as the preview test does.
    EditorHooks hooks;
    // Counts commit calls over the whole test, not per dialog.
    int commits = 0;
    // PageKey of the dialog at its most recent commit.
    std::string saved;
};

TEST_F(PageEditorTest, EachModeHasItsTitleTabsAndCaptions) {
    struct Case {
        PageEditorKind kind;
        std::string title;
        std::vector<std::string> tabs;
        std::string textTip;
    };
    for (const Case& c : std::vector<Case>{
             {PageEditorKind::InfoPage, "Edit Information Page", {"Basic details", "Text", "Illustration"},
              "Text of information page"},
             {PageEditorKind::Business, "Edit Business",
              {"Basic details", "Description", "Illustration", "Contact information"}, "Description of business"},
             {PageEditorKind::Scene, "Edit Scene", {"Basic details", "Description", "Photograph"},
              "Description of view at scene"}}) {
        auto dialog = Open(c.kind, 1);
        EXPECT_EQ(FromQString(dialog->windowTitle()), c.title);
        std::vector<std::string> tabs;
        for (int i = 0; i < dialog->tabs->count(); ++i) tabs.push_back(FromQString(dialog->tabs->tabText(i)));
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(FromQString(dialog->text->edit()->toolTip()), c.textTip);
        // Only the scene editor hides the caption field.
        EXPECT_EQ(dialog->caption->isHidden(), c.kind == PageEditorKind::Scene);
    }
}

TEST_F(PageEditorTest, InfoPageFieldsAreSavedAsOneStepThatUndoes) {
    const Tour before = t.session.tour();
    auto dialog = std::make_unique<PageEditorDialog>(nullptr, t.session, hooks, PageEditorKind::InfoPage, 1);
    // A real commit: one Edit over everything that first renames the page wherever links name it,
    // then stores the dialog's page, so the whole save is a single undo step.
    dialog->commit = [this](PageEditorDialog& d) {
        t.session.document.Edit("Edit information page", EditScope::Everything(), [&](Tour& tour, ItemMoves&) {
            ReplacePageName(tour, tour.InfoPage(1).Name, d.page.Name);
            tour.InfoPage(1) = d.page;
        });
        return true;
    };
    // A page with no repeats set shows 0, with loop forever chosen.
    EXPECT_EQ(FromQString(dialog->repeats->text()), "0");
    EXPECT_TRUE(dialog->loopForever->isChecked());
    Type(dialog->title, "Harbour history");
    Type(dialog->keywords, "boats;fishing");
    Type(dialog->repeats, "3");
    dialog->loopTimes->setChecked(true);
    dialog->text->SetText("Boats since 1800.\r\nFish too.");
    dialog->okButton->click();

    const TourInfoPage& page = t.session.tour().InfoPage(1);
    EXPECT_EQ(page.Name, "Harbour history");
    // Semicolons typed between keywords are stored as commas.
    EXPECT_EQ(page.Keywords, "boats,fishing");
    EXPECT_EQ(page.SoundRepeats, 3);
    EXPECT_EQ(page.Info, "Boats since 1800.\r\nFish too.");
    // Pages stays empty while the page is shown on all pages.
    EXPECT_EQ(page.Pages, "");
    // Link 1 was on 'History'; the rename made through ReplacePageName moves it to the new name.
    EXPECT_EQ(t.session.tour().Link(1).Pages, "Harbour history");
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    // A single Undo puts back both the page and the link.
    t.session.document.Undo();
    EXPECT_EQ(t.session.tour().InfoPages, before.InfoPages);
    EXPECT_EQ(t.session.tour().Links, before.Links);
}

TEST_F(PageEditorTest, EntryFromTheWindowMakesNamedStepsAndAddsNewItems) {
    // step is the expected undo name; infoPages and businesses are the counts just after OK.
    struct Case {
        std::string key;
        std::function<void(PageEditorDialog&)> edit;
        std::string step;
        int infoPages, businesses;
    };
    for (const Case& c : std::vector<Case>{
             {"i01", [](PageEditorDialog& d) { Type(d.title, "Old times"); }, "Edit information page", 1, 1},
             {"I22", [](PageEditorDialog& d) { Type(d.title, "Walks"); d.text->SetText("Along the pier."); },
              "Add information page", 2, 1},
             {"b01", [](PageEditorDialog& d) { d.category->setCurrentIndex(3); }, "Edit business", 1, 1},
             {"B32", [](PageEditorDialog& d) { Type(d.title, "Bike Hire"); Type(d.numbers[0], "0123 456"); },
              "Add business", 1, 2},
             {"S01", [](PageEditorDialog& d) { Type(d.facingPhrase, "facing   the harbour"); }, "Edit scene", 1, 1}}) {
        SCOPED_TRACE(c.key);
        const Tour before = t.session.tour();
        test::WhenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<PageEditorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // For an adding key other than a scene's, the digit after the letter is the tab the
            // editor opens on: I22 opens on tab 2, B32 on tab 3.
            if (c.key[0] != 'S' && c.key[0] == std::toupper(c.key[0])) {
                EXPECT_EQ(dialog->tabs->currentIndex(), c.key[1] - '0');
            }
            c.edit(*dialog);
            dialog->okButton->click();
        });
        // EditPageItem shows the editor modally; the callback has already pressed OK by the time
        // it returns true.
        EXPECT_TRUE(EditPageItem(nullptr, t.session, hooks, Node(c.key)));
        EXPECT_EQ(t.session.document.UndoName(), c.step);
        EXPECT_EQ(t.session.tour().InfoPageCount(), c.infoPages);
        EXPECT_EQ(t.session.tour().BusinessCount(), c.businesses);
        // Each case is undone before the next, so every case starts from the fixture's tour.
        t.session.document.Undo();
        EXPECT_EQ(t.session.tour().InfoPages, before.InfoPages);
        EXPECT_EQ(t.session.tour().Businesses, before.Businesses);
        EXPECT_EQ(t.session.tour().Locations, before.Locations);
    }
}

TEST_F(PageEditorTest, SavedFieldsReachTheTour) {
    test::WhenModalShows([](QWidget* modal) {
        auto* d = qobject_cast<PageEditorDialog*>(modal);
        Type(d->facingPhrase, "Facing the harbour");
        d->text->SetText("Boats.");
        d->okButton->click();
    });
    EditPageItem(nullptr, t.session, hooks, "S01"_node);
    // The typed 'Facing the harbour' is stored as 'the harbour', without its leading word.
    EXPECT_EQ(t.session.tour().Location(1).Scenes[North].SceneFacing, "the harbour");
    EXPECT_EQ(t.session.tour().Location(1).Scenes[North].SceneInfo, "Boats.");

    test::WhenModalShows([](QWidget* modal) {
        auto* d = qobject_cast<PageEditorDialog*>(modal);
        // The location list is searched by name; Quay is stored as location 2.
        d->businessLocation->setCurrentIndex(d->businessLocation->findText("Quay"));
        d->category->setCurrentIndex(2);
        d->address->setPlainText("1 Quay Street\nHarbour Town");
        Type(d->webAddresses[1], "www.shack.example.com");
        d->okButton->click();
    });
    EditPageItem(nullptr, t.session, hooks, "B31"_node);
    const TourBusiness& shack = t.session.tour().Business(1);
    EXPECT_EQ(shack.Location, 2);
    EXPECT_EQ(shack.BusinessType, 2);
    // A newline in the address box is stored as CR LF.
    EXPECT_EQ(shack.Address, "1 Quay Street\r\nHarbour Town");
    EXPECT_EQ(shack.HomePage, "http://www.shack.example.com");
}

TEST_F(PageEditorTest, RefusalsTellWhyAndKeepTheEditorOpenWithItsFields) {
    struct Case {
        std::string name;
        PageEditorKind kind;
        std::function<void(PageEditorDialog&)> edit;
        std::string message;
    };
    const std::vector<Case> cases{
        {"empty page", PageEditorKind::InfoPage,
         [](PageEditorDialog& d) { d.text->SetText(""); d.illustration->SetReference(""); },
         "You have not provided any information to go on this page.\r\nIt will not be included in your tour unless "
         "you provide some text and/or an illustration."},
        {"no pages ticked", PageEditorKind::InfoPage, [](PageEditorDialog& d) { d.specificPages->setChecked(true); },
         "You have not selected any pages in your tour on which to include a link to this information page."},
        {"forbidden character", PageEditorKind::InfoPage, [](PageEditorDialog& d) { Type(d.title, "A <b>"); },
         "Sorry, you cannot use any of the following characters:\r\n < > | \""},
        {"name taken", PageEditorKind::InfoPage, [](PageEditorDialog& d) { Type(d.title, "Fish Shack"); },
         "The name you have chosen conflicts with the name of an existing page.\r\nPlease choose a different one."},
        {"no name", PageEditorKind::Business, [](PageEditorDialog& d) { Type(d.title, ""); }, "You must enter a name."},
        {"not a picture", PageEditorKind::InfoPage,
         [](PageEditorDialog& d) { d.illustration->edit()->setText(ToQString(Picture("notes.gif"))); },
         "The following error occurred loading the picture"},
        {"missing picture", PageEditorKind::Business,
         [](PageEditorDialog& d) { d.logo->edit()->setText(ToQString(Picture("lost.gif"))); }, ""},
        {"home page without author", PageEditorKind::InfoPage, [](PageEditorDialog& d) { Type(d.author, ""); },
         "You have provided a home page address for the person that supplied this illustration, but not the person's "
         "name."},
        {"useless business", PageEditorKind::Business, [](PageEditorDialog& d) { Type(d.shortInfo, ""); },
         "You have not provided any useful information about this business.\r\nIt will not be listed in your tour "
         "unless you provide some details."},
        {"bad repeats", PageEditorKind::InfoPage, [](PageEditorDialog& d) { Type(d.repeats, "often"); },
         "Please enter a number."},
        {"scene without photograph", PageEditorKind::Scene,
         [](PageEditorDialog& d) { d.illustration->SetReference(""); },
         "You have not provided a photograph of this scene.\r\nIt will not show up on your tour unless you provide a "
         "photograph of it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no recorded boxes and answers any question with Cancel, so only
        // the refusal can show.
        t.host.boxes.clear();
        t.host.defaultAnswer = AnswerCancel;
        auto dialog = Open(c.kind, 1);
        c.edit(*dialog);
        // The name is read before OK so the check below can show that a refusal leaves the field
        // as typed; the title field can be null, hence the guard.
        const std::string title = FromQString(dialog->title ? dialog->title->text() : QString());
        dialog->okButton->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(commits, 0);
        ASSERT_FALSE(t.host.boxes.empty());
        // Matching goes by prefix through Box; the missing-picture case gives an empty message, so
        // it only checks that some box appeared.
        EXPECT_NE(Box(c.message), nullptr) << t.host.boxes.front().prompt;
        if (dialog->title) {
            EXPECT_EQ(FromQString(dialog->title->text()), title);
        }
        dialog->hide();
    }
}

// The lists share the room of the dialog, however long the names, and say
// the whole choice in their tool tip.
TEST_F(PageEditorTest, ConnectionListsTakeTheRoomThereIsAndTipTheirChoice) {
    t.tour().Location(2).Name = "Harbour Steps by the Old Lighthouse and the Fish Market";
    auto dialog = Open(PageEditorKind::Scene, 1, North);
    QComboBox* location = dialog->connectionLocation[SlotBack];
    QComboBox* scene = dialog->connectionScene[SlotBack];
    // The tool tip repeats the current text, and it follows when the choice changes.
    EXPECT_EQ(location->toolTip(), location->currentText());
    EXPECT_EQ(scene->toolTip(), scene->currentText());
    location->setCurrentIndex(location->findText(QString::fromStdString(t.tour().Location(2).Name)));
    EXPECT_EQ(location->toolTip(), location->currentText());

    // Lets the layout settle before widths are read, and again after the resize.
    QApplication::processEvents();
    const int before = location->width();
    const int sceneBefore = scene->width();
    dialog->resize(dialog->width() + 300, dialog->height());
    QApplication::processEvents();
    // Both lists gain more than 100 of the 300 extra pixels, so the width is shared rather than
    // given to one list.
    EXPECT_GT(location->width(), before + 100);
    EXPECT_GT(scene->width(), sceneBefore + 100);
    // Within the box, whatever the names.
    EXPECT_LE(scene->geometry().right(), dialog->connections->contentsRect().right());
}

TEST_F(PageEditorTest, ConnectionListsOfferLocationsAndTheirScenes) {
    // Quay gets a south scene so that its scene list has an entry to choose.
    t.tour().Location(2).Scenes[South].ScenePhoto = Picture("harbour.gif");
    t.tour().Location(2).Scenes[South].SceneFacing = "up the hill";
    auto dialog = Open(PageEditorKind::Scene, 1, North);
    const std::vector<std::string> all{"(Decide automatically)", "(Nowhere)", "Harbour", "Quay"};
    EXPECT_EQ(Entries(dialog->connectionLocation[SlotLeft]), all);
    // The forward list leaves Harbour out, although the left list offers it.
    EXPECT_EQ(Entries(dialog->connectionLocation[SlotForward]),
              (std::vector<std::string>{"(Decide automatically)", "(Nowhere)", "Quay"}));

    // Stored: left nowhere, back to Quay's scene of no given facing.
    EXPECT_EQ(dialog->connectionLocation[SlotLeft]->currentText(), "(Nowhere)");
    EXPECT_FALSE(dialog->connectionScene[SlotLeft]->isVisible());
    EXPECT_EQ(dialog->connectionLocation[SlotBack]->currentText(), "Quay");
    EXPECT_EQ(dialog->connectionScene[SlotBack]->currentText(), "(Decide automatically)");

    // Harbour's scenes leave out the one being edited.
    dialog->connectionLocation[SlotLeft]->setCurrentIndex(2);
    EXPECT_TRUE(dialog->connectionScene[SlotLeft]->isVisible());
    EXPECT_EQ(Entries(dialog->connectionScene[SlotLeft]),
              (std::vector<std::string>{"(Decide automatically)", "East (out to sea)"}));
    dialog->connectionScene[SlotLeft]->setCurrentIndex(1);
    // Index 3 is Quay, whose only scene is the south one added above.
    dialog->connectionLocation[SlotRight]->setCurrentIndex(3);
    EXPECT_EQ(Entries(dialog->connectionScene[SlotRight]),
              (std::vector<std::string>{"(Decide automatically)", "South (up the hill)"}));
    dialog->connectionScene[SlotRight]->setCurrentIndex(1);
    // Back is set to decide automatically.
    dialog->connectionLocation[SlotBack]->setCurrentIndex(0);
    dialog->okButton->click();
    ASSERT_EQ(commits, 1);
    const TourScene& scene = dialog->location.Scenes[North];
    // The two slots now pointed at scenes get numbers and names of the form location|facing
    // letter; the other two end with -1 and no name.
    EXPECT_EQ(scene.SceneConnection, (std::array<int, 4>{12, 24, -1, -1}));
    EXPECT_EQ(scene.SceneConnectionName, (std::array<Text, 4>{"Harbour|E", "Quay|S", "", ""}));

    // With scenes carrying no buttons, the whole connections box is disabled.
    t.tour().Settings.NavigationType = 0;
    EXPECT_FALSE(Open(PageEditorKind::Scene, 1, North)->connections->isEnabled());
}

TEST_F(PageEditorTest, ChangingTheDirectionMovesTheSceneAfterAsking) {
    // No comes before Yes: commits stays 0 after No and is 1 after Yes, because it counts across
    // both dialogs.
    for (int answer : {AnswerNo, AnswerYes}) {
        t.host.answers = {answer};
        auto dialog = Open(PageEditorKind::Scene, 1, North);
        // East already has a scene in the fixture, so OK asks before replacing it.
        dialog->direction->setCurrentIndex(East);
        Type(dialog->facingPhrase, "along the road");
        dialog->okButton->click();
        EXPECT_EQ(t.host.lastBox().prompt, "Are you sure you want to replace the existing scene facing east?");
        EXPECT_EQ(commits, answer == AnswerYes ? 1 : 0);
    }
    auto dialog = Open(PageEditorKind::Scene, 1, North);
    dialog->direction->setCurrentIndex(East);
    t.host.answers = {AnswerYes};
    dialog->okButton->click();
    // The North scene moves as a whole: its photo and its left connection now sit under East, and
    // North is emptied.
    EXPECT_TRUE(dialog->location.Scenes[North].ScenePhoto.empty());
    EXPECT_EQ(dialog->location.Scenes[East].ScenePhoto, Picture("harbour.gif"));
    EXPECT_EQ(dialog->location.Scenes[East].SceneConnection[SlotLeft], 0);
    EXPECT_EQ(saved, "S21");
}

TEST_F(PageEditorTest, MainSceneBoxStartsTickedForTheMainSceneOrTheFirstScene) {
    EXPECT_FALSE(Open(PageEditorKind::Scene, 1, North)->mainScene->isChecked());
    EXPECT_TRUE(Open(PageEditorKind::Scene, 1, East)->mainScene->isChecked());
    // Quay has no scenes, so a West scene there would be its first and starts ticked.
    EXPECT_TRUE(Open(PageEditorKind::Scene, 2, West)->mainScene->isChecked());

    auto dialog = Open(PageEditorKind::Scene, 1, North);
    dialog->mainScene->setChecked(true);
    dialog->okButton->click();
    EXPECT_EQ(dialog->location.MainScene, North);
}

TEST_F(PageEditorTest, APictureUsedElsewhereBringsItsCredits) {
    auto dialog = Open(PageEditorKind::Business, 1);
    // Leaving the field with a picture the tour already uses for a scene fills the caption from
    // that scene; the author stays empty because that scene names none.
    dialog->illustration->edit()->setText(ToQString(Picture("quay.jpg")));
    dialog->illustration->Command(PictureLeave);
    EXPECT_EQ(FromQString(dialog->caption->text()), "Harbour, facing East");
    EXPECT_EQ(FromQString(dialog->author->text()), "");

    auto page = Open(PageEditorKind::Scene, 2, South);
    // An author matching the information page's illustration credit, though typed in lower case,
    // brings that credit's home page into the third web address box on OK.
    Type(page->author, "ann smith");
    page->okButton->click();
    EXPECT_EQ(FromQString(page->webAddresses[2]->text()), "http://ann.example.com/");
}

TEST_F(PageEditorTest, BusinessAddressesMeetTheTourLinks) {
    auto dialog = Open(PageEditorKind::Business, 1);
    // Yes answers whether to take the matching link's address as the home page; the link itself
    // stays, as the count shows.
    t.host.answers = {AnswerYes, AnswerNo};
    Type(dialog->title, "harbour trips");
    dialog->okButton->click();
    EXPECT_EQ(t.host.boxes.at(0).prompt, "Do you want to set the home page of this business to http://trips.example.com/?");
    EXPECT_EQ(FromQString(dialog->webAddresses[1]->text()), "http://trips.example.com/");
    EXPECT_EQ(t.session.tour().LinkCount(), 2);

    t.host.boxes.clear();
    t.host.answers = {AnswerYes};
    // Typing the second link's address in a different case as the e-mail makes OK ask whether to
    // remove that link; Yes removes it, leaving one link.
    Type(dialog->webAddresses[0], "INFO@example.com");
    dialog->okButton->click();
    ASSERT_FALSE(t.host.boxes.empty());
    EXPECT_EQ(t.host.boxes.at(0).prompt.rfind("Do you want to remove", 0), 0u) << t.host.boxes.at(0).prompt;
    EXPECT_EQ(t.session.tour().LinkCount(), 1);
}

TEST_F(PageEditorTest, PreviewSavesFirstAndNeedsAScenePhotograph) {
    std::vector<std::string> previews;
    // The preview hook records each key and reports success.
    hooks.preview = [&](const std::string& key, bool) {
        previews.push_back(key);
        return true;
    };
    auto page = Open(PageEditorKind::InfoPage, 1);
    page->previewButton->click();
    EXPECT_EQ(previews, std::vector<std::string>{"i01"});
    // Preview committed first, and the editor stays open.
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(page->isVisible());

    auto scene = Open(PageEditorKind::Scene, 2, North);
    scene->previewButton->click();
    // Quay's north scene has no photograph: a box explains this and the hook is not called.
    EXPECT_EQ(t.host.lastBox().prompt,
              "This scene will not be included in your tour unless you provide a photograph of it.");
    EXPECT_EQ(previews.size(), 1u);
}

TEST_F(PageEditorTest, SceneOfALocationCopyIsEditedInTheCopyOnly) {
    TourLocation copy = t.session.tour().Location(2);
    copy.Name = "Quayside";
    test::WhenModalShows([](QWidget* modal) {
        auto* d = qobject_cast<PageEditorDialog*>(modal);
        d->illustration->SetReference(Picture("harbour.gif"));
        d->okButton->click();
    });
    // The copy is edited in place while the document is untouched: no step is added and the real
    // Quay gets no photo.
    EXPECT_TRUE(EditSceneOfLocationCopy(nullptr, t.session, hooks, 2, copy, West));
    EXPECT_EQ(copy.Scenes[West].ScenePhoto, Picture("harbour.gif"));
    // West, as the copy's only scene, becomes its main scene.
    EXPECT_EQ(copy.MainScene, West);
    EXPECT_EQ(copy.Name, "Quayside");
    EXPECT_EQ(t.session.document.StepCount(), 0u);
    EXPECT_TRUE(t.session.tour().Location(2).Scenes[West].ScenePhoto.empty());
}

// The home page is one of the contact details: in their box, its box lined
// up with the e-mail address's.
TEST_F(PageEditorTest, TheHomePageRowIsAContactDetailLinedUpWithTheOthers) {
    auto dialog = Open(PageEditorKind::Business, 1);
    // The contact tab is the last one; the dialog is shown so the geometry is laid out.
    dialog->tabs->setCurrentIndex(dialog->tabs->count() - 1);
    dialog->show();
    QGroupBox* box = nullptr;
    // Found by its title; if several matched, the last one would be kept.
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
        if (group->title() == QStringLiteral("Contact details")) box = group;
    ASSERT_NE(box, nullptr);
    QLineEdit* email = dialog->webAddresses[0];
    QLineEdit* home = dialog->webAddresses[1];
    EXPECT_TRUE(box->isAncestorOf(home));
    // Same left edge and width as the e-mail box, placed below it.
    EXPECT_EQ(home->mapTo(box, QPoint(0, 0)).x(), email->mapTo(box, QPoint(0, 0)).x());
    EXPECT_EQ(home->width(), email->width());
    EXPECT_GT(home->mapTo(box, QPoint(0, 0)).y(), email->mapTo(box, QPoint(0, 0)).y());
}

// Each mode as the user sees it, written where ROAMLET_SCREENSHOTS points.
TEST_F(PageEditorTest, EachModeDrawsItsTabs) {
    const QString folder = qEnvironmentVariable("ROAMLET_SCREENSHOTS");
    int n = 0;
    for (auto kind : {PageEditorKind::InfoPage, PageEditorKind::Business, PageEditorKind::Scene}) {
        // n numbers the mode and tab numbers the tab, which together name each file
        // page_editor_n_tab.png.
        auto dialog = Open(kind, 1);
        for (int tab = 0; tab < dialog->tabs->count(); ++tab) {
            dialog->tabs->setCurrentIndex(tab);
            const QPixmap shot = dialog->grab();
            // grab is checked even without a folder; files are written only when
            // ROAMLET_SCREENSHOTS is set.
            EXPECT_FALSE(shot.isNull());
            if (!folder.isEmpty()) shot.save(folder + QStringLiteral("/page_editor_%1_%2.png").arg(n).arg(tab));
        }
        ++n;
    }
}

}  // namespace
}  // namespace roamlet
