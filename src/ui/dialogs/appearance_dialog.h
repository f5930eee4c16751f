// The appearance dialog: the layout and kind of the pages, the page colours and
// background, the navigation buttons, the font of each kind of text and the
// automatic links. It works on a copy of the tour's settings; leaving it (OK,
// Escape or the close box, after its checks) stores the copy as one step.
#pragma once

#include <QColor>
#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <array>
#include <functional>
#include <string>

#include "model/tour.h"
#include "ui/dialogs/editor_hooks.h"
#include "ui/fields/field_services.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace roamlet {

class PictureField;

// What the colour dialog gave: a colour, nothing (an invalid colour: the
// user cancelled) or a failure to show it.
struct ColourChoice {
    QColor colour;
    bool failed = false;
};

// The desktop's parts the dialog uses; tests give their own.
struct AppearanceDesktop {
    // The colour dialog, starting at `initial`.
    std::function<ColourChoice(const QColor& initial, QWidget* parent)> chooseColour;
    // The names of the installed fonts, as the font database gives them
    // (with a foundry tag where several foundries make a family).
    std::function<QStringList()> fontFamilies;
};
// The colour dialog and the font list of Qt.
AppearanceDesktop QtAppearanceDesktop();

class AppearanceDialog : public QDialog {
    Q_OBJECT
public:
    enum Tab : int { LayoutTab = 0, ColoursTab, ButtonsTab, FontsTab, AutoLinksTab };

    AppearanceDialog(Session& session, int startTab, EditorHooks hooks, const QIcon& icon,
                     AppearanceDesktop desktop = QtAppearanceDesktop(), QWidget* parent = nullptr);
    ~AppearanceDialog() override;

    // OK, Escape and the close box all leave through the closing checks;
    // true when the dialog closed.
    bool TryClose();
    void accept() override { TryClose(); }
    void reject() override { TryClose(); }

    // The settings as the dialog has them so far.
    const TourSettings& settings() const { return settings_; }

    // The controls, for the tests.
    QTabWidget* tabs() const { return tabs_; }
    QRadioButton* picturePosition(int i) const { return picturePos_[static_cast<size_t>(i)]; }
    QLabel* layoutIllustration() const { return illustration_; }
    QComboBox* captionPosition() const { return captionPos_; }
    QComboBox* spacing() const { return spacing_; }
    QRadioButton* navigationType(int i) const { return navType_[static_cast<size_t>(i)]; }
    QCheckBox* panoramas() const { return panoramas_; }
    QCheckBox* phonePages() const { return phonePages_; }
    QLabel* colourSwatch(int i) const { return swatches_[static_cast<size_t>(i)]; }
    QPushButton* selectColourButton(int i) const { return selectColour_[static_cast<size_t>(i)]; }
    PictureField* backgroundField() const { return background_; }
    QRadioButton* backgroundType(int i) const { return backType_[static_cast<size_t>(i)]; }
    QComboBox* buttonSets() const { return buttonSets_; }
    QLabel* buttonSetsLabel() const { return buttonSetsLabel_; }
    QGroupBox* buttonFrame(int j) const { return buttonFrames_[static_cast<size_t>(j)]; }
    PictureField* buttonField(int j) const { return buttons_[static_cast<size_t>(j)]; }
    QListWidget* textStyles() const { return textStyles_; }
    QListWidget* fontFaces() const { return fontFaces_; }
    QComboBox* fontSize() const { return fontSize_; }
    QCheckBox* fontStyle(int i) const { return fontStyle_[static_cast<size_t>(i)]; }
    QComboBox* textAlign() const { return textAlign_; }
    QLabel* fontSample() const { return fontSample_; }
    QCheckBox* autoLink(int i) const { return autoLink_[static_cast<size_t>(i)]; }
    QCheckBox* autoLinkItem(int i) const { return autoLinkItem_[static_cast<size_t>(i)]; }
    QCheckBox* autoLinkBasis(int i) const { return autoLinkBasis_[static_cast<size_t>(i)]; }
    QLineEdit* autoLinkIgnore() const { return autoLinkIgnore_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Building the tabs (appearance_tabs.cpp).
    QWidget* MakeLayoutTab();
    QWidget* MakeColoursTab();
    QWidget* MakeButtonsTab();
    QWidget* MakeFontsTab();
    QWidget* MakeAutoLinksTab();

    void LoadControls();
    void StoreControls();

    void ShowIllustration();
    void ApplyNavigationType();
    void ApplyBackgroundOptions();

    void SelectColour(int index);
    void ShowColour(int index);
    void ShowPageBackground();

    void FillButtonSets();
    void ChooseButtonSet(int index);
    void MatchButtonSet();

    void LoadFontLists();
    void AddFaces(const QStringList& installed);
    int FaceRow(const Text& face) const;
    QString FaceOfRow(int row) const;
    int ChosenFaceRow() const;
    void ChooseTextStyle(int style);
    void StoreFont();
    void LoadFont(int style);
    void DrawSample();
    bool LeaveFontSize();

    void ApplyAutoLinkEnabling();
    bool LeaveIgnoreList();

    Session& session_;
    EditorHooks hooks_;
    AppearanceDesktop desktop_;
    FieldServices services_;
    TourSettings settings_;
    std::string buttonsFolder_;
    int shownStyle_ = -1;   // the kind of text whose font the controls hold
    // The controls as they showed that font: only what the author changed
    // since is stored.
    struct ShownFont {
        int faceRow = -1;
        QString size;
        int style = 0;
        int alignment = 0;
    } shownFont_;
    bool fontsLoaded_ = false;
    bool checking_ = false;

    QTabWidget* tabs_ = nullptr;
    std::array<QRadioButton*, 4> picturePos_{};
    QLabel* illustration_ = nullptr;
    QComboBox* captionPos_ = nullptr;
    QComboBox* spacing_ = nullptr;
    std::array<QRadioButton*, 3> navType_{};
    QCheckBox* panoramas_ = nullptr;
    QCheckBox* phonePages_ = nullptr;
    std::array<QLabel*, 9> swatches_{};
    std::array<QPushButton*, 9> selectColour_{};
    PictureField* background_ = nullptr;
    std::array<QRadioButton*, 2> backType_{};
    QComboBox* buttonSets_ = nullptr;
    QLabel* buttonSetsLabel_ = nullptr;
    std::array<QGroupBox*, 4> buttonFrames_{};
    std::array<PictureField*, 4> buttons_{};
    QListWidget* textStyles_ = nullptr;
    QListWidget* fontFaces_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    std::array<QCheckBox*, 3> fontStyle_{};
    QComboBox* textAlign_ = nullptr;
    QLabel* fontSample_ = nullptr;
    std::array<QCheckBox*, 2> autoLink_{};
    std::array<QCheckBox*, 8> autoLinkItem_{};
    std::array<QCheckBox*, 2> autoLinkBasis_{};
    std::array<QGroupBox*, 3> autoLinkFrames_{};
    QLabel* autoLinkIgnoreLabel_ = nullptr;
    QLineEdit* autoLinkIgnore_ = nullptr;
};

// The text of a typeface in the list when this computer does not have it.
QString FaceNotInstalledText(const QString& face);

// The layout illustration of a picture position (0 left, 1 right, 2 above,
// 3 below of the text).
QPixmap LayoutIllustration(int picturePosition);

}  // namespace roamlet
