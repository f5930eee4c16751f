/*
 * Shows the welcome dialog with large New, Open and Help buttons and a list of recently loaded
 * tours. Run loops: each round refills the list from the RecentFiles entries, then execs the
 * dialog. Choose records the choice and accepts, and Run then calls the matching action. A failed
 * opening goes round again, so the dialog reappears. Enter is handled twice over: keyPressEvent
 * clicks the focused button, while the list's event filter opens the selected recent tour.
 */
#include "ui/dialogs/opening_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/app_info.h"
#include "app/platform/recent_files.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

constexpr const char* LegalNotice =
    "This program is provided as it is, without warranty of any kind. The photographs, maps, sounds "
    "and texts that you put into a tour remain the property of their authors: publish only what you "
    "have the right to publish.";

// Puts the icon above the caption, lets the button widen but not grow in height, and gives it at
// least 110 by 72.
QToolButton* LargeButton(const QString& caption, const QString& toolTip, const QIcon& icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(toolTip);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumSize(QSize(110, 72));
    return button;
}

}  // namespace

OpeningDialog::OpeningDialog(const RecentFiles& recent, OpeningDialogActions actions, const QIcon& newIcon,
                             const QIcon& openIcon, QWidget* parent)
    : QDialog(parent), recent_(recent), actions_(std::move(actions)) {
    setWindowTitle(QStringLiteral("Welcome to ") + ToQString(AppTitle));
    setModal(true);

    auto* title = new QLabel(ToQString(AppTitle), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* version = new QLabel(QStringLiteral("Version ") + ToQString(AppName(2)), this);
    auto* legal = new QLabel(QString::fromLatin1(LegalNotice), this);
    legal->setWordWrap(true);
    QFont smallFont = legal->font();
    smallFont.setPointSizeF(smallFont.pointSizeF() * 0.9);
    legal->setFont(smallFont);

    newButton_ = LargeButton(QStringLiteral("&New tour"), QStringLiteral("Start creating a new tour"), newIcon, this);
    openTourButton_ =
        LargeButton(QStringLiteral("&Open tour"), QStringLiteral("Open an existing tour"), openIcon, this);
    helpButton_ = LargeButton(QStringLiteral("&Help"), QStringLiteral("Learn about how to create tours"),
                              style()->standardIcon(QStyle::SP_DialogHelpButton), this);

    auto* recentLabel = new QLabel(QStringLiteral("&Recently loaded tours:"), this);
    recentList_ = new QListWidget(this);
    recentList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter catches Enter on the list before it can reach the dialog's default-button
    // handling.
    recentList_->installEventFilter(this);
    recentLabel->setBuddy(recentList_);
    openRecentButton_ = new QPushButton(QStringLiteral("O&pen"), this);
    openRecentButton_->setToolTip(QStringLiteral("Open a recently loaded tour"));
    // With autoDefault off, the Open button does not take over Enter when it gains the focus.
    // keyPressEvent clicks it instead.
    openRecentButton_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newButton_);
    buttons->addWidget(openTourButton_);
    buttons->addWidget(helpButton_);
    auto* openRow = new QHBoxLayout;
    openRow->addStretch();
    openRow->addWidget(openRecentButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(legal);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addSpacing(8);
    layout->addWidget(recentLabel);
    layout->addWidget(recentList_, 1);
    layout->addLayout(openRow);
    resize(460, 420);

    connect(newButton_, &QToolButton::clicked, this, [this] { Choose(Choice::NewTour); });
    connect(openTourButton_, &QToolButton::clicked, this, [this] { Choose(Choice::OpenTour); });
    connect(helpButton_, &QToolButton::clicked, this, [this] {
        if (actions_.ShowHelp) actions_.ShowHelp();
    });
    connect(openRecentButton_, &QPushButton::clicked, this, [this] { Choose(Choice::OpenRecent); });
    connect(recentList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The double-clicked item is made current first, because Choose reads the current row.
        recentList_->setCurrentItem(item);
        Choose(Choice::OpenRecent);
    });
}

void OpeningDialog::FillRecentList() {
    recentList_->clear();
    // Empty entries are skipped. With none left, Open is disabled, which also makes Choose ignore
    // OpenRecent.
    for (const std::string& entry : recent_.Entries)
        if (!entry.empty()) recentList_->addItem(ToQString(entry));
    if (recentList_->count() > 0) recentList_->setCurrentRow(0);
    openRecentButton_->setEnabled(recentList_->count() > 0);
}

void OpeningDialog::Choose(Choice choice) {
    // With no entry or no selection, OpenRecent does nothing and the dialog stays open.
    if (choice == Choice::OpenRecent && (!openRecentButton_->isEnabled() || !recentList_->currentItem())) return;
    choice_ = choice;
    if (choice == Choice::OpenRecent) {
        // The entry as the list keeps it, not its text read back.
        const int row = recentList_->currentRow();
        // Rows are matched to entries by counting only non-empty ones, as FillRecentList does. For
        // example, Entries {"a", "", "b"} with row 1 gives "b".
        int shown = 0;
        for (const std::string& entry : recent_.Entries) {
            if (entry.empty()) continue;
            if (shown++ == row) chosenPath_ = entry;
        }
    }
    accept();
}

void OpeningDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    // The keypad modifier is ignored, so the keypad Enter counts as plain. Any other modifier
    // passes the key on to QDialog.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && button && button->isEnabled()) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool OpeningDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == recentList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Choose(Choice::OpenRecent);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool OpeningDialog::Run() {
    for (;;) {
        // The choice is reset every round. Closing the window with Escape or the title bar leaves
        // None, and Run returns false.
        choice_ = Choice::None;
        FillRecentList();
        exec();   // a choice accepts the dialog, which hides it while the main window works
        switch (choice_) {
            case Choice::None: return false;
            case Choice::NewTour:
                // A new tour always ends the loop, whether or not a StartNewTour action exists.
                if (actions_.StartNewTour) actions_.StartNewTour();
                return true;
            case Choice::OpenTour:
                // An empty path asks for the file. Without an OpenTour action, or when it returns
                // false, the loop shows the dialog again with a freshly read list.
                if (actions_.OpenTour && actions_.OpenTour(std::string())) return true;
                break;
            case Choice::OpenRecent:
                if (actions_.OpenTour && actions_.OpenTour(chosenPath_)) return true;
                break;
        }
    }
}

}  // namespace roamlet
