/*
 * Exercises ItemListDialog in the modes used here: links 'L', businesses 'b', information pages
 * 'i', picture files 'p' and sound files '#'. The tour it runs on is built in a temporary folder.
 * Make wires the editor hooks, the window callbacks and runPopUp so they record keys, URLs and
 * menu captions instead of opening anything. Loaded also calls Load, which must succeed before any
 * rows exist. Tests drive the dialog through its buttons, keys, header clicks and model edits.
 * They then check the rows, the document's undo steps and the message boxes recorded by the test
 * host. A second fixture opens the lists from the main window with a sample tour.
 */
#include "ui/dialogs/item_list_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <fstream>

#include "support/temp_folder.h"
#include "support/test_session.h"
#include "ui/fields/field_services.h"
#include "ui/fields/picture_preview.h"
#include "ui/main/icons.h"
#include "ui/main/tree_nodes.h"
#include "ui/platform/modal_answer.h"
#include "ui/ui_test_support.h"

namespace roamlet {
namespace {

using test::TempFolder;
using test::TestSession;
using ::testing::ElementsAre;

// Turns Latin-1 literals into a QStringList, so expected headers and rows can be written inline.
QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) list << QString::fromLatin1(text);
    return list;
}

// A small tour in a temporary folder: two links, two businesses, two
// information pages, one level with a map and one location whose north
// scene is a local picture (also the illustration of "History") and whose
// east scene is a web address; the location's sound is a local file.
class ItemList : public ::testing::Test {
protected:
    // Declared before t so the folder exists when SetUp points the tour's path into it.
    TempFolder folder;
    TestSession t;
    // Both tour and services are initialised from t, which works only because t is declared above
    // them.
    Tour& tour = t.tour();
    FieldServices services{t.session};
    // edited, previewed and menus collect the keys passed to the hooks, in call order, so tests
    // can check how often and for which row each hook fired.
    std::vector<std::string> edited;     // keys handed to the editors
    std::vector<std::string> previewed;
    std::vector<std::string> menus;      // keys of the item pop-up menus
    // URLs handed to window.openUrl; nothing is actually opened.
    QList<QUrl> opened;
    QStringList popUpCaptions;
    QString popUpChoice;

    void SetUp() override {
        test::TestApplication();
        // The same small picture is saved under two names, so the map and the north scene are both
        // real files. Each shows a size of "1 KB".
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(QString::fromStdString(folder / "quay.jpg")));
        ASSERT_TRUE(picture.save(QString::fromStdString(folder / "ground.jpg")));
        // A 100-byte sound file, which the sounds list shows as "1 KB".
        std::ofstream(folder / "waves.wav", std::ios::binary) << std::string(100, 'w');

        tour.TourPath = folder / "tour.vtr";
        tour.Links.resize(2);
        tour.Links[0].Name = "Mail us";
        tour.Links[0].Target = "a@b.com";
        tour.Links[0].LinkType = 2;
        tour.Links[1].Name = "Harbour board";
        tour.Links[1].Target = "http://harbour.example";
        tour.Links[1].LinkType = 1;
        tour.Levels.resize(1);
        tour.Levels[0].Name = "Ground";
        tour.Levels[0].Map = "ground.jpg";
        tour.Locations.resize(1);
        tour.Locations[0].Name = "Quay";
        // Level numbers are 1-based: level 1 is Levels[0]. Business location 1 likewise names
        // Locations[0].
        tour.Locations[0].Level = 1;
        tour.Locations[0].Scenes[North].ScenePhoto = "quay.jpg";
        tour.Locations[0].Scenes[East].ScenePhoto = "http://example.com/east.jpg";
        tour.Locations[0].SoundName = "waves.wav";
        tour.Businesses.resize(2);
        tour.Businesses[0].Name = "Shop";
        tour.Businesses[0].ShortInfo = "Bread";
        tour.Businesses[0].Location = 1;
        // The CRLF-separated address appears as "1 Quay, Town" in its column, without a trailing
        // separator for the final line break.
        tour.Businesses[0].Address = "1 Quay\r\nTown\r\n";
        tour.Businesses[0].Telephone = "01";
        tour.Businesses[1].Name = "Inn";
        tour.Businesses[1].BusinessType = 1;
        tour.InfoPages.resize(2);
        tour.InfoPages[0].Name = "History";
        tour.InfoPages[0].Info = "Old stones";
        // The same file in upper case, so the pictures list must merge it with "quay.jpg" into one
        // row.
        tour.InfoPages[0].Illustration = "QUAY.JPG";
        tour.InfoPages[1].Name = "Tides";
    }

    // Builds the dialog without loading it, for tests where Load itself is checked.
    std::unique_ptr<ItemListDialog> Make(char mode) {
        EditorHooks hooks;
        hooks.editItem = [this](const std::string& key) { edited.push_back(key); };
        hooks.preview = [this](const std::string& key, bool) {
            previewed.push_back(key);
            return true;
        };
        ItemListWindow window;
        window.icon = [this](const std::string& key, bool large) {
            // The keys "p", "#" and "'webfile" are used directly as icon keys. Any other key is
            // first mapped through ItemIconKey or NodeImageKey against the session's tour.
            if (key == "p" || key == "#" || key == "'webfile") return large ? ItemIcon(key) : NodeImage(key);
            return large ? ItemIcon(ItemIconKey(t.session.tour(), key))
                         : NodeImage(NodeImageKey(t.session.tour(), key, true));
        };
        window.itemMenu = [this](const std::string& key) { menus.push_back(key); };
        window.openUrl = [this](const QUrl& url, std::function<void()>) {
            opened << url;
            return true;
        };
        auto dialog = std::make_unique<ItemListDialog>(t.session, services, mode, hooks, window);
        // Instead of showing the menu, runPopUp records every non-separator caption. It then
        // triggers the enabled entry whose text equals popUpChoice. It returns null when nothing
        // matches, as a dismissed menu does.
        dialog->runPopUp = [this](QMenu& menu) -> QAction* {
            popUpCaptions.clear();
            QAction* chosen = nullptr;
            for (QAction* a : menu.actions()) {
                if (a->isSeparator()) continue;
                popUpCaptions << a->text();
                if (a->text() == popUpChoice && a->isEnabled()) chosen = a;
            }
            if (chosen) chosen->trigger();
            return chosen;
        };
        return dialog;
    }

    std::unique_ptr<ItemListDialog> Loaded(char mode) {
        auto dialog = Make(mode);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(dialog->Load());
        return dialog;
    }

    static std::vector<QStringList> Rows(const ItemListDialog& dialog) {
        std::vector<QStringList> rows;
        for (int row = 0; row < dialog.rowCount(); ++row) rows.push_back(dialog.rowTexts(row));
        return rows;
    }

    // The key press goes straight to the widget, with no focus needed.
    static void Press(QWidget* widget, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
};

// For each list mode, checks the title, the column headers and every row's texts, plus the row
// keys, the initial selection and the row icons.
TEST_F(ItemList, EachModeShowsItsColumnsAndRows) {
    struct Case {
        char mode;
        const char* title;
        QStringList columns;
        std::vector<QStringList> rows;
    };
    const Case cases[] = {
        {'L', "Links", Texts({"Title", "Address"}),
         {Texts({"Mail us", "e-mail a@b.com"}), Texts({"Harbour board", "http://harbour.example"})}},
        {'b', "Businesses",
         Texts({"Name", "Description", "Location", "Address", "Telephone", "Fax", "E-mail", "Home page"}),
         {Texts({"Shop", "Bread", "Quay", "1 Quay, Town", "01", "", "", ""}), Texts({"Inn", "", "", "", "", "", "", ""})}},
        {'i', "Information pages", Texts({"Title", "Text", "Illustration"}),
         {Texts({"History", "Old stones", "QUAY.JPG"}), Texts({"Tides", "", ""})}},
    };
    for (const Case& c : cases) {
        auto dialog = Loaded(c.mode);
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(dialog->columnTitles(), c.columns) << c.mode;
        EXPECT_EQ(Rows(*dialog), c.rows) << c.mode;
        // A row key is the mode letter plus a two-digit 1-based index, so the second row is "L02",
        // "b02" or "i02".
        EXPECT_EQ(dialog->rowKey(1), std::string(1, c.mode) + "02");
        // Loading selects the first row.
        EXPECT_EQ(dialog->selectedRow(), 0);
        // The first column of each row carries an icon taken from window.icon.
        EXPECT_FALSE(dialog->detailsView()->model()->index(0, 0).data(Qt::DecorationRole).isNull());
    }
}

TEST_F(ItemList, FileModesListEachFileWithThePlacesThatUseIt) {
    auto pictures = Loaded('p');
    EXPECT_EQ(pictures->windowTitle(), QStringLiteral("Picture files used in this virtual tour"));
    EXPECT_EQ(pictures->columnTitles(), Texts({"Filename", "Used for", "File location", "Size", "Modified"}));
    // Three rows rather than four, because "QUAY.JPG" and "quay.jpg" are one file.
    ASSERT_EQ(pictures->rowCount(), 3);
    // The map, then the north scene, which is also the page's illustration
    // written in other letters: one row.
    EXPECT_EQ(pictures->rowTexts(0).mid(0, 4), Texts({"ground.jpg", "Map of Ground", "", "1 KB"}));
    EXPECT_EQ(pictures->rowTexts(1).mid(0, 4), Texts({"quay.jpg", "Quay facing North; History", "", "1 KB"}));
    // A local file gets a real modified date. The web picture below gets "Unknown" for size and
    // date, and its host in File location.
    EXPECT_NE(pictures->rowTexts(1)[4], QStringLiteral("Unknown"));
    EXPECT_EQ(pictures->rowTexts(2),
              Texts({"east.jpg", "Quay facing East", "http://example.com", "Unknown", "Unknown"}));
    // In file modes a row's key is its file name rather than a numbered item key.
    EXPECT_EQ(pictures->rowKey(1), "quay.jpg");

    auto sounds = Loaded('#');
    EXPECT_EQ(sounds->windowTitle(), QStringLiteral("Sound files used in this virtual tour"));
    EXPECT_EQ(Rows(*sounds).size(), 1u);
    // For a sound, "Used for" is just the location's name.
    EXPECT_EQ(sounds->rowTexts(0).mid(0, 4), Texts({"waves.wav", "Quay", "", "1 KB"}));
}

TEST_F(ItemList, ModesNameTheirButtonsAndIntroductions) {
    auto links = Loaded('L');
    EXPECT_EQ(links->introduction()->text(),
              QStringLiteral("Use this dialogue box to create links from your virtual tour to other web sites, files "
                             "and e-mail addresses."));
    EXPECT_EQ(links->addButton()->toolTip(), QStringLiteral("Add a new link to your tour"));
    EXPECT_EQ(links->removeButton()->toolTip(), QStringLiteral("Remove the selected link from your tour"));
    EXPECT_EQ(links->modifyButton()->toolTip(), QStringLiteral("Modify the selected link"));
    // The Import button is shown only where importing applies: links show it and pages hide it. In
    // file modes the same button is relabelled Refresh.
    EXPECT_FALSE(links->importButton()->isHidden());
    // The same words as the Links pop-up menu's entry.
    EXPECT_EQ(links->importButton()->text(), QStringLiteral("&Import links from browser bookmarks..."));
    EXPECT_EQ(links->statusText(), QStringLiteral("This tour contains 2 links"));

    auto pages = Loaded('i');
    EXPECT_TRUE(pages->importButton()->isHidden());
    EXPECT_FALSE(pages->previewButton()->isHidden());

    auto pictures = Loaded('p');
    EXPECT_EQ(pictures->introduction()->text(),
              QStringLiteral("Use this dialogue box to manage all of the picture files that are used by your tour."));
    EXPECT_EQ(pictures->addButton()->text(), QStringLiteral("Change file..."));
    EXPECT_EQ(pictures->removeButton()->text(), QStringLiteral("Remove file from tour"));
    EXPECT_EQ(pictures->modifyButton()->text(), QStringLiteral("View picture"));
    EXPECT_EQ(pictures->modifyButton()->toolTip(), QStringLiteral("Preview the selected picture"));
    EXPECT_EQ(pictures->importButton()->text(), QStringLiteral("Refresh"));
    EXPECT_EQ(pictures->importButton()->toolTip(), QStringLiteral("Update the information relating to each file."));
    EXPECT_TRUE(pictures->previewButton()->isHidden());

    auto sounds = Loaded('#');
    EXPECT_EQ(sounds->modifyButton()->text(), QStringLiteral("Play sound"));
    EXPECT_EQ(sounds->modifyButton()->toolTip(), QStringLiteral("Play the selected sound"));
}

// With no rows, only Add stays enabled, and the status line invites the user to add an item.
TEST_F(ItemList, AnEmptyListOffersOnlyAdding) {
    tour.Businesses.clear();
    auto dialog = Loaded('b');
    EXPECT_EQ(dialog->statusText(), QStringLiteral("Click 'Add' to create a new business"));
    EXPECT_TRUE(dialog->addButton()->isEnabled());
    EXPECT_FALSE(dialog->removeButton()->isEnabled());
    EXPECT_FALSE(dialog->modifyButton()->isEnabled());
    EXPECT_FALSE(dialog->previewButton()->isEnabled());
}

// Make rather than Loaded, because Load is expected to fail. It reports through an information box
// and leaves a status text behind.
TEST_F(ItemList, AFileModeWithoutFilesSaysSoAndDoesNotOpen) {
    tour.Locations[0].SoundName.clear();
    auto dialog = Make('#');
    EXPECT_FALSE(dialog->Load());
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "No sound files are currently used by this virtual tour.");
    EXPECT_EQ(t.host.boxes[0].icon(), MbInformation);
    EXPECT_THAT(t.host.statusTexts, ::testing::Contains("Loading list of files..."));
}

// The first click on a column sorts it ascending, and a second sort on the same column reverses
// it. The selected item keeps its selection after a sort, even when it moves to another row.
TEST_F(ItemList, HeaderClicksSortUpThenDownKeepingTheSelection) {
    auto dialog = Loaded('L');
    dialog->SelectRow(1);   // "Harbour board"
    // Emitting the header's signal directly has the same effect as a mouse click on column 0.
    dialog->detailsView()->header()->sectionClicked(0);
    EXPECT_EQ(dialog->rowTexts(0)[0], QStringLiteral("Harbour board"));
    EXPECT_EQ(dialog->rowKey(dialog->selectedRow()), "L02");
    dialog->SortByColumn(0);
    EXPECT_EQ(dialog->rowTexts(0)[0], QStringLiteral("Mail us"));
    dialog->SortByColumn(1);
    EXPECT_EQ(dialog->rowTexts(0)[1], QStringLiteral("e-mail a@b.com"));
}

// Delete asks for confirmation naming the item. Yes removes it as one undo step, and the list
// follows the document both on removal and on Undo. No leaves the rows alone.
TEST_F(ItemList, RemoveAsksAndIsOneUndoableStep) {
    auto dialog = Loaded('L');
    dialog->SelectRow(1);
    t.host.answers = {AnswerYes};
    Press(dialog->detailsView(), Qt::Key_Delete);
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_THAT(t.host.boxes[0].prompt, ::testing::HasSubstr("Harbour board"));
    // The fixture tour was built directly, so the removal is the document's only step.
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(Rows(*dialog), std::vector<QStringList>{Texts({"Mail us", "e-mail a@b.com"})});
    EXPECT_EQ(dialog->statusText(), QStringLiteral("This tour contains 1 link"));

    t.session.document.Undo();
    EXPECT_EQ(dialog->rowCount(), 2);

    t.host.answers = {AnswerNo};
    dialog->Remove();
    EXPECT_EQ(dialog->rowCount(), 2);
}

// The Modify button, Return and a double click each open the editor for the selected row. Preview
// and the row menu likewise pass row keys to their hooks.
TEST_F(ItemList, ModifyPreviewAndMenuActOnTheSelectedKey) {
    auto dialog = Loaded('i');
    dialog->SelectRow(1);
    dialog->modifyButton()->click();
    Press(dialog->detailsView(), Qt::Key_Return);
    dialog->detailsView()->doubleClicked(dialog->detailsView()->model()->index(1, 0));
    EXPECT_THAT(edited, ElementsAre("i02", "i02", "i02"));
    dialog->previewButton()->click();
    EXPECT_THAT(previewed, ElementsAre("i02"));
    dialog->ShowRowMenu(0);
    EXPECT_THAT(menus, ElementsAre("i01"));

    auto links = Loaded('L');
    // In links mode the preview hook receives "l" rather than a row key.
    links->previewButton()->click();
    EXPECT_THAT(previewed, ElementsAre("i02", "l"));
}

// Add creates "L03", selects it and asks the window to edit it.
TEST_F(ItemList, AddAndImportFollowTheDocument) {
    auto dialog = Loaded('L');
    dialog->addButton()->click();
    EXPECT_EQ(dialog->rowCount(), 3);
    EXPECT_EQ(dialog->rowKey(dialog->selectedRow()), "L03");
    EXPECT_THAT(t.window.calls, ::testing::Contains("EditItem L03"));

    // The replaced importLinks only edits the document. The new fourth row therefore appears
    // because the list reloads after a document change.
    dialog->importLinks = [this] {
        t.session.document.Edit("Import links", EditScope().AddCollection(Collection::Links), [](Tour& tour, ItemMoves&) {
            tour.Links.push_back(TourLink{});
            tour.Links.back().Name = "Imported";
        });
    };
    dialog->importButton()->click();
    EXPECT_EQ(dialog->rowCount(), 4);
    EXPECT_EQ(dialog->rowTexts(3)[0], QStringLiteral("Imported"));
}

// Writing to the first column through the model renames the item as one step. A name that is
// refused leads to one message, and the row shows the old name again.
TEST_F(ItemList, EditingALabelRenamesTheItemOrRestoresARefusedName) {
    auto dialog = Loaded('i');
    auto* model = dialog->detailsView()->model();
    model->setData(model->index(1, 0), QStringLiteral("Tide tables"));
    // Lets any work queued by the edit run before the tour is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(t.session.tour().InfoPage(2).Name, "Tide tables");
    EXPECT_EQ(t.session.document.StepCount(), 1u);

    model->setData(model->index(1, 0), QStringLiteral("Bad|name"));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.session.tour().InfoPage(2).Name, "Tide tables");
    EXPECT_EQ(dialog->rowTexts(1)[0], QStringLiteral("Tide tables"));
    EXPECT_EQ(t.host.boxes.size(), 1u);
}

// F2, a new title and the key that ends the edit: the row is renamed and
// nothing else happens (Enter does not go on to open the item's editor,
// which would put the old name back on OK), in the details and icon views.
TEST_F(ItemList, TheKeyThatEndsARenameOnlyEndsIt) {
    // View 3 is the details view and view 0 the icon view, as the cast below selects.
    struct Case {
        Qt::Key key;
        int view;
    } cases[] = {{Qt::Key_Return, 3}, {Qt::Key_Enter, 3}, {Qt::Key_Tab, 3}, {Qt::Key_Return, 0}};
    int round = 0;
    for (const Case& c : cases) {
        auto dialog = Loaded('L');
        dialog->SetView(c.view);
        dialog->show();
        // An active window lets the view take focus, so F2 starts an inline edit.
        QApplication::setActiveWindow(dialog.get());
        QAbstractItemView* view = c.view == 3 ? static_cast<QAbstractItemView*>(dialog->detailsView())
                                              : static_cast<QAbstractItemView*>(dialog->iconView());
        dialog->SelectRow(1);
        view->setFocus();
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(view, &f2);
        auto* editor = view->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << round;
        // The tour persists across rounds, so each round types a distinct name to make sure every
        // rename is a real change.
        const std::string typed = "Board " + std::to_string(++round);
        editor->setText(QString::fromStdString(typed));
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        QCoreApplication::processEvents();
        // The closed line edit is deleted only when deferred deletes are processed; without this,
        // the findChild check below would still find it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(view->findChild<QLineEdit*>(), nullptr) << round;
        EXPECT_TRUE(edited.empty()) << round << ": opened " << (edited.empty() ? "" : edited.back());
        const int row = dialog->selectedRow();
        EXPECT_EQ(dialog->rowTexts(row)[0], QString::fromStdString(typed)) << round;
        EXPECT_EQ(t.session.tour().Links[1].Name, typed) << round;
        EXPECT_EQ(t.session.tour().Links[0].Name, "Mail us") << round;
        // The last undo step is named "Rename link", and no other step is expected after it.
        EXPECT_EQ(t.session.document.UndoName(), "Rename link") << round;
        dialog->hide();
    }
}

// Renaming a file row rewrites every reference to that file as one "Rename file" step, including
// the illustration spelled in other letters.
TEST_F(ItemList, RenamingAFileRowChangesEveryReferenceAsOneStep) {
    auto dialog = Loaded('p');
    auto* model = dialog->detailsView()->model();
    model->setData(model->index(1, 0), QStringLiteral("harbour.jpg"));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.session.tour().Location(1).Scenes[North].ScenePhoto, "harbour.jpg");
    EXPECT_EQ(t.session.tour().InfoPage(1).Illustration, "harbour.jpg");
    EXPECT_EQ(t.session.document.UndoName(), "Rename file");
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    // The file on the disk keeps its name, so the row now names a missing file.
    EXPECT_EQ(dialog->rowTexts(dialog->selectedRow()).mid(0, 4),
              Texts({"harbour.jpg", "Quay facing North; History", "", "Unknown"}));
}

TEST_F(ItemList, ChangeAndRemoveFileThroughTheButtonsAndMenu) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder / "upper.jpg")));
    auto dialog = Loaded('p');
    // Row 0 is ground.jpg, the level's map, so Change file replaces the map with the name given in
    // the input answer.
    dialog->SelectRow(0);
    t.host.inputAnswers = {std::string("upper.jpg")};
    dialog->addButton()->click();
    EXPECT_EQ(t.session.tour().Level(1).Map, "upper.jpg");
    EXPECT_EQ(t.session.document.UndoName(), "Change file");
    EXPECT_EQ(dialog->rowTexts(dialog->selectedRow())[0], QStringLiteral("upper.jpg"));

    // Yes confirms the removal. The queued No answers any further question, and the file is still
    // on disk afterwards.
    t.host.answers = {AnswerYes, AnswerNo};
    popUpChoice = QStringLiteral("&Remove from tour");
    dialog->ShowRowMenu(dialog->selectedRow());
    // The row menu offers the same actions as the buttons, with its own captions.
    EXPECT_EQ(popUpCaptions, Texts({"&Change file...", "&Remove from tour", "View picture", "Re&fresh"}));
    EXPECT_EQ(t.session.tour().Level(1).Map, "");
    EXPECT_EQ(t.session.document.UndoName(), "Remove file from tour");
    // upper.jpg is no longer used anywhere, so its row leaves the list.
    EXPECT_EQ(dialog->rowCount(), 2);
    EXPECT_TRUE(std::filesystem::exists(folder / "upper.jpg"));
}

// A local picture is shown inside the dialog, and OK leaves the preview. A web address is handed
// to openUrl instead.
TEST_F(ItemList, ViewPictureShowsLocalPicturesAndOpensWebOnes) {
    auto dialog = Loaded('p');
    dialog->SelectRow(1);
    dialog->modifyButton()->click();
    EXPECT_TRUE(dialog->showingPicture());
    EXPECT_EQ(dialog->picturePreview()->showing(), PicturePreview::Showing::Picture);
    EXPECT_EQ(dialog->statusText(), QStringLiteral("quay.jpg"));
    dialog->okButton()->click();
    EXPECT_FALSE(dialog->showingPicture());

    dialog->SelectRow(2);
    dialog->modifyButton()->click();
    EXPECT_FALSE(dialog->showingPicture());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("http://example.com/east.jpg"));
}

// A sound given as a web address has an unknown size, and Play only reports that it cannot be
// played.
TEST_F(ItemList, ARemoteSoundIsNotPlayed) {
    tour.Locations[0].SoundName = "http://example.com/waves.wav";
    auto dialog = Loaded('#');
    EXPECT_EQ(dialog->rowTexts(0)[3], QStringLiteral("Unknown"));
    dialog->modifyButton()->click();
    ASSERT_EQ(t.host.boxes.size(), 1u);
    EXPECT_EQ(t.host.boxes[0].prompt, "This file is stored remotely, or cannot be found.");
    EXPECT_EQ(t.host.boxes[0].title, "Play Sound");
}

// Refresh reads sizes from disk again, so the rewritten 5000-byte file shows as "5 KB".
TEST_F(ItemList, RefreshReadsTheFilesAgain) {
    auto dialog = Loaded('#');
    std::ofstream(folder / "waves.wav", std::ios::binary) << std::string(5000, 'w');
    dialog->importButton()->click();
    EXPECT_EQ(dialog->rowTexts(0)[3], QStringLiteral("5 KB"));
    EXPECT_THAT(t.host.statusTexts, ::testing::Contains("Reading file information..."));
}

// Details (3) is the default view, 0 is the icon view and 2 a top-to-bottom list. All views share
// one selection.
TEST_F(ItemList, ViewButtonsSwitchBetweenIconsAndDetails) {
    auto dialog = Loaded('L');
    EXPECT_TRUE(dialog->viewButton(3)->isChecked());
    dialog->viewButton(0)->click();
    EXPECT_EQ(dialog->view(), 0);
    EXPECT_TRUE(dialog->detailsView()->isHidden());
    EXPECT_FALSE(dialog->iconView()->isHidden());
    EXPECT_EQ(dialog->iconView()->viewMode(), QListView::IconMode);
    dialog->viewButton(2)->click();
    EXPECT_EQ(dialog->iconView()->flow(), QListView::TopToBottom);
    EXPECT_EQ(dialog->viewButton(2)->toolTip(), QStringLiteral("View list"));
    // The selection is shared by every view.
    dialog->SelectRow(1);
    EXPECT_EQ(dialog->iconView()->currentIndex().row(), 1);
}

// ---- opened from the main window

class ItemListWindowTest : public test::WindowTest {};

// Each route must open an ItemListDialog with the expected title and at least one row from the
// sample tour.
TEST_F(ItemListWindowTest, MenusAndTourManagerOpenTheirLists) {
    StartWithSample();
    struct Case {
        std::function<void()> open;
        QString title;
    };
    const Case cases[] = {
        {[this] { window->action(QStringLiteral("mnuFilePictures"))->trigger(); },
         QStringLiteral("Picture files used in this virtual tour")},
        {[this] { window->EditItem("l"); }, QStringLiteral("Links")},
        {[this] { window->EditItem("&"); }, QStringLiteral("Information pages")},
        {[this] { window->EditItem("Z03"); }, QStringLiteral("Businesses")},
    };
    for (const Case& c : cases) {
        QString shown;
        // Stays -1 when no list appeared, so the row check fails as well as the title check.
        int rows = -1;
        test::WhenModalShows([&](QWidget* modal) {
            auto* list = qobject_cast<ItemListDialog*>(modal);
            if (list) {
                shown = list->windowTitle();
                rows = list->rowCount();
                list->okButton()->click();
            } else {
                // Any other modal window is closed so that c.open() returns.
                modal->close();
            }
        });
        c.open();
        EXPECT_EQ(shown, c.title);
        EXPECT_GT(rows, 0) << shown.toStdString();
    }
}

}  // namespace
}  // namespace roamlet
