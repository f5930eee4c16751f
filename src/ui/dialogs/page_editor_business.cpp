// The editor's business details and contact details.
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/document/field_catalogue.h"
#include "app/rules/field_rules.h"
#include "app/queries/references.h"
#include "app/document/item_commands.h"
#include "app/document/session.h"
#include "model/values.h"
#include "ui/dialogs/page_editor_dialog.h"
#include "ui/fields/location_list.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/picture_preview.h"
#include "ui/fields/text_field.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Gives greyed-out, word-wrapped example text by disabling the label.
QLabel* Example(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setEnabled(false);
    return label;
}

}  // namespace

QWidget* PageEditorDialog::BuildBusinessDetails() {
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    // WrapAllRows puts each long caption above its field.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    title = CheckedLine(FieldKindLimit(FieldKind::Name), [this](std::string& value) {
        // Names containing <, >, | or a double quote are rejected first.
        if (!CheckTextField(session_, value, "<>|\"")) return false;
        const int link = LinkNamed(session_.tour(), value);
        // The link offer is made only for an existing business, not for the one-beyond-the-last
        // number. Its accepted address goes to the e-mail box (index 0) for an e-mail link and
        // otherwise to the home page box (index 1).
        if (link && number_ <= session_.tour().BusinessCount()) {
            const BusinessAddressOffer offer = OfferLinkAsBusinessAddress(session_, number_, link);
            if (offer.Changed) webAddresses[offer.LinkType == LinkEmail ? 0 : 1]->setText(ToQString(offer.Value));
        }
        return true;
    });
    form->addRow(QStringLiteral("The name of the business:"), title);
    logo = new PictureField(services_, panel);
    logo->edit()->setMaxLength(FieldKindLimit(FieldKind::File));
    logo->preview()->setToolTip(QStringLiteral("Logo of this business"));
    logo->preview()->setMinimumSize(160, 80);
    form->addRow(QStringLiteral("Logo for the business (if there is one):"), logo);
    businessLocation = new QComboBox(panel);
    form->addRow(QStringLiteral("The location on your tour at which the business is situated (if appropriate):"),
                 businessLocation);
    category = new QComboBox(panel);
    // Categories 0 to 6 sit at the combo index equal to BusinessType, which LoadBusiness relies
    // on.
    for (int type = 0; type < 7; ++type) category->addItem(ToQString(BusinessCategoryName(type)));
    form->addRow(QStringLiteral("Category of business:"), category);
    shortInfo = CheckedLine(FieldLimitOf(&TourBusiness::ShortInfo),
                            [this](std::string& value) { return CheckTextField(session_, value, ""); });
    form->addRow(QStringLiteral("A short description of the business and what services it offers:"), shortInfo);
    form->addRow(Example(QStringLiteral("(For example: \"The world's number one lemming-watching safari company.\")"),
                         panel));
    keywords = CheckedLine(FieldKindLimit(FieldKind::Keywords), [this](std::string& value) {
        // The keywords are rewritten with commas before checking, and the rewritten value is what
        // the line keeps.
        value = KeywordsWithCommas(value);
        return CheckTextField(session_, value, "<>|:\"");
    });
    form->addRow(QStringLiteral("Some keywords describing the business, separated by commas:"), keywords);
    form->addRow(Example(QStringLiteral("(For example: \"restaurant,seafood,wine\")"), panel));
    return panel;
}

QWidget* PageEditorDialog::BuildContactDetails() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    auto* frame = new QGroupBox(QStringLiteral("Contact details"), panel);
    auto* form = new QFormLayout(frame);
    address = new QPlainTextEdit(frame);
    address->setTabChangesFocus(true);
    connect(address, &QPlainTextEdit::textChanged, this, [this] {
        const int longest = FieldLimitOf(&TourBusiness::Address);
        const std::string street = ModelText(address->toPlainText());
        // Text over the limit is cut and set again. That fires textChanged once more, but the text
        // now fits, so it does not loop.
        if (static_cast<int>(street.size()) > longest) address->setPlainText(EditorText(street.substr(0, longest)));
    });
    form->addRow(QStringLiteral("Street address:"), address);
    const auto plain = [this](std::string& value) { return CheckTextField(session_, value, ""); };
    numbers[0] = CheckedLine(FieldLimitOf(&TourBusiness::Telephone), plain);
    form->addRow(QStringLiteral("Telephone number:"), numbers[0]);
    numbers[1] = CheckedLine(FieldLimitOf(&TourBusiness::Fax), plain);
    form->addRow(QStringLiteral("Fax number:"), numbers[1]);
    // Builds the e-mail (0) or home page (1) line with its Test button. WireTestButton is called
    // only after both exist. Slot 2, the illustration's home page, is not built here.
    const auto addressRow = [this](int index, QWidget* parent) {
        webAddresses[static_cast<size_t>(index)] =
            CheckedLine(FieldKindLimit(FieldKind::Address),
                        [this, index](std::string& value) { return CheckWebAddress(index, value); });
        testButtons[static_cast<size_t>(index)] = new QPushButton(QStringLiteral("Test"), parent);
        auto* row = new QHBoxLayout;
        row->addWidget(webAddresses[static_cast<size_t>(index)], 1);
        row->addWidget(testButtons[static_cast<size_t>(index)]);
        WireTestButton(index);
        return row;
    };
    form->addRow(QStringLiteral("E-mail address:"), addressRow(0, frame));
    form->addRow(QStringLiteral("Home page:"), addressRow(1, frame));
    layout->addWidget(frame);
    layout->addStretch(1);
    return panel;
}

void PageEditorDialog::LoadBusiness() {
    title->setText(ToQString(business.Name));
    logo->SetReference(business.Logo);
    // LoadBusiness fills widgets that the Build functions created, so it must run after them.
    // "(None)" carries data 0 and stays at index 0.
    businessLocation->addItem(QStringLiteral("(None)"), 0);
    FillLocationList(*businessLocation, session_.tour(), business.Location, 0);
    // Sorted by name, "(None)" first.
    std::vector<std::pair<QString, int>> entries;
    for (int i = 1; i < businessLocation->count(); ++i)
        entries.emplace_back(businessLocation->itemText(i), businessLocation->itemData(i).toInt());
    // Rows from 1 on are sorted case-insensitively by name and written back in place. stable_sort
    // keeps equal names in their original order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (size_t i = 0; i < entries.size(); ++i) {
        businessLocation->setItemText(static_cast<int>(i) + 1, entries[i].first);
        businessLocation->setItemData(static_cast<int>(i) + 1, entries[i].second);
    }
    // findData gives -1 for a location that is not listed, and max turns that into "(None)".
    businessLocation->setCurrentIndex(std::max(0, businessLocation->findData(business.Location)));
    // An out-of-range BusinessType is shown as the nearest category between 0 and 6.
    category->setCurrentIndex(std::clamp(business.BusinessType, 0, 6));
    shortInfo->setText(ToQString(business.ShortInfo));
    keywords->setText(ToQString(business.Keywords));
    text->SetText(business.Description);
    illustration->SetReference(business.Illustration);
    caption->setText(ToQString(business.IllustrationCaption));
    author->setText(ToQString(business.IllustrationAuthor));
    webAddresses[2]->setText(ToQString(business.IllustrationHomePage));
    address->setPlainText(EditorText(business.Address));
    numbers[0]->setText(ToQString(business.Telephone));
    numbers[1]->setText(ToQString(business.Fax));
    webAddresses[0]->setText(ToQString(business.Email));
    webAddresses[1]->setText(ToQString(business.HomePage));
}

bool PageEditorDialog::SaveBusiness() {
    // All edits go into a copy. The business is replaced only at the end, so any failed check
    // leaves it unchanged.
    TourBusiness edited = business;
    std::string street = ModelText(address->toPlainText());
    if (!CheckTextField(session_, street, "")) return false;
    // The street is cut to the limit after CheckTextField, which may alter the text it is given.
    street = street.substr(0, static_cast<size_t>(FieldLimitOf(&TourBusiness::Address)));
    edited.Address = street;
    edited.Logo = logo->Reference();
    edited.ShortInfo = FromQString(shortInfo->text());
    edited.Illustration = illustration->Reference();
    edited.Telephone = FromQString(numbers[0]->text());
    edited.Fax = FromQString(numbers[1]->text());
    edited.Email = FromQString(webAddresses[0]->text());
    edited.HomePage = FromQString(webAddresses[1]->text());
    // AcceptEmptyBusiness sees the edited address, logo, short info, illustration and contact
    // fields. At this point Name still holds the stored name, and a false answer stops the save
    // before the name is read.
    if (!AcceptEmptyBusiness(session_.ui, edited)) return false;
    edited.Name = FromQString(title->text());
    if (!CheckName(edited.Name)) return false;
    // CheckName may rewrite the name, so the box shows the result.
    title->setText(ToQString(edited.Name));
    edited.BusinessType = category->currentIndex();
    // The location comes from the item data, so "(None)" stores 0.
    edited.Location = businessLocation->currentData().toInt();
    edited.Keywords = FromQString(keywords->text());
    edited.Description = text->Text();
    edited.IllustrationCaption = FromQString(caption->text());
    edited.IllustrationAuthor = FromQString(author->text());
    edited.IllustrationHomePage = FromQString(webAddresses[2]->text());
    business = edited;
    return true;
}

}  // namespace roamlet
