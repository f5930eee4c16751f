// The tour's texts on a terminal: UTF-8 with plain line feeds, ending in
// one.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "model/cp1252.h"

namespace roamlet::cli {

inline void PrintTourText(std::ostream& out, std::string_view text) {
    std::string shown = Cp1252ToUtf8(text);
    std::erase(shown, '\r');
    out << shown;
    if (!shown.empty() && shown.back() != '\n') out << '\n';
}

}  // namespace roamlet::cli
