// The tabs of the tour details dialog.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/document/field_catalogue.h"
#include "app/document/item_commands.h"
#include "app/rules/tour_details_rules.h"
#include "model/language_tag.h"
#include "model/values.h"
#include "ui/dialogs/tour_details_dialog.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/text_field.h"

namespace roamlet {

namespace {

// Every multi-line text box on these pages shares this one length limit, the limit of the Text
// field kind.
constexpr int kLongText = FieldKindLimit(FieldKind::Text);

// Makes a wrapping caption for a box; with a buddy, the letter after '&' in the text moves the
// focus to that box, and with a null buddy the label is plain text.
QLabel* Caption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (buddy) label->setBuddy(buddy);
    return label;
}

// A wrapping italic label for the sample value under a box; it has no buddy, so it adds no focus
// shortcut.
QLabel* Example(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// A caption, its box and, when given, the example below it.
void AddBox(QVBoxLayout* column, QWidget* page, const QString& caption, QWidget* box, const QString& example = {}) {
    column->addWidget(Caption(page, caption, box));
    column->addWidget(box);
    // An empty example adds nothing, so boxes given no sample (the author's name, the map credits)
    // end right after the box.
    if (!example.isEmpty()) column->addWidget(Example(page, example));
}

}  // namespace

// Each MakeLine call puts its box into lines_ at its LineBox index together with the check run on
// it; the title and the area share checkName (CheckTextField limited to DetailsNameCharacters),
// while the catchphrase's check passes an empty character set.
QWidget* TourDetailsDialog::BasicPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto checkName = [this](std::string& text) { return CheckTextField(session_, text, DetailsNameCharacters); };
    auto tidy = [this](std::string& text) { return CheckTextField(session_, text, {}); };
    AddBox(column, page, QStringLiteral("The &title of your virtual tour:"),
           MakeLine(NameLine, FieldKindLimit(FieldKind::Name), checkName),
           QStringLiteral("For example: A Virtual Tour of Harbour Town"));
    // The logo is a PictureField, not a one-line box, so it has no entry in lines_ or checks_; its
    // inner edit gets the File kind's length limit and a name of its own.
    logo_ = new PictureField(services_, page);
    logo_->edit()->setMaxLength(FieldKindLimit(FieldKind::File));
    logo_->edit()->setAccessibleName(QStringLiteral("Logo"));
    AddBox(column, page, QStringLiteral("A &logo for your tour (if one is available):"), logo_,
           QStringLiteral("For example: a GIF or JPEG picture of the town's crest"));
    AddBox(column, page, QStringLiteral("The name of the &area that your virtual tour covers:"),
           MakeLine(AreaLine, FieldKindLimit(FieldKind::Name), checkName), QStringLiteral("For example: Harbour Town"));
    AddBox(column, page, QStringLiteral("A &catchphrase describing the area covered by the tour:"),
           MakeLine(CatchphraseLine, FieldLimitOf(&TourSettings::Catchphrase), tidy),
           QStringLiteral("For example: The jewel of the north coast"));
    AddBox(column, page, QStringLiteral("Some &keywords describing your tour, separated by commas:"),
           MakeLine(KeywordsLine, FieldKindLimit(FieldKind::Keywords),
                    [this](std::string& text) { return CheckTourKeywords(session_, text); }),
           QStringLiteral("For example: harbour, fishing, boats, beaches, coast"));
    // The language box is limited to PageLanguageLimit and checked by CheckPageLanguage; its
    // caption's example shows the tag forms the box expects.
    QLineEdit* language = MakeLine(LanguageLine, PageLanguageLimit,
                                   [this](std::string& text) { return CheckPageLanguage(session_, text); });
    language->setAccessibleName(QStringLiteral("Language of the pages"));
    AddBox(column, page, QStringLiteral("The lan&guage of the pages:"), language,
           QStringLiteral("A language tag, for example: en, en-GB, de-CH or zh-Hant-TW"));
    // The stretch takes the spare height, so the boxes stay packed at the top of the tab.
    column->addStretch();
    return page;
}

QWidget* TourDetailsDialog::DescriptionPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    // The last argument, buttons, is true here and for the two CD-ROM texts; every other text box
    // passes false.
    TextField* description = MakeText(DescriptionText, QStringLiteral("Description of the area"), kLongText, true);
    // The caption's buddy is the field's inner edit rather than the TextField, so the caption's
    // shortcut lands in the editor itself.
    column->addWidget(Caption(page,
                              QStringLiteral("General information about the area covered by the tour (this will go "
                                             "on the tour's home page):"),
                              description->edit()));
    // Stretch factor 1 gives the description all of the tab's spare height.
    column->addWidget(description, 1);
    return page;
}

QWidget* TourDetailsDialog::AuthorPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    AddBox(column, page, QStringLiteral("The &name of the author of this virtual tour:"),
           MakeLine(AuthorLine, FieldKindLimit(FieldKind::Name),
                    [this](std::string& text) { return CheckTextField(session_, text, DetailsNameCharacters); }));

    // An address with its "Test" button, enabled while the box holds more
    // than spaces.
    auto addressRow = [&](int which, bool email, const QString& caption) {
        // The check is told whether the box is the e-mail or the web address, so one builder
        // serves both rows.
        QLineEdit* edit = MakeLine(which, FieldKindLimit(FieldKind::Address), [this, email](std::string& text) {
            return CheckAuthorAddress(session_, text, email);
        });
        auto* test = new QPushButton(QStringLiteral("Test"), page);
        // The button starts disabled and only textChanged switches it: "  " keeps it off, " a"
        // turns it on.
        test->setEnabled(false);
        connect(edit, &QLineEdit::textChanged, test,
                [test](const QString& text) { test->setEnabled(!text.trimmed().isEmpty()); });
        // The click hands TestAddress the same e-mail flag the row was built with.
        connect(test, &QPushButton::clicked, this, [this, email] { TestAddress(email); });
        (email ? testEmail_ : testHomePage_) = test;
        auto* row = new QHBoxLayout;
        // The box takes the row's spare width and the button keeps its own size.
        row->addWidget(edit, 1);
        row->addWidget(test);
        column->addWidget(Caption(page, caption, edit));
        column->addLayout(row);
    };
    // The home-page row is built first, then the e-mail row; each stores its button in
    // testHomePage_ or testEmail_, which testButton() returns.
    addressRow(HomePageLine, false, QStringLiteral("The &web address of the author's home page, if there is one:"));
    addressRow(EmailLine, true,
               QStringLiteral("&E-mail address to which visitors can send feedback, if there is one:"));
    AddBox(column, page, QStringLiteral("Any acknowledgements associated with the main &map(s) used in the tour:"),
           MakeLine(MapCreditsLine, FieldLimitOf(&TourSettings::MapCredits),
                    [this](std::string& text) { return CheckTextField(session_, text, {}); }));
    // The acknowledgements box is added last with stretch 1, so it takes the height the one-line
    // rows leave.
    TextField* thanks = MakeText(AcknowledgementsText, QStringLiteral("Acknowledgements"), kLongText, false);
    column->addWidget(Caption(
        page, QStringLiteral("Any &other acknowledgements (thanking people who have contributed to the tour, etc):"),
        thanks->edit()));
    column->addWidget(thanks, 1);
    return page;
}

// Column 0 stacks the region map's caption, the map, the region caption and the region text in
// rows 0 to 3; column 1 holds the transport grid spanning all four rows.
QWidget* TourDetailsDialog::GeographyPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    regionMap_ = new PictureField(services_, page);
    regionMap_->edit()->setMaxLength(FieldKindLimit(FieldKind::File));
    regionMap_->edit()->setAccessibleName(QStringLiteral("Region map"));
    grid->addWidget(Caption(page,
                            QStringLiteral("A map illustrating whereabouts in the country/world the place covered "
                                           "by the tour is located (if one is available):"),
                            regionMap_->edit()),
                    0, 0);
    grid->addWidget(regionMap_, 1, 0);
    TextField* region = MakeText(RegionText, QStringLiteral("Location of the area"), kLongText, false);
    grid->addWidget(Caption(page,
                            QStringLiteral("Describe whereabouts in the country/world the area covered by the tour "
                                           "is located:"),
                            region->edit()),
                    2, 0);
    grid->addWidget(region, 3, 0);

    auto* transport = new QGridLayout;
    // The heading spans both columns of the inner grid, so the four transport rows begin at row 1.
    transport->addWidget(new QLabel(QStringLiteral("Describe how to get to this place..."), page), 0, 0, 1, 2);
    const char* const ways[4] = {"By &road:", "By ra&il:", "By &sea:", "By air: "};
    const char* const names[4] = {"Getting there by road", "Getting there by rail", "Getting there by sea",
                                  "Getting there by air"};
    // Box i is stored at TransportText + i, so road, rail, sea and air fill the four slots from
    // TransportText up to SmallPrintText - 1.
    for (int i = 0; i < 4; ++i) {
        TextField* box = MakeText(TransportText + i, QString::fromLatin1(names[i]), kLongText, false);
        QLabel* way = Caption(page, QString::fromLatin1(ways[i]), box->edit());
        // Wrapping is turned off again so each short caption stays on one line beside its box;
        // AlignTop keeps it level with the box's first line.
        way->setWordWrap(false);
        transport->addWidget(way, i + 1, 0, Qt::AlignTop);
        transport->addWidget(box, i + 1, 1);
    }
    grid->addLayout(transport, 0, 1, 4, 1);
    // Equal stretch gives both columns the same share of the width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget* TourDetailsDialog::SmallprintPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    const char* const items[4] = {"A &copyright notice", "The &date on which the tour was last updated",
                                  "The line 'Created by &Roamlet'", "The Roamlet &icon"};
    column->addWidget(new QLabel(QStringLiteral("Include in the smallprint of every page:"), page));
    for (size_t i = 0; i < smallPrint_.size(); ++i) {
        smallPrint_[i] = new QCheckBox(QString::fromLatin1(items[i]), page);
        column->addWidget(smallPrint_[i]);
    }
    // The free smallprint text sits below the four boxes and takes the spare height.
    TextField* other = MakeText(SmallPrintText, QStringLiteral("Smallprint"), kLongText, false);
    column->addWidget(
        Caption(page, QStringLiteral("Any &other information to be included in the smallprint:"), other->edit()));
    column->addWidget(other, 1);
    return page;
}

QWidget* TourDetailsDialog::CdRomPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* intro = new QLabel(
        QStringLiteral("Fill in the information below if you wish to distribute a version of your virtual tour on "
                       "CD-ROM."),
        page);
    intro->setWordWrap(true);
    column->addWidget(intro);
    TextField* introduction = MakeText(CdIntroductionText, QStringLiteral("Introduction to the CD-ROM"), kLongText, true);
    column->addWidget(Caption(page, QStringLiteral("&Introduction to the CD-ROM:"), introduction->edit()));
    // The introduction and the terms both have stretch 1, so they split the spare height equally.
    column->addWidget(introduction, 1);
    TextField* terms =
        MakeText(CdTermsText, QStringLiteral("Terms and Conditions of use for the CD-ROM"), kLongText, true);
    column->addWidget(Caption(page, QStringLiteral("&Terms and Conditions of use for the CD-ROM:"), terms->edit()));
    column->addWidget(terms, 1);
    return page;
}

}  // namespace roamlet
