// The introduction page of a CD-ROM and the local information page
// ("Where is ...?"): the region's description, how to get there and the
// region map.
#include <array>

#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/site_rules.h"

namespace roamlet {

// Writes the page from the disc's introduction text, then a link to the home page and, when terms
// are set, a link to them.
bool WriteIntroPage(Compiler& c) {
    c.StageCode = "Int";
    const TourSettings& s = c.settings();
    Text text = s.CdIntroduction;
    // Without an introduction text, a greeting is built, such as "Welcome to <area> -
    // <catchphrase>."; the tour name stands in when there is no area name.
    if (text.empty()) {
        text = "Welcome to " + (s.AreaName.empty() ? s.TourName : s.AreaName);
        if (!s.Catchphrase.empty()) text += " - " + s.Catchphrase;
        text += ".";
    }
    std::string region = s.AreaName.empty() ? std::string() : " " + TextToHtml(c, s.AreaName, -1);
    std::string body = TextToHtml(c, text, 0, PageFileName(c, "Intro")) + "\r\n\r\n";
    // The "Begin exploring" link goes to the page keyed "Index", which is the home page.
    body += ParagraphBlock(c, LinkTo(c, "Begin exploring" + region + "...", PageFileName(c, "Index")), 2);
    if (!s.CdTerms.empty()) {
        body += ParagraphBlock(
            c, "Use of this disc is subject to " + LinkTo(c, "Terms and Conditions", PageFileName(c, "Terms"), "_blank"),
            5);
    }

    return WritePageFrame(c, FramePage("Intro", "Introduction", std::move(body), 0));
}

// Combines the region description, a "How to get there" paragraph and the region map into one
// picture-with-text page.
bool WriteLocalPage(Compiler& c) {
    c.StageCode = "LP";
    const TourSettings& s = c.settings();
    std::string file = PageFileName(c, "Local");
    std::string keywords;
    std::string text;
    if (!s.RegionDescription.empty()) text += ParagraphBlock(c, TextToHtml(c, s.RegionDescription, -1, file), 0);

    struct Way {
        int Index;
        const char* Word;
        const char* Keywords;
    };
    // Index selects the entry of s.Transport. Each keyword string starts with a comma so that it
    // can be appended straight onto the keyword list.
    static constexpr std::array<Way, 4> ways{{{0, "road", ",road,highway,car,bus"},
                                              {1, "rail", ",rail,train"},
                                              {2, "sea", ",boat,ship,ferry,sea"},
                                              {3, "air", ",air,airport,plane,flight"}}};
    std::string entries;
    for (const Way& way : ways) {
        const Text& how = s.Transport[static_cast<size_t>(way.Index)];
        // Empty transport entries are skipped, along with their keywords.
        if (how.empty()) continue;
        // Entries are separated by line breaks; each begins with a styled "By road:", "By rail:"
        // and so on.
        if (!entries.empty()) entries += c.LineBreak;
        entries += " " + WrapInStyle(c, std::string("By ") + way.Word + ":", 3) + " " + TextToHtml(c, how, -1, file);
        keywords += way.Keywords;
    }
    if (!entries.empty()) {
        text += ParagraphBlock(c, "How to get there...", 2) + ParagraphBlock(c, entries, 0);
        // The travel keywords are added once, and only when at least one way of travel is given.
        keywords += ",transport,travel,journey";
    }

    std::string picture;
    if (!s.RegionMap.empty()) {
        keywords += ",map";
        Text area = s.AreaName.empty() ? std::string("this virtual tour") : s.AreaName;
        picture = ImageTag(c, PictureSpec(s.RegionMap, "Region", "Map showing the location of " + area)).Html;
    }

    // The keywords are, for example,
    // "area,location,region,geography,road,highway,car,bus,transport,travel,journey,map".
    return WritePageFrame(c, FramePage("Local", "Local information", PictureWithText(c, picture, text, "", false), 2,
                                       "Information about the location of " + s.AreaName,
                                       "area,location,region,geography," + keywords));
}

}  // namespace roamlet
