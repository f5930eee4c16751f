// Conversion between the model's Windows-1252 bytes and UTF-8, used only at
// the Qt boundary. All 256 codes map; the five codes that Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters of the same number and back. A character outside Windows-1252
// becomes "?".
#pragma once

#include <string>
#include <string_view>

namespace roamlet {

std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view text);
char32_t Cp1252ToUnicode(unsigned char c);
// '?' when the code point has no Windows-1252 form.
unsigned char UnicodeToCp1252(char32_t c);
// Appends the code point's UTF-8 form.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace roamlet
