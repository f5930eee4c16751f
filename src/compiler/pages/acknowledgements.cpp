// The acknowledgements: the author, the people who gave pictures, the
// author's own thanks and a word about the program. The same text, without
// markup, goes into the read-me file of a CD-ROM.
#include "model/app_info.h"
#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/site_rules.h"

namespace roamlet {

namespace {

// The product's web site as people type it: the address without its scheme
// and final slash.
std::string WebSiteName() {
    std::string name = ProductWebSite;
    for (std::string_view scheme : {"https://", "http://"}) {
        if (name.rfind(scheme, 0) == 0) {
            name.erase(0, scheme.size());
            break;
        }
    }
    if (!name.empty() && name.back() == '/') name.pop_back();
    return name;
}

// The location loop covers numbers 1 through LocationCount. It credits a scene's photo author only
// when that scene has a photo. Every info page and every business is offered to the list.
std::string PictureCredits(Compiler& c, const std::string& lineBreak) {
    const Tour& tour = c.tour();
    CreditList people;
    for (int n = 1; n <= tour.LocationCount(); ++n) {
        if (!LocationIncluded(tour, n, false)) continue;   // hidden locations are not shown
        for (const TourScene& scene : tour.Location(n).Scenes)
            if (!scene.ScenePhoto.empty()) people.Add(c, scene.ScenePhotoAuthor, scene.ScenePhotoHomePage);
    }
    for (const TourInfoPage& info : tour.InfoPages) people.Add(c, info.IllustrationAuthor, info.IllustrationHomePage);
    for (const TourBusiness& b : tour.Businesses) people.Add(c, b.IllustrationAuthor, b.IllustrationHomePage);

    // The map credits come first. The line break and the thank-you sentence are added only when
    // the list of people is not empty; the break itself goes in only when map credits came before
    // it.
    std::string credits = TextToHtml(c, c.settings().MapCredits, -1);
    if (!people.Empty()) {
        if (!credits.empty()) credits += lineBreak;
        credits += "Thanks to " + people.Sentence() + " for contributing pictures to the tour.";
    }
    return ParagraphBlock(c, credits, 0);
}

}  // namespace

std::string AcknowledgementsText(Compiler& c) {
    c.StageCode = "Ac";
    const TourSettings& s = c.settings();
    // Plain-text mode builds the read-me text, so its line breaks are CR LF. Otherwise the run's
    // own HTML line break is used.
    std::string lineBreak = c.PlainTextMode ? std::string("\r\n") : c.LineBreak;
    std::string text;
    if (!s.AuthorName.empty()) {
        std::string line = "This virtual tour";
        if (!s.AreaName.empty()) line += " of " + TextToHtml(c, s.AreaName, -1);
        line += " was created by " + TextToHtml(c, s.AuthorName, -1) + ".";
        // In plain text the author's home page is left out, because the read-me has no link to
        // follow.
        if (!s.AuthorHomePage.empty() && !c.PlainTextMode)
            line += c.LineBreak + LinkTo(c, "Visit the author's home page", s.AuthorHomePage, "_top");
        text += ParagraphBlock(c, line, 0);
    }
    text += PictureCredits(c, lineBreak);
    if (!s.Acknowledgements.empty())
        text += ParagraphBlock(c, TextToHtml(c, s.Acknowledgements, 0, PageFileName(c, "Acknowledgements")), 0);
    // The same sentence says "disc" for a CD-ROM run and "web site" otherwise.
    if (!s.AuthorEmail.empty()) {
        text += ParagraphBlock(c,
                               "If you have any comments or suggestions to make about this " +
                                   std::string(c.CdVersion() ? "disc" : "web site") + ", please e-mail " +
                                   LinkTo(c, s.AuthorEmail, "mailto:" + s.AuthorEmail),
                               0);
    }
    // The paragraph about the program is added whatever the settings hold, so the text is never
    // empty.
    text += ParagraphBlock(c,
                           "The virtual tour was created using " + ContrastItalic(c, AppName(1 | 2), 0) + "." +
                               lineBreak +
                               "To find out more about this software, or to download a copy to try out for "
                               "yourself, visit " +
                               LinkTo(c, WebSiteName(), ProductWebSite, "_top"),
                           0);
    return text;
}

bool WriteAcknowledgementsPage(Compiler& c) {
    const TourSettings& s = c.settings();
    std::string body = AcknowledgementsText(c);
    // The description grows with what the settings hold. An area name adds " of" and the name; a
    // catchphrase adds a colon and the catchphrase.
    Text description = "Acknowledgement of those who have contributed to this virtual tour";
    if (!s.AreaName.empty()) description += " of " + s.AreaName;
    if (!s.Catchphrase.empty()) description += ": " + s.Catchphrase;
    return WritePageFrame(c, FramePage("Acknowledgements", "Acknowledgements", std::move(body), 3, description,
                                       "acknowledgements,credits,author,contributor"));
}

}  // namespace roamlet
