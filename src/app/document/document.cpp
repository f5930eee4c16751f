/*
 * Keeps the tour with an undo history whose steps can merge. Edit snapshots the edit's scope, runs
 * the edit, can check that nothing outside the scope changed, then either records a new step or,
 * for an edit with a merge key arriving soon after a step with the same key, joins it to that step
 * so that both undo at once. done_ counts the applied steps, saved_ the count at the last save,
 * and joinable_ says whether the last step may still absorb an edit; Undo, Redo, saving and Reset
 * all clear joinable_. NoticeOf reads the tour as it is after a change.
 */
#include "app/document/document.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace roamlet {

namespace {

// `items` are the collection as after the change was applied.
template <class Item>
void NoticePart(TourNotice& notice, Collection c, const CollectionChange<Item>& part, bool forwards) {
    // Patches are kept by new position, so when undoing each is mapped back to its old one. On a
    // reorder, origin[p] is the item's 1-based position on the other side; the +1 turns a missing
    // position into 0, and such arrived items count as changed too.
    std::vector<int>& changed = notice.Changed[EditScope::Index(c)];
    // Patches are kept by new position.
    for (const auto& entry : part.Patches)
        changed.push_back(forwards ? entry.first + 1 : part.OldPosition(entry.first) + 1);
    if (!part.Reordered()) return;
    const int count = forwards ? part.NewCount : part.OldCount;
    std::vector<int> origin(static_cast<size_t>(count));
    for (int p = 0; p < count; ++p) {
        origin[static_cast<size_t>(p)] = (forwards ? part.OldPosition(p) : part.NewPosition(p)) + 1;
        if (origin[static_cast<size_t>(p)] == 0) changed.push_back(p + 1);   // arrived
    }
    // Sorted so that patched and arrived positions are listed in order.
    std::sort(changed.begin(), changed.end());
    notice.Renumbered[EditScope::Index(c)] = std::move(origin);
}

}  // namespace

TourNotice NoticeOf(const TourChange& change, const Tour& tour, bool forwards) {
    TourNotice notice;
    NoticePart(notice, Collection::Levels, change.Levels, forwards);
    NoticePart(notice, Collection::Locations, change.Locations, forwards);
    NoticePart(notice, Collection::Links, change.Links, forwards);
    NoticePart(notice, Collection::InfoPages, change.InfoPages, forwards);
    NoticePart(notice, Collection::Businesses, change.Businesses, forwards);
    // Levels whose map is not what it was: a changed map field, or a level
    // that arrived with a map.
    const auto& levelOrigin = notice.renumbered(Collection::Levels);
    for (int number : notice.changed(Collection::Levels)) {
        const bool arrived = levelOrigin && (*levelOrigin)[static_cast<size_t>(number - 1)] == 0;
        const auto patch = std::find_if(change.Levels.Patches.begin(), change.Levels.Patches.end(), [&](const auto& e) {
            return (forwards ? e.first : change.Levels.OldPosition(e.first)) == number - 1;
        });
        // An arrived level counts only when it has a map in the tour as it is now; a kept level
        // counts when its patch touches the map field.
        if (arrived ? !tour.Level(number).Map.empty()
                    : patch != change.Levels.Patches.end() && patch->second.Touches(LevelMapField))
            notice.LevelMaps.push_back(number);
    }
    notice.Settings = change.OtherSettings != nullptr;
    return notice;
}

void TourDocument::Reset(Tour tour) {
    tour_ = std::move(tour);
    steps_.clear();
    done_ = 0;
    historyBytes_ = 0;
    // Clearing joinable_ keeps the first edit after a reset from merging into anything.
    saved_ = tour_.TourModified ? std::nullopt : std::optional<size_t>(0);
    joinable_ = false;
    TourNotice notice;
    notice.WholeTour = true;
    Notify(notice);
    HistoryChanged();
}

namespace {

// On in debug builds; in release builds only when ROAMLET_CHECK_EDITS is set to something other
// than "" or "0".
bool CheckingScopes() {
#ifndef NDEBUG
    return true;
#else
    const char* value = std::getenv("ROAMLET_CHECK_EDITS");
    return value && *value && std::string_view(value) != "0";
#endif
}

}  // namespace

bool TourDocument::Edit(const std::string& name, const EditScope& scope, const EditFunction& edit,
                        const std::string& merge) {
    std::optional<TourSnapshot> everything;
    // The whole tour is snapshotted before the edit; a change outside the declared scope aborts
    // with the edit's name, since the step made from the scope's snapshot alone would not hold it.
    if (CheckingScopes()) everything.emplace(tour_, EditScope::Everything());
    TourSnapshot before(tour_, scope);
    ItemMoves moves;
    edit(tour_, moves);
    if (everything) {
        const std::string outside = ChangeOutsideScope(MakeChange(*everything, tour_, moves), scope);
        if (!outside.empty()) {
            std::fprintf(stderr, "The edit \"%s\" changed %s, which its scope leaves out.\n", name.c_str(),
                         outside.c_str());
            std::abort();
        }
    }
    TourChange change = MakeChange(before, tour_, moves);
    if (change.Empty()) return false;
    if (!merge.empty() && Joins(merge, scope)) {
        Join(std::move(change), scope);
        return true;
    }
    // Bytes starts at 0 and Record works it out.
    Record({name, std::move(change), 0, merge, scope, clock_()});
    return true;
}

void TourDocument::Record(Step step) {
    // A new step ends the steps that could have been redone.
    for (size_t i = done_; i < steps_.size(); ++i) historyBytes_ -= steps_[i].Bytes;
    steps_.resize(done_);
    if (saved_ && *saved_ > done_) saved_.reset();
    // A step's size is its change plus the capacity of its two strings.
    step.Bytes = step.Change.MemoryUse() + step.Name.capacity() + step.Merge.capacity();
    historyBytes_ += step.Bytes;
    steps_.push_back(std::move(step));
    ++done_;
    joinable_ = true;
    Trim();
    UpdateModified();
    Notify(NoticeOf(steps_.back().Change, tour_, true));
    HistoryChanged();
}

bool TourDocument::Joins(const std::string& merge, const EditScope& scope) const {
    // Only the step just made can join: nothing undone since, the same merge key, both scopes in
    // place, and less than MergeTime since that step's time.
    if (!joinable_ || done_ == 0 || done_ != steps_.size()) return false;
    const Step& last = steps_.back();
    return last.Merge == merge && last.Scope.InPlace() && scope.InPlace() && clock_() - last.When < MergeTime;
}

void TourDocument::Join(TourChange change, const EditScope& scope) {
    Step& last = steps_.back();
    // The notice is built before the undos below, because NoticeOf reads the tour after the
    // change.
    const TourNotice notice = NoticeOf(change, tour_, true);
    // The tour as before the last step, to compare the two edits' result with.
    roamlet::Undo(tour_, change);
    roamlet::Undo(tour_, last.Change);
    EditScope both = last.Scope;
    both.Add(scope);
    const TourSnapshot before(tour_, both);
    roamlet::Redo(tour_, last.Change);
    roamlet::Redo(tour_, change);
    TourChange joined = MakeChange(before, tour_, ItemMoves());
    historyBytes_ -= last.Bytes;
    // When the edits cancel out (x→y→x) the step is dropped. If the tour was saved just before it,
    // done_ returns to the saved point and the tour becomes unmodified.
    if (joined.Empty()) {
        steps_.pop_back();
        --done_;
        joinable_ = false;
    } else {
        last.Change = std::move(joined);
        last.Scope = std::move(both);
        // Refreshing When lets a steady run keep merging while each gap stays under MergeTime.
        last.When = clock_();
        last.Bytes = last.Change.MemoryUse() + last.Name.capacity() + last.Merge.capacity();
        historyBytes_ += last.Bytes;
    }
    UpdateModified();
    Notify(notice);
    HistoryChanged();
}

// Changes the tour outside the history: no step, no notice, and the modified flag is put back.
void TourDocument::CompleteLoadedTour(const std::function<void(Tour&)>& complete) {
    const bool modified = tour_.TourModified;
    complete(tour_);
    tour_.TourModified = modified;
}

std::string TourDocument::UndoName() const { return CanUndo() ? steps_[done_ - 1].Name : std::string(); }

std::string TourDocument::RedoName() const { return CanRedo() ? steps_[done_].Name : std::string(); }

bool TourDocument::Undo() {
    if (!CanUndo()) return false;
    Step& step = steps_[--done_];
    // After an undo the next edit always starts a new step.
    joinable_ = false;
    roamlet::Undo(tour_, step.Change);
    UpdateModified();
    Notify(NoticeOf(step.Change, tour_, false));
    HistoryChanged();
    return true;
}

bool TourDocument::Redo() {
    if (!CanRedo()) return false;
    Step& step = steps_[done_++];
    joinable_ = false;
    roamlet::Redo(tour_, step.Change);
    UpdateModified();
    Notify(NoticeOf(step.Change, tour_, true));
    HistoryChanged();
    return true;
}

void TourDocument::MarkSaved(const std::string& path) {
    if (!path.empty()) tour_.TourPath = path;
    saved_ = done_;
    // An edit merged into the step at the saved point would change it without moving saved_, so
    // saving ends merging.
    joinable_ = false;
    UpdateModified();
    HistoryChanged();
}

void TourDocument::MarkModified() {
    saved_.reset();
    joinable_ = false;
    UpdateModified();
    HistoryChanged();
}

void TourDocument::SetHistoryLimit(size_t bytes) {
    historyLimit_ = bytes;
    Trim();
}

void TourDocument::AddObserver(DocumentObserver& observer) { observers_.push_back(&observer); }

void TourDocument::RemoveObserver(DocumentObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void TourDocument::Notify(const TourNotice& notice) {
    // Iterating a copy lets an observer add or remove observers during its call.
    for (DocumentObserver* observer : std::vector<DocumentObserver*>(observers_)) observer->TourChanged(notice);
}

void TourDocument::HistoryChanged() {
    for (DocumentObserver* observer : std::vector<DocumentObserver*>(observers_)) observer->HistoryChanged();
}

void TourDocument::UpdateModified() { tour_.TourModified = !saved_ || *saved_ != done_; }

void TourDocument::Trim() {
    // The oldest steps go first; the step just done always stays.
    size_t drop = 0;
    while (historyBytes_ > historyLimit_ && drop + 1 < done_) historyBytes_ -= steps_[drop++].Bytes;
    if (drop == 0) return;
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
    done_ -= drop;
    if (saved_) saved_ = *saved_ >= drop ? std::optional<size_t>(*saved_ - drop) : std::nullopt;
}

}  // namespace roamlet
