// The editor's frame: the head, the tabs of each mode, the text and
// illustration tabs every mode shares, the checks of fields losing the
// focus, and saving.
#include "ui/dialogs/page_editor_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/document/field_catalogue.h"
#include "app/document/item_commands.h"
#include "app/queries/references.h"
#include "app/document/session.h"
#include "model/item_keys.h"
#include "model/values.h"
#include "ui/fields/field_focus.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/picture_preview.h"
#include "ui/fields/sound_field.h"
#include "ui/fields/text_field.h"
#include "ui/main/platform/desktop.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Gives the text shown beside the icon at the head of the dialogue; the empty string after the
// switch is reached only for a kind value outside the three enumerators.
const char* Introduction(PageEditorKind kind) {
    switch (kind) {
        case PageEditorKind::InfoPage:
            return "Use this dialogue box to create a page that provides additional information related to your tour.";
        case PageEditorKind::Business:
            return "Use this dialogue box to provide information and contact details for this local business. (It is "
                   "not necessary to fill in all of the information, and you can always leave things to add in later.)";
        case PageEditorKind::Scene:
            return "Use this dialogue box to provide a photograph and additional information about what you would see "
                   "if you stood in this locaiton and looked in a particular direction.";
    }
    return "";
}

}  // namespace

// The constructor copies the item, builds the tabs for its kind, loads the copy into the controls,
// records the picture and sound references the fields start with, and only then shows the
// requested tab. Loading must come after every tab is built, because each loader writes into
// controls on several tabs.
PageEditorDialog::PageEditorDialog(QWidget* parent, Session& session, const EditorHooks& hooks, PageEditorKind kind,
                                   int number, int facingNumber, const TourLocation* locationCopy, int tab)
    : QDialog(parent), session_(session), hooks_(hooks), services_(session), kind_(kind), number_(number) {
    setObjectName(QStringLiteral("frmInfoPage"));
    setWindowTitle(kind == PageEditorKind::Scene      ? QStringLiteral("Edit Scene")
                   : kind == PageEditorKind::InfoPage ? QStringLiteral("Edit Information Page")
                                                      : QStringLiteral("Edit Business"));
    const Tour& tour = session.tour();
    // A number outside 1..count, such as one beyond the last for a new page or business, leaves
    // the default-constructed copy in place.
    if (kind == PageEditorKind::InfoPage && number >= 1 && number <= tour.InfoPageCount()) page = tour.InfoPage(number);
    if (kind == PageEditorKind::Business && number >= 1 && number <= tour.BusinessCount())
        business = tour.Business(number);
    if (kind == PageEditorKind::Scene) {
        // A scene edits the opener's copy of the location when one is given, so changes the opener
        // has not yet stored are kept; otherwise it edits the tour's own location.
        location = locationCopy ? *locationCopy : tour.Location(number);
        facing = facingNumber;
    }

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(kind == PageEditorKind::Scene ? QStyle::SP_DesktopIcon
                                                                        : QStyle::SP_FileDialogInfoView)
                        .pixmap(32, 32));
    auto* intro = new QLabel(QString::fromLatin1(Introduction(kind)), this);
    intro->setWordWrap(true);
    head->addWidget(icon, 0, Qt::AlignTop);
    head->addWidget(intro, 1);
    layout->addLayout(head);

    tabs = new QTabWidget(this);
    layout->addWidget(tabs, 1);
    // BuildText and BuildIllustration run for every kind, so text, illustration, caption, author
    // and webAddresses[2] always exist; Save and FillCredits use them without null checks.
    switch (kind) {
        case PageEditorKind::InfoPage:
            tabs->addTab(BuildInfoPageDetails(), QStringLiteral("Basic details"));
            tabs->addTab(BuildText(), QStringLiteral("Text"));
            tabs->addTab(BuildIllustration(), QStringLiteral("Illustration"));
            break;
        case PageEditorKind::Business:
            tabs->addTab(BuildBusinessDetails(), QStringLiteral("Basic details"));
            tabs->addTab(BuildText(), QStringLiteral("Description"));
            tabs->addTab(BuildIllustration(), QStringLiteral("Illustration"));
            tabs->addTab(BuildContactDetails(), QStringLiteral("Contact information"));
            break;
        case PageEditorKind::Scene:
            tabs->addTab(BuildSceneDetails(), QStringLiteral("Basic details"));
            tabs->addTab(BuildText(), QStringLiteral("Description"));
            tabs->addTab(BuildIllustration(), QStringLiteral("Photograph"));
            break;
    }

    auto* buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    previewButton = buttons->addButton(QStringLiteral("Preview"), QDialogButtonBox::ActionRole);
    okButton->setDefault(true);
    layout->addWidget(buttons);
    // accept goes through the done override, so OK saves and can be refused like any other way of
    // closing.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(previewButton, &QPushButton::clicked, this, &PageEditorDialog::Preview);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] {
        if (hooks_.help) hooks_.help("page_editor");
    });

    switch (kind) {
        case PageEditorKind::InfoPage: LoadInfoPage(); break;
        case PageEditorKind::Business: LoadBusiness(); break;
        case PageEditorKind::Scene: LoadScene(); break;
    }
    // Filled in only now, so that loading the fields asks nothing.
    checkedPictures_[illustration] = illustration->Reference();
    // Each accepted change of picture becomes the new checked reference, and credits used with the
    // same picture elsewhere in the tour fill any caption, author or home page box that is still
    // empty.
    connect(illustration, &PictureField::referenceChanged, this, [this] {
        checkedPictures_[illustration] = illustration->Reference();
        FillCredits(illustration->Reference(), false);
    });
    // logo and sound stay null unless the kind's builder made them; of the builders here, only
    // BuildInfoPageDetails makes sound.
    if (logo) {
        checkedPictures_[logo] = logo->Reference();
        connect(logo, &PictureField::referenceChanged, this, [this] { checkedPictures_[logo] = logo->Reference(); });
    }
    if (sound) {
        checkedSound_ = sound->Reference();
        connect(sound, &SoundField::referenceChanged, this, [this] { checkedSound_ = sound->Reference(); });
    }
    // The requested tab is clamped to the tabs that exist: with three tabs, 5 shows index 2 and -1
    // shows index 0.
    tabs->setCurrentIndex(std::clamp(tab, 0, tabs->count() - 1));
}

PageEditorDialog::~PageEditorDialog() = default;

// Scenes carry their facing in the key's middle value; pages and businesses always use 0 there.
std::string PageEditorDialog::PageKey() const {
    switch (kind_) {
        case PageEditorKind::InfoPage: return NodeKey({NodeKind::InfoPage, 0, number_});
        case PageEditorKind::Business: return NodeKey({NodeKind::Business, 0, number_});
        case PageEditorKind::Scene: return NodeKey({NodeKind::Scene, facing, number_});
    }
    return {};
}

QWidget* PageEditorDialog::BuildText() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    const QString tip = kind_ == PageEditorKind::InfoPage   ? QStringLiteral("Text of information page")
                        : kind_ == PageEditorKind::Business ? QStringLiteral("Description of business")
                                                            : QStringLiteral("Description of view at scene");
    // Whatever the text field's leave check returns decides whether the user may leave the field;
    // the limit is the catalogue's limit for text fields.
    text = new TextField(services_, tip, panel);
    text->SetMaxLength(FieldKindLimit(FieldKind::Text));
    text->SetLeaveCheck([this](std::string& value) { return CheckTextField(session_, value, ""); });
    auto* label = new QLabel(IsScene() ? QStringLiteral("Description of what you can see in this scene:")
                                       : QStringLiteral("Text to go on this information page:"),
                             panel);
    // Making the label the inner editor's buddy lets the label's shortcut key move the focus into
    // the editor.
    label->setBuddy(text->edit());
    layout->addWidget(label);
    layout->addWidget(text, 1);
    return panel;
}

QWidget* PageEditorDialog::BuildIllustration() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    illustration = new PictureField(services_, panel);
    illustration->edit()->setMaxLength(FieldKindLimit(FieldKind::File));
    illustration->preview()->setToolTip(QStringLiteral("Illustration for this page"));
    // Scenes get a larger preview for their photograph: 260 by 180 rather than 220 by 120.
    illustration->preview()->setMinimumSize(IsScene() ? QSize(260, 180) : QSize(220, 120));
    form->addRow(IsScene() ? QStringLiteral("File name or web address of photograph:")
                           : QStringLiteral("Filename or web address of illustration (if there is one):"),
                 illustration);
    // Pages and businesses keep their captions to the same length.
    caption = CheckedLine(FieldLimitOf(&TourInfoPage::IllustrationCaption),
                          [this](std::string& value) { return CheckTextField(session_, value, ""); });
    form->addRow(QStringLiteral("Caption for this illustration:"), caption);
    // A hidden caption keeps its row in the form; FillCredits checks isHidden so it never fills
    // the hidden box.
    if (IsScene()) {
        caption->hide();
        form->labelForField(caption)->hide();
    }
    // Photographs and illustrations keep their authors' names to the same length.
    author = CheckedLine(FieldLimitOf(&TourScene::ScenePhotoAuthor), [this](std::string& value) {
        if (!CheckTextField(session_, value, "<>|\"")) return false;
        author->setText(ToQString(value));
        FillCredits(value, true);
        return true;
    });
    form->addRow(QStringLiteral("Name of person who provided this picture:"), author);
    // Slot 2 of webAddresses and testButtons belongs to the picture's author; slots 0 and 1 are
    // the business's e-mail and home page.
    webAddresses[2] = CheckedLine(FieldKindLimit(FieldKind::Address),
                                  [this](std::string& value) { return CheckWebAddress(2, value); });
    testButtons[2] = new QPushButton(QStringLiteral("Test"), panel);
    auto* row = new QHBoxLayout;
    row->addWidget(webAddresses[2], 1);
    row->addWidget(testButtons[2]);
    form->addRow(QStringLiteral("Address of their home page (if they have one):"), row);
    WireTestButton(2);
    return panel;
}

void PageEditorDialog::WireTestButton(int index) {
    QLineEdit* edit = webAddresses[static_cast<size_t>(index)];
    QPushButton* button = testButtons[static_cast<size_t>(index)];
    // The box shares its row with the button, so no label is tied to it.
    static const char* const names[] = {"E-mail address", "Home page", "Address of the photographer's home page"};
    edit->setAccessibleName(QString::fromLatin1(names[index]));
    button->setAccessibleName(QStringLiteral("Test ") + edit->accessibleName());
    // The Test button is enabled only while the box holds something other than spaces; textChanged
    // also fires when a loader calls setText, so the button follows the loaded text.
    const auto enable = [edit, button] { button->setEnabled(!edit->text().trimmed().isEmpty()); };
    enable();
    connect(edit, &QLineEdit::textChanged, button, enable);
    connect(button, &QPushButton::clicked, this, [this, edit, index] {
        // Passes 2 for the e-mail slot (index 0) and 1 for either web slot.
        OpenAddress(session_, FromQString(edit->text()), index == 0 ? 2 : 1);
    });
}

// Registers the rule under the edit it checks; the dialogue filters the edit's events. A rule may
// rewrite the value in place and returns false to refuse it.
QLineEdit* PageEditorDialog::CheckedLine(int maxLength, std::function<bool(std::string&)> rule) {
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(maxLength);
    edit->installEventFilter(this);
    lineRules_[edit] = std::move(rule);
    return edit;
}

// A check runs only for a registered line edit typed in since its last check, and never while
// another check is running. Otherwise a message box shown by a rule, or the refocusing after a
// refusal, would start a second check. The event is always passed on.
bool PageEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && !checking_ && IsLeavingFocus(event) && lineRules_.count(edit) && edit->isModified())
        RunLineCheck(edit);
    return QDialog::eventFilter(watched, event);
}

bool PageEditorDialog::RunLineCheck(QLineEdit* edit) {
    // While the guard holds checking_, eventFilter starts no nested check.
    const FieldCheckGuard guard(checking_);
    std::string value = FromQString(edit->text());
    // On refusal the text is selected and the focus is put back so the user can correct it; the
    // edit stays modified, so RunPendingChecks tries it again.
    if (!lineRules_.at(edit)(value)) {
        edit->selectAll();
        edit->setFocus();
        return false;
    }
    edit->setText(ToQString(value));   // also marks it checked (not modified)
    return true;
}

// Runs, before a save, every check the user has not yet passed: typed-in lines first, then
// pictures, then the sound. It stops at the first refusal, leaving the focus on the refused field.
bool PageEditorDialog::RunPendingChecks() {
    for (auto& [edit, rule] : lineRules_)
        if (edit->isModified() && !RunLineCheck(edit)) return false;
    for (auto& [field, checked] : checkedPictures_)
        if (!CheckPictureField(field)) return false;
    // The sound field is made to act as if it lost the focus. Its reference matches checkedSound_
    // afterwards only if its leave check accepted the value and referenceChanged stored the new
    // reference.
    if (sound && sound->Reference() != checkedSound_) {
        const FieldCheckGuard guard(checking_);
        sound->Command(SoundLeave);
        if (sound->Reference() != checkedSound_) return false;
    }
    return true;
}

// Does the same for a picture field, comparing against the reference recorded in the constructor
// or by that field's last accepted change.
bool PageEditorDialog::CheckPictureField(PictureField* field) {
    if (field->Reference() == checkedPictures_[field]) return true;
    const FieldCheckGuard guard(checking_);
    field->Command(PictureLeave);
    return field->Reference() == checkedPictures_[field];
}

bool PageEditorDialog::CheckWebAddress(int index, std::string& value) {
    // An empty address is accepted without any checks.
    if (value.empty()) return true;
    if (!CheckTextField(session_, value, "<>|\"")) return false;
    int linkType = 0;
    if (!CheckReference(session_.ui, value, RefWarnAndAsk, index == 0 ? RefEmail : RefWeb, linkType)) return false;
    // For a business's own e-mail (0) or home page (1), a link item in the tour whose target is
    // the same address is offered for removal, since the address now lives on the business. This
    // happens while checking, before the dialogue saves; 0 means no such link.
    if (kind_ == PageEditorKind::Business && index < 2) {
        const int link = LinkWithTarget(session_.tour(), value, index == 0 ? LinkEmail : LinkWebSite);
        if (link) RemoveItem(session_, {NodeKind::Link, 0, link}, RemoveAsk);
    }
    return true;
}

void PageEditorDialog::FillCredits(const std::string& value, bool byAuthor) {
    // The lookup is given this item's kind, number and facing, alongside the tour, the picture or
    // author value and the lookup mode. Boxes that already hold text are never overwritten.
    const PictureCredits credits =
        FindPictureCredits(session_.tour(), value, byAuthor, {kind_, number_, facing});
    if (!credits.Found) return;
    if (!byAuthor) {
        if (!caption->isHidden() && caption->text().isEmpty()) caption->setText(ToQString(credits.Caption));
        if (author->text().isEmpty()) author->setText(ToQString(credits.Author));
    }
    if (webAddresses[2]->text().isEmpty()) webAddresses[2]->setText(ToQString(credits.HomePage));
}

bool PageEditorDialog::CheckName(std::string& name) {
    // The trimmed name is written back into the caller's string, so the saver stores it without
    // surrounding spaces.
    name = Trim(name);
    if (name.empty()) {
        session_.ui.ShowMessage("You must enter a name.", MbExclamation);
        return false;
    }
    return CheckItemName(session_, name,
                         TourNode{kind_ == PageEditorKind::InfoPage ? NodeKind::InfoPage : NodeKind::Business, 0, number_});
}

// Saves in this order: pending field checks, the question about credits with no author, the kind's
// own saver, then commit. A refusal at any step returns false and leaves the dialogue open with
// its fields unchanged.
bool PageEditorDialog::Save() {
    if (!RunPendingChecks()) return false;
    if (!AcceptCreditsWithoutAuthor(session_.ui, FromQString(author->text()), FromQString(webAddresses[2]->text()),
                                    kind_ != PageEditorKind::InfoPage))
        return false;
    bool saved = false;
    switch (kind_) {
        case PageEditorKind::InfoPage: saved = SaveInfoPage(); break;
        case PageEditorKind::Business: saved = SaveBusiness(); break;
        case PageEditorKind::Scene: saved = SaveScene(); break;
    }
    // Without a commit, saving the copy is enough.
    return saved && (!commit || commit(*this));
}

void PageEditorDialog::Preview() {
    // A scene with no photograph is refused before anything is saved.
    if (IsScene() && illustration->Reference().empty()) {
        session_.ui.ShowMessage("This scene will not be included in your tour unless you provide a photograph of it.",
                                MbExclamation);
        return;
    }
    if (!Save()) return;
    if (hooks_.preview) hooks_.preview(PageKey(), false);
}

// Every way of closing reaches done, and the result is ignored: Escape and the close box save as
// OK does, a refused save keeps the dialogue open, and a successful one always closes as Accepted.
void PageEditorDialog::done(int result) {
    (void)result;
    if (!Save()) return;
    QDialog::done(QDialog::Accepted);
}

}  // namespace roamlet
