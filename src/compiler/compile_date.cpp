/*
 * Works out the date a run writes into its pages and spells it out. CompileDate takes the system
 * clock, or SOURCE_DATE_EPOCH when that holds a whole decimal number, and cuts it to a UTC day.
 */
#include "compiler/compile_date.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>

namespace roamlet {

CalendarDate CompileDate() {
    using namespace std::chrono;
    sys_seconds now = time_point_cast<seconds>(system_clock::now());
    // An empty variable, or one with any character after the digits, leaves the current time.
    // strtoll also takes a sign and leading spaces, so "-86400" is accepted.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (end && *end == '\0') now = sys_seconds{std::chrono::seconds{seconds}};
    }
    // floor rather than a cast, so a moment before 1970 falls on its own day: -1 second gives 31
    // December 1969.
    const year_month_day ymd{floor<days>(now)};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string LongDateText(const CalendarDate& date) {
    static constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",
                                                         "May",     "June",     "July",      "August",
                                                         "September", "October", "November", "December"};
    // A month outside 1..12 is written as January instead of reading past the table. {2024, 3, 5}
    // gives "5 March 2024".
    const int month = date.Month >= 1 && date.Month <= 12 ? date.Month : 1;
    return std::to_string(date.Day) + " " + kMonths[static_cast<size_t>(month - 1)] + " " + std::to_string(date.Year);
}

}  // namespace roamlet
