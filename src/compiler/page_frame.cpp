// WritePageFrame: the common skeleton around every page's own HTML.
#include <string>
#include <vector>

#include "app/app_info.h"
#include "app/references.h"
#include "compiler/html_writer.h"
#include "compiler/output.h"
#include "compiler/page_frame.h"
#include "compiler/page_frame_parts.h"
#include "compiler/site_rules.h"

namespace roamlet {

namespace {

// The parts of a run's frame that every page shares.
void PrepareFrame(Compiler& c) {
    if (c.Frame.Ready) return;
    c.Frame.Comment = frame::PageComment(c);
    // The logo before the background: a picture used as both is copied
    // under the name of the logo, which comes first on the page.
    c.Frame.LogoElsewhere = frame::LogoOrTitle(c, "");
    c.Frame.BodyAttributes = frame::BodyAttributes(c);
    c.Frame.PageMenuElsewhere = frame::PageMenu(c, "");
    if (c.settings().SmallPrintItems & 8) c.Frame.Icon = frame::ProductIcon(c);
    c.Frame.SmallPrintText = TextToHtml(c, c.settings().SmallPrintText, 6);
    c.Frame.Ready = !c.CancelRequested;
}

// The links paragraph: for the pages that no link names, one text shared by
// the run.
std::string_view LinksMenu(Compiler& c, const PageContent& page, std::string& own, SharedPageText*& shared) {
    if (page.Key == "Links") return {};
    if (!c.LinkMenu.OnlyAllPages(page.PageName)) {
        own = ParagraphBlock(c, c.LinkMenu.MenuFor(page.PageName), 0);
        return own;
    }
    shared = &c.Frame.Links;
    if (!shared->Ready) {
        shared->Text = ParagraphBlock(c, c.LinkMenu.AllPagesMenu(), 0);
        shared->Ready = true;
    }
    return shared->Text;
}

}  // namespace

bool WritePageFrame(Compiler& c, PageContent page) {
    c.StageCode = "Pg";
    if (c.CancelRequested) return false;
    PrepareFrame(c);
    const std::string file = PageFileName(c, page.Key);
    const TourSettings& s = c.settings();
    const bool wide = c.WidelySpaced();
    const bool css = c.UseStyleSheets();
    const std::string_view crlfWide = wide ? "\r\n" : "";

    // ---- body, in parts: before the page's own HTML, the page's own HTML,
    // the information menu, the links menu (often shared by the run, and
    // never with a style), and the rest.
    std::string front = FeaturesAt(c, FeatureTop, page.PageName);
    front += page.Key == "Index" ? frame::LogoOrTitle(c, page.Key) : c.Frame.LogoElsewhere;
    front += frame::Heading(c, page);
    front += FeaturesAt(c, FeatureUnderTitle, page.PageName);

    std::string info = c.InfoPageMenu.MenuFor(page.PageName);
    if (!info.empty()) info = ParagraphBlock(c, WrapInStyle(c, "More information...", 3) + c.LineBreak + info, 0);

    std::string ownLinks;
    SharedPageText* sharedLinks = nullptr;
    const std::string_view links = LinksMenu(c, page, ownLinks, sharedLinks);

    std::string back = FeaturesAt(c, FeatureAboveMenu, page.PageName);
    if (page.Key != "Intro" && page.Key != "Terms")
        back += frame::InPageMenu(page.Key) ? frame::PageMenu(c, page.Key) : c.Frame.PageMenuElsewhere;
    back += FeaturesAt(c, FeatureAboveSmallPrint, page.PageName);
    back += ParagraphBlock(c, frame::SmallPrintNotices(c, page), 6);
    // The small-print text, as TextToHtml(text, 6, this page's file) gives it.
    AppendHtmlForPage(c, back, c.Frame.SmallPrintText, file);
    back += c.Frame.Icon;
    back += FeaturesAt(c, FeatureBottom, page.PageName);
    if (c.PreviewMode) back += frame::PreviewNotice(c);
    back += "\r\n";
    back += crlfWide;
    // Without style sheets the whole body is in the normal-text font.
    const std::string_view bodyOpen = css ? std::string_view() : std::string_view(c.StyleOpen[0]);
    const std::string_view bodyClose = css ? std::string_view() : std::string_view(c.StyleClose[0]);

    // ---- head
    const std::string_view lineIndent = wide ? "\r\n\r\n " : "\r\n";
    std::string head(lineIndent);
    head += WriteTag(c, "Title", "", s.TourName + " - " + page.PageName + (c.PreviewMode ? " (Preview)" : ""));
    head += lineIndent;
    head += WriteTag(c, "Meta",
                     WriteAttribute(c, "HTTP-Equiv", "Content-Type") +
                         WriteAttribute(c, "Content", "text/html; CHARSET=Windows-1252", false),
                     "");
    head += MetaTag(c, "Generator", AppName(3));
    if (!s.AuthorName.empty()) {
        head += MetaTag(c, "Author", s.AuthorName);
        head += MetaTag(c, "Copyright", "Copyright " + s.AuthorName + ", " + std::to_string(c.Today.Year));
    }
    if (!c.CdVersion() || c.PreviewMode) {
        head += MetaTag(c, "Description", c.PreviewMode ? Text("Temporary preview page") : page.Description);
        if (!c.PreviewMode) {
            if (c.options().SearchListing >= page.ListingLevel) {
                c.StageCode = "TK";
                const std::vector<KeywordText> text{{page.PageName}, {"\r\n"}, {bodyOpen},   {front},
                                                    {page.Body},     {info},     {links, sharedLinks},
                                                    {back},          {bodyClose}};
                head += MetaTag(c, "Keywords",
                                SelectKeywords(s.AreaName + ",tour," + s.TourKeywords + "," + page.PageKeywords, text));
                c.StageCode = "Pg";
            } else {
                head += MetaTag(c, "Robots", "noindex");
            }
        }
    }
    std::string sound;   // the sound's file name as the page gives it
    if (!page.Sound.empty()) {
        sound = CopyAsset(c, page.Sound, page.Key, false).Name;
        if (!ScriptAddressScheme(sound).empty()) sound.clear();
        head += wide ? "\r\n " : "\r\n";
        head += WriteTag(c, "BgSound",
                         WriteAttribute(c, "Src", sound, false) + WriteAttribute(c, "Loop", std::to_string(page.Repeats)),
                         "");
    }
    enum BodyText : size_t { FrontText, OwnText, InfoText, BackText };   // in the plan's order
    const StyleMarkerPlan styles = PlanStyleMarkers(c, {front, page.Body, info, back});
    if (!styles.StyleSheet.empty()) {
        head += wide ? "\r\n\r\n" : "\r\n";
        head += styles.StyleSheet;
    }
    head += FeaturesAt(c, FeatureHead, page.PageName);
    if (c.CancelRequested) return false;

    if (!c.PreviewMode) AdvanceProgress(c);

    // ---- the page: <HTML>comment <HEAD>head</HEAD> <BODY ...>body</BODY></HTML>,
    // with the style markers resolved; the links menu is written as it is.
    head += "\r\n";
    head += crlfWide;
    auto append = [&](std::string& out, std::string_view text) {
        if (css)
            AppendResolved(out, text, styles);
        else
            out += text;
    };
    // Texts of the plan, whose markers were found while planning.
    auto appendPlanned = [&](std::string& out, size_t i, std::string_view text) {
        if (css)
            AppendResolvedText(out, styles, i);
        else
            out += text;
    };
    auto tag = [&](std::string& out, std::string_view start, std::string_view name) {
        out += start;
        AppendNameCase(out, name, c.TagCase());
    };
    std::string before;
    before.reserve(c.Frame.Comment.size() + head.size() + front.size() + page.Body.size() + info.size() +
                   (front.size() + page.Body.size() + info.size()) / 4 + 256);
    tag(before, "<", "HTML");
    before += '>';
    before += c.Frame.Comment;
    before += "\r\n\r\n";
    tag(before, "<", "Head");
    before += '>';
    before += head;
    tag(before, "</", "Head");
    before += ">\r\n";
    before += crlfWide;
    tag(before, "<", "Body");
    append(before, c.Frame.BodyAttributes);
    before += '>';
    if (!sound.empty()) before += frame::SoundPlayer(c, sound, page.Repeats);
    before += bodyOpen;
    appendPlanned(before, FrontText, front);
    appendPlanned(before, OwnText, page.Body);
    appendPlanned(before, InfoText, info);

    std::string after;
    after.reserve(back.size() + back.size() / 4 + 64);
    appendPlanned(after, BackText, back);
    after += bodyClose;
    tag(after, "</", "Body");
    after += ">\r\n";
    after += crlfWide;
    tag(after, "</", "HTML");
    after += '>';
    return WritePage(c, file, {before, links, after}, true);
}

}  // namespace roamlet
