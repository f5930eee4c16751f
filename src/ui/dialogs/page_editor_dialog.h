// The editor of an information page, a business or one scene of a
// location (frmInfoPage). It works on copies: OK, Escape and the close box
// save the copy (after the editor's checks and questions) through the
// `commit` the opener gives, and a refused save keeps it open with every
// field as it was. Preview saves too and then shows the item's page.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "app/rules/page_editor_rules.h"
#include "model/tour.h"
#include "ui/dialogs/editor_hooks.h"
#include "ui/fields/field_services.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

namespace roamlet {

struct Session;
class PagesList;
class PictureField;
class SoundField;
class TextField;

class PageEditorDialog : public QDialog {
    Q_OBJECT
public:
    // `number` is the page, business or location (for a new page or
    // business: one beyond the last); `facing` the scene (scenes only);
    // `location` the location as the editor's opener has it (scenes only);
    // `tab` the tab shown first.
    PageEditorDialog(QWidget* parent, Session& session, const EditorHooks& hooks, PageEditorKind kind, int number,
                     int facing = 0, const TourLocation* location = nullptr, int tab = 0);
    ~PageEditorDialog() override;

    // What OK makes of the saved copy; false keeps the editor open.
    std::function<bool(PageEditorDialog&)> commit;

    // The copies as saved.
    TourInfoPage page;
    TourBusiness business;
    TourLocation location;
    int facing = 0;   // the scene's facing, after a change of direction

    PageEditorKind kind() const { return kind_; }
    int number() const { return number_; }
    // The key of the item's page ("i0", "b0" or "S" + facing, and the number).
    std::string PageKey() const;

    // Runs the checks and questions and saves; false when refused.
    bool Save();
    void Preview();

    void done(int result) override;

    // The controls, by their roles.
    QTabWidget* tabs = nullptr;
    QLineEdit* title = nullptr;
    QLineEdit* keywords = nullptr;
    SoundField* sound = nullptr;
    QRadioButton* loopTimes = nullptr;
    QLineEdit* repeats = nullptr;
    QRadioButton* loopForever = nullptr;
    QRadioButton* allPages = nullptr;
    QRadioButton* specificPages = nullptr;
    PagesList* pages = nullptr;
    PictureField* logo = nullptr;
    QComboBox* businessLocation = nullptr;
    QComboBox* category = nullptr;
    QLineEdit* shortInfo = nullptr;
    QPlainTextEdit* address = nullptr;
    std::array<QLineEdit*, 2> numbers{};           // telephone, fax
    std::array<QLineEdit*, 3> webAddresses{};      // e-mail, home page, picture author's home page
    std::array<QPushButton*, 3> testButtons{};
    QComboBox* direction = nullptr;
    QLineEdit* facingPhrase = nullptr;
    QGroupBox* connections = nullptr;
    std::array<QComboBox*, 4> connectionLocation{};
    std::array<QComboBox*, 4> connectionScene{};
    std::array<QLabel*, 4> connectionFacingLabel{};
    QCheckBox* mainScene = nullptr;
    TextField* text = nullptr;
    PictureField* illustration = nullptr;
    QLineEdit* caption = nullptr;
    QLineEdit* author = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* previewButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildInfoPageDetails();
    QWidget* BuildBusinessDetails();
    QWidget* BuildContactDetails();
    QWidget* BuildSceneDetails();
    QWidget* BuildText();
    QWidget* BuildIllustration();
    void LoadInfoPage();
    void LoadBusiness();
    void LoadScene();
    bool SaveInfoPage();
    bool SaveBusiness();
    bool SaveScene();

    // A line edit whose text is checked when it loses the focus (and before
    // a save, when it was typed in since).
    QLineEdit* CheckedLine(int maxLength, std::function<bool(std::string&)> rule);
    bool RunLineCheck(QLineEdit* edit);
    bool RunPendingChecks();
    bool CheckPictureField(PictureField* field);
    bool CheckWebAddress(int index, std::string& text);
    void WireTestButton(int index);
    void FillCredits(const std::string& text, bool byAuthor);
    bool CheckName(std::string& name);

    void FillConnectionScenes(int slot, int selectData);
    const TourLocation& LocationForList(int number) const;
    int ConnectionOf(int slot) const;
    bool IsScene() const { return kind_ == PageEditorKind::Scene; }

    Session& session_;
    EditorHooks hooks_;
    FieldServices services_;
    PageEditorKind kind_;
    int number_;
    std::map<QLineEdit*, std::function<bool(std::string&)>> lineRules_;
    std::map<PictureField*, std::string> checkedPictures_;
    std::string checkedSound_;
    bool checking_ = false;
};

}  // namespace roamlet
