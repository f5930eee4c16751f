// The open tour and its edit history. Every change to the tour is an edit
// made through the document: it is recorded as one step with a name the
// user sees ("Move location", "Rename level"), can be undone and redone,
// and is announced to the document's observers (the tree, the map, the
// level list and the property panel), which follow by themselves.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/tour.h"
#include "model/tour_change.h"

namespace roamlet {

// What an edit, an undo or a redo changed. Numbers are 1-based and count
// as after the change.
struct TourNotice {
    // Items changed in place or added, by collection.
    std::array<std::vector<int>, CollectionCount> Changed{};
    // Collections whose items were added, removed or moved: for each
    // number after the change, the number before (0 for an added item).
    std::array<std::optional<std::vector<int>>, CollectionCount> Renumbered{};
    // Levels whose map picture changed (added levels with a map included).
    std::vector<int> LevelMaps;
    bool Settings = false;
    // The whole tour was replaced (new or opened).
    bool WholeTour = false;

    const std::vector<int>& changed(Collection c) const { return Changed[EditScope::Index(c)]; }
    const std::optional<std::vector<int>>& renumbered(Collection c) const {
        return Renumbered[EditScope::Index(c)];
    }
};

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void TourChanged(const TourNotice& notice) = 0;
    // The steps that can be undone or redone, or the modified state, changed.
    virtual void HistoryChanged() {}
};

class TourDocument {
public:
    // What an edit does: changes the tour within the scope it was given, and
    // states in `moves` how it added, removed or moved items.
    using EditFunction = std::function<void(Tour& tour, ItemMoves& moves)>;

    TourDocument() = default;
    TourDocument(const TourDocument&) = delete;
    TourDocument& operator=(const TourDocument&) = delete;

    const Tour& tour() const { return tour_; }

    // A new or opened tour takes the place of the old one; the history
    // starts empty and the tour counts as saved unless it says otherwise
    // (TourModified).
    void Reset(Tour tour);

    // Applies an edit as one step. Returns false, recording nothing, when
    // the edit changed nothing.
    //
    // An edit with a `merge` key joins the step before when that step was
    // the last edit made, has the same key, changed items in place only and
    // was made less than MergeTime ago: a run of nudges of one location, or
    // of commits of one box, is undone at once. A run that ends where it
    // began leaves no step.
    //
    // In debug builds, and wherever ROAMLET_CHECK_EDITS is set, an edit that
    // changes anything its scope leaves out stops the program with a
    // message: the history could not undo that part.
    bool Edit(const std::string& name, const EditScope& scope, const EditFunction& edit,
              const std::string& merge = {});
    static constexpr std::chrono::milliseconds MergeTime{2000};
    // The clock merging reads (tests set their own).
    void SetClock(std::function<std::chrono::steady_clock::time_point()> clock) { clock_ = std::move(clock); }

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The name of the step Undo or Redo would take back or make again.
    std::string UndoName() const;
    std::string RedoName() const;
    bool Undo();
    bool Redo();

    // The tour as it is now was saved under `path` (empty: keep the path).
    void MarkSaved(const std::string& path = {});
    // The tour differs from its file in a way the history cannot take back
    // (a repaired load): it stays modified until saved.
    void MarkModified();
    bool Modified() const { return tour_.TourModified; }

    // The tour's state beside its items: not edits, not in the history.
    void SetTourPath(const std::string& path) { tour_.TourPath = path; }
    void SetTourOpen(bool open) { tour_.TourOpen = open; }
    void SetFileFormatVersion(int version) { tour_.FileFormatVersion = version; }
    // Completes a tour just read or made new (a level it lacks, its load
    // report), before the user edits it: no step, no notice, the modified
    // state kept. Never for a change the user makes.
    void CompleteLoadedTour(const std::function<void(Tour&)>& complete);

    // The tour for setting up tests and tools that build a tour outside the
    // editor: changes made through it are no steps and send no notices. The
    // program's windows and commands never use it (the layer check sees to
    // that).
    Tour& UnrecordedTour() { return tour_; }

    size_t StepCount() const { return steps_.size(); }
    // The bytes the history holds, roughly.
    size_t HistoryMemory() const { return historyBytes_; }
    // Oldest steps are forgotten while the history holds more than this.
    void SetHistoryLimit(size_t bytes);

    void AddObserver(DocumentObserver& observer);
    void RemoveObserver(DocumentObserver& observer);

private:
    struct Step {
        std::string Name;
        TourChange Change;
        size_t Bytes = 0;
        // For joining the next edit: its key, scope and when it was last made.
        std::string Merge;
        EditScope Scope;
        std::chrono::steady_clock::time_point When;
    };
    bool Joins(const std::string& merge, const EditScope& scope) const;
    void Join(TourChange change, const EditScope& scope);
    void Record(Step step);
    void Notify(const TourNotice& notice);
    void HistoryChanged();
    void UpdateModified();
    void Trim();

    Tour tour_;
    std::vector<Step> steps_;
    size_t done_ = 0;                     // steps applied
    std::optional<size_t> saved_ = 0;     // steps applied when saved; none when unreachable
    size_t historyBytes_ = 0;
    size_t historyLimit_ = 256u << 20;
    std::vector<DocumentObserver*> observers_;
    // Whether the last step may take in the next edit: nothing was undone,
    // redone or saved since it was made.
    bool joinable_ = false;
    std::function<std::chrono::steady_clock::time_point()> clock_ = [] { return std::chrono::steady_clock::now(); };
};

// The notice of a change just applied to `tour` forwards (an edit or a
// redo) or backwards (an undo).
TourNotice NoticeOf(const TourChange& change, const Tour& tour, bool forwards);

}  // namespace roamlet
