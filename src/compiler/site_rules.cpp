/*
 * Decides which tour items a compile includes and turns page keys into file names. The per-kind
 * Included functions test an item's own fields. IsIncluded routes a TourNode to them or to flags
 * the Compiler already holds, so those flags must be set before it is asked. The Writes functions
 * pass ignoreHidden true, so a hidden item still gets its page, while callers that pass false
 * leave it out of menus and lists.
 */
#include "app/document/item_commands.h"
#include "compiler/site_rules.h"

#include <algorithm>
#include <cctype>

#include "model/tour_node.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

namespace {

// With ignoreHidden set, the keywords are never read, so nothing counts as hidden.
bool Hidden(const Text& keywords, bool ignoreHidden) { return !ignoreHidden && IsHiddenKeywords(keywords); }

// Item numbers are 1-based: for a count of 3, only 1, 2 and 3 pass.
bool InRange(int n, size_t count) { return n >= 1 && static_cast<size_t>(n) <= count; }

// Features alone are indexed from 0. Strict mode excludes every feature; otherwise a feature needs
// code and either all pages or a page list.
bool FeatureIncluded(const Tour& tour, int n, bool strict) {
    if (strict || n < 0 || n >= static_cast<int>(tour.Settings.Features.size())) return false;
    const ExtraFeature& f = tour.Settings.Features[static_cast<size_t>(n)];
    return !f.FeatureCode.empty() && (f.FeatureAllPages || !f.FeaturePages.empty());
}

}  // namespace

bool IsHiddenKeywords(std::string_view keywords) { return EqualsNoCase(keywords, "//hide//"); }

bool LocationIncluded(const Tour& tour, int n, bool ignoreHidden) {
    if (!InRange(n, tour.Locations.size())) return false;
    const TourLocation& l = tour.Location(n);
    return !l.Name.empty() && SceneCount(l) > 0 && !Hidden(l.Keywords, ignoreHidden);
}

bool InfoPageIncluded(const Tour& tour, int n, bool ignoreHidden) {
    if (!InRange(n, tour.InfoPages.size())) return false;
    const TourInfoPage& p = tour.InfoPage(n);
    return !p.Name.empty() && (!p.Info.empty() || !p.Illustration.empty()) && (p.AllPages || !p.Pages.empty()) &&
           !Hidden(p.Keywords, ignoreHidden);
}

// Name and visibility come first. An address, a logo, or a picture with a description always
// suffices. A business with only a telephone number passes with strict false and fails with strict
// true.
bool BusinessIncluded(const Tour& tour, int n, bool strict, bool ignoreHidden) {
    if (!InRange(n, tour.Businesses.size())) return false;
    const TourBusiness& b = tour.Business(n);
    if (b.Name.empty() || Hidden(b.Keywords, ignoreHidden)) return false;
    if (!b.Address.empty() || !b.Logo.empty() || (!b.Illustration.empty() && !b.Description.empty())) return true;
    return !strict && (!b.Email.empty() || !b.HomePage.empty() || !b.Fax.empty() || !b.Telephone.empty() ||
                       !b.ShortInfo.empty());
}

bool LinkIncluded(const Tour& tour, int n, bool ignoreHidden) {
    (void)ignoreHidden;   // links have no keywords
    if (!InRange(n, tour.Links.size())) return false;
    const TourLink& l = tour.Link(n);
    return !l.Name.empty() && !l.Target.empty() && (l.AllPages || !l.Pages.empty());
}

bool WritesLocationPages(const Compiler& c, int location) { return LocationIncluded(c.tour(), location, true); }

bool WritesInfoPage(const Compiler& c, int infoPage) { return InfoPageIncluded(c.tour(), infoPage, true); }

// Categories run from 0 to 6; any other value gives false.
bool WritesBusinessList(const Compiler& c, int category) {
    return category >= 0 && category < 7 && c.CategoryHasBusinesses[static_cast<size_t>(category)];
}

bool WritesBusinessPage(const Compiler& c, int business) { return BusinessIncluded(c.tour(), business, true, true); }

bool IsIncluded(const Compiler& c, const TourNode& node, bool strict, bool ignoreHidden) {
    const Tour& tour = c.tour();
    const int n = node.Number;
    switch (node.Kind) {
    case NodeKind::Location: return LocationIncluded(tour, n, ignoreHidden);
    case NodeKind::InfoPage: return InfoPageIncluded(tour, n, ignoreHidden);
    case NodeKind::Business: return BusinessIncluded(tour, n, strict, ignoreHidden);
    // In strict mode a link counts exactly when the links page exists.
    case NodeKind::Link: return strict ? c.LinksPageExists : LinkIncluded(tour, n, ignoreHidden);
    case NodeKind::Links: return c.LinksPageExists;
    // A scene needs an in-range location, a facing from 0 to 7 and a photo; whether the location
    // itself is included is not tested.
    case NodeKind::Scene: {
        const int facing = node.Part;
        return InRange(n, tour.Locations.size()) && facing >= 0 && facing < 8 &&
               !tour.Location(n).Scenes[static_cast<size_t>(facing)].ScenePhoto.empty();
    }
    case NodeKind::Feature: return FeatureIncluded(tour, n, strict);
    case NodeKind::BusinessCategory: return WritesBusinessList(c, n);
    // Parts up to 2 always count; part 3 needs a local page.
    case NodeKind::DetailsPart: return node.Part <= 2 || (node.Part == 3 && c.LocalPageExists);
    case NodeKind::Map:
    case NodeKind::Level:
    case NodeKind::Tour: return true;
    case NodeKind::SiteMap: return c.SiteMapExists;
    default: return false;   // no page of its own
    }
}

bool PageListContains(std::string_view pages, std::string_view pageName) {
    return ListHasEntry(pages, "\r\n", pageName);
}

// Preview keeps the name as given; otherwise case 0 gives upper case, 2 gives lower case, and any
// other value leaves the name unchanged.
std::string CaseFileName(const Compiler& c, std::string_view name) {
    if (c.PreviewMode) return std::string(name);
    switch (c.FileNameCase()) {
    case 0: return ToUpper(name);
    case 2: return ToLower(name);
    default: return std::string(name);
    }
}

std::string FacingCode(int facing) { return FacingShortName(facing); }

std::string LocationKey(int location, int facing) {
    std::string key = "Location" + std::to_string(location);
    if (facing >= 0) key += FacingCode(facing);
    return key;
}

std::string PageFileName(const Compiler& c, std::string_view key) {
    const CompileOptions& o = c.options();
    std::string name;
    if (key == "Index") {
        // A CD version keeps "Index" itself rather than the configured home page file.
        name = c.CdVersion() ? std::string(key) : o.HomePageFile;
    } else if (key == "Intro") {
        name = o.IntroPageFile;
    } else {
        name = std::string(key);
        constexpr std::string_view kLocation = "Location";
        // Only a key of "Location" followed by digits, ending in a digit, is parsed. A non-digit,
        // or a running value already above MaxLocations, resets the number to 0, so no facing is
        // added. With panoramas off, "Location3" becomes "Location3", then the main scene's facing
        // code, then the extension.
        if (key.size() > kLocation.size() && key.substr(0, kLocation.size()) == kLocation &&
            std::isdigit(static_cast<unsigned char>(key.back()))) {
            int n = 0;
            for (char ch : key.substr(kLocation.size())) {
                if (!std::isdigit(static_cast<unsigned char>(ch)) || n > MaxLocations) {
                    n = 0;
                    break;
                }
                n = n * 10 + (ch - '0');
            }
            if (n >= 1 && n <= c.tour().LocationCount()) {
                const TourLocation& l = c.tour().Location(n);
                if (!(c.settings().Panoramas && SceneCount(l) > 1)) name += FacingCode(l.MainScene);
            }
        }
    }
    name += o.PageExtension;
    return CaseFileName(c, name);
}

// Link type 2 is e-mail; other types use the target unchanged.
std::string LinkAddress(const TourLink& link) { return (link.LinkType == 2 ? "mailto:" : "") + link.Target; }

std::string LinkWindow(const TourLink& link) {
    // Only a link to another web site opens in a window of its choosing.
    if (link.LinkType != 1) return "";
    return link.NewWindow ? "_blank" : "_top";
}

const std::vector<int>& NameOrder(const Compiler& c, NameOrderKind kind) {
    return c.NameOrder[static_cast<size_t>(kind)];
}

}  // namespace roamlet
