// The list page of a business category and the page of one business.
#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/site_rules.h"

namespace roamlet {

namespace {

// The business's logo, at most 300 pixels square, linked to the address.
std::string LogoTag(Compiler& c, int n, std::string link, std::string target = {}) {
    // The logo is scaled to fit within 300 by 300 pixels. It is named BLogo plus the business
    // number and uses the business name as its text.
    const TourBusiness& b = c.tour().Business(n);
    ImageSpec spec = PictureSpec(b.Logo, "BLogo" + std::to_string(n), b.Name);
    spec.MaxWidth = 300;
    spec.MaxHeight = 300;
    spec.Link = std::move(link);
    spec.Target = std::move(target);
    return ImageTag(c, spec).Html;
}

// "Tel/fax:&nbsp;..." &middot; "Email:&nbsp;..." for the list page.
std::string ContactLine(Compiler& c, const TourBusiness& b) {
    std::string line;
    auto add = [&](const std::string& part) {
        if (!line.empty()) line += " &middot; ";
        line += part;
    };
    // When fax and telephone match, one "Tel/fax" part stands for both. For example, both set to
    // "123" gives "Tel/fax:&nbsp;123" and no separate fax part. Two empty fields give no part.
    bool faxIsTelephone = b.Fax == b.Telephone;
    if (!b.Telephone.empty())
        add(std::string("Tel") + (faxIsTelephone ? "/fax" : "") + ":&nbsp;" + TextToHtml(c, b.Telephone, -1));
    if (!b.Fax.empty() && !faxIsTelephone) add("Fax:&nbsp;" + TextToHtml(c, b.Fax, -1));
    if (!b.Email.empty()) add("Email:&nbsp;" + LinkTo(c, TextToHtml(c, b.Email, -1), "mailto:" + b.Email));
    return line;
}

std::string ListRow(Compiler& c, int n, int category) {
    const TourBusiness& b = c.tour().Business(n);
    // Widely spaced pages get a blank line above and below each entry instead of a single break.
    std::string cr = c.WidelySpaced() ? "\r\n\r\n" : "\r\n";
    std::string text = TextToHtml(c, b.ShortInfo, -1, PageFileOf(c, "BList", category));
    std::string contact = ContactLine(c, b);
    // The contact line follows the short info after a line break, or stands alone when the short
    // info is empty.
    if (!contact.empty()) text += (text.empty() ? "" : c.LineBreak) + ContrastItalic(c, contact, 0);
    // Passing true stops a business without its own page or home page from linking back to this
    // same list.
    WebAddress link = BusinessLink(c, n, true);
    c.StageCode = "BL";
    std::string name = WrapInStyle(c, LinkTo(c, TextToHtml(c, b.Name, -1), link.Address, link.Window), 3);
    bool hasLogo = !b.Logo.empty();
    std::string content = cr + name + (text.empty() ? "" : c.LineBreak + text) + cr;
    // The last argument is 2 where no logo cell sits beside the text, and 1 where one does.
    std::string textCell = TableCell(c, content, "", 0, hasLogo ? 1 : 2);
    if (!hasLogo) return TableRow(c, textCell, "Center");

    // PicturePosition 1 puts the text first and the logo at the right. Any other value puts the
    // logo first, aligned right against the text.
    bool picturesRight = c.settings().PicturePosition == 1;
    std::string logoCell = TableCell(c, LogoTag(c, n, PageFileOf(c, "Business", n)), picturesRight ? "Left" : "Right");
    return TableRow(c, picturesRight ? textCell + logoCell : logoCell + textCell, "Center");
}

}  // namespace

bool WriteBusinessListPage(Compiler& c, int category) {
    c.StageCode = "BL";
    std::string rows;
    // Businesses are taken in NameOrder, and only those whose BusinessType equals this category
    // get a row.
    for (int n : NameOrder(c, OrderBusinesses))
        if (c.tour().Business(n).BusinessType == category) rows += ListRow(c, n, category);

    // The table's spacing is PageSpacing*3+4. A spacing of 2, for example, gives 10.
    return WritePageFrame(c, FramePage("BList" + std::to_string(category), CategoryPageName(category),
                                       TableBlock(c, rows, 2, c.settings().PageSpacing * 3 + 4, 0), 3,
                                       "List of " + CategoryPhrase(category) + " in the local area.",
                                       "business," + CategoryKeywords(category)));
}

bool WriteBusinessPage(Compiler& c, int n) {
    c.StageCode = "Bus";
    const Tour& tour = c.tour();
    const TourBusiness& b = tour.Business(n);
    std::string file = PageFileOf(c, "Business", n);
    std::string caption = TextToHtml(c, b.IllustrationCaption, -1);
    PageContent page;

    // Without an illustration, the logo is the page's picture. With one, the illustration takes
    // its place, the logo moves to the top of the text, and the picture credit goes into the small
    // print.
    std::string logo;
    if (!b.Logo.empty()) logo = ParagraphBlock(c, LogoTag(c, n, b.HomePage, "_top"), 0);
    std::string picture = logo;
    std::string text;
    if (!b.Illustration.empty()) {
        picture = ImageTag(c, PictureSpec(b.Illustration, "Business" + std::to_string(n), IllustrationAlt(c, caption, b.Name))).Html;
        page.ExtraSmallPrint = PictureCredit(c, "Picture by ", b.IllustrationAuthor, b.IllustrationHomePage);
        text = logo;
    }
    // The full description is used when there is one, otherwise the short info.
    text += TextToHtml(c, b.Description.empty() ? b.ShortInfo : b.Description, 0, file);
    // The location link is added only for a number within 1..LocationCount whose location is
    // included, so hidden locations are never linked.
    if (b.Location > 0 && b.Location <= tour.LocationCount() && LocationIncluded(tour, b.Location, false)) {
        std::string where = LinkTo(c, TextToHtml(c, tour.Location(b.Location).Name, -1),
                                   PageFileName(c, LocationKey(b.Location)));
        text += ParagraphBlock(c, TextToHtml(c, b.Name, -1) + " is located at " + where + ".", 5);
    }

    // Matching telephone and fax share a single "Telephone/Fax" row, and the separate fax row is
    // skipped.
    bool faxIsTelephone = b.Fax == b.Telephone;
    std::string rows = ContactRow(c, "Address", b.Address, "");
    rows += ContactRow(c, faxIsTelephone ? "Telephone/Fax" : "Telephone", b.Telephone, "");
    if (!faxIsTelephone) rows += ContactRow(c, "Fax", b.Fax, "");
    rows += ContactRow(c, "Email", b.Email, "mailto:" + b.Email);
    rows += ContactRow(c, "Home&nbsp;page", b.HomePage, b.HomePage);
    text += TableBlock(c, rows, 2, c.settings().PageSpacing * 3 + 4, 0);
    // ContactRow sets the stage code to "WCI", so it is set back to this page's code before the
    // frame is written.
    c.StageCode = "Bus";

    page.Key = "Business" + std::to_string(n);
    page.PageName = b.Name;
    page.Body = PictureWithText(c, picture, text, caption, false);
    // The page's listing level and keywords both come from the business's keywords, with
    // "business" added to the keywords.
    page.ListingLevel = ItemListingLevel(b.Keywords);
    page.Description = "Information about " + b.Name;
    page.PageKeywords = "business," + b.Keywords;
    return WritePageFrame(c, std::move(page));
}

}  // namespace roamlet
