// The texts of a tour, in the order find and replace walk them: the text
// fields of the field catalogue.
#include "app/rules/text_fields.h"

#include "model/values.h"

namespace roamlet {

namespace {

// The type of information of a field kind; none for a kind that holds no
// searched text.
std::optional<TextType> SearchTypeOf(FieldKind kind) {
    // Address, Email and Target share one type, and so the same forbidden characters.
    switch (kind) {
        case FieldKind::Name: return TypeName;
        case FieldKind::Text: return TypeText;
        case FieldKind::Html: return TypeHtml;
        case FieldKind::Keywords: return TypeKeywords;
        case FieldKind::File: return TypeFile;
        case FieldKind::Address:
        case FieldKind::Email:
        case FieldKind::Target: return TypeAddress;
        default: return std::nullopt;
    }
}

// Visits each text field of one item (and each entry of a repeated row).
bool VisitRows(FieldArea area, int number, int index, const std::function<bool(const FieldId&)>& visit) {
    // The row's position becomes the FieldId row. A repeated row visits entries 0..Count-1; a
    // single row uses the given index, which for scenes is the facing.
    const std::span<const FieldRow> rows = FieldRows(area);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!SearchTypeOf(rows[r].Kind)) continue;
        for (int entry = 0; entry < rows[r].Count; ++entry) {
            const int i = rows[r].Count > 1 ? entry : index;
            // A false from visit stops the walk and is passed up.
            if (!visit(FieldId{area, static_cast<int>(r), number, i})) return false;
        }
    }
    return true;
}

}  // namespace

Text& FieldText(Tour& tour, const FieldId& field) { return *std::get<Text*>(FieldAt(tour, field)); }

const Text& FieldText(const Tour& tour, const FieldId& field) {
    // The rows only hand out references; nothing is written through them here.
    return FieldText(const_cast<Tour&>(tour), field);
}

// Kinds that are not searched report TypeText.
TextType FieldType(const FieldId& field) { return SearchTypeOf(RowOf(field).Kind).value_or(TypeText); }

int FieldLimit(const FieldId& field) { return RowOf(field).Limit; }

int FieldLengthLimit(const FieldId& field) { return FieldLengthLimit(RowOf(field)); }

std::string FieldPlace(const Tour& tour, const FieldId& field) {
    const FieldRow& row = RowOf(field);
    const int n = field.Number;
    switch (field.Area) {
        // A settings row with a Names table appends the entry for the field's index.
        case FieldArea::Settings: return std::string(row.Place) + (row.Names ? row.Names[field.Index] : "");
        case FieldArea::Level:
            // A renaming row shows the level's name alone; with one level, other rows read "Map".
            if (row.Renames) return tour.Level(n).Name;
            return tour.LevelCount() > 1 ? row.Place + tour.Level(n).Name : "Map";
        case FieldArea::Location: return row.Place + tour.Location(n).Name;
        case FieldArea::Scene:
            // Each of the eight scene rows adds ", facing" and the facing's name.
            return row.Place + tour.Location(n).Name + ", facing " + FacingName(field.Index);
        case FieldArea::InfoPage: return row.Place + tour.InfoPage(n).Name;
        case FieldArea::Business: return row.Place + tour.Business(n).Name;
        // Links leave the switch and use the return below.
        case FieldArea::Link: break;
    }
    return row.Place + tour.Link(n).Name;
}

bool IsNameField(const FieldId& field) { return RowOf(field).Renames; }

bool IsLevelMapField(const FieldId& field) {
    return field.Area == FieldArea::Level && RowOf(field).Kind == FieldKind::File;
}

std::string_view ForbiddenCharacters(TextType type) {
    switch (type) {
        case TypeName:
        case TypeKeywords:
        // File names also refuse * and ?; other types refuse nothing.
        case TypeAddress: return "\"<>|";
        case TypeFile: return "\"<>|*?";
        default: return {};
    }
}

// Walks the settings and levels, then each location followed by its eight scenes, then info pages,
// businesses and links. It returns false as soon as visit does.
bool ForEachTextField(const Tour& tour, const std::array<bool, TourPartCount>& parts,
                      const std::function<bool(const FieldId&)>& visit) {
    auto chosen = [&](TourPart part) { return parts[static_cast<size_t>(part)]; };
    if (chosen(TourPart::Other)) {
        if (!VisitRows(FieldArea::Settings, 0, 0, visit)) return false;
        for (int n = 1; n <= tour.LevelCount(); ++n)
            if (!VisitRows(FieldArea::Level, n, 0, visit)) return false;
    }
    if (chosen(TourPart::Locations)) {
        for (int n = 1; n <= tour.LocationCount(); ++n) {
            if (!VisitRows(FieldArea::Location, n, 0, visit)) return false;
            for (int facing = 0; facing < 8; ++facing)
                if (!VisitRows(FieldArea::Scene, n, facing, visit)) return false;
        }
    }
    if (chosen(TourPart::InfoPages)) {
        for (int n = 1; n <= tour.InfoPageCount(); ++n)
            if (!VisitRows(FieldArea::InfoPage, n, 0, visit)) return false;
    }
    if (chosen(TourPart::Businesses)) {
        for (int n = 1; n <= tour.BusinessCount(); ++n)
            if (!VisitRows(FieldArea::Business, n, 0, visit)) return false;
    }
    if (chosen(TourPart::Links)) {
        for (int n = 1; n <= tour.LinkCount(); ++n)
            if (!VisitRows(FieldArea::Link, n, 0, visit)) return false;
    }
    return true;
}

}  // namespace roamlet
