// The search of the scanner and the value decoder, which look for one
// character at a time in large buffers: tags and entities usually come a
// few bytes apart, where a call of the library's search costs more than
// looking.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace roamlet {

// The offset of the first `c` in text[from, end), or npos. The nearest
// bytes are looked at one by one; memchr takes over beyond them.
inline size_t FindByte(std::string_view text, char c, size_t from, size_t end) {
    constexpr size_t kNear = 16;
    if (from >= end) return std::string_view::npos;
    const char* data = text.data();
    const size_t near = end - from > kNear ? from + kNear : end;
    for (size_t i = from; i < near; ++i) {
        if (data[i] == c) return i;
    }
    if (near >= end) return std::string_view::npos;
    const void* hit = std::memchr(data + near, c, end - near);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : std::string_view::npos;
}

}  // namespace roamlet
