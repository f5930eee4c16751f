/*
 * Tests how edits are recorded for undo. A TourSnapshot is taken with an EditScope before the
 * edit; MakeChange combines it with the edited tour and the ItemMoves stated during the edit into
 * a TourChange, which Undo and Redo play back. CheckEdit runs that cycle and checks both
 * directions. Other tests check what a change holds, the origin lists ItemMoves derives for each
 * kind of move, and long random sequences undone and redone in order.
 */
#include "app/document/item_commands.h"
#include "model/tour_change.h"

#include <gtest/gtest.h>

#include <random>

#include "model/editing.h"

namespace roamlet {
namespace {

// Compares the six collections and the settings only; no other Tour member is part of the check.
bool SameItems(const Tour& a, const Tour& b) {
    return a.Levels == b.Levels && a.Locations == b.Locations && a.Links == b.Links && a.InfoPages == b.InfoPages &&
           a.Businesses == b.Businesses && a.Settings == b.Settings;
}

// Three levels, a location on each and two more on the first, connected to
// one another; links, pages and businesses that name them.
Tour Fixture() {
    Tour t;
    for (const char* name : {"Ground", "First", "Roof"}) t.Levels.push_back({name, std::string(name) + ".gif"});
    const char* names[] = {"Quay", "Market", "Chapel", "Tower", "Garden"};
    const int levels[] = {1, 1, 1, 2, 3};
    for (int i = 0; i < 5; ++i) {
        TourLocation l;
        l.Name = names[i];
        l.Level = levels[i];
        l.X = 10.f * static_cast<float>(i + 1);
        l.Y = 5.f * static_cast<float>(i + 1);
        l.Scenes[0].ScenePhoto = std::string(names[i]) + "-n.jpg";
        l.Scenes[4].ScenePhoto = std::string(names[i]) + "-s.jpg";
        // Slot values come from the location number: for i = 0 they are 24, 0, -1 and 40, and for
        // i = 4 they wrap to 14 and 30, so each location refers to others that removals must
        // renumber.
        l.Scenes[0].SceneConnection = {10 * ((i + 1) % 5 + 1) + 4, 0, -1, 10 * ((i + 3) % 5 + 1)};
        l.Scenes[0].SceneConnectionName[0] = names[(i + 1) % 5];
        t.Locations.push_back(l);
    }
    // The last field lists pages by name, separated by CR LF, and the page below names Chapel, so
    // renames and removals have references to touch.
    t.Links.push_back({"Harbour board", "http://harbour.example/", 1, true, false, "Quay\r\nMarket"});
    t.InfoPages.push_back({"History", "old", "Long ago.", "", "", "", "", "", 0, false, "Chapel"});
    for (int i = 0; i < 3; ++i) {
        TourBusiness b;
        b.Name = "Shop " + std::to_string(i);
        // Businesses sit at locations 2, 3 and 4, so removing location 2 changes them.
        b.Location = i + 2;
        t.Businesses.push_back(b);
    }
    return t;
}

// Applies an edit through a snapshot, checks that undoing and redoing the
// change it makes gives the tour before and after, and returns the change.
template <class Edit>
TourChange CheckEdit(Tour& tour, const EditScope& scope, Edit edit) {
    // Copied before the snapshot, so the undo check has a separate state to compare with.
    const Tour before = tour;
    // The snapshot must be taken before the edit; MakeChange compares it with the edited tour.
    TourSnapshot snapshot(tour, scope);
    ItemMoves moves;
    edit(tour, moves);
    const Tour after = tour;
    TourChange change = MakeChange(snapshot, tour, moves);
    // Undo and then Redo leave the tour in the after state, so later edits in a test build on it.
    Undo(tour, change);
    EXPECT_TRUE(SameItems(tour, before));
    Redo(tour, change);
    EXPECT_TRUE(SameItems(tour, after));
    return change;
}

TEST(TourChange, HoldsOnlyWhatChanged) {
    Tour tour = Fixture();
    TourChange moved = CheckEdit(tour, EditScope::Item(Collection::Locations, 2), [](Tour& t, ItemMoves&) {
        t.Location(2).X = 77;
    });
    ASSERT_EQ(moved.Locations.Patches.size(), 1u);
    // Patch positions count from 0, so location 2 is patch 1.
    EXPECT_EQ(moved.Locations.Patches[0].first, 1);
    EXPECT_EQ(moved.Locations.Patches[0].second.Fields.size(), 1u);   // X only, not the whole location
    EXPECT_FALSE(moved.Locations.Reordered());
    EXPECT_TRUE(moved.Levels.Empty() && moved.Links.Empty() && !moved.OtherSettings);

    TourChange nothing = CheckEdit(tour, EditScope::Everything(), [](Tour&, ItemMoves&) {});
    EXPECT_TRUE(nothing.Empty());

    // Only the old value is kept: the fixture's untouched TourName.
    TourChange settings = CheckEdit(tour, EditScope::Settings(), [](Tour& t, ItemMoves&) { t.Settings.TourName = "Bay"; });
    ASSERT_TRUE(settings.OtherSettings);
    EXPECT_EQ(settings.OtherSettings->TourName, "My Virtual Tour");
}

TEST(TourChange, RemovalsInsertionsAndMovesRenumber) {
    Tour tour = Fixture();
    // Removing a location rewrites the connections and businesses after it.
    TourChange removed = CheckEdit(tour, EditScope::Everything(), [](Tour& t, ItemMoves& moves) {
        const int count = t.LocationCount();
        RemoveLocation(t, 2);
        // The count is read before RemoveLocation, since Removed needs the size before the
        // removal.
        moves.Removed(Collection::Locations, {2}, count);
    });
    EXPECT_EQ(removed.Locations.OldCount, 5);
    EXPECT_EQ(removed.Locations.NewCount, 4);
    // For each new position, Origin gives the zero-based old position; old position 1 is gone.
    EXPECT_EQ(removed.Locations.Origin, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_FALSE(removed.Businesses.Empty());

    // A level removed with its locations.
    CheckEdit(tour, EditScope::Everything(), [](Tour& t, ItemMoves& moves) {
        const int levels = t.LevelCount(), locations = t.LocationCount();
        // RemoveLevel returns the numbers of the locations it removed, which are then stated as
        // removals.
        const std::vector<int> gone = RemoveLevel(t, 1);
        moves.Removed(Collection::Levels, {1}, levels);
        moves.Removed(Collection::Locations, gone, locations);
    });
    EXPECT_EQ(tour.LevelCount(), 2);

    // An insertion in the middle and a move.
    TourChange inserted = CheckEdit(tour, EditScope().AddCollection(Collection::Links), [](Tour& t, ItemMoves& moves) {
        const int count = t.LinkCount();
        t.Links.insert(t.Links.begin(), TourLink{"Ferry", "http://ferry.example/", 1, false, false, ""});
        moves.Inserted(Collection::Links, 1, count);
    });
    // -1 marks the inserted link; the old first link now sits second.
    EXPECT_EQ(inserted.Links.Origin, (std::vector<int>{-1, 0}));
    CheckEdit(tour, EditScope().AddCollection(Collection::Levels), [](Tour& t, ItemMoves& moves) {
        std::swap(t.Levels[0], t.Levels[1]);
        // Stated as a move from 1 to 2 among 2 levels; after the earlier removal the levels are
        // First and Roof, so Roof comes first.
        moves.Moved(Collection::Levels, 1, 2, 2);
    });
    EXPECT_EQ(tour.Level(1).Name, "Roof");

    // Items added at the end need no stated moves.
    CheckEdit(tour, EditScope().AddCollection(Collection::Businesses), [](Tour& t, ItemMoves&) {
        t.Businesses.push_back({});
        t.Businesses.push_back({});
    });
}

// Unlike TourChange's Origin, origin here gives 1-based old numbers with 0 for an inserted item;
// the removal list need not be sorted.
TEST(ItemMoves, OriginsOfEachKindOfMove) {
    struct Case {
        const char* what;
        std::function<void(ItemMoves&)> state;
        std::vector<int> origin;
    } cases[] = {
        {"insert first", [](ItemMoves& m) { m.Inserted(Collection::Levels, 1, 3); }, {0, 1, 2, 3}},
        {"insert last", [](ItemMoves& m) { m.Inserted(Collection::Levels, 4, 3); }, {1, 2, 3, 0}},
        {"remove two", [](ItemMoves& m) { m.Removed(Collection::Levels, {4, 2}, 5); }, {1, 3, 5}},
        {"move down", [](ItemMoves& m) { m.Moved(Collection::Levels, 1, 3, 4); }, {2, 3, 1, 4}},
        {"move up", [](ItemMoves& m) { m.Moved(Collection::Levels, 4, 2, 4); }, {1, 4, 2, 3}},
    };
    for (const Case& c : cases) {
        ItemMoves moves;
        c.state(moves);
        EXPECT_EQ(moves.origin(Collection::Levels), c.origin) << c.what;
    }
}

// Random edits of every shape, each recorded; undoing all of them in turn
// gives the tour back, and redoing all gives the last one.
TEST(TourChange, RandomEditSequencesUndoAndRedo) {
    // A fixed seed makes every run draw the same edits.
    std::mt19937 random(20261213);
    for (int round = 0; round < 20; ++round) {
        Tour tour = Fixture();
        std::vector<Tour> states{tour};
        std::vector<TourChange> changes;
        for (int step = 0; step < 30; ++step) {
            // Returns a number from 1 to count.
            auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)) + 1; };
            EditScope scope;
            std::function<void(Tour&, ItemMoves&)> edit;
            switch (random() % 6) {
                case 0:
                    // A step with nothing to edit is skipped and recorded neither as a change nor
                    // as a state, so states stays one entry ahead of changes.
                    if (tour.LocationCount() == 0) continue;
                    scope = EditScope::Item(Collection::Locations, pick(tour.LocationCount()));
                    // The location is taken from the scope, and random is captured by reference so
                    // its values are drawn when the edit runs.
                    edit = [n = scope.items(Collection::Locations)[0], &random](Tour& t, ItemMoves&) {
                        t.Location(n).X = static_cast<float>(random() % 100);
                        t.Location(n).Scenes[0].SceneConnection[2] = static_cast<int>(random() % 60);
                    };
                    break;
                case 1:
                    if (tour.LocationCount() == 0) continue;
                    scope = EditScope::Everything();
                    edit = [n = pick(tour.LocationCount())](Tour& t, ItemMoves& moves) {
                        const int count = t.LocationCount();
                        RemoveLocation(t, n);
                        moves.Removed(Collection::Locations, {n}, count);
                    };
                    break;
                case 2:
                    if (tour.LevelCount() < 2) continue;
                    scope = EditScope::Everything();
                    edit = [n = pick(tour.LevelCount())](Tour& t, ItemMoves& moves) {
                        const int levels = t.LevelCount(), locations = t.LocationCount();
                        // Locations are stated before the level here, the reverse of the earlier
                        // test.
                        moves.Removed(Collection::Locations, RemoveLevel(t, n), locations);
                        moves.Removed(Collection::Levels, {n}, levels);
                    };
                    break;
                case 3:
                    scope = EditScope().AddCollection(Collection::Locations);
                    // count + 1 allows inserting after the last location.
                    edit = [n = pick(tour.LocationCount() + 1), &random](Tour& t, ItemMoves& moves) {
                        const int count = t.LocationCount();
                        TourLocation l;
                        l.Name = "New " + std::to_string(random() % 1000);
                        l.Level = 1;
                        t.Locations.insert(t.Locations.begin() + (n - 1), l);
                        moves.Inserted(Collection::Locations, n, count);
                    };
                    break;
                case 4:
                    scope = EditScope().AddCollection(Collection::Levels).AddCollection(Collection::Locations);
                    // from and to may be equal, giving a move that changes nothing.
                    edit = [from = pick(tour.LevelCount()), to = pick(tour.LevelCount())](Tour& t, ItemMoves& moves) {
                        std::vector<TourLevel>& v = t.Levels;
                        TourLevel moved = v[static_cast<size_t>(from - 1)];
                        v.erase(v.begin() + (from - 1));
                        v.insert(v.begin() + (to - 1), moved);
                        moves.Moved(Collection::Levels, from, to, t.LevelCount());
                    };
                    break;
                default:
                    // Links are in scope beside settings because ReplacePageName may rewrite the
                    // page names they list.
                    scope = EditScope::Settings().AddCollection(Collection::Links);
                    edit = [&random](Tour& t, ItemMoves&) {
                        t.Settings.GridHLines = static_cast<int>(random() % 100);
                        ReplacePageName(t, "Quay", "Quayside");
                    };
                    break;
            }
            TourSnapshot snapshot(tour, scope);
            ItemMoves moves;
            edit(tour, moves);
            changes.push_back(MakeChange(snapshot, tour, moves));
            states.push_back(tour);
        }
        // Undoes from the last change back, comparing with the state before each step.
        for (size_t i = changes.size(); i-- > 0;) {
            Undo(tour, changes[i]);
            ASSERT_TRUE(SameItems(tour, states[i])) << "round " << round << ", undoing step " << i;
        }
        // Redoing every change forward must reach the final state.
        for (size_t i = 0; i < changes.size(); ++i) Redo(tour, changes[i]);
        EXPECT_TRUE(SameItems(tour, states.back())) << "round " << round;
    }
}

}  // namespace
}  // namespace roamlet
