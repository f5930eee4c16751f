// Item keys and the plain words that describe them.
#include <charconv>

#include "model/item_keys.h"
#include "model/values.h"

namespace roamlet {

namespace {

// The word with "s" (or "es") added for the plural form.
std::string Counted(const char* word, int bits, const char* plural = "s") {
    return std::string(word) + ((bits & DescPlural) ? plural : "");
}

template <typename Items>
std::string NameOf(const Items& items, int n) {
    return n >= 1 && n <= static_cast<int>(items.size()) ? items[static_cast<size_t>(n - 1)].Name : std::string();
}

}  // namespace

std::string ItemKey(char letter, int part, int number) {
    return std::string{letter, static_cast<char>('0' + part)} + std::to_string(number);
}

ParsedKey ParseItemKey(std::string_view key) {
    ParsedKey parsed;
    if (key.empty()) return parsed;
    parsed.Letter = key[0];
    if (key.size() < 2) return parsed;
    parsed.Part = key[1];
    std::string_view rest = key.substr(2);
    int number = 0;
    auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (ec == std::errc() && ptr == rest.data() + rest.size()) parsed.Number = number;
    return parsed;
}

std::string DescribeItemKey(const Tour& tour, std::string_view key, int bits) {
    if (key.empty()) return {};
    const ParsedKey parsed = ParseItemKey(key);
    const int d = parsed.Part - '0';
    const int n = parsed.Number;
    const bool own = bits & DescOwnName;
    const bool specific = bits & (DescOwnName | DescSpecific);
    switch (parsed.Letter) {
        case 'A': {
            if (bits & DescSection) return "appearance";
            static const char* parts[] = {"layout", "colours and background", "buttons", "font", "automatic links"};
            return d >= 0 && d <= 4 ? parts[d] : "";
        }
        case 'a': return "appearance";
        case 'B': case 'C': case 'I':
            if (bits & (DescPage | DescSpecific | DescSection)) {
                if (parsed.Letter == 'B') return Counted("business", bits, "es");
                return Counted(parsed.Letter == 'C' ? "location" : "information page", bits);
            }
            switch (d) {
                case 0: return "basic details";
                case 1: return parsed.Letter == 'I' ? "text" : Counted("description", bits);
                case 2: return Counted("illustration", bits);
                case 3: return "contact details";
                default: return {};
            }
        case 'b': return own ? NameOf(tour.Businesses, n) : Counted("business", bits, "es");
        case 'x': return (bits & DescSingular) ? "feature" : "banners and counters";
        case 'Z':
            if (bits & (DescPage | DescOwnName | DescSpecific))
                return BusinessCategoryName(n) + ((bits & DescPage) ? " page" : "");
            [[fallthrough]];
        case 'z': return (bits & DescSingular) ? "business" : "businesses";
        case '&': return (bits & DescSingular) ? "information page" : "information pages";
        case 'i': return own ? NameOf(tour.InfoPages, n) : Counted("information page", bits);
        case 'X':
            if (n == 0) return Counted("banner", bits);
            if (n == 1) return Counted("counter", bits);
            if (specific) return "extra feature " + std::to_string(n - 1);
            return Counted("extra feature", bits);
        case 'c': return own ? NameOf(tour.Locations, n) : Counted("location", bits);
        case 'D':
            if (bits & DescSection) return "tour details";
            switch (d) {
                case 0: return (bits & DescPage) ? "home page" : "basic detials";
                case 1: return (bits & DescPage) ? "home page" : Counted("description", bits);
                case 2: return (bits & DescPage) ? "acknowledgements" : own ? "author" : "author information";
                case 3: return own ? "geography" : (bits & DescPage) ? "local information" : "geographical information";
                case 4: return "smallprint";
                case 5: return "CD-ROM details";
                default: return {};
            }
        case 'd': return (bits & DescPage) ? "home page" : "tour details";
        case 'L': return own ? NameOf(tour.Links, n) : Counted("link", bits);
        case 'l': return (bits & DescPage) ? "links page" : (bits & DescSingular) ? "link" : "links";
        case 'M': return (bits & DescPage) ? "home page" : Counted("map", bits);
        case 'p': return (bits & DescSingular) ? "picture file" : "picture files";
        case 'R': return specific ? "distance and direction" : "distance and direction settings";
        case 'S': return Counted("scene", bits) + (specific ? " facing " + ToLower(FacingName(d)) : "");
        case 'V':
            if (own) return NameOf(tour.Levels, n);
            return (bits & DescPage) ? "home page" : Counted("level", bits);
        case 'v': return "levels and locations";
        case '#': return (bits & DescSingular) ? "sound" : "sounds";
        case '*':
            if (bits & DescPage) return "home page";
            return own ? tour.Settings.TourName : "virtual tour";
        default: return {};
    }
}

std::string PageKindWord(std::string_view key) {
    switch (key.empty() ? '\0' : key[0]) {
        case 'B': case 'b': return "business";
        case 'I': case 'i': return "information page";
        case 'Z': return "business listing page";
        case 'C': case 'c': case 'S': return "location";
        default: return {};
    }
}

int KeyLevel(const Tour& tour, std::string_view key) {
    const ParsedKey parsed = ParseItemKey(key);
    switch (parsed.Letter) {
        case 'C': case 'c': case 'S':
            return parsed.Number >= 1 && parsed.Number <= tour.LocationCount() ? tour.Location(parsed.Number).Level : 0;
        case 'M': case 'R': case 'V': return parsed.Number;
        default: return 0;
    }
}

std::optional<ItemRef> NamedItemOfKey(std::string_view key) {
    const ParsedKey parsed = ParseItemKey(key);
    if (std::string_view("LVbci").find(parsed.Letter) == std::string_view::npos) return std::nullopt;
    if (key.size() > 1 && parsed.Part != '0') return std::nullopt;
    return ItemRef{CollectionOfKind(parsed.Letter), parsed.Number};
}

Collection CollectionOfKind(char letter) {
    switch (letter) {
        case 'V': return Collection::Levels;
        case 'L': return Collection::Links;
        case 'i': return Collection::InfoPages;
        case 'b': return Collection::Businesses;
        default: return Collection::Locations;
    }
}

std::optional<ItemRef> ItemOfKey(std::string_view key) {
    const ParsedKey parsed = ParseItemKey(key);
    if (parsed.Number < 1 || parsed.Part < '0' || parsed.Part > '7') return std::nullopt;
    switch (parsed.Letter) {
        case 'c': case 'C': case 'S': return ItemRef{Collection::Locations, parsed.Number};
        case 'V': case 'M': case 'R': return ItemRef{Collection::Levels, parsed.Number};
        case 'b': case 'B': return ItemRef{Collection::Businesses, parsed.Number};
        case 'i': case 'I': return ItemRef{Collection::InfoPages, parsed.Number};
        case 'L': return ItemRef{Collection::Links, parsed.Number};
        default: return std::nullopt;
    }
}

std::string ItemKey(ItemRef item) {
    static constexpr char letters[CollectionCount] = {'V', 'c', 'L', 'i', 'b'};
    return ItemKey(letters[static_cast<size_t>(item.Kind)], 0, item.Number);
}

std::string RenumberedItemKey(std::string_view key, int number) {
    const ParsedKey parsed = ParseItemKey(key);
    return ItemKey(parsed.Letter, parsed.Part - '0', number);
}

}  // namespace roamlet
