/*
 * Edits a copy of the tour's settings, held in settings_, through five tabs. The constructor
 * builds the tabs and LoadControls copies the settings into them. Leaving the dialog always goes
 * through TryClose, which runs the font, automatic-link and colour checks; StoreControls copies
 * the controls back before ChangeAppearance applies the whole copy to the document. The font lists
 * are filled only when the Fonts tab is first shown. The font controls hold one kind of text at a
 * time, and StoreFont and LoadFont swap them, keeping only what changed. Field checks run when
 * focus leaves a field, and the checking_ flag stops them from nesting.
 */
#include "ui/dialogs/appearance_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/document/editor_edits.h"
#include "app/rules/appearance_rules.h"
#include "app/document/item_commands.h"
#include "app/platform/program_data.h"
#include "app/document/session.h"
#include "model/typeface.h"
#include "model/values.h"
#include "ui/fields/field_focus.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/picture_preview.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Colour keeps red in the low byte, green in bits 8 to 15 and blue in bits 16 to 23. For example,
// 0x0080FF gives red 255, green 128, blue 0. Bits above 23 are ignored.
QColor ToQColor(Colour colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }
// The reverse packing. Alpha is dropped.
Colour FromQColor(const QColor& colour) {
    return static_cast<Colour>(colour.red()) | static_cast<Colour>(colour.green()) << 8 |
           static_cast<Colour>(colour.blue()) << 16;
}

void SetBackgroundColour(QWidget* widget, Colour colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    widget->setPalette(palette);
}

// The sizes offered: 6 to 14 by 1, 16 to 24 by 2, 28 to 48 by 4.
QStringList FontSizes() {
    QStringList sizes;
    // The step grows with the size: 6 to 13 step by 1 up to 14, 14 to 23 step by 2 up to 24, and
    // from 24 the step is 4, ending at 48. That gives 20 entries.
    for (int size = 6; size <= 48; size += size < 14 ? 1 : size < 24 ? 2 : 4) {
        sizes << QString::number(size);
    }
    return sizes;
}

// Reduces a name to its family through TypefaceFamily, so installed fonts and tour faces are
// compared by the same key.
QString FamilyOf(const QString& face) { return ToQString(std::string(TypefaceFamily(FromQString(face)))); }

}  // namespace

QString FaceNotInstalledText(const QString& face) { return face + QStringLiteral(" (not installed here)"); }

AppearanceDesktop QtAppearanceDesktop() {
    AppearanceDesktop desktop;
    // The Qt colour dialog never reports a failure. A cancel comes back as an invalid QColor.
    desktop.chooseColour = [](const QColor& initial, QWidget* parent) {
        return ColourChoice{QColorDialog::getColor(initial, parent, QStringLiteral("Select Colour")), false};
    };
    desktop.fontFamilies = [] { return QFontDatabase::families(); };
    return desktop;
}

AppearanceDialog::AppearanceDialog(Session& session, int startTab, EditorHooks hooks, const QIcon& icon,
                                   AppearanceDesktop desktop, QWidget* parent)
    : QDialog(parent),
      session_(session),
      hooks_(std::move(hooks)),
      desktop_(std::move(desktop)),
      services_(session),
      settings_(session.tour().Settings),
      buttonsFolder_(ButtonsFolder(session.programFolder.empty() ? DefaultProgramFolder() : session.programFolder)) {
    setWindowTitle(QStringLiteral("Appearance of virtual tour"));
    setWindowIcon(icon);

    auto* head = new QHBoxLayout;
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon.pixmap(32, 32));
    auto* intro =
        new QLabel(QStringLiteral("Use this dialogue box to alter the appearance and layout of your virtual tour."), this);
    intro->setWordWrap(true);
    head->addWidget(iconLabel);
    head->addWidget(intro, 1);

    tabs_ = new QTabWidget(this);
    // The tabs are added in the order of the Tab enum, so LayoutTab is 0 and AutoLinksTab is 4.
    // The code that selects a tab by index depends on this order.
    tabs_->addTab(MakeLayoutTab(), QStringLiteral("Layout"));
    tabs_->addTab(MakeColoursTab(), QStringLiteral("Colours and background"));
    tabs_->addTab(MakeButtonsTab(), QStringLiteral("Buttons"));
    tabs_->addTab(MakeFontsTab(), QStringLiteral("Fonts"));
    tabs_->addTab(MakeAutoLinksTab(), QStringLiteral("Automatic links"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &AppearanceDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);

    // This runs after every tab is built, because it fills controls on all five.
    LoadControls();
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == FontsTab) LoadFontLists();
    });
    // An out-of-range start tab is clamped; 7 opens Automatic links. Moving away from tab 0 emits
    // currentChanged, which loads the font lists for the Fonts tab.
    tabs_->setCurrentIndex(std::clamp(startTab, 0, 4));
    // This covers the case where no change signal fires. When the signal has already loaded the
    // lists, fontsLoaded_ makes this call return at once.
    if (tabs_->currentIndex() == FontsTab) LoadFontLists();
}

AppearanceDialog::~AppearanceDialog() = default;

// ---- opening and closing --------------------------------------------------

void AppearanceDialog::LoadControls() {
    const TourSettings& s = settings_;
    // Stored values are clamped so a bad setting still picks a valid control. CaptionPosition 2
    // and 3 map to combo rows 0 and 1.
    picturePos_[static_cast<size_t>(std::clamp(s.PicturePosition, 0, 3))]->setChecked(true);
    captionPos_->setCurrentIndex(std::clamp(s.CaptionPosition - 2, 0, 1));
    spacing_->setCurrentIndex(std::clamp(s.PageSpacing, 0, 4));
    navType_[static_cast<size_t>(std::clamp(s.NavigationType, 0, 2))]->setChecked(true);
    panoramas_->setChecked(s.Panoramas);
    phonePages_->setChecked(s.PhonePages);
    ShowIllustration();

    for (int i = 0; i < 9; ++i) ShowColour(i);
    background_->SetReference(s.BackgroundImage);
    backType_[s.BackgroundFixed ? 1 : 0]->setChecked(true);
    // This runs after SetReference, because the background options are enabled from the field's
    // text.
    ApplyBackgroundOptions();

    for (int j = 0; j < 4; ++j) buttons_[static_cast<size_t>(j)]->SetReference(s.ButtonPicture[static_cast<size_t>(j)]);
    ShowPageBackground();
    FillButtonSets();
    // The button-set list must be filled before its row can be matched to the four pictures.
    MatchButtonSet();
    ApplyNavigationType();

    const CompileOptions& c = s.Compile;
    // AutoLinks is a bit mask: 1 for the first box and 2 for the second, so 3 checks both.
    // AutoLinkBasis uses the same packing.
    autoLink_[0]->setChecked(c.AutoLinks & 1);
    autoLink_[1]->setChecked(c.AutoLinks & 2);
    // The eight item boxes hold the four "from" kinds first, then the four "to" kinds.
    for (size_t k = 0; k < 4; ++k) {
        autoLinkItem_[k]->setChecked(c.AutoLinkFrom[k]);
        autoLinkItem_[k + 4]->setChecked(c.AutoLinkTo[k]);
    }
    autoLinkBasis_[0]->setChecked(c.AutoLinkBasis & 1);
    autoLinkBasis_[1]->setChecked(c.AutoLinkBasis & 2);
    autoLinkIgnore_->setText(ToQString(c.AutoLinkIgnore));
    ApplyAutoLinkEnabling();
}

void AppearanceDialog::StoreControls() {
    TourSettings& s = settings_;
    // If no radio button is checked, the stored value stays unchanged.
    for (int i = 0; i < 4; ++i)
        if (picturePos_[static_cast<size_t>(i)]->isChecked()) s.PicturePosition = i;
    // This reverses the load mapping: row 0 stores 2 and row 1 stores 3.
    s.CaptionPosition = captionPos_->currentIndex() + 2;
    s.PageSpacing = spacing_->currentIndex();
    for (int i = 0; i < 3; ++i)
        if (navType_[static_cast<size_t>(i)]->isChecked()) s.NavigationType = i;
    s.Panoramas = panoramas_->isChecked();
    s.PhonePages = phonePages_->isChecked();
    s.BackgroundImage = background_->Reference();
    s.BackgroundFixed = backType_[1]->isChecked();
    for (size_t j = 0; j < 4; ++j) s.ButtonPicture[j] = buttons_[j]->Reference();

    CompileOptions& c = s.Compile;
    c.AutoLinks = (autoLink_[0]->isChecked() ? 1 : 0) + (autoLink_[1]->isChecked() ? 2 : 0);
    for (size_t k = 0; k < 4; ++k) {
        c.AutoLinkFrom[k] = autoLinkItem_[k]->isChecked();
        c.AutoLinkTo[k] = autoLinkItem_[k + 4]->isChecked();
    }
    c.AutoLinkBasis = (autoLinkBasis_[0]->isChecked() ? 1 : 0) + (autoLinkBasis_[1]->isChecked() ? 2 : 0);
    c.AutoLinkIgnore = FromQString(autoLinkIgnore_->text());
}

bool AppearanceDialog::TryClose() {
    // This returns at once while a check is already running, for example while one of its message
    // boxes is open.
    if (checking_) return false;
    const FieldCheckGuard guard(checking_);
    // Takes in the font controls' pending edits first, so the unusual-font question sees them.
    StoreFont();
    const std::vector<std::string> findings = UnusualFontFindings(settings_.Fonts);
    if (!findings.empty() &&
        session_.ui.ShowMessage(UnusualFontsQuestion(findings), MbYesNo | MbInformation) != AnswerYes)
        return false;

    // After the font question, the checks run in order: automatic links, then colour clash. Each
    // failure stays open on the tab that holds the problem.
    StoreControls();
    if (const std::string problem = AutoLinkOptionsProblem(settings_.Compile); !problem.empty()) {
        session_.ui.ShowMessage(problem, MbExclamation);
        tabs_->setCurrentIndex(AutoLinksTab);
        return false;
    }
    if (ColoursClashWithBackground(settings_.Colours)) {
        session_.ui.ShowMessage(ColourClashWarning(), MbExclamation);
        tabs_->setCurrentIndex(ColoursTab);
        return false;
    }
    // All the settings go to the document in one call. reject also comes here, so Escape closes
    // with Accepted too.
    ChangeAppearance(session_.document, settings_);
    done(Accepted);
    return true;
}

bool AppearanceDialog::eventFilter(QObject* watched, QEvent* event) {
    // Double-clicking a swatch opens its colour chooser and consumes the event.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 9; ++i)
            if (watched == swatches_[static_cast<size_t>(i)]) {
                SelectColour(i);
                return true;
            }
    }
    // A check that fails takes the focus back to its field. These checks are skipped while
    // checking_ is set, so a check's own message box taking the focus does not start another
    // check.
    if (!checking_ && IsLeavingFocus(event)) {
        if (watched == fontSize_->lineEdit() && !LeaveFontSize()) fontSize_->setFocus();
        if (watched == autoLinkIgnore_ && !LeaveIgnoreList()) autoLinkIgnore_->setFocus();
        // Leaving a button picture's edit box matches the set list again, so typed pictures show
        // their set, or no set.
        for (PictureField* button : buttons_)
            if (watched == button->edit()) MatchButtonSet();
    }
    return QDialog::eventFilter(watched, event);
}

void AppearanceDialog::keyPressEvent(QKeyEvent* event) {
    // F1 opens the "appearance" help topic when a help hook is given. Otherwise the key gets the
    // default handling.
    if (event->key() == Qt::Key_F1 && hooks_.help) {
        hooks_.help("appearance");
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- layout ---------------------------------------------------------------

void AppearanceDialog::ShowIllustration() {
    for (int i = 0; i < 4; ++i)
        if (picturePos_[static_cast<size_t>(i)]->isChecked()) {
            illustration_->setPixmap(LayoutIllustration(i));
            // The tooltip is the radio button's text without its '&' mnemonic marker, so "&Left"
            // becomes "Left".
            illustration_->setToolTip(picturePos_[static_cast<size_t>(i)]->text().remove(QLatin1Char('&')));
        }
}

void AppearanceDialog::ApplyNavigationType() {
    // The first navigation type has no buttons, so the button frames and the set list are disabled
    // with it.
    const bool buttons = !navType_[0]->isChecked();
    for (QGroupBox* frame : buttonFrames_) frame->setEnabled(buttons);
    buttonSets_->setEnabled(buttons);
    buttonSetsLabel_->setEnabled(buttons);
}

void AppearanceDialog::ApplyBackgroundOptions() {
    // Fixed or scrolling background applies only when the image field holds non-blank text.
    const bool image = !background_->edit()->text().trimmed().isEmpty();
    for (QRadioButton* option : backType_) option->setEnabled(image);
}

// ---- colours --------------------------------------------------------------

void AppearanceDialog::SelectColour(int index) {
    // This is a reference into the copy, so assigning the chosen colour writes into settings_
    // directly.
    Colour& colour = settings_.Colours[static_cast<size_t>(index)];
    const ColourChoice choice = desktop_.chooseColour(ToQColor(colour), this);
    // A failure shows a message. A cancel (an invalid colour) leaves the colour unchanged without
    // a message.
    if (choice.failed) {
        session_.ui.ShowMessage("The colour selection dialog could not be displayed because an error occurred.",
                                MbExclamation, "Select Colour");
        return;
    }
    if (!choice.colour.isValid()) return;
    colour = FromQColor(choice.colour);
    ShowColour(index);
    // Colour 0 is the page background, so the picture previews are repainted on it too.
    if (index == 0) ShowPageBackground();
    DrawSample();
}

void AppearanceDialog::ShowColour(int index) {
    QLabel* swatch = swatches_[static_cast<size_t>(index)];
    const Colour colour = settings_.Colours[static_cast<size_t>(index)];
    SetBackgroundColour(swatch, colour);
    // The tooltip is the hex RGB. For example, 0x0080FF shows "#FF8000".
    swatch->setToolTip(ToQColor(colour).name(QColor::HexRgb).toUpper());
}

void AppearanceDialog::ShowPageBackground() {
    background_->preview()->SetPageBackground(settings_.Colours[0]);
    for (PictureField* button : buttons_) button->preview()->SetPageBackground(settings_.Colours[0]);
}

// ---- buttons --------------------------------------------------------------

void AppearanceDialog::FillButtonSets() {
    buttonSets_->clear();
    for (const std::string& name : ButtonSetNames(buttonsFolder_)) buttonSets_->addItem(ToQString(name));
}

void AppearanceDialog::ChooseButtonSet(int index) {
    // Index -1 means the combo has no current item, so nothing is changed.
    if (index < 0) return;
    const std::string name = FromQString(buttonSets_->itemText(index));
    for (int j = 0; j < 4; ++j)
        buttons_[static_cast<size_t>(j)]->SetReference(ButtonSetPicture(buttonsFolder_, name, j));
}

void AppearanceDialog::MatchButtonSet() {
    std::array<Text, 4> pictures;
    for (size_t j = 0; j < 4; ++j) pictures[j] = buttons_[j]->Reference();
    // An empty name means no set matches. The index then stays -1, which shows no set, and
    // ChooseButtonSet ignores -1.
    const std::string name = MatchingButtonSet(buttonsFolder_, pictures);
    int index = -1;
    for (int i = 0; i < buttonSets_->count() && !name.empty(); ++i)
        if (EqualsNoCase(FromQString(buttonSets_->itemText(i)), name)) index = i;
    buttonSets_->setCurrentIndex(index);
}

// ---- fonts ----------------------------------------------------------------

void AppearanceDialog::LoadFontLists() {
    // The lists are filled once per dialog. This can be slow, so the busy state is shown
    // meanwhile.
    if (fontsLoaded_) return;
    session_.ui.SetBusy(Busy, "Loading list of fonts...");
    AddFaces(desktop_.fontFamilies());
    fontSize_->addItems(FontSizes());
    fontsLoaded_ = true;
    {
        // The blocker keeps the row change from emitting signals. LoadFont(0) then shows the first
        // kind of text itself.
        const QSignalBlocker blocker(textStyles_);
        textStyles_->setCurrentRow(0);
    }
    LoadFont(0);
    session_.ui.SetBusy(NotBusy);
}

// The family names of the installed fonts, each once, and the faces of the
// tour that this computer does not have, by their names and marked so.
void AppearanceDialog::AddFaces(const QStringList& installed) {
    // shown is the list text and name is kept in UserRole. They differ only for faces that are not
    // installed.
    struct Face {
        QString shown;
        QString name;
        bool installed;
    };
    std::vector<Face> faces;
    QSet<QString> listed;
    for (const QString& font : installed) {
        const QString family = FamilyOf(font);
        // Names containing a comma are left out. Repeats are dropped case-insensitively, keeping
        // the first.
        if (family.contains(QLatin1Char(',')) || listed.contains(family.toLower())) continue;
        listed.insert(family.toLower());
        faces.push_back({family, family, true});
    }
    for (const FontSpec& font : settings_.Fonts) {
        const QString family = FamilyOf(ToQString(font.Face));
        // Blank tour faces are skipped. A tour face that is missing here keeps its own spelling in
        // UserRole, so storing it back does not change it.
        if (Trim(font.Face).empty() || listed.contains(family.toLower())) continue;
        listed.insert(family.toLower());
        faces.push_back({FaceNotInstalledText(family), ToQString(font.Face), false});
    }
    // Sorting uses the shown text, ignoring case, so a not-installed face sorts by its family
    // among the installed ones.
    std::sort(faces.begin(), faces.end(),
              [](const Face& a, const Face& b) { return a.shown.compare(b.shown, Qt::CaseInsensitive) < 0; });
    for (const Face& face : faces) {
        auto* item = new QListWidgetItem(face.shown, fontFaces_);
        item->setData(Qt::UserRole, face.name);
        if (!face.installed) {
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
            item->setToolTip(
                QStringLiteral("This typeface is not installed on this computer. The pages still ask for it, so "
                               "visitors who have it see it."));
        }
    }
}

int AppearanceDialog::FaceRow(const Text& face) const {
    // Returns the first row whose family matches case-insensitively, or -1 when none matches.
    const std::string_view family = TypefaceFamily(face);
    for (int i = 0; i < fontFaces_->count(); ++i)
        if (EqualsNoCase(TypefaceFamily(FromQString(FaceOfRow(i))), family)) return i;
    return -1;
}

QString AppearanceDialog::FaceOfRow(int row) const {
    const QListWidgetItem* item = fontFaces_->item(row);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// The face the list shows chosen: the list may move its current row
// without choosing it (on getting the focus).
int AppearanceDialog::ChosenFaceRow() const {
    const int row = fontFaces_->currentRow();
    // After LoadFont clears the selection for a missing face, this gives -1 even though a row may
    // be current.
    return row >= 0 && fontFaces_->item(row)->isSelected() ? row : -1;
}

void AppearanceDialog::ChooseTextStyle(int style) {
    // Switching to another kind of text first stores the one shown. The same kind, a negative
    // style or unloaded lists do nothing.
    if (!fontsLoaded_ || style < 0 || style == shownStyle_) return;
    StoreFont();
    LoadFont(style);
}

// Only what the author changed goes into the font: a face that is not
// installed, or written another way, stays as the tour has it.
void AppearanceDialog::StoreFont() {
    if (shownStyle_ < 0) return;
    FontSpec& font = settings_.Fonts[static_cast<size_t>(shownStyle_)];
    const int faceRow = ChosenFaceRow();
    // The face is written only if the author chose a different row. A face that had no row (-1)
    // stays as the tour has it until a row is chosen.
    if (faceRow >= 0 && faceRow != shownFont_.faceRow) font.Face = FromQString(FaceOfRow(faceRow));
    double size = 0;
    // Only a changed, numeric size is stored, rounded and then clamped to 6 through 72; "100"
    // stores 72.
    if (fontSize_->currentText() != shownFont_.size && IsNumber(FromQString(fontSize_->currentText()), &size))
        font.Size = std::clamp(RoundHalfEven(size), 6, 72);
    // The style bits are bold 1, italic 2 and underline 4, so bold and underline make 5.
    const int style = (fontStyle_[0]->isChecked() ? 1 : 0) + (fontStyle_[1]->isChecked() ? 2 : 0) +
                      (fontStyle_[2]->isChecked() ? 4 : 0);
    // Bits above the low three are kept. For example, Style 0x13 with italic alone becomes 0x12.
    if (style != shownFont_.style) font.Style = (font.Style & ~7) | style;
    if (textAlign_->currentIndex() != shownFont_.alignment) font.Alignment = textAlign_->currentIndex();
}

void AppearanceDialog::LoadFont(int style) {
    shownStyle_ = style;
    const FontSpec& font = settings_.Fonts[static_cast<size_t>(style)];
    const int row = FaceRow(font.Face);
    fontFaces_->setCurrentRow(row);
    // With no matching row the selection is cleared, so ChosenFaceRow reports -1 and StoreFont
    // leaves the face alone.
    if (row < 0) fontFaces_->clearSelection();
    fontSize_->setCurrentText(QString::number(font.Size));
    for (int i = 0; i < 3; ++i) fontStyle_[static_cast<size_t>(i)]->setChecked(font.Style & (1 << i));
    textAlign_->setCurrentIndex(std::clamp(font.Alignment, 0, 2));
    // The snapshot is taken from the controls after they are set, so later comparisons use the
    // controls' own text and index.
    shownFont_ = {row, fontSize_->currentText(), font.Style & 7, textAlign_->currentIndex()};
    DrawSample();
}

void AppearanceDialog::DrawSample() {
    if (shownStyle_ < 0) return;
    QPalette palette = fontSample_->palette();
    palette.setColor(QPalette::Window, ToQColor(settings_.Colours[0]));
    // The sample shows on colour 0, in the colour of the shown kind of text.
    palette.setColor(QPalette::WindowText,
                     ToQColor(settings_.Colours[static_cast<size_t>(TextStyleColour(shownStyle_))]));
    fontSample_->setPalette(palette);
    QFont font = fontSample_->font();
    if (ChosenFaceRow() >= 0) font.setFamily(FamilyOf(FaceOfRow(ChosenFaceRow())));
    double size = 0;
    // A non-number, or a size outside 6 to 72, keeps the sample's current size.
    if (IsNumber(FromQString(fontSize_->currentText()), &size) && size >= 6 && size <= 72) font.setPointSizeF(size);
    font.setBold(fontStyle_[0]->isChecked());
    font.setItalic(fontStyle_[1]->isChecked());
    font.setUnderline(fontStyle_[2]->isChecked());
    fontSample_->setFont(font);
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // Alignment index 0 is left, 1 is centre and 2 is right, always vertically centred.
    fontSample_->setAlignment(alignments[std::clamp(textAlign_->currentIndex(), 0, 2)] | Qt::AlignVCenter);
}

bool AppearanceDialog::LeaveFontSize() {
    const FieldCheckGuard guard(checking_);
    std::string text = FromQString(fontSize_->currentText());
    // EnterNumberText checks the text against 6 to 72 and may rewrite it. Only text that passes is
    // put back in the combo.
    if (!EnterNumberText(text, 6, 72, false)) {
        session_.ui.ShowMessage("Please enter a number.", MbExclamation);
        return false;
    }
    fontSize_->setCurrentText(ToQString(text));
    return true;
}

// ---- automatic links ------------------------------------------------------

void AppearanceDialog::ApplyAutoLinkEnabling() {
    // Only the first automatic-link box enables the frames and the ignore list.
    const bool on = autoLink_[0]->isChecked();
    for (QGroupBox* frame : autoLinkFrames_) frame->setEnabled(on);
    autoLinkIgnoreLabel_->setEnabled(on);
    autoLinkIgnore_->setEnabled(on);
}

bool AppearanceDialog::LeaveIgnoreList() {
    const FieldCheckGuard guard(checking_);
    std::string text = FromQString(autoLinkIgnore_->text());
    // Semicolons become commas before the check, so "a;b" becomes "a,b". The rewritten text is put
    // back even when the check rejects it.
    std::replace(text.begin(), text.end(), ';', ',');
    const bool accepted = CheckTextField(session_, text, "<>|:\"");
    autoLinkIgnore_->setText(ToQString(text));
    return accepted;
}

}  // namespace roamlet
