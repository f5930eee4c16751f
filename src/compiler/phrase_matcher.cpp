#include "compiler/phrase_matcher.h"

#include <algorithm>
#include <utility>

#include "model/values.h"

namespace roamlet {

namespace {

// States this near the start get a full row, breadth first as long as there
// are no more than kDepthRows of them: a text spends most of its steps
// there. So do states where this many phrases part.
constexpr uint32_t kRowDepth = 8;
constexpr size_t kDepthRows = 4096;
constexpr uint32_t kRowChildren = 4;
// Handles must fit 31 bits: rows beyond this many entries become tails.
constexpr size_t kMostRowEntries = size_t{1} << 29;

}  // namespace

PhraseMatcher::PhraseMatcher(const std::vector<std::string_view>& phrases, PhraseStarts starts)
    : wordStarts_(starts == PhraseStarts::WordStarts) {
    if (wordStarts_)
        for (size_t b = 0; b < 256; ++b) inWord_[b] = IsAnsiLetter(static_cast<unsigned char>(b)) ? 1 : 0;
    // Bytes of the same lower-case form share a class.
    std::array<uint32_t, 256> classOfLower{};
    for (std::string_view p : phrases)
        for (char ch : p) {
            uint32_t& k = classOfLower[static_cast<unsigned char>(LowerByte(ch))];
            if (k == 0) k = classes_++;
        }
    for (size_t b = 0; b < 256; ++b)
        classOf_[b] = classOfLower[static_cast<unsigned char>(LowerByte(static_cast<char>(b)))];

    // The phrases as classes, one after the other.
    std::vector<uint8_t>& text = classText_;
    std::vector<size_t> startOf(phrases.size() + 1);
    for (size_t id = 0; id < phrases.size(); ++id) {
        startOf[id] = text.size();
        for (char ch : phrases[id]) text.push_back(static_cast<uint8_t>(classOf_[static_cast<unsigned char>(ch)]));
    }
    startOf[phrases.size()] = text.size();

    // The trie, breadth first. A state stands for the phrases order[lo, hi)
    // that begin with its path; sorting them (stably) by their next class,
    // 0 for those that end there, gives its children in order of class, and
    // they are numbered as they are found. In the bare tree, the rest of a
    // phrase that goes on alone is a chain of classes instead of states.
    struct State {
        uint32_t Lo, Hi, Depth, Parent, Class, FirstChild = 0, Children = 0, Chain = 0;
    };
    std::vector<State> states;
    states.reserve(text.size() + 1);
    states.push_back({0, static_cast<uint32_t>(phrases.size()), 0, 0, 0});
    std::vector<uint32_t> order(phrases.size()), sorted(phrases.size());
    for (size_t id = 0; id < order.size(); ++id) order[id] = static_cast<uint32_t>(id);
    std::vector<uint32_t> ending;   // by state: how many phrases end there
    ending.reserve(states.capacity());
    std::vector<uint32_t> count(classes_ + 1);
    for (size_t s = 0; s < states.size(); ++s) {
        const State st = states[s];
        ending.push_back(0);
        states[s].FirstChild = static_cast<uint32_t>(states.size());
        if (st.Hi - st.Lo == 1) {
            // One phrase: it ends here or goes on alone.
            const uint32_t id = order[st.Lo];
            if (startOf[id] + st.Depth == startOf[id + 1]) {
                ending[s] = s == 0 ? 0 : 1;
            } else if (wordStarts_ && s != 0) {
                states[s].Chain = static_cast<uint32_t>(startOf[id + 1] - startOf[id] - st.Depth);
            } else {
                states.push_back({st.Lo, st.Hi, st.Depth + 1, static_cast<uint32_t>(s), text[startOf[id] + st.Depth]});
                states[s].Children = 1;
            }
            continue;
        }
        auto keyOf = [&](uint32_t id) -> uint32_t {
            return startOf[id] + st.Depth < startOf[id + 1] ? text[startOf[id] + st.Depth] : 0;
        };
        uint32_t* const lo = order.data() + st.Lo;
        uint32_t* const hi = order.data() + st.Hi;
        if (hi - lo > 32) {
            std::fill(count.begin(), count.end(), 0);
            for (const uint32_t* p = lo; p != hi; ++p) ++count[keyOf(*p)];
            uint32_t sum = 0;
            for (uint32_t& n : count) sum += std::exchange(n, sum);
            for (const uint32_t* p = lo; p != hi; ++p) sorted[count[keyOf(*p)]++] = *p;
            std::copy(sorted.begin(), sorted.begin() + (hi - lo), lo);
        } else {
            for (uint32_t* p = lo + 1; p < hi; ++p) {
                const uint32_t id = *p, key = keyOf(id);
                uint32_t* q = p;
                for (; q > lo && keyOf(q[-1]) > key; --q) *q = q[-1];
                *q = id;
            }
        }
        uint32_t* p = lo;
        while (p != hi && keyOf(*p) == 0) ++p;
        ending[s] = s == 0 ? 0 : static_cast<uint32_t>(p - lo);   // an empty phrase is never found
        while (p != hi) {
            const uint32_t key = keyOf(*p);
            uint32_t* q = p;
            while (q != hi && keyOf(*q) == key) ++q;
            states.push_back({static_cast<uint32_t>(p - order.data()), static_cast<uint32_t>(q - order.data()),
                              st.Depth + 1, static_cast<uint32_t>(s), key});
            ++states[s].Children;
            p = q;
        }
    }
    const size_t n = states.size();

    // The phrases by the state where they end, in the order given.
    phraseStart_.assign(n + 1, 0);
    for (size_t s = 0; s < n; ++s) phraseStart_[s + 1] = phraseStart_[s] + ending[s];
    phrases_.resize(phraseStart_[n]);
    for (size_t s = 1; s < n; ++s) {
        const uint32_t* first = order.data() + states[s].Lo;
        std::copy(first, first + ending[s], phrases_.begin() + phraseStart_[s]);
    }

    // Fall-backs, breadth first: a state's is known before its children's.
    // The bare tree has none: every state falls back to the start.
    auto child = [&](uint32_t s, uint32_t k) -> uint32_t {
        const State& st = states[s];
        for (uint32_t c = st.FirstChild; c < st.FirstChild + st.Children; ++c)
            if (states[c].Class == k) return c;
        return 0;
    };
    std::vector<uint32_t> fallBack(n, 0);
    output_.assign(n, 0);
    for (size_t s = 1; s < n && !wordStarts_; ++s) {
        const uint32_t parent = states[s].Parent, k = states[s].Class;
        uint32_t f = 0;
        if (parent != 0) {
            for (uint32_t t = fallBack[parent];; t = fallBack[t]) {
                if ((f = child(t, k)) != 0 || t == 0) break;
            }
        }
        fallBack[s] = f;
        output_[s] = ending[f] ? static_cast<int32_t>(f) : output_[f];
    }

    // Which states get a row, and every state's handle: the rows of states
    // that report after the others, each kind breadth first.
    const size_t stride = classes_ + 1;
    std::vector<int32_t> handle(n);
    std::vector<char> hasRow(n), reports(n);
    size_t rows = 0, reportingRows = 0, tails = 0;
    for (size_t s = 0; s < n; ++s) {
        reports[s] = ending[s] != 0 || output_[s] != 0;
        hasRow[s] = s == 0 || (states[s].Chain == 0 &&
                               ((states[s].Depth <= kRowDepth && rows < kDepthRows) || states[s].Children >= kRowChildren) &&
                               (rows + 1) * stride < kMostRowEntries);
        if (hasRow[s]) {
            ++rows;
            reportingRows += reports[s];
        } else {
            handle[s] = ~static_cast<int32_t>(tails++ << 1 | static_cast<size_t>(reports[s]));
        }
    }
    reportFrom_ = static_cast<uint32_t>((rows - reportingRows) * stride);
    for (size_t s = 0, quiet = 0, loud = 0; s < n; ++s)
        if (hasRow[s]) handle[s] = static_cast<int32_t>(reports[s] ? reportFrom_ + loud++ * stride : quiet++ * stride);

    // The pairs of bytes that begin a phrase, the phrase's second step from
    // the start: every byte of the first state's class, then of the second's.
    bool oneByte = false;
    for (size_t id = 0; id < phrases.size(); ++id) oneByte = oneByte || startOf[id + 1] - startOf[id] == 1;
    std::vector<std::vector<uint8_t>> bytesOf(classes_);
    for (size_t b = 0; b < 256; ++b) bytesOf[classOf_[b]].push_back(static_cast<uint8_t>(b));
    const State& start = states[0];
    // The classes of the second steps after a child of the start.
    auto secondClasses = [&](const State& first) {
        std::vector<uint32_t> classes;
        if (first.Chain != 0) classes.push_back(text[startOf[order[first.Lo]] + first.Depth]);
        for (uint32_t g = first.FirstChild; g < first.FirstChild + first.Children; ++g) classes.push_back(states[g].Class);
        return classes;
    };
    if (!oneByte && n > 1) {
        startPairs_.assign(65536 / 64, 0);
        for (uint32_t c = start.FirstChild; c < start.FirstChild + start.Children; ++c)
            for (uint32_t second : secondClasses(states[c]))
                for (uint8_t a : bytesOf[states[c].Class])
                    for (uint8_t b : bytesOf[second]) {
                        const size_t pair = a | static_cast<size_t>(b) << 8;
                        startPairs_[pair >> 6] |= uint64_t{1} << (pair & 63);
                    }
    }

    // The sieve of places, by the first two steps of the phrases: a kind of
    // beginning for each first class (in the order of their bytes), with
    // the classes of the second steps after it, or every byte after it
    // when a phrase ends there.
    if (wordStarts_) {
        std::vector<PhraseSieve::Beginnings> kinds;
        for (uint32_t c = start.FirstChild; c < start.FirstChild + start.Children; ++c) {
            PhraseSieve::Beginnings& kind = kinds.emplace_back();
            for (uint8_t b : bytesOf[states[c].Class]) kind.First[b] = true;
            if (ending[c] != 0) kind.Second.fill(true);
            for (uint32_t second : secondClasses(states[c]))
                for (uint8_t b : bytesOf[second]) kind.Second[b] = true;
        }
        auto firstByte = [](const PhraseSieve::Beginnings& k) {
            return std::find(k.First.begin(), k.First.end(), true) - k.First.begin();
        };
        std::sort(kinds.begin(), kinds.end(), [&](const auto& a, const auto& b) { return firstByte(a) < firstByte(b); });
        sieve_ = PhraseSieve(kinds);
    }

    // The rows: a state's moves, and for the other classes those of the
    // state it falls back to (whose row, or whose own moves over the row of
    // a state further back, are known already).
    rows_.resize(rows * stride);
    tails_.reserve(tails);
    moves_.reserve(n - 1);
    std::vector<uint32_t> between;
    for (size_t s = 0; s < n; ++s) {
        const State& st = states[s];
        const int32_t report = ending[s] ? static_cast<int32_t>(s) : output_[s];
        if (st.Chain != 0) {
            const uint32_t id = order[st.Lo];
            tails_.push_back({0, static_cast<uint32_t>(startOf[id] + st.Depth), st.Chain | kChain, static_cast<int32_t>(id)});
            continue;
        }
        if (!hasRow[s]) {
            tails_.push_back({handle[fallBack[s]], static_cast<uint32_t>(moves_.size()), st.Children, report});
            for (uint32_t c = st.FirstChild; c < st.FirstChild + st.Children; ++c)
                moves_.push_back({states[c].Class, handle[c]});
            continue;
        }
        int32_t* row = rows_.data() + handle[s];
        if (s != 0 && !wordStarts_) {
            between.clear();
            uint32_t t = fallBack[s];
            for (; !hasRow[t]; t = fallBack[t]) between.push_back(t);
            std::copy_n(rows_.data() + handle[t], classes_, row);
            for (auto b = between.rbegin(); b != between.rend(); ++b)
                for (uint32_t c = states[*b].FirstChild; c < states[*b].FirstChild + states[*b].Children; ++c)
                    row[states[c].Class] = handle[c];
        }
        for (uint32_t c = st.FirstChild; c < st.FirstChild + st.Children; ++c) row[states[c].Class] = handle[c];
        row[classes_] = report;
    }
}

int32_t PhraseMatcher::TailStep(int32_t at, uint32_t k) const {
    for (; at < 0; at = tails_[static_cast<size_t>(~at >> 1)].FallBack)
        if (const int32_t to = TailMove(at, k)) return to;
    return rows_[static_cast<size_t>(at) + k];
}

// A tail's own move; no move leads back to the start state.
int32_t PhraseMatcher::TailMove(int32_t at, uint32_t k) const {
    const Tail& t = tails_[static_cast<size_t>(~at >> 1)];
    const Move* m = moves_.data() + t.First;
    const Move* const end = m + t.Count;
    while (m != end && m->Class != k) ++m;
    return m != end ? m->To : 0;
}

}  // namespace roamlet
