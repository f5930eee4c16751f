// The file modes of the file list window: the picture or sound files the
// tour uses, viewing and playing them, and changing, renaming and removing
// a file throughout the tour.
#include <QCursor>
#include <QDateTime>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include "app/platform/file_io.h"
#include "app/document/session.h"
#include "app/document/tour_file_commands.h"
#include "model/values.h"
#include "ui/dialogs/item_list_dialog.h"
#include "ui/fields/field_services.h"
#include "ui/fields/picture_preview.h"
#include "ui/main/platform/qt_text.h"

namespace roamlet {

namespace {

// Column order of a file row. FillFiles creates the cells in this order, so FillFileFacts reaches
// the folder, size and date cells by these numbers.
enum FileColumn : int { ColumnName = 0, ColumnUsedFor, ColumnFolder, ColumnSize, ColumnModified };

}  // namespace

// Appends one row for each file that FilesInUse reports for the mode's kind, then fills in its
// facts. Returns true when the model holds at least one row afterwards.
bool ItemListDialog::FillFiles() {
    for (const FileInUse& file : FilesInUse(session_.tour(), Kind())) {
        QList<QStandardItem*> items;
        items << new QStandardItem(ToQString(FileNameOf(file.Reference)));
        items << new QStandardItem(ToQString(file.UsedFor()));
        items << new QStandardItem(ToQString(FolderOf(file.Reference)));
        // The size and date cells start empty; FillFileFacts fills them once the row is appended.
        items << new QStandardItem << new QStandardItem;
        // Only the name cell in column 0 stays editable.
        for (int c = 1; c < items.size(); ++c) items[c]->setEditable(false);
        // The key is the reference in lower case, the form ChangeSelectedFile gives RowOfKey. The
        // reference as written is kept separately for the file commands.
        items[0]->setData(ToQString(ToLower(file.Reference)), KeyRole);
        items[0]->setData(ToQString(file.Reference), ReferenceRole);
        model_->appendRow(items);
        // The new row is the last one, hence rowCount() - 1.
        FillFileFacts(model_->rowCount() - 1);
    }
    return model_->rowCount() > 0;
}

// Reads the file's facts using the tour's path and the reference, then rewrites the folder, size
// and date cells and the row's icons. A row with no key item is left alone.
void ItemListDialog::FillFileFacts(int row) {
    QStandardItem* item = KeyItem(row);
    if (!item) return;
    const std::string reference = FromQString(item->data(ReferenceRole).toString());
    const FileFacts facts = FileFactsOf(session_.tour().TourPath, reference);
    // Files that are not local keep "Unknown" in both the size and date columns.
    QString size = QStringLiteral("Unknown");
    QString modified = QStringLiteral("Unknown");
    if (facts.Local) {
        size = ToQString(FileSizeText(facts.Bytes));
        // The modified time is taken as seconds since the epoch and shown as the locale's short
        // date and time, joined by a space.
        const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(facts.Modified));
        const QLocale locale;
        modified = locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                   locale.toString(when.time(), QLocale::ShortFormat);
    }
    model_->item(row, ColumnFolder)->setText(ToQString(FolderOf(reference)));
    model_->item(row, ColumnSize)->setText(size);
    model_->item(row, ColumnModified)->setText(modified);
    // A local file uses the mode letter as its icon key; a remote one uses the "'webfile" key.
    SetRowIcons(row, facts.Local ? std::string(1, mode_) : std::string("'webfile"));
}

// Empty when no row is selected or the row has no key item; every caller treats empty as nothing
// to do.
std::string ItemListDialog::SelectedReference() const {
    const QStandardItem* item = KeyItem(selectedRow());
    return item ? FromQString(item->data(ReferenceRole).toString()) : std::string();
}

void ItemListDialog::ChangeSelectedFile() {
    const std::string reference = SelectedReference();
    if (reference.empty()) return;
    // ChangeFile returns the new reference, or empty when nothing changed. The new row is then
    // found by its lowered key and selected.
    const std::string changed = ChangeFile(session_, Kind(), reference);
    if (!changed.empty()) SelectRow(RowOfKey(ToLower(changed)));
}

void ItemListDialog::RemoveSelectedFile() {
    const std::string reference = SelectedReference();
    if (!reference.empty()) RemoveFileFromTour(session_, Kind(), reference);
}

void ItemListDialog::ViewOrPlaySelectedFile() {
    const std::string reference = SelectedReference();
    if (reference.empty()) return;
    const std::string path = ReferenceOnDisk(session_, reference);
    // An empty result from FileExists marks the file as remote or missing.
    const bool local = !FileExists(path).empty();
    if (mode_ == ListSounds) {
        if (!local) {
            session_.ui.ShowMessage("This file is stored remotely, or cannot be found.", MbExclamation, "Play Sound");
            return;
        }
        // Uses the shared player of the field services when there is one; otherwise it creates
        // this window's own player on first use and reuses it.
        SoundPlayer* player = services_.sound;
        if (!player) {
            if (!ownPlayer_) ownPlayer_ = std::make_unique<SoundPlayer>(session_.ui, window_.openUrl);
            player = ownPlayer_.get();
        }
        PlaySoundFile(*player, path);
        return;
    }
    if (!local) {
        // A remote picture is opened as an address instead of in the picture view.
        OpenAddress(session_, reference, 1, window_.openUrl);
        return;
    }
    ShowPictureView(true);
}

void ItemListDialog::ShowPictureView(bool show) {
    // Records which page is showing; Ok reads this to return from the picture view to the list.
    showingPicture_ = show;
    listPage_->setVisible(!show);
    picturePage_->setVisible(show);
    if (show) {
        const std::string reference = SelectedReference();
        picture_->setToolTip(ToQString(reference));
        // If the preview cannot show the reference, this recursive call goes back to the list.
        // That call already runs UpdateStatus, so this one returns straight away.
        if (!picture_->Show(reference)) return ShowPictureView(false);
        ok_->setFocus();
    } else {
        (view_ == 3 ? static_cast<QWidget*>(details_) : static_cast<QWidget*>(icons_))->setFocus();
    }
    UpdateStatus();
}

void ItemListDialog::RefreshFiles() {
    // The busy notice covers the loop, since each row reads the disk.
    session_.ui.SetBusy(Busy, "Reading file information...");
    for (int row = 0; row < rowCount(); ++row) FillFileFacts(row);
    session_.ui.SetBusy(NotBusy);
    UpdateStatus();
}

void ItemListDialog::ShowFileMenu(int row) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("FilePopUp"));
    // Each entry runs a button command through a member pointer, so the menu acts exactly as the
    // buttons do.
    auto entry = [&](const char* name, const QString& caption, void (ItemListDialog::*command)(), bool enabled) {
        QAction* a = menu.addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return a;
    };
    // Row -1 means the click was not on a row; then only Refresh is enabled.
    const bool any = row >= 0;
    entry("mnuFileChange", QStringLiteral("&Change file..."), &ItemListDialog::AddOrChange, any);
    entry("mnuFileRemove", QStringLiteral("&Remove from tour"), &ItemListDialog::Remove, any);
    // This entry borrows the Modify button's caption and is the menu's default action.
    QAction* edit = entry("mnuFileEdit", modify_->text(), &ItemListDialog::Modify, any);
    menu.setDefaultAction(edit);
    menu.addSeparator();
    entry("mnuFileRefresh", QStringLiteral("Re&fresh"), &ItemListDialog::ImportOrRefresh, true);
    // When runPopUp is set, it chooses an action without showing the menu; otherwise exec blocks
    // at the cursor position.
    if (runPopUp)
        runPopUp(menu);
    else
        menu.exec(QCursor::pos());
}

}  // namespace roamlet
