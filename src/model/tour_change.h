// What one edit did to a tour, kept small enough for a long edit history:
// the old and new values of the items that changed and, for a collection
// whose items were inserted, removed or moved, where each item came from.
// A change turns the tour before the edit into the tour after it (Redo) and
// back (Undo), in time proportional to what it holds.
//
// A change is made in three steps: a TourSnapshot of the parts an edit may
// touch (its EditScope), the edit itself, which states how it moved items
// (ItemMoves), then MakeChange, which compares the parts with the snapshot.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/item_keys.h"
#include "model/item_patch.h"
#include "model/tour.h"

namespace roamlet {

// What an edit may change. An edit that changes anything outside its scope
// is a programming error: the history would not undo that part.
class EditScope {
public:
    static EditScope Everything();
    static EditScope Settings();
    // Item `number` (1-based) of the collection, changed in place.
    static EditScope Item(Collection collection, int number);

    EditScope& AddSettings();
    EditScope& AddItem(Collection collection, int number);
    // Every item of the collection, which may also gain, lose or reorder items.
    EditScope& AddCollection(Collection collection);
    // Everything `other` may change, too.
    EditScope& Add(const EditScope& other);

    // Whether the edit changes items in place only: no whole collection.
    bool InPlace() const;

    bool settings() const { return settings_; }
    bool whole(Collection c) const { return whole_[Index(c)]; }
    const std::vector<int>& items(Collection c) const { return items_[Index(c)]; }

    static size_t Index(Collection c) { return static_cast<size_t>(c); }

private:
    bool settings_ = false;
    std::array<bool, CollectionCount> whole_{};
    std::array<std::vector<int>, CollectionCount> items_{};
};

// How an edit moved the items of its whole collections: for each position
// after the edit, the 1-based number the item had before (0 for an item
// the edit added). A collection the edit does not mention kept its
// positions, with items added or removed at its end only.
class ItemMoves {
public:
    void Inserted(Collection collection, int number, int oldCount);
    // `numbers` in any order.
    void Removed(Collection collection, const std::vector<int>& numbers, int oldCount);
    void Moved(Collection collection, int from, int to, int count);
    void Set(Collection collection, std::vector<int> origin);

    const std::optional<std::vector<int>>& origin(Collection c) const { return origin_[EditScope::Index(c)]; }

private:
    std::array<std::optional<std::vector<int>>, CollectionCount> origin_{};
};

// The change of one collection. A change is either done (the tour holds the
// items as after the edit) or undone; what it stores is what the tour does
// not hold at the moment, and Undo and Redo exchange the two.
template <class Item>
struct CollectionChange {
    int OldCount = 0;
    int NewCount = 0;
    // For each new position, the 0-based old position (-1: added); empty
    // when positions were kept (items added or removed at the end only).
    std::vector<int> Origin;
    // Items changed in place, by new position, holding the fields of the
    // version the tour does not hold.
    std::vector<std::pair<int, ItemPatch>> Patches;
    // Done: the removed items by old position. Undone: the added items by
    // new position.
    std::vector<std::pair<int, Item>> Absent;

    bool Reordered() const { return !Origin.empty() || OldCount != NewCount; }
    bool Empty() const { return Patches.empty() && !Reordered(); }
    // The old position of the item at a new position (-1: added).
    int OldPosition(int newPosition) const;
    // The new position of the item at an old position (-1: removed).
    int NewPosition(int oldPosition) const;
};

struct TourChange {
    CollectionChange<TourLevel> Levels;
    CollectionChange<TourLocation> Locations;
    CollectionChange<TourLink> Links;
    CollectionChange<TourInfoPage> InfoPages;
    CollectionChange<TourBusiness> Businesses;
    // The settings the tour does not hold, when the edit changed them.
    std::unique_ptr<TourSettings> OtherSettings;
    bool Done = true;

    bool Empty() const;
    // The bytes the change holds, roughly: for the history's size.
    size_t MemoryUse() const;
};

// The parts of a tour an edit may change, as they were before it.
class TourSnapshot {
public:
    TourSnapshot(const Tour& tour, const EditScope& scope);

private:
    friend TourChange MakeChange(const TourSnapshot& before, const Tour& after, const ItemMoves& moves);

// What a change of the whole tour (made from a snapshot of everything)
// changed outside `scope`, in words ("location 3", "the settings"); empty
// when it kept inside it.
std::string ChangeOutsideScope(const TourChange& whole, const EditScope& scope);
    template <class Item>
    struct Part {
        bool Whole = false;
        std::vector<Item> Items;          // the whole collection
        std::vector<std::pair<int, Item>> Single;   // 0-based position, value
    };
    Part<TourLevel> levels_;
    Part<TourLocation> locations_;
    Part<TourLink> links_;
    Part<TourInfoPage> infoPages_;
    Part<TourBusiness> businesses_;
    std::optional<TourSettings> settings_;
};

TourChange MakeChange(const TourSnapshot& before, const Tour& after, const ItemMoves& moves);

// What a change of the whole tour (made from a snapshot of everything)
// changed outside `scope`, in words ("location 3", "the settings"); empty
// when it kept inside it.
std::string ChangeOutsideScope(const TourChange& whole, const EditScope& scope);

// The bytes the tour's items and settings hold, roughly (the model's size,
// to compare a history with).
size_t TourMemoryUse(const Tour& tour);

// Turn the tour from before the change to after it and back; the change
// keeps what the tour gives up.
void Redo(Tour& tour, TourChange& change);
void Undo(Tour& tour, TourChange& change);

}  // namespace roamlet
