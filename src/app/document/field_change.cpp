// The one way a field is changed: checked by its kind, then stored as one
// named step of the document.
#include "app/document/field_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/document/document.h"
#include "app/document/item_commands.h"
#include "app/rules/panel_rules.h"
#include "app/queries/references.h"
#include "app/document/session.h"
#include "app/rules/tour_details_rules.h"
#include "model/values.h"

namespace roamlet {

namespace {

using K = FieldKind;

// The other row of the same panel row ("Map width" and its units).
const FieldRow* Partner(const FieldRow& row, FieldKind kind) {
    // Scans the area's rows for one of `kind` that shares this row's panel section and row index;
    // the first match wins, and nullptr means the row has no partner.
    for (const FieldRow& other : FieldRows(row.Area))
        if (other.Kind == kind && other.Panel.Index == row.Panel.Index && other.Panel.Section == row.Panel.Section)
            return &other;
    return nullptr;
}
// The only row of a kind in an area (the link's address kind).
const FieldRow* RowOfKind(FieldArea area, FieldKind kind) {
    // Returns the first row of the kind in the area's row order, so a link's address can find
    // where its address kind is kept.
    for (const FieldRow& row : FieldRows(area))
        if (row.Kind == kind) return &row;
    return nullptr;
}

template <class T>
T& Value(Tour& tour, const FieldRow& row, const FieldId& field) {
    // Resolves the row's slot for the field's item number and index and dereferences it as T;
    // std::get throws std::bad_variant_access when the row's accessor holds another pointer type,
    // so T must match the row's storage.
    return *std::get<T*>(row.At(tour, field.Number, field.Index));
}

std::string TourFolderOf(const Tour& tour) {
    std::string folder, name;
    // The folder part of the tour's path, passed to CheckReference for link targets.
    SplitPath(tour.TourPath, folder, name);
    return folder;
}

bool EnterPanelNumber(Session& session, std::string& text, double minimum, double maximum) {
    // EnterNumberText may rewrite the text; on failure the user is told once here and nothing is
    // stored.
    if (EnterNumberText(text, minimum, maximum, true)) return true;
    session.ui.ShowMessage("Please enter a number.", MbExclamation);
    return false;
}

// The one document edit that stores a field. Changes of one field in a
// quick run (the commits of one box while typing) join into one step.
bool Store(Session& session, const FieldId& field, const std::function<void(Tour&)>& change) {
    // The row's Step names the step, and the field's merge key lets repeated commits of the same
    // field join one step; the ItemMoves argument is ignored because a field change moves no
    // items. Returns true so callers can return Store directly.
    session.document.Edit(RowOf(field).Step, FieldEditScope(field), [&](Tour& tour, ItemMoves&) { change(tour); },
                          FieldMergeKey(field));
    return true;
}

// Parses and range-checks the typed text, merges it into the area's map point, optionally snaps
// that point, and stores only this field's axis; the box text is rewritten to the stored value.
bool ChangeCoordinate(Session& session, const FieldId& field, std::string& text, const FieldChange& change) {
    if (!EnterPanelNumber(session, text, 0, 100)) return false;
    const FieldRow& row = RowOf(field);
    // The cast only serves Value, which takes a non-const Tour; every write goes through Store.
    Tour& tour = const_cast<Tour&>(session.tour());   // only read
    // The map point is the area's two coordinates: across, then down.
    std::array<const float*, 2> axes{};
    size_t found = 0;
    // Collects the area's first two Coordinate rows in row order as across and down; an area with
    // fewer than two refuses silently.
    for (const FieldRow& other : FieldRows(field.Area))
        if (other.Kind == K::Coordinate && found < axes.size()) axes[found++] = &Value<float>(tour, other, field);
    if (found < axes.size()) return false;
    // The axis is found by address: this field is "across" when its float is the first coordinate
    // row's.
    const bool across = &Value<float>(tour, row, field) == axes[0];
    MapPercent point{*axes[0], *axes[1]};
    // Rounds to three decimals: 12.34567 becomes 12345.67, rounds to 12346, and is stored as
    // 12.346.
    const double value = std::round(ParseNumber(text, 0, 0, 100) * 1000) / 1000;
    (across ? point.X : point.Y) = value;
    // Snapping sees the whole point and may move both axes, but only this field's axis is stored.
    if (change.Snap) point = change.Snap(point);
    const float stored = static_cast<float>(across ? point.X : point.Y);
    text = PanelNumberText(stored);
    return Store(session, field, [&](Tour& t) { Value<float>(t, row, field) = stored; });
}

}  // namespace

bool ChangeFieldText(Session& session, const FieldId& field, std::string& text, FieldChange& change) {
    const FieldRow& row = RowOf(field);
    // Coordinates and distances store numbers and return inside the switch; the text kinds break
    // out after their check to the shared store below. Choice, units, address kind and check rows
    // return false here; ChangeFieldChoice changes them.
    switch (row.Kind) {
        case K::Coordinate: return ChangeCoordinate(session, field, text, change);
        case K::Distance: {
            const FieldRow* units = Partner(row, K::Units);
            const int unit = units ? Value<int>(const_cast<Tour&>(session.tour()), *units, field) : 0;
            // The units row beside the distance chooses the factor (unit 0 without one). With a
            // factor of 3 the minimum is round(3333.33)/10000 = 0.3333 and the maximum
            // floor(1e15/3).
            const double minimum = std::round(10000 / UnitFactor(unit)) / 10000;
            if (!EnterPanelNumber(session, text, minimum, std::floor(1e15 / UnitFactor(unit)))) return false;
            const double value = ParseNumber(text, 1, 0, 1e300);
            return Store(session, field, [&](Tour& t) { Value<double>(t, row, field) = value; });
        }
        case K::Address:
        case K::Email: {
            int ignored = 0;
            // Both checks must pass: forbidden characters first, then a reference check that warns
            // and asks; the kind it reports is not used.
            if (!CheckTextField(session, text, FieldForbiddenCharacters(row)) ||
                !CheckReference(session.ui, text, RefWarnAndAsk, row.Kind == K::Email ? RefEmail : RefWeb, ignored))
                return false;
            break;
        }
        case K::Language:
            if (!CheckPageLanguage(session, text)) return false;
            break;
        case K::Target:
            // A link target is tidied but not checked for forbidden characters; the reference
            // check may change change.LinkType, which is stored with the address.
            TidyFieldText(text);
            if (!CheckReference(session.ui, text, RefWarnAndAsk, RefLinkTarget, change.LinkType, {},
                                TourFolderOf(session.tour())))
                return false;
            break;
        case K::Choice:
        case K::Units:
        case K::TargetType:
        case K::Check: return false;
        default:
            if (!CheckTextField(session, text, FieldForbiddenCharacters(row))) return false;
            break;
    }
    // Runs after the checks, so "a;b" is stored as "a,b".
    if (row.Kind == K::Keywords) std::replace(text.begin(), text.end(), ';', ',');
    // The item's own name goes to the caller's Rename callback instead of Store; with no callback
    // the change fails.
    if (row.Renames) return change.Rename && change.Rename(change.Node, text);
    // A field without a step of its own is left to its editor.
    if (!row.Step) return false;
    // For a link address, the area's address-kind row is written in the same step, so one undo
    // restores both.
    const FieldRow* linkType = row.Kind == K::Target ? RowOfKind(field.Area, K::TargetType) : nullptr;
    return Store(session, field, [&](Tour& t) {
        Value<Text>(t, row, field) = text;
        // The address's check decides the kind of address.
        if (linkType) Value<int>(t, *linkType, field) = change.LinkType;
    });
}

bool ChangeFieldChoice(Session& session, const FieldId& field, int value, std::string address) {
    const FieldRow& row = RowOf(field);
    // Negative values and rows without a step are refused before the kind is looked at.
    if (value < 0 || !row.Step) return false;
    switch (row.Kind) {
        case K::Choice:
            // Stored as the list index plus Offset: with Offset 1, entry 0 is stored as 1.
            return Store(session, field, [&](Tour& t) { Value<int>(t, row, field) = value + row.Offset; });
        case K::Units: {
            const FieldRow* size = Partner(row, K::Distance);
            // Within the same step the distance beside the units is clamped to the new unit before
            // the unit is stored; with no partner only the unit changes.
            return Store(session, field, [&](Tour& t) {
                if (size) {
                    double& distance = Value<double>(t, *size, field);
                    distance = ClampToUnit(distance, value);
                }
                Value<int>(t, row, field) = value;
            });
        }
        case K::TargetType: {
            // The check works on a copy; once the address passes, the chosen value is stored as
            // given.
            int linkType = value;
            TidyFieldText(address);
            if (!CheckReference(session.ui, address, RefWarnAndAsk, RefLinkTarget, linkType, {},
                                TourFolderOf(session.tour())))
                return false;
            return Store(session, field, [&](Tour& t) { Value<int>(t, row, field) = value; });
        }
        case K::Check:
            // A check is either a bool or one bit of an int: with Bit 4 and bits 1, checking gives
            // 5 and unchecking leaves 1.
            return Store(session, field, [&](Tour& t) {
                FieldSlot slot = row.At(t, field.Number, field.Index);
                if (bool** flag = std::get_if<bool*>(&slot)) {
                    **flag = value != 0;
                } else {
                    int& bits = *std::get<int*>(slot);
                    bits = value != 0 ? (bits | row.Bit) : (bits & ~row.Bit);
                }
            });
        // Other kinds hold no list index or check state.
        default: return false;
    }
}

}  // namespace roamlet
