/*
 * Records what an edit did to a tour and replays it in both directions. A TourSnapshot copies the
 * parts an EditScope names before the edit. MakeChange then diffs each collection against the tour
 * after the edit, using the ItemMoves origins to pair old and new items. The result keeps patches
 * for items changed in place, an Origin map when positions shifted, and the removed items. Redo
 * and Undo pass each collection through Forwards or Backwards, which renumber the vector and swap
 * patches, swap the settings, and use the Done flag to make a repeated call do nothing.
 */
#include "model/tour_change.h"

#include <algorithm>
#include <numeric>

namespace roamlet {

// ---- EditScope

EditScope EditScope::Everything() {
    // Only the flags are set and items_ stays empty, because a whole collection already covers
    // every item in SnapshotPart and PartOutsideScope.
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
    // A number already listed is stored once, so repeated calls and Add keep each list free of
    // duplicates; numbers are not range-checked here, and SnapshotPart drops those outside the
    // collection.
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
    return *this;
}

EditScope& EditScope::AddCollection(Collection collection) {
    whole_[Index(collection)] = true;
    return *this;
}

EditScope& EditScope::Add(const EditScope& other) {
    // The union of both scopes: flags are ORed and item numbers merged through AddItem, so no
    // number appears twice.
    settings_ = settings_ || other.settings_;
    for (size_t c = 0; c < static_cast<size_t>(CollectionCount); ++c) {
        whole_[c] = whole_[c] || other.whole_[c];
        for (int number : other.items_[c]) AddItem(static_cast<Collection>(c), number);
    }
    return *this;
}

bool EditScope::InPlace() const {
    // A scope with only settings or single items is in place; Everything() never is.
    return std::none_of(whole_.begin(), whole_.end(), [](bool whole) { return whole; });
}

// ---- ItemMoves

void ItemMoves::Inserted(Collection collection, int number, int oldCount) {
    // New position n takes old number n before the insertion point, 0 at it and n-1 after it;
    // oldCount 3 and number 2 give [1, 0, 2, 3].
    std::vector<int> origin;
    origin.reserve(static_cast<size_t>(oldCount) + 1);
    for (int n = 1; n <= oldCount + 1; ++n) origin.push_back(n < number ? n : n == number ? 0 : n - 1);
    Set(collection, std::move(origin));
}

void ItemMoves::Removed(Collection collection, const std::vector<int>& numbers, int oldCount) {
    // Keeps the surviving old numbers in their order; oldCount 5 with numbers {4, 2} gives [1, 3,
    // 5], and a number listed twice changes nothing.
    std::vector<int> origin;
    origin.reserve(static_cast<size_t>(oldCount));
    for (int n = 1; n <= oldCount; ++n)
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) origin.push_back(n);
    Set(collection, std::move(origin));
}

void ItemMoves::Moved(Collection collection, int from, int to, int count) {
    // Starts from the identity 1..count and rotates the span between from and to by one, so the
    // item at from lands at to; count 5, from 2, to 4 gives [1, 3, 4, 2, 5], and from 4, to 2
    // gives [1, 4, 2, 3, 5]. Equal positions keep the identity; both must lie in 1..count.
    std::vector<int> origin(static_cast<size_t>(count));
    std::iota(origin.begin(), origin.end(), 1);
    auto at = [&](int n) { return origin.begin() + (n - 1); };
    if (from < to) std::rotate(at(from), at(from) + 1, at(to) + 1);
    else if (to < from) std::rotate(at(to), at(from), at(from) + 1);
    Set(collection, std::move(origin));
}

void ItemMoves::Set(Collection collection, std::vector<int> origin) {
    // Replaces any origin given before for the collection, so the last call wins.
    origin_[EditScope::Index(collection)] = std::move(origin);
}

// ---- making a change

namespace {

template <class Item, class Part>
void SnapshotPart(Part& part, const std::vector<Item>& items, const EditScope& scope, Collection c) {
    // A whole collection is copied entirely; otherwise only the listed items, each with its
    // 0-based position, and numbers outside 1..size are dropped.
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
    // The patch is built from the new item and the old one and is kept, under the new position,
    // only when non-empty.
    auto patch = [&](int position, const Item& old) {
        ItemPatch p = DiffItem(after[static_cast<size_t>(position)], old);
        if (!p.Empty()) change.Patches.emplace_back(position, std::move(p));
    };
    // An in-place part assumes the edit kept the count, so OldCount is set to NewCount and only
    // the snapshotted positions still in range are diffed.
    if (!part.Whole) {
        change.OldCount = newCount;
        for (const auto& [position, old] : part.Single)
            if (position < newCount) patch(position, old);
        return change;
    }
    const std::vector<Item>& before = part.Items;
    const int oldCount = static_cast<int>(before.size());
    change.OldCount = oldCount;
    std::vector<int> origin(static_cast<size_t>(newCount));
    std::vector<bool> used(static_cast<size_t>(oldCount), false);
    bool kept = true;
    // Each new position j pairs by default with old position j (or -1 past the old end); an
    // ItemMoves origin overrides that, and an origin out of range or already paired falls back to
    // -1, an added item. Old count 3 with moved [1, 0, 2, 3] gives origin [0, -1, 1, 2].
    for (int j = 0; j < newCount; ++j) {
        int o = j < oldCount ? j : -1;
        if (moved && static_cast<size_t>(j) < moved->size()) o = (*moved)[static_cast<size_t>(j)] - 1;
        if (o >= oldCount || (o >= 0 && used[static_cast<size_t>(o)])) o = -1;
        if (o >= 0) used[static_cast<size_t>(o)] = true;
        origin[static_cast<size_t>(j)] = o;
        // kept stays true only while every pairing equals the default; then Origin stays empty,
        // which OldPosition reads as positions kept.
        kept = kept && o == (j < oldCount ? j : -1);
        if (o >= 0) patch(j, before[static_cast<size_t>(o)]);
    }
    // Old items that no new position claimed were removed; they go into Absent by old position, as
    // a done change stores them.
    for (int i = 0; i < oldCount; ++i)
        if (!used[static_cast<size_t>(i)]) change.Absent.emplace_back(i, before[static_cast<size_t>(i)]);
    if (!kept) change.Origin = std::move(origin);
    return change;
}

// Rebuilds the collection in the other numbering: the items the tour
// holds move to their places, the change's absent items come in, and the
// items that have no place in the other numbering become the absent ones.
template <class Item>
void Renumber(std::vector<Item>& items, CollectionChange<Item>& change, bool forwards) {
    // Going forwards the tour holds the old numbering and is rebuilt to NewCount items; going
    // backwards the reverse, so count is the result's size and current the size now.
    const int count = forwards ? change.NewCount : change.OldCount;
    const int current = forwards ? change.OldCount : change.NewCount;
    // For each position of the result, the position the item has now.
    std::vector<int> from(static_cast<size_t>(count), -1);
    if (forwards) {
        for (int p = 0; p < count; ++p) from[static_cast<size_t>(p)] = change.OldPosition(p);
    } else {
        // Backwards inverts the map: each new position with an old one sends its item back there,
        // and added items get no slot, so they end up absent.
        for (int j = 0; j < current; ++j)
            if (const int o = change.OldPosition(j); o >= 0) from[static_cast<size_t>(o)] = j;
    }
    // Old [A, B, C] with X inserted second has Origin [0, -1, 1, 2]; undoing [A, X, B, C] yields
    // [A, B, C] with X absent at 1, and redoing puts X back at 1.
    std::vector<Item> next(static_cast<size_t>(count));
    std::vector<bool> taken(static_cast<size_t>(current), false);
    for (int p = 0; p < count; ++p) {
        const int f = from[static_cast<size_t>(p)];
        if (f < 0) continue;
        next[static_cast<size_t>(p)] = std::move(items[static_cast<size_t>(f)]);
        taken[static_cast<size_t>(f)] = true;
    }
    // Absent positions are in the result's numbering, so they fill exactly the slots that no
    // current item was mapped to.
    for (auto& [position, item] : change.Absent) next[static_cast<size_t>(position)] = std::move(item);
    change.Absent.clear();
    for (int i = 0; i < current; ++i)
        if (!taken[static_cast<size_t>(i)]) change.Absent.emplace_back(i, std::move(items[static_cast<size_t>(i)]));
    items = std::move(next);
}

template <class Item>
void SwapPatches(std::vector<Item>& items, CollectionChange<Item>& change) {
    for (auto& [position, patch] : change.Patches) SwapPatch(items[static_cast<size_t>(position)], patch);
}

template <class Item>
void Forwards(std::vector<Item>& items, CollectionChange<Item>& change) {
    // Patches are keyed by new position, so Forwards renumbers first and Backwards swaps patches
    // while the tour still has the new numbering.
    if (change.Reordered()) Renumber(items, change, true);
    SwapPatches(items, change);
}

template <class Item>
void Backwards(std::vector<Item>& items, CollectionChange<Item>& change) {
    SwapPatches(items, change);
    if (change.Reordered()) Renumber(items, change, false);
}

template <class Item>
size_t MemoryOf(const CollectionChange<Item>& change) {
    // Vectors count by capacity, not size, plus what each patch and each absent item holds on the
    // heap.
    size_t bytes = change.Origin.capacity() * sizeof(int) + change.Patches.capacity() * sizeof(change.Patches[0]) +
                   change.Absent.capacity() * sizeof(change.Absent[0]);
    for (const auto& entry : change.Patches) bytes += entry.second.MemoryUse();
    for (const auto& entry : change.Absent) bytes += HeapBytes(entry.second);
    return bytes;
}

}  // namespace

template <class Item>
int CollectionChange<Item>::OldPosition(int newPosition) const {
    // With an Origin, newPosition must be below NewCount, as the index is not checked; without
    // one, positions below OldCount map to themselves.
    if (!Origin.empty()) return Origin[static_cast<size_t>(newPosition)];
    return newPosition < OldCount ? newPosition : -1;
}

template <class Item>
int CollectionChange<Item>::NewPosition(int oldPosition) const {
    if (Origin.empty()) return oldPosition < NewCount ? oldPosition : -1;
    // With an Origin this is a linear search, so each call costs time proportional to NewCount.
    const auto it = std::find(Origin.begin(), Origin.end(), oldPosition);
    return it == Origin.end() ? -1 : static_cast<int>(it - Origin.begin());
}

// The member functions are defined in this file, so these explicit instantiations give other files
// the five item types' versions to link against.
template struct CollectionChange<TourLevel>;
template struct CollectionChange<TourLocation>;
template struct CollectionChange<TourLink>;
template struct CollectionChange<TourInfoPage>;
template struct CollectionChange<TourBusiness>;

TourSnapshot::TourSnapshot(const Tour& tour, const EditScope& scope) {
    SnapshotPart(levels_, tour.Levels, scope, Collection::Levels);
    SnapshotPart(locations_, tour.Locations, scope, Collection::Locations);
    SnapshotPart(links_, tour.Links, scope, Collection::Links);
    SnapshotPart(infoPages_, tour.InfoPages, scope, Collection::InfoPages);
    SnapshotPart(businesses_, tour.Businesses, scope, Collection::Businesses);
    // Settings are copied only when the scope names them; otherwise the optional stays empty and
    // MakeChange ignores settings.
    if (scope.settings()) settings_ = tour.Settings;
}

// A collection with no ItemMoves origin is paired position by position, with items added or
// removed at its end only.
TourChange MakeChange(const TourSnapshot& before, const Tour& after, const ItemMoves& moves) {
    TourChange change;
    change.Levels = ComparePart(before.levels_, after.Levels, moves.origin(Collection::Levels));
    change.Locations = ComparePart(before.locations_, after.Locations, moves.origin(Collection::Locations));
    change.Links = ComparePart(before.links_, after.Links, moves.origin(Collection::Links));
    change.InfoPages = ComparePart(before.infoPages_, after.InfoPages, moves.origin(Collection::InfoPages));
    change.Businesses = ComparePart(before.businesses_, after.Businesses, moves.origin(Collection::Businesses));
    // OtherSettings holds the settings from before the edit, since a done change keeps what the
    // tour no longer holds; equal settings store nothing, so the change can stay Empty.
    if (before.settings_ && !(*before.settings_ == after.Settings))
        change.OtherSettings = std::make_unique<TourSettings>(*before.settings_);
    return change;
}

namespace {

template <class Item>
std::string PartOutsideScope(const CollectionChange<Item>& part, const EditScope& scope, Collection c,
                             const char* noun) {
    // A whole collection allows any change; otherwise a count or order change is outside, and
    // after that the first patch whose 1-based number the scope does not list is named, such as
    // "location 3".
    if (scope.whole(c)) return {};
    if (part.Reordered()) return std::string("the number or order of the ") + noun + "s";
    const std::vector<int>& allowed = scope.items(c);
    for (const auto& entry : part.Patches)
        if (std::find(allowed.begin(), allowed.end(), entry.first + 1) == allowed.end())
            return std::string(noun) + " " + std::to_string(entry.first + 1);
    return {};
}

}  // namespace

std::string ChangeOutsideScope(const TourChange& whole, const EditScope& scope) {
    // All five texts are built before the loop; the first non-empty one in this order is returned,
    // and the settings are checked last.
    for (std::string outside : {PartOutsideScope(whole.Levels, scope, Collection::Levels, "level"),
                                PartOutsideScope(whole.Locations, scope, Collection::Locations, "location"),
                                PartOutsideScope(whole.Links, scope, Collection::Links, "link"),
                                PartOutsideScope(whole.InfoPages, scope, Collection::InfoPages, "information page"),
                                PartOutsideScope(whole.Businesses, scope, Collection::Businesses, "business")})
        if (!outside.empty()) return outside;
    if (whole.OtherSettings && !scope.settings()) return "the settings";
    return {};
}

bool TourChange::Empty() const {
    // Done plays no part: a change is empty with no patches, no count or order change and no
    // stored settings.
    return Levels.Empty() && Locations.Empty() && Links.Empty() && InfoPages.Empty() && Businesses.Empty() &&
           !OtherSettings;
}

size_t TourChange::MemoryUse() const {
    size_t bytes = sizeof(TourChange) + MemoryOf(Levels) + MemoryOf(Locations) + MemoryOf(Links) +
                   MemoryOf(InfoPages) + MemoryOf(Businesses);
    if (OtherSettings) bytes += sizeof(TourSettings) + HeapBytes(*OtherSettings);
    return bytes;
}

size_t TourMemoryUse(const Tour& tour) {
    size_t bytes = sizeof(Tour) + HeapBytes(tour.Settings);
    // Each vector counts by capacity times element size, plus what each item holds on the heap.
    auto add = [&](const auto& items) {
        bytes += items.capacity() * sizeof(items[0]);
        for (const auto& item : items) bytes += HeapBytes(item);
    };
    add(tour.Levels);
    add(tour.Locations);
    add(tour.Links);
    add(tour.InfoPages);
    add(tour.Businesses);
    return bytes;
}

namespace {

// Applies `apply` to each collection of the tour with its change.
template <class Apply>
void EachCollection(Tour& tour, TourChange& change, Apply apply) {
    apply(tour.Levels, change.Levels);
    apply(tour.Locations, change.Locations);
    apply(tour.Links, change.Links);
    apply(tour.InfoPages, change.InfoPages);
    apply(tour.Businesses, change.Businesses);
}

}  // namespace

void Redo(Tour& tour, TourChange& change) {
    // A change already done is left alone, so a second Redo cannot apply it twice.
    if (change.Done) return;
    EachCollection(tour, change, [](auto& items, auto& part) { Forwards(items, part); });
    // The swap exchanges the tour's settings with the stored ones, so the same line serves Undo.
    if (change.OtherSettings) std::swap(tour.Settings, *change.OtherSettings);
    change.Done = true;
}

void Undo(Tour& tour, TourChange& change) {
    // Only a done change is undone; a second Undo does nothing.
    if (!change.Done) return;
    EachCollection(tour, change, [](auto& items, auto& part) { Backwards(items, part); });
    if (change.OtherSettings) std::swap(tour.Settings, *change.OtherSettings);
    change.Done = false;
}

}  // namespace roamlet
