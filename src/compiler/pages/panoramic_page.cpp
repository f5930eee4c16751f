// The panoramic page of a location: all its photographs side by side,
// scaled together to fit the page width, each linked to its scene page.
#include <algorithm>
#include <cmath>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/output.h"
#include "compiler/page_frame.h"
#include "compiler/pages/page_parts.h"
#include "compiler/pages/pages.h"
#include "compiler/site_rules.h"
#include "model/scenes.h"

namespace roamlet {

namespace {

// "facing north", "facing out to sea" or, with compass navigation,
// "facing north, out to sea".
std::string SceneCaption(Compiler& c, const TourScene& scene, int facing) {
    std::string phrase = TextToHtml(c, scene.SceneFacing, -1);
    std::string caption = "facing ";
    if (c.settings().NavigationType == 2 || phrase.empty()) {
        caption += LowerDirectionName(facing);
        if (!phrase.empty()) caption += ", ";
    }
    return caption + phrase;
}

}  // namespace

bool WritePanoramicPage(Compiler& c, int n) {
    c.StageCode = "Sc";
    const Tour& tour = c.tour();
    const TourSettings& s = c.settings();
    const TourLocation& loc = tour.Location(n);
    std::string key = LocationKey(n);

    // The photographs are copied (and measured) first, so that together
    // they can be scaled to the page's width; never enlarged.
    std::vector<int> facings;
    std::vector<int> widths;
    int total = 0;
    for (int f = 0; f < 8; ++f) {
        const Text& photo = loc.Scenes[static_cast<size_t>(f)].ScenePhoto;
        if (photo.empty()) continue;
        CopiedAsset asset = CopyAsset(c, photo, ScenePhotoSpec(loc, n, f).BaseName, true);
        facings.push_back(f);
        widths.push_back(asset.Width);
        total += asset.Width;
    }
    double scale = total > 0 ? std::min(1.0, 700.0 / total) : 1.0;

    std::string pictures, captions, figures;
    CreditList photographers;
    for (size_t i = 0; i < facings.size(); ++i) {
        int f = facings[i];
        const TourScene& scene = loc.Scenes[static_cast<size_t>(f)];
        std::string address = PageFileName(c, LocationKey(n, f));
        ImageSpec spec = ScenePhotoSpec(loc, n, f);
        spec.MaxWidth = static_cast<int>(std::floor(widths[i] * scale));
        spec.MaxHeight = 700;
        spec.Link = address;
        const std::string picture = ImageTag(c, spec).Html;
        const std::string caption = LinkTo(c, SceneCaption(c, scene, f), address);
        photographers.Add(c, scene.ScenePhotoAuthor, scene.ScenePhotoHomePage);
        if (c.PhonePages()) {
            // Each photograph with its caption, in a row that wraps on small screens.
            const std::string figureCaption = ParagraphBlock(c, caption, 5, {}, "FigCaption");
            figures += "\r\n" +
                       WriteTag(c, "Figure", "", s.PicturePosition == 3 ? figureCaption + picture : picture + "\r\n" + figureCaption);
            continue;
        }
        pictures += TableCell(c, picture, "Center", 0);
        captions += TableCell(c, caption, "Center", 5);
    }
    std::string table;
    if (c.PhonePages()) {
        table = WriteTag(c, "Div", WriteAttribute(c, "Class", "pano", false), figures + "\r\n") + "\r\n";
    } else {
        std::string rows = s.PicturePosition == 3 ? TableRow(c, captions, "Bottom") + TableRow(c, pictures, "Top")
                                                  : TableRow(c, pictures, "Bottom") + TableRow(c, captions, "Top");
        table = TableBlock(c, rows, static_cast<int>(facings.size()), s.PageSpacing * 2 + 3, 0);
    }

    std::string text;
    AppendLocationDescription(c, text, n, PageFileName(c, key));
    text += BusinessesAtLocation(c, n);
    c.StageCode = "Sc";

    PageContent page = LocationPageContent(loc, key);
    page.Body = PictureWithText(c, table, text, "", true);
    if (!photographers.Empty()) page.ExtraSmallPrint = "Photographs by " + photographers.Sentence() + ".";
    return WritePageFrame(c, std::move(page));
}

}  // namespace roamlet
