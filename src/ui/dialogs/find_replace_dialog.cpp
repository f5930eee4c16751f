// The find and replace dialog.
#include "ui/dialogs/find_replace_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "app/platform/destructive_questions.h"
#include "app/document/session.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// The most entries each search history keeps. RememberSearchText trims a list to this size.
constexpr int MaxHistory = 9;
// Limit on the length, in bytes of the std::string, of both the search text and the replacement
// text.
constexpr size_t MaxSearchText = 500;
// Events are let through this often while searching (milliseconds).
constexpr int EventInterval = 50;
// The data role on column 0 that holds a row's numbered key, which RowKey reads back.
constexpr int KeyRole = Qt::UserRole;

// Indexed by part number, in the same order as parts_, SearchOptions::Parts and the remembered
// Parts.
const char* const PartCaptions[TourPartCount] = {"Locations and scenes", "Information pages", "Links",
                                                 "Business information", "Other places"};
const char* const TypeCaptions[TextTypeCount] = {"Names and titles", "Pieces of text", "HTML code",
                                                 "Lists of keywords", "Files", "Web and e-mail addresses"};

// A result row: the count column sorts by number.
class ResultRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Compares as numbers when both cells parse as integers, so "3" sorts before "12". When only
    // one cell parses, the number sorts first, so "5" comes before "Too long". Otherwise the text
    // is compared by the locale.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        bool a = false, b = false;
        const int x = text(column).toInt(&a), y = other.text(column).toInt(&b);
        if (a && b) return x < y;
        if (a != b) return a;   // counts before "Invalid" and "Too long"
        return QString::localeAwareCompare(text(column), other.text(column)) < 0;
    }
};

// Whether the tour has an item of the part's kind ("Other places" always).
bool PartHasItems(const Tour& tour, int part) {
    // The Other case breaks out of the switch and reaches the final true.
    switch (static_cast<TourPart>(part)) {
        case TourPart::Locations: return tour.LocationCount() > 0;
        case TourPart::InfoPages: return tour.InfoPageCount() > 0;
        case TourPart::Links: return tour.LinkCount() > 0;
        case TourPart::Businesses: return tour.BusinessCount() > 0;
        case TourPart::Other: break;
    }
    return true;
}

// Pads to a fixed width, for example 7 becomes "0007". This keeps the row prefix "n" plus four
// digits exactly five characters, the length RowKey strips.
QString FourDigits(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

}  // namespace

// A function-local static, built on first use. Every dialog opened through ShowFindReplace shares
// it for the rest of the process.
FindReplaceMemory& RememberedFindReplace() {
    static FindReplaceMemory memory;
    return memory;
}

// Removes earlier copies of the text, trims the list so the insert cannot exceed MaxHistory, and
// puts the text first. With 9 entries not holding "a", the list is cut to 8 and "a" makes 9. If
// "a" was already fourth, the erase leaves 8, nothing is cut, and "a" moves to the front.
void RememberSearchText(std::vector<std::string>& history, const std::string& text) {
    std::erase(history, text);
    if (history.size() >= MaxHistory) history.resize(MaxHistory - 1);
    history.insert(history.begin(), text);
}

// The histories are copied into the dialog. The shared memory is written back only by Remember,
// when the dialog closes.
FindReplaceDialog::FindReplaceDialog(Session& session, FindReplaceMemory& memory, Mode mode, EditorHooks hooks,
                                     RowIcon rowIcon, QWidget* parent)
    : QDialog(parent),
      session_(session),
      memory_(memory),
      mode_(mode),
      hooks_(std::move(hooks)),
      rowIcon_(std::move(rowIcon)),
      findHistory_(memory.FindHistory),
      replaceHistory_(memory.ReplaceHistory) {
    setObjectName(QStringLiteral("frmFind"));
    setModal(true);
    setSizeGripEnabled(true);
    // The controls must exist before the histories and remembered choices are put into them.
    BuildControls();

    FillHistory(seek_[0], findHistory_);
    FillHistory(seek_[1], replaceHistory_);
    matchCase_->setChecked(memory_.MatchCase);
    wholeWord_->setChecked(memory_.WholeWord);
    const Tour& tour = session_.tour();
    // A part with no items is disabled and unchecked whatever was remembered. Remember skips
    // disabled boxes, so the remembered choice for that part survives.
    for (int p = 0; p < TourPartCount; ++p) {
        const bool items = PartHasItems(tour, p);
        parts_[static_cast<size_t>(p)]->setEnabled(items);
        parts_[static_cast<size_t>(p)]->setChecked(items && memory_.Parts[static_cast<size_t>(p)]);
    }
    for (int t = 0; t < TextTypeCount; ++t) types_[static_cast<size_t>(t)]->setChecked(memory_.Types[static_cast<size_t>(t)]);
    ShowSearchForm();
    // Typing replaces the text searched for last time.
    seek_[0]->lineEdit()->selectAll();
    // No smaller than 480 by 263 pixels at 100 %.
    setMinimumSize(480, 263);
    resize(sizeHint().expandedTo(QSize(640, 400)));
}

// Builds two panels that share one button row: the search form and the results frame. SetSearching
// and ShowSearchForm show one panel at a time.
void FindReplaceDialog::BuildControls() {
    searchForm_ = new QWidget(this);
    auto* what = new QGroupBox(QStringLiteral("What to search for"), searchForm_);
    auto* whatLayout = new QGridLayout(what);
    const char* const seekCaptions[2] = {"&Find text:", "Replace &with:"};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QComboBox(what);
        box->setObjectName(QStringLiteral("cmbSeek%1").arg(i));
        box->setEditable(true);
        // NoInsert keeps the combo from adding entries itself; the lists change only through
        // RememberSearchText and FillHistory.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Under a window system the box has the focus and hands keys on to
        // its line; the line has it when focused on its own.
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        auto* label = new QLabel(QString::fromLatin1(seekCaptions[i]), what);
        label->setBuddy(box);
        whatLayout->addWidget(label, i, 0);
        whatLayout->addWidget(box, i, 1);
        seek_[static_cast<size_t>(i)] = box;
        seekLabels_[static_cast<size_t>(i)] = label;
    }
    matchCase_ = new QCheckBox(QStringLiteral("Match &case"), what);
    matchCase_->setObjectName(QStringLiteral("chkMatchCase"));
    wholeWord_ = new QCheckBox(QStringLiteral("Find w&hole word only"), what);
    wholeWord_->setObjectName(QStringLiteral("chkWholeWordOnly"));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(matchCase_);
    boxes->addWidget(wholeWord_);
    boxes->addStretch(1);
    whatLayout->addLayout(boxes, 2, 1);
    whatLayout->setColumnStretch(1, 1);

    auto* partsFrame = new QGroupBox(QStringLiteral("Parts of the tour to search"), searchForm_);
    auto* partsLayout = new QVBoxLayout(partsFrame);
    for (int p = 0; p < TourPartCount; ++p) {
        auto* box = new QCheckBox(QString::fromLatin1(PartCaptions[p]), partsFrame);
        box->setObjectName(QStringLiteral("chkItem%1").arg(p));
        partsLayout->addWidget(box);
        parts_[static_cast<size_t>(p)] = box;
    }
    partsLayout->addStretch(1);
    auto* typesFrame = new QGroupBox(QStringLiteral("Types of information to search"), searchForm_);
    auto* typesLayout = new QVBoxLayout(typesFrame);
    for (int t = 0; t < TextTypeCount; ++t) {
        auto* box = new QCheckBox(QString::fromLatin1(TypeCaptions[t]), typesFrame);
        box->setObjectName(QStringLiteral("chkPlaces%1").arg(t));
        typesLayout->addWidget(box);
        types_[static_cast<size_t>(t)] = box;
    }
    typesLayout->addStretch(1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(partsFrame, 1);
    lower->addWidget(typesFrame, 1);
    auto* formLayout = new QVBoxLayout(searchForm_);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(what);
    formLayout->addLayout(lower, 1);

    resultsFrame_ = new QGroupBox(QStringLiteral("Results"), this);
    status_ = new QLabel(resultsFrame_);
    status_->setObjectName(QStringLiteral("lblSearchStatus"));
    open_ = new QPushButton(QStringLiteral("&Open"), resultsFrame_);
    open_->setObjectName(QStringLiteral("cmdOpen"));
    open_->setAutoDefault(false);
    results_ = new QTreeWidget(resultsFrame_);
    results_->setObjectName(QStringLiteral("lsvResults"));
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);
    results_->setAllColumnsShowFocus(true);
    results_->setColumnCount(4);
    results_->header()->setSectionsClickable(true);
    results_->header()->setSortIndicatorShown(true);
    // Column -1 means no column is shown as sorted until a header is clicked.
    results_->header()->setSortIndicator(-1, Qt::AscendingOrder);
    results_->header()->setStretchLastSection(false);
    results_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c) results_->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(open_);
    auto* resultsLayout = new QVBoxLayout(resultsFrame_);
    resultsLayout->addLayout(statusRow);
    resultsLayout->addWidget(results_, 1);

    switch_ = new QPushButton(this);
    switch_->setObjectName(QStringLiteral("cmdSwitch"));
    switch_->setAutoDefault(false);
    find_ = new QPushButton(this);
    find_->setObjectName(QStringLiteral("cmdFind"));
    find_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("cmdClose"));
    close_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(switch_);
    buttons->addStretch(1);
    buttons->addWidget(find_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchForm_, 1);
    layout->addWidget(resultsFrame_, 1);
    layout->addLayout(buttons);

    QWidget* order[] = {seek_[0], seek_[1], matchCase_, wholeWord_};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    setTabOrder(wholeWord_, parts_[0]);
    for (size_t p = 1; p < parts_.size(); ++p) setTabOrder(parts_[p - 1], parts_[p]);
    setTabOrder(parts_.back(), types_[0]);
    for (size_t t = 1; t < types_.size(); ++t) setTabOrder(types_[t - 1], types_[t]);
    setTabOrder(types_.back(), open_);
    setTabOrder(open_, results_);
    setTabOrder(results_, switch_);
    setTabOrder(switch_, find_);
    setTabOrder(find_, close_);

    connect(find_, &QPushButton::clicked, this, [this] { StartSearch(); });
    connect(switch_, &QPushButton::clicked, this, [this] { SwitchMode(); });
    connect(close_, &QPushButton::clicked, this, [this] { reject(); });
    connect(open_, &QPushButton::clicked, this, [this] { OpenSelected(); });
    // A double-click opens a row only while Open is enabled, that is, when there are finds and an
    // editItem hook.
    connect(results_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) {
        if (!open_->isEnabled() || !row) return;
        results_->setCurrentItem(row);
        OpenSelected();
    });
    connect(results_->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column); });
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] {
        // With no help hook, the help key does nothing.
        if (hooks_.help) hooks_.help("find_replace");
    });
}

// Stops at the first empty entry, so entries after it are not shown. The most recent entry is
// selected so the box shows it.
void FindReplaceDialog::FillHistory(QComboBox* box, const std::vector<std::string>& history) {
    box->clear();
    for (const std::string& text : history) {
        if (text.empty()) break;
        box->addItem(ToQString(text));
    }
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// On the results panel the main button starts a new search. On the form it runs the search for the
// current mode. The replacement box and its label appear only in replace mode.
void FindReplaceDialog::SetCaptions() {
    const bool replace = mode_ == ReplaceMode;
    setWindowTitle(replace ? QStringLiteral("Replace text in tour") : QStringLiteral("Find text in tour"));
    if (showingResults_) {
        find_->setText(QStringLiteral("&New search..."));
    } else {
        find_->setText(replace ? QStringLiteral("&Replace") : QStringLiteral("&Find"));
    }
    switch_->setText(replace ? QStringLiteral("Fi&nd...") : QStringLiteral("Re&place..."));
    seek_[1]->setVisible(replace);
    seekLabels_[1]->setVisible(replace);
}

void FindReplaceDialog::ShowSearchForm() {
    showingResults_ = false;
    resultsFrame_->hide();
    searchForm_->show();
    SetCaptions();
}

// Flips the mode, returns to the form and focuses the box that mode needs first.
void FindReplaceDialog::SwitchMode() {
    mode_ = mode_ == FindMode ? ReplaceMode : FindMode;
    ShowSearchForm();
    EnterBox(mode_ == ReplaceMode ? 1 : 0);
}

void FindReplaceDialog::EnterBox(int box) {
    QComboBox* combo = seek_[static_cast<size_t>(box)];
    combo->setFocus();
    combo->lineEdit()->selectAll();
}

// In find mode Replacement stays empty whatever the hidden box holds.
SearchOptions FindReplaceDialog::TakeOptions() const {
    SearchOptions options;
    options.Find = FromQString(seek_[0]->currentText());
    if (mode_ == ReplaceMode) options.Replacement = FromQString(seek_[1]->currentText());
    options.MatchCase = matchCase_->isChecked();
    options.WholeWord = wholeWord_->isChecked();
    for (size_t p = 0; p < parts_.size(); ++p) options.Parts[p] = parts_[p]->isChecked();
    for (size_t t = 0; t < types_.size(); ++t) options.Types[t] = types_[t]->isChecked();
    return options;
}

void FindReplaceDialog::StartSearch() {
    if (searching_) return;
    // On the results panel the button reads "New search...", so pressing it goes back to the form
    // instead of searching.
    if (showingResults_) {
        ShowSearchForm();
        EnterBox(0);
        return;
    }
    const std::string caption = FromQString(windowTitle());
    const bool replacing = mode_ == ReplaceMode;
    SearchOptions options = TakeOptions();
    if (options.Find.empty()) {
        session_.ui.ShowMessage("Please enter the piece of text that you want to find.", MbInformation, caption);
        seek_[0]->setFocus();
        return;
    }
    if (options.Find.size() > MaxSearchText || options.Replacement.size() > MaxSearchText) {
        session_.ui.ShowMessage("Sorry, the text you have entered is too long.", MbInformation, caption);
        return;
    }
    // An empty replacement would delete every occurrence, so it needs OK. Any other answer aborts
    // before anything is remembered.
    if (replacing && options.Replacement.empty() &&
        session_.ui.ShowMessage("You have not entered any replacement text.\r\n"
                                "Your search text will therefore be removed wherever it occurs.",
                                MbOkCancel | MbInformation | MbDestructive, "Replace") != AnswerOk)
        return;

    RememberSearchText(findHistory_, options.Find);
    FillHistory(seek_[0], findHistory_);
    if (replacing) {
        RememberSearchText(replaceHistory_, options.Replacement);
        FillHistory(seek_[1], replaceHistory_);
    }
    // The replacement is cleared so that SearchAgain only finds and never replaces a second time.
    lastOptions_ = options;
    lastOptions_.Replacement.clear();
    haveSearched_ = true;

    SetSearching(true);
    const SearchResult result = RunSearch(options, replacing);
    SetSearching(false);
    ShowResults(result, replacing);
    // An empty result, including one returned after an error in RunSearch, shows the not-found
    // message and goes back to the form.
    if (!result.Finds.empty()) return;
    session_.ui.ShowMessage("The specified text was not found in your tour.", MbInformation, caption);
    ShowSearchForm();
    seek_[0]->setFocus();
}

// stopRequested_ is reset both when a search starts and when it ends, so a stop from one search
// cannot cut short the next. While searching, Close reads "Stop", and reject and done only set the
// flag.
void FindReplaceDialog::SetSearching(bool on) {
    searching_ = on;
    stopRequested_ = false;
    find_->setEnabled(!on);
    switch_->setEnabled(!on);
    results_->setEnabled(!on);
    close_->setText(on ? QStringLiteral("&Stop") : QStringLiteral("Close"));
    if (on) {
        results_->clear();
        open_->setEnabled(false);
        searchForm_->hide();
        resultsFrame_->show();
        showingResults_ = true;
        SetCaptions();
        status_->setText(QStringLiteral("Searching... please wait"));
        session_.ui.SetBusy(BusyInBackground, "Searching...");
        close_->setFocus();
    } else {
        session_.ui.SetBusy(NotBusy);
    }
}

// The stop callback is polled by FindText or ReplaceText. It pumps window events at most once
// every EventInterval ms so that Stop clicks get handled, and the first call pumps at once because
// the timer is not yet valid. It returns stopRequested_.
SearchResult FindReplaceDialog::RunSearch(const SearchOptions& options, bool replacing) {
    QElapsedTimer sinceEvents;
    auto stop = [&] {
        if (!sinceEvents.isValid() || sinceEvents.elapsed() >= EventInterval) {
            QApplication::processEvents();
            sinceEvents.start();
        }
        return stopRequested_;
    };
    SearchResult result;
    try {
        result = replacing ? ReplaceText(session_, options, stop, nullptr, "Replace text")
                           : FindText(session_.tour(), options, stop);
    } catch (const std::exception& e) {
        session_.ui.ShowMessage(std::string("The following error occurred during the search:\r\n\r\n") + e.what(),
                                MbExclamation, "Search aborted");
        // An exception from the search is shown to the user and reported as an empty result.
        return {};
    }
    if (result.TooManyFinds) session_.ui.ShowMessage(TooManyFindsMessage, MbExclamation, "Find");
    if (replacing && result.FailedReplacements > 0)
        session_.ui.ShowMessage(FailedReplacementsWarning(result.FailedReplacements), MbExclamation, "Warning");
    return result;
}

// Resets the sort state so results appear in the order found. Each row's key is "n", its
// four-digit position and the node key; the third find, for example, gets "n0002" before its key.
void FindReplaceDialog::ShowResults(const SearchResult& result, bool replacing) {
    results_->clear();
    sortColumn_ = -1;
    results_->header()->setSortIndicator(-1, Qt::AscendingOrder);
    results_->setHeaderLabels({QStringLiteral("Place"), QStringLiteral("Part of tour"), QStringLiteral("Type"),
                               replacing ? QStringLiteral("Replacements") : QStringLiteral("Occurrences")});
    const Tour& tour = session_.tour();
    int number = 0;
    for (const TextFind& find : result.Finds) {
        auto* row = new ResultRow(results_);
        row->setText(0, ToQString(find.Place));
        row->setText(1, ToQString(FindPartOfTour(tour, find)));
        row->setText(2, ToQString(TextTypeWord(find.Type)));
        row->setText(3, ToQString(FindCountText(find)));
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        row->setData(0, KeyRole, QStringLiteral("n") + FourDigits(number++) + ToQString(NodeKey(find.Node)));
        if (rowIcon_) row->setIcon(0, rowIcon_(NodeKey(find.Node)));
    }
    status_->setText(ToQString(SearchStatusText(result, replacing)));
    const bool any = !result.Finds.empty();
    // Open needs both finds and an editItem hook.
    open_->setEnabled(any && static_cast<bool>(hooks_.editItem));
    if (any) {
        results_->setCurrentItem(results_->topLevelItem(0));
        results_->setFocus();
    }
}

// Drops the five-character "n" and four-digit prefix added in ShowResults. A null row gives an
// empty key.
std::string FindReplaceDialog::RowKey(const QTreeWidgetItem* row) {
    if (!row) return {};
    return FromQString(row->data(0, KeyRole).toString().mid(5));
}

// After the item's editor returns, the search runs again, because the edit may have changed where
// the text occurs.
void FindReplaceDialog::OpenSelected() {
    const std::string key = RowKey(results_->currentItem());
    if (key.empty() || !hooks_.editItem || searching_) return;
    hooks_.editItem(key);
    SearchAgain();
}

// Reruns lastOptions_ in find mode and keeps the selected position, clamped to the new count. If
// row 5 was selected and only 3 rows come back, row 2 is selected.
void FindReplaceDialog::SearchAgain() {
    // The list shows where the text is now; nothing is replaced again.
    if (!haveSearched_) return;
    const int selected = results_->currentItem() ? results_->indexOfTopLevelItem(results_->currentItem()) : 0;
    SetSearching(true);
    const SearchResult result = RunSearch(lastOptions_, false);
    SetSearching(false);
    ShowResults(result, false);
    if (results_->topLevelItemCount() > 0)
        results_->setCurrentItem(results_->topLevelItem(std::min(selected, results_->topLevelItemCount() - 1)));
}

// Clicking the same column again while it is ascending makes it descending; any other click sorts
// ascending. ShowResults resets sortColumn_ to -1, so the first click after new results always
// sorts ascending.
void FindReplaceDialog::SortBy(int column) {
    if (searching_) return;
    sortOrder_ = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortColumn_ = column;
    results_->sortItems(column, sortOrder_);
    results_->header()->setSortIndicator(column, sortOrder_);
}

// Handles only Return and Enter in the two search boxes. Returning true consumes the key, so
// neither the box nor the default Find button acts on it as well.
bool FindReplaceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
    const bool inFind = watched == seek_[0] || watched == seek_[0]->lineEdit();
    if (!inFind && watched != seek_[1] && watched != seek_[1]->lineEdit()) return QDialog::eventFilter(watched, event);
    // Enter in "Find text:" in replace mode goes on to the replacement;
    // only there, or in find mode, does it start the search.
    const bool empty = seek_[inFind ? 0 : 1]->currentText().isEmpty();
    // In replace mode, Enter in a filled "Find text:" box moves to the replacement. With the box
    // empty, StartSearch runs and reports the missing text.
    if (inFind && !empty && mode_ == ReplaceMode) {
        EnterBox(1);
    } else {
        StartSearch();
    }
    return true;
}

// Disabled parts are skipped so they keep the choice remembered from a tour that had such items.
void FindReplaceDialog::Remember() {
    memory_.FindHistory = findHistory_;
    memory_.ReplaceHistory = replaceHistory_;
    memory_.MatchCase = matchCase_->isChecked();
    memory_.WholeWord = wholeWord_->isChecked();
    for (size_t p = 0; p < parts_.size(); ++p)
        if (parts_[p]->isEnabled()) memory_.Parts[p] = parts_[p]->isChecked();
    for (size_t t = 0; t < types_.size(); ++t) memory_.Types[t] = types_[t]->isChecked();
}

// The flag is read by RunSearch's stop callback at its next poll.
void FindReplaceDialog::reject() {
    // During a search "Close", Escape and the close box stop it.
    if (searching_) {
        stopRequested_ = true;
        return;
    }
    QDialog::reject();
}

// Every way of closing ends here, so the histories and choices are remembered whether the dialog
// closed through Close, Escape or the close box. While a search is running, closing only asks it
// to stop.
void FindReplaceDialog::done(int result) {
    if (searching_) {
        stopRequested_ = true;
        return;
    }
    Remember();
    QDialog::done(result);
}

// Runs the dialog modally against the shared memory. The dialog lives on the stack and is
// destroyed when exec returns.
void ShowFindReplace(Session& session, FindReplaceDialog::Mode mode, EditorHooks hooks,
                     FindReplaceDialog::RowIcon rowIcon, QWidget* owner) {
    FindReplaceDialog dialog(session, RememberedFindReplace(), mode, std::move(hooks), std::move(rowIcon), owner);
    dialog.exec();
}

}  // namespace roamlet
