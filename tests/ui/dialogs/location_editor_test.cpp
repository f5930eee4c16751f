/*
 * Tests for the location editor dialog. They drive it with key, mouse, focus and drag events sent
 * straight to its widgets, then check the widgets, the tour stored in the session, the undo
 * history and the message boxes the test host recorded. The fixture builds a two-level tour with
 * two locations and records calls that arrive through the editor hooks (preview, scene editing,
 * dragging, menus). Each test opens an editor on a location number and a tab, acts on it, and
 * usually closes it with accept, reject or close to see what was stored. A second fixture runs the
 * editor from the main window and catches it when it shows modally.
 */
#include "ui/dialogs/location_editor.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QTabWidget>
#include <QUrl>
#include <cstdlib>

#include "app/document/drag_drop.h"
#include "app/document/item_commands.h"
#include "model/item_keys.h"
#include "support/node_keys.h"
#include "ui/dialogs/item_drag_data.h"
#include "ui/fields/field_test_support.h"
#include "ui/fields/picture_preview.h"
#include "ui/fields/sound_field.h"
#include "ui/fields/text_field.h"
#include "ui/platform/modal_answer.h"
#include "ui/ui_test_support.h"

namespace roamlet {
namespace {

// The small pictures and sounds of the field tests.
const std::string Pictures = [] {
    // The data folder is expected to end in exactly "dialogs/data". Cutting that many characters
    // and appending "fields/data/" reaches the sibling folder, so ".../tests/ui/dialogs/data"
    // becomes ".../tests/ui/fields/data/". A trailing separator on the macro would shift the cut
    // by one character.
    const std::string own = ROAMLET_TEST_DATA_DIR;   // .../tests/ui/dialogs/data
    return own.substr(0, own.size() - std::string("dialogs/data").size()) + "fields/data/";
}();

// Key presses as the user types them.
void Type(QWidget* widget, const QString& text) {
    // Each character goes in as a KeyPress with key code 0 and the character as its text. The line
    // edit inserts it through its own key handling, so it emits textEdited and keeps its
    // maxLength, as it would for a user.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}
void Replace(QLineEdit* edit, const QString& text) {
    // With the whole text selected, one Backspace deletes it all, so the typed text replaces the
    // field's content. Empty text leaves the field empty, which is how the refused-name cases
    // clear the name.
    edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit, &erase);
    Type(edit, text);
}
void Leave(QWidget* widget) {
    // Only a FocusOut event is sent; real focus does not move. That is enough to run whatever the
    // field does on being left, such as tidying its text.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &out);
}
void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}
void Press(QWidget* widget, Qt::MouseButton button) {
    // Sends a press with no release. The tests use it both to open menus with the right button and
    // to begin a held left button before MoveHeld.
    const QPoint at = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}
void MoveHeld(QWidget* widget, QPoint by) {
    // The move reports no button changing while the left button is held. With an offset beyond
    // QApplication::startDragDistance, this is what lets a widget start a drag from the earlier
    // Press.
    const QPoint at = widget->rect().center() + by;
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
// A drag of the data over a control of the editor, and with `drop` its drop
// there; whether the control took it.
bool DragOnto(QWidget* control, QMimeData* data, bool drop = false) {
    // DragOnto owns the data and deletes it on return. Without `drop`, only the enter event's
    // acceptance is returned, which is the hover decision. With `drop`, a QDropEvent follows at
    // the same point with no DragMove in between, and the drop's own acceptance is returned.
    std::unique_ptr<QMimeData> owned(data);
    const QPoint at = control->rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &enter);
    if (!drop) return enter.isAccepted();
    QDropEvent event(QPointF(at), actions, data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &event);
    return event.isAccepted();
}
QMimeData* FileData(const std::string& path) {
    // The caller passes this to DragOnto, which takes ownership of it.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    return data;
}

void DoubleClick(QWidget* widget, QPoint at) {
    // Qt delivers a press before a double-click event, so both are sent in that order.
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &twice);
}

// Two levels; Harbour on level 1 with a north photo, a sound played three
// times and a description; Mill on level 2 with no photo at all.
class LocationEditorTest : public ::testing::Test {
protected:
    // The test session also holds the host, which records message boxes in `boxes` and takes
    // queued replies from `answers`.
    test::TestSession t;
    Tour& tour = t.tour();
    // The hooks are copied into each editor when Open runs, so a test must set any hook before it
    // opens the editor.
    EditorHooks hooks;
    // Holds the location number and facing that the editScene hook received.
    struct SceneCall {
        int number;
        int facing;
    };
    std::vector<SceneCall> sceneCalls;
    // Keys handed to the preview hook. Check-only calls are not recorded.
    std::vector<std::string> previews;

    void SetUp() override {
        test::FieldTestApplication();
        // Levels are numbered from 1 in a location, but the level list counts from 0. Level 1
        // shows "Ground", and choosing index 1 stores Level 2.
        for (const char* name : {"Ground", "Upper"}) tour.Levels.emplace_back().Name = name;
        TourLocation harbour;
        harbour.Name = "Harbour";
        harbour.Level = 1;
        harbour.X = 25.5f;
        harbour.Y = 50;
        harbour.Keywords = "sea,boats";
        harbour.SoundName = Pictures + "bell.wav";
        harbour.SoundRepeats = 3;
        harbour.Description = "The old harbour.";
        harbour.Scenes[North].ScenePhoto = Pictures + "quay.jpg";
        tour.Locations.push_back(harbour);
        TourLocation mill;
        mill.Name = "Mill";
        mill.Level = 2;
        // A repeat count of -1 makes the editor open with the continuous option and show the count
        // 1.
        mill.SoundRepeats = -1;
        tour.Locations.push_back(mill);
        // Snapping is off, so typed coordinates are kept until a test turns it on.
        tour.Settings.SnapToGrid = false;
        // The preview hook always reports that a preview is possible.
        hooks.preview = [this](const std::string& key, bool checkOnly) {
            if (!checkOnly) previews.push_back(key);
            return true;
        };
    }

    std::unique_ptr<LocationEditor> Open(int number, int tab = LocationEditor::BasicTab) {
        // The editor is shown so that visibility, layout and geometry checks work. The returned
        // pointer destroys it when the test scope ends.
        auto editor = std::make_unique<LocationEditor>(t.session, hooks, number, tab);
        editor->show();
        return editor;
    }
    // Reads the location as stored in the session's tour, not the editor's working copy.
    const TourLocation& Saved(int number) { return t.session.tour().Location(number); }
    // Returns the prompt of the latest message box, or "" when none was shown.
    std::string LastMessage() const { return t.host.boxes.empty() ? "" : t.host.boxes.back().prompt; }
};

TEST_F(LocationEditorTest, OpensOnTheTabItIsGivenWithTheLocationsFields) {
    // The tab texts are checked by index, so Basic details, Description and Scenes must stay in
    // that order.
    for (int tab : {0, 1, 2}) {
        auto editor = Open(1, tab);
        EXPECT_EQ(editor->shownTab(), tab);
        EXPECT_EQ(editor->tabs()->tabText(tab), (QStringList{"Basic details", "Description", "Scenes"}[tab]));
    }
    auto editor = Open(1);
    EXPECT_EQ(editor->windowTitle(), "Edit location");
    EXPECT_EQ(editor->nameEdit()->text(), "Harbour");
    EXPECT_EQ(editor->keywordsEdit()->text(), "sea,boats");
    EXPECT_EQ(editor->coordinateEdit(0)->text(), "25.5");
    EXPECT_EQ(editor->coordinateEdit(1)->text(), "50");
    EXPECT_EQ(editor->levelList()->count(), 2);
    EXPECT_EQ(editor->levelList()->currentText(), "Ground");
    EXPECT_TRUE(editor->loopOption(0)->isChecked());
    EXPECT_EQ(editor->repeatsEdit()->text(), "3");
    EXPECT_EQ(editor->descriptionField()->Text(), "The old harbour.");
    EXPECT_EQ(editor->descriptionField()->edit()->toolTip(), "Description of location \"Harbour\"");
    EXPECT_EQ(editor->photo(North)->showing(), PicturePreview::Showing::Picture);
    EXPECT_EQ(editor->photo(North)->toolTip(), "Facing north");
    EXPECT_EQ(editor->photo(Southwest)->toolTip(), "Facing south-west");
    EXPECT_EQ(editor->sceneButton(Northeast)->text(), "North-east...");
    // North is the only facing with a photo, so facings 1 to 7 must show nothing.
    for (int facing = 1; facing < 8; ++facing)
        EXPECT_EQ(editor->photo(facing)->showing(), PicturePreview::Showing::Nothing) << facing;
    EXPECT_EQ(editor->photo(North)->property("tag").toString(), "frmLocation!imgPhoto");
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(LocationEditorTest, FieldsKeepToTheirLengthLimits) {
    auto editor = Open(1);
    struct Case {
        QLineEdit* edit;
        int limit;
    };
    // Each field is given one character more than its limit and must keep exactly the limit. For
    // example, the name gets 101 sevens and keeps 100, and the repeats field gets 6 and keeps 5.
    for (const Case& c : std::vector<Case>{{editor->nameEdit(), 100},
                                           {editor->keywordsEdit(), 2000},
                                           {editor->coordinateEdit(0), 16},
                                           {editor->coordinateEdit(1), 16},
                                           {editor->soundField()->edit(), 1000},
                                           {editor->repeatsEdit(), 5}}) {
        Replace(c.edit, QString(c.limit + 1, QChar('7')));
        EXPECT_EQ(c.edit->text().size(), c.limit) << c.edit->objectName().toStdString();
    }
    // The description is not a QLineEdit, so its limit is read instead of typed against.
    EXPECT_EQ(editor->descriptionField()->MaxLength(), 32000);
}

TEST_F(LocationEditorTest, ContinuousSoundOpensWithTheCountOneAndTypingACountChoosesIt) {
    auto editor = Open(2);
    EXPECT_TRUE(editor->loopOption(1)->isChecked());
    EXPECT_EQ(editor->repeatsEdit()->text(), "1");
    // Typing a count switches the choice from continuous (option 1) back to the counted option 0.
    Replace(editor->repeatsEdit(), "4");
    EXPECT_TRUE(editor->loopOption(0)->isChecked());
}

TEST_F(LocationEditorTest, LeavingFieldsTidiesThem) {
    // Ten vertical grid lines only matter once snapping is turned on below.
    tour.Settings.GridVLines = 10;
    auto editor = Open(1);
    Replace(editor->keywordsEdit(), "river;road");
    Leave(editor->keywordsEdit());
    EXPECT_EQ(editor->keywordsEdit()->text(), "river,road");

    // X is clamped to 100 on leaving. Y is cut to three decimals, so 33.33333 becomes 33.333.
    Replace(editor->coordinateEdit(0), "150");
    Leave(editor->coordinateEdit(0));
    EXPECT_EQ(editor->coordinateEdit(0)->text(), "100");
    Replace(editor->coordinateEdit(1), "33.33333");
    Leave(editor->coordinateEdit(1));
    EXPECT_EQ(editor->coordinateEdit(1)->text(), "33.333");
    // Snapping is switched on through a document edit, so the editor sees the setting in the
    // session's tour. With 10 vertical lines, 33.3 then snaps to 30.
    t.session.document.Edit("Snap", EditScope::Settings(), [](Tour& tr, ItemMoves&) { tr.Settings.SnapToGrid = true; });
    Replace(editor->coordinateEdit(0), "33.3");
    Leave(editor->coordinateEdit(0));
    EXPECT_EQ(editor->coordinateEdit(0)->text(), "30");

    // Renaming updates the description's tooltip on leaving, without any message box.
    Replace(editor->nameEdit(), "Old Harbour");
    Leave(editor->nameEdit());
    EXPECT_EQ(editor->descriptionField()->edit()->toolTip(), "Description of location \"Old Harbour\"");
    EXPECT_TRUE(t.host.boxes.empty());

    // The stored values are the tidied ones: X snapped to 30, Y cut to 33.333.
    editor->accept();
    EXPECT_FLOAT_EQ(Saved(1).X, 30.f);
    EXPECT_FLOAT_EQ(Saved(1).Y, 33.333f);
    EXPECT_EQ(Saved(1).Keywords, "river,road");
}

TEST_F(LocationEditorTest, EveryWayOfClosingStoresTheFieldsAsOneUndoableStep) {
    const TourLocation before = tour.Location(1);
    // OK, Escape and closing the window must all store the fields. None of them discards the
    // changes.
    const std::vector<std::function<void(LocationEditor&)>> closings = {
        [](LocationEditor& e) { e.okButton()->click(); },
        [](LocationEditor& e) { PressKey(&e, Qt::Key_Escape); },
        [](LocationEditor& e) { e.close(); },
    };
    for (size_t way = 0; way < closings.size(); ++way) {
        auto editor = Open(1);
        Replace(editor->nameEdit(), "Old Harbour");
        Replace(editor->keywordsEdit(), "quay");
        editor->levelList()->setCurrentIndex(1);
        editor->loopOption(1)->setChecked(true);
        // The CR LF pair must be stored exactly as given.
        editor->descriptionField()->SetText("Boats.\r\nNets.");
        closings[way](*editor);
        EXPECT_FALSE(editor->isVisible()) << way;
        EXPECT_EQ(t.session.document.StepCount(), 1u) << way;
        EXPECT_EQ(t.session.document.UndoName(), "Edit location");
        EXPECT_EQ(Saved(1).Name, "Old Harbour");
        EXPECT_EQ(Saved(1).Keywords, "quay");
        EXPECT_EQ(Saved(1).Level, 2);
        EXPECT_EQ(Saved(1).SoundRepeats, -1);
        EXPECT_EQ(Saved(1).Description, "Boats.\r\nNets.");
        // One Undo restores the whole location, which shows that all the fields went in as one
        // step.
        t.session.document.Undo();
        EXPECT_EQ(Saved(1), before) << way;
        // Resetting the document clears the history, so the next round again expects a StepCount
        // of 1.
        t.session.document.Reset(t.session.tour());
    }
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(LocationEditorTest, ClosingUnchangedRecordsNothing) {
    auto editor = Open(1);
    // Leaving a field without changing it must not count as a change.
    Leave(editor->nameEdit());
    editor->accept();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(t.session.document.CanUndo());
    EXPECT_TRUE(t.host.boxes.empty());
}

TEST_F(LocationEditorTest, RefusedInputKeepsTheEditorOpenWithNothingLost) {
    struct Case {
        const char* field;
        QString typed;
        std::string message;
    };
    // Each case names a field by object name, the text typed into it and the message expected on
    // closing. "Mill" is refused because the second location already has that name.
    const std::vector<Case> cases = {
        {"txtLocName", "Mill",
         "The name you have chosen conflicts with the name of an existing page.\r\nPlease choose a different one."},
        {"txtLocName", "", "You must enter a name."},
        {"txtLocName", "Pier_2", "Sorry, you cannot use any of the following characters:\r\n < > | _ \""},
        {"txtKeywords", "a:b", "Sorry, you cannot use any of the following characters:\r\n < > | : \""},
        {"txtCoord0", "east", "Please enter a number."},
        {"txtSoundRepeats", "", "Please enter a number."},
    };
    for (const Case& c : cases) {
        // The editor opens on the Scenes tab so that the test can see it switch back to the Basic
        // tab, where every refused field lives.
        auto editor = Open(1, LocationEditor::ScenesTab);
        auto* edit = editor->findChild<QLineEdit*>(c.field);
        ASSERT_TRUE(edit) << c.field;
        Replace(edit, c.typed);
        // The description is changed after the bad input so the test can see that other edits
        // survive the refusal.
        editor->descriptionField()->SetText("Kept.");
        editor->accept();
        EXPECT_TRUE(editor->isVisible()) << c.field;
        EXPECT_EQ(LastMessage(), c.message) << c.field;
        EXPECT_EQ(editor->shownTab(), LocationEditor::BasicTab);
        EXPECT_EQ(edit->text(), c.typed);
        EXPECT_EQ(editor->descriptionField()->Text(), "Kept.");
        EXPECT_FALSE(t.session.document.CanUndo()) << c.field;
    }
}

TEST_F(LocationEditorTest, PhotosThatCannotBeShownAreReportedOrShownAsNotLocal) {
    struct Case {
        std::string photo;
        PicturePreview::Showing showing;
        std::string title;
    };
    // A readable picture is shown. A missing file is shown as a web file without a message. A
    // non-picture shows nothing and raises a "Bad picture file" box.
    for (const Case& c : std::vector<Case>{{Pictures + "harbour.gif", PicturePreview::Showing::Picture, ""},
                                           {Pictures + "missing.jpg", PicturePreview::Showing::WebFile, ""},
                                           {Pictures + "notes.txt", PicturePreview::Showing::Nothing, "Bad picture file"}}) {
        tour.Location(2).Scenes[South].ScenePhoto = c.photo;
        // Boxes are cleared so that index 0 belongs to this opening alone.
        t.host.boxes.clear();
        auto editor = Open(2, LocationEditor::ScenesTab);
        EXPECT_EQ(editor->photo(South)->showing(), c.showing) << c.photo;
        EXPECT_EQ(t.host.boxes.empty() ? "" : t.host.boxes[0].title, c.title) << c.photo;
    }
}

TEST_F(LocationEditorTest, ClosingWithoutPhotosAsksOnceAndCancelStaysOpen) {
    auto editor = Open(2);
    // Mill has no photos, so each closing asks first. Cancel keeps the editor open, and OK on the
    // following reject lets it close: two boxes, one per attempt.
    t.host.answers = {AnswerCancel};
    editor->accept();
    EXPECT_TRUE(editor->isVisible());
    t.host.answers = {AnswerOk};
    editor->reject();
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(t.host.boxes.size(), 2u);
    // The first 50 characters are exactly the opening sentence; the rest of the prompt is not
    // checked.
    EXPECT_EQ(t.host.boxes[0].prompt.substr(0, 50), "You have not provided any photos of this location.");
}

TEST_F(LocationEditorTest, ScenesAreEditedInTheCopyThroughTheSceneForm) {
    // The hook changes the editor's copy: it sets the chosen facing's photo and clears the north
    // scene, then returns true so the editor takes the result.
    hooks.editScene = [this](int number, TourLocation& location, int facing) {
        sceneCalls.push_back({number, facing});
        location.Scenes[static_cast<size_t>(facing)].ScenePhoto = Pictures + "harbour.gif";
        location.Scenes[North] = TourScene{};
        return true;
    };
    auto editor = Open(1, LocationEditor::ScenesTab);
    editor->sceneButton(East)->click();
    ASSERT_EQ(sceneCalls.size(), 1u);
    EXPECT_EQ(sceneCalls[0].number, 1);
    EXPECT_EQ(sceneCalls[0].facing, East);
    EXPECT_EQ(editor->photo(East)->showing(), PicturePreview::Showing::Picture);
    // The stored tour stays untouched until the editor is closed.
    EXPECT_EQ(Saved(1).Scenes[East].ScenePhoto, "");

    // Double-clicking a photo opens the scene form just as the facing's button does.
    DoubleClick(editor->photo(Southwest), editor->photo(Southwest)->rect().center());
    ASSERT_EQ(sceneCalls.size(), 2u);
    EXPECT_EQ(sceneCalls[1].facing, Southwest);

    editor->accept();
    // Both scene edits and the field values go into a single undo step on accept.
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(Saved(1).Scenes[East].ScenePhoto, Pictures + "harbour.gif");
    EXPECT_EQ(Saved(1).Scenes[North].ScenePhoto, "");
    // The main scene moves to the first facing that has a photo.
    EXPECT_EQ(Saved(1).MainScene, East);
}

TEST_F(LocationEditorTest, PointsBelongToTheFacingWhoseFrameHoldsThemOnTheScenesTabOnly) {
    auto editor = Open(1, LocationEditor::ScenesTab);
    // The fixed size and processEvents let the layout settle before frame positions are read.
    editor->resize(900, 700);
    QApplication::processEvents();
    for (int facing = 0; facing < 8; ++facing) {
        const PicturePreview* photo = editor->photo(facing);
        const QPoint corner = photo->mapTo(editor.get(), QPoint(0, 0));
        // FacingAt works in editor coordinates, and both the top-left and bottom-right pixels of
        // each photo frame count as inside it.
        EXPECT_EQ(editor->FacingAt(corner), facing);
        EXPECT_EQ(editor->FacingAt(corner + QPoint(photo->width() - 1, photo->height() - 1)), facing);
        EXPECT_EQ(editor->FacingOf(editor->sceneButton(facing)), facing);
    }
    // Points and controls outside the facings give -1.
    EXPECT_EQ(editor->FacingAt(editor->okButton()->mapTo(editor.get(), QPoint(1, 1))), -1);
    EXPECT_EQ(editor->FacingOf(editor->okButton()), -1);
    const QPoint north = editor->photo(North)->mapTo(editor.get(), QPoint(2, 2));
    editor->ShowTab(LocationEditor::BasicTab);
    // The same north point gives -1 once the Basic tab is shown, because hit-testing only applies
    // on the Scenes tab.
    EXPECT_EQ(editor->FacingAt(north), -1);

    // SetScenePhoto updates both the copy and the preview, but not the stored tour.
    editor->SetScenePhoto(West, Pictures + "harbour.gif");
    EXPECT_EQ(editor->photo(West)->showing(), PicturePreview::Showing::Picture);
    EXPECT_EQ(editor->location().Scenes[West].ScenePhoto, Pictures + "harbour.gif");
}

TEST_F(LocationEditorTest, PreviewSavesThenOffersTheScenesThatHavePhotos) {
    auto editor = Open(1);
    Replace(editor->keywordsEdit(), "pier");
    // Pressing preview saves the fields first, then pops up the menu.
    emit editor->previewButton()->pressed();
    EXPECT_EQ(Saved(1).Keywords, "pier");
    QMenu* menu = editor->previewMenu();
    ASSERT_TRUE(menu->isVisible());
    const QList<QAction*> entries = menu->actions();
    // The menu has ten entries. The first entries are indexed by facing, and only facings with a
    // photo are enabled. The last entry is disabled here.
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries[North]->text(), "Scene facing &north");
    EXPECT_TRUE(entries[North]->isEnabled());
    EXPECT_FALSE(entries[East]->isEnabled());
    EXPECT_FALSE(entries.back()->isEnabled());
    entries[North]->trigger();
    menu->hide();
    // Triggering the north entry makes exactly one non-check preview call, with key S01.
    EXPECT_EQ(previews, std::vector<std::string>{"S01"});

    // A conflicting name makes the save fail, so no menu appears and no second step is recorded.
    Replace(editor->nameEdit(), "Mill");
    emit editor->previewButton()->pressed();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(t.session.document.StepCount(), 1u);
}

TEST_F(LocationEditorTest, EveryTabFitsItsControlsInsideTheEditor) {
    auto editor = Open(1);
    QFont large = editor->font();
    // A font 1.5 times larger at the minimum size hint tests that layouts grow rather than clip.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    editor->setFont(large);
    editor->resize(editor->minimumSizeHint());
    // When ROAMLET_SHOT_DIR is set, a picture of each tab is saved there for inspection.
    const char* folder = std::getenv("ROAMLET_SHOT_DIR");
    for (int tab : {0, 1, 2}) {
        editor->ShowTab(tab);
        QApplication::processEvents();
        QWidget* page = editor->tabs()->widget(tab);
        for (QWidget* child : page->findChildren<QWidget*>()) {
            if (!child->isVisible()) continue;
            const QRect box(child->mapTo(editor.get(), QPoint(0, 0)), child->size());
            // Every visible child of the tab page must lie wholly inside the editor's rectangle.
            EXPECT_TRUE(editor->rect().contains(box)) << tab << " " << child->objectName().toStdString();
        }
        if (folder) editor->grab().save(QString("%1/location_editor_%2.png").arg(folder).arg(tab));
    }
}

// The window's drag rules, as MainWindow::DialogHooks gives them.
void UseDropRules(EditorHooks& hooks, Session& session) {
    // The hover hook plans the drop against the current tour, and the drop hook carries it out on
    // the session. Both capture the session by reference, so it must outlive the editor.
    hooks.hoverItem = [&session](const DragSource& s, const DropPlace& p) { return PlanDrop(session.tour(), s, p); };
    hooks.dropItem = [&session](const DragSource& s, const DropPlace& p) { return DropItem(session, s, p); };
}

TEST_F(LocationEditorTest, APhotographDraggedOntoAnotherFacingMovesTheSceneAfterSavingTheFields) {
    UseDropRules(hooks, t.session);
    auto editor = Open(1, LocationEditor::ScenesTab);
    Replace(editor->keywordsEdit(), "quay");

    // Photos and scene buttons take it; the photo it came from does not.
    struct Case {
        // Whether the control should accept the drag on entry.
        QWidget* control;
        bool taken;
    };
    for (const Case& c : std::vector<Case>{{editor->photo(East), true},
                                           {editor->sceneButton(South), true},
                                           {editor->photo(North), false},
                                           {editor->okButton(), false}})
        EXPECT_EQ(DragOnto(c.control, ItemDragData({"S01"_node, -1})), c.taken) << c.control->objectName().toStdString();

    // The drop first saves the pending keywords, then moves the north scene to east as a step
    // named "Move scene".
    EXPECT_TRUE(DragOnto(editor->photo(East), ItemDragData({"S01"_node, -1}), true));
    EXPECT_EQ(Saved(1).Scenes[East].ScenePhoto, Pictures + "quay.jpg");
    EXPECT_EQ(Saved(1).Scenes[North].ScenePhoto, "");
    EXPECT_EQ(Saved(1).Keywords, "quay");
    EXPECT_EQ(t.session.document.UndoName(), "Move scene");
    // The copy follows the tour.
    EXPECT_EQ(editor->location().Scenes[East].ScenePhoto, Pictures + "quay.jpg");
    EXPECT_EQ(editor->photo(East)->showing(), PicturePreview::Showing::Picture);
    EXPECT_EQ(editor->photo(North)->showing(), PicturePreview::Showing::Nothing);

    // A refused name refuses the drop, and nothing moves.
    Replace(editor->nameEdit(), "");
    // The OK reply dismisses the name message that the drop attempt raises.
    t.host.answers = {AnswerOk};
    EXPECT_FALSE(DragOnto(editor->photo(West), ItemDragData({"S21"_node, -1}), true));
    EXPECT_EQ(Saved(1).Scenes[East].ScenePhoto, Pictures + "quay.jpg");
    EXPECT_EQ(LastMessage(), "You must enter a name.");
}

TEST_F(LocationEditorTest, PressingAndMovingOnAPhotographDragsItsScene) {
    std::vector<std::string> dragged;
    // Records each drag as node key and slot, for example "S01|-1".
    hooks.dragItem = [&](const DragSource& source) { dragged.push_back(NodeKey(*source.Node) + "|" + std::to_string(source.Slot)); };
    auto editor = Open(1, LocationEditor::ScenesTab);
    // Two pixels past the start distance make sure the move counts as a drag.
    const QPoint far(QApplication::startDragDistance() + 2, 0);
    for (int facing : {North, East}) {   // East has no photograph
        Press(editor->photo(facing), Qt::LeftButton);
        MoveHeld(editor->photo(facing), far);
    }
    Press(editor->sceneButton(North), Qt::LeftButton);
    MoveHeld(editor->sceneButton(North), far);
    // East has no photo and scene buttons start no drags, so only the north photo produced one.
    EXPECT_EQ(dragged, std::vector<std::string>{"S01|-1"});
}

TEST_F(LocationEditorTest, APictureFromTheFileManagerBecomesTheFacingsPhotograph) {
    auto editor = Open(2, LocationEditor::ScenesTab);
    // A non-picture file is already refused on hover.
    EXPECT_FALSE(DragOnto(editor->photo(South), FileData(Pictures + "notes.txt")));
    EXPECT_TRUE(DragOnto(editor->photo(South), FileData(Pictures + "harbour.gif"), true));
    QCoreApplication::processEvents();   // the drop is taken after the drag has ended
    EXPECT_EQ(editor->location().Scenes[South].ScenePhoto, Pictures + "harbour.gif");
    EXPECT_EQ(editor->photo(South)->showing(), PicturePreview::Showing::Picture);
    EXPECT_EQ(Saved(2).Scenes[South].ScenePhoto, "");   // until the editor closes

    // Refused like a chosen file: no such file, or one of another kind.
    EXPECT_FALSE(editor->DropPhotoFile(West, Pictures + "missing.gif"));
    // DropPhotoFile applies the same checks as choosing a file and reports the refusals in a box.
    EXPECT_FALSE(editor->DropPhotoFile(West, Pictures + "notes.txt"));
    EXPECT_EQ(editor->location().Scenes[West].ScenePhoto, "");
    EXPECT_FALSE(t.host.boxes.empty());

    editor->accept();
    // The dropped photo is stored only on accept.
    EXPECT_EQ(Saved(2).Scenes[South].ScenePhoto, Pictures + "harbour.gif");
}

TEST_F(LocationEditorTest, TheRightButtonOpensTheScenesMenuOnTheSavedLocation) {
    std::vector<std::string> menus;
    // The menu removes the north scene, as its Remove item would.
    hooks.showItemMenu = [&](const std::string& key) {
        // Each entry pairs the key with the stored keywords. "quay" shows that the fields were
        // saved before the menu opened.
        menus.push_back(key + " " + t.session.tour().Location(1).Keywords);
        RemoveItem(t.session, "S01"_node, RemoveQuietly);
    };
    auto editor = Open(1, LocationEditor::ScenesTab);
    Replace(editor->keywordsEdit(), "quay");
    Press(editor->photo(Northeast), Qt::RightButton);
    Press(editor->sceneButton(South), Qt::RightButton);
    // A photo and a scene button of a facing both open that facing's menu.
    EXPECT_EQ(menus, (std::vector<std::string>{"S11 quay", "S41 quay"}));
    // After the menu removed the north scene, the editor's copy and preview follow the tour.
    EXPECT_EQ(editor->location().Scenes[North].ScenePhoto, "");
    EXPECT_EQ(editor->photo(North)->showing(), PicturePreview::Showing::Nothing);

    // The left button opens no menu; a refused name none either.
    Press(editor->photo(North), Qt::LeftButton);
    // A refused name stops the save, so the later right press opens no menu.
    Replace(editor->nameEdit(), "");
    t.host.answers = {AnswerOk};
    Press(editor->photo(North), Qt::RightButton);
    EXPECT_EQ(menus.size(), 2u);
}

// Runs the editor from the main window instead of a bare session.
class LocationEditorWindowTest : public test::WindowTest {};

TEST_F(LocationEditorWindowTest, TheWindowOpensTheEditorOnTheTabOfTheKey) {
    StartWithSample();
    std::string title;
    int tab = -1;
    // Each modal window goes through this callback. Anything other than the editor is closed so
    // that the test cannot hang.
    test::WhenModalShows([&](QWidget* modal) {
        auto* editor = qobject_cast<LocationEditor*>(modal);
        if (!editor) {
            modal->close();
            return;
        }
        title = editor->nameEdit()->text().toStdString();
        tab = editor->shownTab();
        editor->accept();
    });
    // The key "C11" opens the editor on tab 1. Accepting with no change must leave nothing to
    // undo.
    window->EditItem("C11");
    EXPECT_EQ(title, window->session().tour().Location(1).Name);
    EXPECT_EQ(tab, 1);
    EXPECT_FALSE(window->session().document.CanUndo());
}

TEST_F(LocationEditorWindowTest, TheWindowsHooksMoveScenesAndShowTheScenesMenu) {
    StartWithSample();
    TourLocation& first = tour().Location(1);
    // Only north and east have photos, so south is a free target for the move.
    first.Scenes = {};
    first.Scenes[North].ScenePhoto = "n.jpg";
    first.Scenes[East].ScenePhoto = "e.jpg";
    std::string hoverStatus;
    QStringList captions;
    test::WhenModalShows([&](QWidget* modal) {
        auto* editor = qobject_cast<LocationEditor*>(modal);
        if (!editor) {
            modal->close();
            return;
        }
        DragOnto(editor->photo(South), ItemDragData({"S01"_node, -1}));
        // The hover alone sets the window's status panel text.
        hoverStatus = window->statusPanel(1)->text().toStdString();
        DragOnto(editor->photo(South), ItemDragData({"S01"_node, -1}), true);
        Press(editor->photo(East), Qt::RightButton);
        // The captions of the pop-up the window showed for the east photo.
        captions = popUpCaptions;
        editor->accept();
    });
    window->EditItem("C21");
    EXPECT_EQ(hoverStatus, "Move this scene.");
    EXPECT_EQ(window->session().tour().Location(1).Scenes[South].ScenePhoto, "n.jpg");
    EXPECT_EQ(window->session().tour().Location(1).Scenes[North].ScenePhoto, "");
    EXPECT_TRUE(captions.contains("&Remove scene")) << captions.join("|").toStdString();
}

}  // namespace
}  // namespace roamlet
