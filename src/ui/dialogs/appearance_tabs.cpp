// The five tabs of the appearance dialog: their controls and layouts.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/document/field_catalogue.h"
#include "model/values.h"
#include "ui/dialogs/appearance_dialog.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/picture_preview.h"

namespace roamlet {

namespace {

// Word-wrapped label for the explanatory paragraphs placed under controls.
QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Converts the ASCII literals used for captions in this file.
QString Latin(const char* text) { return QString::fromLatin1(text); }

}  // namespace

// Draws a thumbnail of the page layout for a picture position. 0 puts the picture left of the
// text, 1 right, 2 above, and any other value below. The order matches the radio buttons and their
// ids in MakeLayoutTab.
QPixmap LayoutIllustration(int picturePosition) {
    // A page: a picture (filled) beside, above or below lines of text.
    QPixmap pixmap(72, 56);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // Width and height are one less than the pixmap's, so the outlined border ends on the last
    // pixel column and row.
    painter.drawRect(0, 0, 71, 55);
    QRect picture;
    QRect text;
    switch (picturePosition) {
        case 0: picture = {6, 8, 26, 20}; text = {38, 8, 28, 40}; break;
        case 1: picture = {40, 8, 26, 20}; text = {6, 8, 28, 40}; break;
        case 2: picture = {23, 5, 26, 20}; text = {6, 30, 60, 20}; break;
        default: picture = {23, 31, 26, 20}; text = {6, 5, 60, 20}; break;
    }
    painter.fillRect(picture, QColor(70, 120, 190));
    painter.setPen(QColor(90, 90, 90));
    // One grey line every 5 pixels from 2 below the text rectangle's top. For case 0 (top 8,
    // bottom 47) this draws lines at y = 10, 15, ... 45, eight lines from x 38 to 65.
    for (int y = text.top() + 2; y < text.bottom(); y += 5) painter.drawLine(text.left(), y, text.right(), y);
    return pixmap;
}

QWidget* AppearanceDialog::MakeLayoutTab() {
    auto* tab = new QWidget;
    auto* pages = new QGroupBox(Latin("How pages are arranged on screen"), tab);
    const char* positions[] = {"Pictures are positioned to the &left of the text",
                               "Pictures are positioned to the &right of the text",
                               "Pictures are positioned &above the text", "Pictures are positioned &below the text"};
    // Each radio gets its index as its group id, so the id, the picturePos_ index and the position
    // drawn by LayoutIllustration all agree.
    auto* positionGroup = new QButtonGroup(tab);
    auto* options = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // The & in each caption sets the radio's keyboard mnemonic.
        picturePos_[static_cast<size_t>(i)] = new QRadioButton(Latin(positions[i]), pages);
        positionGroup->addButton(picturePos_[static_cast<size_t>(i)], i);
        options->addWidget(picturePos_[static_cast<size_t>(i)]);
    }
    illustration_ = new QLabel(pages);
    auto* positionRow = new QHBoxLayout;
    positionRow->addLayout(options, 1);
    // The illustration keeps its own size and is centred beside the options column, which takes
    // the spare width.
    positionRow->addWidget(illustration_, 0, Qt::AlignCenter);

    captionPos_ = new QComboBox(pages);
    captionPos_->addItems({Latin("above"), Latin("below")});
    auto* captionLabel = new QLabel(Latin("Place &captions"), pages);
    // The buddy sends the label's Alt+C mnemonic to the combo box.
    captionLabel->setBuddy(captionPos_);
    auto* captionRow = new QHBoxLayout;
    captionRow->addWidget(captionLabel);
    captionRow->addWidget(captionPos_);
    captionRow->addWidget(new QLabel(Latin("pictures"), pages));
    captionRow->addStretch();

    spacing_ = new QComboBox(pages);
    spacing_->addItems({Latin("Very small"), Latin("Small"), Latin("Normal"), Latin("Large"), Latin("Very large")});
    auto* spacingLabel = new QLabel(Latin("Amount of &space to leave between items in pages:"), pages);
    spacingLabel->setBuddy(spacing_);
    auto* spacingRow = new QHBoxLayout;
    spacingRow->addWidget(spacingLabel);
    spacingRow->addWidget(spacing_);
    spacingRow->addStretch();

    auto* pagesLayout = new QVBoxLayout(pages);
    pagesLayout->addLayout(positionRow);
    pagesLayout->addLayout(captionRow);
    pagesLayout->addLayout(spacingRow);

    auto* scenes = new QGroupBox(Latin("How scenes are linked in the tour"), tab);
    const char* types[] = {"There are &no direct links between scenes",
                           "Scenes are linked by Left, Right, &Forward and Back buttons",
                           "Scenes are linked by North, South, West and &East buttons"};
    auto* typeGroup = new QButtonGroup(tab);
    auto* scenesLayout = new QVBoxLayout(scenes);
    for (int i = 0; i < 3; ++i) {
        navType_[static_cast<size_t>(i)] = new QRadioButton(Latin(types[i]), scenes);
        typeGroup->addButton(navType_[static_cast<size_t>(i)], i);
        scenesLayout->addWidget(navType_[static_cast<size_t>(i)]);
    }
    panoramas_ = new QCheckBox(
        Latin("Allow viewing of locations &panoramically (all the scenes at the same time)"), scenes);
    scenesLayout->addWidget(panoramas_);

    auto* kind = new QGroupBox(Latin("Kind of pages"), tab);
    phonePages_ = new QCheckBox(Latin("Pages for p&hones"), kind);
    const QString phoneNote =
        Latin("Pages that fit phone screens and work with screen readers; off keeps the classic pages.");
    // The same sentence is both the box's accessible description and the visible note below it, so
    // screen readers and sighted users get the same explanation.
    phonePages_->setAccessibleDescription(phoneNote);
    auto* kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(phonePages_);
    QLabel* note = Note(phoneNote, kind);
    // Below the box's text, as its explanation.
    note->setIndent(phonePages_->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                    phonePages_->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    kindLayout->addWidget(note);

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(pages);
    layout->addWidget(kind);
    // The "Kind of pages" box sits between pages and scenes on screen, although the scenes box is
    // built first.
    layout->addWidget(scenes);
    layout->addStretch();

    // idToggled fires for both the button switched off and the one switched on; testing on redraws
    // the illustration once per change.
    connect(positionGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) ShowIllustration();
    });
    connect(typeGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        // Runs once per change, for the newly checked navigation type only.
        if (on) ApplyNavigationType();
    });
    return tab;
}

QWidget* AppearanceDialog::MakeColoursTab() {
    auto* tab = new QWidget;
    auto* colours = new QGroupBox(Latin("Colours"), tab);
    auto* grid = new QGridLayout(colours);
    const char* labels[] = {"Background:", "Main text:", "Normal links:", "Visited links:", "Active links:",
                            "Smallprint:", "Titles:", "Sub-headings:", "Captions:"};
    for (int i = 0; i < 9; ++i) {
        const auto at = static_cast<size_t>(i);
        auto* label = new QLabel(Latin(labels[i]), colours);
        swatches_[at] = new QLabel(colours);
        swatches_[at]->setMinimumSize(48, 18);
        swatches_[at]->setFrameShape(QFrame::Box);
        swatches_[at]->setAutoFillBackground(true);
        // Events on the swatches go through the dialog's event filter.
        swatches_[at]->installEventFilter(this);
        selectColour_[at] = new QPushButton(Latin("Select"), colours);
        // Keeps these buttons from becoming the default button when they get focus.
        selectColour_[at]->setAutoDefault(false);
        // chopped(1) removes the trailing colon, so "Background:" gives the accessible name
        // "Select Background".
        selectColour_[at]->setAccessibleName(Latin("Select ") + QString(Latin(labels[i])).chopped(1));
        label->setBuddy(selectColour_[at]);
        // Two columns of colours.
        const int row = i % 5;
        // Five rows per column, each column three cells wide. For example, i = 7 ("Sub-headings")
        // goes to row 2: label in column 3, swatch in column 4, button in column 5. The second
        // column holds four colours, so its row 4 stays empty.
        const int column = (i / 5) * 3;
        grid->addWidget(label, row, column);
        grid->addWidget(swatches_[at], row, column + 1);
        grid->addWidget(selectColour_[at], row, column + 2);
        // i is captured by value, so each button passes its own colour index.
        connect(selectColour_[at], &QPushButton::clicked, this, [this, i] { SelectColour(i); });
    }

    auto* backgroundFrame = new QGroupBox(Latin("Background"), tab);
    auto* backgroundLabel = new QLabel(Latin("Image to use as page background:"), backgroundFrame);
    background_ = new PictureField(services_, backgroundFrame);
    // The file name is limited to the length allowed for file fields.
    background_->edit()->setMaxLength(FieldKindLimit(FieldKind::File));
    background_->preview()->setMinimumSize(120, 90);
    backgroundLabel->setBuddy(background_->edit());
    backType_[0] = new QRadioButton(Latin("Scrolling"), backgroundFrame);
    backType_[1] = new QRadioButton(Latin("Fixed"), backgroundFrame);
    // These buttons are added without ids; the group only makes Scrolling and Fixed exclusive.
    auto* typeGroup = new QButtonGroup(tab);
    typeGroup->addButton(backType_[0]);
    typeGroup->addButton(backType_[1]);
    auto* typeColumn = new QVBoxLayout;
    typeColumn->addWidget(backType_[0]);
    typeColumn->addWidget(backType_[1]);
    typeColumn->addStretch();
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(background_, 1);
    fieldRow->addLayout(typeColumn);
    auto* backgroundLayout = new QVBoxLayout(backgroundFrame);
    backgroundLayout->addWidget(backgroundLabel);
    backgroundLayout->addLayout(fieldRow);
    backgroundLayout->addWidget(
        Note(Latin("Background images may take some time to download over a slow Internet connection, so try to keep "
                   "the image as small as possible and make sure that there is a suitable background colour "
                   "underneath."),
             backgroundFrame));

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(colours);
    // The stretch factor gives the background box any extra height, leaving the colour grid at its
    // natural size.
    layout->addWidget(backgroundFrame, 1);

    // Fires on every edit to the file name, including each keystroke.
    connect(background_->edit(), &QLineEdit::textChanged, this, [this] { ApplyBackgroundOptions(); });
    return tab;
}

QWidget* AppearanceDialog::MakeButtonsTab() {
    auto* tab = new QWidget;
    buttonSets_ = new QComboBox(tab);
    buttonSetsLabel_ = new QLabel(Latin("Set of buttons:"), tab);
    buttonSetsLabel_->setBuddy(buttonSets_);
    auto* setRow = new QHBoxLayout;
    setRow->addWidget(buttonSetsLabel_);
    setRow->addWidget(buttonSets_, 1);

    auto* grid = new QGridLayout;
    const char* names[] = {"Left button", "Right button", "Forward button", "Back button"};
    for (int j = 0; j < 4; ++j) {
        const auto at = static_cast<size_t>(j);
        buttonFrames_[at] = new QGroupBox(Latin(names[j]), tab);
        buttons_[at] = new PictureField(services_, buttonFrames_[at]);
        buttons_[at]->edit()->setMaxLength(FieldKindLimit(FieldKind::File));
        buttons_[at]->edit()->setAccessibleName(Latin(names[j]));
        buttons_[at]->preview()->setToolTip(Latin(names[j]));
        buttons_[at]->preview()->setMinimumSize(100, 60);
        auto* frameLayout = new QVBoxLayout(buttonFrames_[at]);
        frameLayout->addWidget(buttons_[at]);
        // Two by two: Left at (0,0), Right at (0,1), Forward at (1,0), Back at (1,1).
        grid->addWidget(buttonFrames_[at], j / 2, j % 2);
        // The set is matched again after Open and Clear and when the
        // field is left.
        connect(buttons_[at], &PictureField::referenceChanged, this, [this] { MatchButtonSet(); });
        // The dialog's event filter sees events on each file name box, such as the focus loss
        // mentioned above.
        buttons_[at]->edit()->installEventFilter(this);
    }

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(setRow);
    layout->addLayout(grid, 1);

    // activated fires only when the user picks an entry, so setting the index from code does not
    // call ChooseButtonSet.
    connect(buttonSets_, &QComboBox::activated, this, [this](int index) { ChooseButtonSet(index); });
    return tab;
}

QWidget* AppearanceDialog::MakeFontsTab() {
    auto* tab = new QWidget;
    textStyles_ = new QListWidget(tab);
    // Row numbers equal style numbers 0..6, which is why ChooseTextStyle can take the row
    // directly.
    for (int style = 0; style < 7; ++style) textStyles_->addItem(QString::fromStdString(TextStyleName(style)));
    auto* stylesLabel = new QLabel(Latin("Type of text:"), tab);
    stylesLabel->setBuddy(textStyles_);
    auto* stylesColumn = new QVBoxLayout;
    stylesColumn->addWidget(stylesLabel);
    stylesColumn->addWidget(textStyles_, 1);

    auto* frame = new QGroupBox(Latin("Font and style used for this type of text"), tab);
    fontFaces_ = new QListWidget(frame);
    auto* facesLabel = new QLabel(Latin("Typeface:"), frame);
    facesLabel->setBuddy(fontFaces_);
    fontSize_ = new QComboBox(frame);
    fontSize_->setEditable(true);
    // Sizes the author types are used as text but never added to the list.
    fontSize_->setInsertPolicy(QComboBox::NoInsert);
    auto* sizeLabel = new QLabel(Latin("Size:"), frame);
    sizeLabel->setBuddy(fontSize_);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(fontSize_);
    sizeRow->addWidget(new QLabel(Latin("pt"), frame));
    sizeRow->addStretch();
    const char* styles[] = {"Bold", "Italic", "Underlined"};
    auto* styleRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        fontStyle_[static_cast<size_t>(i)] = new QCheckBox(Latin(styles[i]), frame);
        styleRow->addWidget(fontStyle_[static_cast<size_t>(i)]);
        // Every font control redraws the sample when it changes.
        connect(fontStyle_[static_cast<size_t>(i)], &QCheckBox::toggled, this, [this] { DrawSample(); });
    }
    styleRow->addStretch();
    textAlign_ = new QComboBox(frame);
    textAlign_->addItems({Latin("Left"), Latin("Centre"), Latin("Right")});
    auto* alignLabel = new QLabel(Latin("Alignment:"), frame);
    alignLabel->setBuddy(textAlign_);
    auto* alignRow = new QHBoxLayout;
    alignRow->addWidget(alignLabel);
    alignRow->addWidget(textAlign_);
    alignRow->addStretch();
    auto* choices = new QVBoxLayout;
    choices->addLayout(sizeRow);
    choices->addLayout(styleRow);
    choices->addLayout(alignRow);
    choices->addStretch();
    auto* facesColumn = new QVBoxLayout;
    facesColumn->addWidget(facesLabel);
    facesColumn->addWidget(fontFaces_, 1);
    auto* frameRow = new QHBoxLayout;
    frameRow->addLayout(facesColumn, 1);
    frameRow->addLayout(choices, 1);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(frameRow, 1);
    frameLayout->addWidget(Note(Latin("(Be aware that some users may not have a particular font on their computer; in "
                                      "this case, a substitute font of the same general type will normally be used.)"),
                                frame));

    auto* top = new QHBoxLayout;
    top->addLayout(stylesColumn);
    top->addWidget(frame, 1);

    fontSample_ = new QLabel(Latin("Sample"), tab);
    fontSample_->setToolTip(Latin("Sample of chosen font"));
    // Filling the background lets the sample show a background colour behind the text.
    fontSample_->setAutoFillBackground(true);
    fontSample_->setFrameShape(QFrame::Box);
    fontSample_->setMinimumHeight(70);
    auto* sampleLabel = new QLabel(Latin("Sample of what this type of text will look like:"), tab);

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top, 1);
    layout->addWidget(sampleLabel);
    layout->addWidget(fontSample_);

    // Qt passes -1 when the list has no current row.
    connect(textStyles_, &QListWidget::currentRowChanged, this, [this](int row) { ChooseTextStyle(row); });
    connect(fontFaces_, &QListWidget::itemSelectionChanged, this, [this] { DrawSample(); });
    // Fires on each keystroke in the editable size box, so the sample follows partial entries too.
    connect(fontSize_, &QComboBox::currentTextChanged, this, [this] { DrawSample(); });
    connect(textAlign_, &QComboBox::currentIndexChanged, this, [this] { DrawSample(); });
    // The filter is on the combo's line edit, where the typing happens, not on the combo itself.
    fontSize_->lineEdit()->installEventFilter(this);
    return tab;
}

QWidget* AppearanceDialog::MakeAutoLinksTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(Note(Latin("Roamlet can automatically create links between the pages in your tour, by "
                                 "identifying relevant words and phrases in the text and turning them into links."),
                           tab));
    autoLink_[0] = new QCheckBox(Latin("Automatically create links between pages in the tour"), tab);
    autoLink_[1] = new QCheckBox(Latin("Automatically create links where web or e-mail addresses appear in text"), tab);
    layout->addWidget(autoLink_[0]);
    layout->addWidget(autoLink_[1]);

    const char* from[] = {"Locations and scenes", "Information pages", "Business pages", "Other pages"};
    const char* to[] = {"Locations and scenes", "Information pages", "Business pages", "External links"};
    autoLinkFrames_[0] = new QGroupBox(Latin("Link from"), tab);
    autoLinkFrames_[1] = new QGroupBox(Latin("Link to"), tab);
    auto* fromLayout = new QVBoxLayout(autoLinkFrames_[0]);
    auto* toLayout = new QVBoxLayout(autoLinkFrames_[1]);
    // From boxes take indices 0..3 and To boxes 4..7; for example, k = 2 puts "Business pages" at
    // index 2 in "Link from" and at index 6 in "Link to".
    for (int k = 0; k < 4; ++k) {
        autoLinkItem_[static_cast<size_t>(k)] = new QCheckBox(Latin(from[k]), autoLinkFrames_[0]);
        autoLinkItem_[static_cast<size_t>(k + 4)] = new QCheckBox(Latin(to[k]), autoLinkFrames_[1]);
        fromLayout->addWidget(autoLinkItem_[static_cast<size_t>(k)]);
        toLayout->addWidget(autoLinkItem_[static_cast<size_t>(k + 4)]);
    }
    autoLinkFrames_[2] = new QGroupBox(Latin("Links between pages are based on"), tab);
    auto* basisLayout = new QVBoxLayout(autoLinkFrames_[2]);
    autoLinkBasis_[0] = new QCheckBox(Latin("Titles/names"), autoLinkFrames_[2]);
    autoLinkBasis_[1] = new QCheckBox(Latin("Keywords (these must be unique to a particular page)"), autoLinkFrames_[2]);
    basisLayout->addWidget(autoLinkBasis_[0]);
    basisLayout->addWidget(autoLinkBasis_[1]);
    basisLayout->addStretch();
    auto* frames = new QHBoxLayout;
    // Lays the from, to and basis boxes side by side in the order they were made.
    for (QGroupBox* frame : autoLinkFrames_) frames->addWidget(frame);
    layout->addLayout(frames);

    autoLinkIgnore_ = new QLineEdit(tab);
    // The ignore list shares the length limit of keyword fields.
    autoLinkIgnore_->setMaxLength(FieldKindLimit(FieldKind::Keywords));
    autoLinkIgnoreLabel_ =
        new QLabel(Latin("List any words or phrases that should NOT be used as links (separated by commas):"), tab);
    autoLinkIgnoreLabel_->setWordWrap(true);
    autoLinkIgnoreLabel_->setBuddy(autoLinkIgnore_);
    layout->addWidget(autoLinkIgnoreLabel_);
    layout->addWidget(autoLinkIgnore_);
    layout->addStretch();

    // Only the first box, linking between pages, is connected to ApplyAutoLinkEnabling; toggling
    // the address box calls nothing here.
    connect(autoLink_[0], &QCheckBox::toggled, this, [this] { ApplyAutoLinkEnabling(); });
    // The dialog's event filter sees events on the ignore-list field.
    autoLinkIgnore_->installEventFilter(this);
    return tab;
}

}  // namespace roamlet
