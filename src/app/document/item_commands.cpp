// Creating items and checking their names and text fields.
#include "app/document/item_commands.h"

#include <cmath>

#include "app/document/session.h"
#include "model/new_items.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Characters an item name may not hold; link and level names are exempt in CheckItemName.
constexpr const char* NameCharacters = "<>|_\"";

// Lists each character after a space under the heading line, so "<>" gives the heading followed by
// " < >".
std::string CharacterListMessage(std::string_view characters) {
    std::string text = "Sorry, you cannot use any of the following characters:\r\n";
    for (char c : characters) {
        text += ' ';
        text += c;
    }
    return text;
}


void PlaceLocation(Session& session, TourLocation& location, int number) {
    // The window is told whether `number` is negative; each coordinate is capped at 100 and
    // rounded to three decimals, so 100.4 becomes 100 and 33.33337 becomes 33.333.
    MapPercent point = session.window.NewLocationPoint(number < 0);
    auto place = [](double value) { return static_cast<float>(std::round(std::min(value, 100.0) * 1000) / 1000); };
    location.X = place(point.X);
    location.Y = place(point.Y);
}

// Appends a new item of the given name, prepared by `prepare`; returns its number.
template <typename Item, typename Prepare>
int Append(std::vector<Item>& items, std::string name, Prepare prepare) {
    // `prepare` runs before push_back so the item is complete when added; the new size is the
    // item's 1-based number.
    Item item;
    item.Name = std::move(name);
    prepare(item);
    items.push_back(std::move(item));
    return static_cast<int>(items.size());
}

// New links and information pages are offered on the home page (on every
// page, unless read from a file).
template <typename Item>
void OfferOnHomePage(Item& item, int mode) {
    // AllPages is false only for items read from a file; Pages is set in every mode.
    item.AllPages = mode != AddFromFile;
    item.Pages = "Home Page";
}

// Inserts or appends the level into `tour`; returns its number. `moves`
// (when the tour is the session's) states an insertion.
int AddLevel(Tour& tour, std::string name, int mode, int number, ItemMoves* moves) {
    TourLevel level;
    level.Name = std::move(name);
    // Only interactive adds to a tour with levels copy the map orientation, sizes and units, from
    // the level at `number` (capped at the count) or from level 1 when `number` is 0 or less.
    if (mode != AddFromFile && mode != AddProgrammatic && tour.LevelCount() > 0) {
        const TourLevel& model = tour.Level(number > 0 ? std::min(number, tour.LevelCount()) : 1);
        level.MapOrientation = model.MapOrientation;
        level.MapWidth = model.MapWidth;
        level.MapHeight = model.MapHeight;
        level.MapWidthUnits = model.MapWidthUnits;
        level.MapHeightUnits = model.MapHeightUnits;
    }
    // A number within 1..count inserts before that level: with 3 levels and number 2, locations on
    // levels 2 and 3 move to 3 and 4 and the new level becomes 2. Any other number appends and
    // returns the new count.
    if (number >= 1 && number <= tour.LevelCount()) {
        // The moves are stated before the vector changes, with the count before insertion.
        if (moves) moves->Inserted(Collection::Levels, number, tour.LevelCount());
        for (TourLocation& location : tour.Locations)
            if (location.Level >= number) ++location.Level;
        tour.Levels.insert(tour.Levels.begin() + (number - 1), std::move(level));
        return number;
    }
    tour.Levels.push_back(std::move(level));
    return tour.LevelCount();
}

// The kind of item a node asks for (an information page for the section of
// information pages, a business of a type for a category); none for a node
// that holds no items.
std::optional<Collection> KindOf(const TourNode& where, int& number) {
    // Only category and business-section nodes set `number` (to the node's number, used as the
    // business type); other kinds leave it as the caller gave it.
    switch (where.Kind) {
        case NodeKind::Business: return Collection::Businesses;
        case NodeKind::Location: return Collection::Locations;
        case NodeKind::InfoPage:
        case NodeKind::InfoPages: return Collection::InfoPages;
        case NodeKind::Link:
        case NodeKind::Links: return Collection::Links;
        case NodeKind::Level:
        case NodeKind::LevelsAndLocations: return Collection::Levels;
        case NodeKind::BusinessCategory:
        case NodeKind::Businesses:
            number = where.Number;
            return Collection::Businesses;
        default: return std::nullopt;
    }
}

// Puts the new item into `tour`; the item.
ItemRef PutItem(Session& session, Tour& tour, Collection kind, std::string name, int mode, int& number,
                ItemMoves* moves) {
    // Levels break out of the switch to AddLevel, the only path that may insert; every other kind
    // appends.
    switch (kind) {
        case Collection::Businesses:
            return {kind, Append(tour.Businesses, std::move(name),
                                 [&](TourBusiness& business) { business.BusinessType = number; })};
        case Collection::InfoPages:
            return {kind, Append(tour.InfoPages, std::move(name),
                                 [&](TourInfoPage& page) { OfferOnHomePage(page, mode); })};
        case Collection::Locations:
            return {kind, Append(tour.Locations, std::move(name), [&](TourLocation& location) {
                        // Items read from a file keep their stored point; the level is |number|
                        // when nonzero, else the level the window shows.
                        if (mode != AddFromFile) PlaceLocation(session, location, number);
                        location.Level = number != 0 ? std::abs(number) : session.window.ShownLevel();
                    })};
        case Collection::Links:
            return {kind, Append(tour.Links, std::move(name), [&](TourLink& link) { OfferOnHomePage(link, mode); })};
        case Collection::Levels: break;
    }
    // `number` is updated to the level's actual position for the caller.
    number = AddLevel(tour, std::move(name), mode, number, moves);
    return {Collection::Levels, number};
}

}  // namespace

bool AddItem(Session& session, const TourNode& where, std::string name, int mode, int& number) {
    const Tour& tour = session.tour();
    // The order matters: kind, then the AddCheckKind answer, then the item limit, then the name,
    // then the edit, then the window.
    const std::optional<Collection> found = KindOf(where, number);
    if (!found) return false;
    if (mode == AddCheckKind) return true;
    const Collection kind = *found;
    const TourNode newItem = NodeOfItem({kind, 0});

    // At the limit the add is refused in every mode, but only an interactive add shows a message.
    if (ItemCount(tour, kind) >= ItemLimit(kind)) {
        if (mode == AddInteractive)
            session.ui.ShowMessage("Sorry, you have too many " + DescribeNode(tour, newItem, DescPlural) +
                                       " in your tour.",
                                   MbExclamation, "Add " + DescribeNode(tour, newItem, DescSingular), false, 0,
                                   AnswerOk);
        return false;
    }
    if (mode == AddInteractive && !CheckItemName(session, name, newItem)) return false;
    // An interactive level add asks for the name in an input box prefilled with the checked name;
    // a cancel or blank answer stops, and the answer is checked again.
    if (kind == Collection::Levels && mode == AddInteractive) {
        auto answer = session.ui.host().InputBox(
            "Enter the name of the new level you wish to add (for example, 'First floor'):", "Add Level", name);
        if (!answer || Trim(*answer).empty()) return false;
        name = *answer;
        if (!CheckItemName(session, name, newItem)) return false;
    }

    ItemRef added{kind, 0};
    // A tour being read gets the item through CompleteLoadedTour: no undo step and no moves.
    if (mode == AddFromFile) {
        // Part of a tour being read: no step of its own.
        session.document.CompleteLoadedTour(
            [&](Tour& t) { added = PutItem(session, t, kind, std::move(name), mode, number, nullptr); });
    } else {
        // The scope covers the item's collection, plus the locations for a level because an
        // insertion renumbers their levels.
        EditScope scope = EditScope().AddCollection(kind);
        // An inserted level renumbers the locations' levels.
        if (kind == Collection::Levels) scope.AddCollection(Collection::Locations);
        session.document.Edit("Add " + DescribeNode(tour, newItem, DescSingular), scope,
                              [&](Tour& t, ItemMoves& moves) {
                                  added = PutItem(session, t, kind, std::move(name), mode, number, &moves);
                              });
    }

    const TourNode node = NodeOfItem(added);
    // The window gets the new node unless the tour is being read; only interactive adds select it
    // and open its editor, levels excepted.
    if (mode != AddFromFile) session.window.AddItemNode(node);
    if (mode != AddInteractive) return true;
    session.window.ForgetSelection();
    session.window.SelectItem(node);
    if (kind != Collection::Levels) session.window.EditItem(node);
    return true;
}

bool CheckItemName(Session& session, std::string& name, const TourNode& node) {
    return CheckItemName(session, session.tour(), name, node);
}

bool CheckItemName(Session& session, const Tour& tour, std::string& name, const TourNode& node) {
    // A node naming no item is treated as a location, which decides the longest name and the
    // character rule.
    const std::optional<ItemRef> self = NamedItemOfNode(node);
    const Collection kind = self ? self->Kind : Collection::Locations;
    const size_t longest = LongestName(kind);

    bool generated = false;
    if (!name.empty()) {
        // Trimmed, one pair of surrounding quotes removed and trimmed again: '  "Hall "  ' becomes
        // "Hall".
        name = Trim(name);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = Trim(name.substr(1, name.size() - 2));
        if (kind != Collection::Links && kind != Collection::Levels && ContainsAnyOf(name, NameCharacters)) {
            session.ui.ShowMessage(CharacterListMessage(NameCharacters), MbExclamation, {}, false, 0, AnswerOk);
            return false;
        }
        // The length is checked after trimming and counts bytes of the std::string.
        if (name.size() > longest) {
            session.ui.ShowMessage("The name you have entered is too long.", MbExclamation, {}, false, 0, AnswerOk);
            return false;
        }
    }
    // A name that is empty, as given or after trimming, becomes "New " plus the node's singular
    // description, and is marked as generated.
    if (name.empty()) {
        name = "New " + DescribeNode(tour, node, DescSingular);
        generated = true;
    }

    // A generated name takes the first free number.
    if (!self) return true;
    // A generated name takes FirstFreeName; a typed name must be free exactly as written,
    // otherwise `free` is empty and the conflict message follows.
    std::string free = generated ? FirstFreeName(tour, *self, name) : NameIsFree(tour, *self, name) ? name : std::string();
    if (!free.empty()) {
        name = std::move(free);
        return true;
    }
    // Businesses, locations and information pages are called a "page" in the conflict message;
    // other kinds are named by their description.
    const bool page = kind == Collection::Businesses || kind == Collection::Locations || kind == Collection::InfoPages;
    session.ui.ShowMessage("The name you have chosen conflicts with the name of an existing " +
                               (page ? std::string("page") : DescribeNode(tour, node, DescSingular)) +
                               ".\r\nPlease choose a different one.",
                           MbExclamation, {}, false, 0, AnswerOk);
    return false;
}

bool CheckTextField(Session& session, std::string& text, std::string_view forbidden) {
    // The text is tidied first, so the forbidden check sees the tidied text; one forbidden
    // character gets a one-line message, several get the list.
    TidyFieldText(text);
    if (ToLower(text) == "quibbling") session.window.SetActiveWindowBackground(0xFF8080);
    if (!ContainsAnyOf(text, forbidden)) return true;
    std::string message = forbidden.size() == 1
                              ? "Sorry, you cannot use the character " + std::string(forbidden)
                              : CharacterListMessage(forbidden);
    session.ui.ShowMessage(message, MbExclamation);
    return false;
}

}  // namespace roamlet
