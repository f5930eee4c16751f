// Removing an item with the user's question, and what the window does next.
#include "app/platform/destructive_questions.h"
#include "app/platform/host.h"
#include "app/document/item_commands.h"
#include "app/document/session.h"
#include "model/scenes.h"
#include "model/tour_settings.h"
#include "model/values.h"

namespace roamlet {

namespace {

bool InRange(int n, int count) { return n >= 1 && n <= count; }

std::string KindWord(char letter) {
    switch (letter) {
        case 'b': return "business";
        case 'i': return "information page";
        case 'c': return "location";
        case 'L': return "link";
        default: return {};
    }
}

// The name of the edit history's step.
std::string RemovalStepName(const Tour& tour, const ParsedKey& parsed) {
    switch (parsed.Letter) {
        case 'M': return "Remove map";
        case 'S': return "Remove scene";
        case 'V': return "Remove level";
        case 'X': return "Remove " + DescribeItemKey(tour, ItemKey('X', 0, parsed.Number), 0);
        default: return "Remove " + KindWord(parsed.Letter);
    }
}

}  // namespace

std::string RemoveQuestion(std::string_view description) {
    return "Do you want to remove " + std::string(description) + "?";
}

RemoveOutcome RemoveItem(Session& session, std::string_view key, int mode) {
    const Tour& tour = session.tour();
    const ParsedKey parsed = ParseItemKey(key);
    const int n = parsed.Number;
    const int facing = parsed.Part - '0';

    RemoveOutcome outcome;
    std::string description;
    bool empty = false;
    switch (parsed.Letter) {
        case 'b':
        case 'i':
        case 'c':
        case 'L':
            if (const Text* name = ItemName(tour, key)) description = "the " + KindWord(parsed.Letter) + " " + *name;
            break;
        case 'X':
            if (parsed.Part == '0' && n >= 0 && n < static_cast<int>(tour.Settings.Features.size())) {
                description = "the " + DescribeItemKey(tour, key, 0);
                empty = tour.Settings.Features[static_cast<size_t>(n)].FeatureCode.empty();
            }
            break;
        case 'M':
            if (InRange(n, tour.LevelCount())) {
                description = "the map of " + tour.Level(n).Name;
                empty = tour.Level(n).Map.empty();
            }
            break;
        case 'V':
            if (InRange(n, tour.LevelCount())) {
                if (tour.LevelCount() == 1) {
                    if (mode == RemoveAsk)
                        session.ui.ShowMessage("You must keep at least one level in your tour.", MbInformation,
                                               "Remove level", false, 0, AnswerOk);
                    return outcome;
                }
                description = "the level " + tour.Level(n).Name + " and all of its contents";
            }
            break;
        case 'S':
            if (facing >= 0 && facing < 8 && InRange(n, tour.LocationCount())) {
                description = "the scene at " + tour.Location(n).Name + " facing " + FacingName(facing);
                empty = tour.Location(n).Scenes[static_cast<size_t>(facing)].ScenePhoto.empty();
            }
            break;
        default: break;
    }
    if (description.empty()) {
        outcome.Beep = mode == RemoveAsk;
        return outcome;
    }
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
    if (mode == RemoveAsk &&
        session.ui.ShowMessage(RemoveQuestion(description),
                               MbYesNo | MbQuestion | MbDestructive, "Delete", false, 0,
                               AnswerNo) != AnswerYes)
        return outcome;

    session.document.Edit(RemovalStepName(tour, parsed), EditScope::Everything(), [&](Tour& t, ItemMoves& moves) {
        switch (parsed.Letter) {
            case 'b':
                // A business has a page of its own, so its name leaves the pages
                // texts just like a location's or an information page's.
                ReplacePageName(t, t.Business(n).Name, "");
                t.Businesses.erase(t.Businesses.begin() + (n - 1));
                moves.Removed(Collection::Businesses, {n}, t.BusinessCount() + 1);
                break;
            case 'i':
                ReplacePageName(t, t.InfoPage(n).Name, "");
                t.InfoPages.erase(t.InfoPages.begin() + (n - 1));
                moves.Removed(Collection::InfoPages, {n}, t.InfoPageCount() + 1);
                break;
            case 'X':
                ResetFeature(t.Settings, n);
                break;
            case 'c':
                RemoveLocation(t, n);
                moves.Removed(Collection::Locations, {n}, t.LocationCount() + 1);
                break;
            case 'L':
                t.Links.erase(t.Links.begin() + (n - 1));
                moves.Removed(Collection::Links, {n}, t.LinkCount() + 1);
                break;
            case 'M':
                t.Level(n).Map.clear();
                break;
            case 'S':
                RemoveScene(t, n, facing);
                break;
            case 'V': {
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
    outcome.Removed = true;
    return outcome;
}

}  // namespace roamlet
