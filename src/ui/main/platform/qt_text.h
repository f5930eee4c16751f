// The model's texts are Windows-1252 bytes; Qt speaks Unicode. These two
// conversions are the only crossing point.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace roamlet {

QString ToQString(std::string_view text);
// A character without a Windows-1252 form becomes "?".
std::string FromQString(const QString& text);

// File names. A name as the tour keeps it, given to Qt to find the file:
// the file SystemPath finds.
QString SystemQPath(std::string_view tourPath);
// A name Qt got from the system (a file dialog, a folder listing, the
// command line) as the tour keeps it (TourPathFromSystem).
std::string TourPathFromQt(const QString& systemName);

}  // namespace roamlet
