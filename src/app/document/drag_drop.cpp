// The rules of dragging items onto items.
#include "app/document/drag_drop.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "app/platform/destructive_questions.h"
#include "app/rules/field_rules.h"
#include "app/document/item_commands.h"
#include "app/document/map_edits.h"
#include "app/document/session.h"
#include "model/item_keys.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

namespace {

enum class Action {
    None,
    IncludeOnPage,      // a link, information page or page feature onto a page
    OfferAddress,       // a link onto a business
    PutBusiness,        // a business onto a location
    BusinessCategory,   // a business into a category
    MoveToPoint,        // a location to another point of its map
    MoveToLevel,        // a location onto another level
    MoveLevel,          // a level above or below another
    MoveScene,          // a scene's photograph onto another scene
    Connect,            // a scene button onto what it should lead to
};

struct Decision {
    DropPlan Plan;
    Action What = Action::None;
    char Kind = 0;          // the placeable kind: 'X', 'L' or 'i'
    int Item = 0;           // the item placed, or the dragged item
    std::string PageKey;    // the page that carries a placed item
    int Target = 0;         // a location, level, category or business number
    int Facing = 0;         // a scene's target facing
};

char Letter(const std::string& key) { return key.empty() ? '\0' : key[0]; }

std::string OneDecimal(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    std::string shown(text, result.ptr);
    return shown == "-0.0" ? "0.0" : shown;
}

bool IsLocation(int n, const Tour& tour) { return n >= 1 && n <= tour.LocationCount(); }

Decision Allow(Decision decision, Action what, std::string status, DragIcon icon = DragIcon::Drag) {
    decision.What = what;
    decision.Plan.Allowed = true;
    decision.Plan.Status = std::move(status);
    decision.Plan.Icon = icon;
    return decision;
}

// The name of the page a placed item goes onto: the location, business or
// information page the key belongs to, or a category's name.
std::string PageName(const Tour& tour, const std::string& pageKey) {
    const ParsedKey q = ParseItemKey(pageKey);
    const int n = q.Number;
    switch (q.Letter) {
        case 'c': case 'C': case 'S': return IsLocation(n, tour) ? tour.Location(n).Name : "";
        case 'b': case 'B': return n >= 1 && n <= tour.BusinessCount() ? tour.Business(n).Name : "";
        case 'i': case 'I': return n >= 1 && n <= tour.InfoPageCount() ? tour.InfoPage(n).Name : "";
        case 'Z': return BusinessCategoryName(n);
        default: return {};
    }
}

// Step 5: an item that appears on pages, dropped on a page or with a page
// dropped on it.
Decision DecidePlacing(const Tour& tour, Decision d, const std::string& placed, const std::string& page) {
    d.Kind = Letter(placed) == 'I' ? 'i' : Letter(placed);
    d.Item = ParseItemKey(placed).Number;
    d.PageKey = page;
    switch (d.Kind) {
        case 'X':
            if (d.Item < 0 || d.Item >= static_cast<int>(tour.Settings.Features.size()) || d.Item == 1 ||
                tour.Settings.Features[static_cast<size_t>(d.Item)].FeatureCode.empty())
                return d;
            break;
        case 'L':
            if (d.Item < 1 || d.Item > tour.LinkCount()) return d;
            break;
        default:
            if (d.Item < 1 || d.Item > tour.InfoPageCount()) return d;
            break;
    }
    const char q = Letter(page);
    if (d.Kind == 'L' && (q == 'B' || q == 'b')) {
        d.Target = ParseItemKey(page).Number;
        if (tour.Link(d.Item).LinkType == 0 || d.Target < 1 || d.Target > tour.BusinessCount()) return d;
        return Allow(d, Action::OfferAddress, "Use this link for " + tour.Business(d.Target).Name + ".");
    }
    const std::string word = PageKindWord(page);
    if (word.empty() || PageName(tour, page).empty()) return d;
    const std::string what = d.Kind == 'i' ? "a link to the information page"
                                           : "the " + DescribeItemKey(tour, ItemKey(d.Kind, 0, d.Item), DescSingular);
    return Allow(d, Action::IncludeOnPage, "Include " + what + " on this " + word + ".");
}

Decision DecideBusiness(const Tour& tour, Decision d, int n, const std::string& target) {
    if (n < 1 || n > tour.BusinessCount()) return d;
    const TourBusiness& business = tour.Business(n);
    const ParsedKey t = ParseItemKey(target);
    d.Item = n;
    d.Target = t.Number;
    if ((t.Letter == 'c' || t.Letter == 'C') && IsLocation(t.Number, tour))
        return Allow(d, Action::PutBusiness, "Put " + business.Name + " at this location.");
    if (t.Letter == 'Z' && t.Part == '0' && t.Number >= 0 && t.Number <= 6 && t.Number != business.BusinessType)
        return Allow(d, Action::BusinessCategory,
                     "Put " + business.Name + " in the category " + BusinessCategoryName(t.Number) + ".");
    return d;
}

Decision DecideLocation(const Tour& tour, Decision d, int n, const DropPlace& target) {
    if (!IsLocation(n, tour)) return d;
    const TourLocation& location = tour.Location(n);
    d.Item = n;
    if (target.Control == DropControl::Map) {
        const MapPercent p = target.Point;
        if (p.X < 0 || p.X > 100 || p.Y < 0 || p.Y > 100) return d;
        d = Allow(d, Action::MoveToPoint,
                  "Moving (" + OneDecimal(location.X) + ", " + OneDecimal(location.Y) + ") to (" + OneDecimal(p.X) +
                      ", " + OneDecimal(p.Y) + ")",
                  DragIcon::Move);
        d.Plan.LandingMark = true;
        return d;
    }
    const int level = KeyLevel(tour, target.Key);
    if (level < 1 || level > tour.LevelCount() || level == location.Level) return d;
    d.Target = level;
    return Allow(d, Action::MoveToLevel, "Move " + location.Name + " to this level.");
}

Decision DecideLevel(const Tour& tour, Decision d, int n, const std::string& target) {
    const ParsedKey t = ParseItemKey(target);
    const int m = t.Number;
    if (t.Letter != 'V' || n < 1 || n > tour.LevelCount() || m < 1 || m > tour.LevelCount()) return d;
    d.Item = n;
    // The level ends just above the target, or just below it when the
    // target is the next level.
    d.Target = m < n || m == n + 1 ? m : m - 1;
    const std::string word = m == n + 1 ? "below" : "above";
    return Allow(d, Action::MoveLevel, "Move " + tour.Level(n).Name + " to " + word + " " + tour.Level(m).Name + ".");
}

Decision DecideScene(const Tour& tour, Decision d, const DragSource& source, const DropPlace& target) {
    const ParsedKey s = ParseItemKey(source.Key);
    const ParsedKey t = ParseItemKey(target.Key);
    const int facing = s.Part - '0';
    if (!IsLocation(s.Number, tour) || facing < 0 || facing > 7) return d;
    d.Item = s.Number;
    if (source.Slot < 0) {
        if ((t.Letter != 'c' && t.Letter != 'S') || !IsLocation(t.Number, tour)) return d;
        d.Target = t.Number;
        d.Facing = t.Letter == 'S' ? t.Part - '0' : facing;
        if (d.Facing < 0 || d.Facing > 7) return d;
        return Allow(d, Action::MoveScene, "Move this scene.");
    }
    if (source.Slot > 3) return d;
    const bool toLocation = t.Letter == 'c' || t.Letter == 'C' || t.Letter == 'S';
    d.Target = toLocation && IsLocation(t.Number, tour) ? t.Number : 0;
    d.Facing = t.Letter == 'S' ? t.Part - '0' : FacingNotSpecified;
    if (d.Facing < 0 || d.Facing > 9) return d;
    std::string status = "Disconnect this location.";
    if (d.Target > 0) {
        status = "Move connection to " + tour.Location(d.Target).Name +
                 (d.Facing == FacingNotSpecified ? " (decide scene automatically)"
                                                 : ", facing " + ToLower(FacingName(d.Facing)));
    }
    d = Allow(d, Action::Connect, status);
    d.Plan.ConnectionLine = target.Control == DropControl::Map;
    return d;
}

Decision Decide(const Tour& tour, const DragSource& source, const DropPlace& target) {
    Decision d;
    const std::string& S = source.Key;
    const std::string& T = target.Control == DropControl::Other ? std::string() : target.Key;
    if (S.empty() || T.empty()) return d;
    if (T == S && !(Letter(T) == 'c' && target.Control == DropControl::Map)) return d;

    // The item that appears on pages, and the page it would appear on.
    const char s = Letter(S);
    const char t = Letter(T);
    char kind = 0;
    if ((s == 'X') != (t == 'X'))
        kind = 'X';
    else if ((s == 'L') != (t == 'L'))
        kind = 'L';
    else if ((s == 'i') != (t == 'i' || t == 'I'))
        kind = 'i';
    if (kind) {
        const bool sourcePlaced = s == kind;
        return DecidePlacing(tour, d, sourcePlaced ? S : T, sourcePlaced ? T : S);
    }

    const int n = ParseItemKey(S).Number;
    switch (s) {
        case 'b': return DecideBusiness(tour, d, n, T);
        case 'c': return DecideLocation(tour, d, n, target);
        case 'V': return DecideLevel(tour, d, n, T);
        case 'S': return DecideScene(tour, d, source, target);
        default: return d;
    }
}


void IncludeOnPage(Session& session, const Decision& d) {
    const Tour& tour = session.tour();
    const std::string page = PageName(tour, d.PageKey);
    std::string subject;
    std::string pages;
    bool allPages = false;
    EditScope scope = EditScope::Settings();
    switch (d.Kind) {
        case 'X': {
            const ExtraFeature& feature = tour.Settings.Features[static_cast<size_t>(d.Item)];
            subject = d.Item == 0 ? "This banner" : "This extra feature";
            pages = feature.FeaturePages;
            allPages = feature.FeatureAllPages;
            break;
        }
        case 'L':
            subject = "This link";
            pages = tour.Link(d.Item).Pages;
            allPages = tour.Link(d.Item).AllPages;
            scope = EditScope::Item(Collection::Links, d.Item);
            break;
        default:
            subject = "A link to the information page";
            pages = tour.InfoPage(d.Item).Pages;
            allPages = tour.InfoPage(d.Item).AllPages;
            scope = EditScope::Item(Collection::InfoPages, d.Item);
            break;
    }
    const std::string added = AddPageToList(session.ui, pages, page, allPages, subject);
    if (added == pages) return;
    const std::string what = DescribeItemKey(tour, ItemKey(d.Kind, 0, d.Item), DescSingular);
    session.document.Edit("Include " + what + " on page", scope, [&](Tour& edited, ItemMoves&) {
        switch (d.Kind) {
            case 'X': edited.Settings.Features[static_cast<size_t>(d.Item)].FeaturePages = added; break;
            case 'L': edited.Link(d.Item).Pages = added; break;
            default: edited.InfoPage(d.Item).Pages = added; break;
        }
    });
}

void MoveScene(Session& session, const Decision& d, int fromFacing) {
    const Tour& tour = session.tour();
    const int from = d.Item;
    const int to = d.Target;
    if (from == to && fromFacing == d.Facing) return;
    if (!tour.Location(to).Scenes[static_cast<size_t>(d.Facing)].ScenePhoto.empty()) {
        const std::string question = "Are you sure you want to replace the existing scene at " +
                                     tour.Location(to).Name + " facing " + ToLower(FacingName(d.Facing)) + "?";
        if (session.ui.ShowMessage(question, MbYesNo | MbQuestion | MbDestructive) != AnswerYes) return;
    }
    EditScope scope = EditScope::Item(Collection::Locations, from);
    scope.AddItem(Collection::Locations, to);
    session.document.Edit("Move scene", scope, [&](Tour& edited, ItemMoves&) {
        const TourScene moved = edited.Location(from).Scenes[static_cast<size_t>(fromFacing)];
        RemoveScene(edited, from, fromFacing);
        TourLocation& place = edited.Location(to);
        place.Scenes[static_cast<size_t>(d.Facing)] = moved;
        ValidateMainScene(place);
    });
}

void Connect(Session& session, const Decision& d, int facing, int slot) {
    const int location = d.Item;
    if (d.Target == location && (d.Facing == facing || slot == SlotForward)) return;
    const int code = d.Target == 0 ? 0 : ConnectionCode(d.Target, d.Facing);
    ChangeConnection(session.document, location, facing, slot, code);
}

}  // namespace

DropPlan PlanDrop(const Tour& tour, const DragSource& source, const DropPlace& target) {
    return Decide(tour, source, target).Plan;
}

DropPlan DropItem(Session& session, const DragSource& source, const DropPlace& target) {
    const Decision d = Decide(session.tour(), source, target);
    const auto edit = [&](const char* name, Collection collection, int number,
                          const std::function<void(Tour&)>& change) {
        session.document.Edit(name, EditScope::Item(collection, number),
                              [&](Tour& edited, ItemMoves&) { change(edited); });
    };
    switch (d.What) {
        case Action::None: break;
        case Action::IncludeOnPage: IncludeOnPage(session, d); break;
        case Action::OfferAddress: OfferLinkAsBusinessAddress(session, d.Target, d.Item); break;
        case Action::PutBusiness:
            edit("Move business", Collection::Businesses, d.Item,
                 [&](Tour& t) { t.Business(d.Item).Location = d.Target; });
            break;
        case Action::BusinessCategory:
            edit("Move business", Collection::Businesses, d.Item,
                 [&](Tour& t) { t.Business(d.Item).BusinessType = d.Target; });
            break;
        case Action::MoveToPoint:
            MoveLocationTo(session.document, d.Item, target.Point);
            break;
        case Action::MoveToLevel:
            edit("Move location", Collection::Locations, d.Item, [&](Tour& t) { t.Location(d.Item).Level = d.Target; });
            session.window.SelectItem(ItemKey('V', 0, session.window.ShownLevel()));
            break;
        case Action::MoveLevel: {
            const LevelMove moved = MoveLevel(session, d.Item, d.Target);
            if (moved.Moved) session.window.SelectItem(ItemKey('V', 0, moved.To));
            break;
        }
        case Action::MoveScene: MoveScene(session, d, ParseItemKey(source.Key).Part - '0'); break;
        case Action::Connect: Connect(session, d, ParseItemKey(source.Key).Part - '0', source.Slot); break;
    }
    return d.Plan;
}

}  // namespace roamlet
