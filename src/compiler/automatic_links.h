// Automatic links between pages. Not built yet: InsertAutomaticLinks
// returns the text unchanged, so that the compiler's output stays exactly
// what the builders produce.
#pragma once

#include <string>
#include <string_view>

namespace roamlet {

class Compiler;

std::string InsertAutomaticLinks(Compiler& c, std::string html, std::string_view pageFile);

}  // namespace roamlet
