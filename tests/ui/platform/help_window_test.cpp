// The program's own help window: the book's pages, links between them,
// Back, Forward and Contents, one window per owner.
#include "ui/main/platform/help_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace roamlet {
namespace {

// Builds the local-file URL of a help page in the help folder under the source data directory. The
// tests compare browser.source() with this URL, so a page is only found equal when its URL is
// built the same way.
QUrl Page(const char* name) {
    return QUrl::fromLocalFile(QDir(QStringLiteral(ROAMLET_SOURCE_DATA_DIR "/help")).absoluteFilePath(QLatin1String(name)));
}

// Clicks the first link whose text is `text`, as the mouse would.
bool ClickLink(QTextBrowser& browser, const QString& text) {
    // Walks every block, then every fragment, of the shown document. The first anchor fragment
    // whose whole text equals `text` is clicked. A link whose text is split over several
    // fragments, for example partly bold, never matches.
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.text() != text) continue;
            QTextCursor cursor(browser.document());
            // One past the fragment's start puts the cursor inside the link. That way cursorRect
            // lies over the link text and not over the character before it.
            cursor.setPosition(fragment.position() + 1);
            // Scrolls the link into the viewport, so the centre of cursorRect is a point that lies
            // on screen inside the viewport.
            browser.ensureCursorVisible();
            browser.setTextCursor(cursor);
            browser.ensureCursorVisible();
            const QPoint at = browser.cursorRect(cursor).center();
            QWidget* viewport = browser.viewport();
            // The press and release go to the viewport, because a QTextBrowser, like any
            // QAbstractScrollArea, handles its mouse events there. The release carries NoButton as
            // its held buttons, since no button stays down after it.
            QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &release);
            return true;
        }
    }
    // Returns false when no link has that text; the callers ASSERT on the result.
    return false;
}

// Back starts disabled on the first page and is enabled once a link has been followed. Back and
// Forward then step through that history, and Contents returns to index.html.
TEST(HelpWindow, FollowsLinksBetweenPagesAndGoesBackAndForward) {
    QWidget owner;
    HelpWindow* help = HelpWindow::ShowPage(&owner, Page("index.html"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Roamlet Help - Roamlet Help"));
    QTextBrowser& browser = *help->browser();
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("Getting started")));
    EXPECT_FALSE(help->backAction()->isEnabled());

    ASSERT_TRUE(ClickLink(browser, QStringLiteral("Step-by-step tutorial")));
    EXPECT_EQ(browser.source(), Page("tutorial.html"));
    EXPECT_TRUE(help->backAction()->isEnabled());
    EXPECT_FALSE(help->forwardAction()->isEnabled());

    help->backAction()->trigger();
    EXPECT_EQ(browser.source(), Page("index.html"));
    EXPECT_TRUE(help->forwardAction()->isEnabled());
    help->forwardAction()->trigger();
    EXPECT_EQ(browser.source(), Page("tutorial.html"));
    help->contentsAction()->trigger();
    EXPECT_EQ(browser.source(), Page("index.html"));

    // Asked for another topic, the same window shows it.
    EXPECT_EQ(HelpWindow::ShowPage(&owner, Page("levels.html")), help);
    EXPECT_EQ(browser.source(), Page("levels.html"));
    // findChildren counts the help windows parented to owner. A count of one shows that ShowPage
    // reused the window and did not add a second one.
    EXPECT_EQ(owner.findChildren<HelpWindow*>().size(), 1);
}

// The QPointer turning null shows that closing the window deletes it. The next ShowPage for the
// same owner must then build and show a fresh window.
TEST(HelpWindow, ClosingItLeavesTheNextTopicANewWindow) {
    QWidget owner;
    QPointer<HelpWindow> first = HelpWindow::ShowPage(&owner, Page("compile.html"));
    first->close();
    // No event loop runs in the test, so the deleteLater deletions are carried out here. Without
    // this call, first would still be alive.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    HelpWindow* second = HelpWindow::ShowPage(&owner, Page("compile.html"));
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->browser()->source(), Page("compile.html"));
}

}  // namespace
}  // namespace roamlet
