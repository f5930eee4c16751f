/*
 * Manages the list of one kind of tour item, chosen by the mode character, or of the picture or
 * sound files the tour uses. One item model feeds two views: a tree for the details view and a
 * list view for the three icon views. The two views share one selection model, so the selection is
 * the same whichever view is shown. As a document observer, the dialog refills the model on every
 * tour change. The filling_ flag stops the model's own signals from starting renames or status
 * updates while rows are being rebuilt, sorted or re-decorated. A picture page can replace the
 * list page. Run loads the rows first and shows the dialog modally only if there is something to
 * list.
 */
#include "ui/dialogs/item_list_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/document/item_commands.h"
#include "app/document/session.h"
#include "app/document/tour_file_commands.h"
#include "model/item_keys.h"
#include "model/values.h"
#include "ui/dialogs/bookmarks_import_dialog.h"
#include "ui/dialogs/missing_files_dialog.h"
#include "ui/fields/field_buttons.h"
#include "ui/fields/picture_field.h"
#include "ui/fields/picture_preview.h"
#include "ui/main/platform/label_edit_delegate.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/platform/units.h"

namespace roamlet {

namespace {

// Indexed by view number, in the same order SetView uses: 0 large icons, 1 small icons, 2 list, 3
// details.
const char* const ViewTips[4] = {"View large icons", "View small icons", "View list", "View details"};

// Only the first byte is raised, so "picture" becomes "Picture". An empty text is returned
// unchanged.
std::string FirstUpper(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Turning off auto-default stops a focused button from becoming the one Enter presses. Enter
    // in the lists is handled by eventFilter instead.
    button->setAutoDefault(false);
    return button;
}

// A small square picture for a view button: rows of blocks as each view
// arranges its entries.
QIcon ViewPicture(int view) {
    // A 16 by 16 transparent square, with the blocks drawn in the palette's window-text colour so
    // they follow the theme.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QApplication::palette().color(QPalette::WindowText));
    switch (view) {
        // Large icons: four 6-pixel blocks in two rows of two.
        case 0:
            for (int x : {1, 9})
                for (int y : {1, 9}) painter.drawRect(x, y, 6, 6);
            break;
        // Small icons: two columns of three rows, each a dot and a short bar.
        case 1:
            for (int x : {1, 9})
                for (int y : {2, 7, 12}) {
                    painter.drawRect(x, y, 2, 2);
                    painter.drawRect(x + 3, y, 3, 2);
                }
            break;
        // List: three rows, each a dot and two bars.
        case 2:
            for (int y : {2, 7, 12}) {
                painter.drawRect(1, y, 2, 2);
                painter.drawRect(4, y, 4, 2);
                painter.drawRect(10, y, 5, 2);
            }
            break;
        // Details, and any other number: three rows, each a dot and one long bar.
        default:
            for (int y : {2, 7, 12}) {
                painter.drawRect(1, y, 2, 2);
                painter.drawRect(4, y, 11, 2);
            }
            break;
    }
    return QIcon(pixmap);
}

}  // namespace

ItemListDialog::ItemListDialog(Session& session, FieldServices& services, char mode, EditorHooks hooks,
                               ItemListWindow window, QWidget* parent)
    : QDialog(parent), session_(session), services_(services), mode_(mode), hooks_(std::move(hooks)),
      window_(std::move(window)) {
    setObjectName(QStringLiteral("frmList"));
    setWindowTitle(QStringLiteral("Items"));
    setSizeGripEnabled(true);
    // The controls must exist before SetUpMode sets their texts and picks the view.
    CreateControls();
    SetUpMode();
    // Registered last, once the dialog can handle a notice. The destructor removes it again so no
    // notice reaches a destroyed dialog.
    session_.document.AddObserver(*this);
}

ItemListDialog::~ItemListDialog() { session_.document.RemoveObserver(*this); }

void ItemListDialog::CreateControls() {
    model_ = new QStandardItemModel(this);
    // The columns, their titles and their widths depend on the mode.
    const std::vector<ListColumn> columns = ListColumns(mode_);
    QStringList titles;
    for (const ListColumn& column : columns) titles << ToQString(column.Title);
    model_->setHorizontalHeaderLabels(titles);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(9, 9, 9, 0);
    layout->addLayout(body, 1);

    // The list page: icon, introduction, the list and the row buttons.
    listPage_ = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listPage_);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    iconLabel_ = new QLabel(listPage_);
    intro_ = new QLabel(listPage_);
    intro_->setObjectName(QStringLiteral("lblIntro"));
    intro_->setWordWrap(true);
    top->addWidget(iconLabel_, 0, Qt::AlignTop);
    top->addWidget(intro_, 1);
    listLayout->addLayout(top);

    details_ = new QTreeView(listPage_);
    details_->setObjectName(QStringLiteral("lsvItems"));
    details_->setAccessibleName(QStringLiteral("Items"));
    details_->setModel(model_);
    details_->setRootIsDecorated(false);
    details_->setUniformRowHeights(true);
    details_->setSelectionBehavior(QAbstractItemView::SelectRows);
    details_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the first cell of a row is made editable (see AddItemRow), so these triggers rename the
    // item and nothing else.
    details_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    details_->setItemDelegate(new LabelEditDelegate(details_));
    details_->setMouseTracking(true);
    details_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The sort arrow stays hidden until the first header click sorts the rows.
    details_->header()->setSectionsClickable(true);
    details_->header()->setSortIndicatorShown(false);
    // Widths are given in twips. At 96 dpi, 1440 twips (one inch) become 96 pixels.
    const double dpi = LogicalDpi(this);
    for (size_t c = 0; c < columns.size(); ++c)
        details_->setColumnWidth(static_cast<int>(c), TwipsToPixelsRounded(columns[c].WidthTwips, dpi));
    icons_ = new QListView(listPage_);
    icons_->setObjectName(QStringLiteral("lsvItemsIcons"));
    icons_->setAccessibleName(QStringLiteral("Items"));
    icons_->setModel(model_);
    // The icon view uses the details view's selection model, so selectedRow and SelectRow work
    // through details_ whichever view is showing.
    icons_->setSelectionModel(details_->selectionModel());
    icons_->setSelectionMode(QAbstractItemView::SingleSelection);
    icons_->setEditTriggers(details_->editTriggers());
    icons_->setItemDelegate(new LabelEditDelegate(icons_));
    icons_->setMouseTracking(true);
    icons_->setContextMenuPolicy(Qt::CustomContextMenu);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setWrapping(true);
    // SetUpMode's SetView(3) starts the dialog in the details view.
    icons_->hide();
    listLayout->addWidget(details_, 1);
    listLayout->addWidget(icons_, 1);

    auto* rowButtons = new QHBoxLayout;
    add_ = MakeButton(listPage_, "cmdAdd", "Add...");
    remove_ = MakeButton(listPage_, "cmdRemove", "Remove");
    modify_ = MakeButton(listPage_, "cmdModify", "Modify...");
    for (QPushButton* b : {add_, remove_, modify_}) rowButtons->addWidget(b);
    rowButtons->addSpacing(12);
    for (int v = 0; v < 4; ++v) {
        auto* button = new QToolButton(listPage_);
        button->setObjectName(QStringLiteral("cmdView%1").arg(v));
        button->setIcon(ViewPicture(v));
        button->setToolTip(QString::fromLatin1(ViewTips[v]));
        button->setAccessibleName(button->toolTip());
        button->setCheckable(true);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, v] { SetView(v); });
        viewButtons_[v] = button;
        rowButtons->addWidget(button);
    }
    rowButtons->addStretch(1);
    missing_ = MakeButton(listPage_, "cmdMissing", "Find missing files...");
    missing_->setToolTip(QStringLiteral("Look for the files that cannot be found in a folder you choose."));
    rowButtons->addWidget(missing_);
    // The caption is left empty here and set by SetUpMode for the mode.
    import_ = MakeButton(listPage_, "cmdImport", "");
    rowButtons->addWidget(import_);
    listLayout->addLayout(rowButtons);

    // The picture page: the picture and its three buttons.
    picturePage_ = new QWidget(this);
    auto* pictureLayout = new QVBoxLayout(picturePage_);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    picture_ = new PicturePreview(session_, picturePage_);
    picture_->setObjectName(QStringLiteral("imgPicture"));
    pictureLayout->addWidget(picture_, 1);
    auto* pictureButtons = new QHBoxLayout;
    const char* const keys[] = {"Copy", "Info", "Print"};
    const char* const tips[] = {"Copy picture to clipboard", "Picture information", "Print picture"};
    // The three buttons pass 2, 3 and 4 to PictureFileCommand for Copy, Info and Print, acting on
    // the selected row's reference.
    for (int i = 0; i < 3; ++i) {
        pictureButtons_[i] = MakeFieldButton(picturePage_, QString::fromLatin1(keys[i]), QString::fromLatin1(tips[i]));
        connect(pictureButtons_[i], &QToolButton::clicked, this,
                [this, i] { PictureFileCommand(services_, this, SelectedReference(), i + 2); });
        pictureButtons->addWidget(pictureButtons_[i]);
    }
    pictureButtons->addStretch(1);
    pictureLayout->addLayout(pictureButtons);
    picturePage_->hide();

    // OK and Preview at the top right.
    auto* middle = new QHBoxLayout;
    middle->addWidget(listPage_, 1);
    middle->addWidget(picturePage_, 1);
    auto* side = new QVBoxLayout;
    ok_ = MakeButton(this, "cmdOK", "OK");
    // OK is not the default button, so Enter in a list reaches eventFilter's Modify rather than
    // closing the dialog.
    ok_->setDefault(false);
    preview_ = MakeButton(this, "cmdPreview", "Preview");
    side->addWidget(ok_);
    side->addWidget(preview_);
    side->addStretch(1);
    middle->addLayout(side);
    body->addLayout(middle, 1);

    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("sbrStatus"));
    status_->setSizeGripEnabled(false);
    layout->addWidget(status_);

    // At 96 dpi, 7000 by 3200 twips is about 467 by 213 pixels.
    setMinimumSize(TwipsToPixelsRounded(7000, dpi), TwipsToPixelsRounded(3200, dpi));

    connect(add_, &QPushButton::clicked, this, [this] { AddOrChange(); });
    connect(remove_, &QPushButton::clicked, this, [this] { Remove(); });
    connect(modify_, &QPushButton::clicked, this, [this] { Modify(); });
    connect(preview_, &QPushButton::clicked, this, [this] { Preview(); });
    connect(import_, &QPushButton::clicked, this, [this] { ImportOrRefresh(); });
    // After the missing-files dialog, the file list is refreshed to show any files it found.
    connect(missing_, &QPushButton::clicked, this, [this] {
        MissingFilesDialog::Run(session_, this);
        RefreshFiles();
    });
    connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
    connect(details_->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    // While a fill is running, current-row changes are ignored. Fill updates the status once when
    // it has finished.
    connect(details_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!filling_) UpdateStatus();
    });
    // Column 0 holds the name, the only editable cell. The filling_ guard skips the itemChanged
    // signals that come from building rows or changing icons.
    connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (filling_ || item->column() != 0) return;
        // The rename refills the list, so it waits until the edit has ended.
        const int row = item->row();
        const std::string text = FromQString(item->text());
        // The row and text are copied into the lambda. The timer lets the delegate finish before
        // RenameRow refills the model.
        QTimer::singleShot(0, this, [this, row, text] { RenameRow(row, text); });
    });
    // Both views and their viewports are watched, so the key handling and the status-bar hints in
    // eventFilter work in every view.
    for (QAbstractItemView* list : {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(icons_)}) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        // Double-clicking does nothing when Modify is disabled, which is when the list is empty.
        connect(list, &QAbstractItemView::doubleClicked, this, [this] {
            if (modify_->isEnabled()) Modify();
        });
        connect(list, &QAbstractItemView::entered, this, [this](const QModelIndex& index) { HoverRow(index); });
        // A right-click on empty space does nothing. A right-click on a row selects it first, so
        // the menu acts on that row.
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& pos) {
            const QModelIndex index = list->indexAt(pos);
            if (!index.isValid()) return;
            SelectRow(index.row());
            ShowRowMenu(index.row());
        });
    }
    // Hovering over these buttons puts their tooltips in the status bar (see eventFilter).
    for (QWidget* w : std::initializer_list<QWidget*>{add_, remove_, modify_, preview_, import_, ok_, viewButtons_[0],
                                                     viewButtons_[1], viewButtons_[2], viewButtons_[3]})
        w->installEventFilter(this);
    for (QToolButton* b : pictureButtons_) b->installEventFilter(this);

    // Keyboard order follows the layout.
    setTabOrder(details_, icons_);
    setTabOrder(icons_, add_);
    setTabOrder(add_, remove_);
    setTabOrder(remove_, modify_);
    setTabOrder(modify_, viewButtons_[0]);
    for (int v = 0; v < 3; ++v) setTabOrder(viewButtons_[v], viewButtons_[v + 1]);
    setTabOrder(viewButtons_[3], missing_);
    setTabOrder(missing_, import_);
    setTabOrder(import_, ok_);
    setTabOrder(ok_, preview_);
}

void ItemListDialog::SetUpMode() {
    const Tour& tour = session_.tour();
    // The mode character, made into a one-character string, is the key for the dialog's icon.
    const std::string modeKey(1, mode_);
    if (window_.icon) iconLabel_->setPixmap(window_.icon(modeKey, true).pixmap(32, 32));
    // File modes reuse the row buttons: Add changes the file, Modify views or plays it, and Import
    // refreshes the list. Preview is hidden.
    if (Files()) {
        const std::string word = FileWord();
        setWindowTitle(ToQString(FirstUpper(word) + " files used in this virtual tour"));
        intro_->setText(ToQString("Use this dialogue box to manage all of the " + word +
                                  " files that are used by your tour."));
        add_->setText(QStringLiteral("Change file..."));
        remove_->setText(QStringLiteral("Remove file from tour"));
        import_->setText(QStringLiteral("Refresh"));
        missing_->setVisible(true);
        import_->setToolTip(QStringLiteral("Update the information relating to each file."));
        preview_->hide();
        // Only ListPictures views a picture. Every other file mode plays a sound.
        modify_->setText(mode_ == ListPictures ? QStringLiteral("View picture") : QStringLiteral("Play sound"));
        modify_->setToolTip(mode_ == ListPictures ? QStringLiteral("Preview the selected picture")
                                                  : QStringLiteral("Play the selected sound"));
    } else {
        // In item modes the title is the plural description of the mode's section, with its first
        // letter raised.
        setWindowTitle(ToQString(FirstUpper(DescribeNode(tour, ListSection(mode_), DescPlural))));
        const std::string s = SingularWord();
        add_->setToolTip(ToQString("Add a new " + s + " to your tour"));
        remove_->setToolTip(ToQString("Remove the selected " + s + " from your tour"));
        modify_->setToolTip(ToQString("Modify the selected " + s));
        // Links and businesses have their own introductions. Every other item mode gets the
        // information-pages text.
        const char* intro =
            mode_ == ListLinks
                ? "Use this dialogue box to create links from your virtual tour to other web sites, files and e-mail "
                  "addresses."
            : mode_ == ListBusinesses
                ? "If your tour covers a whole village or town, you can use this dialogue box to create a directory "
                  "of local businesses."
                : "Use this dialogue box to create information pages that provide additional information about the "
                  "place in your tour.";
        intro_->setText(QString::fromLatin1(intro));
        import_->setText(BookmarksImportDialog::CommandText());
        // The bookmarks import button is shown only for links.
        import_->setVisible(mode_ == ListLinks);
        missing_->setVisible(false);
    }
    // Every opening starts in the details view.
    SetView(3);
}

// Returns false without showing anything when there is nothing to list. Otherwise it returns true
// once the modal run ends, however the dialog was closed.
bool ItemListDialog::Run() {
    if (!Load()) return false;
    exec();
    return true;
}

bool ItemListDialog::Load() {
    if (Files()) {
        // The busy state keeps SetStatus quiet while the files are gathered, and filling_ keeps
        // model signals from acting on half-built rows.
        session_.ui.SetBusy(Busy, "Loading list of files...");
        filling_ = true;
        const bool any = FillFiles();
        filling_ = false;
        session_.ui.SetBusy(NotBusy);
        // With no files in use, the author is told so and the dialog is not shown.
        if (!any) {
            session_.ui.ShowMessage("No " + FileWord() + " files are currently used by this virtual tour.",
                                    MbInformation);
            return false;
        }
    } else {
        Fill();
    }
    // The first row is selected. SelectRow ignores the call when the list is empty.
    SelectRow(0);
    UpdateStatus();
    return true;
}

// ---- rows ------------------------------------------------------------------

void ItemListDialog::TourChanged(const TourNotice&) { Fill(); }

void ItemListDialog::Fill() {
    // The key and row are taken before the model is cleared, so the selection can survive the
    // refill. Suppose the selected item at row 4 of 5 is removed. Its key is no longer found, so
    // the selection falls to min(max(4, 0), 3) = 3, the last row. On an empty list this gives -1,
    // which SelectRow ignores.
    const std::string selected = rowKey(selectedRow());
    const int oldRow = selectedRow();
    filling_ = true;
    model_->removeRows(0, model_->rowCount());
    if (Files()) {
        FillFiles();
    } else {
        // Items are numbered from 1 to the section's count.
        for (int n = 1; n <= ListItemCount(session_.tour(), mode_); ++n) AddItemRow(n);
    }
    // The last chosen sort is applied again, so a refill keeps the order the author picked.
    if (sortColumn_ >= 0) model_->sort(sortColumn_, sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    filling_ = false;
    const int row = RowOfKey(selected);
    SelectRow(row >= 0 ? row : std::min(std::max(oldRow, 0), rowCount() - 1));
    // The picture view is left when the newly selected row has no file reference, for example
    // after its file was removed.
    if (showingPicture_ && SelectedReference().empty()) ShowPictureView(false);
    UpdateStatus();
}

void ItemListDialog::AddItemRow(int number) {
    const Tour& tour = session_.tour();
    const std::string key = NodeKey(ListItemNode(mode_, number));
    QList<QStandardItem*> items;
    for (const std::string& text : ItemRowTexts(tour, mode_, number)) {
        auto* item = new QStandardItem(ToQString(text));
        // Only the first cell, the name, can be edited.
        item->setEditable(items.isEmpty());
        items << item;
    }
    // The item key lives on the first cell under KeyRole. rowKey reads it there, and sorting moves
    // it with its row.
    items[0]->setData(ToQString(key), KeyRole);
    model_->appendRow(items);
    SetRowIcons(model_->rowCount() - 1, key);
}

// Both icon sizes are stored on the row, so switching views only copies one into the decoration
// and needs no new icon lookup. View 0 shows the large icon and every other view the small one.
void ItemListDialog::SetRowIcons(int row, const std::string& iconKey) {
    QStandardItem* item = KeyItem(row);
    if (!item || !window_.icon) return;
    item->setData(window_.icon(iconKey, false), SmallIconRole);
    item->setData(window_.icon(iconKey, true), LargeIconRole);
    item->setData(item->data(view_ == 0 ? LargeIconRole : SmallIconRole), Qt::DecorationRole);
}

void ItemListDialog::ShowIcons() {
    const bool wasFilling = filling_;
    // The old value is kept and restored, so a call made during a fill does not end that fill's
    // guard early.
    filling_ = true;
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem* item = KeyItem(row);
        item->setData(item->data(view_ == 0 ? LargeIconRole : SmallIconRole), Qt::DecorationRole);
    }
    filling_ = wasFilling;
}

QStandardItem* ItemListDialog::KeyItem(int row) const {
    // Returns null for any row out of range, including the -1 that selectedRow gives.
    return row >= 0 && row < model_->rowCount() ? model_->item(row, 0) : nullptr;
}

int ItemListDialog::rowCount() const { return model_->rowCount(); }

int ItemListDialog::selectedRow() const {
    const QModelIndex current = details_->selectionModel()->currentIndex();
    // A current index alone is not enough: the row must also be selected. A current row that was
    // deselected counts as -1.
    return current.isValid() && details_->selectionModel()->isRowSelected(current.row(), {}) ? current.row() : -1;
}

void ItemListDialog::SelectRow(int row) {
    // Out-of-range rows are ignored, so a -1 from RowOfKey leaves the selection as it was.
    if (row < 0 || row >= rowCount()) return;
    details_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::string ItemListDialog::rowKey(int row) const {
    const QStandardItem* item = KeyItem(row);
    return item ? FromQString(item->data(KeyRole).toString()) : std::string();
}

int ItemListDialog::RowOfKey(const std::string& key) const {
    // An empty key never matches, even against rows that hold an empty key.
    if (key.empty()) return -1;
    for (int row = 0; row < rowCount(); ++row)
        if (rowKey(row) == key) return row;
    return -1;
}

QStringList ItemListDialog::rowTexts(int row) const {
    QStringList texts;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QStandardItem* item = model_->item(row, c);
        // A missing cell gives an empty string, so the list always has one entry per column.
        texts << (item ? item->text() : QString());
    }
    return texts;
}

QStringList ItemListDialog::columnTitles() const {
    QStringList titles;
    for (int c = 0; c < model_->columnCount(); ++c) titles << model_->horizontalHeaderItem(c)->text();
    return titles;
}

// ---- views and order -------------------------------------------------------

void ItemListDialog::SetView(int view) {
    // Numbers outside 0 to 3 are ignored.
    if (view < 0 || view > 3) return;
    view_ = view;
    for (int v = 0; v < 4; ++v) viewButtons_[v]->setChecked(v == view);
    // Focus moves to the newly shown view only if one of the two views had it before.
    const bool hadFocus = details_->hasFocus() || icons_->hasFocus();
    details_->setVisible(view == 3);
    icons_->setVisible(view != 3);
    if (view != 3) {
        icons_->setViewMode(view == 0 ? QListView::IconMode : QListView::ListMode);
        icons_->setFlow(view == 2 ? QListView::TopToBottom : QListView::LeftToRight);
        icons_->setWrapping(true);
        // Large icons are 32 pixels wide and sit on a 96 by 64 grid with wrapped labels. The
        // small-icon and list views use 16-pixel icons and no fixed grid.
        const int size = view == 0 ? 32 : 16;
        icons_->setIconSize(QSize(size, size));
        icons_->setGridSize(view == 0 ? QSize(96, 64) : QSize());
        icons_->setWordWrap(view == 0);
    }
    ShowIcons();
    if (hadFocus) (view == 3 ? static_cast<QWidget*>(details_) : icons_)->setFocus();
}

void ItemListDialog::SortByColumn(int column) {
    if (column < 0 || column >= model_->columnCount()) return;
    // Clicking the sorted column again reverses the order, and a new column starts ascending. For
    // example, clicking column 1 twice gives ascending then descending, and then clicking column 2
    // gives ascending.
    sortDescending_ = column == sortColumn_ ? !sortDescending_ : false;
    sortColumn_ = column;
    const Qt::SortOrder order = sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The selection is found again by key after sorting, because its row number may have changed.
    const std::string selected = rowKey(selectedRow());
    filling_ = true;
    model_->sort(column, order);
    filling_ = false;
    details_->header()->setSortIndicatorShown(true);
    details_->header()->setSortIndicator(column, order);
    SelectRow(RowOfKey(selected));
}

// ---- commands ----------------------------------------------------------------

void ItemListDialog::AddOrChange() {
    // In file modes this button changes the selected file.
    if (Files()) return ChangeSelectedFile();
    // AddItem asks for nothing more here: it names the item, selects it and
    // opens its editor through the main window; the list follows the
    // document.
    int number = 0;
    if (!AddItem(session_, ListSection(mode_), "", AddInteractive, number)) return;
    // The row selected is the item whose number equals the section's new count, that is, the last
    // item.
    SelectRow(RowOfKey(NodeKey(ListItemNode(mode_, ListItemCount(session_.tour(), mode_)))));
    UpdateStatus();
}

void ItemListDialog::Remove() {
    // The enabled test matters because the Delete and Backspace keys call this directly from
    // eventFilter.
    if (!remove_->isEnabled()) return;
    if (Files()) return RemoveSelectedFile();
    const std::optional<TourNode> node = NodeOfKey(rowKey(selectedRow()));
    if (!node) return;
    const RemoveOutcome outcome = RemoveItem(session_, *node, RemoveAsk);
    // A beep is given only when nothing was removed and the outcome asks for one.
    if (!outcome.Removed && outcome.Beep) QApplication::beep();
}

void ItemListDialog::Modify() {
    // The same guard applies to Enter and double-click, which call this directly.
    if (!modify_->isEnabled()) return;
    if (Files()) return ViewOrPlaySelectedFile();
    const std::string key = rowKey(selectedRow());
    if (!key.empty() && hooks_.editItem) hooks_.editItem(key);
    // The rows are refilled after the editor hook returns, to show whatever it changed.
    Fill();
}

void ItemListDialog::Preview() {
    if (!hooks_.preview || Files()) return;
    // Links preview the whole section. Information pages and businesses preview the selected item.
    const std::string key = mode_ == ListLinks ? NodeKey(ListSection(mode_)) : rowKey(selectedRow());
    if (!key.empty()) hooks_.preview(key, false);
}

void ItemListDialog::ImportOrRefresh() {
    if (Files()) return RefreshFiles();
    // Importing works only for links, and only when a handler is set.
    if (mode_ != ListLinks || !importLinks) return;
    importLinks();
    Fill();
}

void ItemListDialog::Ok() {
    // From the picture view, OK returns to the list instead of closing the dialog.
    if (showingPicture_) return ShowPictureView(false);
    accept();
}

void ItemListDialog::reject() {
    // Escape acts as OK.
    Ok();
}

void ItemListDialog::closeEvent(QCloseEvent* event) {
    // The close box closes from the picture view too.
    showingPicture_ = false;
    QDialog::closeEvent(event);
}

void ItemListDialog::keyPressEvent(QKeyEvent* event) {
    // F1 opens this help topic when a help hook is set. Otherwise the key is handled as usual.
    if (event->key() == Qt::Key_F1 && hooks_.help) {
        hooks_.help("item_lists");
        return;
    }
    QDialog::keyPressEvent(event);
}

void ItemListDialog::RenameRow(int row, const std::string& text) {
    const std::string key = rowKey(row);
    // The row may have disappeared since the edit, or have no key.
    if (key.empty()) return;
    if (Files()) {
        const std::string reference = FromQString(KeyItem(row)->data(ReferenceRole).toString());
        // An empty result means the rename failed, so the rows are refilled to bring back the old
        // name. Otherwise the row is found again by the lower-cased new name.
        const std::string renamed = RenameFileInTour(session_, Kind(), reference, text);
        if (renamed.empty())
            Fill();
        else
            SelectRow(RowOfKey(ToLower(renamed)));
        return;
    }
    std::string name = text;
    const std::optional<TourNode> node = NodeOfKey(key);
    // A missing node or a failed rename refills the rows to undo the text typed into the cell.
    if (!node || !RenameItem(session_, *node, name, RenameApply)) Fill();
}

void ItemListDialog::ShowRowMenu(int row) {
    if (Files()) return ShowFileMenu(row);
    // In item modes the menu comes from the window's hook, given the row's key.
    if (window_.itemMenu) window_.itemMenu(rowKey(row));
}

// ---- status ------------------------------------------------------------------

std::string ItemListDialog::SingularWord() const {
    return DescribeNode(session_.tour(), ListSection(mode_), DescSingular);
}

std::string ItemListDialog::PluralWord() const {
    return DescribeNode(session_.tour(), ListSection(mode_), DescPlural);
}

std::string ItemListDialog::DefaultStatus() const {
    // In the picture view the status bar shows the picture's reference.
    if (showingPicture_) return SelectedReference();
    const int count = rowCount();
    // An empty list invites an Add. For example, 1 row gives "This tour contains 1" and the
    // singular word, and 3 rows give the plural.
    if (count == 0) return "Click 'Add' to create a new " + SingularWord();
    return "This tour contains " + std::to_string(count) + " " + (count > 1 ? PluralWord() : SingularWord());
}

void ItemListDialog::UpdateStatus() {
    const bool rows = rowCount() > 0;
    // In file modes, changing a file needs a row to act on. In item modes Add stays enabled even
    // on an empty list.
    if (Files()) add_->setEnabled(rows);
    remove_->setEnabled(rows);
    modify_->setEnabled(rows);
    // Only information pages and businesses need a row to preview. Links preview the whole
    // section.
    if (mode_ == ListInfoPages || mode_ == ListBusinesses) preview_->setEnabled(rows);
    SetStatus(DefaultStatus());
}

void ItemListDialog::SetStatus(const std::string& text) {
    // Status messages are dropped while busy, so they do not overwrite the busy text shown by
    // Load.
    if (session_.ui.BusyState() != NotBusy) return;
    status_->showMessage(ToQString(text));
}

QString ItemListDialog::statusText() const { return status_->currentMessage(); }

void ItemListDialog::HoverRow(const QModelIndex& index) {
    // Moving off the rows brings back the default status.
    if (!index.isValid()) return SetStatus(DefaultStatus());
    const QStandardItem* item = KeyItem(index.row());
    if (Files()) return SetStatus(FromQString(item->data(ReferenceRole).toString()));
    const std::string sentence = window_.describeStatus ? window_.describeStatus(rowKey(index.row())) : std::string();
    // The default status is used when there is no describe hook or it returns an empty sentence.
    SetStatus(sentence.empty() ? DefaultStatus() : sentence);
}

bool ItemListDialog::eventFilter(QObject* watched, QEvent* event) {
    const bool list = watched == details_ || watched == icons_;
    // Only key presses sent to the two views are taken over. Everything else goes on to the base
    // filter.
    if (list && event->type() == QEvent::KeyPress) {
        // A label being edited has the keys to itself (LabelEditDelegate):
        // the Enter that ends it never reaches the list.
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter is consumed even when Modify is disabled, so it never reaches a dialog button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (modify_->isEnabled()) Modify();
            return true;
        }
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            Remove();
            return true;
        }
    }
    // Entering a button shows its tooltip, or the default status when it has none. Leaving any
    // watched object brings back the default status.
    if (event->type() == QEvent::Enter) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched))
            SetStatus(button->toolTip().isEmpty() ? DefaultStatus() : FromQString(button->toolTip()));
    } else if (event->type() == QEvent::Leave) {
        SetStatus(DefaultStatus());
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace roamlet
