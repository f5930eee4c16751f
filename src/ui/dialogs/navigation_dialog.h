// The navigation check window: where the scene buttons of the tour leave a
// visitor stuck or lost, grouped by kind of problem. A finding opens the
// editor of its location (or shows its level); "Check again" looks at the
// tour as it is now.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "app/queries/navigation_check.h"
#include "ui/dialogs/editor_hooks.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace roamlet {

struct Session;

class NavigationDialog : public QDialog {
    Q_OBJECT
public:
    NavigationDialog(Session& session, EditorHooks hooks, QWidget* parent = nullptr);

    // Runs the check again and shows its findings.
    void CheckAgain();
    // Opens the editor of the selected finding.
    void EditSelected();
    // The key a finding's editor is opened with.
    static std::string EditKey(const NavigationEntry& entry);
    // The key of a row of the list ("" for a group's row).
    static std::string RowKey(const QTreeWidgetItem* row);

    // The controls, for the tests.
    QTreeWidget* findingList() const { return list_; }
    QLabel* summaryLabel() const { return summary_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* checkButton() const { return check_; }
    QPushButton* helpButton() const { return help_; }
    QPushButton* closeButton() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill(const std::vector<NavigationEntry>& entries);
    void SelectionChanged();

    Session& session_;
    EditorHooks hooks_;
    QLabel* summary_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* close_ = nullptr;
};

// Shows the window modally over `owner`.
void ShowNavigationCheck(Session& session, EditorHooks hooks, QWidget* owner);

}  // namespace roamlet
