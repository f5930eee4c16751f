// The editor's scene details: the direction, the facing phrase, where the
// four buttons of the scene lead, and the main scene.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/document/field_catalogue.h"
#include "app/document/item_commands.h"
#include "app/document/session.h"
#include "model/scenes.h"
#include "model/values.h"
#include "ui/dialogs/page_editor_dialog.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/text_field.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

void AddChoices(QComboBox& list, const std::vector<Choice>& choices) {
    for (const Choice& choice : choices) list.addItem(ToQString(choice.Text), choice.Data);
}

void ShowChoiceAsTip(QComboBox& list) { list.setToolTip(list.currentText()); }

// A connection's list takes the room the dialog gives it, however long its
// names; the whole name of the choice is its tool tip.
QComboBox* ConnectionList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Room for the fixed choices ("(Decide automatically)") at least; longer
    // names take what the dialog has, and the tip shows them whole.
    list->setMinimumContentsLength(22);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [list] { ShowChoiceAsTip(*list); });
    return list;
}

}  // namespace

// Builds the scene panel and stores its controls in the dialog's members; LoadScene and SaveScene
// read and write those members, so this must run before either of them.
QWidget* PageEditorDialog::BuildSceneDetails() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    auto* form = new QFormLayout;
    // Each label goes above its field, which leaves the long label sentences their full width.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    direction = new QComboBox(panel);
    // The combo's index is the facing number (0 to 7). LoadScene sets it from the facing, and
    // SaveScene reads it back as the facing to save under.
    for (int f = 0; f < 8; ++f) direction->addItem(ToQString(DirectionName(f)));
    form->addRow(QStringLiteral("Direction in which this scene is facing:"), direction);
    // A typed phrase is refused when CheckTextField fails. Otherwise it is replaced by
    // FacingPhrase's form of it before it is accepted, with its length limited by the SceneFacing
    // field's limit.
    facingPhrase = CheckedLine(FieldLimitOf(&TourScene::SceneFacing), [this](std::string& value) {
        if (!CheckTextField(session_, value, "")) return false;
        value = FacingPhrase(value);
        return true;
    });
    form->addRow(QStringLiteral("Phrase describing where the scene is facing:"), facingPhrase);
    auto* example = new QLabel(QStringLiteral("(For example: \"out to sea\" or \"along the road\")"), panel);
    example->setEnabled(false);
    form->addRow(example);
    layout->addLayout(form);

    connections = new QGroupBox(QStringLiteral("Connections to other scenes"), panel);
    auto* grid = new QGridLayout(connections);
    // Each of the four slots takes one grid row: its label in column 0, the location list in
    // column 1, "facing" in column 2 and the scene list in column 3.
    for (int slot = 0; slot < 4; ++slot) {
        const auto j = static_cast<size_t>(slot);
        grid->addWidget(new QLabel(ToQString("Where the \"" + SlotName(slot) + "\" button goes:"), connections),
                        slot, 0);
        connectionLocation[j] = ConnectionList(connections);
        connectionLocation[j]->setAccessibleName(ToQString("Where the \"" + SlotName(slot) + "\" button goes"));
        grid->addWidget(connectionLocation[j], slot, 1);
        connectionFacingLabel[j] = new QLabel(QStringLiteral("facing"), connections);
        grid->addWidget(connectionFacingLabel[j], slot, 2);
        connectionScene[j] = ConnectionList(connections);
        connectionScene[j]->setAccessibleName(ToQString("Facing of the \"" + SlotName(slot) + "\" button's scene"));
        grid->addWidget(connectionScene[j], slot, 3);
        // Choosing another location refills that slot's scene list and asks for
        // FacingNotSpecified. If that entry is absent, the first entry is chosen. LoadScene blocks
        // this signal and fills the list itself with the stored facing.
        connect(connectionLocation[j], &QComboBox::currentIndexChanged, this,
                [this, slot] { FillConnectionScenes(slot, FacingNotSpecified); });
    }
    // Only the two list columns share the spare width, so the label columns keep their natural
    // width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(connections);
    mainScene = new QCheckBox(
        QStringLiteral("Use this as the default scene for this location (tick here if this is the best scene)"), panel);
    layout->addWidget(mainScene);
    layout->addStretch(1);
    return panel;
}

// For the location being edited, the dialog's working copy is used instead of the tour's, so edits
// not yet saved show in the lists.
const TourLocation& PageEditorDialog::LocationForList(int number) const {
    return number == number_ ? location : session_.tour().Location(number);
}

// A location's data above 0 is a real target; 0 or less hides the scene list and its "facing"
// label. findData returns -1 for a missing value, and max turns that into the first entry: asking
// for 3 when no entry holds 3 selects index 0.
void PageEditorDialog::FillConnectionScenes(int slot, int selectData) {
    const auto j = static_cast<size_t>(slot);
    QComboBox& scenes = *connectionScene[j];
    const int target = connectionLocation[j]->currentData().toInt();
    const bool shown = target > 0;
    // The list is cleared on every call, so no choices from the previous target remain, and a
    // hidden list is left empty.
    scenes.clear();
    if (shown) {
        // Only when the target is the location being edited is the current facing passed; every
        // other target gets -1.
        AddChoices(scenes, ConnectionSceneChoices(LocationForList(target), target == number_ ? facing : -1));
        scenes.setCurrentIndex(std::max(0, scenes.findData(selectData)));
    }
    // This is called directly because a hidden, emptied list emits no index change that would
    // refresh its tip.
    ShowChoiceAsTip(scenes);
    scenes.setVisible(shown);
    connectionFacingLabel[j]->setVisible(shown);
}

// The scene part is 0 whenever no location is chosen, so a hidden list's leftover choice never
// reaches the stored value.
int PageEditorDialog::ConnectionOf(int slot) const {
    const auto j = static_cast<size_t>(slot);
    const int target = connectionLocation[j]->currentData().toInt();
    return ConnectionValue(target, target > 0 ? connectionScene[j]->currentData().toInt() : 0);
}

// at() throws when facing is outside the location's scenes. The location lists are filled with
// their signals blocked, so FillConnectionScenes runs once per slot with the stored facing, not
// with FacingNotSpecified.
void PageEditorDialog::LoadScene() {
    const TourScene& scene = location.Scenes.at(static_cast<size_t>(facing));
    direction->setCurrentIndex(facing);
    facingPhrase->setText(ToQString(scene.SceneFacing));
    const Tour& tour = session_.tour();
    for (int slot = 0; slot < 4; ++slot) {
        const auto j = static_cast<size_t>(slot);
        QComboBox& list = *connectionLocation[j];
        const QSignalBlocker blocker(list);
        // Only the forward slot passes the edited location's number; the other slots pass 0.
        AddChoices(list, ConnectionLocationChoices(tour, slot == SlotForward ? number_ : 0));
        const int value = scene.SceneConnection[j];
        // A stored connection is either a scene code, whose location comes from SceneOfCode, or a
        // plain location number.
        const int locationData = IsSceneCode(value) ? SceneOfCode(value).Location : value;
        list.setCurrentIndex(std::max(0, list.findData(locationData)));
        ShowChoiceAsTip(list);
        // The last decimal digit, kept non-negative, selects the scene entry: 1234 gives 4, and -7
        // gives ((-7) + 10) % 10 = 3.
        FillConnectionScenes(slot, ((value % 10) + 10) % 10);
    }
    // The whole connections group is disabled when the tour's NavigationType is 0.
    connections->setEnabled(tour.Settings.NavigationType != 0);
    // A location with no scenes counts as having this one as its default, so its first scene
    // starts ticked.
    mainScene->setChecked(location.MainScene == facing || SceneCount(location) == 0);
    text->SetText(scene.SceneInfo);
    illustration->SetReference(scene.ScenePhoto);
    author->setText(ToQString(scene.ScenePhotoAuthor));
    webAddresses[2]->setText(ToQString(scene.ScenePhotoHomePage));
}

// Works on a copy. Returning false on either question leaves the location untouched. The photo is
// read first so that AcceptSceneWithoutPhoto sees the reference now shown.
bool PageEditorDialog::SaveScene() {
    TourScene scene = location.Scenes.at(static_cast<size_t>(facing));
    scene.ScenePhoto = illustration->Reference();
    if (!AcceptSceneWithoutPhoto(session_.ui, scene)) return false;
    const int to = direction->currentIndex();
    // The replacement question is asked only when the direction was changed.
    if (to != facing && !AcceptReplacingScene(session_.ui, location, to)) return false;
    scene.ScenePhotoAuthor = FromQString(author->text());
    scene.ScenePhotoHomePage = FromQString(webAddresses[2]->text());
    scene.SceneFacing = FromQString(facingPhrase->text());
    scene.SceneInfo = text->Text();
    for (int slot = 0; slot < 4; ++slot) {
        const auto j = static_cast<size_t>(slot);
        scene.SceneConnection[j] = ConnectionOf(slot);
        // The button name is built from the tour as it is at save time.
        scene.SceneConnectionName[j] = ConnectionText(session_.tour(), scene.SceneConnection[j]);
    }
    // PutScene gets both the old and the new facing. facing is updated after it, so a later save
    // or load uses the new slot.
    PutScene(location, facing, to, scene, mainScene->isChecked());
    facing = to;
    return true;
}

}  // namespace roamlet
