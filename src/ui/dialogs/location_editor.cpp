/*
 * Builds the modal location editor around a copy of location `number`, with tabs for the basic
 * details, the description and the scenes, an OK button and a preview pop-up. Line edits are
 * checked when they lose focus and checked again on saving. An accepted check writes tidied text
 * back; a refused one brings back the Basic tab with the text selected. Save runs the pending
 * checks, collects the fields into the copy, stores it with SaveLocation and reloads it from the
 * tour. OK, Escape and the close box all pass through CloseEditor, and the preview menu saves
 * before it opens.
 */
#include "ui/dialogs/location_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/document/field_catalogue.h"
#include "app/document/item_commands.h"
#include "app/rules/location_edit.h"
#include "app/document/session.h"
#include "model/item_keys.h"
#include "model/scenes.h"
#include "ui/fields/field_focus.h"
#include "ui/fields/field_services.h"
#include "ui/fields/sound_field.h"
#include "ui/fields/text_field.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// The captions pass through fromLatin1, so their texts must be Latin-1.
QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(QString::fromLatin1(text), parent); }

// Each edit gets an object name and a maximum length in one call; the tests find edits by these
// names.
QLineEdit* LineEdit(const char* name, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

}  // namespace

LocationEditor::LocationEditor(Session& session, EditorHooks hooks, int number, int tab, LocationEditorIcons icons,
                               QWidget* parent)
    : QDialog(parent),
      session_(session),
      hooks_(std::move(hooks)),
      number_(number),
      copy_(session.tour().Location(number)),
      icons_(std::move(icons)),
      services_(std::make_unique<FieldServices>(session)) {
    setObjectName(QStringLiteral("frmLocation"));
    setProperty("tag", QStringLiteral("frmLocation"));
    setWindowTitle(QStringLiteral("Edit location"));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setPixmap(icons_.location.pixmap(32, 32));
    auto* intro = Caption("Use this dialogue box to enter information about the selected location on your tour, and "
                          "to provide associated photos and sounds.",
                          this);
    intro->setWordWrap(true);
    auto* head = new QHBoxLayout;
    head->addWidget(icon, 0, Qt::AlignTop);
    head->addWidget(intro, 1);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabLocation"));
    tabs_->addTab(BuildBasicTab(), QStringLiteral("Basic details"));
    tabs_->addTab(BuildDescriptionTab(), QStringLiteral("Description"));
    tabs_->addTab(BuildScenesTab(), QStringLiteral("Scenes"));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);
    preview_ = new QPushButton(QStringLiteral("Preview"), this);
    preview_->setObjectName(QStringLiteral("cmdPreview"));
    preview_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &LocationEditor::accept);
    // The pop-up opens on the press, as a menu button's does.
    connect(preview_, &QPushButton::pressed, this, &LocationEditor::ShowPreviewMenu);
    // Built once; ShowPreviewMenu only enables its entries and pops it up.
    BuildPreviewMenu();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(preview_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);

    // The platform's help key opens the help page when the help hook is set.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] {
        if (hooks_.help) hooks_.help("location_editor");
    });

    FillFields();
    // ShowTab shows the first tab for an index out of range.
    ShowTab(tab);
}

LocationEditor::~LocationEditor() = default;

QWidget* LocationEditor::BuildBasicTab() {
    auto* page = new QWidget;
    name_ = LineEdit("txtLocName", FieldKindLimit(FieldKind::Name), page);
    keywords_ = LineEdit("txtKeywords", FieldKindLimit(FieldKind::Keywords), page);
    auto* nameLabel = Caption("The title of this location on the tour:", page);
    nameLabel->setBuddy(name_);
    auto* keywordsLabel = Caption("Some keywords describing this location, separated by commas:", page);
    keywordsLabel->setBuddy(keywords_);

    auto* position = new QGroupBox(QStringLiteral("Position of location on map"), page);
    auto* positionGrid = new QGridLayout(position);
    // Each axis takes three grid columns: label, edit, range caption. X uses columns 0 to 2 and Y
    // uses 3 to 5; the level combo below spans columns 1 to 5.
    for (int i = 0; i < 2; ++i) {
        QLineEdit* coordinate = LineEdit(i == 0 ? "txtCoord0" : "txtCoord1", 16, position);
        coordinates_[static_cast<size_t>(i)] = coordinate;
        auto* label = Caption(i == 0 ? "X:" : "Y:", position);
        label->setBuddy(coordinate);
        positionGrid->addWidget(label, 0, 3 * i);
        positionGrid->addWidget(coordinate, 0, 3 * i + 1);
        positionGrid->addWidget(Caption("(0 - 100)", position), 0, 3 * i + 2);
    }
    level_ = new QComboBox(position);
    level_->setObjectName(QStringLiteral("cmbLevel"));
    level_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* levelLabel = Caption("Level:", position);
    levelLabel->setBuddy(level_);
    positionGrid->addWidget(levelLabel, 1, 0);
    positionGrid->addWidget(level_, 1, 1, 1, 5);

    auto* soundFrame = new QGroupBox(QStringLiteral("Background sound"), page);
    sound_ = new SoundField(*services_, soundFrame);
    sound_->edit()->setObjectName(QStringLiteral("txtSound"));
    sound_->edit()->setMaxLength(FieldKindLimit(FieldKind::File));
    auto* soundLabel = Caption("Sound file:", soundFrame);
    soundLabel->setBuddy(sound_->edit());
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(soundLabel);
    soundRow->addWidget(sound_, 1);
    loop_[0] = new QRadioButton(QStringLiteral("Play the sound"), soundFrame);
    loop_[1] = new QRadioButton(QStringLiteral("Play the sound continuously"), soundFrame);
    loop_[0]->setObjectName(QStringLiteral("optLoopSound0"));
    loop_[1]->setObjectName(QStringLiteral("optLoopSound1"));
    // The repeat count takes at most five characters, in a box about eight digits wide.
    repeats_ = LineEdit("txtSoundRepeats", 5, soundFrame);
    repeats_->setMaximumWidth(repeats_->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    auto* repeatRow = new QHBoxLayout;
    repeatRow->addWidget(loop_[0]);
    repeatRow->addWidget(repeats_);
    repeatRow->addWidget(Caption("time(s)", soundFrame));
    repeatRow->addStretch();
    auto* soundLayout = new QVBoxLayout(soundFrame);
    soundLayout->addLayout(soundRow);
    soundLayout->addLayout(repeatRow);
    soundLayout->addWidget(loop_[1]);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(nameLabel);
    layout->addWidget(name_);
    layout->addWidget(Caption("(For example: \"The bottom of Station Road\")", page));
    layout->addWidget(keywordsLabel);
    layout->addWidget(keywords_);
    layout->addWidget(Caption("(For example: \"west,road,river,building\")", page));
    layout->addWidget(position);
    layout->addWidget(soundFrame);
    layout->addStretch();

    // These five edits are the ones eventFilter checks on leaving and Save checks before storing.
    for (QLineEdit* edit : {name_, keywords_, coordinates_[0], coordinates_[1], repeats_}) edit->installEventFilter(this);
    return page;
}

QWidget* LocationEditor::BuildDescriptionTab() {
    auto* page = new QWidget;
    description_ = new TextField(*services_, QString(), page);
    description_->edit()->setObjectName(QStringLiteral("txtDescription"));
    description_->SetMaxLength(FieldKindLimit(FieldKind::Text));
    // The TextField runs CheckDescription when the description loses focus.
    description_->SetLeaveCheck([this](std::string& text) { return CheckDescription(text); });
    auto* label = Caption("General information about this particular location on the tour:", page);
    label->setBuddy(description_->edit());
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addWidget(description_, 1);
    return page;
}

void LocationEditor::FillFields() {
    name_->setText(ToQString(copy_.Name));
    keywords_->setText(ToQString(copy_.Keywords));
    coordinates_[0]->setText(ToQString(CoordinateText(copy_.X)));
    coordinates_[1]->setText(ToQString(CoordinateText(copy_.Y)));
    for (const TourLevel& level : session_.tour().Levels) level_->addItem(ToQString(level.Name));
    // The location counts levels from 1 and the combo from 0, so level 1 is index 0. A level of 0
    // selects nothing, and CollectFields then keeps the stored level.
    level_->setCurrentIndex(copy_.Level - 1);
    sound_->SetReference(copy_.SoundName);
    // A count below 1 means continuous play. For example, -1 checks the second option and shows 1
    // in the box, while 3 checks the first option and shows 3.
    loop_[copy_.SoundRepeats < 1 ? 1 : 0]->setChecked(true);
    repeats_->setText(QString::number(std::abs(copy_.SoundRepeats)));
    // Connected after the count is filled in, so filling does not pick an option; any later change
    // to the count chooses the play-N-times option.
    connect(repeats_, &QLineEdit::textChanged, this, [this] { loop_[0]->setChecked(true); });
    description_->SetText(copy_.Description);
    // Marked unmodified, so Save skips checking a description nobody changed.
    description_->edit()->document()->setModified(false);
    RenewDescriptionName();
    // Shows the photo of each of the eight facings.
    for (int facing = 0; facing < 8; ++facing) ShowPhoto(facing);
}

void LocationEditor::RenewDescriptionName() {
    // The description's tooltip and accessible name come from the location's name. They are
    // renewed when the name loses focus and after a save.
    const QString name = ToQString(LocationDescriptionName(FromQString(name_->text())));
    description_->edit()->setToolTip(name);
    description_->edit()->setAccessibleName(name);
}

// An index out of range, such as -1 or 7, shows the first tab.
void LocationEditor::ShowTab(int tab) { tabs_->setCurrentIndex(tab >= 0 && tab < tabs_->count() ? tab : 0); }

int LocationEditor::shownTab() const { return tabs_->currentIndex(); }

// ---- field checks -----------------------------------------------------------

bool LocationEditor::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Only modified edits are checked, but leaving the name always renews the description's name.
    if (edit && IsLeavingFocus(event) && !checking_) {
        if (edit->isModified()) CheckLine(edit);
        if (edit == name_) RenewDescriptionName();
    }
    // Events of a facing widget or of the scenes panel go to ScenesEvent, whose result becomes the
    // filter's.
    if (FacingOf(qobject_cast<QWidget*>(watched)) >= 0 || watched == scenesPanel_) return ScenesEvent(watched, event);
    return QDialog::eventFilter(watched, event);
}

bool LocationEditor::CheckLine(QLineEdit* edit) {
    // The guard keeps the focus moves of a check's messages from starting further checks.
    const FieldCheckGuard guard(checking_);
    std::string text = FromQString(edit->text());
    bool accepted = false;
    if (edit == name_) {
        accepted = CheckLocationNameField(session_, text);
    } else if (edit == keywords_) {
        accepted = CheckKeywordsField(session_, text);
    } else if (edit == repeats_) {
        int value = 0;
        // The parsed value is not used here; CollectFields reads the count from the text later.
        accepted = EnterSoundRepeats(session_, text, value);
    } else {
        const bool across = edit == coordinates_[0];
        // CollectFields never sets X or Y; the coordinate check is given copy_.X or copy_.Y as its
        // target.
        accepted = EnterCoordinate(session_, text, across, across ? copy_.X : copy_.Y);
    }
    if (!accepted) {
        ShowTab(BasicTab);
        edit->selectAll();
        edit->setFocus();
        return false;
    }
    // Read before setText. Rewriting the count fires textChanged, which checks the first option,
    // so the choice saved here is put back afterwards.
    const bool repeatOption = loop_[1]->isChecked();
    if (ToQString(text) != edit->text()) edit->setText(ToQString(text));
    // Tidying the count is no choice of the option.
    if (edit == repeats_) loop_[repeatOption ? 1 : 0]->setChecked(true);
    // Marked unmodified, so Save does not check the same text again.
    edit->setModified(false);
    return true;
}

bool LocationEditor::CheckDescription(std::string& text) {
    if (!CheckTextField(session_, text, "")) return false;
    description_->edit()->document()->setModified(false);
    return true;
}

// ---- saving and closing -----------------------------------------------------

void LocationEditor::CollectFields() {
    copy_.Name = FromQString(name_->text());
    copy_.Keywords = FromQString(keywords_->text());
    // With no level selected, index -1, the copy keeps its old level.
    if (level_->currentIndex() >= 0) copy_.Level = level_->currentIndex() + 1;
    copy_.SoundName = sound_->Reference();
    // Continuous play is stored as -1; otherwise the count is read from the text, giving 0 when it
    // is not a number.
    copy_.SoundRepeats = loop_[1]->isChecked() ? -1 : repeats_->text().toInt();
    copy_.Description = description_->Text();
}

bool LocationEditor::Save() {
    // No save can begin while a field check is still in progress.
    if (checking_) return false;
    for (QLineEdit* edit : {name_, keywords_, coordinates_[0], coordinates_[1], repeats_}) {
        // The count is checked whenever the first option is chosen, even if unchanged, because
        // that option depends on a valid count.
        const bool pending = edit->isModified() || (edit == repeats_ && loop_[0]->isChecked());
        if (pending && !CheckLine(edit)) return false;
    }
    if (description_->edit()->document()->isModified()) {
        std::string text = description_->Text();
        if (!CheckDescription(text)) {
            ShowTab(DescriptionTab);
            description_->edit()->setFocus();
            return false;
        }
        // The tidied description is written back before it is collected.
        description_->SetText(text);
        description_->edit()->document()->setModified(false);
    }
    CollectFields();
    // A refusal from SaveLocation sends the user back to the name on the Basic tab.
    if (!SaveLocation(session_, number_, copy_)) {
        ShowTab(BasicTab);
        name_->selectAll();
        name_->setFocus();
        return false;
    }
    // Reloaded, so the copy and the name field show what the tour actually stored.
    copy_ = session_.tour().Location(number_);
    if (ToQString(copy_.Name) != name_->text()) name_->setText(ToQString(copy_.Name));
    RenewDescriptionName();
    return true;
}

void LocationEditor::CloseEditor() {
    if (!Save()) return;
    // The save stands even if this photo check then stops the window from closing.
    if (!AcceptLocationWithoutPhotos(session_, copy_)) return;
    // Calls done directly, because accept and reject both lead here.
    QDialog::done(Accepted);
}

void LocationEditor::accept() { CloseEditor(); }

// Escape and the close box store the fields like OK.
void LocationEditor::reject() { CloseEditor(); }

// ---- preview ----------------------------------------------------------------

void LocationEditor::BuildPreviewMenu() {
    previewMenu_ = new QMenu(this);
    previewMenu_->setObjectName(QStringLiteral("mnuLocationPreview"));
    // The eight facing entries come first, in order 0 to 7, then a separator and the all-round
    // entry. ShowPreviewMenu relies on this order.
    for (int facing = 0; facing < 8; ++facing) {
        QAction* entry = previewMenu_->addAction(QString::fromLatin1(ScenePreviewCaptions[facing]));
        entry->setObjectName(QStringLiteral("mnuLocationPreview%1").arg(facing));
        connect(entry, &QAction::triggered, this, [this, facing] {
            if (hooks_.preview) hooks_.preview(NodeKey({NodeKind::Scene, facing, number_}), false);
        });
    }
    previewMenu_->addSeparator();
    QAction* all = previewMenu_->addAction(QString::fromLatin1(PanoramicPreviewCaption));
    all->setObjectName(QStringLiteral("mnuLocationPreviewAll"));
    connect(all, &QAction::triggered, this, [this] {
        if (hooks_.preview) hooks_.preview(NodeKey({NodeKind::Location, 0, number_}), false);
    });
}

void LocationEditor::ShowPreviewMenu() {
    // Releases the button's pressed look before any message box or the menu appears.
    preview_->setDown(false);
    // The fields are saved first; a refused save shows no menu.
    if (!Save()) return;
    const QList<QAction*> entries = previewMenu_->actions();
    const bool canPreview = static_cast<bool>(hooks_.preview);
    for (int facing = 0; facing < 8; ++facing)
        entries[facing]->setEnabled(canPreview && !copy_.Scenes[static_cast<size_t>(facing)].ScenePhoto.empty());
    // The all-round entry needs the preview hook, more than one scene and panoramas turned on in
    // the tour's settings.
    entries.back()->setEnabled(canPreview && SceneCount(copy_) > 1 && session_.tour().Settings.Panoramas);
    // The menu opens just below the button's left edge.
    previewMenu_->popup(preview_->mapToGlobal(QPoint(0, preview_->height())));
}

}  // namespace roamlet
