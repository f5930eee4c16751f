// The texts that every page of a location carries (its panoramic page and
// a page per scene): converted once per run, when a page first needs them.
#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/pages/page_parts.h"
#include "compiler/site_rules.h"

namespace roamlet {

namespace {

// Which businesses are at each location, in name order: one pass over the
// businesses instead of one per page.
void ListBusinessesByLocation(Compiler& c) {
    const Tour& tour = c.tour();
    auto& at = c.LocationPages.BusinessesAt;
    at.assign(static_cast<size_t>(tour.LocationCount()) + 1, {});
    for (int n : NameOrder(c, OrderBusinesses)) {
        const int location = tour.Business(n).Location;
        if (location >= 1 && location <= tour.LocationCount()) at[static_cast<size_t>(location)].push_back(n);
    }
}

std::string BusinessParagraph(Compiler& c, int location) {
    std::string entries;
    for (int n : c.LocationPages.BusinessesAt[static_cast<size_t>(location)]) {
        WebAddress link = BusinessLink(c, n, true);
        if (link.Address.empty()) continue;
        if (!entries.empty()) entries += c.LineBreak;
        entries += " " + LinkTo(c, TextToHtml(c, c.tour().Business(n).Name, -1), link.Address, link.Window);
    }
    if (entries.empty()) return {};
    std::string heading = WrapInStyle(c, TextToHtml(c, c.tour().Location(location).Name, -1) + " is home to...", 5);
    return ParagraphBlock(c, heading + c.LineBreak + entries, 0);
}

// The run's list of businesses by location, made on first use.
LocationPageCache& Cache(Compiler& c) {
    LocationPageCache& cache = c.LocationPages;
    if (cache.NamesInText.empty()) {
        cache.NamesInText.resize(static_cast<size_t>(c.tour().LocationCount()) + 1);
        ListBusinessesByLocation(c);
    }
    return cache;
}

// The shared texts of location n, made on first use. They do not depend on
// the page that asks: the description is kept as converted before automatic
// links, which each page adds for itself (a page never links to itself, so
// the links differ from page to page).
LocationPageTexts& TextsOf(Compiler& c, int location) {
    LocationPageTexts& texts = Cache(c).Current;
    if (texts.Location == location) return texts;
    const std::string stage = c.StageCode;   // the asking page's, for its error messages
    texts.Location = 0;
    texts.Description = {};
    texts.Description.Text = TextToHtml(c, c.tour().Location(location).Description, 0);
    texts.Businesses = BusinessParagraph(c, location);
    texts.Location = location;
    c.StageCode = stage;
    return texts;
}

}  // namespace

void AppendLocationDescription(Compiler& c, std::string& out, int location, std::string_view pageFile) {
    AppendHtmlForPage(c, out, TextsOf(c, location).Description, pageFile);
}

const std::string& LocationNameInText(Compiler& c, int location) {
    std::optional<std::string>& name = Cache(c).NamesInText[static_cast<size_t>(location)];
    if (!name) name = TextToHtml(c, LowerLeadingArticle(c.tour().Location(location).Name), -1);
    return *name;
}

const std::string& BusinessesAtLocation(Compiler& c, int location) { return TextsOf(c, location).Businesses; }

}  // namespace roamlet
