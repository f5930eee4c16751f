// The about box and the tour information.
#include "ui/dialogs/about_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/queries/about_text.h"
#include "model/app_info.h"
#include "app/document/session.h"
#include "app/queries/tour_statistics.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Text for a Qt box: Unicode with plain line breaks.
QString Shown(const std::string& text) {
    // Converts the text and removes every carriage return, so a "\r\n" pair becomes "\n" and a
    // lone "\r" disappears.
    QString shown = ToQString(text);
    shown.remove(QLatin1Char('\r'));
    return shown;
}

}  // namespace

AboutDialog::AboutDialog(Session& session, View view, const QIcon& appIcon, QWidget* parent)
    : QDialog(parent), session_(session), appIcon_(appIcon) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    // No smaller than the box was designed: about 370 by 210 pixels at 100 %.
    setMinimumSize(370, 210);

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("imgIcon"));
    icon_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    title_ = new QLabel(ToQString(AppTitle), this);
    title_->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    version_ = new QLabel(Shown(AboutVersionText()), this);
    version_->setObjectName(QStringLiteral("lblVersion"));
    info_ = new QLabel(Shown(AboutInformationText()), this);
    info_->setObjectName(QStringLiteral("lblInfo"));
    info_->setWordWrap(true);
    info_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    statistics_ = new QPlainTextEdit(this);
    statistics_->setObjectName(QStringLiteral("txtInfo"));
    // Read-only: no caret, but the keys still scroll and select.
    statistics_->setReadOnly(true);
    statistics_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    statistics_->setTabChangesFocus(true);

    switch_ = new QPushButton(this);
    switch_->setObjectName(QStringLiteral("cmdSwitch"));
    // Without auto-default, focusing the switch button does not make it the default, so Enter
    // still presses OK.
    switch_->setAutoDefault(false);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title_);
    texts->addWidget(version_);
    // Info and statistics both stretch, but ShowView shows only one of them at a time, so
    // whichever is visible takes the spare height.
    texts->addWidget(info_, 1);
    texts->addWidget(statistics_, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon_);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(switch_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    setTabOrder(statistics_, switch_);
    setTabOrder(switch_, ok_);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Flips between the two views. It reads view_, which ShowView keeps current.
    connect(switch_, &QPushButton::clicked, this,
            [this] { ShowView(view_ == View::About ? View::TourInformation : View::About); });
    // With no tour open, the button is disabled, so the About view cannot reach the tour
    // information.
    switch_->setEnabled(session_.tour().TourOpen);
    // The view is shown before resizing, so sizeHint measures only the widgets of that view. The
    // box is then at least 480 by 320 pixels.
    ShowView(view);
    resize(sizeHint().expandedTo(QSize(480, 320)));
}

void AboutDialog::ShowView(View view) {
    view_ = view;
    const bool about = view == View::About;
    const QString appTitle = ToQString(AppTitle);
    setWindowTitle(about ? QStringLiteral("About ") + appTitle : QStringLiteral("Tour information"));
    const QIcon icon = about ? appIcon_ : style()->standardIcon(QStyle::SP_MessageBoxInformation);
    icon_->setPixmap(icon.pixmap(32, 32));
    // The 8-pixel left margin applies only beside the application icon in the About view.
    icon_->setContentsMargins(about ? 8 : 0, 0, 0, 0);
    title_->setVisible(about);
    version_->setVisible(about);
    info_->setVisible(about);
    statistics_->setVisible(!about);
    switch_->setText(about ? QStringLiteral("Information about this tour...")
                           : QStringLiteral("About ") + appTitle + QStringLiteral("..."));
    // The statistics are built the first time the tour view is shown. Later switches reuse the
    // text already in the box.
    if (about || statisticsBuilt_) return;

    // Built once per opening: the tour as it is now.
    session_.ui.SetBusy(Busy, "Generating statistics...");
    statistics_->setPlainText(Shown(TourStatistics(session_.tour())));
    session_.ui.SetBusy(NotBusy);
    // Puts the caret at the start, so the report opens scrolled to its top.
    statistics_->moveCursor(QTextCursor::Start);
    statisticsBuilt_ = true;
}

void ShowAboutBox(Session& session, AboutDialog::View view, QWidget* owner) {
    // Uses the owner's icon, or the application icon when there is no owner. exec blocks until the
    // box closes. The box lives on the stack, so each call builds a fresh dialog and builds the
    // statistics again.
    AboutDialog box(session, view, owner ? owner->windowIcon() : QApplication::windowIcon(), owner);
    box.exec();
}

}  // namespace roamlet
