// The help book in a window of the program's own, for when no web browser
// can be started: the book's pages in a text browser, their links followed
// inside the window, with Back, Forward and Contents.
#pragma once

#include <QUrl>
#include <QWidget>

class QAction;
class QTextBrowser;

namespace roamlet {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, kept above `owner` (when given) and closed with it.
    explicit HelpWindow(QWidget* owner = nullptr);

    // Shows `page` (a file URL of the book, perhaps with an anchor) in the
    // help window of `owner` (of the dialog waiting for an answer, if any),
    // made on first use, and brings it to the front.
    static HelpWindow* ShowPage(QWidget* owner, const QUrl& page);

    void Open(const QUrl& page);
    QTextBrowser* browser() const { return browser_; }
    QAction* backAction() const { return back_; }
    QAction* forwardAction() const { return forward_; }
    QAction* contentsAction() const { return contents_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTextBrowser* browser_;
    QAction* back_;
    QAction* forward_;
    QAction* contents_;
    QUrl contentsPage_;
};

}  // namespace roamlet
