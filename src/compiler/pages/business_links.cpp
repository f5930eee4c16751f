// Where links to businesses go, the business categories,
// and the contact rows built from businesses.
#include <array>

#include "compiler/compiler.h"
#include "compiler/html_writer.h"
#include "compiler/pages/page_parts.h"
#include "compiler/site_rules.h"

namespace roamlet {

namespace {

// Each category has the page's title, the phrase used in "List of ..." descriptions, and the
// keywords added to the page's own.
struct Category {
    const char* PageName;
    const char* Phrase;
    const char* Keywords;
};

// The entries are found by a business's BusinessType number, 0 through 6, so their order must
// match those numbers.
constexpr std::array<Category, 7> Categories{{
    {"Places to stay", "accommodation", "accommodation,hotel,guesthouse,bed,breakfast,hostel,camp,caravan"},
    {"Places to eat", "places to eat and drink",
     "food,drink,eat,restaurant,cafe,bar,pub,meal,breakfast,lunch,dinner,snack"},
    {"Things to do", "activities and sightseeing opportunities", "activity,sightseeing,attraction,tour"},
    {"Shopping", "shops", "shop,shopping,mall,market,store"},
    {"Entertainment", "entertainment venues", "entertainment,music,theater,theatre,cinema,performance,club,dance"},
    {"Getting around", "transport services", "transport,travel,car,bus,train,coach,ferry,boat"},
    {"Local services", "services", "service"},
}};

// Any number outside 0 through 6 gives null. The three accessors below then return an empty
// string, so -1 or 7 yields "".
const Category* CategoryOf(int category) {
    return category >= 0 && category < 7 ? &Categories[static_cast<size_t>(category)] : nullptr;
}

}  // namespace

std::string CategoryPageName(int category) {
    const Category* cat = CategoryOf(category);
    return cat ? cat->PageName : "";
}
std::string CategoryPhrase(int category) {
    const Category* cat = CategoryOf(category);
    return cat ? cat->Phrase : "";
}
std::string CategoryKeywords(int category) {
    const Category* cat = CategoryOf(category);
    return cat ? cat->Keywords : "";
}

// Targets are tried in order. The business's own page comes first, when it is written and its
// keywords are not hidden. Next is its home page, opened in "_top". Last is its category list,
// unless noListFallback is set. If none applies, an empty address is returned.
WebAddress BusinessLink(Compiler& c, int business, bool noListFallback) {
    c.StageCode = "BLnk";
    const TourBusiness& b = c.tour().Business(business);
    if (WritesBusinessPage(c, business) && !IsHiddenKeywords(b.Keywords))
        return {PageFileOf(c, "Business", business), ""};
    if (!b.HomePage.empty()) return {b.HomePage, "_top"};
    if (!noListFallback && WritesBusinessList(c, b.BusinessType)) return {PageFileOf(c, "BList", b.BusinessType), ""};
    return {};
}

// An empty value produces no row at all, so optional fields can be added without checks. The label
// is set right-aligned with a colon, and the value goes left in a link opened in "_blank".
std::string ContactRow(Compiler& c, std::string_view label, std::string_view value, std::string_view link) {
    if (value.empty()) return {};
    c.StageCode = "WCI";
    std::string cells = TableCell(c, WrapInStyle(c, std::string(label) + ":", 3), "Right");
    cells += TableCell(c, LinkTo(c, TextToHtml(c, value, -1), link, "_blank"), "Left");
    return TableRow(c, cells, "Top");
}

}  // namespace roamlet
