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

namespace byte_words {
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;
constexpr bool kUsable = std::endian::native == std::endian::little;

// The place in the word of its first byte `c` (`pattern` is `c` in every
// byte), or 8. In the word's bytes xor-ed with the pattern, the lowest
// byte that is zero has its high bit set below, and no byte before it.
inline size_t First(std::uint64_t word, std::uint64_t pattern) {
    const std::uint64_t bytes = word ^ pattern;
    const std::uint64_t zero = (bytes - kOnes) & ~bytes & kHighs;
    return zero == 0 ? 8 : static_cast<size_t>(std::countr_zero(zero) / 8);
}
}  // namespace byte_words

// The offset of the first `c` in text[from, end), or npos. The nearest
// sixteen bytes are looked at eight at a time in a word; memchr takes over
// beyond them.
inline size_t FindByte(std::string_view text, char c, size_t from, size_t end) {
    if (from >= end) return std::string_view::npos;
    const char* data = text.data();
    size_t near = from;
    if constexpr (byte_words::kUsable) {
        const std::uint64_t pattern = byte_words::kOnes * static_cast<unsigned char>(c);
        for (int word = 0; word < 2 && near + 8 <= end; ++word, near += 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, data + near, sizeof bytes);
            if (const size_t at = byte_words::First(bytes, pattern); at < 8) return near + at;
        }
    }
    const void* hit = std::memchr(data + near, c, end - near);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : std::string_view::npos;
}

// Copies text[0, size) to `out` up to its first `c`, eight bytes at a time,
// and returns how many bytes that is (`size` without a `c`). Whole words
// are written: `out` must have room for `size` bytes.
inline size_t CopyUntilByte(const char* text, size_t size, char c, char* out) {
    size_t i = 0;
    if constexpr (byte_words::kUsable) {
        const std::uint64_t pattern = byte_words::kOnes * static_cast<unsigned char>(c);
        for (; i + 8 <= size; i += 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, text + i, sizeof bytes);
            std::memcpy(out + i, &bytes, sizeof bytes);
            if (const size_t at = byte_words::First(bytes, pattern); at < 8) return i + at;
        }
    }
    for (; i < size && text[i] != c; ++i) out[i] = text[i];
    return i;
}

}  // namespace roamlet
