// The help book: HTML pages in the "help" folder of the program's data
// folder, one page per topic, opened in the user's web browser or, when
// none starts, in the program's own help window.
#pragma once

#include <QUrl>
#include <string>

#include "ui/main/platform/desktop.h"

namespace roamlet {

struct Session;

// Topics are the names of the pages without ".html"; a topic may end in
// "#" and an anchor of its page. These three are the Help menu's.
inline constexpr const char* HelpContentsTopic = "index";
inline constexpr const char* HelpIndexTopic = "topics";
inline constexpr const char* HelpTutorialTopic = "tutorial";

// The folder of the help book inside `dataFolder` (a tour-side path).
std::string HelpFolder(const std::string& dataFolder);

// The file URL of the topic's page. A topic the book has no page for gives
// the contents page; an empty URL means the book itself is missing.
QUrl HelpPageUrl(const std::string& dataFolder, const std::string& topic);

// Opens the topic's page through `open`. A missing help book is reported
// through the session's messages (false); when no browser starts the page
// is shown in the program's own help window instead.
bool ShowHelp(Session& session, const std::string& topic, const UrlOpener& open = OpenUrlOnDesktop);

}  // namespace roamlet
