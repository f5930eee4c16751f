// Finds many phrases in a text in one pass, without regard to
// (Windows-1252) letter case: an automaton made once from the phrases.
//
// The states are numbered breadth first. Those near the start and those
// where many phrases part keep a full row of moves, one per class of byte;
// the others (mostly the long single tails of phrases) keep only their own
// moves and fall back to a shorter state for any other byte. So the rows a
// text walks through most lie together, and the automaton stays small.
//
// Phrases wanted only as whole words need not be looked for inside words:
// made for word starts, the automaton is the bare tree of the phrases, and
// it is walked from each place where a word may begin, skipping the rest.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/case_tables.h"
#include "compiler/phrase_sieve.h"

namespace roamlet {

// Where phrases are looked for: at every place, or only where a word may
// begin, that is not between two letters (as IsAnsiLetter counts them).
enum class PhraseStarts { Anywhere, WordStarts };

class PhraseMatcher {
public:
    explicit PhraseMatcher(const std::vector<std::string_view>& phrases,
                           PhraseStarts starts = PhraseStarts::Anywhere);
    explicit PhraseMatcher(const std::vector<std::string>& phrases, PhraseStarts starts = PhraseStarts::Anywhere)
        : PhraseMatcher(std::vector<std::string_view>(phrases.begin(), phrases.end()), starts) {}

    // Calls found(phrase, end) for every occurrence of every phrase, end
    // being one past its last character. Looking anywhere, they come in
    // order of end, and at one end the longest first; looking at word
    // starts, in order of start, and at one start the shortest first.
    template <class Found>
    void FindAll(std::string_view text, Found&& found) const {
        if (wordStarts_)
            FindAtWordStarts(text, found);
        else
            FindAnywhere(text, found);
    }

    // The size of the automaton, for the benchmarks.
    size_t States() const { return output_.size(); }
    size_t Rows() const { return rows_.size() / (classes_ + 1); }

private:
    // The text and the tables, to be held in locals: found() may write
    // anywhere as far as the compiler knows, and would have them loaded
    // again at every byte.
    struct Walk {
        const unsigned char* Text;
        size_t Size;
        const int32_t* Rows;
        const uint32_t* ClassOf;
        const uint64_t* Pairs;   // null when a phrase of one byte leaves no pairs
        uint32_t ReportFrom;
    };
    Walk WalkOver(std::string_view text) const {
        return {reinterpret_cast<const unsigned char*>(text.data()), text.size(), rows_.data(), classOf_.data(),
                startPairs_.empty() ? nullptr : startPairs_.data(), reportFrom_};
    }

    template <class Found>
    void FindAnywhere(std::string_view text, Found& found) const {
        const auto [t, size, rows, classOf, pairs, reportFrom] = WalkOver(text);
        int32_t at = 0;
        for (size_t i = 0; i < size; ++i) {
            // From the start state, the bytes where no phrase begins are
            // passed over by their pairs: the state after such a byte moves
            // on as the start state would.
            if (at == 0 && pairs != nullptr)
                while (i + 1 < size && !StartsPhrase(pairs, t + i)) ++i;
            const uint32_t k = classOf[t[i]];
            at = at >= 0 ? rows[static_cast<size_t>(at) + k] : TailStep(at, k);
            if (static_cast<uint32_t>(at) >= reportFrom) Report(at, i + 1, found);
        }
    }

    // The tree walked from each place where a word may begin and (by its
    // pair) a phrase too; a walk ends where the text leaves the tree (the
    // start state stands for that). Where the processor can, a sieve sorts
    // out most places first, sixty-four at a time.
    template <class Found>
    void FindAtWordStarts(std::string_view text, Found& found) const {
        const Walk walk = WalkOver(text);
        const unsigned char* const t = walk.Text;
        const size_t size = walk.Size;
        if (size == 0) return;
        WalkFrom(walk, 0, found);
        size_t i = 1;
        if (sieve_.Usable() && size > 1) {
            for (; i + 65 <= size; i += 64)
                for (uint64_t places = sieve_.Places(t + i); places != 0; places &= places - 1)
                    WalkFrom(walk, i + static_cast<size_t>(std::countr_zero(places)), found);
            // The last places, from a copy with room after it.
            std::array<unsigned char, 80> last{};
            last[0] = t[i - 1];
            std::memcpy(last.data() + 1, t + i, size - i);
            uint64_t places = sieve_.Places(last.data() + 1);
            if (size - i < 64) places &= (uint64_t{1} << (size - i)) - 1;
            for (; places != 0; places &= places - 1)
                WalkFrom(walk, i + static_cast<size_t>(std::countr_zero(places)), found);
            return;
        }
        for (; i < size; ++i) WalkFrom(walk, i, found);
    }

    // The walk from text[i], when a word and (by its pair) a phrase may
    // begin there.
    template <class Found>
    [[gnu::always_inline]] void WalkFrom(const Walk& walk, size_t i, Found& found) const {
        const auto& [t, size, rows, classOf, pairs, reportFrom] = walk;
        if (i > 0 && (inWord_[t[i - 1]] & inWord_[t[i]])) return;
        if (pairs != nullptr && (i + 1 >= size || !StartsPhrase(pairs, t + i))) return;
        int32_t at = 0;
        for (size_t j = i; j < size; ++j) {
            const uint32_t k = classOf[t[j]];
            at = at >= 0 ? rows[static_cast<size_t>(at) + k] : TailMove(at, k);
            if (at == 0) break;
            if (static_cast<uint32_t>(at) < reportFrom) continue;
            if (at < 0 && tails_[static_cast<size_t>(~at >> 1)].Count & kChain) {
                FollowChain(tails_[static_cast<size_t>(~at >> 1)], t + j + 1, size - j - 1, j + 1, found);
                break;
            }
            Report(at, j + 1, found);
        }
    }

    // A state is named by a handle: where its row starts in rows_, or
    // ~(x << 1 | r) for the state tails_[x], r telling whether a phrase
    // ends there or at a state it falls back to. Rows of states where
    // phrases end come after all others, from reportFrom_ on.
    // A chain (in the bare tree) is a tail whose Count has kChain: the rest
    // of the phrase Report, classText_[First, First + Count - kChain).
    struct Tail {
        int32_t FallBack;   // the handle of the longest shorter state
        uint32_t First;     // its moves: moves_[First, First + Count)
        uint32_t Count;
        int32_t Report;     // the state whose phrases it reports first
    };
    static constexpr uint32_t kChain = uint32_t{1} << 31;

    // Reports the chain's phrase when the text at t (`left` bytes, at
    // `from` in the whole) goes on with its classes.
    template <class Found>
    void FollowChain(const Tail& chain, const unsigned char* t, size_t left, size_t from, Found& found) const {
        const size_t length = chain.Count & ~kChain;
        if (length > left) return;
        const uint8_t* classes = classText_.data() + chain.First;
        for (size_t m = 0; m < length; ++m)
            if (classOf_[t[m]] != classes[m]) return;
        found(static_cast<uint32_t>(chain.Report), from + length);
    }
    struct Move {
        uint32_t Class;
        int32_t To;         // a handle
    };

    // Whether a phrase begins with the two bytes at t.
    static bool StartsPhrase(const uint64_t* pairs, const unsigned char* t) {
        const size_t pair = t[0] | static_cast<size_t>(t[1]) << 8;
        return (pairs[pair >> 6] >> (pair & 63)) & 1;
    }

    // The move by class k from a tail's state.
    int32_t TailStep(int32_t at, uint32_t k) const;
    // The tail's own move by class k: the start state when it has none.
    int32_t TailMove(int32_t at, uint32_t k) const;

    // Calls found for the phrases that end at a handle's state (when any).
    template <class Found>
    void Report(int32_t at, size_t end, Found& found) const {
        if (at < 0 && (~at & 1) == 0) return;
        const int32_t first = at >= 0 ? rows_[static_cast<size_t>(at) + classes_] : tails_[static_cast<size_t>(~at >> 1)].Report;
        for (auto s = static_cast<size_t>(first); s > 0; s = static_cast<size_t>(output_[s]))
            for (uint32_t p = phraseStart_[s]; p < phraseStart_[s + 1]; ++p) found(phrases_[p], end);
    }

    bool wordStarts_ = false;
    PhraseSieve sieve_;                     // when looking at word starts
    std::array<uint8_t, 256> inWord_{};     // by byte: 1 for a letter, when looking at word starts
    std::array<uint32_t, 256> classOf_{};   // byte -> class; 0 for bytes no phrase has
    uint32_t classes_ = 1;
    // Bit a | b << 8: whether a phrase begins with bytes a, b (of any case);
    // empty when a phrase of one byte leaves no pair to go by.
    std::vector<uint64_t> startPairs_;
    uint32_t reportFrom_ = 0;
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
    std::vector<uint8_t> classText_;      // the phrases as classes, one after the other
};

}  // namespace roamlet
