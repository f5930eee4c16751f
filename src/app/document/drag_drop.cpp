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

// One value per kind of drop. DropItem switches on it to choose the edit, and None means the drop
// is refused and nothing is changed.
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

// The plan the window shows, together with what DropItem needs to carry the drop out. A decision
// starts refused (Plan at its defaults, What None). Each Decide function refuses by returning it
// unchanged, or accepts it through Allow.
struct Decision {
    DropPlan Plan;
    Action What = Action::None;
    NodeKind Kind = NodeKind::Feature;   // the placeable kind: a feature, a link or an information page
    int Item = 0;           // the item placed, or the dragged item
    TourNode Page;          // the page that carries a placed item
    int Target = 0;         // a location, level, category or business number
    int Facing = 0;         // a scene's target facing
};

// Formats the value with exactly one decimal using to_chars, so the result does not depend on the
// locale. A small negative such as -0.04 formats as "-0.0", which is shown as "0.0" so that a
// point on the map edge never reads as negative.
std::string OneDecimal(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    std::string shown(text, result.ptr);
    return shown == "-0.0" ? "0.0" : shown;
}

// Location numbers count from 1, so 0 and any number past the count are not locations.
bool IsLocation(int n, const Tour& tour) { return n >= 1 && n <= tour.LocationCount(); }

// withScenes lets a scene node stand for its location. Scene connections accept that, but placing
// a business does not.
bool IsLocationNode(const TourNode& node, bool withScenes) {
    return node.Kind == NodeKind::Location || node.Kind == NodeKind::LocationPart ||
           (withScenes && node.Kind == NodeKind::Scene);
}

// Copies the decision and marks it accepted with its action, status and icon. Only moving a
// location on the map asks for the Move icon; every other drop keeps the default Drag icon.
Decision Allow(Decision decision, Action what, std::string status, DragIcon icon = DragIcon::Drag) {
    decision.What = what;
    decision.Plan.Allowed = true;
    decision.Plan.Status = std::move(status);
    decision.Plan.Icon = icon;
    return decision;
}

// The name of the page a placed item goes onto: the location, business or
// information page the node belongs to, or a category's name.
std::string PageName(const Tour& tour, const TourNode& page) {
    // Yields "" for a number out of range or for any other kind of node, and DecidePlacing refuses
    // on an empty name.
    const int n = page.Number;
    switch (page.Kind) {
        case NodeKind::Location:
        case NodeKind::LocationPart:
        case NodeKind::Scene: return IsLocation(n, tour) ? tour.Location(n).Name : "";
        case NodeKind::Business:
        case NodeKind::BusinessPart: return n >= 1 && n <= tour.BusinessCount() ? tour.Business(n).Name : "";
        case NodeKind::InfoPage:
        case NodeKind::InfoPagePart: return n >= 1 && n <= tour.InfoPageCount() ? tour.InfoPage(n).Name : "";
        case NodeKind::BusinessCategory: return BusinessCategoryName(n);
        default: return {};
    }
}

// Step 5: an item that appears on pages, dropped on a page or with a page
// dropped on it.
Decision DecidePlacing(const Tour& tour, Decision d, NodeKind kind, const TourNode& placed, const TourNode& page) {
    d.Kind = kind;
    d.Item = placed.Number;
    d.Page = page;
    // Features are vector indexes counted from 0, while links and information pages count from 1.
    // Feature 1, and a feature with an empty code, cannot be placed; feature 0 is the banner.
    switch (d.Kind) {
        case NodeKind::Feature:
            if (d.Item < 0 || d.Item >= static_cast<int>(tour.Settings.Features.size()) || d.Item == 1 ||
                tour.Settings.Features[static_cast<size_t>(d.Item)].FeatureCode.empty())
                return d;
            break;
        case NodeKind::Link:
            if (d.Item < 1 || d.Item > tour.LinkCount()) return d;
            break;
        default:
            if (d.Item < 1 || d.Item > tour.InfoPageCount()) return d;
            break;
    }
    // A link meeting a business, in either direction, is offered as that business's address
    // instead of being listed on its page. A link whose type is 0 is refused.
    if (d.Kind == NodeKind::Link && (page.Kind == NodeKind::BusinessPart || page.Kind == NodeKind::Business)) {
        d.Target = page.Number;
        if (tour.Link(d.Item).LinkType == 0 || d.Target < 1 || d.Target > tour.BusinessCount()) return d;
        return Allow(d, Action::OfferAddress, "Use this link for " + tour.Business(d.Target).Name + ".");
    }
    // Refused when the page kind has no word or the page has no name, for example an unnamed
    // location.
    const std::string word = PageKindWord(page);
    if (word.empty() || PageName(tour, page).empty()) return d;
    // An information page is never shown itself on another page, only a link to it, so the status
    // names the link.
    const std::string what = d.Kind == NodeKind::InfoPage
                                 ? "a link to the information page"
                                 : "the " + DescribeNode(tour, {d.Kind, 0, d.Item}, DescSingular);
    return Allow(d, Action::IncludeOnPage, "Include " + what + " on this " + word + ".");
}

Decision DecideBusiness(const Tour& tour, Decision d, int n, const TourNode& t) {
    // Business numbers count from 1; an out-of-range number refuses the drop.
    if (n < 1 || n > tour.BusinessCount()) return d;
    const TourBusiness& business = tour.Business(n);
    d.Item = n;
    d.Target = t.Number;
    // A location or one of its parts takes the business. A scene does not, because withScenes is
    // false here.
    if (IsLocationNode(t, false) && IsLocation(t.Number, tour))
        return Allow(d, Action::PutBusiness, "Put " + business.Name + " at this location.");
    // Only a category node itself (Part 0) numbered 0 to 6 takes the business. Dropping a business
    // into the category it already has is refused, so a drop never records an empty step.
    if (t.Kind == NodeKind::BusinessCategory && t.Part == 0 && t.Number >= 0 && t.Number <= 6 &&
        t.Number != business.BusinessType)
        return Allow(d, Action::BusinessCategory,
                     "Put " + business.Name + " in the category " + BusinessCategoryName(t.Number) + ".");
    return d;
}

Decision DecideLocation(const Tour& tour, Decision d, int n, const DropPlace& target) {
    if (!IsLocation(n, tour)) return d;
    const TourLocation& location = tour.Location(n);
    d.Item = n;
    // On the map the location goes to the snapped point, which must lie within 0 to 100 on both
    // axes. For example, moving from (10, 50) to (12.34, 50) shows "Moving (10.0, 50.0) to (12.3,
    // 50.0)". LandingMark has the window draw where the location will land.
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
    // Off the map, the level of the node under the pointer counts. Dropping on the location's own
    // level is refused. Decide has already refused a missing target node.
    const int level = NodeLevel(tour, *target.Node);
    if (level < 1 || level > tour.LevelCount() || level == location.Level) return d;
    d.Target = level;
    return Allow(d, Action::MoveToLevel, "Move " + location.Name + " to this level.");
}

Decision DecideLevel(const Tour& tour, Decision d, int n, const TourNode& t) {
    const int m = t.Number;
    // Both ends must be level nodes in range. Dropping a level on itself was already refused in
    // Decide, because the two nodes are equal.
    if (t.Kind != NodeKind::Level || n < 1 || n > tour.LevelCount() || m < 1 || m > tour.LevelCount()) return d;
    d.Item = n;
    // The level ends just above the target, or just below it when the
    // target is the next level.
    d.Target = m < n || m == n + 1 ? m : m - 1;
    // Only the next level is described as "below". With levels 1 to 4 and level 2 dragged: onto 1
    // gives Target 1, above; onto 3 gives Target 3, below; onto 4 gives Target 3, because level 2
    // ends just above level 4, in third place.
    const std::string word = m == n + 1 ? "below" : "above";
    return Allow(d, Action::MoveLevel, "Move " + tour.Level(n).Name + " to " + word + " " + tour.Level(m).Name + ".");
}

Decision DecideScene(const Tour& tour, Decision d, const DragSource& source, const DropPlace& target) {
    const TourNode& s = *source.Node;
    const TourNode& t = *target.Node;
    // The dragged node's Part is the facing of its scene, from 0 to 7.
    const int facing = s.Part;
    if (!IsLocation(s.Number, tour) || facing < 0 || facing > 7) return d;
    d.Item = s.Number;
    const bool toScene = t.Kind == NodeKind::Scene;
    // With no button in hand, the scene's photograph moves. Onto a location it keeps its own
    // facing; onto a scene it takes that scene's facing.
    if (source.Slot < 0) {
        if ((t.Kind != NodeKind::Location && !toScene) || !IsLocation(t.Number, tour)) return d;
        d.Target = t.Number;
        d.Facing = toScene ? t.Part : facing;
        if (d.Facing < 0 || d.Facing > 7) return d;
        return Allow(d, Action::MoveScene, "Move this scene.");
    }
    // A scene button's slot must be from 0 to 3.
    if (source.Slot > 3) return d;
    // A button dropped on anything other than an existing location, one of its parts or one of its
    // scenes gets Target 0, which disconnects it.
    d.Target = IsLocationNode(t, true) && IsLocation(t.Number, tour) ? t.Number : 0;
    // Dropped on a scene, the connection faces that scene. Otherwise FacingNotSpecified lets the
    // scene be chosen automatically, as the status says.
    d.Facing = toScene ? t.Part : FacingNotSpecified;
    if (d.Facing < 0 || d.Facing > 9) return d;
    std::string status = "Disconnect this location.";
    if (d.Target > 0) {
        status = "Move connection to " + tour.Location(d.Target).Name +
                 (d.Facing == FacingNotSpecified ? " (decide scene automatically)"
                                                 : ", facing " + ToLower(FacingName(d.Facing)));
    }
    d = Allow(d, Action::Connect, status);
    // The connection line is drawn only while the button is pointed across the map.
    d.Plan.ConnectionLine = target.Control == DropControl::Map;
    return d;
}

// The kind of item placed on pages that a drag between these nodes places:
// exactly one of them must be such an item.
std::optional<NodeKind> PlacedKind(const TourNode& s, const TourNode& t) {
    const auto is = [](const TourNode& node, NodeKind kind) { return node.Kind == kind; };
    // The Feature check runs first, then Link, then InfoPage. A feature dragged onto a link's node
    // therefore places the feature, with the link node as its page. Two links give nothing here.
    // An information page dragged onto one of its own parts is not a placing drop.
    if (is(s, NodeKind::Feature) != is(t, NodeKind::Feature)) return NodeKind::Feature;
    if (is(s, NodeKind::Link) != is(t, NodeKind::Link)) return NodeKind::Link;
    if (is(s, NodeKind::InfoPage) != (is(t, NodeKind::InfoPage) || is(t, NodeKind::InfoPagePart)))
        return NodeKind::InfoPage;
    return std::nullopt;
}

// The single decision used both for hovering and for dropping, so the status the window shows
// matches what DropItem does.
Decision Decide(const Tour& tour, const DragSource& source, const DropPlace& target) {
    Decision d;
    // Refused when either end has no node, or when the pointer is over a control that takes no
    // drops.
    if (!source.Node || !target.Node || target.Control == DropControl::Other) return d;
    const TourNode& S = *source.Node;
    const TourNode& T = *target.Node;
    // A node dropped on itself is refused, except a location on the map: dropping it on its own
    // marker still moves it to the snapped point.
    if (T == S && !(T.Kind == NodeKind::Location && target.Control == DropControl::Map)) return d;

    // The item that appears on pages, and the page it would appear on.
    if (const std::optional<NodeKind> kind = PlacedKind(S, T)) {
        const bool sourcePlaced = S.Kind == *kind;
        return DecidePlacing(tour, d, *kind, sourcePlaced ? S : T, sourcePlaced ? T : S);
    }

    const int n = S.Number;
    switch (S.Kind) {
        case NodeKind::Business: return DecideBusiness(tour, d, n, T);
        case NodeKind::Location: return DecideLocation(tour, d, n, target);
        case NodeKind::Level: return DecideLevel(tour, d, n, T);
        case NodeKind::Scene: return DecideScene(tour, d, source, target);
        default: return d;
    }
}


// Features live in the settings, so their edit is scoped to the settings. Links and information
// pages are scoped to their one item. AddPageToList gets the all-pages flag and the subject, and
// builds the list through the session's ui.
void IncludeOnPage(Session& session, const Decision& d) {
    const Tour& tour = session.tour();
    const std::string page = PageName(tour, d.Page);
    std::string subject;
    std::string pages;
    bool allPages = false;
    EditScope scope = EditScope::Settings();
    switch (d.Kind) {
        case NodeKind::Feature: {
            const ExtraFeature& feature = tour.Settings.Features[static_cast<size_t>(d.Item)];
            subject = d.Item == 0 ? "This banner" : "This extra feature";
            pages = feature.FeaturePages;
            allPages = feature.FeatureAllPages;
            break;
        }
        case NodeKind::Link:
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
    // An unchanged list, for example a page already listed, records no step.
    if (added == pages) return;
    const std::string what = DescribeNode(tour, {d.Kind, 0, d.Item}, DescSingular);
    session.document.Edit("Include " + what + " on page", scope, [&](Tour& edited, ItemMoves&) {
        switch (d.Kind) {
            case NodeKind::Feature: edited.Settings.Features[static_cast<size_t>(d.Item)].FeaturePages = added; break;
            case NodeKind::Link: edited.Link(d.Item).Pages = added; break;
            default: edited.InfoPage(d.Item).Pages = added; break;
        }
    });
}

// Dropping a scene back on its own location and facing does nothing. An occupied destination
// facing is replaced only after the user answers Yes.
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
    // The scope covers both locations, which may be the same one when the scene moves to another
    // facing of its own location.
    EditScope scope = EditScope::Item(Collection::Locations, from);
    scope.AddItem(Collection::Locations, to);
    session.document.Edit("Move scene", scope, [&](Tour& edited, ItemMoves&) {
        // The scene is copied before RemoveScene, so the photograph survives its removal from the
        // source location. ValidateMainScene then runs on the location that received it.
        const TourScene moved = edited.Location(from).Scenes[static_cast<size_t>(fromFacing)];
        RemoveScene(edited, from, fromFacing);
        TourLocation& place = edited.Location(to);
        place.Scenes[static_cast<size_t>(d.Facing)] = moved;
        ValidateMainScene(place);
    });
}

void Connect(Session& session, const Decision& d, int facing, int slot) {
    const int location = d.Item;
    // No edit when the button would lead back to the location it sits on, at the same facing or
    // from the forward slot.
    if (d.Target == location && (d.Facing == facing || slot == SlotForward)) return;
    // Code 0 disconnects. Otherwise ConnectionCode joins the target location and its facing.
    const int code = d.Target == 0 ? 0 : ConnectionCode(d.Target, d.Facing);
    ChangeConnection(session.document, location, facing, slot, code);
}

}  // namespace

// Runs the same decision as a drop, on a const tour, so hovering never edits anything.
DropPlan PlanDrop(const Tour& tour, const DragSource& source, const DropPlace& target) {
    return Decide(tour, source, target).Plan;
}

DropPlan DropItem(Session& session, const DragSource& source, const DropPlace& target) {
    // Decides again on the current tour rather than reusing the hover plan, so the drop follows
    // the tour as it is now. The plan is returned even when the edit records no step.
    const Decision d = Decide(session.tour(), source, target);
    // Wraps a change confined to one item of one collection as a named step scoped to just that
    // item.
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
            // After a location moves to another level, the selection goes to the level the window
            // shows.
            session.window.SelectItem({NodeKind::Level, 0, session.window.ShownLevel()});
            break;
        case Action::MoveLevel: {
            const LevelMove moved = MoveLevel(session, d.Item, d.Target);
            // Selects the level at its new place, only when it actually moved.
            if (moved.Moved) session.window.SelectItem({NodeKind::Level, 0, moved.To});
            break;
        }
        // Decide has refused a missing source node, so reading its Part is valid. The Part is the
        // facing dragged from.
        case Action::MoveScene: MoveScene(session, d, source.Node->Part); break;
        case Action::Connect: Connect(session, d, source.Node->Part, source.Slot); break;
    }
    return d.Plan;
}

}  // namespace roamlet
