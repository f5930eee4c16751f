// Removing items and the pages texts and node keys that follow them.
#include "model/editing.h"

#include "app/host.h"
#include "model/items.h"
#include "model/scenes.h"
#include "model/session.h"
#include "model/tour_settings.h"
#include "model/values.h"

namespace roamlet {

namespace {

constexpr std::string_view LineBreak = "\r\n";

bool InRange(int n, int count) { return n >= 1 && n <= count; }

int CountOfKind(const Tour& tour, char letter) {
    switch (letter) {
        case 'b': return tour.BusinessCount();
        case 'i': return tour.InfoPageCount();
        case 'L': return tour.LinkCount();
        case 'c': return tour.LocationCount();
        case 'V': return tour.LevelCount();
        default: return 0;
    }
}

// Points every connection at location `from` automatically (-1) and moves
// the targets above it down one number.
void DropConnectionsTo(Tour& tour, int removed) {
    for (TourLocation& location : tour.Locations) {
        for (TourScene& scene : location.Scenes) {
            for (size_t slot = 0; slot < scene.SceneConnection.size(); ++slot) {
                int& code = scene.SceneConnection[slot];
                if (code <= 9) continue;
                const int target = code / 10;
                if (target == removed) {
                    code = -1;
                    scene.SceneConnectionName[slot].clear();
                } else if (target > removed) {
                    code -= 10;
                }
            }
        }
    }
}

std::string KindWord(char letter) {
    switch (letter) {
        case 'b': return "business";
        case 'i': return "information page";
        case 'c': return "location";
        case 'L': return "link";
        default: return {};
    }
}

NodeRemoval ItemNodeRemoval(const Tour& tour, char letter, std::string_view key, int number) {
    NodeRemoval removal;
    removal.Key = std::string(key);
    removal.Renumber = true;
    removal.Renames = RenumberKeys(NodePrefixes(letter), number + 1, CountOfKind(tour, letter) + 1, -1);
    return removal;
}

}  // namespace

Text ReplaceInPagesText(std::string_view pages, std::string_view oldName, std::string_view newName) {
    Text result(pages);
    if (oldName.empty()) return result;
    const std::string enclosed = ToLower(std::string(LineBreak) + result + std::string(LineBreak));
    const std::string entry = ToLower(std::string(LineBreak) + std::string(oldName) + std::string(LineBreak));
    const size_t found = enclosed.find(entry);
    if (found == std::string::npos) return result;
    // The entry starts at `found` in the pages text itself (the enclosing
    // separator before it is two characters long).
    const size_t start = found;
    const size_t length = oldName.size();
    if (!newName.empty()) return result.replace(start, length, newName);
    if (start >= LineBreak.size()) return result.erase(start - LineBreak.size(), length + LineBreak.size());
    if (start + length < result.size()) return result.erase(start, length + LineBreak.size());
    return result.erase(start, length);
}

void ReplacePageName(Tour& tour, std::string_view oldName, std::string_view newName) {
    for (TourLink& link : tour.Links) link.Pages = ReplaceInPagesText(link.Pages, oldName, newName);
    for (TourInfoPage& page : tour.InfoPages) page.Pages = ReplaceInPagesText(page.Pages, oldName, newName);
    for (ExtraFeature& feature : tour.Settings.Features)
        feature.FeaturePages = ReplaceInPagesText(feature.FeaturePages, oldName, newName);
}

std::vector<std::string> NodePrefixes(char kindLetter) {
    switch (kindLetter) {
        case 'b': return {"b0", "B0", "B1", "B2", "B3"};
        case 'i': return {"i0", "I0", "I1", "I2"};
        case 'L': return {"L0"};
        case 'c': return {"c0", "C0", "C1", "S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"};
        case 'V': return {"V0", "M0", "R0"};
        default: return {};
    }
}

std::vector<KeyRename> RenumberKeys(const std::vector<std::string>& prefixes, int first, int last, int delta) {
    std::vector<KeyRename> renames;
    if (delta == 0 || first > last) return renames;
    for (const std::string& prefix : prefixes) {
        for (int i = 0; i <= last - first; ++i) {
            const int m = delta < 0 ? first + i : last - i;
            renames.emplace_back(prefix + std::to_string(m), prefix + std::to_string(m + delta));
        }
    }
    return renames;
}

Text* ItemName(Tour& tour, std::string_view key) {
    const ParsedKey parsed = ParseItemKey(key);
    const int n = parsed.Number;
    if (parsed.Part != '0' || !InRange(n, CountOfKind(tour, parsed.Letter))) return nullptr;
    switch (parsed.Letter) {
        case 'b': return &tour.Business(n).Name;
        case 'i': return &tour.InfoPage(n).Name;
        case 'L': return &tour.Link(n).Name;
        case 'c': return &tour.Location(n).Name;
        case 'V': return &tour.Level(n).Name;
        default: return nullptr;
    }
}

void RemoveLocation(Tour& tour, int number) {
    ReplacePageName(tour, tour.Location(number).Name, "");
    tour.Locations.erase(tour.Locations.begin() + (number - 1));
    DropConnectionsTo(tour, number);
    for (TourBusiness& business : tour.Businesses) {
        if (business.Location == number)
            business.Location = 0;
        else if (business.Location > number)
            --business.Location;
    }
}

std::vector<int> RemoveLevel(Tour& tour, int number) {
    std::vector<int> removed;
    for (int n = tour.LocationCount(); n >= 1; --n) {
        if (tour.Location(n).Level != number) continue;
        RemoveLocation(tour, n);
        removed.push_back(n);
    }
    for (TourLocation& location : tour.Locations)
        if (location.Level > number) --location.Level;
    tour.Levels.erase(tour.Levels.begin() + (number - 1));
    return removed;
}

void RemoveScene(Tour& tour, int location, int facing) {
    TourLocation& place = tour.Location(location);
    TourScene& scene = place.Scenes.at(static_cast<size_t>(facing));
    scene.ScenePhoto.clear();
    scene.ScenePhotoAuthor.clear();
    scene.ScenePhotoHomePage.clear();
    scene.SceneFacing.clear();
    scene.SceneInfo.clear();
    scene.SceneConnection = {-1, -1, -1, -1};
    scene.SceneConnectionName = {};
    ValidateMainScene(place);
}

RemoveOutcome RemoveItem(Session& session, std::string_view key, int mode) {
    Tour& tour = session.tour;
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
        session.ui.ShowMessage("Do you want to remove " + description + "?",
                               MbYesNo | MbQuestion | MbDefaultButton2, "Delete", false, 0,
                               AnswerNo) != AnswerYes)
        return outcome;

    const std::string itemKey(key);
    switch (parsed.Letter) {
        case 'b':
            // A business has a page of its own, so its name leaves the pages
            // texts just like a location's or an information page's.
            ReplacePageName(tour, tour.Business(n).Name, "");
            tour.Businesses.erase(tour.Businesses.begin() + (n - 1));
            outcome.Nodes.push_back(ItemNodeRemoval(tour, 'b', itemKey, n));
            break;
        case 'i':
            ReplacePageName(tour, tour.InfoPage(n).Name, "");
            tour.InfoPages.erase(tour.InfoPages.begin() + (n - 1));
            outcome.Nodes.push_back(ItemNodeRemoval(tour, 'i', itemKey, n));
            break;
        case 'X':
            ResetFeature(tour.Settings, n);
            outcome.Nodes.push_back({itemKey, false, {}});
            break;
        case 'c':
            RemoveLocation(tour, n);
            outcome.SelectShownLevel = true;
            outcome.Nodes.push_back(ItemNodeRemoval(tour, 'c', itemKey, n));
            break;
        case 'L':
            tour.Links.erase(tour.Links.begin() + (n - 1));
            outcome.Nodes.push_back(ItemNodeRemoval(tour, 'L', itemKey, n));
            break;
        case 'M':
            tour.Level(n).Map.clear();
            outcome.Nodes.push_back({itemKey, false, {}});
            break;
        case 'S':
            RemoveScene(tour, n, facing);
            outcome.Nodes.push_back({itemKey, false, {}});
            break;
        case 'V': {
            // Locations go one by one, last first, each renumbering the
            // nodes after it as the location counts shrink.
            const int locationsBefore = tour.LocationCount();
            const std::vector<int> removed = RemoveLevel(tour, n);
            int count = locationsBefore;
            for (int location : removed) {
                --count;
                NodeRemoval removal;
                removal.Key = ItemKey('c', 0, location);
                removal.Renumber = true;
                removal.Renames = RenumberKeys(NodePrefixes('c'), location + 1, count + 1, -1);
                outcome.Nodes.push_back(std::move(removal));
            }
            outcome.SelectShownLevel = !removed.empty();
            outcome.Nodes.push_back(ItemNodeRemoval(tour, 'V', itemKey, n));
            break;
        }
        default: break;
    }
    tour.TourModified = true;
    outcome.Removed = true;
    if (mode != RemoveQuietly) outcome.RefreshBits = parsed.Letter == 'V' || parsed.Letter == 'M' ? 14 : 13;
    return outcome;
}

}  // namespace roamlet
