// The phrase matcher against a plain search for each phrase at each place
// of the text, on random phrase sets over a small alphabet: phrases that
// share beginnings, end inside others, repeat, differ only in the case of
// Windows-1252 letters, and sets large and deep enough for states where
// many phrases part far from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "compiler/case_tables.h"
#include "compiler/phrase_matcher.h"

namespace roamlet::testing {
namespace {

using Find = std::pair<uint32_t, size_t>;   // phrase, end

std::vector<Find> MatcherFinds(const std::vector<std::string>& phrases, const std::string& text) {
    std::vector<Find> finds;
    PhraseMatcher(phrases).FindAll(text, [&](uint32_t p, size_t end) { finds.emplace_back(p, end); });
    return finds;
}

// In order of end, the longest first, repeated phrases in the order given.
std::vector<Find> PlainFinds(const std::vector<std::string>& phrases, const std::string& text) {
    std::vector<std::tuple<size_t, size_t, uint32_t>> finds;   // end, -length, phrase
    for (uint32_t p = 0; p < phrases.size(); ++p) {
        const std::string& phrase = phrases[p];
        if (phrase.empty()) continue;
        for (size_t at = 0; at + phrase.size() <= text.size(); ++at) {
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
            }
        }
    }
}

TEST(PhraseMatcherTest, FindsNothingWithoutPhrases) {
    EXPECT_TRUE(MatcherFinds({}, "any text").empty());
    EXPECT_TRUE(MatcherFinds({""}, "any text").empty());
}

}  // namespace
}  // namespace roamlet::testing
