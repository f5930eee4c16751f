// The property panel under the Tour Manager: the most used properties of
// the selected item in rows of text boxes, lists and check boxes, a large
// text, a picture or a font sample, and a button that opens the item's
// editor. What it shows for each key and how edits are stored are the
// rules of app/panel_rules.h and app/panel_commit.h.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace roamlet {

class MainWindow;

class PropertyPanel {
public:
    virtual ~PropertyPanel() = default;
    virtual QWidget* widget() = 0;
    // Lays the panel out for a newly selected key and fills it.
    virtual void ShowFor(const std::string& key) = 0;
    // Refills the values of the key shown (RefreshView bit 8).
    virtual void FillValues() = 0;
    // Validates every field with a pending edit; false (focus in the field)
    // on the first that fails.
    virtual bool CommitPendingEdits() = 0;
    // The panel's height in twips; the Tour Manager takes the rest.
    virtual int HeightTwips() const = 0;
    // The key shown ("" for none).
    virtual const std::string& PanelKey() const = 0;
    // The status sentence of an item, which section keys show as their
    // info text.
    virtual void SetStatusDescriber(std::function<std::string(const std::string&)> describe) = 0;
};

std::unique_ptr<PropertyPanel> MakePropertyPanel(MainWindow& window, QWidget* parent);

}  // namespace roamlet
