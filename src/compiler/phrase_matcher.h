// Finds many phrases in a text in one pass, without regard to
// (Windows-1252) letter case: an automaton made once from the phrases.
//
// The states are numbered breadth first. Those near the start and those
// where many phrases part keep a full row of moves, one per class of byte;
// the others (mostly the long single tails of phrases) keep only their own
// moves and fall back to a shorter state for any other byte. So the rows a
// text walks through most lie together, and the automaton stays small.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/case_tables.h"

namespace roamlet {

class PhraseMatcher {
public:
    explicit PhraseMatcher(const std::vector<std::string>& phrases);

    // Calls found(phrase, end) for every occurrence of every phrase, end
    // being one past its last character; in order of end, and at one end
    // the longest first.
    template <class Found>
    void FindAll(std::string_view text, Found&& found) const {
        int32_t at = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const uint32_t k = classOf_[static_cast<unsigned char>(text[i])];
            for (;;) {
                if (at >= 0) {
                    at = rows_[static_cast<size_t>(at >> 1) + k];
                    break;
                }
                const Tail& t = tails_[static_cast<size_t>(~at >> 1)];
                const Move* m = moves_.data() + t.First;
                const Move* const end = m + t.Count;
                while (m != end && m->Class != k) ++m;
                if (m != end) {
                    at = m->To;
                    break;
                }
                at = t.FallBack;
            }
            if ((at ^ (at >> 31)) & 1) {
                const int32_t first = at >= 0 ? rows_[static_cast<size_t>(at >> 1) + classes_]
                                              : tails_[static_cast<size_t>(~at >> 1)].Report;
                for (int32_t s = first; s > 0; s = output_[static_cast<size_t>(s)])
                    for (uint32_t p = phraseStart_[static_cast<size_t>(s)]; p < phraseStart_[static_cast<size_t>(s) + 1]; ++p)
                        found(phrases_[p], i + 1);
            }
        }
    }

    // The size of the automaton, for the benchmarks.
    size_t States() const { return output_.size(); }
    size_t Rows() const { return rows_.size() / (classes_ + 1); }

private:
    // A state is named by a handle: (x << 1 | r) for a state with a row
    // starting at rows_[x], ~(x << 1 | r) for the state tails_[x]; r tells
    // whether a phrase ends there or at a state it falls back to.
    struct Tail {
        int32_t FallBack;   // the handle of the longest shorter state
        uint32_t First;     // its moves: moves_[First, First + Count)
        uint32_t Count;
        int32_t Report;     // the state whose phrases it reports first
    };
    struct Move {
        uint32_t Class;
        int32_t To;         // a handle
    };

    std::array<uint32_t, 256> classOf_{};   // byte -> class; 0 for bytes no phrase has
    uint32_t classes_ = 1;
    // Rows of classes_ + 1 entries: the handle reached by each class, then
    // the state whose phrases the row's state reports first.
    std::vector<int32_t> rows_;
    std::vector<Tail> tails_;
    std::vector<Move> moves_;
    // By state: the nearest shorter state on the fall-back chain where a
    // phrase ends, and the phrases ending at the state.
    std::vector<int32_t> output_;
    std::vector<uint32_t> phraseStart_;   // phrases_[phraseStart_[s], phraseStart_[s + 1])
    std::vector<uint32_t> phrases_;
};

}  // namespace roamlet
