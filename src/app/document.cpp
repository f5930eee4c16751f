#include "app/document.h"

#include <algorithm>

namespace roamlet {

namespace {

// Records the 1-based positions of the items that arrived in the direction applied (After
// forwards, Before when undoing). On a reorder it also builds Renumbered: for each position, the
// item's 1-based position on the other side, or 0 for a new item. Without Origin the items kept
// their places, so with count 5 and otherCount 3 the result is {1,2,3,0,0}.
template <class Item>
void NoticePart(TourNotice& notice, Collection c, const CollectionChange<Item>& part, bool forwards) {
    const auto& arrived = forwards ? part.After : part.Before;
    std::vector<int>& changed = notice.Changed[EditScope::Index(c)];
    for (const auto& entry : arrived) changed.push_back(entry.first + 1);
    if (!part.Reordered()) return;
    const int count = forwards ? part.NewCount : part.OldCount;
    const int otherCount = forwards ? part.OldCount : part.NewCount;
    std::vector<int> origin(static_cast<size_t>(count), 0);
    if (part.Origin.empty()) {
        for (int n = 1; n <= std::min(count, otherCount); ++n) origin[static_cast<size_t>(n - 1)] = n;
    } else if (forwards) {
        for (int j = 0; j < count; ++j) origin[static_cast<size_t>(j)] = part.Origin[static_cast<size_t>(j)] + 1;
    } else {
        // Undoing inverts Origin: Origin[j] = k means item k of the state being restored sits at j
        // on the side being left. Negative entries have no such item, and unmatched entries stay
        // 0.
        for (size_t j = 0; j < part.Origin.size(); ++j)
            if (part.Origin[j] >= 0) origin[static_cast<size_t>(part.Origin[j])] = static_cast<int>(j) + 1;
    }
    notice.Renumbered[EditScope::Index(c)] = std::move(origin);
}

// Levels (numbers after the change) whose map picture is not what it was.
std::vector<int> ChangedMaps(const CollectionChange<TourLevel>& levels, bool forwards) {
    const auto& arrived = forwards ? levels.After : levels.Before;
    const auto& left = forwards ? levels.Before : levels.After;
    // Where the arrived level was before the change, when it was there.
    auto previousPosition = [&](int position) {
        if (!levels.Reordered()) return position;
        if (levels.Origin.empty()) {
            const int otherCount = forwards ? levels.OldCount : levels.NewCount;
            // Without Origin, a position past the other side's count is a level that arrived,
            // marked -1.
            return position < otherCount ? position : -1;
        }
        if (forwards) return levels.Origin[static_cast<size_t>(position)];
        const auto it = std::find(levels.Origin.begin(), levels.Origin.end(), position);
        return it == levels.Origin.end() ? -1 : static_cast<int>(it - levels.Origin.begin());
    };
    std::vector<int> maps;
    for (const auto& [position, level] : arrived) {
        const int before = previousPosition(position);
        const auto old = std::find_if(left.begin(), left.end(), [&](const auto& e) { return e.first == before; });
        // The ternary binds after the ||: a level without a previous match counts only when it has
        // a map; otherwise the two maps are compared.
        if (before < 0 || old == left.end() ? !level.Map.empty() : old->second.Map != level.Map)
            maps.push_back(position + 1);
    }
    return maps;
}

}  // namespace

TourNotice NoticeOf(const TourChange& change, bool forwards) {
    TourNotice notice;
    NoticePart(notice, Collection::Levels, change.Levels, forwards);
    NoticePart(notice, Collection::Locations, change.Locations, forwards);
    NoticePart(notice, Collection::Links, change.Links, forwards);
    NoticePart(notice, Collection::InfoPages, change.InfoPages, forwards);
    NoticePart(notice, Collection::Businesses, change.Businesses, forwards);
    notice.LevelMaps = ChangedMaps(change.Levels, forwards);
    notice.Settings = change.SettingsAfter.has_value();
    return notice;
}

// A tour that arrives modified gets no saved point, so it stays modified until saved; otherwise
// the saved point is zero steps.
void TourDocument::Reset(Tour tour) {
    tour_ = std::move(tour);
    steps_.clear();
    done_ = 0;
    historyBytes_ = 0;
    saved_ = tour_.TourModified ? std::nullopt : std::optional<size_t>(0);
    TourNotice notice;
    notice.WholeTour = true;
    Notify(notice);
    HistoryChanged();
}

bool TourDocument::Edit(const std::string& name, const EditScope& scope, const EditFunction& edit) {
    TourSnapshot before(tour_, scope);
    ItemMoves moves;
    edit(tour_, moves);
    TourChange change = MakeChange(before, tour_, moves);
    // An edit that changed nothing in its scope records no step and notifies nobody.
    if (change.Empty()) return false;
    // A new step ends the steps that could have been redone.
    for (size_t i = done_; i < steps_.size(); ++i) historyBytes_ -= steps_[i].Bytes;
    steps_.resize(done_);
    // A saved point among the discarded redo steps can never be reached again, so it is forgotten.
    if (saved_ && *saved_ > done_) saved_.reset();
    const size_t bytes = change.MemoryUse() + name.capacity();
    steps_.push_back({name, std::move(change), bytes});
    historyBytes_ += bytes;
    ++done_;
    // Trim runs before UpdateModified because it shifts saved_.
    Trim();
    UpdateModified();
    Notify(NoticeOf(steps_.back().Change, true));
    HistoryChanged();
    return true;
}

std::string TourDocument::UndoName() const { return CanUndo() ? steps_[done_ - 1].Name : std::string(); }

std::string TourDocument::RedoName() const { return CanRedo() ? steps_[done_].Name : std::string(); }

bool TourDocument::Undo() {
    if (!CanUndo()) return false;
    // done_ drops first: the step undone is the last one applied.
    const Step& step = steps_[--done_];
    roamlet::Undo(tour_, step.Change);
    UpdateModified();
    Notify(NoticeOf(step.Change, false));
    HistoryChanged();
    return true;
}

bool TourDocument::Redo() {
    if (!CanRedo()) return false;
    const Step& step = steps_[done_++];
    roamlet::Redo(tour_, step.Change);
    UpdateModified();
    Notify(NoticeOf(step.Change, true));
    HistoryChanged();
    return true;
}

void TourDocument::MarkSaved(const std::string& path) {
    if (!path.empty()) tour_.TourPath = path;
    saved_ = done_;
    UpdateModified();
    HistoryChanged();
}

void TourDocument::MarkModified() {
    saved_.reset();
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
