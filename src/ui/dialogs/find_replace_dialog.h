// The find and replace dialog: searches every text of the tour for a piece
// of text, lists the places where it occurs, and in its replace mode
// replaces it everywhere as one undoable step. From the list the author
// opens the editor of a place; when that editor closes the list is searched
// again.
#pragma once

#include <QDialog>
#include <QIcon>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/queries/text_search.h"
#include "ui/dialogs/editor_hooks.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace roamlet {

struct Session;

// What the dialog remembers from one opening to the next during a run.
struct FindReplaceMemory {
    std::vector<std::string> FindHistory;      // newest first
    std::vector<std::string> ReplaceHistory;
    bool MatchCase = false;
    bool WholeWord = true;
    std::array<bool, TourPartCount> Parts{true, true, true, true, true};
    std::array<bool, TextTypeCount> Types{true, true, true, true, true, true};
};

// The memory of this run of the program.
FindReplaceMemory& RememberedFindReplace();

// Puts `text` at the top of a history list, once, keeping at most nine.
void RememberSearchText(std::vector<std::string>& history, const std::string& text);

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { FindMode = 0, ReplaceMode = 1 };
    // The small picture of a result row, by the place's item key.
    using RowIcon = std::function<QIcon(const std::string& key)>;

    FindReplaceDialog(Session& session, FindReplaceMemory& memory, Mode mode, EditorHooks hooks,
                      RowIcon rowIcon = {}, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    void SwitchMode();
    // The default button: a search from the search form, else back to it.
    void StartSearch();
    // Opens the editor of the selected row.
    void OpenSelected();
    bool searching() const { return searching_; }
    bool showingResults() const { return showingResults_; }

    // The controls, for the tests.
    QComboBox* findBox() const { return seek_[0]; }
    QComboBox* replaceBox() const { return seek_[1]; }
    QCheckBox* matchCaseBox() const { return matchCase_; }
    QCheckBox* wholeWordBox() const { return wholeWord_; }
    QCheckBox* partBox(int part) const { return parts_[static_cast<size_t>(part)]; }
    QCheckBox* typeBox(int type) const { return types_[static_cast<size_t>(type)]; }
    QLabel* statusLabel() const { return status_; }
    QTreeWidget* resultList() const { return results_; }
    QPushButton* findButton() const { return find_; }
    QPushButton* switchButton() const { return switch_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* openButton() const { return open_; }
    // The item key of a result row.
    static std::string RowKey(const QTreeWidgetItem* row);

    void done(int result) override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void SetCaptions();
    void ShowSearchForm();
    // Puts the focus in the find (0) or replace (1) box, its text selected.
    void EnterBox(int box);
    void SetSearching(bool on);
    SearchOptions TakeOptions() const;
    // Runs the engine, with the window's events let through now and then
    // so that "Stop" can be pressed.
    SearchResult RunSearch(const SearchOptions& options, bool replacing);
    void ShowResults(const SearchResult& result, bool replacing);
    void SearchAgain();
    void SortBy(int column);
    void FillHistory(QComboBox* box, const std::vector<std::string>& history);
    void Remember();

    Session& session_;
    FindReplaceMemory& memory_;
    Mode mode_;
    EditorHooks hooks_;
    RowIcon rowIcon_;
    std::vector<std::string> findHistory_, replaceHistory_;

    bool searching_ = false;
    bool stopRequested_ = false;
    bool showingResults_ = false;
    bool haveSearched_ = false;
    SearchOptions lastOptions_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;

    QWidget* searchForm_ = nullptr;
    QGroupBox* resultsFrame_ = nullptr;
    std::array<QComboBox*, 2> seek_{};
    std::array<QLabel*, 2> seekLabels_{};
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    std::array<QCheckBox*, TourPartCount> parts_{};
    std::array<QCheckBox*, TextTypeCount> types_{};
    QLabel* status_ = nullptr;
    QTreeWidget* results_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* switch_ = nullptr;
    QPushButton* find_ = nullptr;
    QPushButton* close_ = nullptr;
};

// Shows the dialog modally over `owner` with the run's memory.
void ShowFindReplace(Session& session, FindReplaceDialog::Mode mode, EditorHooks hooks,
                     FindReplaceDialog::RowIcon rowIcon, QWidget* owner);

}  // namespace roamlet
