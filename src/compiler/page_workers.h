// The pages of locations, information pages and businesses written by
// several threads, with the output of one: the same files with the same
// bytes, the same lines in the details box in the same order, the same
// progress and the same questions.
//
// Each thread writes pages on its own copy of the run as it stood when the
// pages began (every page depends only on that and on the pictures and
// sounds copied before it), and keeps what the page tells the host. The
// calling thread takes the pages in their order and tells the host what
// each told, as if it had written it there and then. A page that needs the
// host (an error to ask about), or that copied a picture or sound which a
// page before it turns out to have copied already, is written again by the
// calling thread in its turn, as a run on one thread would. The host is
// only ever told from the calling thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compiler/compiler.h"

namespace roamlet {

// Thrown on a worker's copy of the run where the page has to be written in
// its turn on the calling thread.
struct PageNeedsItsTurn {};

// What one page written on a worker told the run, in order, and the files
// it wrote.
struct PageRecord {
    struct Event {
        bool Step = false;   // a step of the progress bar, else a line of the details box
        std::string Line;
    };
    // A picture or sound the page copied, or took from a page before it
    // that has not had its turn yet.
    struct Asset {
        std::string Key;         // the source's lower-case path
        std::string Reference;   // as the tour wrote it
        CopiedAsset Copied;
    };
    struct File {
        std::string Path;   // the system's
        size_t After;       // the number of events told before it was written
    };
    std::vector<Event> Events;
    std::vector<File> Written;
    std::vector<Asset> Copies;
    std::vector<Asset> Uses;
};

// The pictures and sounds copied while the workers write pages: those the
// calling thread knows for certain (pages whose turn came), and those that
// pages on workers copied, which a later page may take on trust.
class SharedAssets {
public:
    enum class Found { No, Certain, OnTrust };
    // The copy of the source by its lower-case path, for the page `page`.
    Found Find(const std::string& key, size_t page, CopiedAsset& asset) const;
    void AddCertain(const std::string& key, const CopiedAsset& asset);
    void AddOnTrust(const std::string& key, size_t page, const CopiedAsset& asset);
    // The files the calling thread wrote while the workers wrote pages
    // (only that thread calls these).
    void NoteWrittenInTurn(const std::string& path) { writtenInTurn_.insert(path); }
    bool WrittenInTurn(const std::string& path) const { return writtenInTurn_.count(path) > 0; }

private:
    struct Entry {
        bool Certain = false;
        size_t Page = 0;   // on trust: the first page that copied it
        CopiedAsset Copied;
    };
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> byKey_;
    std::unordered_set<std::string> writtenInTurn_;
};

// The worker's side of a copy of the run (Compiler::Worker).
class PageWorker {
public:
    explicit PageWorker(SharedAssets& assets) : assets_(assets) {}
    void Begin(PageRecord& record, size_t page) {
        record_ = &record;
        page_ = page;
    }
    void Log(const std::string& line) { record_->Events.push_back({false, line}); }
    void Step() { record_->Events.push_back({true, {}}); }
    void Wrote(const std::string& path) { record_->Written.push_back({path, record_->Events.size()}); }
    // A copy made by this page.
    CopiedAsset Copied(const std::string& key, const std::string& reference, const CopiedAsset& asset);
    // A copy made by this page or taken from another: false when the page
    // is to copy the file itself.
    bool Known(const std::string& key, const std::string& reference, CopiedAsset& asset);

private:
    SharedAssets& assets_;
    PageRecord* record_ = nullptr;
    size_t page_ = 0;
};

// One step that writes a page on the run it is given; false when the run
// is to stop. Consecutive steps of one group (the pages of a location) go
// to the same thread, one after the other: they share pictures.
struct PageStep {
    int Group = 0;
    std::function<bool(Compiler&)> Write;
};

// Runs the steps in order as run(step) runs a step of the driver, stopping
// as soon as ended() says so, on c.Jobs threads. Pages written ahead of a
// run that ended early are removed.
void RunPageSteps(Compiler& c, const std::vector<PageStep>& steps,
                  const std::function<bool(const std::function<bool()>&)>& run, const std::function<bool()>& ended);

}  // namespace roamlet
