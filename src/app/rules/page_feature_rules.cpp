/*
 * Does the page-features work that needs no window. AskFixedBanner runs two AskAddress loops, for
 * the picture address and then the link address, and then a yes/no question, and builds the HTML
 * with FixedBannerCode. The FixedBannerAnswers it is given keep each address last typed, so asking
 * again offers it. CheckFeatureDistribution tests a feature's two low distribution bits.
 * ApplyPageFeatures writes all five features in one document edit scoped to the settings.
 */
#include "app/rules/page_feature_rules.h"

#include "app/platform/messages.h"
#include "app/queries/references.h"
#include "app/document/session.h"
#include "model/values.h"

namespace roamlet {

namespace {

constexpr const char* kBannerTitle = "Fixed Image Banner";

// Asks for an address until the check takes it; nullopt when the answer is
// empty or cancelled.
std::optional<std::string> AskAddress(Messenger& ui, const std::string& prompt, std::string& previous, int kind,
                                      const FileRules& rules) {
    // The loop ends only on a cancel, an empty answer or an accepted address. A refused address is
    // kept in `previous` and offered in the next box.
    for (;;) {
        const std::optional<std::string> answer = ui.host().InputBox(prompt, kBannerTitle, previous);
        if (!answer) return std::nullopt;
        std::string address = Trim(*answer);
        if (address.empty()) return std::nullopt;
        // CheckReference gets a link type to work with; whatever it sets is not used here.
        int linkType = LinkWebSite;
        const bool usable = CheckReference(ui, address, RefWarnAndAsk, kind, linkType, rules);
        previous = address;
        if (usable) return address;
    }
}

}  // namespace

bool CheckFeatureDistribution(Messenger& ui, int distribution) {
    // Either bit is enough: 2 passes, but 4 alone or 0 is refused.
    if (distribution & 3) return true;
    ui.ShowMessage("This feature must be included on either the web version of the tour, or the CD-ROM version, or "
                   "both.",
                   MbExclamation, {}, false, 0, AnswerOk);
    return false;
}

std::string FixedBannerCode(std::string_view image, std::string_view link, bool newWindow) {
    // `_blank` opens a new window; `_top` replaces the whole current window, frames included.
    return "<A HREF=\"" + std::string(link) + "\" TARGET=\"" + (newWindow ? "_blank" : "_top") + "\"><IMG SRC=\"" +
           std::string(image) + "\" BORDER=0 ALT=\"Advertisement\"></A>";
}

std::optional<std::string> AskFixedBanner(Messenger& ui, FixedBannerAnswers& answers) {
    const std::optional<std::string> image =
        AskAddress(ui,
                   "Enter the web address of the image that you want to use as a banner.\r\n"
                   "(For example, http://www.example.com/images/banner.gif)",
                   answers.Image, RefWebPicture, BannerPictureRules);
    // A cancel or empty picture address stops before the link is asked for.
    if (!image) return std::nullopt;
    const std::optional<std::string> link =
        AskAddress(ui,
                   "Enter the web address that you want the banner to link to.\r\n"
                   "(For example, http://www.example.com/)",
                   answers.Link, RefWeb, {});
    if (!link) return std::nullopt;
    const bool newWindow =
        ui.ShowMessage("Do you want a separate window to be opened when the user clicks on the banner?",
                       MbYesNo | MbQuestion, kBannerTitle) == AnswerYes;
    return FixedBannerCode(*image, *link, newWindow);
}

bool ApplyPageFeatures(Session& session, const std::array<ExtraFeature, 5>& features) {
    // The features live in the tour's settings, hence the settings scope.
    return session.document.Edit("Banners and counters", EditScope::Settings(),
                                 [&](Tour& tour, ItemMoves&) { tour.Settings.Features = features; });
}

}  // namespace roamlet
