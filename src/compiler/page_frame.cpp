// WritePageFrame: the common skeleton around every page's own HTML.
#include <string>
#include <vector>

#include "model/app_info.h"
#include "app/queries/references.h"
#include "compiler/html_writer.h"
#include "compiler/output.h"
#include "compiler/page_frame.h"
#include "compiler/page_frame_parts.h"
#include "compiler/phone_styles.h"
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
    if (c.PhonePages()) c.Frame.PhoneRules = PhoneStyleRules(c);
    c.Frame.PageMenuElsewhere = frame::PageMenu(c, "");
    if (c.settings().SmallPrintItems & 8) c.Frame.Icon = frame::ProductIcon(c);
    c.Frame.SmallPrintText = {};
    c.Frame.SmallPrintText.Text = TextToHtml(c, c.settings().SmallPrintText, 6);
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

// The parts of one page, made once for both kinds of page.
struct FrameParts {
    std::string File;
    std::string Front;           // features at the top, logo or title, heading
    std::string Info;            // the information menu
    std::string OwnLinks;        // the links paragraph when the page has its own
    SharedPageText* SharedLinks = nullptr;
    std::string_view Links;      // the links paragraph
    std::string MenuFeatures;    // features above the page menu
    std::string Menu;            // the page menu
    std::string Foot;            // small print and what surrounds it
    std::string Head;            // title and meta tags (after the character set)
    bool HasSound = false;       // the page names a sound
    std::string Sound;           // the sound's file name as the page gives it ("" when left out)
};

std::string TagText(const Compiler& c, std::string_view start, std::string_view name) {
    std::string out(start);
    AppendNameCase(out, name, c.TagCase());
    return out;
}

// The page up to its body: the document type, <HTML ...>, the comment and
// the head; with room for a body of about bodySize.
std::string PageStart(const Compiler& c, std::string_view doctype, std::string_view htmlAttributes,
                      const std::string& head, size_t bodySize) {
    std::string out;
    out.reserve(c.Frame.Comment.size() + head.size() + bodySize + bodySize / 4 + 256);
    out += doctype;
    out += TagText(c, "<", "HTML");
    out += htmlAttributes;
    out += '>';
    out += c.Frame.Comment;
    out += "\r\n\r\n";
    out += TagText(c, "<", "Head");
    out += '>';
    out += head;
    out += TagText(c, "</", "Head");
    out += ">\r\n";
    if (c.WidelySpaced()) out += "\r\n";
    return out;
}

// Closes the body and the page and writes it: the text before the links
// menu, the menu, and the text after it.
bool WritePageEnd(Compiler& c, const FrameParts& p, const std::string& before, std::string& after) {
    after += TagText(c, "</", "Body");
    after += ">\r\n";
    if (c.WidelySpaced()) after += "\r\n";
    after += TagText(c, "</", "HTML");
    after += '>';
    return WritePage(c, p.File, {before, p.Links, after}, true);
}

// The end of the head: the style sheet and the features, then the page
// counts as written. False when the run is to stop.
bool FinishHead(Compiler& c, const PageContent& page, const StyleMarkerPlan& styles, std::string& head) {
    if (!styles.StyleSheet.empty()) {
        head += c.WidelySpaced() ? "\r\n\r\n" : "\r\n";
        head += styles.StyleSheet;
    }
    head += FeaturesAt(c, FeatureHead, page.PageName);
    if (c.CancelRequested) return false;
    if (!c.PreviewMode) AdvanceProgress(c);
    head += c.WidelySpaced() ? "\r\n\r\n" : "\r\n";
    return true;
}

// <HTML>comment <HEAD>head</HEAD> <BODY ...>body</BODY></HTML>, with the
// style markers resolved; the links menu is written as it is.
bool WriteClassicPage(Compiler& c, const PageContent& page, FrameParts& p) {
    const bool wide = c.WidelySpaced();
    const bool css = c.UseStyleSheets();
    const std::string_view crlfWide = wide ? "\r\n" : "";
    std::string back = std::move(p.MenuFeatures);
    back += p.Menu;
    back += p.Foot;
    back += "\r\n";
    back += crlfWide;
    // Without style sheets the whole body is in the normal-text font.
    const std::string_view bodyOpen = css ? std::string_view() : std::string_view(c.StyleOpen[0]);
    const std::string_view bodyClose = css ? std::string_view() : std::string_view(c.StyleClose[0]);

    std::string head = std::move(p.Head);
    if (p.HasSound) {
        head += wide ? "\r\n " : "\r\n";
        head += WriteTag(c, "BgSound",
                         WriteAttribute(c, "Src", p.Sound, false) + WriteAttribute(c, "Loop", std::to_string(page.Repeats)),
                         "");
    }
    enum BodyText : size_t { FrontText, OwnText, InfoText, BackText };   // in the plan's order
    const StyleMarkerPlan styles = PlanStyleMarkers(c, {p.Front, page.Body, p.Info, back});
    if (!FinishHead(c, page, styles, head)) return false;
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
    std::string before = PageStart(c, "", "", head, p.Front.size() + page.Body.size() + p.Info.size());
    before += TagText(c, "<", "Body");
    append(before, c.Frame.BodyAttributes);
    before += '>';
    if (!p.Sound.empty()) before += frame::SoundPlayer(c, p.Sound, page.Repeats);
    before += bodyOpen;
    appendPlanned(before, FrontText, p.Front);
    appendPlanned(before, OwnText, page.Body);
    appendPlanned(before, InfoText, p.Info);

    std::string after;
    after.reserve(back.size() + back.size() / 4 + 64);
    appendPlanned(after, BackText, back);
    after += bodyClose;
    return WritePageEnd(c, p, before, after);
}

// The same page for today's browsers: a document type, the language, the
// character set and viewport first, and the body in landmarks: the header
// (sound, logo or title, heading), the page's own content, the menu and
// the footer with the small print.
bool WritePhonePage(Compiler& c, const PageContent& page, FrameParts& p) {
    const bool wide = c.WidelySpaced();
    const std::string_view crlfWide = wide ? "\r\n" : "";
    const std::string_view lineIndent = wide ? "\r\n " : "\r\n";
    std::string front;
    if (!p.Sound.empty()) front = frame::SoundPlayer(c, p.Sound, page.Repeats);
    front += p.Front;
    const std::string menuLabel = WriteAttribute(c, "Aria-Label", "Pages of the tour", false);

    enum BodyText : size_t { FrontText, OwnText, InfoText, MenuFeatureText, MenuText, FootText };
    const StyleMarkerPlan styles = PlanStyleMarkers(c, {front, page.Body, p.Info, p.MenuFeatures, p.Menu, p.Foot});
    std::string head(lineIndent);
    head += WriteTag(c, "Meta", WriteAttribute(c, "CharSet", "windows-1252", false), "");
    head += lineIndent;
    head += WriteTag(c, "Meta",
                     WriteAttribute(c, "Name", "viewport") +
                         WriteAttribute(c, "Content", "width=device-width, initial-scale=1", false),
                     "");
    head += p.Head;
    if (!FinishHead(c, page, styles, head)) return false;
    auto open = [&](std::string& out, std::string_view name, std::string_view attributes = {}) {
        out += TagText(c, "<", name);
        out += attributes;
        out += ">\r\n";
    };
    auto close = [&](std::string& out, std::string_view name) {
        out += TagText(c, "</", name);
        out += ">\r\n";
        out += crlfWide;
    };
    std::string before = PageStart(c, "<!DOCTYPE html>\r\n", WriteAttribute(c, "Lang", c.settings().PageLanguage, false),
                                   head, front.size() + page.Body.size() + p.Info.size());
    before += TagText(c, "<", "Body");
    AppendResolved(before, c.Frame.BodyAttributes, styles);
    before += ">\r\n";
    open(before, "Header");
    AppendResolvedText(before, styles, FrontText);
    close(before, "Header");
    open(before, "Main");
    AppendResolvedText(before, styles, OwnText);
    AppendResolvedText(before, styles, InfoText);

    std::string after;
    after.reserve(p.MenuFeatures.size() + p.Menu.size() + p.Foot.size() + p.Foot.size() / 4 + 128);
    AppendResolvedText(after, styles, MenuFeatureText);
    close(after, "Main");
    if (!p.Menu.empty()) {
        open(after, "Nav", WriteAttribute(c, "Class", "menu", false) + menuLabel);
        AppendResolvedText(after, styles, MenuText);
        close(after, "Nav");
    }
    open(after, "Footer");
    AppendResolvedText(after, styles, FootText);
    close(after, "Footer");
    return WritePageEnd(c, p, before, after);
}

}  // namespace

bool WritePageFrame(Compiler& c, PageContent page) {
    c.StageCode = "Pg";
    if (c.CancelRequested) return false;
    PrepareFrame(c);
    FrameParts p;
    p.File = PageFileName(c, page.Key);
    const TourSettings& s = c.settings();
    const bool wide = c.WidelySpaced();

    // ---- body, in parts: before the page's own HTML, the page's own HTML,
    // the information menu, the links menu (often shared by the run, and
    // never with a style), and the rest.
    p.Front = FeaturesAt(c, FeatureTop, page.PageName);
    p.Front += page.Key == "Index" ? frame::LogoOrTitle(c, page.Key) : c.Frame.LogoElsewhere;
    p.Front += frame::Heading(c, page);
    p.Front += FeaturesAt(c, FeatureUnderTitle, page.PageName);

    p.Info = c.InfoPageMenu.MenuFor(page.PageName);
    if (!p.Info.empty())
        p.Info = ParagraphBlock(c, WrapInStyle(c, "More information...", 3) + c.LineBreak + p.Info, 0);

    p.Links = LinksMenu(c, page, p.OwnLinks, p.SharedLinks);

    p.MenuFeatures = FeaturesAt(c, FeatureAboveMenu, page.PageName);
    if (page.Key != "Intro" && page.Key != "Terms")
        p.Menu = frame::InPageMenu(page.Key) ? frame::PageMenu(c, page.Key) : c.Frame.PageMenuElsewhere;
    p.Foot = FeaturesAt(c, FeatureAboveSmallPrint, page.PageName);
    p.Foot += ParagraphBlock(c, frame::SmallPrintNotices(c, page), 6);
    // The small-print text, as TextToHtml(text, 6, this page's file) gives it.
    AppendHtmlForPage(c, p.Foot, c.Frame.SmallPrintText, p.File);
    p.Foot += c.Frame.Icon;
    p.Foot += FeaturesAt(c, FeatureBottom, page.PageName);
    if (c.PreviewMode) p.Foot += frame::PreviewNotice(c);
    const std::string_view bodyOpen = c.UseStyleSheets() ? std::string_view() : std::string_view(c.StyleOpen[0]);
    const std::string_view bodyClose = c.UseStyleSheets() ? std::string_view() : std::string_view(c.StyleClose[0]);

    // ---- head: the title and the meta tags
    const std::string_view lineIndent = wide ? "\r\n\r\n " : "\r\n";
    std::string& head = p.Head;
    head = lineIndent;
    head += WriteTag(c, "Title", "", s.TourName + " - " + page.PageName + (c.PreviewMode ? " (Preview)" : ""));
    if (!c.PhonePages()) {
        head += lineIndent;
        head += WriteTag(c, "Meta",
                         WriteAttribute(c, "HTTP-Equiv", "Content-Type") +
                             WriteAttribute(c, "Content", "text/html; CHARSET=Windows-1252", false),
                         "");
    }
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
                const std::string_view crlfWide = wide ? "\r\n" : "";
                const std::vector<KeywordText> text{
                    {page.PageName}, {"\r\n"},        {bodyOpen}, {p.Front}, {page.Body},   {p.Info},
                    {p.Links, p.SharedLinks},         {p.MenuFeatures},      {p.Menu},      {p.Foot},
                    {"\r\n"},        {crlfWide},      {bodyClose}};
                head += MetaTag(c, "Keywords",
                                SelectKeywords(s.AreaName + ",tour," + s.TourKeywords + "," + page.PageKeywords, text));
                c.StageCode = "Pg";
            } else {
                head += MetaTag(c, "Robots", "noindex");
            }
        }
    }
    p.HasSound = !page.Sound.empty();
    if (p.HasSound) {
        p.Sound = CopyAsset(c, page.Sound, page.Key, false).Name;
        if (!ScriptAddressScheme(p.Sound).empty()) p.Sound.clear();
    }
    return c.PhonePages() ? WritePhonePage(c, page, p) : WriteClassicPage(c, page, p);
}

}  // namespace roamlet
