// Hashing the pieces of a large file on a second thread while the next
// pieces are read, so that reading and hashing overlap.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "app/platform/file_stamp.h"

namespace roamlet {

class BackgroundHash {
public:
    // Files at least this long are worth a thread.
    static constexpr std::size_t kWorthwhile = std::size_t{1} << 20;

    // Adds to `hash`, which the caller leaves alone until Finish.
    explicit BackgroundHash(StampHash& hash);
    ~BackgroundHash();
    BackgroundHash(const BackgroundHash&) = delete;
    BackgroundHash& operator=(const BackgroundHash&) = delete;

    // Adds the piece after those added before. Its bytes stay where they
    // are, unchanged, until Finish returns.
    void Add(std::string_view piece);
    // Waits until every piece added is in the hash.
    void Finish();

private:
    void Work();

    StampHash& hash_;
    std::mutex mutex_;
    std::condition_variable added_;
    std::vector<std::string_view> pieces_;
    bool finishing_ = false;
    std::thread thread_;   // none when it could not be started: pieces are then hashed at once
};

}  // namespace roamlet
