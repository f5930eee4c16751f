// A pages text from page names: one line each, separated by CR LF.
#pragma once

#include <initializer_list>
#include <string>

namespace roamlet::test {

inline std::string Pages(std::initializer_list<const char*> names) {
    std::string text;
    for (const char* name : names) {
        if (!text.empty()) text += "\r\n";
        text += name;
    }
    return text;
}

}  // namespace roamlet::test
