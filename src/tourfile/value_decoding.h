// Turning the content of a simple element into a value: trimming, removing
// tags, decoding entities and applying a field's limit and forbidden
// characters; colours in both directions.
#pragma once

#include <string>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

// Forbidden character sets of text fields.
namespace forbidden {
inline constexpr std::string_view N = "\"<>|\r\n";            // names and one-line references
inline constexpr std::string_view A = "\"<>\r\n";             // addresses
inline constexpr std::string_view B = "\r\n";                 // one-line texts
inline constexpr std::string_view F = "\\/:*?<>|\"\r\n";      // file names
inline constexpr std::string_view X = "\\/:*?<>|\"\r\n ";     // file extensions
inline constexpr std::string_view None = "";
}  // namespace forbidden

// The text of a value: every "<...>" run removed, named and numeric
// entities decoded, then spaces trimmed at both ends.
// `mayHoldTags` false promises that the content holds no "<".
std::string DecodeText(std::string_view content, bool mayHoldTags = true);

// The whole decoding. With limit > 0 a longer value is cut and forbidden
// characters are replaced (control characters by a space unless the set
// holds a space) or removed; with limit < 0 a value longer than -limit or
// holding a forbidden character is refused and `previous` comes back.
// A value that was cut or changed is trimmed again, so that every value
// read comes back unchanged when written and read once more.
// Raises ReportTooLong and ReportForbidden into *report.
std::string DecodeValue(std::string_view content, const std::string& previous, int limit,
                        std::string_view forbiddenSet, unsigned* report, bool mayHoldTags = true);

// The content of an element of a file, for decoding.
struct ValueContent {
    std::string_view Text;
    bool MayHoldTags = true;
    // The buffer the content lies in, whose bytes after the content may be
    // read ahead; empty when there is none.
    std::string_view Within = {};
};
std::string DecodeValue(const ValueContent& content, const std::string& previous, int limit,
                        std::string_view forbiddenSet, unsigned* report);

// "#RRGGBB" (the "#" optional) to a colour; an unreadable first pair keeps
// `previous` and raises ReportWrongType unless the text is empty.
Colour ParseColour(std::string_view text, Colour previous, unsigned* report);
// "#" and red, green and blue as two upper-case hexadecimal digits each.
std::string FormatColour(Colour colour);

}  // namespace roamlet
