/*
 * Builds what the property panel shows for a selected tour node, and the values it holds, from the
 * field catalogue. PanelLayoutFor sets the title and button. Section nodes stop there with a
 * status sentence and a button; other nodes have their fields placed through ForEachPanelField,
 * then kSections overrides and a few per-kind exceptions applied. PanelValuesFor walks the same
 * ForEachPanelField placements, so each value lands in the slot the layout gave its field; both
 * must be called with the same tour and node to line up. Small helpers split list text, reword
 * status sentences, find a row's forbidden characters and round numbers for display.
 */
#include "app/rules/panel_rules.h"

#include <cmath>

#include "app/document/field_catalogue.h"
#include "model/item_keys.h"
#include "model/language_tag.h"
#include "model/values.h"

namespace roamlet {

namespace {

// The default button caption; PanelLayoutFor sets it first and restores it when the button
// pictures are not used.
const char* const More = "More properties...";

// The sections and categories show their status sentence and a button.
bool IsSectionNode(const TourNode& node) {
    // These four kinds are never sections, whatever IsSection says. Among details and
    // business-category nodes only part 5 and part 0 count; every other kind is left to IsSection.
    switch (node.Kind) {
        case NodeKind::Tour:
        case NodeKind::Pictures:
        case NodeKind::Sounds:
        case NodeKind::SiteMap: return false;
        case NodeKind::DetailsPart: return node.Part == 5;
        case NodeKind::BusinessCategory: return node.Part == 0;
        default: return IsSection(node.Kind);
    }
}

// Three kinds get fixed captions; any other section builds "Edit " plus its DescribeNode text with
// no flags, plus "...".
std::string SectionButton(const Tour& tour, const TourNode& node) {
    if (node.Kind == NodeKind::Features) return "Edit features...";
    if (node.Kind == NodeKind::LevelsAndLocations) return "Tour information...";
    if (node.Kind == NodeKind::InfoPages) return "Edit info pages...";
    if (node.Kind == NodeKind::DetailsPart) return "Edit details...";
    return "Edit " + DescribeNode(tour, node, 0) + "...";
}

// Puts a field into the layout at its place.
void Place(PanelLayout& p, const FieldRow& row, const PanelPlace& place) {
    // Rows and Checks each hold four entries, so Index must be 0..3 for Row and List boxes; a
    // Check with Index 4 goes to CheckBelow instead.
    const auto i = static_cast<size_t>(place.Index);
    switch (place.Box) {
        case PanelBox::Row:
            p.Rows[i].Label = place.Label;
            // A positive Limit in the place overrides the row's own limit; zero or below falls
            // back to FieldLengthLimit.
            p.Rows[i].MaxLength = place.Limit > 0 ? place.Limit : FieldLengthLimit(row);
            break;
        case PanelBox::List:
            // An empty label keeps whatever label a Row placement already put in that slot, so one
            // row can carry both a text box and a list.
            if (*place.Label) p.Rows[i].Label = place.Label;
            p.Rows[i].List = row.List;
            break;
        case PanelBox::Large:
            p.LargeText = true;
            p.LargeTip = place.Label;
            p.LargeMaxLength = FieldLengthLimit(row);
            // HTML code is short: its box leaves room for the button.
            p.LargeHeight = row.Kind == FieldKind::Html ? 735 : 1455;
            // An empty Button hides the button; kSections entries applied later can still set one
            // again.
            if (row.Kind != FieldKind::Html) p.Button.clear();
            break;
        case PanelBox::Check:
            (i == 4 ? p.CheckBelow : p.Checks[i]) = place.Label;
            break;
        case PanelBox::Picture:
            // The picture field's label becomes the panel's info text, and the frame is switched
            // on.
            p.Info = place.Label;
            p.Picture = PanelPicture::Frame;
            break;
        case PanelBox::None: break;
    }
}

// What a section shows beside its fields, where it is not the usual.
struct SectionLook {
    TourNode Section;   // a node without its number
    const char* Title = nullptr;
    const char* Info = nullptr;
    const char* Button = nullptr;
    PanelPicture Picture = PanelPicture::None;
};
// Each entry is matched against the node's kind and part only, with the number cleared, so one
// entry covers every level or map. Null texts and PanelPicture::None leave the layout as Place
// made it.
constexpr SectionLook kSections[] = {
    {.Section = {NodeKind::Tour}, .Button = "Tour information..."},
    {.Section = {NodeKind::DetailsPart, 3}, .Title = "Where tour is located"},
    {.Section = {NodeKind::AppearancePart, 2}, .Button = "Edit buttons..."},
    {.Section = {NodeKind::AppearancePart, 3}, .Info = "Font used for normal text:", .Button = "Change font...",
     .Picture = PanelPicture::FontSample},
    {.Section = {NodeKind::AppearancePart, 4}, .Info = "Automatically create links to:"},
    {.Section = {NodeKind::BusinessPart, 2}, .Button = "Select illustration..."},
    {.Section = {NodeKind::InfoPagePart, 2}, .Button = "Select illustration..."},
    {.Section = {NodeKind::Map}, .Button = "Select map..."},
    {.Section = {NodeKind::Level}, .Button = "Select map..."},
};

// The appearance section shows no button pictures when the scenes are not
// linked together.
bool WithoutButtons(const Tour& tour, const TourNode& node) {
    return node.Kind == NodeKind::AppearancePart && node.Part == 2 && tour.Settings.NavigationType == 0;
}

// A node without an item always exists. Item numbers are 1-based and must be within the tour's
// current count: level 3 in a tour of two levels fails, so a selection left over after a deletion
// gets an empty layout.
bool ItemExists(const Tour& tour, const TourNode& node) {
    const std::optional<ItemRef> item = ItemOfNode(node);
    if (!item) return true;
    const int n = item->Number;
    switch (item->Kind) {
        case Collection::Levels: return n >= 1 && n <= tour.LevelCount();
        case Collection::Locations: return n >= 1 && n <= tour.LocationCount();
        case Collection::Links: return n >= 1 && n <= tour.LinkCount();
        case Collection::InfoPages: return n >= 1 && n <= tour.InfoPageCount();
        case Collection::Businesses: return n >= 1 && n <= tour.BusinessCount();
    }
    // Reached only for a collection not listed in the switch.
    return false;
}

}  // namespace

// Splits on '|' and drops empty pieces. The loop runs while start equals the size so the last
// piece is kept: "|cm|m" gives "cm" and "m", and "a||b|" gives "a" and "b".
std::vector<std::string> PanelListEntries(std::string_view list) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string_view::npos) end = list.size();
        if (end > start) entries.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

std::string PanelSectionInfo(std::string_view statusSentence) {
    std::string text(statusSentence);
    const std::string from = "Double-click";
    const std::string to = "Click the button below";
    // The search restarts after the inserted text, so the replacement is never scanned again and
    // the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string_view PanelForbiddenCharacters(std::string_view label, NodeKind kind) {
    if (label.empty()) return {};
    // The kind is mapped to an area by asking ItemOfNode about item 1 of that kind. No item means
    // the tour settings, and any collection not named falls to Location.
    const std::optional<ItemRef> item = ItemOfNode({kind, 0, 1});
    const FieldArea area = !item                                    ? FieldArea::Settings
                           : item->Kind == Collection::Levels       ? FieldArea::Level
                           : item->Kind == Collection::Links        ? FieldArea::Link
                           : item->Kind == Collection::InfoPages    ? FieldArea::InfoPage
                           : item->Kind == Collection::Businesses   ? FieldArea::Business
                                                                    : FieldArea::Location;
    // The first row whose main or alternate panel label matches decides; no match means nothing is
    // forbidden.
    for (const FieldRow& row : FieldRows(area))
        if (label == row.Panel.Label || label == row.AlsoPanel.Label) return FieldForbiddenCharacters(row);
    return {};
}

// Rounds to three decimals before formatting: 12.34567 becomes 12.346.
std::string PanelNumberText(double value) { return FormatPlainNumber(std::round(value * 1000) / 1000); }

PanelLayout PanelLayoutFor(const Tour& tour, const std::optional<TourNode>& selected) {
    PanelLayout p;
    if (!selected) {
        p.Title = "Properties";
        p.Info = "Select an item to view and modify its properties.";
        p.EmptyIcon = true;
        return p;
    }
    const TourNode& node = *selected;
    // A stale node gets a default layout: no title, no rows and no button.
    if (!ItemExists(tour, node)) return p;
    p.Title = Capitalise(DescribeNode(tour, node, DescSpecific));
    p.Button = More;
    if (IsSectionNode(node)) {
        p.Section = true;
        // Sections return before any field is placed, so their rows, checks and picture stay
        // empty.
        p.Info = "\t";
        p.Button = SectionButton(tour, node);
        return p;
    }
    // Fields are placed before the kSections overrides run, so an override's title, info, button
    // or picture replaces what Place set.
    ForEachPanelField(node, [&](const FieldId& field, const PanelPlace& place) { Place(p, RowOf(field), place); });

    for (const SectionLook& look : kSections) {
        if (look.Section != TourNode{node.Kind, node.Part}) continue;
        if (look.Title) p.Title = look.Title;
        if (look.Info) p.Info = look.Info;
        if (look.Button) p.Button = look.Button;
        if (look.Picture != PanelPicture::None) p.Picture = look.Picture;
    }
    p.TourIcon = node.Kind == NodeKind::Tour;
    // The three cases exclude each other. This one undoes the button and picture that kSections
    // gives appearance part 2.
    if (WithoutButtons(tour, node)) {
        p.Info = "Since you have chosen not to link together the scenes in this tour, buttons are not used.";
        p.Picture = PanelPicture::None;
        p.Button = More;
    } else if (node.Kind == NodeKind::Feature && node.Number == 1) {
        // An empty label hides the fourth row.
        p.Rows[3] = {};   // a counter has no position
    } else if (node.Kind == NodeKind::Scene) {
        p.Button = "Edit " + DescribeNode(tour, node, 0) + "...";
    }
    return p;
}

PanelValues PanelValuesFor(const Tour& tour, const std::optional<TourNode>& selected) {
    PanelValues v;
    // A missing selection or a stale node gives default values, with every ListIndex at -1.
    if (!selected || !ItemExists(tour, *selected)) return v;
    const TourNode& node = *selected;
    ForEachPanelField(node, [&](const FieldId& field, const PanelPlace& place) {
        const auto i = static_cast<size_t>(place.Index);
        switch (place.Box) {
            case PanelBox::Row: v.Text[i] = FieldShownText(tour, field); break;
            case PanelBox::List: v.ListIndex[i] = FieldChoice(tour, field); break;
            // Same slot rule as Place: check index 4 is the box below the rows.
            case PanelBox::Check: (i == 4 ? v.CheckBelow : v.Checks[i]) = FieldChoice(tour, field) != 0; break;
            case PanelBox::Large: v.Large = FieldShownText(tour, field); break;
            case PanelBox::Picture: {
                // A repeated picture (the buttons) shows its first entry given.
                FieldId entry = field;
                // A repeated row tries entries 0, 1, and so on until one gives text; for example,
                // entries "", "b", "c" show "b". A single row keeps the field's own Index and runs
                // once.
                for (int e = 0; e < RowOf(field).Count && v.Picture.empty(); ++e) {
                    if (RowOf(field).Count > 1) entry.Index = e;
                    v.Picture = FieldShownText(tour, entry);
                }
                break;
            }
            case PanelBox::None: break;
        }
    });
    // Matches the layout, which hides the picture in this case.
    if (WithoutButtons(tour, node)) v.Picture.clear();
    return v;
}

}  // namespace roamlet
