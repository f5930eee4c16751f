/*
 * Exercises TourDocument, which applies each change as a named edit confined to a scope and keeps
 * the undo history. Modified is measured against the step last saved, keyed edits close together
 * in time merge into one step, observers hear which items changed or were renumbered, and the
 * oldest steps go once the history passes its memory limit. An injected clock lets the merge
 * timing run without waiting.
 */
#include "app/document/document.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "app/document/item_commands.h"
#include "model/editing.h"

namespace roamlet {
namespace {

// Ground has a map and Roof none; Quay and Market stand on level 1, and Chapel, which the
// one-based accessors call location 3, on level 2.
Tour SmallTour() {
    Tour t;
    t.Levels = {{"Ground", "ground.gif"}, {"Roof", ""}};
    for (const char* name : {"Quay", "Market", "Chapel"}) {
        TourLocation l;
        l.Name = name;
        l.Level = 1;
        t.Locations.push_back(l);
    }
    t.Locations[2].Level = 2;
    return t;
}

// Keeps every notice in order and counts history changes.
struct Recorder : DocumentObserver {
    std::vector<TourNotice> notices;
    int historyChanges = 0;
    void TourChanged(const TourNotice& notice) override { notices.push_back(notice); }
    void HistoryChanged() override { ++historyChanges; }
};

// Returns whether a step was recorded; setting X to the value it already has records none.
bool MoveLocation(TourDocument& doc, int n, float x) {
    return doc.Edit("Move location", EditScope::Item(Collection::Locations, n),
                    [&](Tour& t, ItemMoves&) { t.Location(n).X = x; });
}

TEST(TourDocument, ModifiedStateFollowsTheHistory) {
    TourDocument doc;
    doc.Reset(SmallTour());
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.CanUndo());
    // X starts at 0, so nothing changes.
    EXPECT_FALSE(MoveLocation(doc, 1, 0));   // changes nothing: no step
    EXPECT_FALSE(doc.CanUndo());

    ASSERT_TRUE(MoveLocation(doc, 1, 40));
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(doc.tour().TourModified);
    EXPECT_EQ(doc.UndoName(), "Move location");
    doc.Undo();
    EXPECT_FALSE(doc.Modified());   // back at the saved point
    EXPECT_EQ(doc.RedoName(), "Move location");
    doc.Redo();
    EXPECT_TRUE(doc.Modified());

    // MarkSaved moves the saved point to the current step and stores any given path in the tour.
    doc.MarkSaved("/tours/quay.vtr");
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.tour().TourPath, "/tours/quay.vtr");
    doc.Undo();
    EXPECT_TRUE(doc.Modified());    // before the saved point
    doc.Redo();
    EXPECT_FALSE(doc.Modified());

    // Undo, then a new edit: the saved point can no longer be reached.
    doc.Undo();
    ASSERT_TRUE(MoveLocation(doc, 2, 60));
    EXPECT_FALSE(doc.CanRedo());
    doc.Undo();
    EXPECT_TRUE(doc.Modified());

    // A repaired load stays modified until saved.
    Tour repaired = SmallTour();
    repaired.TourModified = true;
    doc.Reset(repaired);
    EXPECT_TRUE(doc.Modified());
    EXPECT_FALSE(doc.CanUndo());
    ASSERT_TRUE(MoveLocation(doc, 1, 5));
    doc.Undo();
    EXPECT_TRUE(doc.Modified());
    doc.MarkSaved();
    EXPECT_FALSE(doc.Modified());
    doc.MarkModified();
    EXPECT_TRUE(doc.Modified());
}

// A document whose clock the test moves.
struct ClockedDocument {
    TourDocument doc;
    std::chrono::steady_clock::time_point now{};
    ClockedDocument() {
        doc.Reset(SmallTour());
        doc.SetClock([this] { return now; });
    }
    bool Nudge(int n, float x, const std::string& key = "nudge") {
        return doc.Edit("Move location", EditScope::Item(Collection::Locations, n),
                        [&](Tour& t, ItemMoves&) { t.Location(n).X = x; }, key + std::to_string(n));
    }
    void Wait(int ms) { now += std::chrono::milliseconds(ms); }
};

// Gaps of 300 ms stay under MergeTime, so all three nudges form one step, and undoing it restores
// X 0 and the unmodified state.
TEST(TourDocument, NudgesOfOneItemJoinIntoOneStep) {
    ClockedDocument c;
    ASSERT_TRUE(c.Nudge(1, 1));
    c.Wait(300);
    ASSERT_TRUE(c.Nudge(1, 2));
    c.Wait(300);
    ASSERT_TRUE(c.Nudge(1, 3));
    EXPECT_EQ(c.doc.StepCount(), 1u);
    EXPECT_EQ(c.doc.tour().Location(1).X, 3);
    c.doc.Undo();
    EXPECT_EQ(c.doc.tour().Location(1).X, 0);   // the whole run at once
    EXPECT_FALSE(c.doc.CanUndo());
    EXPECT_FALSE(c.doc.Modified());
    c.doc.Redo();
    EXPECT_EQ(c.doc.tour().Location(1).X, 3);
}

// Each case comes between two nudges of location 1 and must make the second its own step; a wait
// of exactly MergeTime already ends the run, so merging needs a shorter gap.
TEST(TourDocument, WhatEndsARunOfNudges) {
    const struct {
        const char* what;
        std::function<void(ClockedDocument&)> between;
    } cases[] = {
        {"a pause", [](ClockedDocument& c) { c.Wait(static_cast<int>(TourDocument::MergeTime.count())); }},
        {"another location", [](ClockedDocument& c) { c.Nudge(2, 9); }},
        {"another kind of edit", [](ClockedDocument& c) { MoveLocation(c.doc, 3, 9); }},
        {"an undo and a redo", [](ClockedDocument& c) { c.doc.Undo(); c.doc.Redo(); }},
        {"a save", [](ClockedDocument& c) { c.doc.MarkSaved(); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ClockedDocument c;
        ASSERT_TRUE(c.Nudge(1, 1));
        each.between(c);
        const size_t steps = c.doc.StepCount();
        ASSERT_TRUE(c.Nudge(1, 2));
        EXPECT_EQ(c.doc.StepCount(), steps + 1);
        c.doc.Undo();
        EXPECT_EQ(c.doc.tour().Location(1).X, 1);   // only the last nudge went back
    }
}

// After the save, the nudge to 6 opens a new run; the nudge back to 5 returns to where that run
// began, so its step is dropped, leaving only the first, and the saved point is current again.
// Observers still hear of location 1.
TEST(TourDocument, ARunOfNudgesBackToTheStartLeavesNoStep) {
    ClockedDocument c;
    ASSERT_TRUE(c.Nudge(1, 5));
    c.doc.MarkSaved();
    ASSERT_TRUE(c.Nudge(1, 6));
    Recorder recorder;
    c.doc.AddObserver(recorder);
    ASSERT_TRUE(c.Nudge(1, 5));
    EXPECT_EQ(c.doc.StepCount(), 1u);
    EXPECT_FALSE(c.doc.Modified());   // back where it was saved
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].changed(Collection::Locations), std::vector<int>{1});
    c.doc.RemoveObserver(recorder);
}

// Setting ROAMLET_CHECK_EDITS inside the statement sets it in the process expected to die. Each
// edit changes location 1, which its scope allows, plus one thing outside it, and must stop the
// program with a message naming the edit and what it changed.
TEST(TourDocumentDeathTest, AnEditOutsideItsScopeStopsTheProgram) {
    const struct {
        const char* what;
        TourDocument::EditFunction edit;
    } cases[] = {
        {"location 2", [](Tour& t, ItemMoves&) { t.Location(2).Name = "Harbour"; }},
        {"the number or order of the levels", [](Tour& t, ItemMoves&) { t.Levels.push_back({"Cellar", ""}); }},
        {"the settings", [](Tour& t, ItemMoves&) { t.Settings.GridHLines = 7; }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_DEATH(
            {
                setenv("ROAMLET_CHECK_EDITS", "1", 1);
                TourDocument doc;
                doc.Reset(SmallTour());
                doc.Edit("Rename location", EditScope::Item(Collection::Locations, 1), [&](Tour& t, ItemMoves& m) {
                    t.Location(1).Name = "Pier";
                    each.edit(t, m);
                });
            },
            std::string("The edit \"Rename location\" changed ") + each.what);
    }
}

// Added before Reset, the recorder hears Reset's whole-tour notice.
TEST(TourDocument, ObserversHearWhatChangedBothWays) {
    TourDocument doc;
    Recorder recorder;
    doc.AddObserver(recorder);
    doc.Reset(SmallTour());
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_TRUE(recorder.notices[0].WholeTour);

    ASSERT_TRUE(MoveLocation(doc, 2, 33));
    EXPECT_EQ(recorder.notices.back().changed(Collection::Locations), std::vector<int>{2});
    EXPECT_FALSE(recorder.notices.back().renumbered(Collection::Locations));

    // Removing level 1 takes locations 1 and 2; Chapel becomes location 1 on level 1.
    ASSERT_TRUE(doc.Edit("Remove level", EditScope::Everything(), [](Tour& t, ItemMoves& moves) {
        const int levels = t.LevelCount(), locations = t.LocationCount();
        moves.Removed(Collection::Locations, RemoveLevel(t, 1), locations);
        moves.Removed(Collection::Levels, {1}, levels);
    }));
    const TourNotice& removed = recorder.notices.back();
    EXPECT_EQ(removed.renumbered(Collection::Levels), std::vector<int>{2});
    EXPECT_EQ(removed.renumbered(Collection::Locations), std::vector<int>{3});
    EXPECT_EQ(removed.changed(Collection::Locations), std::vector<int>{1});   // its level number changed
    EXPECT_EQ(doc.tour().Location(1).Level, 1);

    // After the undo Ground, Quay and Market show 0, having had no number before, while Roof and
    // Chapel were 1; Ground, the level with a map, is reported as back.
    doc.Undo();
    const TourNotice& back = recorder.notices.back();
    EXPECT_EQ(back.renumbered(Collection::Levels), (std::vector<int>{0, 1}));
    EXPECT_EQ(back.renumbered(Collection::Locations), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(back.LevelMaps, std::vector<int>{1});   // the level with a map came back
    EXPECT_EQ(doc.tour().LocationCount(), 3);
    EXPECT_EQ(doc.tour().Location(2).X, 33);

    ASSERT_TRUE(doc.Edit("Change map", EditScope::Item(Collection::Levels, 2),
                         [](Tour& t, ItemMoves&) { t.Level(2).Map = "roof.gif"; }));
    EXPECT_EQ(recorder.notices.back().LevelMaps, std::vector<int>{2});
    ASSERT_TRUE(doc.Edit("Tour details", EditScope::Settings(), [](Tour& t, ItemMoves&) { t.Settings.TourName = "Bay"; }));
    EXPECT_TRUE(recorder.notices.back().Settings);
    EXPECT_GT(recorder.historyChanges, 0);
    doc.RemoveObserver(recorder);
}

// The per-step size is an estimate from ten similar steps, so a limit of four shares keeps three
// or four. Undoing all that remain cannot reach X 0, and the document stays modified as its saved
// start is gone.
TEST(TourDocument, TheOldestStepsGoWhenTheHistoryIsFull) {
    TourDocument doc;
    doc.Reset(SmallTour());
    for (int i = 1; i <= 10; ++i) ASSERT_TRUE(MoveLocation(doc, 1, static_cast<float>(i)));
    const size_t perStep = doc.HistoryMemory() / 10;
    doc.SetHistoryLimit(perStep * 4);
    EXPECT_LE(doc.StepCount(), 4u);
    EXPECT_GE(doc.StepCount(), 3u);
    while (doc.CanUndo()) doc.Undo();
    EXPECT_GT(doc.tour().Location(1).X, 5.f);   // the first steps cannot be undone any more
    EXPECT_TRUE(doc.Modified());
}

}  // namespace
}  // namespace roamlet
