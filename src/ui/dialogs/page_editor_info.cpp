// The editor's page details: title, keywords, background sound and the
// pages that link to the information page.
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/document/field_catalogue.h"
#include "app/document/item_commands.h"
#include "app/document/session.h"
#include "model/values.h"
#include "ui/dialogs/page_editor_dialog.h"
#include "ui/fields/pages_list.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/sound_field.h"
#include "ui/fields/text_field.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

// Builds the information page's first tab. The title and keywords boxes, and the number of plays,
// are checked lines, so each is checked on losing the focus and again before saving.
QWidget* PageEditorDialog::BuildInfoPageDetails() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    title = CheckedLine(FieldKindLimit(FieldKind::Name),
                        [this](std::string& value) { return CheckTextField(session_, value, "<>|\""); });
    form->addRow(QStringLiteral("Title of this information page:"), title);
    // Keywords are rewritten with commas before the character check; the rewritten text is what
    // RunLineCheck puts back into the box.
    keywords = CheckedLine(FieldKindLimit(FieldKind::Keywords), [this](std::string& value) {
        value = KeywordsWithCommas(value);
        return CheckTextField(session_, value, "<>|:\"");
    });
    form->addRow(QStringLiteral("Some keywords relevant to this page, separated by commas:"), keywords);
    layout->addLayout(form);

    auto* soundFrame = new QGroupBox(QStringLiteral("Background sound"), panel);
    auto* soundLayout = new QVBoxLayout(soundFrame);
    auto* soundIntro = new QLabel(QStringLiteral("If you like, you can provide a sound file to be played in the "
                                                 "background while this information page is displayed."),
                                  soundFrame);
    soundIntro->setWordWrap(true);
    soundLayout->addWidget(soundIntro);
    sound = new SoundField(services_, soundFrame);
    auto* soundRow = new QHBoxLayout;
    auto* soundLabel = new QLabel(QStringLiteral("Sound file:"), soundFrame);
    soundLabel->setBuddy(sound->edit());
    soundRow->addWidget(soundLabel);
    soundRow->addWidget(sound, 1);
    soundLayout->addLayout(soundRow);
    auto* timesRow = new QHBoxLayout;
    loopTimes = new QRadioButton(QStringLiteral("Play the sound"), soundFrame);
    // The count accepts whole numbers from 1 to 999; the box takes at most five characters, and
    // the width is sized for about five digits.
    repeats = CheckedLine(5, [this](std::string& value) {
        if (EnterNumberText(value, 1, 999, false)) return true;
        session_.ui.ShowMessage("Please enter a number.", MbExclamation);
        return false;
    });
    repeats->setAccessibleName(QStringLiteral("Number of times to play the sound"));
    repeats->setMaximumWidth(repeats->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    timesRow->addWidget(loopTimes);
    timesRow->addWidget(repeats);
    timesRow->addWidget(new QLabel(QStringLiteral("time(s)"), soundFrame));
    timesRow->addStretch(1);
    soundLayout->addLayout(timesRow);
    loopForever = new QRadioButton(QStringLiteral("Play the sound continuously"), soundFrame);
    soundLayout->addWidget(loopForever);
    auto* loopGroup = new QButtonGroup(soundFrame);
    loopGroup->addButton(loopTimes);
    loopGroup->addButton(loopForever);
    // textEdited fires only on the user's typing, so typing a count selects "Play the sound" while
    // loading does not.
    connect(repeats, &QLineEdit::textEdited, loopTimes, [this] { loopTimes->setChecked(true); });
    layout->addWidget(soundFrame);

    auto* pagesFrame =
        new QGroupBox(QStringLiteral("On which pages do you want a link to this information page to appear?"), panel);
    auto* pagesLayout = new QVBoxLayout(pagesFrame);
    allPages = new QRadioButton(QStringLiteral("All pages"), pagesFrame);
    specificPages = new QRadioButton(QStringLiteral("Specific pages:"), pagesFrame);
    pages = new PagesList(pagesFrame);
    pagesLayout->addWidget(allPages);
    pagesLayout->addWidget(specificPages);
    pagesLayout->addWidget(pages, 1);
    auto* pagesGroup = new QButtonGroup(pagesFrame);
    pagesGroup->addButton(allPages);
    pagesGroup->addButton(specificPages);
    // The pages list can be used only while "Specific pages" is selected; the loader sets its
    // initial state itself.
    connect(specificPages, &QRadioButton::toggled, pages, &QWidget::setEnabled);
    layout->addWidget(pagesFrame, 1);
    return panel;
}

void PageEditorDialog::LoadInfoPage() {
    title->setText(ToQString(page.Name));
    keywords->setText(ToQString(page.Keywords));
    sound->SetReference(page.SoundName);
    (page.SoundRepeats < 1 ? loopForever : loopTimes)->setChecked(true);
    repeats->setText(QString::number(std::abs(page.SoundRepeats)));
    allPages->setChecked(page.AllPages);
    specificPages->setChecked(!page.AllPages);
    pages->setEnabled(!page.AllPages);
    // The page's own number is passed with the tour and the page's list.
    pages->Fill(session_.tour(), page.Pages, true, number_);
    text->SetText(page.Info);
    illustration->SetReference(page.Illustration);
    caption->setText(ToQString(page.IllustrationCaption));
    author->setText(ToQString(page.IllustrationAuthor));
    webAddresses[2]->setText(ToQString(page.IllustrationHomePage));
}

// Builds an edited copy and assigns it to page only when every step passes, so a refusal leaves
// page as it was. The empty-page question comes first and needs only the text and illustration;
// the page selection comes before the name check.
bool PageEditorDialog::SaveInfoPage() {
    TourInfoPage edited = page;
    edited.Info = text->Text();
    edited.Illustration = illustration->Reference();
    if (!AcceptEmptyInfoPage(session_.ui, edited)) return false;
    edited.AllPages = allPages->isChecked();
    if (!edited.AllPages && !pages->Collect(session_.ui, edited.Pages, "a link to this information page")) return false;
    edited.Name = FromQString(title->text());
    if (!CheckName(edited.Name)) return false;
    // The box shows the trimmed name that was saved.
    title->setText(ToQString(edited.Name));
    edited.Keywords = FromQString(keywords->text());
    edited.SoundName = sound->Reference();
    // Continuous play is stored as -1. Otherwise the count is at least 1, so an unreadable box,
    // where toInt gives 0, saves 1.
    edited.SoundRepeats = loopForever->isChecked() ? -1 : std::max(1, repeats->text().toInt());
    edited.IllustrationCaption = FromQString(caption->text());
    edited.IllustrationAuthor = FromQString(author->text());
    edited.IllustrationHomePage = FromQString(webAddresses[2]->text());
    page = edited;
    return true;
}

}  // namespace roamlet
