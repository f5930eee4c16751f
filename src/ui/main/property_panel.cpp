#include "ui/main/property_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/item_commands.h"
#include "model/item_keys.h"
#include "model/values.h"
#include "ui/main/icons.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

class TitlePanel : public PropertyPanel {
public:
    TitlePanel(const Tour& tour, QWidget* parent) : tour_(tour), frame_(new QFrame(parent)) {
        frame_->setObjectName(QStringLiteral("picProperties"));
        frame_->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(frame_);
        layout->setContentsMargins(4, 4, 4, 4);
        title_ = new QLabel(frame_);
        title_->setObjectName(QStringLiteral("lblProperty5"));
        title_->setAutoFillBackground(true);
        QPalette palette = title_->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Active, QPalette::HighlightedText));
        title_->setPalette(palette);
        QFont bold = title_->font();
        bold.setBold(true);
        title_->setFont(bold);
        info_ = new QLabel(frame_);
        info_->setObjectName(QStringLiteral("lblProperty4"));
        info_->setWordWrap(true);
        info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        icon_ = new QLabel(frame_);
        layout->addWidget(title_);
        layout->addWidget(info_, 1);
        layout->addWidget(icon_, 0, Qt::AlignLeft | Qt::AlignBottom);
        ShowFor({});
    }

    QWidget* widget() override { return frame_; }

    void ShowFor(const std::string& key) override {
        key_ = key;
        FillValues();
    }

    void FillValues() override {
        const bool none = key_.empty();
        const std::string title = none ? "Properties" : Capitalise(DescribeItemKey(tour_, key_, DescSpecific));
        title_->setText(QStringLiteral(" ") + ToQString(title));
        info_->setText(none ? QStringLiteral("Select an item to view and modify its properties.") : QString());
        icon_->setPixmap(none ? ItemIcon("'properties").pixmap(16, 16) : QPixmap());
        icon_->setVisible(none);
    }

    bool CommitPendingEdits() override { return true; }
    int HeightTwips() const override { return 2400; }
    const std::string& PanelKey() const override { return key_; }

private:
    const Tour& tour_;
    QFrame* frame_;
    QLabel* title_ = nullptr;
    QLabel* info_ = nullptr;
    QLabel* icon_ = nullptr;
    std::string key_;
};

}  // namespace

std::unique_ptr<PropertyPanel> MakeTitlePanel(const Tour& tour, QWidget* parent) {
    return std::make_unique<TitlePanel>(tour, parent);
}

}  // namespace roamlet
