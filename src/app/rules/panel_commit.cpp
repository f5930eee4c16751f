/*
 * Turns edits made in the property panel into document changes. Each commit first maps the panel's
 * row, list or check box to a field of the node through PanelField, using the node's PanelLayout
 * for text rows. It then hands the value to ChangeFieldText or ChangeFieldChoice, which check and
 * store it. A box with no field gives false without a message. PanelStepName builds a step's name
 * from a row's caption.
 */
#include "app/rules/panel_commit.h"

#include <cctype>

#include "app/document/field_catalogue.h"
#include "app/rules/panel_rules.h"
#include "app/document/session.h"
#include "model/values.h"

namespace roamlet {

std::string PanelStepName(std::string_view caption) {
    // The caption is cut before "(", trimmed and stripped of trailing colons. The first letter is
    // lowered unless the second is upper case, so "Keywords (separate with commas):" gives "Edit
    // keywords" while "URL:" gives "Edit URL".
    std::string name = Trim(caption.substr(0, caption.find('(')));
    while (!name.empty() && name.back() == ':') name.pop_back();
    if (name.size() > 1 && !std::isupper(static_cast<unsigned char>(name[1])))
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return "Edit " + name;
}

bool CommitPanelText(Session& session, const TourNode& node, int row, std::string& text, int& linkType,
                     const PanelCommitHooks& hooks) {
    const PanelLayout layout = PanelLayoutFor(session.tour(), node);
    std::optional<FieldId> field;
    // Row 4 exists only when the layout has a large text; rows 0..3 need a text box there, and any
    // other row has no field.
    if (row == 4) {
        if (layout.LargeText) field = PanelField(node, PanelBox::Large, 0);
    } else if (row >= 0 && row <= 3 && layout.Rows[static_cast<size_t>(row)].HasText()) {
        field = PanelField(node, PanelBox::Row, row);
    }
    if (!field) return false;
    FieldChange change{node, linkType, hooks.Snap, hooks.Rename};
    const bool stored = ChangeFieldText(session, *field, text, change);
    // The address check may change the link type, so the caller gets it back even when the text is
    // refused.
    linkType = change.LinkType;
    return stored;
}

bool CommitPanelList(Session& session, const TourNode& node, int list, int index, std::string address) {
    const std::optional<FieldId> field = PanelField(node, PanelBox::List, list);
    return field && ChangeFieldChoice(session, *field, index, std::move(address));
}

bool CommitPanelCheck(Session& session, const TourNode& node, int box, bool on) {
    const std::optional<FieldId> field = PanelField(node, PanelBox::Check, box);
    // A check box is stored as choice 1 or 0.
    return field && ChangeFieldChoice(session, *field, on ? 1 : 0);
}

}  // namespace roamlet
