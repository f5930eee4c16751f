// The location editor: the title, position, keywords, background sound and
// description of one location, and the photographs of its eight scenes, on
// the tabs "Basic details", "Description" and "Scenes".
//
// The editor works on a copy of the location. It has no Cancel: OK, Escape
// and the close box all write the copy into the tour as one step ("Edit
// location"); a refused field keeps it open with nothing lost. The scenes
// themselves are edited in the window's scene form (hooks.editScene), which
// changes the copy.
//
//   LocationEditor editor(session, hooks, number, tab, icons, window);
//   editor.exec();
#pragma once

#include <QDialog>
#include <QIcon>
#include <array>
#include <memory>
#include <string>

#include "model/tour.h"
#include "ui/dialogs/editor_hooks.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace roamlet {

struct FieldServices;
struct Session;
class PicturePreview;
class SoundField;
class TextField;

// The pictures the window lends the editor: the location's icon for the
// head and the application's icon for the middle of the Scenes tab.
struct LocationEditorIcons {
    QIcon location;
    QIcon application;
};

class LocationEditor : public QDialog {
    Q_OBJECT
public:
    enum Tab : int { BasicTab = 0, DescriptionTab = 1, ScenesTab = 2 };

    // Edits location `number` (1-based), opening on `tab`.
    LocationEditor(Session& session, EditorHooks hooks, int number, int tab, LocationEditorIcons icons = {},
                   QWidget* parent = nullptr);
    ~LocationEditor() override;

    int number() const { return number_; }
    // The copy being edited, as the fields last wrote it.
    const TourLocation& location() const { return copy_; }

    // Checks the fields not yet checked and writes the copy into the tour.
    // False when a field or the name was refused (the editor stays as it
    // was, the focus in the refused field).
    bool Save();

    void ShowTab(int tab);
    int shownTab() const;

    // ---- scenes (also for dragging photographs onto and off the editor)
    // The facing whose photo frame holds `point` (the editor's own
    // coordinates), frames tried from north on, edges included; -1 outside
    // every frame and whenever another tab is shown.
    int FacingAt(const QPoint& point) const;
    // The facing of a photo or a scene button; -1 for any other widget.
    int FacingOf(const QWidget* widget) const;
    // Gives the copy's scene a photograph and shows it.
    void SetScenePhoto(int facing, const std::string& reference);
    // Opens the scene form for a facing of the copy, then shows its photo
    // again.
    void EditScene(int facing);
    // The item pop-up menu of a facing's scene. The menu changes the tour
    // itself: the copy is saved first and the scenes read back afterwards;
    // no menu when saving is refused.
    void ShowSceneMenu(int facing);
    // A picture file from the file manager (a system path) dropped on a
    // facing's photograph: checked as a picked picture, then the copy's
    // photograph. False when refused.
    bool DropPhotoFile(int facing, const std::string& systemPath);
    // Saves the copy, then gives the location the eight scenes of a 360°
    // photograph the author chooses (the panorama dialog), and shows them.
    void ScenesFromPanorama();

    // ---- the controls
    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* keywordsEdit() const { return keywords_; }
    QLineEdit* coordinateEdit(int index) const { return coordinates_[static_cast<size_t>(index)]; }
    QComboBox* levelList() const { return level_; }
    SoundField* soundField() const { return sound_; }
    QRadioButton* loopOption(int index) const { return loop_[static_cast<size_t>(index)]; }
    QLineEdit* repeatsEdit() const { return repeats_; }
    TextField* descriptionField() const { return description_; }
    PicturePreview* photo(int facing) const { return photos_[static_cast<size_t>(facing)]; }
    QPushButton* sceneButton(int facing) const { return sceneButtons_[static_cast<size_t>(facing)]; }
    QPushButton* panoramaButton() const { return panorama_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* previewButton() const { return preview_; }
    // The preview pop-up below the Preview button, brought up to date by
    // pressing it.
    QMenu* previewMenu() const { return previewMenu_; }

public slots:
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildBasicTab();
    QWidget* BuildDescriptionTab();
    QWidget* BuildScenesTab();
    void BuildPreviewMenu();
    void FillFields();
    bool CheckLine(QLineEdit* edit);
    bool CheckDescription(std::string& text);
    void CollectFields();
    void CloseEditor();
    void ShowPreviewMenu();
    void ShowPhoto(int facing);
    bool ScenesEvent(QObject* watched, QEvent* event);
    // location_editor_drags.cpp
    void SetUpSceneDrops();
    bool SceneDragEvent(QWidget* widget, QEvent* event);
    void StartPhotoDrag(int facing);
    DropPlan DropOnPhoto(const DragSource& source, const DropPlace& target);
    void ReloadScenes();
    void RenewDescriptionName();

    Session& session_;
    EditorHooks hooks_;
    int number_;
    TourLocation copy_;
    LocationEditorIcons icons_;
    std::unique_ptr<FieldServices> services_;
    bool checking_ = false;

    QTabWidget* tabs_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* keywords_ = nullptr;
    std::array<QLineEdit*, 2> coordinates_{};
    QComboBox* level_ = nullptr;
    SoundField* sound_ = nullptr;
    std::array<QRadioButton*, 2> loop_{};
    QLineEdit* repeats_ = nullptr;
    TextField* description_ = nullptr;
    QWidget* scenesPanel_ = nullptr;
    std::array<PicturePreview*, 8> photos_{};
    std::array<QPushButton*, 8> sceneButtons_{};
    QPushButton* panorama_ = nullptr;
    QPoint lastPress_;
    int pressedFacing_ = -1;   // the photo the left button went down on
    QPushButton* ok_ = nullptr;
    QPushButton* preview_ = nullptr;
    QMenu* previewMenu_ = nullptr;
};

}  // namespace roamlet
