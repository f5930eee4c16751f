// Character references in the HTML of a page ("&amp;", "&eacute;", "&#233;",
// "&#xE9;"): where one begins and ends, and the character it stands for.
// A reference is one character of the text: it is never cut in two.
#pragma once

#include <cstddef>
#include <string_view>

namespace roamlet {

// One character of HTML text: a byte, or a whole reference standing for
// the Windows-1252 character `Character` ('?' for a reference to a
// character outside Windows-1252 or to an unknown name).
struct HtmlCharacter {
    char Character = 0;
    size_t Length = 0;
};

// The length of the reference that begins at html[at], from "&" up to and
// including its ";"; 0 when none begins there.
size_t EntityLengthAt(std::string_view html, size_t at);

// Whether the place before html[position] lies inside a reference.
bool CutsEntity(std::string_view html, size_t position);

// The character that begins at html[at] (at < html.size()).
HtmlCharacter CharacterAt(std::string_view html, size_t at);
// The character that ends just before html[end] (end > 0).
HtmlCharacter CharacterBefore(std::string_view html, size_t end);

// Whether a letter (as the whole-word test counts letters) lies just before
// or just after a place of the text; the start and end count as none.
bool LetterBefore(std::string_view html, size_t position);
bool LetterAfter(std::string_view html, size_t position);

}  // namespace roamlet
