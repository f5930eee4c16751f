/*
 * Edits the dialog's own copy of the tour's five page features, one at a time, in a single shared
 * panel under a tab strip. LoadFeature fills the panel from one feature and snapshots it into
 * loaded_. SaveFeature checks the panel and writes it back only when it differs from that
 * snapshot. TabChosen saves the feature being left before loading the next, and sends the strip
 * back when the save is refused. Commit saves the shown feature and hands the whole array to
 * ApplyPageFeatures; both accept and reject go through it, so the dialog closes only after a
 * successful save.
 */
#include "ui/dialogs/banners_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/document/item_commands.h"
#include "app/document/session.h"
#include "model/values.h"
#include "ui/fields/pages_list.h"
#include "ui/fields/text_field.h"

namespace roamlet {

namespace {

// Index 0 is the banner and CounterFeature the counter; any other index, meaning the three extra
// features, shares the generic text.
const char* Explanation(int feature) {
    switch (feature) {
        case 0:
            return "If you wish to place a banner advert on the pages in the tour, enter the HTML code for it here. "
                   "(If you are unsure about the HTML code, ask the company supplying the adverts.)";
        case CounterFeature:
            return "If you wish to place a visitor counter on the tour's home page, enter the HTML code for it "
                   "here. (If you are unsure about the HTML code, ask the company providing the counter.)";
        default:
            return "If you wish to place an additional special feature on one or more of the pages in the tour, "
                   "enter the HTML code for it here.";
    }
}

}  // namespace

// features_ is a value member, so edits go into the dialog's own array and reach the tour only
// through ApplyPageFeatures in Commit.
BannersDialog::BannersDialog(Session& session, EditorHooks hooks, int feature, const QIcon& icon, QWidget* parent)
    : QDialog(parent), session_(session), hooks_(std::move(hooks)), services_(session),
      features_(session.tour().Settings.Features) {
    setObjectName(QStringLiteral("frmFeatures"));
    setWindowTitle(QStringLiteral("Banners and counters"));

    auto* head = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setPixmap(icon.pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    auto* intro = new QLabel(QStringLiteral("Use this dialogue box if you wish to add banner advertisements, a "
                                            "visitor counter or other special features to your virtual tour."),
                             this);
    intro->setWordWrap(true);
    head->addWidget(picture);
    head->addWidget(intro, 1);

    tabBar_ = new QTabBar(this);
    for (const char* caption : {"Banner", "Counter", "Extra feature 1", "Extra feature 2", "Extra feature 3"})
        tabBar_->addTab(QString::fromLatin1(caption));
    tabBar_->setDrawBase(true);

    explanation_ = new QLabel(this);
    explanation_->setWordWrap(true);
    code_ = new TextField(services_, QStringLiteral("HTML code"), this, true);
    code_->SetMaxLength(FeatureCodeLimit);
    // Runs when the code box is left; the text is passed by reference and checked with no extra
    // options.
    code_->SetLeaveCheck([this](std::string& text) { return CheckTextField(session_, text, {}); });
    QFont fixed(QStringLiteral("Courier New"), 9);
    // The TypeWriter hint and fixed pitch let a monospaced substitute be used when Courier New is
    // not installed.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    code_->edit()->setFont(fixed);
    // No wrapping, so each line of HTML stays on one screen line.
    code_->edit()->setLineWrapMode(QPlainTextEdit::NoWrap);
    explanation_->setBuddy(code_->edit());

    fixedBanner_ = new QPushButton(QStringLiteral("Use a &fixed image as the banner..."), this);
    connect(fixedBanner_, &QPushButton::clicked, this, &BannersDialog::AskFixedBanner);

    position_ = new QComboBox(this);
    for (const char* place : {"Top of page", "Bottom of page", "Page header", "Under page title", "Above page menu",
                              "Above smallprint"})
        position_->addItem(QString::fromLatin1(place));
    auto* positionLabel = new QLabel(QStringLiteral("P&osition of code:"), this);
    positionLabel->setBuddy(position_);

    auto* versions = new QGroupBox(QStringLiteral("Include in versions of the tour"), this);
    auto* versionColumn = new QVBoxLayout(versions);
    distribution_[0] = new QCheckBox(QStringLiteral("To be distributed on the &web"), versions);
    distribution_[1] = new QCheckBox(QStringLiteral("To be distributed on &CD-ROM"), versions);
    for (QCheckBox* box : distribution_) versionColumn->addWidget(box);

    pagesFrame_ = new QGroupBox(QStringLiteral("On which pages do you want this feature to appear?"), this);
    auto* pagesColumn = new QVBoxLayout(pagesFrame_);
    allPages_[0] = new QRadioButton(QStringLiteral("&All pages"), pagesFrame_);
    allPages_[1] = new QRadioButton(QStringLiteral("&Specific pages:"), pagesFrame_);
    pages_ = new PagesList(pagesFrame_);
    pages_->setAccessibleName(QStringLiteral("Pages"));
    pagesColumn->addWidget(allPages_[0]);
    pagesColumn->addWidget(allPages_[1]);
    pagesColumn->addWidget(pages_, 1);
    // The list is enabled only while "Specific pages" is checked, and follows the radio as it
    // toggles.
    connect(allPages_[1], &QRadioButton::toggled, pages_, &QWidget::setEnabled);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &BannersDialog::accept);

    // Left: the code and how it is placed; right: where it appears.
    auto* left = new QVBoxLayout;
    left->addWidget(explanation_);
    left->addWidget(code_, 1);
    auto* positionRow = new QHBoxLayout;
    positionRow->addWidget(positionLabel);
    positionRow->addWidget(position_, 1);
    left->addLayout(positionRow);
    left->addWidget(versions);
    left->addWidget(fixedBanner_, 0, Qt::AlignLeft);
    auto* panel = new QHBoxLayout;
    panel->addLayout(left, 3);
    panel->addWidget(pagesFrame_, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(tabBar_);
    layout->addLayout(panel, 1);
    layout->addWidget(buttons);
    // Tabbing from the strip goes straight into the code box.
    setTabOrder(tabBar_, code_->edit());

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        // F1 does nothing when no help hook was supplied.
        if (hooks_.help) hooks_.help("banners");
    });

    // Any index outside 0..4 falls back to the banner; for example, 7 or -1 shows tab 0.
    const int first = feature >= 0 && feature < 5 ? feature : 0;
    tabBar_->setCurrentIndex(first);
    LoadFeature(first);
    // Connected only after the first load. The setCurrentIndex above therefore never reaches
    // TabChosen, which would otherwise try to save with shown_ still -1.
    connect(tabBar_, &QTabBar::currentChanged, this, &BannersDialog::TabChosen);
}

BannersDialog::~BannersDialog() = default;

void BannersDialog::LoadFeature(int index) {
    const ExtraFeature& feature = features_[static_cast<size_t>(index)];
    shown_ = index;
    code_->SetText(feature.FeatureCode);
    // A stored position outside the six entries, 0..5, shows as the first entry, "Top of page".
    position_->setCurrentIndex(feature.FeaturePosition >= 0 && feature.FeaturePosition < 6 ? feature.FeaturePosition
                                                                                            : 0);
    // Distribution is a bit set: bit 1 is the web version and bit 2 the CD-ROM version.
    distribution_[0]->setChecked(feature.FeatureDistribution & 1);
    distribution_[1]->setChecked(feature.FeatureDistribution & 2);
    const bool counter = index == CounterFeature;
    // For the counter the page radios and list keep whatever the previous feature left in them;
    // the frame is hidden, and SaveFeature ignores those values for the counter.
    if (!counter) {
        allPages_[feature.FeatureAllPages ? 0 : 1]->setChecked(true);
        pages_->setEnabled(!feature.FeatureAllPages);
        pages_->Fill(session_.tour(), feature.FeaturePages, false, 0);
    }
    explanation_->setText(QString::fromLatin1(Explanation(index)));
    fixedBanner_->setVisible(index == 0);
    pagesFrame_->setVisible(!counter);
    // The snapshot is taken after every control is set, so SaveFeature can tell whether the author
    // changed anything.
    loaded_ = Panel();
}

BannersDialog::PanelValues BannersDialog::Panel() const {
    PanelValues values;
    values.Code = code_->Text();
    values.Position = position_->currentIndex();
    // Rebuilds the bit set; for example, both boxes checked gives 1 + 2 = 3.
    values.Distribution = (distribution_[0]->isChecked() ? 1 : 0) + (distribution_[1]->isChecked() ? 2 : 0);
    values.AllPages = allPages_[0]->isChecked();
    values.Pages = pages_->CheckedPages();
    return values;
}

bool BannersDialog::SaveFeature(int index) {
    const PanelValues values = Panel();
    // The checks run before the unchanged test, so even an untouched feature must pass them; a
    // false return keeps the author on this feature.
    if (!CheckFeatureDistribution(session_.ui, values.Distribution)) return false;
    std::string code = values.Code;
    TidyFieldText(code);
    std::string pagesText;
    const bool pagesShown = index != CounterFeature;
    if (pagesShown) {
        // The description passed to Collect is empty when all pages are chosen or the tidied code
        // is empty; otherwise it is "this feature".
        const std::string description = values.AllPages || code.empty() ? std::string() : std::string("this feature");
        if (!pages_->Collect(session_.ui, pagesText, description)) return false;
    }
    // A feature left as it was loaded keeps its values as they are.
    if (values == loaded_) return true;
    ExtraFeature& feature = features_[static_cast<size_t>(index)];
    // Only non-counter features take page choices from the panel.
    if (pagesShown) {
        feature.FeatureAllPages = values.AllPages;
        feature.FeaturePages = pagesText;
    }
    feature.FeatureCode = code;
    feature.FeaturePosition = values.Position;
    feature.FeatureDistribution = values.Distribution;
    return true;
}

void BannersDialog::TabChosen(int index) {
    // switching_ stops the setCurrentIndex below from re-entering here through currentChanged.
    if (switching_ || index == shown_) return;
    if (!SaveFeature(shown_)) {
        // The tab strip goes back to the feature being edited.
        switching_ = true;
        tabBar_->setCurrentIndex(shown_);
        switching_ = false;
        code_->edit()->setFocus();
        return;
    }
    LoadFeature(index);
}

bool BannersDialog::Commit() {
    if (!SaveFeature(shown_)) return false;
    ApplyPageFeatures(session_, features_);
    return true;
}

void BannersDialog::AskFixedBanner() {
    // A nullopt answer leaves the code box as it was. bannerAnswers_ lives as long as the dialog,
    // so earlier answers are kept between calls.
    if (std::optional<std::string> code = roamlet::AskFixedBanner(session_.ui, bannerAnswers_)) code_->SetText(*code);
}

void BannersDialog::accept() {
    // A refused save keeps the dialog open on the feature shown.
    if (Commit()) QDialog::accept();
}

void BannersDialog::reject() {
    // Escape and the close box also save, and close with the Accepted result once the save
    // succeeds.
    if (Commit()) QDialog::accept();
}

}  // namespace roamlet
