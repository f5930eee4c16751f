/*
 * Edits the tour's details over six tab pages. Each one-line box and each text field is tied by
 * its index to one field of TourSettings, through the LineFields and TextFields arrays; Fill
 * copies the settings into the controls and Collect copies them back. Each one-line box is checked
 * as it loses focus, through the event filter. On OK, Close or Preview, Commit checks the focused
 * box, the tour name and a changed language. It then applies only the fields that differ from
 * their values at opening, on top of the tour's current settings.
 */
#include "ui/dialogs/tour_details_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/document/item_commands.h"
#include "app/document/session.h"
#include "app/rules/tour_details_rules.h"
#include "model/values.h"
#include "ui/fields/field_focus.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/text_field.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// The settings' fields of the one-line boxes and of the text boxes, in the
// order of LineBox and TextBox.
template <class Settings>
auto LineFields(Settings& s) {
    // Element i belongs to lines_[i], which is the box MakeLine received as `which` = i. Fill,
    // Collect and KeepUnchanged all depend on that order. The template serves both const and
    // modifiable settings.
    return std::array{&s.TourName,   &s.AreaName,       &s.Catchphrase, &s.TourKeywords, &s.AuthorName,
                      &s.AuthorHomePage, &s.AuthorEmail, &s.MapCredits,  &s.PageLanguage};
}
template <class Settings>
auto TextFields(Settings& s) {
    // Element i belongs to texts_[i]; the four transport texts are separate fields in it.
    return std::array{&s.TourDescription, &s.Acknowledgements, &s.RegionDescription, &s.Transport[0],
                      &s.Transport[1],    &s.Transport[2],     &s.Transport[3],      &s.SmallPrintText,
                      &s.CdIntroduction,  &s.CdTerms};
}

}  // namespace

// Preview stays off until SetPreviewMenu supplies a menu. loaded_ is overwritten with what the
// controls actually show, so that a value the boxes change when shown, such as one cut to the
// maximum length, does not later count as an edit.
TourDetailsDialog::TourDetailsDialog(Session& session, EditorHooks hooks, int tab, const QIcon& icon, QWidget* parent)
    : QDialog(parent), session_(session), hooks_(std::move(hooks)), services_(session) {
    setObjectName(QStringLiteral("frmDetails"));
    setWindowTitle(QStringLiteral("Details of virtual tour"));
    runMenu_ = [](QMenu& menu, const QPoint& at) { menu.exec(at); };

    auto* head = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setPixmap(icon.pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    auto* intro = new QLabel(
        QStringLiteral("Use this dialogue box to provide basic information about your virtual tour. (It is not "
                       "necessary to fill in all of the information, and you can always leave things to add in "
                       "later.)"),
        this);
    intro->setWordWrap(true);
    head->addWidget(picture);
    head->addWidget(intro, 1);

    tabs_ = new QTabWidget(this);
    tabs_->addTab(BasicPage(), QStringLiteral("Basic details"));
    tabs_->addTab(DescriptionPage(), QStringLiteral("Description"));
    tabs_->addTab(AuthorPage(), QStringLiteral("Author"));
    tabs_->addTab(GeographyPage(), QStringLiteral("Geography"));
    tabs_->addTab(SmallprintPage(), QStringLiteral("Smallprint"));
    tabs_->addTab(CdRomPage(), QStringLiteral("CD-ROM"));

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    preview_ = buttons->addButton(QStringLiteral("&Preview"), QDialogButtonBox::ActionRole);
    ok_->setDefault(true);
    preview_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, &TourDetailsDialog::accept);
    connect(preview_, &QPushButton::clicked, this, &TourDetailsDialog::Preview);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(tabs_, 1);
    layout->addWidget(buttons);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (hooks_.help) hooks_.help("tour_details");
    });

    Fill(session_.tour().Settings);
    loaded_ = session_.tour().Settings;
    Collect(loaded_);
    // A tab number out of range opens the first tab.
    tabs_->setCurrentIndex(tab >= 0 && tab < tabs_->count() ? tab : 0);
}

TourDetailsDialog::~TourDetailsDialog() = default;

void TourDetailsDialog::SetPreviewMenu(QMenu* menu) {
    previewMenu_ = menu;
    preview_->setEnabled(menu != nullptr);
}

// The check may rewrite the text it is given, and CheckLine shows the rewritten form in the box.
QLineEdit* TourDetailsDialog::MakeLine(int which, int maxLength, std::function<bool(std::string&)> check) {
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(maxLength);
    edit->installEventFilter(this);
    checks_[edit] = std::move(check);
    lines_[static_cast<size_t>(which)] = edit;
    return edit;
}

TextField* TourDetailsDialog::MakeText(int which, const QString& name, int maxLength, bool buttons) {
    auto* field = new TextField(services_, name, this);
    field->SetMaxLength(maxLength);
    field->SetLeaveCheck([this](std::string& text) { return CheckTextField(session_, text, {}); });
    // Without buttons, all six of the field's buttons are hidden.
    if (!buttons)
        for (int i = 0; i < 6; ++i) field->button(i)->hide();
    texts_[static_cast<size_t>(which)] = field;
    return field;
}

void TourDetailsDialog::Fill(const TourSettings& s) {
    const auto lineValues = LineFields(s);
    for (size_t i = 0; i < lines_.size(); ++i) lines_[i]->setText(ToQString(*lineValues[i]));
    const auto textValues = TextFields(s);
    for (size_t i = 0; i < texts_.size(); ++i) texts_[i]->SetText(*textValues[i]);
    logo_->SetReference(s.TourLogo);
    regionMap_->SetReference(s.RegionMap);
    // Checkbox i shows bit i, so a SmallPrintItems value of 5 checks boxes 0 and 2.
    for (size_t i = 0; i < smallPrint_.size(); ++i) smallPrint_[i]->setChecked((s.SmallPrintItems >> i) & 1);
}

void TourDetailsDialog::Collect(TourSettings& s) const {
    const auto lineValues = LineFields(s);
    for (size_t i = 0; i < lines_.size(); ++i) *lineValues[i] = FromQString(lines_[i]->text());
    const auto textValues = TextFields(s);
    for (size_t i = 0; i < texts_.size(); ++i) *textValues[i] = texts_[i]->Text();
    s.TourLogo = logo_->Reference();
    s.RegionMap = regionMap_->Reference();
    s.SmallPrintItems = 0;
    for (size_t i = 0; i < smallPrint_.size(); ++i)
        if (smallPrint_[i]->isChecked()) s.SmallPrintItems |= 1 << i;
}

// Starts from the tour's current settings and takes over a field only when what is shown differs
// from what was loaded. So if an author name is changed elsewhere while this dialog is open, and
// left untouched here, the new name survives. The small-print bits are always taken from what is
// shown.
TourSettings TourDetailsDialog::KeepUnchanged(const TourSettings& shown) const {
    TourSettings edited = session_.tour().Settings;
    const auto lines = LineFields(edited);
    const auto shownLines = LineFields(shown);
    const auto loadedLines = LineFields(loaded_);
    for (size_t i = 0; i < lines.size(); ++i)
        if (*shownLines[i] != *loadedLines[i]) *lines[i] = *shownLines[i];
    const auto texts = TextFields(edited);
    const auto shownTexts = TextFields(shown);
    const auto loadedTexts = TextFields(loaded_);
    for (size_t i = 0; i < texts.size(); ++i) {
        if (*shownTexts[i] == *loadedTexts[i]) continue;
        *texts[i] = *shownTexts[i];
        // Only text fields that were edited are tidied; untouched ones keep their stored form.
        TidyFieldText(*texts[i]);
    }
    if (shown.TourLogo != loaded_.TourLogo) edited.TourLogo = shown.TourLogo;
    if (shown.RegionMap != loaded_.RegionMap) edited.RegionMap = shown.RegionMap;
    edited.SmallPrintItems = shown.SmallPrintItems;
    return edited;
}

// A refused box keeps the focus. While checking_ is set, focus changes caused by a running check
// are not checked again.
bool TourDetailsDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && checks_.count(edit) && IsLeavingFocus(event) && !checking_ && !CheckLine(edit)) {
        // The box keeps the focus and its text, selected for typing over.
        edit->selectAll();
        edit->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A refusal remembers the box and its exact text, so that Commit does not repeat the same refusal.
// An accepted check may rewrite the text, and the box then shows the rewritten form.
bool TourDetailsDialog::CheckLine(QLineEdit* edit) {
    const FieldCheckGuard guard(checking_);
    std::string text = FromQString(edit->text());
    if (!checks_[edit](text)) {
        refusedLine_ = edit;
        refusedText_ = edit->text();
        return false;
    }
    refusedLine_ = nullptr;
    if (ToQString(text) != edit->text()) edit->setText(ToQString(text));
    return true;
}

// If this box already refused this exact text, it is not checked again; it is only shown again,
// and the commit fails.
bool TourDetailsDialog::CheckBeforeCommit(QLineEdit* edit) {
    const bool toldAlready = edit == refusedLine_ && edit->text() == refusedText_;
    if (!toldAlready && CheckLine(edit)) return true;
    ShowControl(edit);
    return false;
}

// Switches to the tab that holds the control before giving it the focus, so a refused box is never
// left hidden.
void TourDetailsDialog::ShowControl(QWidget* control) {
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->widget(i)->isAncestorOf(control)) tabs_->setCurrentIndex(i);
    control->setFocus();
}

// The order is: the focused box, then the name, then the language, and only after all three pass
// are the details applied. Any failure leaves the settings untouched and the failing control
// showing.
bool TourDetailsDialog::Commit() {
    // The box that has the focus has not been left: its check runs now,
    // unless it has just refused the same text.
    auto* focused = qobject_cast<QLineEdit*>(focusWidget());
    if (focused && checks_.count(focused) && !CheckBeforeCommit(focused)) return false;
    std::string name = FromQString(lines_[NameLine]->text());
    {
        const FieldCheckGuard guard(checking_);
        // The check may rewrite the name, and that rewritten name is put back in its box and
        // applied.
        if (!CheckTourName(session_, name)) {
            ShowControl(lines_[NameLine]);
            return false;
        }
    }
    lines_[NameLine]->setText(ToQString(name));
    // The language is checked again as the details are taken over, as the
    // name is: the compiler writes it into every page.
    QLineEdit* language = lines_[LanguageLine];
    // The language is checked here only if it differs from the value at opening.
    if (language->text() != ToQString(loaded_.PageLanguage) && !CheckBeforeCommit(language)) return false;
    TourSettings shown = session_.tour().Settings;
    Collect(shown);
    shown.TourName = name;
    ApplyTourDetails(session_, KeepUnchanged(shown));
    return true;
}

void TourDetailsDialog::accept() {
    if (Commit()) QDialog::accept();
}

// Closing the dialog commits the details exactly as OK does, and the dialog stays open while a
// check refuses.
void TourDetailsDialog::reject() {
    if (Commit()) QDialog::accept();
}

// The same OpenAddress call serves both boxes, with a different kind number for the e-mail box and
// the home page box.
void TourDetailsDialog::TestAddress(bool email) {
    const QLineEdit* edit = lines_[email ? EmailLine : HomePageLine];
    OpenAddress(session_, FromQString(edit->text()), email ? 2 : 1, openUrl_);
}

// Commits first, so the preview sees the details as shown. The menu opens just below the Preview
// button.
void TourDetailsDialog::Preview() {
    if (!previewMenu_ || !Commit()) return;
    runMenu_(*previewMenu_, preview_->mapToGlobal(QPoint(0, preview_->height())));
}

}  // namespace roamlet
