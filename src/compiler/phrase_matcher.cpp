#include "compiler/phrase_matcher.h"

#include <deque>

namespace roamlet {

int32_t PhraseMatcher::AddState() {
    next_.resize(next_.size() + classes_, -1);
    output_.push_back(0);
    final_.push_back(0);
    phrasesAt_.emplace_back();
    return static_cast<int32_t>(output_.size() - 1);
}

PhraseMatcher::PhraseMatcher(const std::vector<std::string>& phrases) {
    // Bytes of the same lower-case form share a class.
    std::array<uint32_t, 256> classOfLower{};
    for (const std::string& p : phrases)
        for (char ch : p) {
            uint32_t& k = classOfLower[static_cast<unsigned char>(LowerByte(ch))];
            if (k == 0) k = static_cast<uint32_t>(classes_++);
        }
    for (size_t b = 0; b < 256; ++b)
        classOf_[b] = classOfLower[static_cast<unsigned char>(LowerByte(static_cast<char>(b)))];

    AddState();
    for (size_t id = 0; id < phrases.size(); ++id) {
        int32_t state = 0;
        for (char ch : phrases[id]) {
            const size_t slot = static_cast<size_t>(state) * classes_ + classOf_[static_cast<unsigned char>(ch)];
            if (next_[slot] < 0) {
                const int32_t added = AddState();
                next_[slot] = added;
            }
            state = next_[slot];
        }
        if (state == 0) continue;   // an empty phrase is never found
        final_[static_cast<size_t>(state)] = 1;
        phrasesAt_[static_cast<size_t>(state)].push_back(static_cast<uint32_t>(id));
    }

    // Breadth first: each state's fall-back is known before its children's,
    // and the missing moves become the fall-back's moves.
    std::vector<int32_t> fallBack(output_.size(), 0);
    std::deque<int32_t> queue;
    for (size_t k = 0; k < classes_; ++k) {
        int32_t& to = next_[k];
        if (to < 0) {
            to = 0;
        } else {
            queue.push_back(to);
        }
    }
    while (!queue.empty()) {
        const auto s = static_cast<size_t>(queue.front());
        queue.pop_front();
        const auto f = static_cast<size_t>(fallBack[s]);
        output_[s] = final_[f] ? static_cast<int32_t>(f) : output_[f];
        for (size_t k = 1; k < classes_; ++k) {
            int32_t& to = next_[s * classes_ + k];
            const int32_t viaFallBack = next_[f * classes_ + k];
            if (to < 0) {
                to = viaFallBack;
            } else {
                fallBack[static_cast<size_t>(to)] = viaFallBack;
                queue.push_back(to);
            }
        }
        next_[s * classes_] = 0;
    }
    report_.resize(output_.size());
    for (size_t s = 0; s < report_.size(); ++s) report_[s] = final_[s] ? static_cast<int32_t>(s) : output_[s];
}

}  // namespace roamlet
