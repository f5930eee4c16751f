// The links page: the tour's links and the home pages of its businesses.
#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/site_rules.h"

namespace roamlet {

// Writes the links page: the menu's links, then business home pages grouped by category, then an
// optional address for reporting broken links.
bool WriteLinksPage(Compiler& c) {
    c.StageCode = "LP";
    const Tour& tour = c.tour();
    const TourSettings& s = c.settings();
    std::string about = s.AreaName.empty() ? std::string() : " about " + TextToHtml(c, s.AreaName, -1);
    std::string body =
        ParagraphBlock(c, "Click on one of the links below to find out more" + about + "...", 5);

    std::string entries;
    // The links appear in the order of the link menu's "Links" items, one per line.
    for (int n : c.LinkMenu.ItemsFor("Links")) {
        const TourLink& link = tour.Link(n);
        if (!entries.empty()) entries += c.LineBreak;
        entries += std::string(EntryIndent(c)) +
                   LinkTo(c, TextToHtml(c, link.Name, -1), LinkAddress(link), LinkWindow(link));
    }
    body += ParagraphBlock(c, entries, 0);

    // Categories 0..6 each get a paragraph, headed by the category's page name. Businesses are
    // walked in name order, and only those with a home page are listed.
    for (int category = 0; category < 7; ++category) {
        std::string list;
        for (int n : NameOrder(c, OrderBusinesses)) {
            const TourBusiness& b = tour.Business(n);
            if (b.BusinessType != category || b.HomePage.empty()) continue;
            // Each entry starts with a line break, so the first one already sits below the
            // heading.
            list += c.LineBreak + " " + LinkTo(c, TextToHtml(c, b.Name, -1), b.HomePage, "_top");
        }
        if (!list.empty()) body += ParagraphBlock(c, WrapInStyle(c, CategoryPageName(category), 3) + list, 0);
    }
    if (!s.AuthorEmail.empty())
        body += ParagraphBlock(
            c, "Please report any broken links to " + LinkTo(c, s.AuthorEmail, "mailto:" + s.AuthorEmail), 6);

    Text description = "Links to other web sites";
    if (!s.AreaName.empty()) description += " related to " + s.AreaName;
    return WritePageFrame(c, FramePage("Links", "Links", std::move(body), 3, description, "links"));
}

}  // namespace roamlet
