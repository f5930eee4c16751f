#include "ui/main/tree_nodes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "app/document/field_catalogue.h"
#include "app/document/item_commands.h"
#include "compiler/site_rules.h"
#include "model/item_keys.h"
#include "model/values.h"

namespace roamlet {

namespace {

bool InRange(int n, int count) { return n >= 1 && n <= count; }

std::string Numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

// The picture key before the "empty" suffix: the key's first two
// characters, three for categories, "S" for scenes.
std::string BaseImageKey(const Tour& tour, std::string_view key) {
    if (key.empty()) return {};
    if (key == "*") {
        return EqualsNoCase(tour.Settings.TourName, "A purple lazy octopus may be dozing nearby") ? "'starfish" : "*";
    }
    const char letter = key[0];
    if (letter == 'Z') return std::string(key.substr(0, 3));
    if (letter == 'S') return "S";
    std::string base(key.substr(0, 2));
    if ((letter == 'B' || letter == 'C' || letter == 'I') && base.size() == 2 && (base[1] == '0' || base[1] == '1')) {
        return std::string("D") + base[1];
    }
    if (base == "B2") return "I2";
    return base;
}

bool FeatureEmpty(const TourSettings& s, int n) {
    return n < 0 || n > 4 || s.Features[static_cast<size_t>(n)].FeatureCode.empty();
}

}  // namespace

int KeyPartDigit(std::string_view key) {
    return key.size() >= 2 && key[1] >= '0' && key[1] <= '9' ? key[1] - '0' : 0;
}

int KeyNumber(std::string_view key) {
    if (key.size() <= 2) return 0;
    return std::atoi(std::string(key.substr(2)).c_str());
}

int KeyLocation(std::string_view key) {
    if (key.empty()) return 0;
    return key[0] == 'C' || key[0] == 'c' || key[0] == 'S' ? KeyNumber(key) : 0;
}

std::vector<std::string> NodeChildren(const Tour& tour, std::string_view key) {
    std::vector<std::string> c;
    if (key.empty()) return c;
    const int n = KeyNumber(key);
    if (key == "*") return {"d", "a", "x", "v", "l", "&", "z"};
    if (key == "d") {
        for (int i = 0; i <= 5; ++i) c.push_back(Numbered("D", i));
    } else if (key == "a") {
        for (int i = 0; i <= 4; ++i) c.push_back(Numbered("A", i));
    } else if (key == "x") {
        for (int i = 0; i <= 4; ++i) c.push_back(Numbered("X0", i));
    } else if (key == "v") {
        for (int i = 1; i <= tour.LevelCount(); ++i) c.push_back(Numbered("V0", i));
    } else if (key == "l") {
        for (int i = 1; i <= tour.LinkCount(); ++i) c.push_back(Numbered("L0", i));
    } else if (key == "&") {
        for (int i = 1; i <= tour.InfoPageCount(); ++i) c.push_back(Numbered("i0", i));
    } else if (key == "z") {
        for (int i = 0; i <= 6; ++i) c.push_back(Numbered("Z0", i));
    } else if (key.substr(0, 2) == "V0" && InRange(n, tour.LevelCount())) {
        c.push_back(Numbered("M0", n));
        c.push_back(Numbered("R0", n));
        for (int j = 1; j <= tour.LocationCount(); ++j) {
            const int level = tour.Location(j).Level;
            if (level == n || level == -1) c.push_back(Numbered("c0", j));
        }
    } else if (key.substr(0, 2) == "c0" && InRange(n, tour.LocationCount())) {
        c.push_back(Numbered("C0", n));
        c.push_back(Numbered("C1", n));
        for (int f = 0; f < 8; ++f) c.push_back(ItemKey('S', f, n));
    } else if (key.substr(0, 2) == "i0" && InRange(n, tour.InfoPageCount())) {
        for (int p = 0; p <= 2; ++p) c.push_back(ItemKey('I', p, n));
    } else if (key.substr(0, 2) == "Z0") {
        for (int j = 1; j <= tour.BusinessCount(); ++j) {
            if (tour.Business(j).BusinessType == n) c.push_back(Numbered("b0", j));
        }
    } else if (key.substr(0, 2) == "b0" && InRange(n, tour.BusinessCount())) {
        for (int p = 0; p <= 3; ++p) c.push_back(ItemKey('B', p, n));
    }
    return c;
}

std::string NodeParentKey(const Tour& tour, std::string_view key) {
    if (key.empty() || key == "*") return {};
    if (key.size() == 1) return "*";   // the folders below the tour
    const int n = KeyNumber(key);
    switch (key[0]) {
    case 'b':
        return InRange(n, tour.BusinessCount()) ? Numbered("Z0", tour.Business(n).BusinessType) : std::string();
    case 'c':
        return InRange(n, tour.LocationCount()) ? Numbered("V0", tour.Location(n).Level) : std::string();
    case 'i':
        return "&";
    case 'L':
        return "l";
    case 'V':
        return "v";
    case 'D':
        return "d";
    case 'A':
        return "a";
    case 'X':
        return "x";
    case 'Z':
        return "z";
    case 'M':
    case 'R':
        return Numbered("V0", n);
    case 'C':
    case 'S':
        return Numbered("c0", n);
    case 'I':
        return Numbered("i0", n);
    case 'B':
        return Numbered("b0", n);
    default:
        return {};
    }
}

std::string NodeText(const Tour& tour, std::string_view key) { return Capitalise(DescribeItemKey(tour, key, DescOwnName)); }

bool NodeIsEmpty(const Tour& tour, std::string_view key) {
    const TourSettings& s = tour.Settings;
    if (key.empty()) return false;
    const int n = KeyNumber(key);
    const std::string two(key.substr(0, std::min<size_t>(2, key.size())));

    if (key == "A2") {
        bool none = true;
        for (const auto& b : s.ButtonPicture) none = none && b.empty();
        return none || s.NavigationType == 0;
    }
    if (key == "A4") return s.Compile.AutoLinks == 0;
    if (key == "x") {
        for (int i = 0; i <= 4; ++i) {
            if (!FeatureEmpty(s, i)) return false;
        }
        return true;
    }
    if (key == "z") return tour.Businesses.empty();
    if (key == "&") return tour.InfoPages.empty();
    if (key == "l") return tour.Links.empty();
    // Sections with fields of their own are empty while their fields are.
    if (const std::optional<bool> empty = SectionIsEmpty(tour, key)) return *empty;
    if (two == "X0") return FeatureEmpty(s, n);
    if (two == "Z0") {
        for (const auto& b : tour.Businesses) {
            if (b.BusinessType == n) return false;
        }
        return true;
    }
    if (two == "b0") return InRange(n, tour.BusinessCount()) && !BusinessIncluded(tour, n, false, true);
    if (two == "c0") return InRange(n, tour.LocationCount()) && !LocationIncluded(tour, n, true);
    if (two == "i0") return InRange(n, tour.InfoPageCount()) && !InfoPageIncluded(tour, n, true);
    if (two == "L0") return InRange(n, tour.LinkCount()) && !LinkIncluded(tour, n, true);
    if (two == "M0") return InRange(n, tour.LevelCount()) && tour.Level(n).Map.empty();
    if (key[0] == 'S') {
        const int f = KeyPartDigit(key);
        return InRange(n, tour.LocationCount()) && f < 8 && tour.Location(n).Scenes[static_cast<size_t>(f)].ScenePhoto.empty();
    }
    if (two == "V0") {
        for (const auto& l : tour.Locations) {
            if (l.Level == n) return false;
        }
        return true;
    }
    return false;
}

std::string NodeImageKey(const Tour& tour, std::string_view key, bool listForm) {
    if (key.empty()) return {};
    if (!listForm) {
        std::string base = BaseImageKey(tour, key);
        return NodeIsEmpty(tour, key) ? base + "_" : base;
    }
    std::string k(key);
    const char letter = key[0];
    const int n = KeyNumber(key);
    if (letter == 'B' || letter == 'b') {
        k = InRange(n, tour.BusinessCount()) ? Numbered("Z0", tour.Business(n).BusinessType) : "b0";
    } else if (letter == 'C') {
        k = "c0";
    } else if (letter == 'I') {
        k = "i0";
    } else if (letter == 'D' && (KeyPartDigit(key) <= 1)) {
        k = "d";
    } else if (letter == 'M' || letter == 'R') {
        k = "V0";
    }
    return BaseImageKey(tour, k);
}

std::string ItemIconKey(const Tour& tour, std::string_view key) {
    if (key.empty()) return {};
    const char letter = key[0];
    if (letter == 'b' && key.size() > 2) {
        const int n = KeyNumber(key);
        return InRange(n, tour.BusinessCount()) ? Numbered("Z0", tour.Business(n).BusinessType) : "b";
    }
    if (key == "b" || key == "z") return "b";
    if (letter == 'Z') return std::string(key);
    if (key == "&") return "i";
    if (letter == 'D') return key == "D5" ? "D5" : "d";
    if (letter == 'L' || letter == 'l' || letter == 'S') return std::string(1, static_cast<char>(std::toupper(letter)));
    if (letter == 'V' || letter == 'v') return "c";
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
}

}  // namespace roamlet
