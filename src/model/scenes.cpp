// Scenes, connection texts and the automatic destinations of scene buttons.
#include "model/scenes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "model/values.h"

namespace roamlet {

namespace {

constexpr double Pi = 3.14159265359;
constexpr double TwoPi = 6.28318530718;

// Facings outside 0..7, such as 9 (not given) or -1, count as having no photo, so callers may pass
// them unchecked.
bool HasPhoto(const TourLocation& location, int facing) {
    return facing >= 0 && facing < 8 && !location.Scenes[static_cast<size_t>(facing)].ScenePhoto.empty();
}

// Brings any step count into 0..7, negatives too: Wrap(-3) is ((-3 % 8) + 8) % 8 = 5.
int Wrap(int facing) { return ((facing % 8) + 8) % 8; }

bool IsLocation(const Tour& tour, int number) { return number >= 1 && number <= tour.LocationCount(); }

// Each byte as ToLower folds it.
const std::array<char, 256>& FoldTable() {
    // Built once, on first use, by running ToLower on each single byte, so the index folds bytes
    // as ToLower does.
    static const std::array<char, 256> table = [] {
        std::array<char, 256> folded{};
        for (size_t c = 0; c < folded.size(); ++c) folded[c] = ToLower(std::string(1, static_cast<char>(c)))[0];
        return folded;
    }();
    return table;
}

// Location numbers by name without regard to case, the first location of
// each name; looked up by any text, with nothing copied or allocated. The
// names are kept folded, side by side, so that look-ups stay in the cache.
class NameIndex {
public:
    explicit NameIndex(const Tour& tour) : fold_(FoldTable()) {
        // The table is the smallest power of two from 16 that is at least twice the locations (20
        // locations give 64), so at most half the slots fill, every probe reaches a free slot and
        // size - 1 serves as a mask.
        size_t size = 16;
        while (size < 2 * tour.Locations.size()) size *= 2;
        slots_.assign(size, {});
        // Every name is folded into names_ before any view into it is taken, since appending could
        // move its bytes; the slots then keep offsets.
        for (const TourLocation& location : tour.Locations) {
            for (char c : location.Name) names_ += fold_[static_cast<unsigned char>(c)];
        }
        size_t start = 0;
        for (int n = 1; n <= tour.LocationCount(); ++n) {
            const std::string_view name = std::string_view(names_).substr(start, tour.Location(n).Name.size());
            start += name.size();
            const size_t hash = Hash(name);
            size_t i = hash & (size - 1);
            while (slots_[i].number != 0 && !(slots_[i].hash == hash && Folded(slots_[i]) == name)) {
                i = (i + 1) & (size - 1);
            }
            // A later location whose name is already taken finds the earlier slot and leaves it,
            // so Find gives the lowest number of that name.
            if (slots_[i].number == 0) {
                slots_[i] = {hash, static_cast<size_t>(name.data() - names_.data()), name.size(), n};
            }
        }
    }
    // The number of the first location named `name` in any case, or -1.
    int Find(std::string_view name) const {
        const size_t hash = Hash(name);
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask; slots_[i].number != 0; i = (i + 1) & mask) {
            // The hash is compared first; Same then folds the argument on the fly, so callers pass
            // names in any case, unfolded.
            if (slots_[i].hash == hash && Same(Folded(slots_[i]), name)) return slots_[i].number;
        }
        return -1;
    }

private:
    struct Slot {
        size_t hash = 0;
        size_t start = 0;   // of the folded name in names_
        size_t size = 0;
        int number = 0;     // 0: free
    };
    std::string_view Folded(const Slot& slot) const { return std::string_view(names_).substr(slot.start, slot.size); }
    // Up to eight bytes from `p` in a word, the first lowest, zeros after
    // them.
    static std::uint64_t Word(const char* p, size_t count) {
        std::uint64_t word = 0;
        // A whole word on a little-endian machine already has its first byte lowest, so it is
        // copied at once; shorter tails are assembled byte by byte with zeros above.
        if (std::endian::native == std::endian::little && count == 8) {
            std::memcpy(&word, p, sizeof word);
        } else {
            for (size_t i = 0; i < count; ++i) word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
        }
        return word;
    }
    // The same, folded.
    std::uint64_t FoldedWord(const char* p, size_t count) const {
        const std::uint64_t word = Word(p, count);
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHighs = 0x8080808080808080ull;
        if ((word & kHighs) == 0) {
            // Plain ASCII: "A" to "Z" get their 0x20, eight at once.
            const std::uint64_t seven = word & ~kHighs;
            // For a byte b below 0x80, adding 0x80 - 'A' sets its high bit when b >= 'A', and
            // adding 0x80 - 'Z' - 1 sets it when b > 'Z', with no carry into the next byte; the
            // mask leaves 0x80 on 'A'..'Z' alone, and shifted right by two it adds 0x20: 'M'
            // (0x4D) becomes 0x6D.
            const std::uint64_t upper = (seven + kOnes * (0x80 - 'A')) & ~(seven + kOnes * (0x80 - 'Z' - 1)) & kHighs;
            return word + (upper >> 2);
        }
        std::uint64_t folded = 0;
        for (size_t i = 0; i < count; ++i) {
            folded |= std::uint64_t{static_cast<unsigned char>(fold_[static_cast<unsigned char>(p[i])])} << (8 * i);
        }
        return folded;
    }
    // The hash of the folded bytes, eight at a time.
    size_t Hash(std::string_view name) const {
        std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ name.size();
        for (size_t i = 0; i < name.size(); i += 8) {
            hash = (hash ^ FoldedWord(name.data() + i, std::min<size_t>(8, name.size() - i))) * 0xbf58476d1ce4e5b9ull;
            hash ^= hash >> 31;
        }
        return static_cast<size_t>(hash);
    }
    bool Same(std::string_view folded, std::string_view name) const {
        if (folded.size() != name.size()) return false;
        for (size_t i = 0; i < name.size(); i += 8) {
            const size_t count = std::min<size_t>(8, name.size() - i);
            if (Word(folded.data() + i, count) != FoldedWord(name.data() + i, count)) return false;
        }
        return true;
    }

    const std::array<char, 256>& fold_;
    std::string names_;   // every location's name folded, one after the other
    std::vector<Slot> slots_;
};

// Spaces and tabs off both ends, as Trim does.
std::string_view TrimView(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The number form of one connection text of the given scene of a location
// whose name is that of location `self` (-1 when no location has it).
int ConnectionNumber(const NameIndex& names, int self, int scene, int slot, std::string_view connection) {
    // The text after the last "|" is the facing, so "Market Square | ne" names "Market Square"
    // facing 1; with no bar the whole text is the name.
    size_t bar = connection.rfind('|');
    std::string_view name = TrimView(connection.substr(0, bar));
    std::string_view facingText = bar == std::string_view::npos ? std::string_view{} : TrimView(connection.substr(bar + 1));
    // An empty text is the automatic choice, whatever the locations are called.
    if (name.empty()) return -1;
    // A name starting with "_" is a keyword: "_no", "_ No" or anything whose trimmed rest starts
    // with "no" gives 0 (no button); any other gives -1.
    if (name.front() == '_') {
        std::string_view rest = TrimView(name.substr(1));
        return rest.size() >= 2 && (rest[0] | 0x20) == 'n' && (rest[1] | 0x20) == 'o' ? 0 : -1;
    }
    int target = names.Find(name);
    if (target <= 0) return target;
    int facing = ParseFacing(facingText);
    // A connection to the location's own name (in any case) leads to itself.
    if (target == self && (facing == scene || slot == SlotForward)) return -1;
    // Example: location 12's own name with "| w" on the left button of scene 2 gives 10 × 12 + 6 =
    // 126, while an unknown name already returned -1 above.
    return ConnectionCode(target, facing);
}

void UpdateConnections(const NameIndex& names, TourLocation& location) {
    // self is the first location carrying this name, which can be another position when names
    // repeat.
    const int self = names.Find(location.Name);
    for (int s = 0; s < 8; ++s) {
        TourScene& scene = location.Scenes[static_cast<size_t>(s)];
        for (int k = 0; k < 4; ++k) {
            auto slot = static_cast<size_t>(k);
            scene.SceneConnection[slot] = scene.ScenePhoto.empty()
                                              ? -1
                                              : ConnectionNumber(names, self, s, k, scene.SceneConnectionName[slot]);
        }
    }
}

}  // namespace

int SceneCount(const TourLocation& location) {
    int count = 0;
    for (int s = 0; s < 8; ++s) count += HasPhoto(location, s);
    return count;
}

void ValidateMainScene(TourLocation& location) {
    if (HasPhoto(location, location.MainScene)) return;
    for (int s = 0; s < 8; ++s) {
        if (HasPhoto(location, s)) {
            location.MainScene = s;
            return;
        }
    }
}

void UpdateConnections(const Tour& tour, int locationNumber, TourLocation& location) {
    (void)locationNumber;   // the location is recognised by its name
    UpdateConnections(NameIndex(tour), location);
}

void UpdateConnections(Tour& tour, int locationNumber) {
    UpdateConnections(tour, locationNumber, tour.Location(locationNumber));
}

void UpdateAllConnections(Tour& tour) {
    NameIndex names(tour);
    for (auto& location : tour.Locations) UpdateConnections(names, location);
}

int NearestScene(const TourLocation& location, int scene, int limit) {
    // Tries the scene, then one step right and left, two, three and the opposite: scene 0 with
    // limit 3 checks 0, 1, 7.
    static constexpr int offsets[8] = {0, 1, -1, 2, -2, 3, -3, 4};
    for (int i = 0; i < 8 && i < limit; ++i) {
        int candidate = Wrap(scene + offsets[i]);
        if (HasPhoto(location, candidate)) return candidate;
    }
    return -1;
}

double Bearing(const TourLocation& from, const TourLocation& to) {
    // Angle from the +X direction, counter-clockwise with Y growing downward, in [0, 2π): a target
    // 10 right and 10 above gives π/4, one straight below 3π/2.
    double dx = std::abs(static_cast<double>(to.X) - from.X);
    double dy = std::abs(static_cast<double>(to.Y) - from.Y);
    double a = to.X == from.X ? Pi / 2 : std::atan(dy / dx);
    if (to.X >= from.X) return to.Y <= from.Y ? a : TwoPi - a;
    return to.Y <= from.Y ? Pi - a : Pi + a;
}

int NeighbourInDirection(const Tour& tour, int location, int mapDirection) {
    if (!IsLocation(tour, location)) return 0;
    const TourLocation& from = tour.Location(location);
    // Turns a map direction (clockwise eighths from the top) into that angle: 0 gives Wrap(10) =
    // 2, π/2 straight up; 2 gives 0, due right.
    double target = Wrap(10 - mapDirection) * Pi / 4;
    int best = 0;
    double bestScore = 0;
    for (int i = 1; i <= tour.LocationCount(); ++i) {
        const TourLocation& other = tour.Location(i);
        if (i == location || other.Level != from.Level || ToLower(other.Keywords) == "//hide//") continue;
        double e = Bearing(from, other);
        // Shifts the bearing by 2π when it lies more than π away, so target 0 and bearing 1.9π
        // compare as an offset of 0.1π.
        if (std::abs(e - target) > Pi) e -= TwoPi * (e > target ? 1 : -1);
        double off = std::abs(e - target);
        // Keeps only locations whose bearing is less than 0.35π either side of the direction.
        if (!(off < 0.35 * Pi)) continue;
        // The score adds the offset in radians to a thirtieth of the map-percent distance: 0.1π
        // off at distance 30 scores about 1.31; on equal scores the lower number wins.
        double score = off + std::hypot(static_cast<double>(other.X) - from.X, static_cast<double>(other.Y) - from.Y) / 30;
        if (best == 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

SceneRef ResolveConnection(const Tour& tour, int location, int scene, int slot) {
    if (tour.Settings.NavigationType == 0 || !IsLocation(tour, location) || scene < 0 || scene > 7 || slot < 0 ||
        slot > 3)
        return {};
    const TourLocation& here = tour.Location(location);
    int v = here.Scenes[static_cast<size_t>(scene)].SceneConnection[static_cast<size_t>(slot)];
    if (v == 0) return {};
    // Codes above 9 give a location and facing; -1 (automatic) gives p = -1 and q = 9, both to be
    // chosen below.
    int p = IsSceneCode(v) ? SceneOfCode(v).Location : -1;
    int q = IsSceneCode(v) ? SceneOfCode(v).Scene : 9;
    if (p <= 0 || q == 9) {
        // travel turns the button into a compass direction of travel: left adds 6, right 2,
        // forward 0, back 4, so the left button of scene 0 travels west, g = 6.
        static constexpr int travel[4] = {6, 2, 0, 4};
        int g = Wrap(scene + travel[slot]);
        bool turned = false;
        if (slot != SlotForward && (p <= 0 || p == location)) {
            // Before leaving, left tries the scenes 1, 2, 3 steps anticlockwise, right those
            // clockwise, and back the opposite, then 5 and 3 steps round; the forward row is never
            // read.
            static constexpr int turns[4][3] = {{-1, -2, -3}, {1, 2, 3}, {0, 0, 0}, {4, 5, 3}};
            for (int turn : turns[slot]) {
                if (HasPhoto(here, Wrap(scene + turn))) {
                    p = location;
                    q = Wrap(scene + turn);
                    turned = true;
                    break;
                }
            }
            if (!turned && p == location) return {};
        }
        if (!turned) {
            if (p <= 0 || p == location) {
                int orientation = here.Level >= 1 && here.Level <= tour.LevelCount()
                                      ? tour.Level(here.Level).MapOrientation
                                      : 0;
                // Subtracting the level map's orientation turns the compass direction into a map
                // direction: travelling east (2) on a map with east at the top (2) looks straight
                // up, 0.
                p = NeighbourInDirection(tour, location, Wrap(g + 8 - orientation));
            }
            if (p == 0) return {};
            if (q == 9) {
                if (!IsLocation(tour, p)) return {};
                // With no facing given, the scene arrived at is the one facing nearest the
                // direction of travel g.
                q = NearestScene(tour.Location(p), g);
                if (q == -1) return {};
            }
        }
    }
    SceneRef result{p, q};
    // The last check refuses a move to the starting scene itself and any target that is not a
    // location or has no photo there.
    if (result == SceneRef{location, scene} || !IsLocation(tour, p) || !HasPhoto(tour.Location(p), q)) return {};
    return result;
}

int ParseFacing(std::string_view text) {
    static constexpr std::string_view full[8] = {"north", "northeast", "east", "southeast",
                                                 "south", "southwest", "west", "northwest"};
    static constexpr std::string_view brief[8] = {"n", "ne", "e", "se", "s", "sw", "w", "nw"};
    std::string_view word = TrimView(text);
    // "northeast" and the others of its length are the longest names at nine characters, so longer
    // text is refused before it is copied into the fixed buffer.
    if (word.empty() || word.size() > 9) return FacingNotSpecified;
    char lower[9];
    for (size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        lower[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    std::string_view w(lower, word.size());
    for (int f = 0; f < 8; ++f)
        if (w == full[f] || w == brief[f]) return f;
    return FacingNotSpecified;
}

}  // namespace roamlet
