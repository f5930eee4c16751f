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

}  // namespace roamlet
