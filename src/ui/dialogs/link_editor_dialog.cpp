/*
 * Builds the link editor around a copy of link `number` and keeps the type-dependent controls in
 * step whenever the type or the target changes. The name and target are checked when their edits
 * lose focus, and checking_ stops a check from running again while one is already in progress.
 * accept repeats the checks in a fixed order: pages, then target, then name. Only when all three
 * pass does it write the copy back with ChangeLink and close; a refusal returns with the dialog
 * still open and focus on the field at fault.
 */
#include "ui/dialogs/link_editor_dialog.h"

#include <QButtonGroup>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/document/editor_edits.h"
#include "app/document/field_catalogue.h"
#include "app/document/item_commands.h"
#include "app/queries/references.h"
#include "app/document/session.h"
#include "model/item_keys.h"
#include "model/values.h"
#include "ui/fields/field_focus.h"
#include "ui/fields/pages_list.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Wording for the question about an empty target. Web site and e-mail have their own words; every
// other type, same-site included, is a path and file name.
const char* TargetWords(int linkType) {
    switch (linkType) {
        case LinkWebSite: return "web address";
        case LinkEmail: return "e-mail address";
        default: return "path and file name";
    }
}

// The index is the combo's current index, and the captions follow the order of its three entries:
// 0 a path and file name, 1 a web address, 2 an e-mail address.
QString TargetCaption(int linkType) {
    const char* captions[] = {"Path and file name", "Web address", "E-mail address"};
    return QString::fromLatin1(captions[linkType]) + QStringLiteral(" that this link points to:");
}

}  // namespace

LinkEditorDialog::LinkEditorDialog(Session& session, int number, EditorHooks hooks, UrlOpener opener,
                                   const QIcon& icon, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      session_(session),
      number_(number),
      hooks_(std::move(hooks)),
      opener_(std::move(opener)),
      services_(session),
      link_(session.tour().Link(number)) {
    setWindowTitle(QStringLiteral("Edit link"));
    setWindowIcon(icon);

    auto* details = new QGroupBox(QStringLiteral("Details of link"), this);
    auto* nameLabel = new QLabel(QStringLiteral("Title of the link, as it will appear on screen:"), details);
    name_ = new QLineEdit(details);
    // Both edit lengths come from the field catalogue's limit for the member they fill.
    name_->setMaxLength(FieldLimitOf(&TourLink::Name));
    nameLabel->setBuddy(name_);
    auto* typeLabel = new QLabel(QStringLiteral("What does this link point to?"), details);
    type_ = new QComboBox(details);
    type_->addItems({QStringLiteral("Another file on the same web site as the tour"),
                     QStringLiteral("Another web site"),
                     QStringLiteral("An e-mail address to which users can send comments")});
    typeLabel->setBuddy(type_);
    targetLabel_ = new QLabel(details);
    target_ = new QLineEdit(details);
    target_->setMaxLength(FieldLimitOf(&TourLink::Target));
    targetLabel_->setBuddy(target_);
    test_ = new QPushButton(QStringLiteral("Test link"), details);
    // Not auto-default, so Enter while the button has focus still reaches OK, the default button,
    // instead of testing the link.
    test_->setAutoDefault(false);

    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->addWidget(nameLabel);
    detailsLayout->addWidget(name_);
    detailsLayout->addWidget(typeLabel);
    detailsLayout->addWidget(type_);
    detailsLayout->addWidget(targetLabel_);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(target_, 1);
    targetRow->addWidget(test_);
    detailsLayout->addLayout(targetRow);

    newWindow_ = new QCheckBox(QStringLiteral("Always open this link in a separate window"), this);

    auto* pagesFrame = new QGroupBox(QStringLiteral("On which pages do you want this link to appear?"), this);
    allPages_ = new QRadioButton(QStringLiteral("All pages"), pagesFrame);
    specificPages_ = new QRadioButton(QStringLiteral("Specific pages:"), pagesFrame);
    auto* options = new QButtonGroup(this);
    options->addButton(allPages_);
    options->addButton(specificPages_);
    pages_ = new PagesList(pagesFrame);
    auto* pagesLayout = new QVBoxLayout(pagesFrame);
    pagesLayout->addWidget(allPages_);
    pagesLayout->addWidget(specificPages_);
    pagesLayout->addWidget(pages_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(details);
    layout->addWidget(newWindow_);
    layout->addWidget(pagesFrame, 1);
    layout->addWidget(buttons);

    // Fill the fields from the link, then apply the rules of its type.
    name_->setText(ToQString(link_.Name));
    // A stored type outside 0..2 is shown as the nearest entry. For example, 5 shows as the e-mail
    // entry, and accept then stores 2.
    type_->setCurrentIndex(std::clamp(link_.LinkType, 0, 2));
    target_->setText(ToQString(link_.Target));
    newWindow_->setChecked(link_.NewWindow);
    (link_.AllPages ? allPages_ : specificPages_)->setChecked(true);
    // The list starts from the link's own pages and is enabled only while Specific pages is
    // chosen.
    pages_->Fill(session.tour(), link_.Pages, false, 0);
    pages_->setEnabled(!link_.AllPages);
    // Run once by hand, because the signals that normally trigger it are connected only below.
    ApplyTypeRules();

    connect(type_, &QComboBox::currentIndexChanged, this, [this] { ApplyTypeRules(); });
    connect(target_, &QLineEdit::textChanged, this, [this] { ApplyTypeRules(); });
    // The two options share one button group, so toggled carries true exactly when Specific pages
    // is chosen; the list's enabled state follows it.
    connect(specificPages_, &QRadioButton::toggled, pages_, &QWidget::setEnabled);
    connect(test_, &QPushButton::clicked, this, [this] { TestLink(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &LinkEditorDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LinkEditorDialog::reject);
    // The filter sees focus leaving these two edits and runs their checks.
    name_->installEventFilter(this);
    target_->installEventFilter(this);
    name_->setFocus();
}

void LinkEditorDialog::ApplyTypeRules() {
    const int type = type_->currentIndex();
    targetLabel_->setText(TargetCaption(type));
    // Testing needs a target and is off for same-site links; the separate-window choice is off for
    // e-mail links.
    test_->setEnabled(!target_->text().isEmpty() && type != LinkSameSite);
    newWindow_->setEnabled(type != LinkEmail);
}

bool LinkEditorDialog::CheckTarget() {
    std::string target = FromQString(target_->text());
    int linkType = type_->currentIndex();
    // The check works on local copies of the text and the type, which it may tidy or change. They
    // reach the controls only when it accepts, and writing them there re-runs ApplyTypeRules
    // through the signals.
    if (!CheckReference(session_.ui, target, RefWarnAndAsk, RefLinkTarget, linkType, {}, TourFolder(session_)))
        return false;
    target_->setText(ToQString(target));
    type_->setCurrentIndex(linkType);
    return true;
}

void LinkEditorDialog::TestLink() {
    OpenAddress(session_, FromQString(target_->text()), type_->currentIndex(), opener_);
}

bool LinkEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    // A message box shown by a check moves focus and would re-enter this filter; checking_ stops
    // that nested check.
    if (!checking_ && IsLeavingFocus(event)) {
        FieldCheckGuard guard(checking_);
        if (watched == name_) {
            std::string name = FromQString(name_->text());
            CheckTextField(session_, name, {});
            name_->setText(ToQString(name));
        } else if (watched == target_ && !target_->text().isEmpty() && !CheckTarget()) {
            target_->setFocus();
        }
    }
    // The event is never consumed, so focus still moves normally.
    return QDialog::eventFilter(watched, event);
}

void LinkEditorDialog::keyPressEvent(QKeyEvent* event) {
    // Without a help hook, F1 falls through to QDialog like any other key.
    if (event->key() == Qt::Key_F1 && hooks_.help) {
        hooks_.help("link_editor");
        return;
    }
    QDialog::keyPressEvent(event);
}

void LinkEditorDialog::accept() {
    // Held for the whole of accept, so the focus moves caused below by message boxes and setFocus
    // run no leave checks.
    FieldCheckGuard guard(checking_);
    TourLink link = link_;
    link.AllPages = allPages_->isChecked();
    // Pages are checked first, and only for Specific pages; Collect reports its own refusal.
    if (!link.AllPages && !pages_->Collect(session_.ui, link.Pages, "this link")) return;

    const int type = type_->currentIndex();
    // An empty target is allowed after a Yes; a non-empty one is checked as it is when the field
    // loses focus.
    if (target_->text().isEmpty()) {
        const std::string question = std::string("You have not provided details of the ") + TargetWords(type) +
                                     " that this link points to.\r\nDo you want to continue anyway?";
        if (session_.ui.ShowMessage(question, MbYesNo | MbQuestion, "Edit Link") != AnswerYes) return;
    } else if (!CheckTarget()) {
        target_->setFocus();
        return;
    }

    std::string name = FromQString(name_->text());
    // The trim only tests for emptiness; the untrimmed text goes on to CheckItemName and into the
    // link.
    if (Trim(name).empty()) {
        session_.ui.ShowMessage("You must enter a name.", MbExclamation);
        name_->setFocus();
        return;
    }
    // The item is named as a link node carrying this link's number.
    if (!CheckItemName(session_, name, TourNode{NodeKind::Link, 0, number_})) {
        name_->setFocus();
        return;
    }
    link.Name = name;
    // Type and target are read again here, because CheckTarget may have changed both controls.
    link.LinkType = type_->currentIndex();
    link.Target = FromQString(target_->text());
    link.NewWindow = newWindow_->isChecked();

    // The whole copy is stored by one call, only after every check has passed.
    ChangeLink(session_.document, number_, link);
    QDialog::accept();
}

}  // namespace roamlet
