// The page of an information page: its text beside its illustration.
#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/site_rules.h"

namespace roamlet {

// Builds the page for information page n from its text, its optional illustration and caption, and
// its sound; the picture's credit goes into the small print.
bool WriteInfoPage(Compiler& c, int n) {
    c.StageCode = "Inf";
    const TourInfoPage& info = c.tour().InfoPage(n);
    const Text& area = c.settings().AreaName;
    std::string caption = TextToHtml(c, info.IllustrationCaption, -1);

    PageContent page;
    std::string picture;
    if (!info.Illustration.empty()) {
        // The picture is copied under "Info" plus the number, such as "Info3", with alternative
        // text chosen by IllustrationAlt.
        picture = ImageTag(c, PictureSpec(info.Illustration, "Info" + std::to_string(n), IllustrationAlt(c, caption, info.Name))).Html;
        page.ExtraSmallPrint = PictureCredit(c, "Picture by ", info.IllustrationAuthor, info.IllustrationHomePage);
    }
    // The text is given the page's own file name, from the same "Info" plus number key as
    // page.Key.
    std::string text = TextToHtml(c, info.Info, 0, PageFileOf(c, "Info", n));

    page.Key = "Info" + std::to_string(n);
    page.PageName = info.Name;
    page.Body = PictureWithText(c, picture, text, caption, false);
    // Keywords that hide the page give it listing level 0; otherwise the level is 2.
    page.ListingLevel = ItemListingLevel(info.Keywords);
    page.Description = "Additional information about " +
                       (area.empty() ? std::string("the area featured in this tour") : area) + ".";
    page.PageKeywords = info.Keywords;
    page.Sound = info.SoundName;
    page.Repeats = info.SoundRepeats;
    return WritePageFrame(c, std::move(page));
}

}  // namespace roamlet
