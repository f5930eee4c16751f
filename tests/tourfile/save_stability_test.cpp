// Saving a tour, opening the saved file and saving it again gives the same
// bytes, for any text the reader takes as a tour: generated tours in the
// file's grammar with hostile values, and mutations of the fixtures and of
// the sample tour. Every case comes from a fixed seed, so a failure repeats.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/new_items.h"
#include "model/tour_settings.h"
#include "tourfile/tour_writer.h"
#include "tourfile/tourfile_test_support.h"

namespace roamlet {
namespace {

using test::TourFile;

// The groups of the file and their children; any other name is a simple
// element. A few names the reader does not know are mixed in.
const std::map<std::string, std::vector<std::string>>& Grammar() {
    static const std::map<std::string, std::vector<std::string>> grammar = {
        {"TOUR", {"GENERATOR", "VERSION", "TOURINFO", "AUTHOR", "REGION", "TRANSPORT", "SMALLPRINT", "CD", "BANNER",
                  "COUNTER", "XFEATURE", "LAYOUT", "LANGUAGE", "COLOURS", "BACKGROUND", "BUTTONS", "FONT", "CREATOR",
                  "GRID", "COMPILER", "LEVEL", "LEVEL", "LEVEL", "INFOPAGE", "LINK", "BUSINESS", "BUSINESS", "EXTRA",
                  "UNKNOWN"}},
        {"TOURINFO", {"NAME", "LOGO", "CATCHPHRASE", "KEYWORDS", "DESCRIPTION", "PAGELANGUAGE"}},
        {"AUTHOR", {"NAME", "HOMEPAGE", "EMAIL", "MAP", "ACKNOWLEDGEMENTS"}},
        {"REGION", {"NAME", "MAP", "INFO"}},
        {"TRANSPORT", {"ROAD", "RAIL", "SEA", "AIR"}},
        {"SMALLPRINT", {"ITEMS", "TEXT", "COPYRIGHT", "MODIFIED", "ROAMLET", "ICON"}},
        {"CD", {"INTRO", "TERMS"}},
        {"BANNER", {"CODE", "POSITION", "DISTRIBUTION", "ALLPAGES", "PAGE", "PAGE"}},
        {"COUNTER", {"CODE", "POSITION", "DISTRIBUTION", "ALLPAGES", "PAGE"}},
        {"XFEATURE", {"CODE", "POSITION", "DISTRIBUTION", "ALLPAGES", "PAGE", "PAGE"}},
        {"LAYOUT", {"PICTUREPOS", "CAPTIONPOS", "SPACING", "NAVTYPE", "PANORAMAS", "DISTANCE", "DISTSMALLUNIT",
                    "DISTLARGEUNIT", "PHONEPAGES"}},
        {"LANGUAGE", {"BRITISH"}},
        {"COLOURS", {"BACKGROUND", "TEXT", "LINK", "VLINK", "ALINK", "SMALLPRINT", "TITLES", "SUBHEADS", "CAPTIONS"}},
        {"BACKGROUND", {"IMAGE", "FIXED"}},
        {"BUTTONS", {"LEFT", "RIGHT", "FORWARD", "BACK"}},
        {"FONT", {"FACE", "SIZE", "STYLE", "ALIGN", "TITLES", "LSUBHEADS", "SSUBHEADS", "MENUS", "CAPTIONS",
                  "SMALLPRINT", "BOLD", "ITALIC"}},
        {"TITLES", {"FACE", "SIZE", "STYLE", "ALIGN"}},
        {"LSUBHEADS", {"FACE", "SIZE", "STYLE", "ALIGN"}},
        {"SSUBHEADS", {"FACE", "SIZE", "STYLE", "ALIGN"}},
        {"MENUS", {"FACE", "SIZE", "STYLE", "ALIGN"}},
        {"CREATOR", {"SNAPTOGRID", "SHOWGRID", "GRIDHLINES", "GRIDVLINES"}},
        {"GRID", {"SNAP", "SHOW", "HLINES", "VLINES"}},
        {"COMPILER", {"FOLDER", "HOMEPAGE", "INTROPAGE", "PAGEEXT", "CASE", "SPACING", "CSS", "SEARCHLISTING", "CD",
                      "AUTOLINKS", "AUTOLINKFROM", "AUTOLINKTO", "AUTOLINKBASIS", "AUTOLINKIGNORE"}},
        {"AUTOLINKFROM", {"LOCATIONS", "INFOPAGES", "BUSINESSES", "OTHER"}},
        {"AUTOLINKTO", {"LOCATIONS", "INFOPAGES", "BUSINESSES", "EXTERNAL"}},
        {"LEVEL", {"NAME", "MAP", "MAPORIENTATION", "MAPWIDTH", "MAPHEIGHT", "MAPWIDTHUNITS", "MAPHEIGHTUNITS",
                   "LOCATION", "LOCATION", "LOCATION"}},
        {"LOCATION", {"NAME", "X", "Y", "DESCRIPTION", "KEYWORDS", "SOUND", "SOUNDREPEATS", "MAINSCENE", "NORTH",
                      "EAST", "SW", "northwest", "UP"}},
        {"NORTH", {"PHOTO", "PHOTOAUTHOR", "PHOTOHOMEPAGE", "INFO", "FACING", "LEFT", "RIGHT", "FORWARD", "BACK"}},
        {"EAST", {"PHOTO", "LEFT", "RIGHT", "FORWARD", "BACK"}},
        {"SW", {"PHOTO", "INFO", "BACK", "UPWARD"}},
        {"northwest", {"PHOTO", "FORWARD"}},
        {"INFOPAGE", {"NAME", "ILLUSTRATION", "ILLUSTRATIONCAPTION", "ILLUSTRATIONAUTHOR", "ILLUSTRATIONHOMEPAGE",
                      "KEYWORDS", "INFO", "SOUND", "SOUNDREPEATS", "ALLPAGES", "PAGE", "PAGE"}},
        {"LINK", {"NAME", "TARGET", "TYPE", "NEWWINDOW", "ALLPAGES", "PAGE", "PAGE"}},
        {"BUSINESS", {"NAME", "TYPE", "LOGO", "KEYWORDS", "SHORTINFO", "DESCRIPTION", "LOCATION", "ILLUSTRATION",
                      "ILLUSTRATIONCAPTION", "ILLUSTRATIONAUTHOR", "ILLUSTRATIONHOMEPAGE", "ADDRESS", "TEL", "FAX",
                      "EMAIL", "HOMEPAGE"}},
    };
    return grammar;
}

// Pieces of values: spaces, tags, entities, line breaks, the forbidden
// characters, accented letters, numbers, yes/no words, colours and the
// names of locations with facings.
const std::vector<std::string>& ValuePieces() {
    static const std::vector<std::string> pieces = {
        " ", "  ", "kw", "Old Mill", "<b>", "</b>", "<>", "<b></b>", "&amp;", "&lt;", "&gt;", "&quot;", "&#32;",
        "&#0;", "&#9;", "&eacute;", "&Eacute;", "&nbsp;", "&", "&#", ";", "\r\n", "\r", "\n", "\t", "\"", "|", "\\",
        "/", ":", "*", "?", ".", "_", "caf\xe9", "\xff", "12", "-1", "0", "7", "33.333", "1e400", "0.0001", "y", "n",
        "yes", "off", "#ff8000", "#", "Loc", "Loc|N", "loc|ne", "Other|NORTHEAST", "_no", "_ no", "Home Page",
        "Links", "http://e.org/", "<!-- c -->"};
    return pieces;
}

class TourTextGenerator {
public:
    explicit TourTextGenerator(unsigned seed) : random_(seed) {}

    std::string Tour() {
        std::string text = Pick({"", "junk before ", "<?xml?>\r\n"});
        Element("TOUR", 0, text);
        return text;
    }

private:
    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    bool Chance(int percent) { return Below(100) < static_cast<size_t>(percent); }
    std::string Pick(std::initializer_list<const char*> options) {
        return *(options.begin() + static_cast<std::ptrdiff_t>(Below(options.size())));
    }

    std::string Value() {
        if (Chance(5)) return std::string(90 + Below(30), 'x') + (Chance(50) ? "  " : " y");   // around a limit
        std::string value;
        const size_t pieces = Below(6);
        for (size_t i = 0; i < pieces; ++i) value += ValuePieces()[Below(ValuePieces().size())];
        return value;
    }

    // The written name: upper case mostly, sometimes in another case or
    // with the spaces and backslashes the reader repairs.
    std::string Written(const std::string& name) {
        if (!Chance(10)) return name;
        std::string lower;
        for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return Chance(50) ? lower : " " + name + " ";
    }

    void Element(const std::string& name, int depth, std::string& out) {
        const auto group = Grammar().find(name);
        const bool isGroup = group != Grammar().end() && (depth == 0 || name != "TOUR");
        if (Chance(3)) {
            out += "<" + Written(name) + "/>";
            return;
        }
        out += "<" + Written(name) + ">";
        if (isGroup && depth < 4) {
            const auto& children = group->second;
            const size_t count = depth == 0 ? 4 + Below(30) : Below(children.size() + 2);
            for (size_t i = 0; i < count; ++i) {
                out += Pick({"\r\n", "\r\n ", "", " "});
                Element(children[Below(children.size())], depth + 1, out);
            }
        } else {
            out += Value();
        }
        if (Chance(2)) return;   // left unclosed
        out += (Chance(5) ? "<\\" : "</") + Written(name) + ">";
    }

    std::mt19937 random_;
};

// Changes a few places of a tour file: a byte changed, a piece of markup
// put in, a run cut out or repeated, or the end cut off.
std::string Mutate(std::string text, std::mt19937& random) {
    static const std::vector<std::string> inserts = {
        "<", ">", "</", "/>", "&", " ", "\r\n", "<b>", "</NAME>", "<LEVEL>", "</LEVEL>", "<NAME>", "<LOCATION>",
        "</LOCATION>", "<PAGE> Home Page \r\n x</PAGE>", "&#32;", "\"", "|", "<!--", "<\\", "\\>", "< ", " >",
        "<INFOPAGE><NAME>x</NAME></INFOPAGE>"};
    auto below = [&](size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    const size_t changes = 1 + below(4);
    for (size_t i = 0; i < changes && !text.empty(); ++i) {
        const size_t at = below(text.size());
        switch (below(5)) {
            case 0: text[at] = static_cast<char>(below(256)); break;
            case 1: text.insert(at, inserts[below(inserts.size())]); break;
            case 2: text.erase(at, 1 + below(40)); break;
            case 3: text.insert(at, text.substr(at, 1 + below(200))); break;
            default: text.resize(at + (text.size() - at) / 2); break;
        }
    }
    return text;
}

// The line of `a` where it first differs from `b`, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t start = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    return "at byte " + std::to_string(at) + ": " + a.substr(start, 120) + "\nversus: " + b.substr(start, 120);
}

// The text a tour is saved as after opening `text`, or "" when the text
// holds no tour.
std::string SavedAfterOpening(const std::string& text) {
    TourFile t;
    if (!t.Read(text)) return {};
    AddMissingLevel(t.tour());
    return BuildTourText(t.tour());
}

// Checks the property for one text; returns whether the reader took it.
// The text is also read after a megabyte of an element the reader passes
// over, which reads its items on two threads: the tour must be the same.
bool ExpectStable(const std::string& text, const std::string& what) {
    const std::string first = SavedAfterOpening(text);
    if (first.empty()) return false;
    const std::string second = SavedAfterOpening(first);
    EXPECT_FALSE(second.empty()) << what;
    EXPECT_TRUE(first == second) << what << "\n" << FirstDifference(first, second) << "\ninput: " << text;
    static const std::string megabyte = "<EXTRA>" + std::string(size_t{1} << 20, 'x') + "</EXTRA>";
    const std::string padded = SavedAfterOpening(megabyte + text);
    EXPECT_TRUE(first == padded) << what << ", after a megabyte\n" << FirstDifference(first, padded) << "\ninput: " << text;
    return true;
}

TEST(SaveStability, ValuesThatChangeOnTheirFirstReading) {
    // Each value is tidied when read; the tidied value must read back as
    // itself.
    const char* values[] = {
        "<b></b>  kw",          // a removed tag leaves spaces
        "&#32;kw&#32;",          // decoded spaces
        "\r\nkw",                // a line break replaced by a space in a one-line field
        "kw\"  \"",              // a removed quote leaves spaces
        "x\t",                   // not a space: kept
    };
    for (const char* value : values) {
        const std::string text = std::string("<TOUR><TOURINFO><NAME>T</NAME><KEYWORDS>") + value +
                                 "</KEYWORDS></TOURINFO><LEVEL><NAME>G</NAME><LOCATION><NAME>" + value +
                                 "</NAME></LOCATION></LEVEL></TOUR>";
        ASSERT_TRUE(ExpectStable(text, value));
    }
    // A value cut to its limit just after a space.
    const std::string name = std::string(99, 'n') + " tail";
    ASSERT_TRUE(ExpectStable("<TOUR><TOURINFO><NAME>" + name + "</NAME></TOURINFO></TOUR>", "cut name"));
    // A page name holding a line break and spaces around its lines.
    ASSERT_TRUE(ExpectStable("<TOUR><LINK><NAME>L</NAME><PAGE> a \r\n b </PAGE></LINK></TOUR>", "page lines"));
}

TEST(SaveStability, GeneratedTours) {
    int accepted = 0;
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        TourTextGenerator generator(seed);
        accepted += ExpectStable(generator.Tour(), "generated tour, seed " + std::to_string(seed));
        if (HasFailure()) return;
    }
    EXPECT_GT(accepted, 800);   // the generator makes tours, not noise
}

TEST(SaveStability, MutatedFixtures) {
    const std::string files[] = {test::DataPath("rich_tour.vtr"), test::DataPath("new_tour.vtr"),
                                 std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town/Harbour Town.vtr"};
    std::mt19937 random(20240611);
    for (const std::string& file : files) {
        const std::string original = test::ReadBytes(file);
        ASSERT_FALSE(original.empty()) << file;
        for (int i = 0; i < 300; ++i) {
            ExpectStable(Mutate(original, random), file + ", mutation " + std::to_string(i));
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace roamlet
