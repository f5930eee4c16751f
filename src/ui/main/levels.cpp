// The level list, the Level menu and moving and adding levels.
#include <QComboBox>

#include "app/document/item_commands.h"
#include "model/editing.h"
#include "model/item_keys.h"
#include "ui/main/main_window.h"

namespace roamlet {

// Turns the list's zero-based index into a level number. It gives 0 when nothing is chosen (-1) or
// when the index is at or beyond LevelCount.
int MainWindow::CurrentLevel() const {
    const int index = levelList_->currentIndex();
    return index >= 0 && index < tour().LevelCount() ? index + 1 : 0;
}

void MainWindow::SetLevelListIndex(int index) {
    // The previous flag value is restored rather than cleared, so a call made while the flag is
    // already raised keeps it raised.
    const bool was = updatingControls_;
    updatingControls_ = true;
    levelList_->setCurrentIndex(index);
    updatingControls_ = was;
}

void MainWindow::LevelChosen(int index) {
    // A cleared list reports index -1, which selects nothing.
    if (updatingControls_ || index < 0) return;
    SelectItem(NodeKey({NodeKind::Level, 0, index + 1}), true);
}

void MainWindow::AddLevel(int position) {
    // position is the one-based number the new level is to take; AddItem receives it by reference.
    int number = position;
    AddItem(*session_, TourNode{NodeKind::Level}, "", AddInteractive, number);
}

void MainWindow::MoveLevel(int from, int to) {
    const int count = tour().LevelCount();
    // Out-of-range positions, or moving a level onto itself, do nothing.
    if (from < 1 || from > count || to < 1 || to > count || from == to) return;
    // The window follows the move from the document's notice.
    roamlet::MoveLevel(*session_, from, to);
}

void MainWindow::UpdateLevelMenu() {
    const int n = CurrentLevel();
    const int k = tour().LevelCount();
    // Moving and removing need at least two levels; the direction entries depend on where the
    // current level stands.
    action(QStringLiteral("mnuLevelMove"))->setEnabled(k > 1);
    action(QStringLiteral("mnuLevelMoveUp"))->setEnabled(n > 1);
    action(QStringLiteral("mnuLevelMoveTop"))->setEnabled(n > 1);
    action(QStringLiteral("mnuLevelMoveDown"))->setEnabled(n < k);
    action(QStringLiteral("mnuLevelMoveBottom"))->setEnabled(n < k);
    action(QStringLiteral("mnuLevelRemove"))->setEnabled(k > 1);
}

}  // namespace roamlet
