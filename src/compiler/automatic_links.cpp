#include "compiler/automatic_links.h"

namespace roamlet {

// Automatic links are not made yet: the text goes through unchanged.
std::string InsertAutomaticLinks(Compiler& c, std::string html, std::string_view pageFile) {
    (void)c;
    (void)pageFile;
    return html;
}

void AppendWithAutomaticLinks(Compiler& c, std::string& out, std::string_view html, std::string_view pageFile) {
    (void)c;
    (void)pageFile;
    out += html;
}

}  // namespace roamlet
