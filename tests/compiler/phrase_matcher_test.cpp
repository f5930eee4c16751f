// The phrase matcher against a plain search for each phrase at each place
// of the text, on random phrase sets over a small alphabet: phrases that
// share beginnings, end inside others, repeat, differ only in the case of
// Windows-1252 letters, and sets large and deep enough for states where
// many phrases part far from the start. Looking at word starts, it finds
// what the plain search finds where no letter lies both before and at the
// start; texts of many sixty-fours of bytes go through its sieve.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "compiler/case_tables.h"
#include "compiler/phrase_matcher.h"
#include "compiler/phrase_sieve.h"
#include "model/values.h"

namespace roamlet::testing {
namespace {

using Find = std::pair<uint32_t, size_t>;   // phrase, end

std::vector<Find> MatcherFinds(const std::vector<std::string>& phrases, const std::string& text,
                               PhraseStarts starts = PhraseStarts::Anywhere) {
    std::vector<Find> finds;
    PhraseMatcher(phrases, starts).FindAll(text, [&](uint32_t p, size_t end) { finds.emplace_back(p, end); });
    return finds;
}

bool WordMayBegin(const std::string& text, size_t at) {
    return at == 0 || !IsAnsiLetter(static_cast<unsigned char>(text[at - 1])) ||
           !IsAnsiLetter(static_cast<unsigned char>(text[at]));
}

// In order of end, the longest first, repeated phrases in the order given.
std::vector<Find> PlainFinds(const std::vector<std::string>& phrases, const std::string& text,
                             PhraseStarts starts = PhraseStarts::Anywhere) {
    std::vector<std::tuple<size_t, size_t, uint32_t>> finds;   // end, -length, phrase
    for (uint32_t p = 0; p < phrases.size(); ++p) {
        const std::string& phrase = phrases[p];
        if (phrase.empty()) continue;
        for (size_t at = 0; at + phrase.size() <= text.size(); ++at) {
            if (starts == PhraseStarts::WordStarts && !WordMayBegin(text, at)) continue;
            size_t k = 0;
            while (k < phrase.size() && LowerByte(text[at + k]) == LowerByte(phrase[k])) ++k;
            if (k == phrase.size()) finds.emplace_back(at + k, ~phrase.size(), p);
        }
    }
    std::sort(finds.begin(), finds.end());
    std::vector<Find> plain;
    for (const auto& [end, length, p] : finds) plain.emplace_back(p, end);
    return plain;
}

std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return text;
}

TEST(PhraseMatcherTest, FindsWhatAPlainSearchFinds) {
    // Upper and lower case pairs of Windows-1252 letters, a space, and in
    // the texts also bytes that no phrase has.
    const std::string letters = "abAB \xE9\xC9\x9A\x8A\xFF\x9F";
    const std::string textBytes = letters + "c.\x01\xA0";
    struct Case {
        size_t Phrases, Longest, Texts, TextLength;
    };
    // Few short phrases over a tiny alphabet overlap everywhere; many long
    // ones make deep states with many children and long single tails.
    const std::vector<Case> cases = {{1, 3, 50, 40}, {8, 4, 200, 60}, {40, 6, 100, 200}, {600, 12, 30, 2000}};
    auto sorted = [](std::vector<Find> finds) {
        std::sort(finds.begin(), finds.end(), [](const Find& a, const Find& b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        return finds;
    };
    std::mt19937 random(20261214);
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::string> phrases;
            for (size_t i = 0; i < c.Phrases; ++i) {
                const size_t length = random() % (c.Longest + 1);
                // Now and then a phrase that extends or repeats an earlier one.
                if (!phrases.empty() && random() % 4 == 0)
                    phrases.push_back(phrases[random() % phrases.size()] + RandomText(random, letters, length / 2));
                else
                    phrases.push_back(RandomText(random, letters, length));
            }
            for (size_t t = 0; t < c.Texts / 20 + 1; ++t) {
                std::string text = RandomText(random, textBytes, c.TextLength);
                // Plant some phrases so that the long ones are found too.
                for (int k = 0; k < 5; ++k) {
                    const std::string& p = phrases[random() % phrases.size()];
                    text.insert(random() % (text.size() + 1), p);
                }
                ASSERT_EQ(MatcherFinds(phrases, text), PlainFinds(phrases, text))
                    << c.Phrases << " phrases, round " << round;
                ASSERT_EQ(sorted(MatcherFinds(phrases, text, PhraseStarts::WordStarts)),
                          sorted(PlainFinds(phrases, text, PhraseStarts::WordStarts)))
                    << c.Phrases << " phrases at word starts, round " << round;
            }
        }
    }
}

TEST(PhraseMatcherTest, FindsNothingWithoutPhrases) {
    for (PhraseStarts starts : {PhraseStarts::Anywhere, PhraseStarts::WordStarts}) {
        EXPECT_TRUE(MatcherFinds({}, "any text", starts).empty());
        EXPECT_TRUE(MatcherFinds({""}, "any text", starts).empty());
    }
}

// The sieve keeps every place that begins a word (no ASCII letter both
// before it and in it) with a pair of bytes of one of the kinds of
// beginnings: on up to eight kinds whose sets are the bytes of some low
// halves with some high halves (a letter in both cases) those and no
// others, else at least those.
TEST(PhraseSieveTest, KeepsThePlacesWherePhrasesMayBegin) {
    auto asciiLetter = [](unsigned char b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; };
    auto letters = [](const std::string& lower) {
        PhraseSieve::ByteSet set{};
        for (char ch : lower) set[static_cast<unsigned char>(ch)] = set[static_cast<unsigned char>(ch) & 0xDF] = true;
        return set;
    };
    std::mt19937 random(20261214);
    auto randomSet = [&](unsigned density) {
        PhraseSieve::ByteSet set{};
        for (bool& in : set) in = random() % density == 0;
        return set;
    };
    struct Case {
        const char* Name;
        std::vector<PhraseSieve::Beginnings> Kinds;   // empty: `Random` random kinds
        size_t Random;
        bool Exact;
    };
    const std::vector<Case> cases = {
        {"letters", {{letters("l"), letters("oi")}, {letters("b"), letters("u")}, {letters("f"), letters("e")}}, 0, true},
        {"one kind with every second byte", {{letters("a"), letters("")}}, 0, true},
        {"three random kinds", {}, 3, false},
        {"twelve random kinds, taken together", {}, 12, false},
    };
    for (Case c : cases) {
        for (int round = 0; round < 20; ++round) {
            if (c.Random > 0) {
                c.Kinds.clear();
                for (size_t k = 0; k < c.Random; ++k) c.Kinds.push_back({randomSet(30), randomSet(4)});
            } else if (c.Kinds.size() == 1) {
                c.Kinds[0].Second.fill(true);
            }
            const PhraseSieve sieve(c.Kinds);
            const PhraseSieve::Tables& t = sieve.tables();
            for (size_t k = 0; k < c.Kinds.size(); ++k)
                for (size_t b = 0; b < 256; ++b) {
                    const bool first = (t.FirstLow[b & 15] & t.FirstHigh[b >> 4]) != 0;
                    const bool second = (t.SecondLow[b & 15] & t.SecondHigh[b >> 4]) != 0;
                    ASSERT_TRUE(!c.Kinds[k].First[b] || first) << c.Name << ": first byte " << b << " lost";
                    ASSERT_TRUE(!c.Kinds[k].Second[b] || second) << c.Name << ": second byte " << b << " lost";
                }
            if (!sieve.Usable()) continue;
            // Letters mixed with bytes of the kinds, so that every rule decides.
            std::string text(66, ' ');
            for (char& ch : text) {
                const auto& kind = c.Kinds[random() % c.Kinds.size()];
                const auto& set = random() % 2 ? kind.First : kind.Second;
                do ch = static_cast<char>(random() % 3 == 0 ? 'a' + random() % 26 : random() % 256);
                while (random() % 2 && !set[static_cast<unsigned char>(ch)]);
            }
            const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + 1;
            const uint64_t places = sieve.Places(p);
            for (size_t i = 0; i < 64; ++i) {
                bool begins = false;
                for (const auto& kind : c.Kinds) begins = begins || (kind.First[p[i]] && kind.Second[p[i + 1]]);
                const bool rule = begins && !(asciiLetter(p[i - 1]) && asciiLetter(p[i]));
                const bool kept = (places >> i & 1) != 0;
                ASSERT_TRUE(!rule || kept) << c.Name << ": place " << i << " lost";
                if (c.Exact) {
                    ASSERT_EQ(kept, rule) << c.Name << ": place " << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace roamlet::testing
