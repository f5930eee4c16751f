// The about box, with its second view: the tour information, a report on
// the size and completeness of the open tour. A button switches between
// the two while the box is open.
#pragma once

#include <QDialog>
#include <QIcon>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace roamlet {

struct Session;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    enum class View { About, TourInformation };

    // `appIcon` is the main window's icon, shown in the About view.
    AboutDialog(Session& session, View view, const QIcon& appIcon, QWidget* parent = nullptr);

    void ShowView(View view);
    View view() const { return view_; }

    // The controls, for the tests.
    QLabel* iconLabel() const { return icon_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* infoLabel() const { return info_; }
    QPlainTextEdit* statisticsBox() const { return statistics_; }
    QPushButton* switchButton() const { return switch_; }
    QPushButton* okButton() const { return ok_; }

private:
    Session& session_;
    View view_ = View::About;
    bool statisticsBuilt_ = false;
    QIcon appIcon_;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* info_ = nullptr;
    QPlainTextEdit* statistics_ = nullptr;
    QPushButton* switch_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Shows the box modally over `owner`, with the owner's icon.
void ShowAboutBox(Session& session, AboutDialog::View view, QWidget* owner);

}  // namespace roamlet
