// The check of a tour before it is compiled: the report of what the author
// has not filled in and of what the compile will leave out, as the compile
// dialog shows it before its options.
#pragma once

#include <string>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

// The dialog's information line above a report that is not empty.
inline constexpr std::string_view AnalysisInformation =
    "Some potential problems with your tour are listed below.\r\n"
    "If you wish to compile it anyway, click 'Continue'.";

// The report (Windows-1252, lines joined by CR LF); "" when there is nothing
// to report, and the dialog goes straight to its options. Each section is a
// header line, an explanation line and, when it lists items, an empty line
// and one " - " line per item; sections are joined by three line breaks.
// Picture references relative to the tour are looked up in `tourFolder`
// (as the tour names files); a button or map picture counts only when it is
// a web address or names a regular file.
// With pages for phones (the tour's setting unless phonePagesOverride is 0
// or 1), the text colours those pages change are named too.
std::string AnalyseTour(const Tour& tour, std::string_view tourFolder, int phonePagesOverride = -1);

}  // namespace roamlet
