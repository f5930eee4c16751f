#include "compiler/page_workers.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <thread>
#include <unordered_set>

#include "compiler/output.h"

namespace roamlet {

SharedAssets::Found SharedAssets::Find(const std::string& key, size_t page, CopiedAsset& asset) const {
    const std::lock_guard lock(mutex_);
    auto it = byKey_.find(key);
    if (it == byKey_.end() || (!it->second.Certain && it->second.Page >= page)) return Found::No;
    asset = it->second.Copied;
    return it->second.Certain ? Found::Certain : Found::OnTrust;
}

void SharedAssets::AddCertain(const std::string& key, const CopiedAsset& asset) {
    const std::lock_guard lock(mutex_);
    byKey_[key] = {true, 0, asset};
}

void SharedAssets::AddOnTrust(const std::string& key, size_t page, const CopiedAsset& asset) {
    const std::lock_guard lock(mutex_);
    auto [it, isNew] = byKey_.try_emplace(key, Entry{false, page, asset});
    if (!isNew && !it->second.Certain && page < it->second.Page) it->second = {false, page, asset};
}

CopiedAsset PageWorker::Copied(const std::string& key, const std::string& reference, const CopiedAsset& asset) {
    record_->Copies.push_back({key, reference, asset});
    assets_.AddOnTrust(key, page_, asset);
    return asset;
}

bool PageWorker::Known(const std::string& key, const std::string& reference, CopiedAsset& asset) {
    for (const PageRecord::Asset& copy : record_->Copies)
        if (copy.Key == key) {
            asset = copy.Copied;
            return true;
        }
    switch (assets_.Find(key, page_, asset)) {
        case SharedAssets::Found::Certain: return true;
        case SharedAssets::Found::OnTrust: record_->Uses.push_back({key, reference, asset}); return true;
        default: return false;
    }
}

Compiler::Compiler(const Compiler& run, PageWorker& worker) : Compiler(run) {
    monitor_ = &defaultMonitor_;
    Worker = &worker;
}

namespace {

void RemoveFile(const Compiler& c, const std::string& path) {
    if (c.Output)
        c.Output->Remove(path);
    else
        ::unlink(path.c_str());
}

// The files that workers wrote for pages that a run on one thread might not
// have written (pages written again in their turn, pages after a Cancel):
// removed at the end unless the run wrote them after all. Nothing is
// removed while the workers write, as one of them may be writing a copy of
// the same picture under the same name.
class Leftovers {
public:
    // The files of the page written after its first `told` events.
    void Add(const PageRecord& record, size_t told = 0) {
        for (const PageRecord::File& file : record.Written)
            if (file.After > told) paths_.push_back(file.Path);
    }
    // Once the workers ended: keeps the files written in their turn and the
    // copies of pictures and sounds that the run knows under their name.
    void Remove(const Compiler& c, const SharedAssets& assets) {
        if (paths_.empty()) return;
        std::unordered_set<std::string> copied;
        for (const auto& [key, asset] : c.CopiedAssets)
            if (!asset.Name.empty()) copied.insert(asset.Name);
        for (const std::string& path : paths_) {
            const size_t slash = path.rfind('/');
            const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            if (!assets.WrittenInTurn(path) && !copied.count(name)) RemoveFile(c, path);
        }
    }

private:
    std::vector<std::string> paths_;
};

bool SameCopy(const CopiedAsset& a, const CopiedAsset& b) {
    return a.Name == b.Name && a.Width == b.Width && a.Height == b.Height;
}

// The pictures and sounds of a page written on a worker, now that the pages
// before it are done: false when the page
// copied one that a page before it copied already (under the name that page
// gave it), or took one on trust from a page that turned out not to be the
// first to copy it; else the run knows the page's copies from now on.
bool TakeCopies(Compiler& c, const PageRecord& record) {
    auto certain = [&](const PageRecord::Asset& a) {
        auto it = c.CopiedAssets.find(a.Key);
        return it == c.CopiedAssets.end() ? nullptr : &it->second;
    };
    bool valid = true;
    for (const PageRecord::Asset& copy : record.Copies) valid = valid && !certain(copy);
    for (const PageRecord::Asset& use : record.Uses) {
        const CopiedAsset* first = certain(use);
        if (!first) {
            // Copied by this page's own copies? Then it is known below.
            bool own = false;
            for (const PageRecord::Asset& copy : record.Copies) own = own || copy.Key == use.Key;
            valid = valid && own;
        } else {
            valid = valid && SameCopy(*first, use.Copied);
        }
    }
    if (!valid) return false;
    for (const PageRecord::Asset& a : record.Copies) {
        c.CopiedAssets[a.Key] = a.Copied;
        c.AssetsByReference[a.Reference] = a.Copied;
        c.Assets->AddCertain(a.Key, a.Copied);
    }
    for (const PageRecord::Asset& a : record.Uses) c.AssetsByReference[a.Reference] = a.Copied;
    return true;
}

// Tells the host what a page written on a worker told. A Cancel that comes
// before the page's last word stops it where a run on one thread would have
// stopped it: the files written after what was told by then are left over,
// and their copies unknown.
bool Replay(Compiler& c, const PageRecord& record, Leftovers& leftovers) {
    for (size_t told = 0; told < record.Events.size(); ++told) {
        if (c.CancelRequested) {
            leftovers.Add(record, told);
            for (const PageRecord::File& file : record.Written)
                for (const PageRecord::Asset& copy : record.Copies)
                    if (file.After > told && !copy.Copied.Name.empty() &&
                        (file.Path == copy.Copied.Name || file.Path.ends_with("/" + copy.Copied.Name))) {
                        c.CopiedAssets.erase(copy.Key);
                        c.AssetsByReference.erase(copy.Reference);
                    }
            return false;
        }
        const PageRecord::Event& event = record.Events[told];
        if (event.Step)
            AdvanceProgress(c);
        else
            LogProgress(c, event.Line);
    }
    return true;
}

struct PageResult {
    bool Done = false;
    bool InItsTurn = false;   // to be written on the calling thread
    PageRecord Record;
};

// The pages, the workers' progress through them and the calling thread's.
class PagePool {
public:
    PagePool(const std::vector<PageStep>& steps, size_t jobs)
        : steps_(steps), results_(steps.size()), ahead_(16 * jobs) {}

    // A worker's loop: the next page not taken, as long as it is not too
    // far ahead of the calling thread.
    void Work(Compiler& mine, PageWorker& worker) {
        for (;;) {
            size_t first = 0, end = 0;
            {
                std::unique_lock lock(mutex_);
                room_.wait(lock, [&] { return stop_ || next_ >= steps_.size() || next_ < taken_ + ahead_; });
                if (stop_ || next_ >= steps_.size()) return;
                first = end = next_;
                while (end < steps_.size() && steps_[end].Group == steps_[first].Group) ++end;
                next_ = end;
            }
            for (size_t i = first; i < end; ++i) Write(mine, worker, i);
        }
    }

    void Write(Compiler& mine, PageWorker& worker, size_t i) {
        PageRecord record;
        worker.Begin(record, i);
        bool inItsTurn = false;
        try {
            inItsTurn = !steps_[i].Write(mine);
        } catch (...) {
            inItsTurn = true;
        }
        if (inItsTurn) {
            // Only its files are left over.
            record.Events.clear();
            record.Copies.clear();
            record.Uses.clear();
        }
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            results_[i].Record = std::move(record);
            results_[i].InItsTurn = inItsTurn;
            results_[i].Done = true;
            wake = waiting_ && Ready();
        }
        if (wake) done_.notify_one();
    }

    // The calling thread's part: page i once a worker is done with it. When
    // the thread has to wait, it waits until a few pages are done, not one:
    // each waking costs the system a switch between threads, and the thread
    // is quicker than the workers.
    PageResult Take(size_t i) {
        std::unique_lock lock(mutex_);
        if (!results_[i].Done) {
            constexpr size_t kTakenTogether = 8;   // well within ahead_: the workers may go on
            wanted_ = i;
            wantedLast_ = std::min(i + kTakenTogether, results_.size()) - 1;
            waiting_ = true;
            done_.wait(lock, [&] { return Ready(); });
            waiting_ = false;
        }
        PageResult result = std::move(results_[i]);
        results_[i].Record = {};
        taken_ = i + 1;
        lock.unlock();
        room_.notify_all();
        return result;
    }

    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        room_.notify_all();
    }

    // After the workers ended: removes the pages from `from` on that were
    // written ahead.
    void LeaveFrom(size_t from, Leftovers& leftovers) {
        for (size_t i = from; i < results_.size(); ++i)
            if (results_[i].Done) leftovers.Add(results_[i].Record);
    }

private:
    // Whether the pages the calling thread waits for are done.
    bool Ready() const { return results_[wanted_].Done && results_[wantedLast_].Done; }

    const std::vector<PageStep>& steps_;
    std::vector<PageResult> results_;
    const size_t ahead_;
    std::mutex mutex_;
    std::condition_variable room_, done_;
    size_t next_ = 0;
    size_t taken_ = 0;
    bool stop_ = false;
    bool waiting_ = false;   // the calling thread waits for wanted_ and wantedLast_
    size_t wanted_ = 0, wantedLast_ = 0;
};

}  // namespace

void RunPageSteps(Compiler& c, const std::vector<PageStep>& steps,
                  const std::function<bool(const std::function<bool()>&)>& run, const std::function<bool()>& ended) {
    const size_t jobs = static_cast<size_t>(std::clamp(c.Jobs, 1, 64));
    if (jobs == 1 || steps.size() < 2 || c.PreviewMode) {
        for (const PageStep& step : steps) {
            if (ended()) break;
            run([&] { return step.Write(c); });
        }
        return;
    }
    // Made before the copies, so that they share it.
    if (!c.AutoLinkPhrases.Empty()) c.AutoLinkPhrases.Prepared();
    SharedAssets assets;
    c.Assets = &assets;
    std::vector<std::unique_ptr<PageWorker>> workers;
    std::vector<std::unique_ptr<Compiler>> copies;
    for (size_t j = 0; j < jobs; ++j) {
        workers.push_back(std::make_unique<PageWorker>(assets));
        copies.push_back(std::make_unique<Compiler>(c, *workers.back()));
    }
    PagePool pool(steps, jobs);
    Leftovers leftovers;
    size_t i = 0;
    {
        std::vector<std::jthread> threads;
        for (size_t j = 0; j < jobs; ++j) threads.emplace_back([&, j] { pool.Work(*copies[j], *workers[j]); });
        for (; i < steps.size() && !ended(); ++i) {
            const PageResult result = pool.Take(i);
            if (result.InItsTurn || !TakeCopies(c, result.Record)) {
                leftovers.Add(result.Record);
                run([&] { return steps[i].Write(c); });
            } else {
                run([&] { return Replay(c, result.Record, leftovers); });
            }
        }
        pool.Stop();
    }
    pool.LeaveFrom(i, leftovers);
    leftovers.Remove(c, assets);
    c.Assets = nullptr;
}

}  // namespace roamlet
