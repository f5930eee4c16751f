#include "compiler/automatic_links.h"

namespace roamlet {

// Automatic links are not made yet: the text goes through unchanged.
std::string InsertAutomaticLinks(Compiler& c, std::string html, std::string_view pageFile) {
    (void)c;
    (void)pageFile;
    return html;
}

}  // namespace roamlet
