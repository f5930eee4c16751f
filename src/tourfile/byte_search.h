// The search of the scanner and the value decoder, which look for one
// character at a time in large buffers: tags and entities usually come a
// few bytes apart, where a call of the library's search costs more than
// looking.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace roamlet {

// The offset of the first `c` in text[from, end), or npos. The nearest
// sixteen bytes are looked at eight at a time in a word; memchr takes over
// beyond them.
inline size_t FindByte(std::string_view text, char c, size_t from, size_t end) {
    if (from >= end) return std::string_view::npos;
    const char* data = text.data();
    size_t near = from;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHighs = 0x8080808080808080ull;
        const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
        for (int word = 0; word < 2 && near + 8 <= end; ++word, near += 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, data + near, sizeof bytes);
            bytes ^= pattern;
            // The lowest high bit set marks the first byte that was `c`.
            const std::uint64_t zero = (bytes - kOnes) & ~bytes & kHighs;
            if (zero != 0) return near + static_cast<size_t>(std::countr_zero(zero) / 8);
        }
    }
    const void* hit = std::memchr(data + near, c, end - near);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : std::string_view::npos;
}

}  // namespace roamlet
