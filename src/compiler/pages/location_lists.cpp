// The list of a level's locations, used by the home page for levels
// without a usable map and by the site map in its detailed form.
#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/pages/page_parts.h"
#include "compiler/site_rules.h"
#include "model/scenes.h"

namespace roamlet {

namespace {

// The link to one scene of a location with more than one scene.
std::string SceneLine(Compiler& c, int n, int facing) {
    // Builds the line for one scene of location n: a line break, an indent and a link to that
    // scene's page.
    const TourLocation& loc = c.tour().Location(n);
    const TourScene& scene = loc.Scenes[static_cast<size_t>(facing)];
    std::string address = PageFileName(c, LocationKey(n, facing));
    std::string direction = LowerDirectionName(facing);
    std::string phrase = TextToHtml(c, scene.SceneFacing, -1);
    std::string line = c.LineBreak + std::string(EntryIndent(c));
    // With navigation type 2, the link reads "facing north" and the scene's phrase follows as
    // plain text; otherwise the phrase, when there is one, replaces the direction inside the link.
    if (c.settings().NavigationType == 2) {
        line += LinkTo(c, "facing " + direction, address);
        if (!phrase.empty()) line += " " + phrase;
    } else {
        line += LinkTo(c, "facing " + (phrase.empty() ? direction : phrase), address);
    }
    return line;
}

}  // namespace

std::string LevelLocationList(Compiler& c, int level, bool detailed) {
    // This overwrites the caller's stage code, which is why WriteHomePage sets its own again after
    // the loop.
    c.StageCode = "WLL";
    const Tour& tour = c.tour();
    std::vector<int> locations;
    bool anyWithSeveralScenes = false;
    for (int n : NameOrder(c, OrderLocations)) {
        const TourLocation& loc = tour.Location(n);
        int scenes = SceneCount(loc);
        // Only locations on this level with at least one scene are listed.
        if (loc.Level != level || scenes == 0) continue;
        locations.push_back(n);
        if (scenes > 1) anyWithSeveralScenes = true;
    }
    if (locations.empty()) return {};
    // The detailed form is used only when some location has several scenes; otherwise even a
    // detailed request gets the plain list.
    if (detailed && anyWithSeveralScenes) {
        std::string list;
        for (int n : locations) {
            const TourLocation& loc = tour.Location(n);
            std::string text =
                WrapInStyle(c, LinkTo(c, TextToHtml(c, loc.Name, -1), PageFileName(c, LocationKey(n))), 3);
            if (SceneCount(loc) > 1) {
                // Facings 0..7 are checked, and only those with a scene photo get a line.
                for (int f = 0; f < 8; ++f)
                    if (!loc.Scenes[static_cast<size_t>(f)].ScenePhoto.empty()) text += SceneLine(c, n, f);
            }
            // In the detailed form each location is its own paragraph; the plain form puts all
            // names in one.
            list += ParagraphBlock(c, text, 0);
        }
        return list;
    }
    std::string entries;
    for (int n : locations) {
        if (!entries.empty()) entries += c.LineBreak;
        entries += LinkTo(c, TextToHtml(c, tour.Location(n).Name, -1), PageFileName(c, LocationKey(n)));
    }
    return ParagraphBlock(c, entries, 0);
}

}  // namespace roamlet
