// Web and e-mail addresses written in the HTML of a page: the word around a
// place of the text, the address in it without the punctuation of the
// sentence around it, and whether a word reads as an address at all.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace roamlet {

// The bytes [Start, End) of a text.
struct TextSpan {
    size_t Start = 0;
    size_t End = 0;
};

// The word around html[at]: from after the last delimiter before it to the
// next delimiter after it (or the end). Delimiters are space, "<", ">",
// TAB, CR and LF.
TextSpan WordAround(std::string_view html, size_t at);

// The word without the brackets and quotes that open it, and without the
// punctuation and quotes that close it (. , ; : ! ? ) ] and quotes), so
// that "(www.harbour.example)." gives "www.harbour.example". A closing
// bracket stays when it closes one opened inside the word. Character
// references count as the characters they stand for.
TextSpan AddressPart(std::string_view html, TextSpan word);

// Whether a word reads as a web or e-mail address: it holds "://" after a
// letter, begins with "www." or "mailto:", or has a name, "@" and a domain
// with a dot.
bool ReadsAsAddress(std::string_view word);

// The addresses written in html (each without its punctuation), in order.
std::vector<TextSpan> AddressesIn(std::string_view html);

// Whether one of AddressesIn(html) overlaps html[start, end), looking only
// at the words around it.
bool AddressTouches(std::string_view html, size_t start, size_t end);

}  // namespace roamlet
