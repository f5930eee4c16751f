/*
 * Turns edits made in the properties panel into recorded document edits. Each Commit function
 * reads the selected item's key by its first two characters and parsed number, together with a
 * row, list or box index. It builds a Change closure that writes one Tour field, and Store runs it
 * through session.document.Edit with a step name and a scope derived from the key. Text is
 * validated and normalised first and may be rewritten in place, so the caller can show the stored
 * form. A false return means nothing was stored. Row and box indexes follow the layouts and values
 * produced in panel_rules.
 */
#include "app/panel_commit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "app/item_commands.h"
#include "app/panel_rules.h"
#include "app/references.h"
#include "app/session.h"
#include "app/tour_details_rules.h"
#include "model/item_keys.h"
#include "model/values.h"

namespace roamlet {

namespace {

using Change = std::function<void(Tour&)>;

// A key naming a numbered item scopes the edit to that item; any other key scopes it to the tour
// settings.
EditScope ScopeOf(std::string_view key) {
    const std::optional<ItemRef> item = ItemOfKey(key);
    return item ? EditScope::Item(item->Kind, item->Number) : EditScope::Settings();
}

// Always returns true so callers can write change && Store(...). The item moves are ignored
// because panel edits never reorder items.
bool Store(Session& session, const std::string& name, const EditScope& scope, const Change& change) {
    session.document.Edit(name, scope, [&](Tour& tour, ItemMoves&) { change(tour); });
    return true;
}

// The folder part of the tour's path, used as the base folder when link addresses are checked.
std::string TourFolderOf(const Tour& tour) {
    std::string folder, name;
    SplitPath(tour.TourPath, folder, name);
    return folder;
}

// On refusal the user is told and false is returned; text may have been rewritten by
// EnterNumberText.
bool EnterPanelNumber(Session& session, std::string& text, double minimum, double maximum) {
    if (EnterNumberText(text, minimum, maximum, true)) return true;
    session.ui.ShowMessage("Please enter a number.", MbExclamation);
    return false;
}

// The first two characters, or the whole key when shorter, so "*" stays "*".
std::string Two(std::string_view key) { return std::string(key.substr(0, std::min<size_t>(2, key.size()))); }

// The field a row other than row 0 stores into.
Change RowChange(std::string_view key, int row, const std::string& text, int linkType) {
    // The row index picks a field from a fixed array. An empty function comes back for keys not
    // handled here, and CommitPanelText then stores nothing.
    const std::string two = Two(key);
    const int n = ParseItemKey(key).Number;
    if (key == "*") return [text](Tour& t) { t.Settings.PageLanguage = text; };
    // Row 0 of D0 is the tour title, which goes through the rename hook, so its slot is null.
    if (two == "D0")
        return [row, text](Tour& t) {
            Text* fields[] = {nullptr, &t.Settings.AreaName, &t.Settings.Catchphrase, &t.Settings.TourKeywords};
            *fields[row] = text;
        };
    if (two == "D2")
        return [row, text](Tour& t) {
            Text* fields[] = {&t.Settings.AuthorName, &t.Settings.AuthorHomePage, &t.Settings.AuthorEmail};
            *fields[row] = text;
        };
    // Row 0 here is the telephone; CommitPanelText sends the "Tel" row here instead of renaming.
    if (two == "B3")
        return [n, row, text](Tour& t) {
            TourBusiness& b = t.Business(n);
            Text* fields[] = {&b.Telephone, &b.Fax, &b.HomePage, &b.Email};
            *fields[row] = text;
        };
    // Row 2 is the short info and row 3 the keywords; row 0 is the name, handled by the rename
    // hook.
    if (two == "b0" || two == "B0")
        return [n, row, text](Tour& t) { (row == 2 ? t.Business(n).ShortInfo : t.Business(n).Keywords) = text; };
    if (two == "i0" || two == "I0") return [n, text](Tour& t) { t.InfoPage(n).Keywords = text; };
    if (two == "c0" || two == "C0") return [n, text](Tour& t) { t.Location(n).Keywords = text; };
    if (two == "L0")
        return [n, text, linkType](Tour& t) {
            t.Link(n).Target = text;
            t.Link(n).LinkType = linkType;
        };
    // The number is parsed once when the change is built and captured by value. Row 2 is the width
    // and row 3 the height.
    if (two == "R0") {
        const double value = ParseNumber(text, 1, 0, 1e300);
        return [n, row, value](Tour& t) { (row == 2 ? t.Level(n).MapWidth : t.Level(n).MapHeight) = value; };
    }
    return {};
}

// Row 4, the large text box: descriptions, info page text, or the HTML code of features 0 to 4.
Change LargeChange(std::string_view key, const std::string& text) {
    const std::string two = Two(key);
    const int n = ParseItemKey(key).Number;
    if (two == "D1") return [text](Tour& t) { t.Settings.TourDescription = text; };
    if (two == "B1") return [n, text](Tour& t) { t.Business(n).Description = text; };
    if (two == "I1") return [n, text](Tour& t) { t.InfoPage(n).Info = text; };
    if (two == "C1") return [n, text](Tour& t) { t.Location(n).Description = text; };
    if (two == "X0" && n >= 0 && n < 5)
        return [n, text](Tour& t) { t.Settings.Features[static_cast<size_t>(n)].FeatureCode = text; };
    return {};
}

bool CommitCoordinate(Session& session, std::string_view key, int row, std::string& text,
                      const PanelCommitHooks& hooks) {
    if (!EnterPanelNumber(session, text, 0, 100)) return false;
    const int n = ParseItemKey(key).Number;
    const TourLocation& location = session.tour().Location(n);
    MapPercent point{location.X, location.Y};
    // Rounds to three decimals, so 12.34567 gives 12.346.
    const double value = std::round(ParseNumber(text, 0, 0, 100) * 1000) / 1000;
    (row == 1 ? point.X : point.Y) = value;
    point = hooks.Snap(point);
    // The value is stored as a float, and text is rewritten from that float, so the panel shows
    // what was actually kept after snapping.
    const float stored = static_cast<float>(row == 1 ? point.X : point.Y);
    text = PanelNumberText(stored);
    return Store(session, row == 1 ? "Edit location X" : "Edit location Y", ScopeOf(key),
                 [n, row, stored](Tour& t) { (row == 1 ? t.Location(n).X : t.Location(n).Y) = stored; });
}

}  // namespace

// Keeps the caption before any '(' and drops trailing colons. The first letter is lowered unless
// the second is upper case. "Map width" gives "Edit map width", "HTML code" stays "Edit HTML
// code", and "X  (0-100)" gives "Edit X".
std::string PanelStepName(std::string_view caption) {
    std::string name = Trim(caption.substr(0, caption.find('(')));
    while (!name.empty() && name.back() == ':') name.pop_back();
    if (name.size() > 1 && !std::isupper(static_cast<unsigned char>(name[1])))
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return "Edit " + name;
}

bool CommitPanelText(Session& session, std::string_view key, int row, std::string& text, int& linkType,
                     const PanelCommitHooks& hooks) {
    const Tour& tour = session.tour();
    const PanelLayout layout = PanelLayoutFor(tour, key);
    const std::string two = Two(key);
    const ParsedKey parsed = ParseItemKey(key);

    // Row 4 stands for the large text box and is refused when the layout has none.
    if (row == 4) {
        if (!layout.LargeText || !CheckTextField(session, text, {})) return false;
        const Change change = LargeChange(key, text);
        return change && Store(session, PanelStepName(layout.LargeTip), ScopeOf(key), change);
    }
    // Rows 0 to 3 must carry a text box in the layout; rows that only offer a list are refused.
    if (row < 0 || row > 3 || !layout.Rows[static_cast<size_t>(row)].HasText()) return false;
    const std::string& label = layout.Rows[static_cast<size_t>(row)].Label;

    // Rows 1 and 2 of a location are its X and Y coordinates.
    if ((parsed.Letter == 'c' || two == "C0") && (row == 1 || row == 2))
        return CommitCoordinate(session, key, row, text, hooks);
    if (two == "R0") {
        const TourLevel& level = tour.Level(parsed.Number);
        const int unit = row == 2 ? level.MapWidthUnits : level.MapHeightUnits;
        // Both limits depend on the unit: the minimum is one base unit converted and rounded to
        // four decimals, and the maximum is the floor of 1e15 base units.
        const double minimum = std::round(10000 / UnitFactor(unit)) / 10000;
        if (!EnterPanelNumber(session, text, minimum, std::floor(1e15 / UnitFactor(unit)))) return false;
    } else if (label == "Home page" || label == "E-mail") {
        // Home page and e-mail rows are checked as web or e-mail references, asking the user about
        // doubtful ones. The type found is discarded.
        int ignored = 0;
        if (!CheckTextField(session, text, "\"<>|") ||
            !CheckReference(session.ui, text, RefWarnAndAsk, label == "E-mail" ? RefEmail : RefWeb, ignored))
            return false;
    } else if (label == "Language of the pages") {
        if (!CheckPageLanguage(session, text)) return false;
    } else if (label == "Address") {
        // The link address is tidied and checked against the tour folder. linkType is in and out,
        // so the caller sees the type the check settled on.
        TidyFieldText(text);
        if (!CheckReference(session.ui, text, RefWarnAndAsk, RefLinkTarget, linkType, {}, TourFolderOf(tour)))
            return false;
    } else if (!CheckTextField(session, text, PanelForbiddenCharacters(label, parsed.Letter))) {
        return false;
    }
    // Keywords are stored comma-separated, so "beach;park" becomes "beach,park".
    if (label == "Keywords")
        for (char& c : text)
            if (c == ';') c = ',';

    // Row 0 is normally the item's name and goes to the rename hook, failing when none is set.
    // "Tel" and "Author name" rows are plain fields and fall through.
    if (row == 0 && label != "Tel" && label != "Author name") return hooks.Rename && hooks.Rename(std::string(key), text);
    const Change change = RowChange(key, row, text, linkType);
    return change && Store(session, PanelStepName(label), ScopeOf(key), change);
}

// list is the dropdown's row number and index the chosen entry.
bool CommitPanelList(Session& session, std::string_view key, int list, int index, std::string address) {
    const std::string two = Two(key);
    const int n = ParseItemKey(key).Number;
    // A negative index means no entry is selected, and nothing is stored.
    if (index < 0) return false;
    if (two == "A0") {
        static const char* const names[] = {"Edit picture position", "Edit caption position", "Edit page spacing",
                                            "Edit navigation buttons"};
        // list & 3 picks the field. The caption list is stored as index + 2, so "above pictures"
        // (index 0) is kept as 2, which PanelValuesFor subtracts again.
        return Store(session, names[list & 3], EditScope::Settings(), [list, index](Tour& t) {
            TourSettings& s = t.Settings;
            int* fields[] = {&s.PicturePosition, &s.CaptionPosition, &s.PageSpacing, &s.NavigationType};
            *fields[list & 3] = list == 1 ? index + 2 : index;
        });
    }
    if (two == "b0" || two == "B0")
        return Store(session, "Edit business type", ScopeOf(key), [n, index](Tour& t) { t.Business(n).BusinessType = index; });
    if (two == "X0" && n >= 0 && n < 5)
        return Store(session, "Edit feature position", EditScope::Settings(),
                     [n, index](Tour& t) { t.Settings.Features[static_cast<size_t>(n)].FeaturePosition = index; });
    if (two == "L0") {
        // The current address is checked against the newly chosen type before anything is stored.
        // The stored type is the chosen index, not whatever the check writes back.
        int linkType = index;
        TidyFieldText(address);
        if (!CheckReference(session.ui, address, RefWarnAndAsk, RefLinkTarget, linkType, {},
                            TourFolderOf(session.tour())))
            return false;
        return Store(session, "Edit link type", ScopeOf(key), [n, index](Tour& t) { t.Link(n).LinkType = index; });
    }
    if (two == "R0") {
        if (list == 1)
            return Store(session, "Edit map orientation", ScopeOf(key),
                         [n, index](Tour& t) { t.Level(n).MapOrientation = index; });
        // Any list other than 1 is a unit list. The existing size is clamped for the new unit
        // before the unit itself is switched.
        return Store(session, list == 2 ? "Edit map width units" : "Edit map height units", ScopeOf(key),
                     [n, list, index](Tour& t) {
                         TourLevel& level = t.Level(n);
                         double& size = list == 2 ? level.MapWidth : level.MapHeight;
                         size = ClampToUnit(size, index);
                         (list == 2 ? level.MapWidthUnits : level.MapHeightUnits) = index;
                     });
    }
    return false;
}

// Each key accepts only its own box numbers. The A4 box number is used directly as its AutoLinks
// bit (1 or 2), and D4 box i maps to bit 1 << i.
bool CommitPanelCheck(Session& session, std::string_view key, int box, bool on) {
    const std::string two = Two(key);
    const int n = ParseItemKey(key).Number;
    // Sets or clears the bit according to on. It is captured by reference, which is safe only
    // because Store runs the change before returning.
    auto setBit = [on](int& bits, int bit) { bits = on ? (bits | bit) : (bits & ~bit); };
    if (two == "A4" && (box == 1 || box == 2))
        return Store(session, "Edit automatic links", EditScope::Settings(),
                     [&](Tour& t) { setBit(t.Settings.Compile.AutoLinks, box); });
    if (two == "A0" && box == 4)
        return Store(session, "Edit pages for phones", EditScope::Settings(),
                     [on](Tour& t) { t.Settings.PhonePages = on; });
    if (two == "D4" && box >= 0 && box < 4)
        return Store(session, "Edit small print", EditScope::Settings(),
                     [&](Tour& t) { setBit(t.Settings.SmallPrintItems, 1 << box); });
    if (two == "L0" && box == 3)
        return Store(session, "Edit link window", ScopeOf(key), [n, on](Tour& t) { t.Link(n).NewWindow = on; });
    if (two == "R0" && box == 0)
        return Store(session, "Edit use of distances", EditScope::Settings(),
                     [on](Tour& t) { t.Settings.ShowDistances = on; });
    return false;
}

}  // namespace roamlet
