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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Sixteen bytes at a time where the processor compares them at once.
namespace byte_blocks {
#if defined(__SSE2__)
constexpr bool kUsable = true;
using Pattern = __m128i;
inline Pattern PatternOf(char c) { return _mm_set1_epi8(c); }
// A bit for each of the sixteen bytes at `p` that equals the pattern's.
inline unsigned Matches(const char* p, Pattern pattern) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)));
}
// The same, also copying the sixteen bytes to `out`.
inline unsigned CopyMatches(const char* p, Pattern pattern, char* out) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern)));
}
// A bit for each of the four words at `p` that equals `word`.
inline unsigned EqualWords(const std::uint32_t* p, std::uint32_t word) {
    const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i equal = _mm_cmpeq_epi32(words, _mm_set1_epi32(static_cast<int>(word)));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(equal)));
}
// Whether any of the sixteen bytes at `p` equals one of the patterns.
inline bool MatchesAny(const char* p, const Pattern* patterns, size_t count) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i any = _mm_setzero_si128();
    for (size_t i = 0; i < count; ++i) any = _mm_or_si128(any, _mm_cmpeq_epi8(bytes, patterns[i]));
    return _mm_movemask_epi8(any) != 0;
}
// Sixty-four bytes, and a bit for each of them that equals a character.
class Block64 {
public:
    explicit Block64(const char* p)
        : a_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
          b_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16))),
          c_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32))),
          d_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48))) {}
    std::uint64_t Equal(char c) const {
        const __m128i pattern = _mm_set1_epi8(c);
        return Bits(a_, pattern) | Bits(b_, pattern) << 16 | Bits(c_, pattern) << 32 | Bits(d_, pattern) << 48;
    }
    void Store(char* out) const {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), a_);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), b_);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), c_);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 48), d_);
    }

private:
    static std::uint64_t Bits(__m128i part, __m128i pattern) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(part, pattern)));
    }
    __m128i a_, b_, c_, d_;
};
#else
constexpr bool kUsable = false;
using Pattern = char;
inline Pattern PatternOf(char c) { return c; }
inline unsigned Matches(const char*, Pattern) { return 0; }
inline unsigned CopyMatches(const char*, Pattern, char*) { return 0; }
inline bool MatchesAny(const char*, const Pattern*, size_t) { return false; }
inline unsigned EqualWords(const std::uint32_t* p, std::uint32_t word) {
    unsigned bits = 0;
    for (unsigned i = 0; i < 4; ++i) bits |= static_cast<unsigned>(p[i] == word) << i;
    return bits;
}
class Block64 {
public:
    explicit Block64(const char* p) { std::memcpy(bytes_, p, sizeof bytes_); }
    std::uint64_t Equal(char c) const {
        std::uint64_t bits = 0;
        for (int i = 0; i < 64; ++i) bits |= static_cast<std::uint64_t>(bytes_[i] == c) << i;
        return bits;
    }
    void Store(char* out) const { std::memcpy(out, bytes_, sizeof bytes_); }

private:
    char bytes_[64];
};
#endif
}  // namespace byte_blocks

// The offset of the first `c` in text[from, end), or npos. The nearest
// bytes are looked at in line, sixteen or eight at a time; memchr takes
// over beyond them.
inline size_t FindByte(std::string_view text, char c, size_t from, size_t end) {
    if (from >= end) return std::string_view::npos;
    const char* data = text.data();
    size_t near = from;
    if constexpr (byte_blocks::kUsable) {
        const byte_blocks::Pattern pattern = byte_blocks::PatternOf(c);
        for (int block = 0; block < 2 && near + 16 <= end; ++block, near += 16) {
            if (const unsigned hits = byte_blocks::Matches(data + near, pattern)) {
                return near + static_cast<size_t>(std::countr_zero(hits));
            }
        }
    } else if constexpr (byte_words::kUsable) {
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

// Copies text[0, size) to `out` up to its first `c`, a block of up to 64
// bytes at a time, and returns how many bytes that is (`size` without a
// `c`). Whole blocks are written: `out` must have room for `size` bytes.
[[gnu::always_inline]] inline size_t CopyUntilByte(const char* text, size_t size, char c, char* out) {
    size_t i = 0;
    if constexpr (byte_blocks::kUsable) {
        // Sixty-four at a time first: the distance to the next `c` varies,
        // and a longer step is taken once where shorter ones would each be
        // a guess.
        for (; i + 64 <= size; i += 64) {
            const byte_blocks::Block64 block(text + i);
            block.Store(out + i);
            if (const std::uint64_t hits = block.Equal(c)) return i + static_cast<size_t>(std::countr_zero(hits));
        }
        const byte_blocks::Pattern pattern = byte_blocks::PatternOf(c);
        for (; i + 16 <= size; i += 16) {
            if (const unsigned hits = byte_blocks::CopyMatches(text + i, pattern, out + i)) {
                return i + static_cast<size_t>(std::countr_zero(hits));
            }
        }
    }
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
