// What the property panel does with the user's typing, choices and clicks.
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/document/item_commands.h"
#include "app/rules/panel_commit.h"
#include "app/document/session.h"
#include "model/item_keys.h"
#include "model/values.h"
#include "ui/fields/picture_preview.h"
#include "ui/main/map_geometry.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/property_panel_widget.h"

namespace roamlet {

namespace {

// Both the platform's standard Undo and Redo sequences and the Ctrl+Y and Ctrl+Shift+Z spellings
// count, so either habit is recognised on every platform.
bool IsUndoOrRedo(const QKeyEvent& key) {
    const QKeyCombination pressed = key.keyCombination();
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           pressed == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

}  // namespace

// Box 4 is the large multi-line text; boxes 0 to 3 are the single-line edits.
QString PanelWidget::BoxText(int box) const { return box == 4 ? large_->toPlainText() : edits_[box]->text(); }

// Afterwards the box and its tag agree, so it has no pending edit; the large text is only replaced
// when it differs, which keeps its cursor where it was when nothing changed.
void PanelWidget::SetBoxText(int box, const QString& text) {
    if (box == 4) {
        if (large_->toPlainText() != text) large_->setPlainText(text);
    } else {
        edits_[box]->setText(text);
        edits_[box]->setCursorPosition(0);   // the beginning of a long text shows
    }
    textTags_[box] = text;
}

// A pending edit is any difference from what the box was last filled with or stored, so typing the
// old text back clears it.
bool PanelWidget::HasPendingEdit(int box) const { return BoxText(box) != textTags_[box]; }

bool PanelWidget::BoxVisible(int box) const {
    return box == 4 ? layout_.LargeText : edits_[box]->isVisibleTo(this);
}

// Boxes are tried in order 0 to 4 and the loop stops at the first failure, whose box Validate has
// already focused; hidden boxes are skipped even when their text differs.
bool PanelWidget::CommitPendingEdits() {
    for (int box = 0; box < 5; ++box)
        if (BoxVisible(box) && HasPendingEdit(box) && !Validate(box)) return false;
    return true;
}

// validating_ stops re-entry while a commit runs (a FocusOut arriving meanwhile calls Validate
// again), and updating_ skips the calls made while Fill writes the boxes.
bool PanelWidget::Validate(int box) {
    if (validating_ || updating_ || !BoxVisible(box) || !HasPendingEdit(box)) return true;
    validating_ = true;
    std::string text = FromQString(BoxText(box));
    // List 1's choice goes to the commit only while that list is shown; otherwise 0 is passed.
    int linkType = lists_[1]->isVisibleTo(this) ? lists_[1]->currentIndex() : 0;
    PanelCommitHooks hooks;
    // The hooks let the commit rules snap map points with the tour's settings and rename through
    // the window without touching the panel's controls.
    hooks.Snap = [this](MapPercent point) { return SnapPoint(window_.tour().Settings, point); };
    hooks.Rename = [this](const TourNode& node, std::string& name) {
        return window_.RenameItem(NodeKey(node), name, RenameApply);
    };
    // A copy, because the commit can change the key the panel shows (a rename, for one), and the
    // check below must compare against the key the edit was made for.
    const std::string key = key_;
    const std::optional<TourNode> node = NodeOfKey(key);
    const bool stored = node && CommitPanelText(window_.session(), *node, box, text, linkType, hooks);
    // Cleared before the focus moves, so later FocusOut events validate again.
    validating_ = false;
    QWidget* field = box == 4 ? static_cast<QWidget*>(large_) : edits_[box];
    if (!stored) {
        field->setFocus();
        return false;
    }
    // The panel now shows another item: its boxes belong to that item and are neither retagged nor
    // refilled here.
    if (key != key_) return true;
    // The box shows what was stored (tidied, clamped), from the tour.
    textTags_[box] = BoxText(box);
    // The box was just retagged, so it is no longer pending and Fill(false) replaces its text with
    // the stored value along with the rest.
    Fill(false);
    return true;
}

// A choice equal to the tag is ignored, which also drops the signal when the list is set back; a
// refused choice is restored under updating_ so that restoring does not run this again.
void PanelWidget::ListChosen(int list, int index) {
    if (updating_ || index == listTags_[list]) return;
    const std::string address = edits_[2]->isVisibleTo(this) ? FromQString(edits_[2]->text()) : std::string();
    const std::optional<TourNode> node = NodeOfKey(key_);
    if (!node || !CommitPanelList(window_.session(), *node, list, index, address)) {
        updating_ = true;
        lists_[list]->setCurrentIndex(listTags_[list]);
        updating_ = false;
        return;
    }
    listTags_[list] = index;
    Fill(false);
}

// A refused click is undone by refilling the controls from the tour; an accepted one leaves the
// box as clicked.
void PanelWidget::CheckClicked(int box, bool on) {
    if (updating_) return;
    const std::optional<TourNode> node = NodeOfKey(key_);
    if (!node || !CommitPanelCheck(window_.session(), *node, box, on)) Fill(false);
}

// The button's caption picks the action: "Select map..." edits the map of the level list's current
// level, for example level 2 gives NodeKey({Map, 0, 2}), whatever key the panel shows.
void PanelWidget::RunButton() {
    if (layout_.Button.empty()) return;
    if (layout_.Button == "Tour information...") {
        window_.ShowTourInformation();
    } else if (layout_.Button == "Select map...") {
        window_.EditItem(NodeKey({NodeKind::Map, 0, window_.CurrentLevel()}));
    } else {
        window_.EditItem(key_);
    }
}

void PanelWidget::ShowBoxStatus(int box) {
    // Nothing is followed while the session reports a busy state.
    if (window_.session().ui.BusyState() != 0) return;
    // Once the panel shows another item, the box is no longer the one meant.
    window_.FollowInStatusPanel(
        [this, box, key = key_] { return key == key_ ? BoxStatus(box) : window_.DefaultStatus(); });
}

// For a tooltip "Title" and 22 characters this gives "Title: 22 characters long", and "Title:
// empty" for none; the length counts QString characters, and a colon already ending the tooltip is
// not doubled.
std::string PanelWidget::BoxStatus(int box) const {
    const QWidget* field = box == 4 ? static_cast<QWidget*>(large_) : edits_[box];
    std::string text = FromQString(field->toolTip());
    if (text.empty() || text.back() != ':') text += ':';
    const int length = static_cast<int>(BoxText(box).size());
    text += length == 0 ? " empty" : " " + FormatCount(length, "# character{s}") + " long";
    return text;
}

// The large text's viewport maps to box 4 as well, since mouse and context events reach the
// viewport; any other widget gives -1.
int PanelWidget::BoxOf(QObject* object) const {
    for (int i = 0; i < 4; ++i)
        if (object == edits_[i]) return i;
    if (object == large_ || object == large_->viewport()) return 4;
    return -1;
}

// A right click on the panel's background opens the selected item's menu, with hiding offered.
void PanelWidget::contextMenuEvent(QContextMenuEvent* event) {
    window_.ShowItemMenu(window_.SelectedKey(), true);
    event->accept();
}

bool PanelWidget::eventFilter(QObject* watched, QEvent* event) {
    const int box = BoxOf(watched);
    switch (event->type()) {
        case QEvent::ContextMenu:
            window_.ShowItemMenu(window_.SelectedKey(), true);
            return true;
        case QEvent::FocusOut:
            if (box >= 0) Validate(box);
            break;
        // Consuming the override keeps the box from claiming the key, so the window's shortcut
        // gets it.
        case QEvent::ShortcutOverride:
            // Undo and Redo take back what was typed in the box; with
            // nothing typed they are the tour's, as everywhere else.
            if (box >= 0 && IsUndoOrRedo(*static_cast<QKeyEvent*>(event)) && !HasPendingEdit(box)) return true;
            break;
        case QEvent::KeyPress: {
            if (box < 0) break;
            const int pressed = static_cast<QKeyEvent*>(event)->key();
            // Escape drops the pending edit without storing it and hands the focus back to the
            // tree.
            if (pressed == Qt::Key_Escape) {
                SetBoxText(box, textTags_[box]);
                window_.FocusTree();
                return true;
            }
            // Only the single-line boxes commit on Return; in the large text it stays a line
            // break.
            if (box < 4 && (pressed == Qt::Key_Return || pressed == Qt::Key_Enter)) {
                Validate(box);
                return true;
            }
            break;
        }
        case QEvent::Enter:
            if (box >= 0) {
                ShowBoxStatus(box);
            } else if (watched == sample_ && describe_) {
                // The font sample is described as the appearance part with index 3, through the
                // describer the owner set.
                window_.SetPanelText(describe_(NodeKey({NodeKind::AppearancePart, 3})));
            } else if (watched == picture_) {
                window_.SetPanelText(FromQString(picture_->toolTip()));
            } else {
                window_.SetPanelText(window_.DefaultStatus());
            }
            break;
        case QEvent::MouseButtonPress:
            // A click on a row's label focuses that row's text box, or its list when no box is
            // shown.
            for (int i = 0; i < 4; ++i) {
                if (watched != labels_[i]) continue;
                if (edits_[i]->isVisibleTo(this)) edits_[i]->setFocus();
                else if (lists_[i]->isVisibleTo(this)) lists_[i]->setFocus();
            }
            break;
        case QEvent::MouseButtonDblClick:
            // A double click on the heading, the font sample, the picture or the info label acts
            // as the button, except on the info label while the large text is shown.
            if (watched == title_ || watched == sample_ || watched == picture_ || watched == pictureFrame_ ||
                (watched == info_ && !layout_.LargeText)) {
                RunButton();
                return true;
            }
            break;
        default: break;
    }
    // Events not consumed above go on to the frame's own handling.
    return QFrame::eventFilter(watched, event);
}

}  // namespace roamlet
