// What a new item needs from the tour alone: room in its collection, a name
// no other item has, and the empty item a tour file starts before its
// fields are read. No questions: the editor asks and tells around these.
#pragma once

#include <cstddef>
#include <string>

#include "model/item_keys.h"
#include "model/tour.h"

namespace roamlet {

// The most items a collection holds, and how many it holds.
int ItemLimit(Collection collection);
int ItemCount(const Tour& tour, Collection collection);

// The longest name an item of the collection may have.
inline constexpr size_t LongestName(Collection collection) { return collection == Collection::Links ? 1000 : 100; }

// Whether item `self` (number 0: a new item) may be called `name`. Links
// and levels must differ from the others of their kind in any case;
// locations, information pages and businesses share one set of page
// names, told apart by case, and none may take a built-in page's name.
bool NameIsFree(const Tour& tour, ItemRef self, const std::string& name);

// `name` when it is free, else the first free of "name (2)", "name (3)"...
// cut to fit the longest name; empty when every try is taken.
std::string FirstFreeName(const Tour& tour, ItemRef self, const std::string& name);

// The name an item gets when it is given none: the first free of
// "New location", "New location (2)"...
std::string NewItemName(const Tour& tour, ItemRef self);

// Appends the empty item of the collection a tour file brings: a level
// after the others, a location on level `owner`, a business of type
// `owner`, a link or an information page offered on the home page. Returns
// its number, or 0 when the collection is full.
int AppendItemFromFile(Tour& tour, Collection collection, int owner = 0);

// A tour shows at least one level: one read without any gets "Ground
// Level", and its load report says it was incomplete.
void AddMissingLevel(Tour& tour);

}  // namespace roamlet
