// The texts of the about box.
#include "app/queries/about_text.h"

#include "model/app_info.h"

namespace roamlet {

std::string AboutVersionText() {
    return "Version " + AppName(2 | 16);
}

// The description and the web site address are separated by a blank line, written as two CRLF
// pairs.
std::string AboutInformationText() {
    return std::string(AppTitle) +
           " lays out a place on levels with maps, gives each location up to eight photographs joined by "
           "navigation buttons, adds information pages, local businesses and links, and compiles the tour into a "
           "web site of static pages.\r\n\r\n" +
           ProductWebSite;
}

}  // namespace roamlet
