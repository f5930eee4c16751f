#include "model/tour_change.h"

#include <algorithm>
#include <numeric>

namespace roamlet {

// ---- EditScope

EditScope EditScope::Everything() {
    EditScope scope;
    scope.settings_ = true;
    scope.whole_.fill(true);
    return scope;
}

EditScope EditScope::Settings() { return EditScope().AddSettings(); }

EditScope EditScope::Item(Collection collection, int number) { return EditScope().AddItem(collection, number); }

EditScope& EditScope::AddSettings() {
    settings_ = true;
    return *this;
}

EditScope& EditScope::AddItem(Collection collection, int number) {
    std::vector<int>& numbers = items_[Index(collection)];
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
    return *this;
}

EditScope& EditScope::AddCollection(Collection collection) {
    whole_[Index(collection)] = true;
    return *this;
}

// ---- ItemMoves

void ItemMoves::Inserted(Collection collection, int number, int oldCount) {
    std::vector<int> origin;
    origin.reserve(static_cast<size_t>(oldCount) + 1);
    for (int n = 1; n <= oldCount + 1; ++n) origin.push_back(n < number ? n : n == number ? 0 : n - 1);
    Set(collection, std::move(origin));
}

void ItemMoves::Removed(Collection collection, const std::vector<int>& numbers, int oldCount) {
    std::vector<int> origin;
    origin.reserve(static_cast<size_t>(oldCount));
    for (int n = 1; n <= oldCount; ++n)
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) origin.push_back(n);
    Set(collection, std::move(origin));
}

void ItemMoves::Moved(Collection collection, int from, int to, int count) {
    std::vector<int> origin(static_cast<size_t>(count));
    std::iota(origin.begin(), origin.end(), 1);
    auto at = [&](int n) { return origin.begin() + (n - 1); };
    if (from < to) std::rotate(at(from), at(from) + 1, at(to) + 1);
    else if (to < from) std::rotate(at(to), at(from), at(from) + 1);
    Set(collection, std::move(origin));
}

void ItemMoves::Set(Collection collection, std::vector<int> origin) {
    origin_[EditScope::Index(collection)] = std::move(origin);
}

// ---- making a change

namespace {

template <class Item, class Part>
void SnapshotPart(Part& part, const std::vector<Item>& items, const EditScope& scope, Collection c) {
    part.Whole = scope.whole(c);
    if (part.Whole) {
        part.Items = items;
        return;
    }
    for (int number : scope.items(c))
        if (number >= 1 && number <= static_cast<int>(items.size()))
            part.Single.emplace_back(number - 1, items[static_cast<size_t>(number - 1)]);
}

template <class Item, class Part>
CollectionChange<Item> ComparePart(const Part& part, const std::vector<Item>& after,
                                   const std::optional<std::vector<int>>& moved) {
    CollectionChange<Item> change;
    const int newCount = static_cast<int>(after.size());
    change.NewCount = newCount;
    if (!part.Whole) {
        change.OldCount = newCount;
        for (const auto& [position, old] : part.Single) {
            if (position < newCount && after[static_cast<size_t>(position)] != old) {
                change.Before.emplace_back(position, old);
                change.After.emplace_back(position, after[static_cast<size_t>(position)]);
            }
        }
        return change;
    }
    const std::vector<Item>& before = part.Items;
    const int oldCount = static_cast<int>(before.size());
    change.OldCount = oldCount;
    // Where each new item came from (0-based, -1 for a new one).
    std::vector<int> origin(static_cast<size_t>(newCount));
    bool kept = true;
    for (int j = 0; j < newCount; ++j) {
        int o = j < oldCount ? j : -1;
        if (moved && static_cast<size_t>(j) < moved->size()) o = (*moved)[static_cast<size_t>(j)] - 1;
        if (o >= oldCount) o = -1;
        origin[static_cast<size_t>(j)] = o;
        kept = kept && o == (j < oldCount ? j : -1);
    }
    std::vector<bool> used(static_cast<size_t>(oldCount), false);
    for (int j = 0; j < newCount; ++j) {
        const int o = origin[static_cast<size_t>(j)];
        const Item& now = after[static_cast<size_t>(j)];
        if (o >= 0 && !used[static_cast<size_t>(o)]) {
            used[static_cast<size_t>(o)] = true;
            if (before[static_cast<size_t>(o)] == now) continue;
            change.Before.emplace_back(o, before[static_cast<size_t>(o)]);
        } else {
            origin[static_cast<size_t>(j)] = -1;
            kept = kept && j >= oldCount;
        }
        change.After.emplace_back(j, now);
    }
    for (int i = 0; i < oldCount; ++i)
        if (!used[static_cast<size_t>(i)]) change.Before.emplace_back(i, before[static_cast<size_t>(i)]);
    std::sort(change.Before.begin(), change.Before.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!kept) change.Origin = std::move(origin);
    return change;
}

template <class Item>
void Forwards(std::vector<Item>& items, const CollectionChange<Item>& change) {
    if (change.Reordered()) {
        std::vector<Item> next(static_cast<size_t>(change.NewCount));
        for (int j = 0; j < change.NewCount; ++j) {
            const int o = change.Origin.empty() ? (j < change.OldCount ? j : -1) : change.Origin[static_cast<size_t>(j)];
            if (o >= 0) next[static_cast<size_t>(j)] = std::move(items[static_cast<size_t>(o)]);
        }
        items = std::move(next);
    }
    for (const auto& [position, value] : change.After) items[static_cast<size_t>(position)] = value;
}

size_t Heap(const Text& text) { return text.capacity() > 15 ? text.capacity() + 1 : 0; }

template <class... Texts>
size_t HeapOf(const Texts&... texts) {
    return (Heap(texts) + ...);
}

size_t Heap(const TourLevel& l) { return HeapOf(l.Name, l.Map); }
size_t Heap(const TourScene& s) {
    size_t bytes = HeapOf(s.ScenePhoto, s.ScenePhotoAuthor, s.ScenePhotoHomePage, s.SceneInfo, s.SceneFacing);
    for (const Text& name : s.SceneConnectionName) bytes += Heap(name);
    return bytes;
}
size_t Heap(const TourLocation& l) {
    size_t bytes = HeapOf(l.Name, l.Description, l.Keywords, l.SoundName);
    for (const TourScene& scene : l.Scenes) bytes += Heap(scene);
    return bytes;
}
size_t Heap(const TourLink& l) { return HeapOf(l.Name, l.Target, l.Pages); }
size_t Heap(const TourInfoPage& p) {
    return HeapOf(p.Name, p.Keywords, p.Info, p.Illustration, p.IllustrationCaption, p.IllustrationAuthor,
                  p.IllustrationHomePage, p.SoundName, p.Pages);
}
size_t Heap(const TourBusiness& b) {
    return HeapOf(b.Name, b.Logo, b.Keywords, b.ShortInfo, b.Description, b.Illustration, b.IllustrationCaption,
                  b.IllustrationAuthor, b.IllustrationHomePage, b.Address, b.Telephone, b.Fax, b.Email, b.HomePage);
}

template <class Item>
size_t MemoryOf(const CollectionChange<Item>& change) {
    size_t bytes = change.Origin.capacity() * sizeof(int);
    for (const auto* list : {&change.Before, &change.After}) {
        bytes += list->capacity() * sizeof(std::pair<int, Item>);
        for (const auto& entry : *list) bytes += Heap(entry.second);
    }
    return bytes;
}

size_t MemoryOf(const std::optional<TourSettings>& settings) {
    // Settings change seldom; their texts are counted as their size.
    return settings ? sizeof(TourSettings) : 0;
}

}  // namespace

TourSnapshot::TourSnapshot(const Tour& tour, const EditScope& scope) {
    SnapshotPart(levels_, tour.Levels, scope, Collection::Levels);
    SnapshotPart(locations_, tour.Locations, scope, Collection::Locations);
    SnapshotPart(links_, tour.Links, scope, Collection::Links);
    SnapshotPart(infoPages_, tour.InfoPages, scope, Collection::InfoPages);
    SnapshotPart(businesses_, tour.Businesses, scope, Collection::Businesses);
    if (scope.settings()) settings_ = tour.Settings;
}

TourChange MakeChange(const TourSnapshot& before, const Tour& after, const ItemMoves& moves) {
    TourChange change;
    change.Levels = ComparePart(before.levels_, after.Levels, moves.origin(Collection::Levels));
    change.Locations = ComparePart(before.locations_, after.Locations, moves.origin(Collection::Locations));
    change.Links = ComparePart(before.links_, after.Links, moves.origin(Collection::Links));
    change.InfoPages = ComparePart(before.infoPages_, after.InfoPages, moves.origin(Collection::InfoPages));
    change.Businesses = ComparePart(before.businesses_, after.Businesses, moves.origin(Collection::Businesses));
    if (before.settings_ && !(*before.settings_ == after.Settings)) {
        change.SettingsBefore = before.settings_;
        change.SettingsAfter = after.Settings;
    }
    return change;
}

bool TourChange::Empty() const {
    return Levels.Empty() && Locations.Empty() && Links.Empty() && InfoPages.Empty() && Businesses.Empty() &&
           !SettingsAfter;
}

size_t TourChange::MemoryUse() const {
    return sizeof(TourChange) + MemoryOf(Levels) + MemoryOf(Locations) + MemoryOf(Links) + MemoryOf(InfoPages) +
           MemoryOf(Businesses) + MemoryOf(SettingsBefore) + MemoryOf(SettingsAfter);
}

void Redo(Tour& tour, const TourChange& change) {
    Forwards(tour.Levels, change.Levels);
    Forwards(tour.Locations, change.Locations);
    Forwards(tour.Links, change.Links);
    Forwards(tour.InfoPages, change.InfoPages);
    Forwards(tour.Businesses, change.Businesses);
    if (change.SettingsAfter) tour.Settings = *change.SettingsAfter;
}

void Undo(Tour& tour, const TourChange& change) {
    // Backwards without copying the change: the old items into their old
    // places, the rest moved back by the inverse of the origin.
    auto back = [](auto& items, const auto& part) {
        if (part.Reordered()) {
            using Item = typename std::decay_t<decltype(items)>::value_type;
            std::vector<Item> previous(static_cast<size_t>(part.OldCount));
            for (int j = 0; j < part.NewCount; ++j) {
                const int o = part.Origin.empty() ? (j < part.OldCount ? j : -1) : part.Origin[static_cast<size_t>(j)];
                if (o >= 0) previous[static_cast<size_t>(o)] = std::move(items[static_cast<size_t>(j)]);
            }
            items = std::move(previous);
        }
        for (const auto& [position, value] : part.Before) items[static_cast<size_t>(position)] = value;
    };
    back(tour.Levels, change.Levels);
    back(tour.Locations, change.Locations);
    back(tour.Links, change.Links);
    back(tour.InfoPages, change.InfoPages);
    back(tour.Businesses, change.Businesses);
    if (change.SettingsBefore) tour.Settings = *change.SettingsBefore;
}

}  // namespace roamlet
