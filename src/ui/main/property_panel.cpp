/*
 * Builds the property panel as a frame of absolutely placed widgets: four rows of label, text box,
 * list and check box, a check box below them, a large text, a picture frame or font sample, an
 * info text, an icon and a button. ShowFor picks the layout for a key and sets texts and list
 * entries; Relayout then shows and places only what that layout uses, and Fill loads the node's
 * values. Positions are in twips, turned into pixels at the panel's screen resolution and widened
 * where fonts need more room. updating_ is set while the code itself changes controls.
 */
#include "ui/main/property_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "app/document/session.h"
#include "model/item_keys.h"
#include "ui/fields/picture_preview.h"
#include "ui/main/icons.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/platform/units.h"
#include "ui/main/property_panel_widget.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

namespace {

// Positions inside the panel, in twips.
constexpr int RowLeft = 120;
constexpr int TitleTop = 60;
constexpr int TitleHeight = 210;
constexpr int RowTop = 360;
constexpr int RowSpacing = 360;
constexpr int LabelGap = 90;
constexpr int UnitsBoxWidth = 600;
constexpr int LargeTop = 600;
constexpr int PictureTop = 570;
constexpr int PictureWidth = 2295;
constexpr int PictureHeight = 1155;
constexpr int IconSize = 32;

// Colours are packed with red in the low byte, then green, then blue; for example, 0x0000FF gives
// pure red.
QColor ColourOf(unsigned colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// For example, "lblProperty" and 2 give "lblProperty2".
QString Name(const char* base, int index) { return QString::fromLatin1(base) + QString::number(index); }

}  // namespace

PanelWidget::PanelWidget(PanelOwner& window, QWidget* parent) : QFrame(parent), window_(window) {
    setObjectName(QStringLiteral("picProperties"));
    setFrameShape(QFrame::StyledPanel);
    CreateControls();
    ShowFor({});
}

void PanelWidget::CreateControls() {
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("lblProperty5"));
    title_->setAutoFillBackground(true);
    // The title takes the active selection colours, and auto-fill makes its background colour
    // actually painted.
    QPalette palette = title_->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Active, QPalette::HighlightedText));
    title_->setPalette(palette);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("imgPropertyIcon"));
    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("lblProperty4"));
    info_->setWordWrap(true);
    info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Every row gets all four kinds of control; Relayout shows only the ones the row's layout asks
    // for.
    for (int i = 0; i < 4; ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(Name("lblProperty", i));
        edits_[i] = new QLineEdit(this);
        edits_[i]->setObjectName(Name("txtPropertyValue", i));
        lists_[i] = new QComboBox(this);
        lists_[i]->setObjectName(Name("cmbPropertyValue", i));
        lists_[i]->setEditable(false);
        checks_[i] = new QCheckBox(this);
        checks_[i]->setObjectName(Name("chkProperty", i));
        // activated fires only on a user's choice, not when Fill calls setCurrentIndex.
        connect(lists_[i], &QComboBox::activated, this, [this, i](int index) { ListChosen(i, index); });
        connect(edits_[i], &QLineEdit::textChanged, this, [this] { window_.RefreshStatus(); });
        connect(checks_[i], &QCheckBox::clicked, this, [this, i](bool on) { CheckClicked(i, on); });
    }
    checkBelow_ = new QCheckBox(this);
    checkBelow_->setObjectName(QStringLiteral("chkProperty4"));
    // The check box below the rows is number 4 for CheckClicked, after rows 0 to 3.
    connect(checkBelow_, &QCheckBox::clicked, this, [this](bool on) { CheckClicked(4, on); });
    large_ = new QPlainTextEdit(this);
    large_->setObjectName(QStringLiteral("txtPropertyValue4"));
    large_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    large_->setTabChangesFocus(true);
    // Text past LargeMaxLength is cut after each change. Blocking signals keeps the cut from
    // calling this handler again; for example, with a limit of 10, pasting 12 characters keeps the
    // first 10 and leaves the cursor at the end.
    connect(large_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = large_->toPlainText();
        if (text.size() <= layout_.LargeMaxLength) return;
        QSignalBlocker block(large_);
        large_->setPlainText(text.left(layout_.LargeMaxLength));
        large_->moveCursor(QTextCursor::End);
    });
    // This slot is connected after the cut, so it runs after it and sees the trimmed text.
    connect(large_, &QPlainTextEdit::textChanged, this, [this] { window_.RefreshStatus(); });

    pictureFrame_ = new QFrame(this);
    pictureFrame_->setObjectName(QStringLiteral("shpProperty"));
    pictureFrame_->setFrameShape(QFrame::Box);
    pictureFrame_->setAutoFillBackground(true);
    QPalette framePalette = pictureFrame_->palette();
    // The frame's background is the button colour and its foreground the disabled text colour.
    framePalette.setColor(QPalette::Window, framePalette.color(QPalette::Button));
    framePalette.setColor(QPalette::WindowText, framePalette.color(QPalette::Disabled, QPalette::Text));
    pictureFrame_->setPalette(framePalette);
    // The preview is a child of the frame rather than of the panel, and Relayout sizes it to the
    // frame's contents rect.
    picture_ = new PicturePreview(window_.session(), pictureFrame_);
    picture_->setObjectName(QStringLiteral("imgProperty"));

    sample_ = new QLabel(QStringLiteral("Sample"), this);
    sample_->setObjectName(QStringLiteral("lblProperty6"));
    sample_->setFrameShape(QFrame::Box);
    sample_->setAutoFillBackground(true);
    sample_->setToolTip(QStringLiteral("Font used for normal text in tour"));

    button_ = new QPushButton(QStringLiteral("More properties..."), this);
    button_->setObjectName(QStringLiteral("cmdProperties"));
    connect(button_, &QPushButton::clicked, this, [this] { RunButton(); });

    // Keyboard order: the rows, the large text, then the button.
    QWidget* previous = nullptr;
    // Focus runs check box, text box, list for each row in turn.
    for (int i = 0; i < 4; ++i) {
        for (QWidget* w : {static_cast<QWidget*>(checks_[i]), static_cast<QWidget*>(edits_[i]),
                           static_cast<QWidget*>(lists_[i])}) {
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    }
    setTabOrder(previous, checkBelow_);
    setTabOrder(checkBelow_, large_);
    setTabOrder(large_, button_);

    // The filter reaches only direct children, so the preview inside the frame and the large
    // text's viewport are added separately.
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child)) w->installEventFilter(this);
    picture_->installEventFilter(this);
    large_->viewport()->installEventFilter(this);
}

int PanelWidget::Px(double twips) const { return TwipsToPixelsRounded(twips, LogicalDpi(this)); }

// Rows keep their twip spacing unless the font needs more room.
int PanelWidget::RowPitch() const {
    // At 96 dpi the spacing is 24 pixels, but a box 26 pixels tall raises the pitch to 26 + 2 =
    // 28.
    return std::max(Px(RowSpacing), std::max(edits_[0]->sizeHint().height(), lists_[0]->sizeHint().height()) + Px(30));
}

int PanelWidget::FirstRowTop() const {
    // A tall title pushes the first row below RowTop, with a 90-twip gap under it.
    return std::max(Px(RowTop), title_->y() + title_->height() + Px(90));
}

int PanelWidget::HeightTwips() const {
    const int titleBottom = Px(TitleTop) + std::max(Px(TitleHeight), title_->sizeHint().height());
    const int first = std::max(Px(RowTop), titleBottom + Px(90));
    // Room for an info text of two lines above the picture or large text.
    const int infoHeight = 2 * info_->fontMetrics().lineSpacing();
    // shift is how far two info lines push the picture below PictureTop. At 96 dpi, with the first
    // row at 24 and a 16-pixel line spacing: 24 + 32 + 4 - 38 = 22.
    const int shift = std::max(0, first + infoHeight + Px(60) - Px(PictureTop));
    // The four rows and the check box below them.
    const int rows = first + 4 * RowPitch() + checkBelow_->sizeHint().height();
    // The content ends at whichever part reaches lowest: the rows, the large text or the picture.
    const int content = std::max({rows, Px(LargeTop) + shift + Px(1455),
                                  Px(PictureTop) + shift + Px(PictureHeight)});
    const int pixels = content + button_->sizeHint().height() + Px(210);
    // Adding 1 twip makes up for truncation, and 2400 twips is the least height.
    return std::max(2400, static_cast<int>(PixelsToTwips(pixels, LogicalDpi(this))) + 1);
}

void PanelWidget::ShowFor(const std::string& key) {
    // This runs while key_ and layout_ still describe the node being left.
    CommitPendingEdits();
    for (int i = 0; i < 5; ++i) textTags_[i].clear();
    layout_ = PanelLayoutFor(window_.tour(), NodeOfKey(key));
    key_ = key;

    const QString title = QStringLiteral(" ") + ToQString(layout_.Title);
    title_->setText(title);
    info_->setText(ToQString(layout_.Info));
    for (int i = 0; i < 4; ++i) {
        const PanelRow& row = layout_.Rows[i];
        const QString label = ToQString(row.Label);
        labels_[i]->setText(label);
        edits_[i]->setMaxLength(row.MaxLength);
        edits_[i]->setToolTip(label);
        lists_[i]->setToolTip(label);
        // The label names its box, or its list when the row has no box; a
        // list beside a box holds the box's unit.
        labels_[i]->setBuddy(row.HasText() ? static_cast<QWidget*>(edits_[i]) : lists_[i]);
        QString listName = label;
        // A list beside a box is named as its unit; for example, "Width:" gives "Width unit".
        if (row.HasText()) listName = label.chopped(label.endsWith(QLatin1Char(':')) ? 1 : 0) + QStringLiteral(" unit");
        lists_[i]->setAccessibleName(listName);
        updating_ = true;
        lists_[i]->clear();
        for (const std::string& entry : PanelListEntries(row.List)) lists_[i]->addItem(ToQString(entry));
        updating_ = false;
        checks_[i]->setText(ToQString(layout_.Checks[i]));
    }
    checkBelow_->setText(ToQString(layout_.CheckBelow));
    large_->setToolTip(ToQString(layout_.LargeTip));
    large_->setAccessibleName(large_->toolTip());
    button_->setText(ToQString(layout_.Button));

    // The generic properties icon is shown for an empty layout, the application icon for the tour
    // and the item's own icon for a section; any other layout hides the icon.
    if (layout_.EmptyIcon) {
        icon_->setPixmap(ItemIcon("'properties").pixmap(IconSize, IconSize));
    } else if (layout_.TourIcon) {
        icon_->setPixmap(QApplication::windowIcon().pixmap(IconSize, IconSize));
    } else if (layout_.Section) {
        icon_->setPixmap(ItemIcon(ItemIconKey(window_.tour(), key)).pixmap(IconSize, IconSize));
    }
    icon_->setVisible(layout_.EmptyIcon || layout_.TourIcon || layout_.Section);
    // Relayout must come before Fill, which writes only to controls that are visible to this
    // panel.
    Relayout();
    Fill(true);
}

void PanelWidget::Relayout() {
    const int inner = contentsRect().width();
    const int left = Px(RowLeft);
    title_->setGeometry(0, Px(TitleTop), width(), std::max(Px(TitleHeight), title_->sizeHint().height()));
    const int first = FirstRowTop();
    const int pitch = RowPitch();

    info_->setVisible(!layout_.Info.empty());
    const int infoWidth = std::max(0, inner - 2 * left);
    info_->setGeometry(left, first, infoWidth, info_->heightForWidth(infoWidth));
    // Without info, the large text and picture may start at the first row's top; with info, they
    // start below its wrapped lines plus a gap.
    const int infoBottom = layout_.Info.empty() ? first : first + info_->height() + Px(60);

    for (int i = 0; i < 4; ++i) {
        const PanelRow& row = layout_.Rows[i];
        const int top = first + i * pitch;
        const bool check = !layout_.Checks[i].empty();
        // A row with a check text shows only its check box.
        labels_[i]->setVisible(!check && !row.Label.empty());
        labels_[i]->adjustSize();
        const int rowHeight = std::max(edits_[i]->sizeHint().height(), lists_[i]->sizeHint().height());
        labels_[i]->move(left, top + (rowHeight - labels_[i]->height()) / 2);
        const int labelRight = left + labels_[i]->width();
        const bool text = !check && row.HasText();
        edits_[i]->setVisible(text);
        const int textLeft = labelRight + Px(LabelGap);
        // A box followed by a list is UnitsBoxWidth wide; a box alone stretches to the right
        // margin.
        const int textWidth = row.HasList() ? Px(UnitsBoxWidth) : std::max(0, inner - textLeft - left);
        if (text) edits_[i]->setGeometry(textLeft, top, textWidth, rowHeight);
        const bool list = !check && row.HasList();
        lists_[i]->setVisible(list);
        // The list starts LabelGap after the box, or after the label when the row has no box.
        const int listLeft = Px(LabelGap) + (text ? textLeft + textWidth : labelRight);
        if (list) lists_[i]->setGeometry(listLeft, top, std::max(0, inner - listLeft - left), rowHeight);
        checks_[i]->setVisible(check);
        if (check) checks_[i]->setGeometry(left, top, std::max(0, inner - 2 * left), checks_[i]->sizeHint().height());
    }
    checkBelow_->setVisible(!layout_.CheckBelow.empty());
    checkBelow_->setGeometry(left, first + 4 * pitch, std::max(0, inner - 2 * left), checkBelow_->sizeHint().height());

    // The picture and sample move down by as much as the info overruns PictureTop; the large text
    // starts at LargeTop or infoBottom, whichever is lower.
    const int shift = std::max(0, infoBottom - Px(PictureTop));
    large_->setVisible(layout_.LargeText);
    if (layout_.LargeText)
        large_->setGeometry(left, std::max(Px(LargeTop), infoBottom), std::max(0, inner - 2 * left),
                            Px(layout_.LargeHeight));
    pictureFrame_->setVisible(layout_.Picture == PanelPicture::Frame);
    if (layout_.Picture == PanelPicture::Frame) {
        pictureFrame_->setGeometry(left, Px(PictureTop) + shift, std::min(Px(PictureWidth), inner - 2 * left),
                                   Px(PictureHeight));
        picture_->setGeometry(pictureFrame_->contentsRect());
    }
    sample_->setVisible(layout_.Picture == PanelPicture::FontSample);
    if (layout_.Picture == PanelPicture::FontSample)
        sample_->setGeometry(left, Px(PictureTop) + shift, std::min(Px(PictureWidth), inner - 2 * left),
                             std::max(Px(600), sample_->sizeHint().height()));

    button_->setVisible(!layout_.Button.empty());
    const QSize buttonSize = button_->sizeHint();
    // The button sits at the bottom right and the icon at the bottom left, both placed from the
    // current height.
    button_->setGeometry(width() - Px(RowLeft) - buttonSize.width(), height() - Px(90) - buttonSize.height(),
                         buttonSize.width(), buttonSize.height());
    icon_->setGeometry(Px(60), height() - IconSize - Px(60), IconSize, IconSize);
}

// Without force, a box with a pending edit keeps the user's text; with force, every visible box is
// overwritten.
void PanelWidget::Fill(bool force) {
    updating_ = true;
    const Tour& tour = window_.tour();
    if (layout_.Section) {
        // A section shows only a description, from the describe_ callback when one is set.
        info_->setText(ToQString(PanelSectionInfo(describe_ ? describe_(key_) : std::string())));
        Relayout();   // the description takes the lines it needs
    } else if (!key_.empty()) {
        const PanelValues values = PanelValuesFor(tour, NodeOfKey(key_));
        for (int i = 0; i < 4; ++i) {
            if (edits_[i]->isVisibleTo(this) && (force || !HasPendingEdit(i))) SetBoxText(i, ToQString(values.Text[i]));
            if (lists_[i]->isVisibleTo(this)) {
                lists_[i]->setCurrentIndex(values.ListIndex[i]);
                // listTags_ records the index Fill put in the list.
                listTags_[i] = values.ListIndex[i];
            }
            checks_[i]->setChecked(values.Checks[i]);
        }
        checkBelow_->setChecked(values.CheckBelow);
        if (layout_.LargeText && (force || !HasPendingEdit(4))) SetBoxText(4, ToQString(values.Large));
        // A picture is read again only when another one is to show, so that
        // a bad file is reported once, not after every edit.
        if (pictureFrame_->isVisibleTo(this) && (force || values.Picture != shownPicture_)) {
            shownPicture_ = values.Picture;
            picture_->Show(values.Picture, true);
        }
        if (layout_.Picture == PanelPicture::FontSample) FillFontSample();
    }
    updating_ = false;
}

// The sample uses the tour's first font. Its size is clamped to 6 to 72 points, style bits 1, 2
// and 4 give bold, italic and underline, and alignment 1 centres, 2 aligns right and anything else
// aligns left.
void PanelWidget::FillFontSample() {
    const TourSettings& s = window_.tour().Settings;
    const FontSpec& spec = s.Fonts[0];
    QFont font(ToQString(spec.Face));
    font.setPointSize(std::clamp(spec.Size, 6, 72));
    font.setBold((spec.Style & 1) != 0);
    font.setItalic((spec.Style & 2) != 0);
    font.setUnderline((spec.Style & 4) != 0);
    sample_->setFont(font);
    sample_->setAlignment(Qt::AlignVCenter |
                          (spec.Alignment == 1 ? Qt::AlignHCenter : spec.Alignment == 2 ? Qt::AlignRight : Qt::AlignLeft));
    QPalette palette = sample_->palette();
    // Colours[0] paints the background and Colours[1] the text.
    palette.setColor(QPalette::Window, ColourOf(s.Colours[0]));
    palette.setColor(QPalette::WindowText, ColourOf(s.Colours[1]));
    sample_->setPalette(palette);
    // The new font changes the sample's size hint, so the sample is placed again.
    Relayout();
}

void PanelWidget::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Every width depends on the panel's width and the bottom-anchored parts on its height, so a
    // resize places everything again.
    Relayout();
}

std::unique_ptr<PropertyPanel> MakePropertyPanel(PanelOwner& window, QWidget* parent) {
    return std::unique_ptr<PropertyPanel>(new PanelWidget(window, parent));
}

}  // namespace roamlet
