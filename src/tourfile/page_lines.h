// The lines of a pages text as the tour file holds them: one PAGE element
// per line, each line trimmed, empty lines left out.
#pragma once

#include <string>
#include <string_view>

#include "model/values.h"

namespace roamlet {

// Calls `use` with each non-empty line of `pages`, trimmed of spaces, tabs
// and carriage returns at its end.
template <typename Use>
void ForEachPageLine(std::string_view pages, Use use) {
    size_t start = 0;
    while (start <= pages.size()) {
        size_t end = pages.find('\n', start);
        if (end == std::string_view::npos) end = pages.size();
        std::string line = Trim(pages.substr(start, end - start));
        while (!line.empty() && line.back() == '\r') line = Trim(line.substr(0, line.size() - 1));
        if (!line.empty()) use(line);
        start = end + 1;
    }
}

}  // namespace roamlet
