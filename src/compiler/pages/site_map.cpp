// The site map: every location (with its scenes), business and
// information page of the tour.
#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/site_rules.h"

namespace roamlet {

namespace {

// Heads the section, then gives one paragraph per category that has businesses: the category page
// link and its businesses in name order. Every category scans the whole ordered list.
std::string BusinessSection(Compiler& c) {
    const Tour& tour = c.tour();
    const std::vector<int>& businesses = NameOrder(c, OrderBusinesses);
    // With no businesses at all the section, heading included, is left out.
    if (businesses.empty()) return {};
    std::string section = ParagraphBlock(c, "Local businesses", 2);
    for (int category = 0; category < 7; ++category) {
        if (!c.CategoryHasBusinesses[static_cast<size_t>(category)]) continue;
        std::string text = WrapInStyle(c, LinkTo(c, CategoryPageName(category), PageFileOf(c, "BList", category)), 3);
        for (int n : businesses) {
            const TourBusiness& b = tour.Business(n);
            if (b.BusinessType != category) continue;
            WebAddress link = BusinessLink(c, n, false);
            // The entries share the category's paragraph, each after a line break and indent.
            text += c.LineBreak + std::string(EntryIndent(c)) +
                    LinkTo(c, TextToHtml(c, b.Name, -1), link.Address, link.Window);
        }
        section += ParagraphBlock(c, text, 0);
    }
    return section;
}

// Like the business section but with a single list, and empty when the tour has no information
// pages.
std::string InfoPageSection(Compiler& c) {
    const std::vector<int>& pages = NameOrder(c, OrderInfoPages);
    if (pages.empty()) return {};
    std::string text = WrapInStyle(c, "More information", 2);
    for (int n : pages) {
        text += c.LineBreak + std::string(EntryIndent(c)) +
                LinkTo(c, TextToHtml(c, c.tour().InfoPage(n).Name, -1), PageFileOf(c, "Info", n));
    }
    return ParagraphBlock(c, text, 0);
}

}  // namespace

// Lists the locations level by level, then the businesses and information pages.
bool WriteSiteMap(Compiler& c) {
    c.StageCode = "SM";
    const Tour& tour = c.tour();
    const TourSettings& s = c.settings();
    std::string body = ParagraphBlock(c, "This virtual tour includes the following locations...", 5);
    for (int k = 1; k <= tour.LevelCount(); ++k) {
        std::string list = LevelLocationList(c, k, true);
        // A level with no listed locations is skipped together with its heading.
        if (list.empty()) continue;
        // Level headings appear only when there is more than one level.
        if (tour.LevelCount() > 1) body += ParagraphBlock(c, TextToHtml(c, tour.Level(k).Name, -1), 2);
        body += list;
    }
    // The stage code marks the business and information sections while they are built, then goes
    // back to "SM" for the frame.
    c.StageCode = "CSM2";
    body += BusinessSection(c);
    body += InfoPageSection(c);
    c.StageCode = "SM";

    Text description = "A list of the pages in the virtual tour";
    if (!s.AreaName.empty()) description += " of " + s.AreaName;
    return WritePageFrame(c, FramePage("SiteMap", "Site Map", std::move(body), 3, description, "site,map,list,index,"));
}

}  // namespace roamlet
