/*
 * Exercises FindReplaceDialog on its own, over a Session built from a ScriptedHost and an
 * in-memory settings store, with a small tour written in SetUp. One FindReplaceMemory lives across
 * every dialog a test opens, so search history and the ticked boxes carry from one opening to the
 * next. The dialog reports row openings through EditorHooks, which the fixture records as item
 * keys. Tests drive the dialog through button clicks, combo box text and synthetic key events.
 * They then read the result list's rows and keys, and the host's recorded boxes, pointer states
 * and status texts. The last tests reach the dialog from the main window's Tour menu instead.
 */
#include "ui/dialogs/find_replace_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "app/document/session.h"
#include "app/platform/settings_store.h"
#include "support/scripted_host.h"
#include "ui/main/platform/qt_text.h"
#include "ui/dialogs/key_press.h"
#include "ui/platform/modal_answer.h"
#include "ui/ui_test_support.h"

namespace roamlet {
namespace {

using test::ScriptedHost;
using test::PressEnter;

// Harbour (its description mentions the cat twice and a concatenation),
// Pier (named in a keyword list), the information page "Cats" and the tour's
// author, Cat Stevens. No links and no businesses.
class FindDialog : public ::testing::Test {
protected:
    // Records each message box, pointer change and status text, and answers boxes from its queue
    // of answers.
    ScriptedHost host;
    MemorySettingsStore store;
    // Members are built in declaration order, so the host and store must stay declared above the
    // session that is given them.
    Session session{host, store};
    // Outlives every dialog made by Open, which is how RemembersTheSearchBetweenOpenings sees
    // choices survive a reopen.
    FindReplaceMemory memory;
    std::vector<std::string> opened;   // keys the dialog asked to edit

    void SetUp() override {
        test::TestApplication();
        // The tour is set up without any undo step; tests that check CanUndo depend on that, for
        // example ReplacesEverywhereAsOneUndoableStep expects nothing left to undo after a single
        // Undo.
        Tour& tour = session.document.UnrecordedTour();
        tour.TourOpen = true;
        tour.Levels.resize(1);
        tour.Levels[0].Name = "Ground";
        tour.Locations.resize(2);
        tour.Locations[0].Name = "Harbour";
        tour.Locations[0].Level = 1;
        // The lower-case "cat" and the capital "Cat" are whole words, while "Concatenate" only
        // holds "cat" inside a word; a whole-word search counts 2 here and a case-matched "Cat"
        // finds only the capital.
        tour.Locations[0].Description = "The cat sat by the Cat. Concatenate.";
        tour.Locations[1].Name = "Pier";
        tour.Locations[1].Level = 1;
        // "cat" sits between commas, so it counts as a whole word in the keyword list.
        tour.Locations[1].Keywords = "pier,cat,boats";
        tour.InfoPages.resize(1);
        // "Cats" holds "cat" only as part of a word, so this page is found only when whole words
        // are not required.
        tour.InfoPages[0].Name = "Cats";
        tour.Settings.AuthorName = "Cat Stevens";
    }

    EditorHooks Hooks() {
        EditorHooks hooks;
        // Only records the key; no edit is made, so a search repeated after opening finds the same
        // rows.
        hooks.editItem = [this](const std::string& key) { opened.push_back(key); };
        return hooks;
    }

    std::unique_ptr<FindReplaceDialog> Open(FindReplaceDialog::Mode mode = FindReplaceDialog::FindMode) {
        // Every call makes a fresh dialog with no parent over the same session and memory; the
        // unique_ptr gives each test ownership of it.
        return std::make_unique<FindReplaceDialog>(session, memory, mode, Hooks());
    }

    // Sets the combo box's edit text directly, with no key events, so focus and selection are left
    // as they were.
    static void Type(QComboBox* box, const QString& text) { box->setEditText(text); }

    // Each row as "place | part of tour | type | count".
    static std::vector<std::string> Rows(const FindReplaceDialog& dialog) {
        std::vector<std::string> rows;
        const QTreeWidget* list = dialog.resultList();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            rows.push_back(FromQString(row->text(0) + " | " + row->text(1) + " | " + row->text(2) + " | " +
                                       row->text(3)));
        }
        return rows;
    }

    // Row keys are what the dialog passes to editItem, so these lists can be compared with the
    // fixture's opened keys.
    std::vector<std::string> Keys(const FindReplaceDialog& dialog) {
        std::vector<std::string> keys;
        for (int i = 0; i < dialog.resultList()->topLevelItemCount(); ++i)
            keys.push_back(FindReplaceDialog::RowKey(dialog.resultList()->topLevelItem(i)));
        return keys;
    }
};

// With a fresh memory the search is whole-word and case-blind, which is why "Cats" and
// "Concatenate" are missing and Harbour counts 2.
TEST_F(FindDialog, ListsEachPlaceWithItsCount) {
    auto dialog = Open();
    Type(dialog->findBox(), QStringLiteral("cat"));
    dialog->findButton()->click();

    const std::vector<std::string> expected = {
        "Name of tour author | Tour details | Name | 1",
        "Description of Harbour | Location | Text | 2",
        "Keywords describing Pier | Location | Keywords | 1",
    };
    EXPECT_EQ(Rows(*dialog), expected);
    EXPECT_EQ(Keys(*dialog), (std::vector<std::string>{"D2", "C11", "C02"}));
    EXPECT_EQ(dialog->statusLabel()->text(), QStringLiteral("The text was found in the following 3 places:"));
    EXPECT_EQ(dialog->resultList()->headerItem()->text(3), QStringLiteral("Occurrences"));
    // The first row is made current, so Open can act without a click on the list.
    EXPECT_EQ(dialog->resultList()->currentItem(), dialog->resultList()->topLevelItem(0));
    EXPECT_TRUE(dialog->showingResults());
    EXPECT_TRUE(dialog->openButton()->isEnabled());
    EXPECT_EQ(dialog->findButton()->text().remove(QLatin1Char('&')), QStringLiteral("New search..."));
    EXPECT_EQ(dialog->closeButton()->text(), QStringLiteral("Close"));
    EXPECT_TRUE(host.boxes.empty());
    // Searching showed the busy pointer and gave it back.
    EXPECT_EQ(host.pointers, (std::vector<int>{BusyInBackground, NotBusy}));
    EXPECT_EQ(host.statusTexts.front(), "Searching...");

    // "New search..." goes back to the form.
    dialog->findButton()->click();
    // Back on the form, the option boxes hidden under the results are visible again.
    EXPECT_FALSE(dialog->showingResults());
    EXPECT_FALSE(dialog->matchCaseBox()->isHidden());
}

// partOff and typeOff are indexes of the part and type boxes to untick before searching, with -1
// leaving all ticked. Dropping Other loses the author's name; dropping names loses both the author
// and the page "Cats".
TEST_F(FindDialog, SearchesByTheChosenBoxes) {
    struct Case {
        const char* what;
        const char* find;
        bool matchCase, wholeWord;
        int partOff, typeOff;   // -1: all on
        std::vector<std::string> places;
    } cases[] = {
        {"whole words in any case", "cat", false, true, -1, -1,
         {"Name of tour author", "Description of Harbour", "Keywords describing Pier"}},
        {"match case", "Cat", true, true, -1, -1, {"Name of tour author", "Description of Harbour"}},
        {"parts of words", "cat", false, false, -1, -1,
         {"Name of tour author", "Description of Harbour", "Keywords describing Pier", "Cats"}},
        {"without other places", "cat", false, true, static_cast<int>(TourPart::Other), -1,
         {"Description of Harbour", "Keywords describing Pier"}},
        {"without locations", "cat", false, false, static_cast<int>(TourPart::Locations), -1,
         {"Name of tour author", "Cats"}},
        {"without keywords", "cat", false, true, -1, TypeKeywords, {"Name of tour author", "Description of Harbour"}},
        {"without names", "cat", false, false, -1, TypeName, {"Description of Harbour", "Keywords describing Pier"}},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, with every box the case relies on set explicitly before the
        // search.
        auto dialog = Open();
        Type(dialog->findBox(), QString::fromLatin1(c.find));
        dialog->matchCaseBox()->setChecked(c.matchCase);
        dialog->wholeWordBox()->setChecked(c.wholeWord);
        if (c.partOff >= 0) dialog->partBox(c.partOff)->setChecked(false);
        if (c.typeOff >= 0) dialog->typeBox(c.typeOff)->setChecked(false);
        dialog->findButton()->click();
        std::vector<std::string> places;
        for (int i = 0; i < dialog->resultList()->topLevelItemCount(); ++i)
            places.push_back(FromQString(dialog->resultList()->topLevelItem(i)->text(0)));
        EXPECT_EQ(places, c.places) << c.what;
    }
}

// The first click on a column sorts it ascending and a second click reverses it: counts go 1 then
// 2, and place names go from "Description of Harbour" to "Name of tour author".
TEST_F(FindDialog, SortsByAColumnAndReversesOnASecondClick) {
    auto dialog = Open();
    Type(dialog->findBox(), QStringLiteral("cat"));
    dialog->findButton()->click();
    QHeaderView* header = dialog->resultList()->header();
    auto firstColumn = [&](int column) { return dialog->resultList()->topLevelItem(0)->text(column); };

    // The header's signal is emitted directly, just as a click on that column would.
    emit header->sectionClicked(3);
    EXPECT_EQ(firstColumn(3), QStringLiteral("1"));
    emit header->sectionClicked(3);
    EXPECT_EQ(firstColumn(3), QStringLiteral("2"));
    emit header->sectionClicked(0);
    EXPECT_EQ(firstColumn(0), QStringLiteral("Description of Harbour"));
    emit header->sectionClicked(0);
    EXPECT_EQ(firstColumn(0), QStringLiteral("Name of tour author"));
}

// Each case must stop at one box before any search is made: no text, a 501-character find or
// replacement text, and an empty replacement whose question is answered Cancel. None of them may
// show results or record an undo step.
TEST_F(FindDialog, RefusesASearchBeforeItStarts) {
    struct Case {
        const char* what;
        FindReplaceDialog::Mode mode;
        QString find, replacement;
        std::string prompt, title;
    } cases[] = {
        {"no text", FindReplaceDialog::FindMode, {}, {}, "Please enter the piece of text that you want to find.",
         "Find text in tour"},
        {"text too long", FindReplaceDialog::FindMode, QString(501, QLatin1Char('x')), {},
         "Sorry, the text you have entered is too long.", "Find text in tour"},
        {"replacement too long", FindReplaceDialog::ReplaceMode, QStringLiteral("cat"), QString(501, QLatin1Char('x')),
         "Sorry, the text you have entered is too long.", "Replace text in tour"},
        {"no replacement, cancelled", FindReplaceDialog::ReplaceMode, QStringLiteral("cat"), {},
         "You have not entered any replacement text.\r\nYour search text will therefore be removed wherever it "
         "occurs.",
         "Replace"},
    };
    for (const Case& c : cases) {
        host.boxes.clear();
        // Cancel is queued for every case, but only the empty-replacement question uses it; the
        // other boxes are plain messages.
        host.answers = {AnswerCancel};
        auto dialog = Open(c.mode);
        Type(dialog->findBox(), c.find);
        Type(dialog->replaceBox(), c.replacement);
        dialog->findButton()->click();
        ASSERT_EQ(host.boxes.size(), 1u) << c.what;
        EXPECT_EQ(host.lastBox().prompt, c.prompt) << c.what;
        EXPECT_EQ(host.lastBox().title, c.title) << c.what;
        EXPECT_FALSE(dialog->showingResults()) << c.what;
        EXPECT_FALSE(session.document.CanUndo()) << c.what;
    }
    // After all four cases the text that would have been replaced is unchanged.
    EXPECT_EQ(session.tour().Locations[0].Description, "The cat sat by the Cat. Concatenate.");
}

TEST_F(FindDialog, SaysSoWhenTheTextIsNowhere) {
    auto dialog = Open();
    Type(dialog->findBox(), QStringLiteral("walrus"));
    dialog->findButton()->click();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.lastBox().prompt, "The specified text was not found in your tour.");
    EXPECT_EQ(host.lastBox().title, "Find text in tour");
    EXPECT_FALSE(dialog->showingResults());
    EXPECT_EQ(dialog->findButton()->text().remove(QLatin1Char('&')), QStringLiteral("Find"));
}

// Replacing is case-blind and whole-word here: both "cat" and "Cat" become "dog", "Concatenate" is
// left alone, and all three places change in one step named "Replace text".
TEST_F(FindDialog, ReplacesEverywhereAsOneUndoableStep) {
    auto dialog = Open(FindReplaceDialog::ReplaceMode);
    Type(dialog->findBox(), QStringLiteral("cat"));
    Type(dialog->replaceBox(), QStringLiteral("dog"));
    dialog->findButton()->click();

    const Tour& tour = session.tour();
    EXPECT_EQ(tour.Locations[0].Description, "The dog sat by the dog. Concatenate.");
    EXPECT_EQ(tour.Locations[1].Keywords, "pier,dog,boats");
    EXPECT_EQ(tour.Settings.AuthorName, "dog Stevens");
    EXPECT_EQ(dialog->resultList()->headerItem()->text(3), QStringLiteral("Replacements"));
    EXPECT_EQ(dialog->statusLabel()->text(), QStringLiteral("The text was replaced in the following 3 places:"));
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(session.document.UndoName(), "Replace text");

    // One Undo brings back all three texts and leaves nothing further to undo.
    ASSERT_TRUE(session.document.Undo());
    EXPECT_EQ(tour.Locations[0].Description, "The cat sat by the Cat. Concatenate.");
    EXPECT_EQ(tour.Locations[1].Keywords, "pier,cat,boats");
    EXPECT_EQ(tour.Settings.AuthorName, "Cat Stevens");
    EXPECT_FALSE(session.document.CanUndo());
}

// The result "Pier|Jetty" is rejected as a location name. The row shows "Invalid" in place of a
// count, one warning box appears, and the name stays unchanged. Matching case leaves out the
// lower-case "pier" in the keywords.
TEST_F(FindDialog, ReportsAReplacementThatWasRefused) {
    auto dialog = Open(FindReplaceDialog::ReplaceMode);
    dialog->matchCaseBox()->setChecked(true);
    Type(dialog->findBox(), QStringLiteral("Pier"));
    Type(dialog->replaceBox(), QStringLiteral("Pier|Jetty"));
    dialog->findButton()->click();

    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.lastBox().prompt,
              "1 replacement was not completed because the result was invalid, or because the text was too long.");
    EXPECT_EQ(host.lastBox().title, "Warning");
    EXPECT_EQ(Rows(*dialog), (std::vector<std::string>{"Pier | Location | Name | Invalid"}));
    EXPECT_EQ(session.tour().Locations[1].Name, "Pier");
}

TEST_F(FindDialog, OpensTheEditorOfARowAndSearchesAgainAfterwards) {
    // The editor takes the cat out of Pier's keywords.
    EditorHooks hooks;
    // This hook really edits the tour, taking "cat" out of Pier's keywords, so the search repeated
    // after opening the row drops that row.
    hooks.editItem = [this](const std::string& key) {
        opened.push_back(key);
        session.document.Edit("Edit location", EditScope::Item(Collection::Locations, 2),
                              [](Tour& t, ItemMoves&) { t.Location(2).Keywords = "pier,boats"; });
    };
    FindReplaceDialog dialog(session, memory, FindReplaceDialog::FindMode, hooks);
    Type(dialog.findBox(), QStringLiteral("cat"));
    dialog.findButton()->click();
    // Row 2 is Pier's keywords, whose key "C02" the hook receives.
    dialog.resultList()->setCurrentItem(dialog.resultList()->topLevelItem(2));
    dialog.openButton()->click();

    EXPECT_EQ(opened, (std::vector<std::string>{"C02"}));
    EXPECT_EQ(Keys(dialog), (std::vector<std::string>{"D2", "C11"}));
    EXPECT_EQ(dialog.statusLabel()->text(), QStringLiteral("The text was found in the following 2 places:"));

    // A double click opens the row's editor too.
    emit dialog.resultList()->itemDoubleClicked(dialog.resultList()->topLevelItem(0), 0);
    EXPECT_EQ(opened.back(), "D2");
}

TEST_F(FindDialog, OffersNoOpenWithoutAnEditor) {
    // With no editItem hook there is nothing to open rows with, so the Open button stays disabled
    // even when there are results.
    FindReplaceDialog dialog(session, memory, FindReplaceDialog::FindMode, EditorHooks{});
    Type(dialog.findBox(), QStringLiteral("cat"));
    dialog.findButton()->click();
    EXPECT_FALSE(dialog.openButton()->isEnabled());
}

TEST_F(FindDialog, SwitchesBetweenFindAndReplace) {
    auto dialog = Open();
    dialog->show();
    auto plain = [](const QString& text) { return QString(text).remove(QLatin1Char('&')); };
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Find text in tour"));
    EXPECT_EQ(plain(dialog->findButton()->text()), QStringLiteral("Find"));
    EXPECT_EQ(plain(dialog->switchButton()->text()), QStringLiteral("Replace..."));
    EXPECT_TRUE(dialog->replaceBox()->isHidden());

    dialog->switchButton()->click();
    EXPECT_EQ(dialog->mode(), FindReplaceDialog::ReplaceMode);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Replace text in tour"));
    EXPECT_EQ(plain(dialog->findButton()->text()), QStringLiteral("Replace"));
    EXPECT_EQ(plain(dialog->switchButton()->text()), QStringLiteral("Find..."));
    EXPECT_FALSE(dialog->replaceBox()->isHidden());
    // Either the combo box or its line edit can hold the focus, so either one is accepted.
    EXPECT_TRUE(dialog->focusWidget() == dialog->replaceBox() ||
                dialog->focusWidget() == dialog->replaceBox()->lineEdit());

    // Enter in the find box goes on to the replacement; there it replaces.
    Type(dialog->findBox(), QStringLiteral("boats"));
    // In replace mode, Enter in the find box only moves on to the replacement box; it does not
    // search.
    PressEnter(dialog->findBox()->lineEdit());
    EXPECT_FALSE(dialog->showingResults());
    Type(dialog->replaceBox(), QStringLiteral("ships"));
    PressEnter(dialog->replaceBox()->lineEdit());
    EXPECT_TRUE(dialog->showingResults());
    EXPECT_EQ(session.tour().Locations[1].Keywords, "pier,cat,ships");

    // Switching back shows the search form in find mode.
    dialog->switchButton()->click();
    EXPECT_EQ(dialog->mode(), FindReplaceDialog::FindMode);
    EXPECT_FALSE(dialog->showingResults());
    EXPECT_TRUE(dialog->replaceBox()->isHidden());
    Type(dialog->findBox(), QStringLiteral("ships"));
    PressEnter(dialog->findBox()->lineEdit());
    // Only Pier's keywords now contain "ships", so a single row is left.
    EXPECT_EQ(Keys(*dialog), (std::vector<std::string>{"C02"}));
}

// As a user works it under a window system, where the keys go to the box
// that has the focus (which hands them to its line) - and to the line
// itself when that has the focus: the old texts are selected, so typing
// replaces them; Enter in "Find text:" goes on to "Replace with:", and only
// Enter there replaces. Without a replacement the question defaults to
// Cancel, so a second Enter removes nothing.
TEST_F(FindDialog, EnterInTheFindBoxGoesOnToTheReplacement) {
    // Maps each character to Qt::Key_A plus its letter offset, which only works for the letters A
    // to Z used in these texts; only presses are sent, each carrying its character as text.
    auto typeKeys = [](QWidget* receiver, const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (ch.toUpper().unicode() - 'A'), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(receiver, &press);
        }
    };
    // false sends the keys to the combo box, which passes them on to its line; true sends them to
    // the line edit itself.
    for (const bool toLine : {false, true}) {
        // Preset histories make the boxes open holding "cat" and "dog", and the test checks that
        // these are selected so typing replaces them.
        memory.FindHistory = {"cat"};
        memory.ReplaceHistory = {"dog"};
        auto dialog = Open(FindReplaceDialog::ReplaceMode);
        dialog->show();
        // The dialog is made the active window so the focus moves the test checks are seen.
        QApplication::setActiveWindow(dialog.get());
        auto keys = [&](QComboBox* box) { return toLine ? static_cast<QWidget*>(box->lineEdit()) : box; };
        auto focused = [&](QComboBox* box) {
            return dialog->focusWidget() == box || dialog->focusWidget() == box->lineEdit();
        };
        EXPECT_TRUE(focused(dialog->findBox())) << toLine;
        EXPECT_EQ(dialog->findBox()->lineEdit()->selectedText(), QStringLiteral("cat")) << toLine;

        typeKeys(keys(dialog->findBox()), QStringLiteral("boats"));
        EXPECT_EQ(dialog->findBox()->currentText(), QStringLiteral("boats")) << toLine;
        PressEnter(keys(dialog->findBox()));
        EXPECT_TRUE(host.boxes.empty()) << toLine;
        EXPECT_FALSE(dialog->showingResults()) << toLine;
        EXPECT_TRUE(focused(dialog->replaceBox())) << toLine;
        EXPECT_EQ(dialog->replaceBox()->lineEdit()->selectedText(), QStringLiteral("dog")) << toLine;

        // No replacement: Enter answers the question with its default.
        dialog->replaceBox()->lineEdit()->clear();
        PressEnter(keys(dialog->replaceBox()));
        ASSERT_EQ(host.boxes.size(), 1u) << toLine;
        EXPECT_EQ(host.lastBox().defaultButton(), 1) << toLine;
        EXPECT_EQ(host.lastBox().answer, AnswerCancel) << toLine;
        EXPECT_EQ(session.tour().Locations[1].Keywords, "pier,cat,boats") << toLine;

        // Typing into the now-empty box makes "ships" the whole replacement, and Enter replaces
        // only the "boats" in Pier's keywords.
        typeKeys(keys(dialog->replaceBox()), QStringLiteral("ships"));
        PressEnter(keys(dialog->replaceBox()));
        EXPECT_TRUE(dialog->showingResults()) << toLine;
        EXPECT_EQ(session.tour().Locations[1].Keywords, "pier,cat,ships") << toLine;
        EXPECT_EQ(session.tour().Locations[0].Description, "The cat sat by the Cat. Concatenate.") << toLine;
        // Undoing and clearing the boxes gives the second pass the same starting tour.
        ASSERT_TRUE(session.document.Undo());
        host.boxes.clear();
    }
}

TEST_F(FindDialog, StopsASearchWhenStopIsPressed) {
    auto dialog = Open();
    Type(dialog->findBox(), QStringLiteral("cat"));
    bool sawStop = false;
    // A zero-delay timer fires inside the events the search processes while it runs. That lets the
    // lambda see the search in progress with Close relabelled "Stop", and press it.
    QTimer::singleShot(0, dialog.get(), [&] {
        sawStop = dialog->searching() && dialog->closeButton()->text().remove(QLatin1Char('&')) == "Stop";
        dialog->closeButton()->click();
    });
    dialog->findButton()->click();
    EXPECT_TRUE(sawStop);
    // Stopping leaves no rows and reports the text as not found, and afterwards the button reads
    // Close again and the pointer is back to normal.
    EXPECT_EQ(dialog->resultList()->topLevelItemCount(), 0);
    EXPECT_EQ(host.lastBox().prompt, "The specified text was not found in your tour.");
    EXPECT_EQ(dialog->closeButton()->text(), QStringLiteral("Close"));
    EXPECT_EQ(host.pointer, NotBusy);
    // Stopping did not close the dialog.
    EXPECT_EQ(dialog->result(), 0);
}

// Ten searches leave nine texts in the history, newest first, so "text1" has dropped out. The
// ticked boxes are also saved and restored, except the Links box, which is disabled and keeps its
// earlier stored choice.
TEST_F(FindDialog, RemembersTheSearchBetweenOpenings) {
    // Ten searches: the oldest text drops out, the newest is on top.
    auto dialog = Open();
    for (int i = 1; i <= 10; ++i) {
        Type(dialog->findBox(), QStringLiteral("text%1").arg(i));
        dialog->findButton()->click();
    }
    dialog->matchCaseBox()->setChecked(true);
    dialog->typeBox(TypeHtml)->setChecked(false);
    // Links and businesses: none in the tour, shown off and disabled.
    EXPECT_FALSE(dialog->partBox(static_cast<int>(TourPart::Links))->isEnabled());
    EXPECT_FALSE(dialog->partBox(static_cast<int>(TourPart::Links))->isChecked());
    EXPECT_TRUE(dialog->partBox(static_cast<int>(TourPart::InfoPages))->isChecked());
    dialog->partBox(static_cast<int>(TourPart::InfoPages))->setChecked(false);
    // Closing the dialog is what writes its state into memory before it is checked below.
    dialog->closeButton()->click();

    ASSERT_EQ(memory.FindHistory.size(), 9u);
    EXPECT_EQ(memory.FindHistory.front(), "text10");
    EXPECT_EQ(memory.FindHistory.back(), "text2");
    EXPECT_TRUE(memory.MatchCase);
    EXPECT_FALSE(memory.Types[TypeHtml]);
    EXPECT_FALSE(memory.Parts[static_cast<size_t>(TourPart::InfoPages)]);
    // A disabled box leaves its stored choice alone.
    EXPECT_TRUE(memory.Parts[static_cast<size_t>(TourPart::Links)]);

    auto again = Open();
    EXPECT_EQ(again->findBox()->count(), 9);
    EXPECT_EQ(again->findBox()->currentText(), QStringLiteral("text10"));
    EXPECT_TRUE(again->matchCaseBox()->isChecked());
    EXPECT_FALSE(again->typeBox(TypeHtml)->isChecked());
    EXPECT_FALSE(again->partBox(static_cast<int>(TourPart::InfoPages))->isChecked());
}

TEST(SearchHistory, KeepsEachTextOnceNewestFirst) {
    // Rules shown here: a repeated text moves to the front and its other copies are removed; the
    // list holds at most nine texts, so adding a tenth drops the oldest.
    std::vector<std::string> history = {"b", "a", "b"};
    RememberSearchText(history, "b");
    EXPECT_EQ(history, (std::vector<std::string>{"b", "a"}));
    history = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    RememberSearchText(history, "new");
    EXPECT_EQ(history, (std::vector<std::string>{"new", "1", "2", "3", "4", "5", "6", "7", "8"}));
}

// From the main window: Tour > Find text... opens the dialog in find mode.
class FindFromWindow : public test::WindowTest {};

TEST_F(FindFromWindow, TheTourMenuOpensTheDialogInEachMode) {
    StartWithSample();
    // Both menu commands are run in turn; the modal callback records each dialog's title and
    // closes it, so Trigger returns.
    for (const auto& [command, title] : {std::pair{"mnuTourFind", "Find text in tour"},
                                         std::pair{"mnuTourReplace", "Replace text in tour"}}) {
        QString shownTitle;
        test::WhenModalShows([&](QWidget* modal) {
            shownTitle = modal->windowTitle();
            modal->close();
        });
        Trigger(command);
        EXPECT_EQ(shownTitle, QString::fromLatin1(title));
    }
}

TEST_F(FindFromWindow, RowsShowTheTourManagersPictures) {
    StartWithSample();
    std::vector<bool> pictured;
    test::WhenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<FindReplaceDialog*>(modal);
        // A failed assertion inside the lambda only returns from the lambda; the empty check on
        // pictured afterwards catches that case.
        ASSERT_NE(dialog, nullptr);
        dialog->findBox()->setEditText(QStringLiteral("harbour"));
        dialog->findButton()->click();
        for (int i = 0; i < dialog->resultList()->topLevelItemCount(); ++i)
            pictured.push_back(!dialog->resultList()->topLevelItem(i)->icon(0).isNull());
        dialog->close();
    });
    Trigger("mnuTourFind");
    ASSERT_FALSE(pictured.empty());
    // Every row must carry a picture in its first column.
    EXPECT_EQ(std::count(pictured.begin(), pictured.end(), false), 0);
}

}  // namespace
}  // namespace roamlet
