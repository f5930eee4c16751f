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

struct Session;
struct Tour;

// What the panel asks of the window that holds it.
class PanelOwner {
public:
    virtual ~PanelOwner() = default;
    virtual Session& session() = 0;
    virtual const Tour& tour() const = 0;
    virtual const std::string& SelectedKey() const = 0;
    // The level list's level (1-based; 0 when none).
    virtual int CurrentLevel() const = 0;
    virtual bool RenameItem(const std::string& key, std::string& name, int mode) = 0;
    virtual void EditItem(const std::string& key) = 0;
    virtual void ShowItemMenu(const std::string& key, bool offerHide) = 0;
    // Opens the tour's information (the Tour menu's command).
    virtual void ShowTourInformation() = 0;
    virtual void FocusTree() = 0;
    // ---- the status line
    virtual const std::string& DefaultStatus() const = 0;
    virtual void SetPanelText(const std::string& text) = 0;
    virtual void FollowInStatusPanel(std::function<std::string()> describe) = 0;
    virtual void RefreshStatus() = 0;
};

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

std::unique_ptr<PropertyPanel> MakePropertyPanel(PanelOwner& owner, QWidget* parent);

}  // namespace roamlet
