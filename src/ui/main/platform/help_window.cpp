/*
 * A small help browser window: a toolbar with back, forward and contents actions above a
 * QTextBrowser. ShowPage finds or creates one window per owner, or a single unowned one, loads the
 * page and brings it forward. Open works out the contents page from the shown page's own folder.
 * The window deletes itself when closed and hands activation back to its owner.
 */
#include "ui/main/platform/help_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/main/platform/help_book.h"

namespace roamlet {

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    // Closed windows are deleted, so ShowPage finds only open ones, and the QPointer to the
    // unowned window becomes null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Help"));

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setAccessibleName(QStringLiteral("Help pages"));
    back_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"));
    back_->setShortcut(QKeySequence::Back);
    back_->setToolTip(QStringLiteral("The page shown before (Alt+Left)"));
    forward_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"));
    forward_->setShortcut(QKeySequence::Forward);
    forward_->setToolTip(QStringLiteral("The page shown after (Alt+Right)"));
    contents_ = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Contents"));
    contents_->setToolTip(QStringLiteral("The contents of the help book"));

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelpPage"));
    browser_->setAccessibleName(QStringLiteral("Help page"));
    // Pages of the book open here; addresses outside it go to the desktop.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser_);

    // Both start disabled; the browser's availability signals enable them once there is history.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    // contentsPage_ is the one worked out by the last call to Open.
    connect(contents_, &QAction::triggered, this, [this] { browser_->setSource(contentsPage_); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    // A page's width of text, most of the screen's height.
    const QRect screen = (owner ? owner->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    resize(std::min(800, screen.width() * 9 / 10), std::min(700, screen.height() * 9 / 10));
}

HelpWindow* HelpWindow::ShowPage(QWidget* owner, const QUrl& page) {
    // One help window per owner; the one without an owner is kept here.
    static QPointer<HelpWindow> unowned;
    // A dialog waiting for an answer blocks its owner's windows: the help
    // asked for from there belongs to the dialog.
    if (QWidget* modal = QApplication::activeModalWidget()) owner = modal;
    // Only direct children count, so a help window that belongs to a nested widget is not reused
    // for this owner.
    HelpWindow* window = owner ? owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : unowned.data();
    if (!window) {
        window = new HelpWindow(owner);
        // Only the unowned window is remembered here; owned ones are found again as children.
        if (!owner) unowned = window;
    }
    window->Open(page);
    window->show();
    window->raise();
    window->activateWindow();
    window->browser_->setFocus(Qt::OtherFocusReason);
    return window;
}

void HelpWindow::Open(const QUrl& page) {
    // Resolving "index.html" against the page replaces its file name: a page
    // ".../help/tutorial.html" gives ".../help/index.html".
    contentsPage_ = page.resolved(QUrl(QString::fromLatin1(HelpContentsTopic) + QStringLiteral(".html")));
    // Asking again for the page already shown does not set its source again.
    if (browser_->source() == page) return;
    browser_->setSource(page);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    // The window below takes the keys again, even where no window manager
    // hands it the focus.
    if (QWidget* owner = parentWidget(); owner && owner->isVisible()) owner->activateWindow();
    QWidget::closeEvent(event);
}

}  // namespace roamlet
