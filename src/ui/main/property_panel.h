// The property panel under the Tour Manager. The full panel, with its rows
// of fields that edit the selected item in place, is a component of its
// own; until it is installed the window shows the title panel: the title
// bar of the selected item and the hint for an empty selection.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

namespace roamlet {

struct Tour;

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
};

std::unique_ptr<PropertyPanel> MakeTitlePanel(const Tour& tour, QWidget* parent);

}  // namespace roamlet
