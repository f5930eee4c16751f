/*
 * Overlaps hashing with reading: Add queues a view of each piece under the mutex and wakes the
 * worker, which swaps out the whole queue and hashes it outside the lock, keeping the order.
 * Finish, also run by the destructor, sets finishing_, wakes the worker and joins it. Without a
 * thread, Add hashes each piece at once.
 */
#include "app/platform/background_hash.h"

#include <system_error>

namespace roamlet {

BackgroundHash::BackgroundHash(StampHash& hash) : hash_(hash) {
    try {
        thread_ = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
        // No thread to be had: Add hashes each piece itself.
    }
}

BackgroundHash::~BackgroundHash() { Finish(); }

void BackgroundHash::Add(std::string_view piece) {
    if (!thread_.joinable()) {
        hash_.Add(piece);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        pieces_.push_back(piece);
    }
    added_.notify_one();
}

void BackgroundHash::Finish() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    added_.notify_one();
    thread_.join();
}

void BackgroundHash::Work() {
    std::vector<std::string_view> taken;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            added_.wait(lock, [this] { return finishing_ || !pieces_.empty(); });
            // The worker leaves only once the queue is empty, so pieces added before Finish are
            // still hashed.
            if (pieces_.empty()) return;   // finishing, and all hashed
            taken.swap(pieces_);
        }
        for (std::string_view piece : taken) hash_.Add(piece);
        taken.clear();
    }
}

}  // namespace roamlet
