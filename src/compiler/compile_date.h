// The date written into pages (copyright year, "Last updated"): today's
// date, or the moment named by SOURCE_DATE_EPOCH (seconds, UTC) when that
// variable is set, so that a tour compiles to the same bytes twice.
#pragma once

#include <string>

namespace roamlet {

struct CalendarDate {
    int Year = 1970;
    int Month = 1;   // 1..12
    int Day = 1;     // 1..31
};

CalendarDate CompileDate();
// "5 March 2024": day without a leading zero, the month's full name.
std::string LongDateText(const CalendarDate& date);

}  // namespace roamlet
