// The pieces of the page frame.
#include "compiler/page_frame_parts.h"

#include "model/app_info.h"
#include "compiler/html_writer.h"
#include "compiler/output.h"
#include "compiler/site_rules.h"
#include "model/values.h"

namespace roamlet::frame {

namespace {

// These names are indexed by category 0 to 6, in step with CategoryHasBusinesses and the "BList"
// page keys that PageMenu builds.
constexpr const char* kCategoryNames[7] = {"Places to stay", "Places to eat", "Things to do", "Shopping",
                                           "Entertainment",  "Getting around", "Local services"};

// This is used on the date and the product title so that the small print cannot wrap inside them.
std::string SpacesAsNbsp(std::string_view text) {
    std::string out;
    for (char ch : text) {
        if (ch == ' ')
            out += "&nbsp;";
        else
            out += ch;
    }
    return out;
}

}  // namespace

std::string PageComment(const Compiler& c) {
    std::string text = "Page compiled by " + AppName(3) + "\r\n" + ProductWebSite;
    if (c.PreviewMode)
        text += std::string("\r\n\r\nTHIS IS ONLY A PREVIEW PAGE.\r\nIt is not intended for use in the finished "
                            "tour. This file will automatically be deleted when ") +
                AppTitle + " is closed.";
    // The text is wrapped at 80 columns, indented by 5 when widely spaced, and its leading spaces
    // are then cut so the first line follows the comment opener directly.
    text = WrapText(text, 80, c.WidelySpaced() ? 5 : 0);
    text.erase(0, text.find_first_not_of(' '));
    return "\r\n\r\n<!-- " + text + " -->";
}

std::string LogoOrTitle(Compiler& c, const std::string& key) {
    const TourSettings& s = c.settings();
    // On pages for phones the tour's name is not a heading: the page's own
    // title is its one h1.
    if (s.TourLogo.empty()) return ParagraphBlock(c, TextToHtml(c, s.TourName, -1), 2, {}, c.PhonePages() ? "P" : nullptr);
    // The alt text falls back from the tour name to the area; with no name and the area "Lakeside"
    // it is "Virtual tour of Lakeside", and with neither it is "Virtual tour".
    ImageSpec logo;
    logo.Source = s.TourLogo;
    logo.BaseName = "Logo";
    logo.Alt = !s.TourName.empty() ? s.TourName : "Virtual tour" + (s.AreaName.empty() ? "" : " of " + s.AreaName);
    logo.MaxWidth = 700;
    logo.MaxHeight = 300;
    // PrepareFrame builds the shared copy with an empty key, so every page but Index gets a logo
    // that links to Index, while Index builds its own without a link.
    if (key != "Index") logo.Link = PageFileName(c, "Index");
    return ParagraphBlock(c, ImageTag(c, logo).Html, 0, c.AlignWord[1]);
}

std::string Heading(Compiler& c, const PageContent& page) {
    const TourSettings& s = c.settings();
    if (page.Key == "Intro") {
        // The introduction shows its welcome as text; its title is there
        // for screen readers.
        if (!c.PhonePages()) return {};
        return WriteTag(c, "H1", WriteAttribute(c, "Class", "vh", false), TextToHtml(c, page.PageName, -1)) + "\r\n";
    }
    if (page.Key != "Index") return ParagraphBlock(c, TextToHtml(c, page.PageName, -1), 1);
    // Index welcomes visitors to the area, or to the tour name when no area is set.
    const std::string welcome = "Welcome to " + TextToHtml(c, s.AreaName.empty() ? s.TourName : s.AreaName, -1);
    if (s.Catchphrase.empty()) return ParagraphBlock(c, welcome, 1);
    // Pages for phones keep the welcome and the catchphrase as separate paragraphs; classic pages
    // join them with a line break in one aligned paragraph.
    if (c.PhonePages())
        return ParagraphBlock(c, welcome, 1) + ParagraphBlock(c, TextToHtml(c, s.Catchphrase, -1), 3, {}, "P");
    return ParagraphBlock(c, WrapInStyle(c, welcome, 1) + c.LineBreak + WrapInStyle(c, TextToHtml(c, s.Catchphrase, -1), 3),
                          0, c.AlignWord[1]);
}

// These are the keys whose menu is built for the page itself; every other page reuses the menu
// that PrepareFrame built with an empty key. "BList" matches only with exactly one more character,
// as in "BList3".
bool InPageMenu(const std::string& key) {
    return key == "Index" || key == "Local" || key == "Links" || key == "SiteMap" || key == "Acknowledgements" ||
           (key.size() == 6 && key.compare(0, 5, "BList") == 0);
}

std::string PageMenu(Compiler& c, const std::string& key) {
    const TourSettings& s = c.settings();
    // Home Page comes first and Acknowledgements is always present; the other entries appear only
    // when their page exists or, for a category, when it has businesses.
    std::string menu = MenuEntry(c, "Home Page", "Index", key);
    // Every entry after the first is preceded by a middle dot.
    auto add = [&](const std::string& entry) {
        menu += " &middot; ";
        menu += entry;
    };
    if (c.LocalPageExists)
        add(MenuEntry(c, "Where is " + (s.AreaName.empty() ? std::string("it") : TextToHtml(c, s.AreaName, -1)) + "?",
                      "Local", key));
    for (int category = 0; category < 7; ++category)
        if (c.CategoryHasBusinesses[static_cast<size_t>(category)])
            add(MenuEntry(c, kCategoryNames[category], "BList" + std::to_string(category), key));
    if (c.LinksPageExists) add(MenuEntry(c, "Links", "Links", key));
    if (c.SiteMapExists) add(MenuEntry(c, "Site Map", "SiteMap", key));
    add(MenuEntry(c, "Acknowledgements", "Acknowledgements", key));
    // Contact is a mailto link, added only when an author address is set.
    if (!s.AuthorEmail.empty()) add(LinkTo(c, "Contact", "mailto:" + s.AuthorEmail));
    return ParagraphBlock(c, menu, 4);
}

std::string SmallPrintNotices(Compiler& c, const PageContent& page) {
    const TourSettings& s = c.settings();
    const int items = s.SmallPrintItems;
    std::string notices;
    auto addLine = [&](const std::string& notice) {
        if (!notices.empty()) notices += c.LineBreak;
        notices += notice;
    };
    if ((items & 1) && !s.AuthorName.empty())
        notices = "&copy; Copyright " + LinkTo(c, TextToHtml(c, s.AuthorName, -1), s.AuthorHomePage, "_top") + " " +
                  std::to_string(c.Today.Year) + ".";
    if (items & 2) {
        if (!notices.empty()) notices += ' ';
        notices += "Last updated " + SpacesAsNbsp(LongDateText(c.Today)) + ".";
    }
    // Each later notice begins a new line through addLine, which adds no break before the first.
    if (!page.ExtraSmallPrint.empty()) addLine(page.ExtraSmallPrint);
    if ((items & 4) && page.Key != "Acknowledgements")
        addLine("Created using " + LinkTo(c, SpacesAsNbsp(AppTitle), ProductWebSite, "_top"));
    // The terms link appears only on finished CD pages other than the introduction and the terms
    // page itself, and it opens in a new window.
    if (c.CdVersion() && !c.PreviewMode && !s.CdTerms.empty() && page.Key != "Intro" && page.Key != "Terms")
        addLine("Use of this disc is subject to " + LinkTo(c, "Terms and Conditions", PageFileName(c, "Terms"), "_blank"));
    return notices;
}

std::string ProductIcon(Compiler& c) {
    ImageSpec icon;
    // The icon picture is read from the program folder, limited to 32 by 32 and linked to the
    // product site.
    icon.Source = JoinPath(c.ProgramFolder, "Roamlet Icon.gif");
    icon.BaseName = "Icon";
    icon.Alt = "Created using " + AppName(1);
    icon.MaxWidth = 32;
    icon.MaxHeight = 32;
    icon.Link = ProductWebSite;
    icon.Target = "_top";
    return ParagraphBlock(c, ImageTag(c, icon).Html, 0, c.AlignWord[6]);
}

std::string PreviewNotice(Compiler& c) {
    // With style sheets the font is carried in a Style attribute; older pages use Face instead.
    std::string fontAttributes = c.UseStyleSheets() ? WriteAttribute(c, "Style", "font-family: Arial, sans-serif;", false)
                                                    : WriteAttribute(c, "Face", "Arial");
    // Pages for phones use a red that is readable on the notice's white.
    fontAttributes += WriteAttribute(c, "Size", "2") + WriteAttribute(c, "Color", c.PhonePages() ? "#C00000" : "#FF0000");
    const std::string notice =
        ParagraphBlock(c, WriteTag(c, "Font", WriteAttribute(c, "Size", "5"), WriteTag(c, "Strong", "", "PREVIEW PAGE")),
                       -1, "Center") +
        ParagraphBlock(c,
                       WriteTag(c, "Font", WriteAttribute(c, "Color", "#000000"),
                                "This is a preview designed to show how this page will look in the finished tour. "
                                "Because it is only a preview, many of the links will not work. This page will be "
                                "deleted automatically when " +
                                    WriteTag(c, "I", "", AppTitle) + " is closed."),
                       -1, "Center");
    // The named anchor "Preview" is written just before the table that holds the two centred
    // paragraphs.
    std::string out = c.WidelySpaced() ? "\r\n\r\n" : "\r\n";
    out += WriteTag(c, "A", WriteAttribute(c, "Name", "Preview"), "");
    out += TableBlock(c, TableRow(c, TableCell(c, notice, "Center", -1, 1, 1, "", fontAttributes), ""), 1, 8, 0, "480",
                      "#FFFFFF");
    return out;
}

std::string SoundPlayer(const Compiler& c, std::string_view source, int repeats) {
    std::string attributes = WriteAttribute(c, "Aria-Label", "Background sound", false);
    attributes += WriteAttribute(c, "AutoPlay", "AutoPlay");
    attributes += WriteAttribute(c, "Controls", "Controls");
    // A repeat count below 1 adds Loop; any positive count writes no Loop attribute.
    if (repeats < 1) attributes += WriteAttribute(c, "Loop", "Loop");
    attributes += WriteAttribute(c, "Src", source, false);
    // Never an empty element: the closing tag is always written.
    std::string out = "<";
    AppendNameCase(out, "Audio", c.TagCase());
    out += attributes;
    out += "></";
    AppendNameCase(out, "Audio", c.TagCase());
    out += ">\r\n";
    if (c.WidelySpaced()) out += "\r\n";
    return out;
}

std::string BodyAttributes(Compiler& c) {
    const TourSettings& s = c.settings();
    const bool css = c.UseStyleSheets();
    // The background is copied before the phone check, so its name is already set when
    // PrepareFrame calls PhoneStyleRules afterwards.
    if (!s.BackgroundImage.empty()) c.Frame.BackgroundName = CopyAsset(c, s.BackgroundImage, "background", true).Name;
    // Pages for phones set the colours, margins and background in their style sheet.
    if (c.PhonePages()) return ClassMarker(0);
    // Classic attributes are written in alphabetical order, with colour 0 for the background, 1
    // for text, 2 for links, 3 for visited links and 4 for active links.
    const std::string margin = "8";
    auto colour = [&](int i) { return ColourText(s.Colours[static_cast<size_t>(i)]); };
    std::string a = WriteAttribute(c, "ALink", colour(4));
    a += WriteAttribute(c, "BgColor", colour(0));
    if (!s.BackgroundImage.empty()) {
        a += WriteAttribute(c, "Background", c.Frame.BackgroundName, false);
        if (s.BackgroundFixed) a += WriteAttribute(c, "BgProperties", "Fixed");
    }
    a += WriteAttribute(c, "BottomMargin", margin);
    // With style sheets, the class marker and the style marker are written in place of the Text
    // colour, and the page writers resolve them through AppendResolved.
    if (css) a += ClassMarker(0);
    a += WriteAttribute(c, "LeftMargin", margin);
    a += WriteAttribute(c, "Link", colour(2));
    a += WriteAttribute(c, "RightMargin", margin);
    a += css ? StyleMarker(0) : WriteAttribute(c, "Text", colour(1));
    a += WriteAttribute(c, "TopMargin", margin);
    a += WriteAttribute(c, "VLink", colour(3));
    return a;
}

}  // namespace roamlet::frame
