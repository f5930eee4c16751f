// Automatic links between pages. Not built yet: the text goes through
// unchanged, so that the compiler's output stays exactly what the builders
// produce.
#pragma once

#include <string>
#include <string_view>

namespace roamlet {

class Compiler;

// The HTML with the automatic links of the page `pageFile` inserted.
std::string InsertAutomaticLinks(Compiler& c, std::string html, std::string_view pageFile);
// The same appended to out.
void AppendWithAutomaticLinks(Compiler& c, std::string& out, std::string_view html, std::string_view pageFile);

}  // namespace roamlet
