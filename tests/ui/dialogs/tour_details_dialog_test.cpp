/*
 * Drives the tour details dialog over a tour whose settings the fixture fills. It checks the tab
 * it opens on, the boxes' contents and length limits, and the checks made when a box is left. It
 * shows that OK, Escape and the close box take the details over as one "Tour details" step that
 * Undo reverses, while an empty name or a refused value keeps the dialog open with a message. Each
 * test opens its dialog through Open, which replaces any earlier one, and counts the message boxes
 * raised through t.host.boxes. The test buttons, Preview and F1 work through hooks the tests set,
 * and the last two tests open the dialog from the main window.
 */
#include "ui/dialogs/tour_details_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

#include "app/rules/field_rules.h"
#include "app/rules/tour_details_rules.h"
#include "dialog_test_support.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/text_field.h"
#include "ui/platform/modal_answer.h"

namespace roamlet {
namespace {

using Dialog = TourDetailsDialog;

class TourDetailsTest : public test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // These values are what each fresh dialog should show. A test that changes them through OK
        // can read the change back here.
        TourSettings& s = t.tour().Settings;
        s.TourName = "Harbour Town";
        s.AreaName = "Harbour Town";
        s.Catchphrase = "The jewel of the coast";
        s.TourKeywords = "harbour, boats";
        s.TourDescription = "A small town.\r\nBy the sea.";
        s.AuthorName = "Ann Author";
        s.AuthorHomePage = "http://www.example.com/";
        s.AuthorEmail = "ann@example.com";
        s.Transport[1] = "Trains every hour.";
        // The small-print items are bit flags: 5 = 1 + 4 ticks boxes 0 and 2, as the first test
        // expects.
        s.SmallPrintItems = 5;
        s.CdTerms = "Do not copy.";
    }
    Dialog& Open(int tab = 0) {
        // Making a new dialog destroys the one made before, so each call starts from the current
        // tour settings.
        dialog = std::make_unique<Dialog>(t.session, EditorHooks{}, tab, QIcon());
        return *dialog;
    }
    std::string LineText(int which) const { return dialog->line(which)->text().toStdString(); }

    std::unique_ptr<Dialog> dialog;
};

TEST_F(TourDetailsTest, OpensOnTheCallersTabWithEveryBoxFilled) {
    Dialog& d = Open(Dialog::SmallprintTab);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Details of virtual tour"));
    EXPECT_EQ(d.tabs()->currentIndex(), Dialog::SmallprintTab);
    QStringList captions;
    // The ampersands that mark the keyboard shortcuts are stripped before the captions are
    // compared.
    for (int i = 0; i < d.tabs()->count(); ++i) captions << d.tabs()->tabText(i).remove(QLatin1Char('&'));
    EXPECT_EQ(captions, (QStringList{"Basic details", "Description", "Author", "Geography", "Smallprint", "CD-ROM"}));

    EXPECT_EQ(LineText(Dialog::NameLine), "Harbour Town");
    EXPECT_EQ(LineText(Dialog::KeywordsLine), "harbour, boats");
    EXPECT_EQ(LineText(Dialog::HomePageLine), "http://www.example.com/");
    EXPECT_EQ(d.text(Dialog::DescriptionText)->Text(), "A small town.\r\nBy the sea.");
    EXPECT_EQ(d.text(Dialog::TransportText + 1)->Text(), "Trains every hour.");
    EXPECT_EQ(d.text(Dialog::CdTermsText)->Text(), "Do not copy.");
    const bool expectedChecks[4] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.smallPrintBox(i)->isChecked(), expectedChecks[i]) << i;

    // The length limits of the boxes.
    const std::pair<int, int> lineLimits[] = {{Dialog::NameLine, 100},     {Dialog::AreaLine, 100},
                                              {Dialog::CatchphraseLine, 200}, {Dialog::KeywordsLine, 2000},
                                              {Dialog::AuthorLine, 100},   {Dialog::HomePageLine, 1000},
                                              {Dialog::EmailLine, 1000},   {Dialog::MapCreditsLine, 200}};
    for (const auto& [line, limit] : lineLimits) EXPECT_EQ(d.line(line)->maxLength(), limit) << line;
    // Every text box, from index 0 up to TextCount, has the same limit of 32000.
    for (int text = 0; text < Dialog::TextCount; ++text) EXPECT_EQ(d.text(text)->MaxLength(), 32000) << text;
    EXPECT_EQ(d.logo()->edit()->maxLength(), 1000);
    EXPECT_EQ(d.regionMap()->edit()->maxLength(), 1000);
    // Only the description and the CD-ROM texts have the text buttons.
    EXPECT_FALSE(d.text(Dialog::DescriptionText)->button(TextLoad)->isHidden());
    EXPECT_FALSE(d.text(Dialog::CdIntroductionText)->button(TextPrint)->isHidden());
    EXPECT_TRUE(d.text(Dialog::AcknowledgementsText)->button(TextLoad)->isHidden());
}

TEST_F(TourDetailsTest, ATabOutOfRangeOpensTheFirst) {
    // Tab 9 does not exist, so the dialog falls back to the first tab.
    EXPECT_EQ(Open(9).tabs()->currentIndex(), 0);
}

// One row per typed value: kept is the box's text after leaving it, or nullptr when the text stays
// exactly as typed.
struct LeaveCase {
    int line;
    const char* typed;
    const char* kept;      // the box's text afterwards (nullptr: refused, text kept as typed)
    const char* message;   // "" for none
};

TEST_F(TourDetailsTest, LeavingABoxChecksIt) {
    const char* names = "Sorry, you cannot use any of the following characters:\r\n \" < > |";
    const LeaveCase cases[] = {
        {Dialog::NameLine, "Harbour <b>Town</b>", nullptr, names},
        {Dialog::AreaLine, "North | South", nullptr, names},
        {Dialog::AuthorLine, "Ann \"the pen\" Author", nullptr, names},
        {Dialog::AuthorLine, "  Ann Author  ", "Ann Author", ""},
        {Dialog::KeywordsLine, "harbour; boats;fish", "harbour, boats,fish", ""},
        {Dialog::KeywordsLine, "time: now", nullptr,
         "Sorry, you cannot use any of the following characters:\r\n \" < > | :"},
        {Dialog::CatchphraseLine, " \"Come <b>here</b>\" ", "Come <b>here</b>", ""},
        {Dialog::MapCreditsLine, "Maps | Co", "Maps | Co", ""},
        {Dialog::HomePageLine, "www.example.com", "http://www.example.com", ""},
        {Dialog::HomePageLine, "http://a<b>.com", nullptr, names},
        {Dialog::EmailLine, "mailto:ann@example.com", "ann@example.com", ""},
    };
    for (const LeaveCase& c : cases) {
        // Each case clears the messages and opens a fresh dialog, so it starts from the fixture's
        // values with no earlier refusal counted.
        t.host.boxes.clear();
        Dialog& d = Open();
        QLineEdit* box = d.line(c.line);
        box->setText(QString::fromLatin1(c.typed));
        // Leaving the box is what runs its check; the text may be tidied or refused at that point.
        Leave(box);
        // For a refused value, the box still holds what was typed.
        EXPECT_EQ(box->text().toStdString(), c.kept ? c.kept : c.typed) << c.typed;
        if (*c.message) {
            ASSERT_EQ(t.host.boxes.size(), 1u) << c.typed;
            EXPECT_EQ(t.host.lastBox().prompt, c.message) << c.typed;
            // Refused: the text is selected for typing over.
            EXPECT_EQ(box->selectedText().toStdString(), c.typed);
        } else {
            EXPECT_TRUE(t.host.boxes.empty()) << c.typed << ": " << t.host.lastBox().prompt;
        }
    }
}

// The language box starts as "en", is trimmed, and refuses anything that is not a tag, including
// an empty box.
TEST_F(TourDetailsTest, TheLanguageOfThePagesIsALanguageTag) {
    const std::string refusal = PageLanguageRefusal();
    const LeaveCase cases[] = {
        {Dialog::LanguageLine, " en-GB ", "en-GB", ""},
        {Dialog::LanguageLine, "zh-Hant-TW", "zh-Hant-TW", ""},
        {Dialog::LanguageLine, "English (UK)", nullptr, refusal.c_str()},
        {Dialog::LanguageLine, "en_GB", nullptr, refusal.c_str()},
        {Dialog::LanguageLine, "", nullptr, refusal.c_str()},
    };
    for (const LeaveCase& c : cases) {
        t.host.boxes.clear();
        Dialog& d = Open();
        QLineEdit* box = d.line(c.line);
        EXPECT_EQ(box->text(), QStringLiteral("en"));
        EXPECT_EQ(box->maxLength(), 35);
        EXPECT_EQ(box->accessibleName(), QStringLiteral("Language of the pages"));
        box->setText(QString::fromLatin1(c.typed));
        Leave(box);
        EXPECT_EQ(box->text().toStdString(), c.kept ? c.kept : c.typed) << c.typed;
        EXPECT_EQ(t.host.boxes.size(), *c.message ? 1u : 0u) << c.typed;
        if (*c.message) {
            EXPECT_EQ(t.host.lastBox().prompt, c.message) << c.typed;
        }
    }
}

TEST_F(TourDetailsTest, OkTakesTheLanguageOverWithTheOtherDetails) {
    Dialog& d = Open();
    Grab(d, "tour_details_basic");
    // Typed but never left: the check runs as the details are taken over.
    d.line(Dialog::LanguageLine)->setText(QStringLiteral("Deutsch (Schweiz)"));
    d.line(Dialog::AreaLine)->setText(QStringLiteral("Harbour Bay"));
    d.okButton()->click();
    // The refusal stops the whole OK: the area change is not recorded either, and the dialog moves
    // to the tab holding the refused box.
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.lastBox().prompt, PageLanguageRefusal());
    EXPECT_EQ(t.session.document.StepCount(), 0u);
    EXPECT_EQ(d.tabs()->currentIndex(), Dialog::BasicTab);

    d.line(Dialog::LanguageLine)->setText(QStringLiteral("de-CH"));
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(t.session.document.UndoName(), "Tour details");
    EXPECT_EQ(t.session.tour().Settings.PageLanguage, "de-CH");
    EXPECT_EQ(t.session.tour().Settings.AreaName, "Harbour Bay");
    ASSERT_TRUE(t.session.document.Undo());
    // Undo brings back the language the tour had before the step.
    EXPECT_EQ(t.session.tour().Settings.PageLanguage, "en");
}

TEST_F(TourDetailsTest, OkTakesTheDetailsOverAsOneStepThatUndoes) {
    Dialog& d = Open();
    d.line(Dialog::NameLine)->setText(QStringLiteral("Harbour Town by Night"));
    d.line(Dialog::KeywordsLine)->setText(QStringLiteral("night; lights"));
    // Leaving the keywords box turns "night; lights" into "night, lights"; each ';' becomes ','
    // and the space is kept.
    Leave(d.line(Dialog::KeywordsLine));
    d.text(Dialog::RegionText)->SetText("On the north coast.\r\n");
    d.text(Dialog::TransportText + 2)->SetText("Ferry from the islands.");
    d.smallPrintBox(0)->setChecked(false);
    d.smallPrintBox(3)->setChecked(true);
    d.okButton()->click();

    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(t.session.document.UndoName(), "Tour details");
    // s refers to the tour's own settings, so reading it after Undo sees the restored values.
    const TourSettings& s = t.session.tour().Settings;
    EXPECT_EQ(s.TourName, "Harbour Town by Night");
    EXPECT_EQ(s.TourKeywords, "night, lights");
    // The trailing line break typed into the region text is not kept.
    EXPECT_EQ(s.RegionDescription, "On the north coast.");
    EXPECT_EQ(s.Transport[2], "Ferry from the islands.");
    EXPECT_EQ(s.Transport[1], "Trains every hour.");
    // Box 0 (1) is unticked and box 3 (8) ticked, while box 2 (4) stays ticked, giving 4 + 8 = 12.
    EXPECT_EQ(s.SmallPrintItems, 4 + 8);

    ASSERT_TRUE(t.session.document.Undo());
    EXPECT_EQ(s.TourName, "Harbour Town");
    EXPECT_EQ(s.SmallPrintItems, 5);
    EXPECT_EQ(s.Transport[2], "");
}

TEST_F(TourDetailsTest, ClosingWithoutAChangeRecordsNothing) {
    Dialog& d = Open(Dialog::AuthorTab);
    d.show();
    // Closing with nothing changed still counts as accepted, but it records no step and raises no
    // message.
    EXPECT_TRUE(d.close());   // the close box keeps the details as OK does
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.session.document.StepCount(), 0u);
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(TourDetailsTest, EscapeKeepsTheChanges) {
    Dialog& d = Open();
    d.line(Dialog::AreaLine)->setText(QStringLiteral("Harbour Bay"));
    d.reject();
    // Escape takes the edited area over as a step, just as OK would.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.session.tour().Settings.AreaName, "Harbour Bay");
    EXPECT_EQ(t.session.document.StepCount(), 1u);
}

TEST_F(TourDetailsTest, AnEmptyTitleKeepsTheDialogOpen) {
    Dialog& d = Open(Dialog::CdRomTab);
    d.show();
    d.line(Dialog::NameLine)->setText(QStringLiteral("  "));
    d.line(Dialog::AreaLine)->setText(QStringLiteral("Elsewhere"));
    // A name of only spaces counts as empty. Closing is refused, and the dialog moves to the tab
    // holding the name box.
    EXPECT_FALSE(d.close());
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.lastBox().prompt, "You must enter a name for your virtual tour.");
    EXPECT_EQ(t.host.lastBox().icon(), MbExclamation);
    EXPECT_EQ(d.tabs()->currentIndex(), Dialog::BasicTab);
    EXPECT_EQ(t.session.document.StepCount(), 0u);

    // A name that clashes with nothing is taken, trimmed of its quotes.
    d.line(Dialog::NameLine)->setText(QStringLiteral("\"Elsewhere\""));
    d.okButton()->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(t.session.tour().Settings.TourName, "Elsewhere");
    EXPECT_EQ(t.session.document.StepCount(), 1u);
}

TEST_F(TourDetailsTest, ABoxStillHoldingTheFocusIsCheckedOnOk) {
    Dialog& d = Open();
    d.show();
    d.activateWindow();
    QLineEdit* keywords = d.line(Dialog::KeywordsLine);
    keywords->setFocus();
    keywords->setText(QStringLiteral("a:b"));
    // The keywords box never loses focus, so OK itself must run the check that refuses ':'.
    d.okButton()->click();   // not by mouse: the focus stays in the box
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.session.document.StepCount(), 0u);
    keywords->setText(QStringLiteral("a;b"));
    d.okButton()->click();
    EXPECT_FALSE(d.isVisible());
    // The ';' becomes ',' with no space added, because none was typed.
    EXPECT_EQ(t.session.tour().Settings.TourKeywords, "a,b");
}

TEST_F(TourDetailsTest, TestButtonsOpenTheAuthorsAddresses) {
    Dialog& d = Open();
    QList<QUrl> opened;
    // The opener only records each address and reports success, so no browser or mail program
    // opens.
    d.SetUrlOpener([&](const QUrl& url, std::function<void()>) {
        opened << url;
        return true;
    });
    // Button false tests the home page and button true tests the e-mail address, which is opened
    // with "mailto:" in front.
    EXPECT_TRUE(d.testButton(false)->isEnabled());
    EXPECT_TRUE(d.testButton(true)->isEnabled());
    d.testButton(false)->click();
    d.testButton(true)->click();
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("http://www.example.com/")),
                                   QUrl(QStringLiteral("mailto:ann@example.com"))}));

    // An address of only spaces turns its test button off, just as an empty one does.
    d.line(Dialog::EmailLine)->setText(QStringLiteral("   "));
    EXPECT_FALSE(d.testButton(true)->isEnabled());
    d.line(Dialog::HomePageLine)->clear();
    EXPECT_FALSE(d.testButton(false)->isEnabled());
}

TEST_F(TourDetailsTest, PreviewTakesTheDetailsOverThenOffersThePages) {
    Dialog& d = Open();
    // Without a menu to offer, the Preview button stays off.
    EXPECT_FALSE(d.previewButton()->isEnabled());   // no menu to offer
    QMenu menu;
    std::string nameWhenShown;
    QAction* home = menu.addAction(QStringLiteral("&Home page"));
    bool homeChosen = false;
    QObject::connect(home, &QAction::triggered, [&] { homeChosen = true; });
    d.SetPreviewMenu(&menu);
    // The runner notes the tour's name when the menu shows, which proves the details were taken
    // over first. It then picks the first item.
    d.SetMenuRunner([&](QMenu& shown, const QPoint&) {
        nameWhenShown = t.session.tour().Settings.TourName;
        shown.actions().front()->trigger();
    });
    d.line(Dialog::NameLine)->setText(QStringLiteral("Previewed"));
    d.previewButton()->click();
    EXPECT_EQ(nameWhenShown, "Previewed");
    EXPECT_TRUE(homeChosen);

    // A refused name shows no menu.
    nameWhenShown.clear();
    // With the name emptied, Preview raises the name message and never runs the menu.
    d.line(Dialog::NameLine)->clear();
    d.previewButton()->click();
    EXPECT_EQ(nameWhenShown, "");
    EXPECT_EQ(t.host.lastBox().prompt, "You must enter a name for your virtual tour.");
}

TEST_F(TourDetailsTest, F1OpensItsHelpPage) {
    std::string topic;
    EditorHooks hooks;
    hooks.help = [&](const std::string& page) { topic = page; };
    Dialog d(t.session, hooks, 0, QIcon());
    // Emitting the F1 shortcut's signal directly avoids sending a real key press.
    for (QShortcut* shortcut : d.findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::Key_F1)) emit shortcut->activated();
    EXPECT_EQ(topic, "tour_details");
}

// ---- from the main window

using TourDetailsWindowTest = test::WindowTest;

TEST_F(TourDetailsWindowTest, TourManagerNodesOpenTheirTabs) {
    StartWithSample();
    // Each tree key is paired with the tab its dialog must open on; the first three open on tab 0.
    const std::pair<const char*, int> keys[] = {{"d", 0}, {"*", 0}, {"v", 0}, {"D2", 2}, {"D5", 5}};
    for (const auto& [key, tab] : keys) {
        int shown = -1;
        test::WhenModalShows([&shown](QWidget* modal) {
            auto* details = qobject_cast<TourDetailsDialog*>(modal);
            if (details) shown = details->tabs()->currentIndex();
            modal->close();
        });
        window->EditItem(key);
        EXPECT_EQ(shown, tab) << key;
    }
    // Every dialog was closed without a change, so the tour gains no step.
    EXPECT_EQ(window->session().document.StepCount(), 0u);
}

TEST_F(TourDetailsWindowTest, ThePreviewButtonPopsUpTheTourPreviewMenu) {
    StartWithSample();
    // The pop-up runner picks "&Home page" when the preview menu appears.
    popUpChoice = QStringLiteral("&Home page");
    test::WhenModalShows([](QWidget* modal) {
        auto* details = qobject_cast<TourDetailsDialog*>(modal);
        if (details) details->previewButton()->click();
        modal->close();
    });
    Trigger("mnuTourDetails");
    EXPECT_TRUE(popUpCaptions.contains(QStringLiteral("&Home page")));
    ASSERT_EQ(openedUrls.size(), 1);
    // The preview opens a local page.
    EXPECT_TRUE(openedUrls.front().isLocalFile());
}

}  // namespace
}  // namespace roamlet
