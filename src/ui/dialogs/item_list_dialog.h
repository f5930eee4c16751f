// The file list window: the information pages, businesses or links of the
// tour with their main details in columns, or the picture or sound files
// the tour uses with the places that use each. Items are added, edited,
// renamed, removed and previewed from here; a file is viewed or played,
// changed for another, renamed or removed throughout the tour. The list
// follows the document, so it stays right whatever changed the tour.
//
//   ItemListDialog list(session, services, ListLinks, hooks, window, this);
//   list.importLinks = [&] { ... };
//   list.Run();
#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>
#include <memory>
#include <string>

#include "app/document/document.h"
#include "app/queries/item_list_columns.h"
#include "app/queries/tour_files_in_use.h"
#include "ui/dialogs/editor_hooks.h"
#include "ui/main/platform/desktop.h"

class QLabel;
class QListView;
class QMenu;
class QModelIndex;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QStatusBar;
class QToolButton;
class QTreeView;

namespace roamlet {

struct FieldServices;
class PicturePreview;
struct Session;

// What the list asks of the main window beyond the editor hooks.
struct ItemListWindow {
    // The picture of a row: for an item row its item key, for a file row
    // "p", "#" or "'webfile"; large for the large-icon view.
    std::function<QIcon(const std::string& key, bool large)> icon;
    // The Tour Manager's item pop-up menu for a key.
    std::function<void(const std::string& key)> itemMenu;
    // The status sentence of an item ("" for the default status text).
    std::function<std::string(const std::string& key)> describeStatus;
    // How addresses reach the browser.
    UrlOpener openUrl = OpenUrlOnDesktop;
};

class ItemListDialog : public QDialog, private DocumentObserver {
    Q_OBJECT
public:
    // `mode` is one of the ListMode letters.
    ItemListDialog(Session& session, FieldServices& services, char mode, EditorHooks hooks, ItemListWindow window,
                   QWidget* parent = nullptr);
    ~ItemListDialog() override;

    // The import button of the links mode: imports links from the
    // browser bookmarks.
    std::function<void()> importLinks;
    // Shows a pop-up menu; the tests answer it without showing it.
    std::function<QAction*(QMenu& menu)> runPopUp;

    // Fills the list and shows the window modally. A file mode without
    // files says so and does not open; false then.
    bool Run();
    // Run without showing the window: fills the list, selects the first row.
    bool Load();

    // The view of the list: 0 large icons, 1 small icons, 2 list, 3 details.
    void SetView(int view);
    int view() const { return view_; }
    // Sorts by a column as a click on its header does.
    void SortByColumn(int column);

    // The buttons' commands, as the buttons and keys call them.
    void AddOrChange();
    void Remove();
    void Modify();
    void Preview();
    void ImportOrRefresh();
    // OK: back from the picture view to the list, or else close.
    void Ok();
    // A row's label edited to `text`.
    void RenameRow(int row, const std::string& text);
    // The right-button menu of a row.
    void ShowRowMenu(int row);

    // UpdateStatus: enables the buttons and sets the status text.
    void UpdateStatus();

    // ---- what the window shows, for the tests
    char mode() const { return mode_; }
    int rowCount() const;
    int selectedRow() const;
    void SelectRow(int row);
    std::string rowKey(int row) const;
    // The texts of a row, column by column.
    QStringList rowTexts(int row) const;
    QStringList columnTitles() const;
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* modifyButton() const { return modify_; }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* missingButton() const { return missing_; }
    QPushButton* okButton() const { return ok_; }
    QToolButton* viewButton(int view) const { return viewButtons_[view]; }
    QToolButton* pictureButton(int index) const { return pictureButtons_[index]; }
    QLabel* introduction() const { return intro_; }
    QTreeView* detailsView() const { return details_; }
    QListView* iconView() const { return icons_; }
    PicturePreview* picturePreview() const { return picture_; }
    bool showingPicture() const { return showingPicture_; }
    QString statusText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // F1 opens the window's help page.
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    // What the first item of a row keeps besides its text.
    enum Role : int {
        KeyRole = Qt::UserRole,       // the row's key
        ReferenceRole,                // file rows: the reference as written
        SmallIconRole,
        LargeIconRole,
    };

    void CreateControls();
    void SetUpMode();
    void TourChanged(const TourNotice& notice) override;
    // Fills the list afresh, keeping the selected key and the order.
    void Fill();
    void AddItemRow(int number);
    void SetRowIcons(int row, const std::string& iconKey);
    void ShowIcons();
    QStandardItem* KeyItem(int row) const;
    int RowOfKey(const std::string& key) const;
    std::string SingularWord() const;
    std::string PluralWord() const;
    std::string DefaultStatus() const;
    void SetStatus(const std::string& text);
    void HoverRow(const QModelIndex& index);

    // ---- file modes (item_list_files.cpp)
    bool Files() const { return IsFileListMode(mode_); }
    MediaKind Kind() const { return mode_ == ListPictures ? MediaKind::Pictures : MediaKind::Sounds; }
    std::string FileWord() const { return mode_ == ListPictures ? "picture" : "sound"; }
    // The rows of the files in use; false when there are none.
    bool FillFiles();
    void FillFileFacts(int row);
    std::string SelectedReference() const;
    void ChangeSelectedFile();
    void RemoveSelectedFile();
    void ViewOrPlaySelectedFile();
    void RefreshFiles();
    void ShowPictureView(bool show);
    void ShowFileMenu(int row);

    Session& session_;
    FieldServices& services_;
    const char mode_;
    EditorHooks hooks_;
    ItemListWindow window_;
    std::unique_ptr<SoundPlayer> ownPlayer_;

    QStandardItemModel* model_ = nullptr;
    QTreeView* details_ = nullptr;
    QListView* icons_ = nullptr;
    QLabel* iconLabel_ = nullptr;
    QLabel* intro_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* missing_ = nullptr;   // file modes: find missing files
    QPushButton* ok_ = nullptr;
    QToolButton* viewButtons_[4] = {};
    QToolButton* pictureButtons_[3] = {};
    QWidget* listPage_ = nullptr;
    QWidget* picturePage_ = nullptr;
    PicturePreview* picture_ = nullptr;
    QStatusBar* status_ = nullptr;

    int view_ = 3;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    bool filling_ = false;
    bool showingPicture_ = false;
};

}  // namespace roamlet
