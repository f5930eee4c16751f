// The application's name texts.
#include "model/app_info.h"

namespace roamlet {

// AppName(18) gives "2.0.9": bits 2 and 16 give " 2.0" and ".9" (1094 / 10 - 100), then the
// leading space is trimmed.
std::string AppName(int bits) {
    std::string name;
    if (bits & 1) name += AppTitle;
    if (bits & 2) name += " " + std::to_string(AppMajor) + "." + std::to_string(AppMinor);
    if (bits & 16) name += "." + std::to_string(AppRevision / 10 - 100);
    size_t begin = name.find_first_not_of(' ');
    return begin == std::string::npos ? std::string() : name.substr(begin);
}

}  // namespace roamlet
