// The application's title and version.
#pragma once

#include <string>

namespace roamlet {

inline constexpr const char* AppTitle = "Roamlet Virtual Tour Creator";
inline constexpr int AppMajor = 2;
inline constexpr int AppMinor = 0;
inline constexpr int AppRevision = 1094;

// The product's web site, written into pages and the compile summary.
inline constexpr const char* ProductWebSite = "https://roamlet.example/";

// Bit 1 the title, bit 2 " major.minor", bit 16 "." and the sub-release.
std::string AppName(int bits);

}  // namespace roamlet
