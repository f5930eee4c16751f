// The dialog that greets the user when the program starts without a tour:
// New tour, Open tour, Help and the recently loaded tours.
#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>
#include <string>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace roamlet {

struct RecentFiles;

// What the dialog's buttons ask of the main window.
struct OpeningDialogActions {
    std::function<void()> StartNewTour;
    // Opens a tour; an empty path asks for the file. True on success.
    std::function<bool(const std::string& path)> OpenTour;
    std::function<void()> ShowHelp;
};

class OpeningDialog : public QDialog {
    Q_OBJECT
public:
    // The recent files are read each time the dialog is shown.
    OpeningDialog(const RecentFiles& recent, OpeningDialogActions actions, const QIcon& newIcon,
                  const QIcon& openIcon, QWidget* parent = nullptr);

    // Shows the dialog modally until a tour was started or opened, or the
    // user closed it. "New tour" and "Open tour" hide the dialog while they
    // work; a failed opening shows it again. True when a tour was started
    // or opened.
    bool Run();

    // The controls, for the tests.
    QToolButton* newButton() const { return newButton_; }
    QToolButton* openTourButton() const { return openTourButton_; }
    QToolButton* helpButton() const { return helpButton_; }
    QListWidget* recentList() const { return recentList_; }
    QPushButton* openRecentButton() const { return openRecentButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter presses the button that has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Choice { None, NewTour, OpenTour, OpenRecent };
    void FillRecentList();
    void Choose(Choice choice);

    const RecentFiles& recent_;
    OpeningDialogActions actions_;
    Choice choice_ = Choice::None;
    std::string chosenPath_;
    QToolButton* newButton_ = nullptr;
    QToolButton* openTourButton_ = nullptr;
    QToolButton* helpButton_ = nullptr;
    QListWidget* recentList_ = nullptr;
    QPushButton* openRecentButton_ = nullptr;
};

}  // namespace roamlet
