// Finds many phrases in a text in one pass, without regard to
// (Windows-1252) letter case: an automaton made once from the phrases.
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
    // being one past its last character; in order of end.
    template <class Found>
    void FindAll(std::string_view text, Found&& found) const {
        int32_t state = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            state = next_[static_cast<size_t>(state) * classes_ + classOf_[static_cast<unsigned char>(text[i])]];
            for (int32_t s = report_[static_cast<size_t>(state)]; s > 0; s = output_[static_cast<size_t>(s)])
                for (uint32_t p : phrasesAt_[static_cast<size_t>(s)]) found(p, i + 1);
        }
    }

private:
    int32_t AddState();

    std::array<uint32_t, 256> classOf_{};        // byte -> class; 0 for bytes no phrase has
    size_t classes_ = 1;
    std::vector<int32_t> next_;                  // state * classes_ + class -> state
    std::vector<int32_t> output_;                // nearest shorter state on the fall-back chain that ends a phrase
    std::vector<char> final_;                    // whether a phrase ends at the state
    std::vector<int32_t> report_;                // the state, or its output_ when no phrase ends there
    std::vector<std::vector<uint32_t>> phrasesAt_;   // the phrases ending at the state
};

}  // namespace roamlet
