// What the property panel shows for a node, without a window: its title,
// rows, check boxes, info text, large text, picture and button, and the
// values it fills them with from the tour.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/document/field_catalogue.h"
#include "model/tour.h"
#include "model/tour_node.h"

namespace roamlet {

// A row of the panel: a label with a text box, a list, or both (a units
// list beside the text box, whose entries start with "|").
struct PanelRow {
    std::string Label;            // empty: the row is hidden
    int MaxLength = 100;
    std::string List;             // entries separated by "|"
    bool HasText() const { return !Label.empty() && (List.empty() || List.front() == '|'); }
    bool HasList() const { return !List.empty(); }
};

enum class PanelPicture { None, Frame, FontSample };

struct PanelLayout {
    std::string Title;
    std::array<PanelRow, 4> Rows{};
    std::array<std::string, 4> Checks{};   // captions; empty: hidden
    std::string CheckBelow;                // check box 4, below the four rows; empty: hidden
    std::string Info;
    // Sections: the info is the item's status sentence and the icon
    // shows the item's picture.
    bool Section = false;
    bool TourIcon = false;                 // "*": the window's icon
    bool EmptyIcon = false;                // nothing selected
    bool LargeText = false;
    int LargeMaxLength = FieldKindLimit(FieldKind::Text);
    int LargeHeight = 1455;                // twips
    std::string LargeTip;
    PanelPicture Picture = PanelPicture::None;
    std::string Button;                    // empty: hidden
};

// With no node selected, the panel's "Properties" and its hint.
PanelLayout PanelLayoutFor(const Tour& tour, const std::optional<TourNode>& selected);

// The entries of a row's list text, empty ones skipped.
std::vector<std::string> PanelListEntries(std::string_view list);

struct PanelValues {
    std::array<std::string, 4> Text{};
    std::array<int, 4> ListIndex{-1, -1, -1, -1};
    std::array<bool, 4> Checks{};
    bool CheckBelow = false;
    std::string Large;
    std::string Picture;                   // the reference the frame shows
};

PanelValues PanelValuesFor(const Tour& tour, const std::optional<TourNode>& selected);

// The info text of a section: its status sentence pointing at the button.
std::string PanelSectionInfo(std::string_view statusSentence);

// The characters a row refuses, by its label and the kind of node.
std::string_view PanelForbiddenCharacters(std::string_view label, NodeKind kind);

// A coordinate or size as the panel shows it.
std::string PanelNumberText(double value);

}  // namespace roamlet
