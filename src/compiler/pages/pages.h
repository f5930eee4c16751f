// The page writers: each builds one page of the site from the tour and
// writes it through the compiler's page frame and output services.
// A writer returns false when the run was cancelled or aborted.
#pragma once

#include <string>

namespace roamlet {

class Compiler;

bool WriteHomePage(Compiler& c);              // "Index", with its image maps
bool WriteIntroPage(Compiler& c);             // "Intro" (CD-ROM only)
bool WriteLinksPage(Compiler& c);             // "Links"
bool WriteLocalPage(Compiler& c);             // "Local"
bool WriteSiteMap(Compiler& c);               // "SiteMap"
bool WriteAcknowledgementsPage(Compiler& c);  // "Acknowledgements"
bool WritePanoramicPage(Compiler& c, int location);
bool WriteScenePage(Compiler& c, int location, int facing);
bool WriteInfoPage(Compiler& c, int page);
bool WriteBusinessListPage(Compiler& c, int category);
bool WriteBusinessPage(Compiler& c, int business);

// The acknowledgements text; in plain-text mode (the CD-ROM read-me file)
// without markup.
std::string AcknowledgementsText(Compiler& c);

}  // namespace roamlet
