// Removing an item with the user's question, and what the window does next.
#include "app/platform/destructive_questions.h"
#include "app/platform/host.h"
#include "app/document/item_commands.h"
#include "app/document/map_edits.h"
#include "app/document/session.h"
#include "model/scenes.h"
#include "model/tour_settings.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Item numbers count from 1.
bool InRange(int n, int count) { return n >= 1 && n <= count; }

// The name of the edit history's step.
std::string RemovalStepName(const Tour& tour, const TourNode& node) {
    // Scenes and levels have fixed step names; a feature is described with no flags and part 0,
    // and every other item by its singular description, as in "Remove " followed by that.
    switch (node.Kind) {
        case NodeKind::Scene: return "Remove scene";
        case NodeKind::Level: return "Remove level";
        case NodeKind::Feature: return "Remove " + DescribeNode(tour, {NodeKind::Feature, 0, node.Number}, 0);
        default: return "Remove " + DescribeNode(tour, node, DescSingular);
    }
}

}  // namespace

std::string RemoveQuestion(std::string_view description) {
    return "Do you want to remove " + std::string(description) + "?";
}

// With RemoveTestOnly this only tells whether the item could be removed; RemoveAsk shows the
// messages and the question; any other mode removes without asking.
RemoveOutcome RemoveItem(Session& session, const TourNode& node, int mode) {
    const Tour& tour = session.tour();
    const int n = node.Number;
    const int facing = node.Part;

    RemoveOutcome outcome;
    std::string description;
    bool empty = false;
    // A description is made only for a node naming an item that exists; it stays empty otherwise,
    // and that ends the removal below.
    switch (node.Kind) {
        case NodeKind::Business:
        case NodeKind::InfoPage:
        case NodeKind::Location:
        case NodeKind::Link:
            if (const Text* name = ItemName(tour, node))
                description = "the " + DescribeNode(tour, node, DescSingular) + " " + *name;
            break;
        case NodeKind::Feature:
            // Only a whole feature (part 0) can be removed, and a feature without a code counts as
            // empty.
            if (node.Part == 0 && n >= 0 && n < static_cast<int>(tour.Settings.Features.size())) {
                description = "the " + DescribeNode(tour, node, 0);
                empty = tour.Settings.Features[static_cast<size_t>(n)].FeatureCode.empty();
            }
            break;
        case NodeKind::Map:
            if (InRange(n, tour.LevelCount())) {
                description = "the map of " + tour.Level(n).Name;
                empty = tour.Level(n).Map.empty();
            }
            break;
        case NodeKind::Level:
            if (InRange(n, tour.LevelCount())) {
                // The last level is never removed: the result has neither Removed nor Beep set.
                if (tour.LevelCount() == 1) {
                    if (mode == RemoveAsk)
                        session.ui.ShowMessage("You must keep at least one level in your tour.", MbInformation,
                                               "Remove level", false, 0, AnswerOk);
                    return outcome;
                }
                description = "the level " + tour.Level(n).Name + " and all of its contents";
            }
            break;
        case NodeKind::Scene:
            if (facing >= 0 && facing < 8 && InRange(n, tour.LocationCount())) {
                description = "the scene at " + tour.Location(n).Name + " facing " + FacingName(facing);
                empty = tour.Location(n).Scenes[static_cast<size_t>(facing)].ScenePhoto.empty();
            }
            break;
        default: break;
    }
    // For a node that names nothing, the only sign is a beep, and only when asking.
    if (description.empty()) {
        outcome.Beep = mode == RemoveAsk;
        return outcome;
    }
    // An empty item is left alone and the result says nothing was removed.
    if (empty) {
        if (mode == RemoveAsk)
            session.ui.ShowMessage("This " + description + " is already empty.", MbInformation, "Delete", false, 0,
                                   AnswerOk);
        return outcome;
    }
    if (mode == RemoveTestOnly) {
        outcome.Removed = true;
        return outcome;
    }
    // The question's default answer is No, and anything but Yes keeps the item.
    if (mode == RemoveAsk &&
        session.ui.ShowMessage(RemoveQuestion(description),
                               MbYesNo | MbQuestion | MbDestructive, "Delete", false, 0,
                               AnswerNo) != AnswerYes)
        return outcome;

    outcome.Removed = true;
    // A map is removed through RemoveMap, as its own "Remove map" step scoped to the level.
    if (node.Kind == NodeKind::Map) {
        RemoveMap(session.document, n);
        return outcome;
    }
    // The lambda records in `moves` which numbers left each collection, together with the count
    // that collection had before the removal.
    session.document.Edit(RemovalStepName(tour, node), EditScope::Everything(), [&](Tour& t, ItemMoves& moves) {
        switch (node.Kind) {
            case NodeKind::Business:
                // A business has a page of its own, so its name leaves the pages
                // texts just like a location's or an information page's.
                ReplacePageName(t, t.Business(n).Name, "");
                // Number n sits at index n - 1, and the count plus one is the count before the
                // erase: of 5 businesses, removing number 3 leaves 4 and passes 5.
                t.Businesses.erase(t.Businesses.begin() + (n - 1));
                moves.Removed(Collection::Businesses, {n}, t.BusinessCount() + 1);
                break;
            case NodeKind::InfoPage:
                // The page's name is read and taken out of the pages texts before the page itself
                // is erased.
                ReplacePageName(t, t.InfoPage(n).Name, "");
                t.InfoPages.erase(t.InfoPages.begin() + (n - 1));
                moves.Removed(Collection::InfoPages, {n}, t.InfoPageCount() + 1);
                break;
            case NodeKind::Feature:
                // A feature is reset in place, so no numbers move.
                ResetFeature(t.Settings, n);
                break;
            case NodeKind::Location:
                RemoveLocation(t, n);
                moves.Removed(Collection::Locations, {n}, t.LocationCount() + 1);
                break;
            case NodeKind::Link:
                t.Links.erase(t.Links.begin() + (n - 1));
                moves.Removed(Collection::Links, {n}, t.LinkCount() + 1);
                break;
            case NodeKind::Scene:
                // Removing a scene keeps the location and every number, so nothing is recorded in
                // `moves`.
                RemoveScene(t, n, facing);
                break;
            case NodeKind::Level: {
                // Both counts are taken before RemoveLevel, which also removes locations and
                // returns the numbers of those it removed.
                const int locationsBefore = t.LocationCount();
                const int levelsBefore = t.LevelCount();
                const std::vector<int> removed = RemoveLevel(t, n);
                moves.Removed(Collection::Levels, {n}, levelsBefore);
                moves.Removed(Collection::Locations, removed, locationsBefore);
                break;
            }
            default: break;
        }
    });
    return outcome;
}

}  // namespace roamlet
