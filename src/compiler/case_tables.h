// Windows-1252 letter case as byte tables, for the loops that case or
// compare whole pages.
#pragma once

#include <array>

#include "tourfile/ansi_case.h"

namespace roamlet {

struct AnsiCaseTables {
    std::array<char, 256> upper{};
    std::array<char, 256> lower{};
    constexpr AnsiCaseTables() {
        for (int i = 0; i < 256; ++i) {
            upper[static_cast<size_t>(i)] = static_cast<char>(AnsiUpper(static_cast<unsigned char>(i)));
            lower[static_cast<size_t>(i)] = static_cast<char>(AnsiLower(static_cast<unsigned char>(i)));
        }
    }
};
inline constexpr AnsiCaseTables kAnsiCase;

inline char LowerByte(char ch) { return kAnsiCase.lower[static_cast<unsigned char>(ch)]; }

}  // namespace roamlet
