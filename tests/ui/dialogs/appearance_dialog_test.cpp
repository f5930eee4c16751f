/*
 * Exercises the appearance dialog tab by tab. Each case opens the dialog over the test session's
 * tour, sets controls, and calls TryClose. TryClose runs the closing checks (colour clash, unusual
 * fonts, no automatic-link page types chosen); if anything changed, it then writes every setting
 * back to the tour as one undoable step named Appearance. The fixture replaces the desktop colour
 * picker and the font-family list with members the cases set, and it records help topics, so no
 * system dialog appears. A window fixture opens the dialog from the Tour menu and from tour
 * manager entries.
 */
#include "ui/dialogs/appearance_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "app/rules/appearance_rules.h"
#include "tourfile/tour_writer.h"
#include "ui/mnemonics.h"
#include "dialog_test_support.h"
#include "ui/fields/picture_field.h"
#include "ui/platform/modal_answer.h"

namespace roamlet {
namespace {

class AppearanceDialogTest : public test::DialogTest {
protected:
    // The lambdas capture this, so colourAnswer and families are read at the moment the dialog
    // asks for them, not when it is opened. A case can therefore change the answer between two
    // clicks.
    std::unique_ptr<AppearanceDialog> Open(int tab = AppearanceDialog::LayoutTab) {
        AppearanceDesktop desktop;
        desktop.chooseColour = [this](const QColor& initial, QWidget*) {
            colourAsked = initial;
            return colourAnswer;
        };
        desktop.fontFamilies = [this] { return families; };
        EditorHooks hooks;
        hooks.help = [this](const std::string& topic) { helpTopics.push_back(topic); };
        return std::make_unique<AppearanceDialog>(t.session, tab, hooks, QIcon(), desktop);
    }

    const TourSettings& settings() { return t.session.tour().Settings; }
    std::string Buttons() const { return ButtonsFolder(ROAMLET_SOURCE_DATA_DIR); }

    // This list is unsorted, holds "arial" and "Arial", and has a name containing a comma. The
    // Fonts tab is expected to list only arial, Times New Roman and Verdana from it, in that
    // order.
    QStringList families{"Verdana", "arial", "Gill Sans, Bold", "Times New Roman", "Arial"};
    // Holds the colour to return and a failure flag. An invalid colour without the flag acts as a
    // cancel; with the flag set, an error box is shown.
    ColourChoice colourAnswer;
    QColor colourAsked;
    std::vector<std::string> helpTopics;
};

TEST_F(AppearanceDialogTest, OpensOnTheNamedTabWithTheSettings) {
    Tour& tour = t.tour();
    tour.Settings.PicturePosition = 1;
    tour.Settings.CaptionPosition = 2;
    tour.Settings.PageSpacing = 4;
    tour.Settings.NavigationType = 2;
    tour.Settings.Panoramas = false;
    auto dialog = Open(AppearanceDialog::ButtonsTab);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Appearance of virtual tour"));
    // ButtonsTab is index 2, and index 4 is the Automatic links tab.
    EXPECT_EQ(dialog->tabs()->currentIndex(), 2);
    EXPECT_EQ(dialog->tabs()->tabText(4), QStringLiteral("Automatic links"));
    // The illustration's tooltip follows the chosen picture position: 1 gives "to the right of the
    // text", and 3 gives "below the text" once the choice changes.
    EXPECT_TRUE(dialog->picturePosition(1)->isChecked());
    EXPECT_EQ(dialog->layoutIllustration()->toolTip(),
              QStringLiteral("Pictures are positioned to the right of the text"));
    // The stored numbers show as item texts: CaptionPosition 2 shows as "above" and PageSpacing 4
    // shows as "Very large".
    EXPECT_EQ(dialog->captionPosition()->currentText(), QStringLiteral("above"));
    EXPECT_EQ(dialog->spacing()->currentText(), QStringLiteral("Very large"));
    EXPECT_TRUE(dialog->navigationType(2)->isChecked());
    EXPECT_FALSE(dialog->panoramas()->isChecked());
    EXPECT_TRUE(dialog->autoLink(0)->isChecked());
    EXPECT_EQ(dialog->backgroundField()->edit()->maxLength(), 1000);
    EXPECT_EQ(dialog->autoLinkIgnore()->maxLength(), 2000);

    dialog->picturePosition(3)->setChecked(true);
    EXPECT_EQ(dialog->layoutIllustration()->toolTip(), QStringLiteral("Pictures are positioned below the text"));
    Grab(*dialog, "appearance_buttons");
}

TEST_F(AppearanceDialogTest, LeavingStoresEveryControlAsOneStepThatUndoRestores) {
    const TourSettings before = settings();
    auto dialog = Open();
    dialog->picturePosition(0)->setChecked(true);
    dialog->captionPosition()->setCurrentIndex(0);
    dialog->spacing()->setCurrentIndex(1);
    dialog->navigationType(2)->setChecked(true);
    dialog->panoramas()->setChecked(false);
    dialog->autoLink(1)->setChecked(false);
    dialog->autoLinkItem(3)->setChecked(false);
    dialog->autoLinkItem(7)->setChecked(false);
    dialog->autoLinkBasis(0)->setChecked(false);
    dialog->autoLinkIgnore()->setText(QStringLiteral("harbour, quay"));
    Grab(*dialog, "appearance_layout");
    // The step count is taken just before closing, because only TryClose may add the one step.
    const size_t steps = t.session.document.StepCount();
    EXPECT_TRUE(dialog->TryClose());

    EXPECT_EQ(t.session.document.StepCount(), steps + 1);
    EXPECT_EQ(t.session.document.UndoName(), "Appearance");
    const TourSettings& s = settings();
    EXPECT_EQ(s.PicturePosition, 0);
    // Caption combo index 0 is stored as 2, so the item order is not the stored number.
    EXPECT_EQ(s.CaptionPosition, 2);
    EXPECT_EQ(s.PageSpacing, 1);
    EXPECT_EQ(s.NavigationType, 2);
    EXPECT_FALSE(s.Panoramas);
    // Unticking autoLink(1) leaves 1, and unticking autoLink(0) later in the file leaves 2. This
    // fits box 0 adding 1 and box 1 adding 2.
    EXPECT_EQ(s.Compile.AutoLinks, 1);
    // Item boxes 3 and 7 clear the last entry of AutoLinkFrom and of AutoLinkTo respectively, so
    // items 0-3 feed the From array and items 4-7 feed the To array.
    EXPECT_EQ(s.Compile.AutoLinkFrom, (std::array<bool, 4>{true, true, true, false}));
    EXPECT_EQ(s.Compile.AutoLinkTo, (std::array<bool, 4>{true, true, true, false}));
    EXPECT_EQ(s.Compile.AutoLinkBasis, 2);
    EXPECT_EQ(s.Compile.AutoLinkIgnore, "harbour, quay");
    t.session.document.Undo();
    EXPECT_EQ(settings(), before);
}

TEST_F(AppearanceDialogTest, PagesForPhonesIsTurnedOnAndOffAsPartOfTheStep) {
    // Both starting values are tried, so the box must flip PhonePages in each direction inside the
    // single Appearance step.
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before);
        t.tour().Settings.PhonePages = before;
        auto dialog = Open();
        QCheckBox* box = dialog->phonePages();
        EXPECT_EQ(box->isChecked(), before);
        EXPECT_EQ(box->text().remove(QLatin1Char('&')), QStringLiteral("Pages for phones"));
        EXPECT_TRUE(box->accessibleDescription().startsWith(QStringLiteral("Pages that fit phone screens")));
        // The explanation is shown with the box.
        const QString note =
            QStringLiteral("Pages that fit phone screens and work with screen readers; off keeps the classic pages.");
        bool shown = false;
        // The note must be a visible label on the Layout tab, not only the box's accessible
        // description.
        for (const QLabel* label : dialog->tabs()->widget(AppearanceDialog::LayoutTab)->findChildren<QLabel*>())
            shown = shown || label->text() == note;
        EXPECT_TRUE(shown);
        if (!before) Grab(*dialog, "appearance_layout_phone_pages");

        box->setChecked(!before);
        EXPECT_TRUE(dialog->TryClose());
        EXPECT_EQ(t.session.document.UndoName(), "Appearance");
        EXPECT_EQ(settings().PhonePages, !before);
        ASSERT_TRUE(t.session.document.Undo());   // one step takes it back
        EXPECT_EQ(settings().PhonePages, before);
        // An empty undo name after one undo shows that the toggle was the only step recorded.
        EXPECT_EQ(t.session.document.UndoName(), "");
    }
}

TEST_F(AppearanceDialogTest, LeavingWithoutChangesMakesNoStep) {
    auto dialog = Open();
    EXPECT_TRUE(dialog->TryClose());
    // With no change made there is no step and no message box.
    EXPECT_EQ(t.session.document.StepCount(), 0u);
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(AppearanceDialogTest, EscapeAndTheCloseBoxRunTheClosingChecksToo) {
    // A main-text colour equal to the background colour makes the clash check fail on every
    // attempt to close.
    t.tour().Settings.Colours[1] = t.tour().Settings.Colours[0];
    auto dialog = Open();
    dialog->show();
    // Both reject and close go through the closing checks. Each one posts the clash warning, so
    // there are two boxes, the dialog stays visible, and it moves to the Colours tab.
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(t.host.boxes.size(), 2u);
    EXPECT_EQ(t.host.boxes[1].prompt, ColourClashWarning());
    EXPECT_EQ(dialog->tabs()->currentIndex(), AppearanceDialog::ColoursTab);
}

TEST_F(AppearanceDialogTest, AColourChosenGoesIntoTheSwatchAndTheSettings) {
    auto dialog = Open(AppearanceDialog::ColoursTab);
    const Colour mainText = settings().Colours[1];

    colourAnswer = {QColor(0x12, 0x34, 0x56), false};
    dialog->selectColourButton(1)->click();
    // Stored colours keep red in the low byte, green in the middle byte and blue in the high byte.
    // So the picker is offered red = bits 0-7, and QColor(0x12, 0x34, 0x56) is stored as 0x563412.
    EXPECT_EQ(colourAsked, QColor(mainText & 0xFF, (mainText >> 8) & 0xFF, (mainText >> 16) & 0xFF));
    EXPECT_EQ(dialog->settings().Colours[1], 0x563412u);
    EXPECT_EQ(dialog->colourSwatch(1)->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));

    colourAnswer = {QColor(), false};   // cancelled
    dialog->selectColourButton(1)->click();
    EXPECT_EQ(dialog->settings().Colours[1], 0x563412u);
    // A cancel keeps the earlier choice and shows no message.
    EXPECT_TRUE(t.host.boxes.empty());

    // With the failure flag set, an error box titled Select Colour is shown instead of taking a
    // choice.
    colourAnswer = {QColor(), true};
    dialog->selectColourButton(2)->click();
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "The colour selection dialog could not be displayed because an error occurred.");
    EXPECT_EQ(t.host.boxes[0].title, "Select Colour");

    EXPECT_EQ(settings().Colours[1], mainText);   // the tour's own only when the dialog closes
    EXPECT_TRUE(dialog->TryClose());
    EXPECT_EQ(settings().Colours[1], 0x563412u);
    Grab(*dialog, "appearance_colours");
}

TEST_F(AppearanceDialogTest, MainTextInTheBackgroundColourCannotLeaveUntilChanged) {
    t.tour().Settings.Colours[1] = t.tour().Settings.Colours[0];
    auto dialog = Open();
    // TryClose refuses, shows the warning, and records no step until the clash is resolved.
    EXPECT_FALSE(dialog->TryClose());
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, ColourClashWarning());
    EXPECT_EQ(t.session.document.StepCount(), 0u);

    colourAnswer = {QColor(1, 2, 3), false};
    dialog->selectColourButton(1)->click();
    EXPECT_TRUE(dialog->TryClose());
    // QColor(1, 2, 3) is stored with red low, as 0x030201.
    EXPECT_EQ(settings().Colours[1], 0x030201u);
}

TEST_F(AppearanceDialogTest, ButtonSetsComeFromTheProgramsButtonsFolder) {
    auto dialog = Open(AppearanceDialog::ButtonsTab);
    QComboBox* sets = dialog->buttonSets();
    ASSERT_EQ(sets->count(), 2);
    EXPECT_EQ(sets->itemText(0), QStringLiteral("Blue Plain"));
    EXPECT_EQ(sets->itemText(1), QStringLiteral("Green Round"));
    EXPECT_EQ(sets->currentText(), QStringLiteral("Blue Plain"));   // the new tour's buttons

    sets->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated. Emitting it stands in for the user's choice,
    // which fills all four button fields from the Green Round set.
    emit sets->activated(1);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(dialog->buttonField(j)->Reference(), ButtonSetPicture(Buttons(), "Green Round", j)) << j;

    // Another picture in one field: no set matches any more.
    dialog->buttonField(2)->edit()->setText(QString::fromStdString(ButtonSetPicture(Buttons(), "Blue Plain", 2)));
    // Once the field is left, the four pictures no longer all come from one set, so the set combo
    // shows no selection (-1).
    Leave(dialog->buttonField(2)->edit());
    EXPECT_EQ(sets->currentIndex(), -1);

    dialog->buttonField(2)->edit()->setText(QString::fromStdString(ButtonSetPicture(Buttons(), "Green Round", 2)));
    Leave(dialog->buttonField(2)->edit());
    EXPECT_EQ(sets->currentText(), QStringLiteral("Green Round"));
    EXPECT_TRUE(dialog->TryClose());
    EXPECT_EQ(settings().ButtonPicture[3], ButtonSetPicture(Buttons(), "Green Round", 3));
}

TEST_F(AppearanceDialogTest, NoDirectLinksGreysOutTheButtonsAndAnEmptyBackgroundItsOptions) {
    auto dialog = Open();
    EXPECT_TRUE(dialog->buttonSets()->isEnabled());
    // Navigation type 0 greys out the four button frames, the set chooser and its label; type 1
    // turns them back on.
    dialog->navigationType(0)->setChecked(true);
    for (int j = 0; j < 4; ++j) EXPECT_FALSE(dialog->buttonFrame(j)->isEnabled()) << j;
    EXPECT_FALSE(dialog->buttonSets()->isEnabled());
    EXPECT_FALSE(dialog->buttonSetsLabel()->isEnabled());
    dialog->navigationType(1)->setChecked(true);
    EXPECT_TRUE(dialog->buttonFrame(3)->isEnabled());

    // The background type options are enabled only while the background field holds non-blank
    // text; spaces alone count as empty.
    EXPECT_FALSE(dialog->backgroundType(0)->isEnabled());
    dialog->backgroundField()->edit()->setText(QStringLiteral("paper.gif"));
    EXPECT_TRUE(dialog->backgroundType(1)->isEnabled());
    dialog->backgroundField()->edit()->setText(QStringLiteral("   "));
    EXPECT_FALSE(dialog->backgroundType(1)->isEnabled());
}

TEST_F(AppearanceDialogTest, TheFontsTabListsTheInstalledFacesOnceWhenFirstShown) {
    auto dialog = Open();
    // The face list stays empty until the Fonts tab is first shown. Loading posts a status text,
    // and the session is NotBusy afterwards.
    EXPECT_EQ(dialog->fontFaces()->count(), 0);
    dialog->tabs()->setCurrentIndex(AppearanceDialog::FontsTab);
    QStringList faces;
    for (int i = 0; i < dialog->fontFaces()->count(); ++i) faces << dialog->fontFaces()->item(i)->text();
    EXPECT_EQ(faces, (QStringList{"arial", "Times New Roman", "Verdana"}));
    // The size list has twenty entries, with 16 at index 9 and 48 at index 19.
    EXPECT_EQ(dialog->fontSize()->count(), 9 + 5 + 6);
    EXPECT_EQ(dialog->fontSize()->itemText(9), QStringLiteral("16"));
    EXPECT_EQ(dialog->fontSize()->itemText(19), QStringLiteral("48"));
    EXPECT_EQ(dialog->textStyles()->currentRow(), 0);
    EXPECT_NE(std::find(t.host.statusTexts.begin(), t.host.statusTexts.end(), "Loading list of fonts..."),
              t.host.statusTexts.end());
    EXPECT_EQ(t.session.ui.BusyState(), NotBusy);

    // Leaving the tab and coming back does not load the families again, so the count stays at 3.
    dialog->tabs()->setCurrentIndex(0);
    dialog->tabs()->setCurrentIndex(AppearanceDialog::FontsTab);
    EXPECT_EQ(dialog->fontFaces()->count(), 3);
}

TEST_F(AppearanceDialogTest, AFontChangedIsStoredWhenAnotherKindIsChosenAndOnLeaving) {
    auto dialog = Open(AppearanceDialog::FontsTab);
    EXPECT_EQ(dialog->fontFaces()->currentItem()->text(), QStringLiteral("arial"));   // "Arial" without case

    dialog->fontFaces()->setCurrentRow(2);
    dialog->fontStyle(1)->setChecked(true);
    dialog->textAlign()->setCurrentIndex(2);
    dialog->textStyles()->setCurrentRow(1);
    // Choosing another text-style row stores the font being edited for style 0 before style 1 is
    // shown. Face row 2 gives Verdana, style box 1 stores 2, and alignment index 2 stores 2.
    EXPECT_EQ(dialog->settings().Fonts[0].Face, "Verdana");
    EXPECT_EQ(dialog->settings().Fonts[0].Style, 2);
    EXPECT_EQ(dialog->settings().Fonts[0].Alignment, 2);

    dialog->fontSize()->setCurrentText(QStringLiteral("10.6"));
    Leave(dialog->fontSize()->lineEdit());
    // The typed 10.6 is rounded to 11 when the size box loses focus.
    EXPECT_EQ(dialog->fontSize()->currentText(), QStringLiteral("11"));
    // The face changes while style 1 is shown, and TryClose still stores it for style 1.
    dialog->fontFaces()->setCurrentRow(1);
    EXPECT_TRUE(dialog->TryClose());
    EXPECT_EQ(settings().Fonts[0].Face, "Verdana");
    EXPECT_EQ(settings().Fonts[1].Face, "Times New Roman");
    EXPECT_EQ(settings().Fonts[1].Size, 11);
    EXPECT_EQ(settings().Fonts[1].Alignment, t.tour().Settings.Fonts[2].Alignment);   // untouched
}

// What the tab shows is the tour's own; looking at every kind of text and
// leaving changes nothing.
TEST_F(AppearanceDialogTest, LookingAtTheFontsAndLeavingLeavesTheTourAsItWas) {
    // Two foundry-tagged C059 entries collapse to a single C059 family.
    families = {"Verdana", "C059 [UKWN]", "C059 [URW]", "Arial", "DejaVu Sans"};
    struct Case {
        const char* what;
        FontSpec font;
        QString shownFace;
        QString shownSize;
    };
    // Each case puts one font into styles 0 and 3 and gives the face and size text the Fonts tab
    // should show for it.
    const std::vector<Case> cases{
        {"a face this computer does not have", {"Tahoma", 9, 0, 1}, "Tahoma (not installed here)", "9"},
        {"a face written with a foundry tag", {"C059 [URW]", 12, 1, 0}, "C059", "12"},
        {"a face in other letters", {"VERDANA", 10, 2, 2}, "Verdana", "10"},
        {"a size outside the list, odd bits", {"Arial", 100, 8 | 4, 7}, "Arial", "100"},
        {"no face at all", {"", 9, 0, 1}, "", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTourValues(t.tour(), ROAMLET_SOURCE_DATA_DIR);
        for (size_t style : {size_t{0}, size_t{3}}) t.tour().Settings.Fonts[style] = c.font;
        // The whole tour text is compared before and after, so any rewrite of a face, size, style
        // or alignment would show.
        const std::string before = BuildTourText(t.tour());
        const size_t steps = t.session.document.StepCount();

        auto dialog = Open(AppearanceDialog::FontsTab);
        // The visits move between styles without editing anything. Style 1 still holds the reset
        // values, so its display is not checked.
        for (int style : {0, 3, 1, 3, 0}) {
            dialog->textStyles()->setCurrentRow(style);
            if (style == 1) continue;
            const QListWidgetItem* face = dialog->fontFaces()->currentItem();
            // When no face matches, the list has no current row and the expected text is empty.
            EXPECT_EQ(face && dialog->fontFaces()->currentRow() >= 0 ? face->text() : QString(), c.shownFace);
            EXPECT_EQ(dialog->fontSize()->currentText(), c.shownSize);
        }
        t.host.answers = {AnswerYes};   // the unusual sizes are the tour's
        EXPECT_TRUE(dialog->TryClose());
        // No step is recorded, because only looking must not mark the dialog as changed.
        EXPECT_EQ(t.session.document.StepCount(), steps);
        EXPECT_EQ(BuildTourText(t.tour()), before);
    }
}

// The author shows the Fonts tab by clicking it, from a control of the
// Layout tab that had the focus: the tab shows the tour's sizes.
TEST_F(AppearanceDialogTest, TheFontsTabShownFromAnotherTabShowsTheTourValues) {
    t.tour().Settings.Fonts[0].Face = "Tahoma";
    auto dialog = Open();
    dialog->show();
    // An active window with focus on a Layout control reproduces a click from another tab. The
    // previous tab's control loses focus as the Fonts tab appears.
    QApplication::setActiveWindow(dialog.get());
    dialog->picturePosition(0)->setFocus();
    dialog->tabs()->setCurrentIndex(AppearanceDialog::FontsTab);
    dialog->textStyles()->setFocus();
    EXPECT_EQ(dialog->textStyles()->currentRow(), 0);
    EXPECT_EQ(dialog->fontSize()->currentText(), QStringLiteral("9"));
    // A face that is not installed is listed with the not-installed text but is kept as Tahoma on
    // closing.
    EXPECT_EQ(dialog->fontFaces()->currentItem()->text(), FaceNotInstalledText(QStringLiteral("Tahoma")));
    // Moving to style 6 and back must not write the shown values over the tour's own.
    dialog->textStyles()->setCurrentRow(6);
    dialog->textStyles()->setCurrentRow(0);
    EXPECT_TRUE(dialog->TryClose());
    EXPECT_TRUE(t.host.boxes.empty());   // no "Smallprint is larger than normal text"
    EXPECT_EQ(t.session.document.StepCount(), 0u);
    EXPECT_EQ(settings().Fonts[0].Face, "Tahoma");
    EXPECT_EQ(settings().Fonts[0].Size, 9);
}

// The list names families: a family that several foundries make is listed
// once, by its name, and stored so.
TEST_F(AppearanceDialogTest, TheTypefaceListNamesFamiliesWithoutFoundryTags) {
    // Families are sorted and stripped of foundry tags. The stripped name is what the sample uses
    // and what the tour stores.
    families = {"C059 [UKWN]", "C059 [URW]", "Nimbus Sans [URW]", "Arial"};
    auto dialog = Open(AppearanceDialog::FontsTab);
    QStringList faces;
    for (int i = 0; i < dialog->fontFaces()->count(); ++i) faces << dialog->fontFaces()->item(i)->text();
    EXPECT_EQ(faces, (QStringList{"Arial", "C059", "Nimbus Sans"}));
    dialog->fontFaces()->setCurrentRow(1);
    EXPECT_EQ(dialog->fontSample()->font().family(), QStringLiteral("C059"));
    EXPECT_TRUE(dialog->TryClose());
    EXPECT_EQ(settings().Fonts[0].Face, "C059");
}

TEST_F(AppearanceDialogTest, TheSampleShowsTheChosenFontInItsColours) {
    t.tour().Settings.Colours[0] = 0x00FFFF;   // yellow page
    t.tour().Settings.Colours[6] = 0x0000FF;   // red titles
    auto dialog = Open(AppearanceDialog::FontsTab);
    dialog->textStyles()->setCurrentRow(1);
    dialog->fontSize()->setCurrentText(QStringLiteral("20"));
    // Style boxes 0 and 2 give bold and underline; box 1 stays off, so italic is false.
    dialog->fontStyle(0)->setChecked(true);
    dialog->fontStyle(2)->setChecked(true);
    dialog->textAlign()->setCurrentIndex(0);
    QLabel* sample = dialog->fontSample();
    EXPECT_EQ(sample->toolTip(), QStringLiteral("Sample of chosen font"));
    // The sample takes its background from colour 0 and its text from colour 6 for row 1. With red
    // in the low byte, 0x00FFFF is yellow and 0x0000FF is red.
    EXPECT_EQ(sample->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(sample->font().pointSize(), 20);
    EXPECT_TRUE(sample->font().bold());
    EXPECT_FALSE(sample->font().italic());
    EXPECT_TRUE(sample->font().underline());
    EXPECT_TRUE(sample->alignment() & Qt::AlignLeft);

    dialog->fontSize()->setCurrentText(QStringLiteral("90"));   // out of range: the size stays
    EXPECT_EQ(sample->font().pointSize(), 20);
    Grab(*dialog, "appearance_fonts");
}

TEST_F(AppearanceDialogTest, TheSizeBoxTakesNumbersOnly) {
    auto dialog = Open(AppearanceDialog::FontsTab);
    struct Case {
        QString typed;
        QString shown;
        bool refused;
    };
    // Each value is checked on leaving. 10.6 rounds to 11, 3 is raised to 6, and 100 is lowered to
    // 72. "big" stays in the box and raises one "Please enter a number." box.
    for (const Case& c : std::vector<Case>{{"10.6", "11", false}, {"3", "6", false}, {"100", "72", false},
                                           {"big", "big", true}}) {
        t.host.boxes.clear();
        dialog->fontSize()->setCurrentText(c.typed);
        Leave(dialog->fontSize()->lineEdit());
        EXPECT_EQ(dialog->fontSize()->currentText(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(t.host.boxes.size(), c.refused ? 1u : 0u) << c.typed.toStdString();
        if (c.refused) {
            EXPECT_EQ(t.host.boxes[0].prompt, "Please enter a number.");
        }
    }
}

TEST_F(AppearanceDialogTest, UnusualFontsAreQuestionedAndNoKeepsTheDialogOpen) {
    Tour& tour = t.tour();
    tour.Settings.Fonts[0].Size = 12;
    tour.Settings.Fonts[1].Size = 10;
    tour.Settings.Fonts[2].Size = 14;
    tour.Settings.Fonts[3].Size = 12;
    tour.Settings.Fonts[6].Size = 8;
    auto dialog = Open();
    // No keeps the dialog open; Yes then accepts the same fonts.
    t.host.answers = {AnswerNo};
    EXPECT_FALSE(dialog->TryClose());
    ASSERT_EQ(t.host.boxes.size(), 1u);
    // Titles at 10 are below normal text at 12 and below subheadings at 14, which gives the two
    // listed reasons. Style 6 at 8 adds none.
    EXPECT_EQ(t.host.boxes[0].prompt,
              "Your choice of fonts is unusual in the following way(s)...\r\n"
              " - Titles are smaller than normal text\r\n - Titles are smaller than subheadings\r\n\r\n"
              "Do you really want to use these fonts?");
    EXPECT_EQ(t.host.boxes[0].style, MbYesNo | MbInformation);
    t.host.answers = {AnswerYes};
    EXPECT_TRUE(dialog->TryClose());
}

TEST_F(AppearanceDialogTest, AutomaticLinkOptionsFollowTheFirstBox) {
    auto dialog = Open(AppearanceDialog::AutoLinksTab);
    // With automatic links on, unticking all eight item boxes blocks closing.
    for (int k = 0; k < 8; ++k) dialog->autoLinkItem(k)->setChecked(false);
    EXPECT_FALSE(dialog->TryClose());
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "You have not selected any types of page to create automatic links from.");

    // With box 0 off, the options under it are disabled. Only box 1 is left ticked, so AutoLinks
    // is stored as 2.
    dialog->autoLink(0)->setChecked(false);
    EXPECT_FALSE(dialog->autoLinkItem(4)->isEnabled());
    EXPECT_FALSE(dialog->autoLinkBasis(1)->isEnabled());
    EXPECT_FALSE(dialog->autoLinkIgnore()->isEnabled());
    EXPECT_TRUE(dialog->autoLink(1)->isEnabled());
    EXPECT_TRUE(dialog->TryClose());
    EXPECT_EQ(settings().Compile.AutoLinks, 2);

    struct Case {
        QString typed;
        QString kept;
        bool refused;
    };
    auto again = Open(AppearanceDialog::AutoLinksTab);
    again->autoLink(0)->setChecked(true);
    // Semicolons are turned into commas, with other spacing kept. Text containing HTML tags is
    // refused with one box and left in the field.
    for (const Case& c : std::vector<Case>{{"quay; pier;harbour", "quay, pier,harbour", false},
                                           {"<b>old town</b>", "<b>old town</b>", true}}) {
        t.host.boxes.clear();
        again->autoLinkIgnore()->setText(c.typed);
        Leave(again->autoLinkIgnore());
        EXPECT_EQ(again->autoLinkIgnore()->text(), c.kept);
        EXPECT_EQ(t.host.boxes.size(), c.refused ? 1u : 0u) << c.typed.toStdString();
    }
    Grab(*again, "appearance_autolinks");
}

TEST_F(AppearanceDialogTest, TheLayoutOptionsHaveAltKeysOfTheirOwn) {
    auto dialog = Open();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(QKeySequence::mnemonic(dialog->picturePosition(i)->text()).isEmpty()) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(QKeySequence::mnemonic(dialog->navigationType(i)->text()).isEmpty()) << i;
    // Every mnemonic letter in the dialog must belong to exactly one control text.
    for (const auto& [letter, texts] : test::Mnemonics(*dialog))
        EXPECT_EQ(texts.size(), 1) << texts.join(" / ").toStdString();
}

TEST_F(AppearanceDialogTest, F1ShowsTheHelpPage) {
    auto dialog = Open();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 sent to the dialog calls the help hook once, with the "appearance" topic.
    QApplication::sendEvent(dialog.get(), &f1);
    EXPECT_EQ(helpTopics, std::vector<std::string>{"appearance"});
}

class AppearanceWindowTest : public test::WindowTest {};

TEST_F(AppearanceWindowTest, TheTourManagerEntriesOpenTheirTabs) {
    StartWithSample();
    // "a" stands for the Tour menu command. The others are tour manager keys, and in these cases
    // the digit matches the tab that opens.
    for (const auto& [key, tab] : std::vector<std::pair<std::string, int>>{{"a", 0}, {"A1", 1}, {"A3", 3}, {"A4", 4}}) {
        int shown = -1;
        test::WhenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<AppearanceDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = dialog->tabs()->currentIndex();
            // TryClose with no changes lets the modal return.
            dialog->TryClose();
        });
        if (key == "a")
            Trigger("mnuTourAppearance");
        else
            window->EditItem(key);
        EXPECT_EQ(shown, tab) << key;
    }
}

}  // namespace
}  // namespace roamlet
