// Creating items and checking their names and text fields.
#include "app/document/item_commands.h"

#include <cmath>

#include "app/document/session.h"
#include "model/new_items.h"
#include "model/values.h"

namespace roamlet {

namespace {

constexpr const char* NameCharacters = "<>|_\"";

std::string CharacterListMessage(std::string_view characters) {
    std::string text = "Sorry, you cannot use any of the following characters:\r\n";
    for (char c : characters) {
        text += ' ';
        text += c;
    }
    return text;
}


void PlaceLocation(Session& session, TourLocation& location, int number) {
    MapPercent point = session.window.NewLocationPoint(number < 0);
    auto place = [](double value) { return static_cast<float>(std::round(std::min(value, 100.0) * 1000) / 1000); };
    location.X = place(point.X);
    location.Y = place(point.Y);
}

// Appends a new item of the given name, prepared by `prepare`; returns its key.
template <typename Item, typename Prepare>
std::string Append(std::vector<Item>& items, char letter, std::string name, Prepare prepare) {
    Item item;
    item.Name = std::move(name);
    prepare(item);
    items.push_back(std::move(item));
    return ItemKey(letter, 0, static_cast<int>(items.size()));
}

// New links and information pages are offered on the home page (on every
// page, unless read from a file).
template <typename Item>
void OfferOnHomePage(Item& item, int mode) {
    item.AllPages = mode != AddFromFile;
    item.Pages = "Home Page";
}

// Inserts or appends the level into `tour`; returns its number. `moves`
// (when the tour is the session's) states an insertion.
int AddLevel(Tour& tour, std::string name, int mode, int number, ItemMoves* moves) {
    TourLevel level;
    level.Name = std::move(name);
    if (mode != AddFromFile && mode != AddProgrammatic && tour.LevelCount() > 0) {
        const TourLevel& model = tour.Level(number > 0 ? std::min(number, tour.LevelCount()) : 1);
        level.MapOrientation = model.MapOrientation;
        level.MapWidth = model.MapWidth;
        level.MapHeight = model.MapHeight;
        level.MapWidthUnits = model.MapWidthUnits;
        level.MapHeightUnits = model.MapHeightUnits;
    }
    if (number >= 1 && number <= tour.LevelCount()) {
        if (moves) moves->Inserted(Collection::Levels, number, tour.LevelCount());
        for (TourLocation& location : tour.Locations)
            if (location.Level >= number) ++location.Level;
        tour.Levels.insert(tour.Levels.begin() + (number - 1), std::move(level));
        return number;
    }
    tour.Levels.push_back(std::move(level));
    return tour.LevelCount();
}

// The kind letter a key asks for ("&" an information page, "Z" a business
// of a type); 0 for none.
char KindOf(std::string_view kindKey, int& number) {
    switch (const char kind = kindKey.empty() ? '\0' : kindKey[0]) {
        case 'b': case 'c': case 'i': case 'L': case 'V': return kind;
        case '&': return 'i';
        case 'l': return 'L';
        case 'v': return 'V';
        case 'Z': case 'z':
            number = ParseItemKey(kindKey).Number;
            return 'b';
        default: return 0;
    }
}

// Puts the new item into `tour`; its key.
std::string PutItem(Session& session, Tour& tour, char kind, std::string name, int mode, int& number,
                    ItemMoves* moves) {
    switch (kind) {
        case 'b':
            return Append(tour.Businesses, 'b', std::move(name), [&](TourBusiness& business) {
                business.BusinessType = number;
            });
        case 'i':
            return Append(tour.InfoPages, 'i', std::move(name), [&](TourInfoPage& page) { OfferOnHomePage(page, mode); });
        case 'c':
            return Append(tour.Locations, 'c', std::move(name), [&](TourLocation& location) {
                if (mode != AddFromFile) PlaceLocation(session, location, number);
                location.Level = number != 0 ? std::abs(number) : session.window.ShownLevel();
            });
        case 'L':
            return Append(tour.Links, 'L', std::move(name), [&](TourLink& link) { OfferOnHomePage(link, mode); });
        default:
            number = AddLevel(tour, std::move(name), mode, number, moves);
            return ItemKey('V', 0, number);
    }
}

}  // namespace

bool AddItem(Session& session, std::string_view kindKey, std::string name, int mode, int& number) {
    const Tour& tour = session.tour();
    const char kind = KindOf(kindKey, number);
    if (!kind) return false;
    if (mode == AddCheckKind) return true;
    const std::string kindWord(1, kind);

    if (ItemCount(tour, CollectionOfKind(kind)) >= ItemLimit(CollectionOfKind(kind))) {
        if (mode == AddInteractive)
            session.ui.ShowMessage("Sorry, you have too many " + DescribeItemKey(tour, kindWord, DescPlural) +
                                       " in your tour.",
                                   MbExclamation, "Add " + DescribeItemKey(tour, kindWord, DescSingular), false, 0,
                                   AnswerOk);
        return false;
    }
    const std::string newKey = kindWord + "0";
    if (mode == AddInteractive && !CheckItemName(session, name, newKey)) return false;
    if (kind == 'V' && mode == AddInteractive) {
        auto answer = session.ui.host().InputBox(
            "Enter the name of the new level you wish to add (for example, 'First floor'):", "Add Level", name);
        if (!answer || Trim(*answer).empty()) return false;
        name = *answer;
        if (!CheckItemName(session, name, newKey)) return false;
    }

    std::string key;
    if (mode == AddFromFile) {
        // Part of a tour being read: no step of its own.
        session.document.CompleteLoadedTour(
            [&](Tour& t) { key = PutItem(session, t, kind, std::move(name), mode, number, nullptr); });
    } else {
        EditScope scope = EditScope().AddCollection(CollectionOfKind(kind));
        if (kind == 'V') scope.AddCollection(Collection::Locations);   // an insertion renumbers their levels
        session.document.Edit("Add " + DescribeItemKey(tour, kindWord, DescSingular), scope,
                              [&](Tour& t, ItemMoves& moves) {
                                  key = PutItem(session, t, kind, std::move(name), mode, number, &moves);
                              });
    }

    if (mode != AddFromFile) session.window.AddItemNode(key);
    if (mode != AddInteractive) return true;
    session.window.ForgetSelection();
    session.window.SelectItem(key);
    if (kind != 'V') session.window.EditItem(key);
    return true;
}

bool CheckItemName(Session& session, std::string& name, std::string_view key) {
    return CheckItemName(session, session.tour(), name, key);
}

bool CheckItemName(Session& session, const Tour& tour, std::string& name, std::string_view key) {
    const ParsedKey parsed = ParseItemKey(key);
    const char kind = parsed.Letter;
    const size_t longest = LongestName(CollectionOfKind(kind));

    bool generated = false;
    if (!name.empty()) {
        name = Trim(name);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = Trim(name.substr(1, name.size() - 2));
        if (kind != 'L' && kind != 'V' && ContainsAnyOf(name, NameCharacters)) {
            session.ui.ShowMessage(CharacterListMessage(NameCharacters), MbExclamation, {}, false, 0, AnswerOk);
            return false;
        }
        if (name.size() > longest) {
            session.ui.ShowMessage("The name you have entered is too long.", MbExclamation, {}, false, 0, AnswerOk);
            return false;
        }
    }
    if (name.empty()) {
        name = "New " + DescribeItemKey(tour, key, DescSingular);
        generated = true;
    }

    // A generated name takes the first free number.
    const std::optional<ItemRef> self = NamedItemOfKey(key);
    if (!self) return true;
    std::string free = generated ? FirstFreeName(tour, *self, name) : NameIsFree(tour, *self, name) ? name : std::string();
    if (!free.empty()) {
        name = std::move(free);
        return true;
    }
    const bool page = kind == 'b' || kind == 'c' || kind == 'i';
    session.ui.ShowMessage("The name you have chosen conflicts with the name of an existing " +
                               (page ? std::string("page") : DescribeItemKey(tour, key, DescSingular)) +
                               ".\r\nPlease choose a different one.",
                           MbExclamation, {}, false, 0, AnswerOk);
    return false;
}

bool CheckTextField(Session& session, std::string& text, std::string_view forbidden) {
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
