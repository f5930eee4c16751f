// NameOrder, the optional pages and the page count of a run.
#include <algorithm>

#include "compiler/html_writer.h"
#include "compiler/site_rules.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

namespace {

// The numbers of the included items sorted by name without regard to case;
// equal names keep their item order.
template <typename Item, typename Included>
std::vector<int> SortedByName(const std::vector<Item>& items, Included included) {
    std::vector<std::pair<std::string, int>> keyed;
    for (size_t i = 0; i < items.size(); ++i) {
        // Numbers are 1-based positions in items, which is the form both the predicate and the
        // tour's accessors take.
        const int n = static_cast<int>(i) + 1;
        if (included(n)) keyed.emplace_back(ToLower(items[i].Name), n);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto& k : keyed) order.push_back(k.second);
    return order;
}

}  // namespace

void BuildNameOrder(Compiler& c) {
    const Tour& tour = c.tour();
    const TourSettings& settings = tour.Settings;
    int count = 0;

    auto& locations = c.NameOrder[OrderLocations];
    locations = SortedByName(tour.Locations, [&](int n) { return LocationIncluded(tour, n, false); });
    for (int n : locations) {
        const int scenes = SceneCount(tour.Location(n));
        // Each included location adds its scene count, plus one page when it has more than one
        // scene and panoramas are on. For example, 3 scenes count as 4 pages.
        count += scenes + (scenes > 1 && settings.Panoramas ? 1 : 0);
    }

    auto& infoPages = c.NameOrder[OrderInfoPages];
    infoPages = SortedByName(tour.InfoPages, [&](int n) { return InfoPageIncluded(tour, n, false); });
    count += static_cast<int>(infoPages.size());

    auto& businesses = c.NameOrder[OrderBusinesses];
    businesses = SortedByName(tour.Businesses, [&](int n) { return BusinessIncluded(tour, n, false, false); });
    c.CategoryHasBusinesses.fill(false);
    for (int n : businesses) {
        // A business adds a page of its own only when BusinessIncluded holds with the third
        // argument true. Each category in 0..6 adds one page the first time a listed business has
        // it; out-of-range categories add nothing.
        if (BusinessIncluded(tour, n, true, false)) ++count;
        const int category = tour.Business(n).BusinessType;
        if (category >= 0 && category < 7 && !c.CategoryHasBusinesses[static_cast<size_t>(category)]) {
            c.CategoryHasBusinesses[static_cast<size_t>(category)] = true;
            ++count;
        }
    }

    auto& links = c.NameOrder[OrderLinks];
    links = SortedByName(tour.Links, [&](int n) { return LinkIncluded(tour, n, false); });
    c.LinksPageExists = false;
    for (int n : links)
        if (PageListContains(tour.Link(n).Pages, "Links")) c.LinksPageExists = true;

    // Links add nothing to the page count.
    c.PageCount = count;

    // The menus of the page frame.
    std::vector<bool> allPages;
    // These three vectors run parallel: entry i describes infoPages[i]. Build reads the page lists
    // through the pointers only while it runs.
    std::vector<const Text*> pages;
    std::vector<std::string> entries;
    for (int n : infoPages) {
        const TourInfoPage& p = tour.InfoPage(n);
        allPages.push_back(p.AllPages);
        pages.push_back(&p.Pages);
        // Names are converted with no style and no page file, so they get no automatic links.
        entries.push_back(LinkTo(c, TextToHtml(c, p.Name, -1), PageFileName(c, "Info" + std::to_string(n))));
    }
    c.InfoPageMenu.Build(infoPages, allPages, pages, std::move(entries), c.LineBreak);
    allPages.clear();
    pages.clear();
    // The vectors are cleared for reuse; clearing the moved-from entries also leaves it in a
    // known, empty state.
    entries.clear();
    for (int n : links) {
        const TourLink& l = tour.Link(n);
        allPages.push_back(l.AllPages);
        pages.push_back(&l.Pages);
        entries.push_back(LinkTo(c, TextToHtml(c, l.Name, -1), LinkAddress(l), LinkWindow(l)));
    }
    c.LinkMenu.Build(links, allPages, pages, std::move(entries), c.LineBreak);
    c.Frame.Clear();
}

void PageListIndex::Build(std::vector<int> items, const std::vector<bool>& allPages,
                          const std::vector<const Text*>& pages, std::vector<std::string> entries,
                          std::string separator) {
    // Everything is cleared first, so a rebuild drops the earlier index.
    Clear();
    items_ = std::move(items);
    entries_ = std::move(entries);
    separator_ = std::move(separator);
    for (size_t i = 0; i < items_.size(); ++i) {
        const int position = static_cast<int>(i);
        // An item on all pages is kept only in allPagePositions_ and is never indexed by page
        // name.
        if (allPages[i]) {
            allPagePositions_.push_back(position);
            continue;
        }
        // The page list is CRLF-separated and keyed in lower case. An empty list, or one ending in
        // CRLF, also adds an empty-name key.
        const std::string_view list = *pages[i];
        size_t from = 0;
        while (from <= list.size()) {
            size_t end = list.find("\r\n", from);
            if (end == std::string_view::npos) end = list.size();
            auto& positions = byPageName_[ToLower(list.substr(from, end - from))];
            // A page named twice for one item is stored once. Positions are appended in rising
            // order, so each list stays sorted.
            if (positions.empty() || positions.back() != position) positions.push_back(position);
            from = end + 2;
        }
    }
    for (int p : allPagePositions_) {
        if (!allPagesMenu_.empty()) allPagesMenu_ += separator_;
        allPagesMenu_ += entries_[static_cast<size_t>(p)];
    }
}

std::vector<int> PageListIndex::PositionsFor(const std::string& pageName) const {
    auto it = byPageName_.find(ToLower(pageName));
    // A page that no item names gets only the all-pages items.
    if (it == byPageName_.end()) return allPagePositions_;
    std::vector<int> merged;
    merged.reserve(allPagePositions_.size() + it->second.size());
    // Both lists are ascending and share no position, so the merge yields menu order.
    std::merge(allPagePositions_.begin(), allPagePositions_.end(), it->second.begin(), it->second.end(),
               std::back_inserter(merged));
    return merged;
}

std::vector<int> PageListIndex::ItemsFor(const std::string& pageName) const {
    std::vector<int> result;
    for (int p : PositionsFor(pageName)) result.push_back(items_[static_cast<size_t>(p)]);
    return result;
}

bool PageListIndex::OnlyAllPages(const std::string& pageName) const {
    return byPageName_.empty() || byPageName_.find(ToLower(pageName)) == byPageName_.end();
}

std::string PageListIndex::MenuFor(const std::string& pageName) const {
    // When no item names this page, the prebuilt all-pages menu is returned as it is.
    if (OnlyAllPages(pageName)) return allPagesMenu_;
    std::string menu;
    for (int p : PositionsFor(pageName)) {
        if (!menu.empty()) menu += separator_;
        menu += entries_[static_cast<size_t>(p)];
    }
    return menu;
}

void PageListIndex::Clear() {
    items_.clear();
    entries_.clear();
    allPagePositions_.clear();
    allPagesMenu_.clear();
    byPageName_.clear();
}

}  // namespace roamlet
