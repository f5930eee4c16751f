// Every field of a tour the author edits, described once: where it lives,
// its type and length limit, where the property panel shows it and under
// which label, the editor key of its section, the name of the step that
// changes it and the scope that step needs. The property panel, the Tour
// Manager's "empty" pictures, find and replace and the dialogs' limits all
// read this table; adding a field is adding a row (field_catalogue.cpp).
//
// It lives in the app library beside the panel and the document because it
// speaks of both: the panel's labels and the steps of the edit history.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "app/document/tour_window.h"
#include "model/tour.h"
#include "model/tour_change.h"
#include "model/tour_node.h"

namespace roamlet {

struct Session;

// Where a field lives: the tour-wide settings, or one kind of item.
enum class FieldArea : int { Settings, Level, Location, Scene, InfoPage, Business, Link };

// What a field holds, which decides how typing into it is checked.
enum class FieldKind : int {
    Name,        // an item's name or another name
    Text,        // plain text
    Html,        // HTML code
    Keywords,    // keywords: ";" becomes ","
    File,        // a file reference
    Address,     // a web address
    Email,       // an e-mail address
    Target,      // a link's address: a file, a web or an e-mail address
    Language,    // a language tag
    Coordinate,  // a point on the map, 0 to 100 across or down
    Distance,    // a size measured in the units of the choice beside it
    Choice,      // an entry of a list
    Units,       // the units of the distance beside it
    TargetType,  // the kind of a link's address
    Check,       // a check box (a bool, or one bit of an int)
};

// The scope the step that changes a field needs.
enum class FieldScope : int { Settings, Item, Everything };

// The panel's boxes: a text row or a list (0..3), the large text, a check
// box (0..3, 4 below the rows) or the picture.
enum class PanelBox : int { None, Row, List, Large, Check, Picture };

// Where the property panel shows a field.
struct PanelPlace {
    std::optional<TourNode> Section;   // the panel's section (a node without its number)
    PanelBox Box = PanelBox::None;
    int Index = 0;
    const char* Label = "";          // the row's label, check's caption, large text's tip, picture's info
    int Limit = 0;                   // the box's own limit; 0: the field's
};

// A field inside the tour, the way FieldRow::At reaches it.
using FieldSlot = std::variant<Text*, int*, float*, double*, bool*>;

struct FieldRow {
    FieldArea Area = FieldArea::Settings;
    FieldKind Kind = FieldKind::Text;
    // The field of item `number` (1-based; 0 for settings), entry `index`
    // (a scene's facing, or the entry of a repeated setting).
    FieldSlot (*At)(Tour& tour, int number, int index) = nullptr;
    // The section of the editor that shows it (a node without its number);
    // a scene's part is its facing.
    TourNode Section{};
    // Find and replace's place text, or what comes before the item's name.
    const char* Place = "";
    int Limit = 0;                  // characters; 0: the tour file's limit, or else the kind's
    // The step that stores the field on its own; none for a name (the
    // item's rename names its step) or a field only its editor changes.
    const char* Step = nullptr;
    FieldScope Scope = FieldScope::Item;
    PanelPlace Panel{};
    PanelPlace AlsoPanel{};         // a second place (the tour's title)
    int Count = 1;                  // entries of a repeated setting
    const char* const* Names = nullptr;   // for repeated rows: appended to Place
    bool KeyIndexed = false;        // the node's number is the entry's index (feature 2)
    int Bit = 0;                    // a check box kept as a bit of an int
    int Offset = 0;                 // a choice stored as the list's index plus this
    const char* List = "";          // a choice's entries, separated by "|"
    bool Renames = false;           // the item's own name: storing it renames
    bool FillsSection = false;      // the Tour Manager shows its section empty while it is empty
};

// One field of one item.
struct FieldId {
    FieldArea Area = FieldArea::Settings;
    int Row = 0;      // the field within its area
    int Number = 0;   // the item's 1-based number (0 for settings)
    int Index = 0;    // the facing of a scene, or the entry of a repeated setting
    bool operator==(const FieldId&) const = default;
};

// The rows of an area, in the order find and replace walk them.
std::span<const FieldRow> FieldRows(FieldArea area);
const FieldRow& RowOf(const FieldId& field);

// The limit of every field of a kind that has no limit of its own.
constexpr int FieldKindLimit(FieldKind kind) {
    switch (kind) {
        case FieldKind::Text: return 32000;
        case FieldKind::Html: return 8000;
        case FieldKind::Keywords: return 2000;
        case FieldKind::File:
        case FieldKind::Address:
        case FieldKind::Email:
        case FieldKind::Target: return 1000;
        default: return 100;
    }
}
// A row's limit: its own, else the tour file's for its field, else its kind's.
int FieldLengthLimit(const FieldRow& row);
// The characters the tour file drops from a row's field when it reads it
// (none for a field the file's tables lack).
std::string_view FieldDroppedCharacters(const FieldRow& row);

// The limit of the field a member names (&TourBusiness::Telephone), for an
// editor's box; 0 for a member that is no field of the catalogue.
int FieldLimitOf(Text TourSettings::*member);
int FieldLimitOf(Text TourLevel::*member);
int FieldLimitOf(Text TourLocation::*member);
int FieldLimitOf(Text TourScene::*member);
int FieldLimitOf(Text TourInfoPage::*member);
int FieldLimitOf(Text TourBusiness::*member);
int FieldLimitOf(Text TourLink::*member);

// The field's value in the tour.
FieldSlot FieldAt(Tour& tour, const FieldId& field);
// A text as it is, a number as the panel shows it.
std::string FieldShownText(const Tour& tour, const FieldId& field);

// The characters typing into the field may not hold.
std::string_view FieldForbiddenCharacters(const FieldRow& row);
// A change of the field as one step of the document: `text` is checked by
// the field's kind and comes back as stored.
struct FieldChange {
    TourNode Node;             // the node of the editor the text was typed in: a name renames it
    int LinkType = 0;          // a link address's kind, which its check may change
    std::function<MapPercent(MapPercent)> Snap;   // the grid snapping of a map point
    std::function<bool(const TourNode& node, std::string& name)> Rename;
};
bool ChangeFieldText(Session& session, const FieldId& field, std::string& text, FieldChange& change);
// Stores a choice's list index or a check's state (0 or 1) as one step. A
// link's new address kind is checked against its `address` first.
bool ChangeFieldChoice(Session& session, const FieldId& field, int value, std::string address = {});

// A choice's list index, a check's 0 or 1.
int FieldChoice(const Tour& tour, const FieldId& field);

// The collection of an item area's items (a scene's: the locations).
Collection FieldCollection(FieldArea area);
// The scope of the step that changes the field.
EditScope FieldEditScope(const FieldId& field);
// What joins the changes of one field into one step: the item's key and the
// field ("c05/2.1.0").
std::string FieldMergeKey(const FieldId& field);
// The node of the editor that shows the field (the author details, scene
// 3 of location 5, the contact details of business 1).
TourNode FieldNode(const FieldId& field);

// The field the panel shows at a box for a node; none when it shows none.
std::optional<FieldId> PanelField(const TourNode& node, PanelBox box, int index);
// Calls `visit` for each field the panel shows for a node, with its place.
void ForEachPanelField(const TourNode& node, const std::function<void(const FieldId&, const PanelPlace&)>& visit);

// Whether the Tour Manager shows a section node (the author details, the
// contact details of business 1) empty: every field that fills the section
// is empty. None for other nodes.
std::optional<bool> SectionIsEmpty(const Tour& tour, const TourNode& node);

}  // namespace roamlet
