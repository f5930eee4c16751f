// The navigation check window.
#include "ui/dialogs/navigation_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <array>

#include "app/document/session.h"
#include "model/item_keys.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Each finding row stores its editor key under this role. Group rows store none, so RowKey returns
// "" for them, and that empty key is how the dialog tells a group from a finding.
constexpr int KeyRole = Qt::UserRole;

// The groups of the list; both kinds of level problem share the last.
constexpr int GroupCount = 4;
// These captions are indexed by the group number that GroupOf returns, and their order here is the
// order of the top-level rows.
const char* const GroupCaptions[GroupCount] = {"Dead ends", "One-way connections", "Unreachable locations",
                                               "Levels without a way in or out"};

// Maps a problem to a group index from 0 to 3. NoWayIn and NoWayOut fall through to the final
// return, as does any value the switch does not name.
int GroupOf(NavigationProblem problem) {
    switch (problem) {
        case NavigationProblem::DeadEnd: return 0;
        case NavigationProblem::OneWay: return 1;
        case NavigationProblem::Unreachable: return 2;
        case NavigationProblem::NoWayIn:
        case NavigationProblem::NoWayOut: break;
    }
    return 3;
}

// Carriage returns are removed, so a "\r\n" line ending in a finding's text leaves only its "\n".
QString Shown(const std::string& text) { return ToQString(text).remove(QLatin1Char('\r')); }

}  // namespace

// Builds the controls and wires them, then runs the check once before sizing, so that sizeHint
// already reflects the filled list.
NavigationDialog::NavigationDialog(Session& session, EditorHooks hooks, QWidget* parent)
    : QDialog(parent), session_(session), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("frmNavigation"));
    setWindowTitle(QStringLiteral("Check navigation"));
    setModal(true);
    setSizeGripEnabled(true);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblSummary"));
    summary_->setWordWrap(true);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("tvwFindings"));
    list_->setAccessibleName(QStringLiteral("Findings"));
    list_->setHeaderHidden(true);
    list_->setColumnCount(1);
    list_->setUniformRowHeights(true);
    // Long sentences scroll sideways rather than being cut short.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    edit_ = new QPushButton(QStringLiteral("&Edit..."), this);
    edit_->setObjectName(QStringLiteral("cmdEdit"));
    edit_->setAutoDefault(false);
    check_ = new QPushButton(QStringLiteral("Check &again"), this);
    check_->setObjectName(QStringLiteral("cmdCheck"));
    check_->setAutoDefault(false);
    help_ = new QPushButton(QStringLiteral("&Help"), this);
    help_->setObjectName(QStringLiteral("cmdHelp"));
    help_->setAutoDefault(false);
    // The Help button is hidden without a help hook. The F1 shortcut below is still created, but
    // showHelp does nothing in that case.
    help_->setVisible(static_cast<bool>(hooks_.help));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("cmdClose"));
    // Close is the default button, so a plain Enter anywhere but the list closes the dialog.
    close_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(edit_);
    buttons->addWidget(check_);
    buttons->addStretch(1);
    buttons->addWidget(help_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    setTabOrder(list_, edit_);
    setTabOrder(edit_, check_);
    setTabOrder(check_, help_);
    setTabOrder(help_, close_);

    // A double click on a finding opens its editor; so does Enter (see
    // eventFilter), which otherwise would press "Close".
    list_->installEventFilter(this);
    // Activating a group row gives an empty key and opens nothing. Expanding and collapsing groups
    // is left to the tree.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* row) {
        if (!RowKey(row).empty()) EditSelected();
    });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { SelectionChanged(); });
    connect(edit_, &QPushButton::clicked, this, [this] { EditSelected(); });
    connect(check_, &QPushButton::clicked, this, [this] { CheckAgain(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto showHelp = [this] {
        if (hooks_.help) hooks_.help("navigation_check");
    };
    connect(help_, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, showHelp);

    // CheckAgain fills the list and sets the Edit button's state. The resize comes after it so the
    // window fits the findings, and expandedTo keeps it at least 680 by 400.
    CheckAgain();
    setMinimumSize(420, 260);
    resize(sizeHint().expandedTo(QSize(680, 400)));
}

// Every Return or Enter on the list is consumed. A finding opens its editor, a group row toggles
// open or shut, and with no current row the key is simply swallowed, so it never reaches the Close
// button.
bool NavigationDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
    QTreeWidgetItem* row = list_->currentItem();
    if (!RowKey(row).empty()) {
        EditSelected();
    } else if (row) {
        row->setExpanded(!row->isExpanded());
    }
    return true;
}

// For example, an entry with Location 5 gives the key of {Location, 2, 5}. An entry with Location
// 0 uses its own Node unchanged, for instance a level.
std::string NavigationDialog::EditKey(const NavigationEntry& entry) {
    // A location's findings are about its scenes' buttons: its Scenes tab.
    return NodeKey(entry.Location > 0 ? TourNode{NodeKind::Location, 2, entry.Location} : entry.Node);
}

// A null row, or a group row with no KeyRole data, gives an empty string.
std::string NavigationDialog::RowKey(const QTreeWidgetItem* row) {
    return row ? FromQString(row->data(0, KeyRole).toString()) : std::string();
}

void NavigationDialog::CheckAgain() {
    // The key is read before Fill because Fill clears the list and selects the first finding.
    const std::string selected = RowKey(list_->currentItem());
    Fill(CheckNavigation(session_.tour()));
    // Keep to the finding that was selected while it is still there.
    for (QTreeWidgetItemIterator it(list_); *it; ++it) {
        if (!selected.empty() && RowKey(*it) == selected) {
            list_->setCurrentItem(*it);
            break;
        }
    }
    SelectionChanged();
}

void NavigationDialog::Fill(const std::vector<NavigationEntry>& entries) {
    list_->clear();
    // A group row is created only when its first entry arrives. The counts feed the captions
    // written after the loop.
    std::array<QTreeWidgetItem*, GroupCount> groups{};
    std::array<int, GroupCount> counts{};
    for (const NavigationEntry& entry : entries) {
        const auto g = static_cast<size_t>(GroupOf(entry.Problem));
        ++counts[g];
        if (!groups[g]) {
            // Groups keep their order whichever comes first.
            int index = 0;
            // The new group goes after the lower-numbered groups that already exist. For example,
            // with groups 1 and 3 present, a first group-2 entry gets index 1 and lands between
            // them.
            for (size_t k = 0; k < g; ++k) index += groups[k] ? 1 : 0;
            groups[g] = new QTreeWidgetItem;
            list_->insertTopLevelItem(index, groups[g]);
            QFont bold = groups[g]->font(0);
            bold.setBold(true);
            groups[g]->setFont(0, bold);
        }
        auto* row = new QTreeWidgetItem(groups[g]);
        row->setText(0, Shown(entry.Text));
        row->setToolTip(0, row->text(0));
        row->setData(0, KeyRole, ToQString(EditKey(entry)));
    }
    // Captions are written once all rows are counted, giving for example "Dead ends (3)".
    for (size_t g = 0; g < groups.size(); ++g)
        if (groups[g]) groups[g]->setText(0, QStringLiteral("%1 (%2)").arg(QLatin1String(GroupCaptions[g])).arg(counts[g]));
    list_->expandAll();

    const bool none = entries.empty();
    // With no findings the list is hidden, and the summary text depends on whether the tour's
    // NavigationType setting is 0.
    list_->setVisible(!none);
    if (none) {
        summary_->setText(session_.tour().Settings.NavigationType == 0
                              ? QStringLiteral("The scenes of this tour have no navigation buttons, so there is "
                                               "nothing to check.")
                              : QStringLiteral("No navigation problems were found."));
    } else {
        summary_->setText(entries.size() == 1
                              ? QStringLiteral("1 navigation problem was found. Double-click it to edit the "
                                               "location concerned.")
                              : QStringLiteral("%1 navigation problems were found. Double-click one to edit the "
                                               "location concerned.")
                                    .arg(entries.size()));
        // When entries exist, the first group always has a child, so its first finding becomes
        // current. The group itself is only a fallback.
        QTreeWidgetItem* first = list_->topLevelItem(0);
        list_->setCurrentItem(first->childCount() > 0 ? first->child(0) : first);
    }
}

void NavigationDialog::SelectionChanged() {
    // Edit is enabled only when an editItem hook exists and a finding, not a group, is current.
    edit_->setEnabled(static_cast<bool>(hooks_.editItem) && !RowKey(list_->currentItem()).empty());
}

void NavigationDialog::EditSelected() {
    const std::string key = RowKey(list_->currentItem());
    // Group rows and a missing hook make this a no-op. After the editor returns, the list is
    // rebuilt with the selection kept where possible.
    if (key.empty() || !hooks_.editItem) return;
    hooks_.editItem(key);
    // The editor may have mended it.
    CheckAgain();
}

void ShowNavigationCheck(Session& session, EditorHooks hooks, QWidget* owner) {
    // The dialog lives on the stack, and exec blocks until Close or Escape.
    NavigationDialog dialog(session, std::move(hooks), owner);
    dialog.exec();
}

}  // namespace roamlet
