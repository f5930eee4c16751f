// The property panel's widget: its controls, their layout for the key
// shown, and the handling of what the user types, chooses and clicks.
#pragma once

#include <QFrame>
#include <array>
#include <functional>
#include <string>

#include "app/rules/panel_rules.h"
#include "ui/main/property_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace roamlet {

class PicturePreview;

class PanelWidget : public QFrame, public PropertyPanel {
public:
    PanelWidget(PanelOwner& window, QWidget* parent);

    QWidget* widget() override { return this; }
    void ShowFor(const std::string& key) override;
    void FillValues() override { Fill(false); }
    bool CommitPendingEdits() override;
    int HeightTwips() const override;
    const std::string& PanelKey() const override { return key_; }
    void SetStatusDescriber(std::function<std::string(const std::string&)> describe) override {
        describe_ = std::move(describe);
    }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- layout and filling (property_panel.cpp)
    void CreateControls();
    void Relayout();
    // `force` also replaces the text of boxes with a pending edit.
    void Fill(bool force);
    void FillFontSample();
    int Px(double twips) const;
    int RowPitch() const;
    int FirstRowTop() const;

    // ---- edits and events (property_panel_edits.cpp)
    QString BoxText(int box) const;
    void SetBoxText(int box, const QString& text);
    bool HasPendingEdit(int box) const;
    bool BoxVisible(int box) const;
    // Checks and stores a box's text; false keeps the focus in the box.
    bool Validate(int box);
    void ListChosen(int list, int index);
    void CheckClicked(int box, bool on);
    void RunButton();
    // The status line speaks of the box ("Title: 22 characters long") and
    // follows its text as it is typed, undone or redone.
    void ShowBoxStatus(int box);
    std::string BoxStatus(int box) const;
    int BoxOf(QObject* object) const;

    PanelOwner& window_;
    std::function<std::string(const std::string&)> describe_;
    std::string key_;
    PanelLayout layout_;

    QLabel* title_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* info_ = nullptr;
    QLabel* sample_ = nullptr;
    QFrame* pictureFrame_ = nullptr;
    PicturePreview* picture_ = nullptr;
    QPushButton* button_ = nullptr;
    std::array<QLabel*, 4> labels_{};
    std::array<QLineEdit*, 4> edits_{};
    QPlainTextEdit* large_ = nullptr;
    std::array<QComboBox*, 4> lists_{};
    std::array<QCheckBox*, 4> checks_{};
    QCheckBox* checkBelow_ = nullptr;   // check box 4, below the rows

    // What each box and list was filled with: a box whose text differs
    // has a pending edit.
    std::array<QString, 5> textTags_{};
    std::array<int, 4> listTags_{-1, -1, -1, -1};
    std::string shownPicture_;  // the reference the picture frame shows
    bool updating_ = false;     // filling the controls: their signals are ignored
    bool validating_ = false;
};

}  // namespace roamlet
