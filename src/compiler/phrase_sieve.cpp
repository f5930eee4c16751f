/*
 * Builds nibble lookup tables from the kinds of phrase beginnings and, where the processor has
 * byte shuffles, picks the function that tests sixty-four places at once. The constructor gives
 * each kind a bit and sets that bit in the low-half and high-half tables of every first and second
 * byte the kind allows. SixteenPlaces looks up both bytes of each pair through KindsOf and drops
 * the places inside a run of ASCII letters. PlacesByShuffles joins four such sixteen-place masks.
 * Without SSSE3 at run time places_ stays null, so Usable() is false.
 */
#include "compiler/phrase_sieve.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// This only compiles the shuffle path; whether it is used is decided at run time in the
// constructor.
#define ROAMLET_BYTE_SHUFFLES 1
#include <tmmintrin.h>
#endif

namespace roamlet {

namespace {

#if defined(ROAMLET_BYTE_SHUFFLES)

__m128i Load(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }

// The kinds of beginnings a byte may be part of, by the tables' halves.
[[gnu::target("ssse3")]] inline __m128i KindsOf(__m128i bytes, const std::array<uint8_t, 16>& low,
                                                const std::array<uint8_t, 16>& high) {
    // The mask keeps each index within 0 to 15, so bit 7 of an index is never set and the shuffle
    // never zeroes a byte.
    const __m128i halves = _mm_set1_epi8(0x0F);
    const __m128i l = _mm_shuffle_epi8(Load(low.data()), _mm_and_si128(bytes, halves));
    // The 16-bit shift carries bits of the neighbouring byte into bits 4 to 7, and the mask
    // removes them, leaving each byte's own high half.
    const __m128i h = _mm_shuffle_epi8(Load(high.data()), _mm_and_si128(_mm_srli_epi16(bytes, 4), halves));
    // A kind survives only if both halves allow it, so a kind's set comes out as the product of
    // its low and high halves.
    return _mm_and_si128(l, h);
}

// All ones where a byte is an ASCII letter.
inline __m128i Letters(__m128i bytes) {
    // Setting bit 0x20 folds upper case onto lower case; for example 'Q' becomes 'q', and 0x71 -
    // 0x61 gives 16.
    const __m128i fromA = _mm_sub_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    // min(x, 25) == x holds exactly when x <= 25 unsigned, so anything below 'a' wraps high and
    // fails; '@' gives 0xFF.
    return _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8(25)), fromA);
}

// A bit for each of the sixteen places at p that is kept.
[[gnu::target("ssse3")]] inline unsigned SixteenPlaces(const unsigned char* p, const PhraseSieve::Tables& t) {
    const __m128i bytes = Load(p);
    const __m128i kinds =
        _mm_and_si128(KindsOf(bytes, t.FirstLow, t.FirstHigh), KindsOf(Load(p + 1), t.SecondLow, t.SecondHigh));
    // A place is dropped when no kind allows its pair, or when it lies between two letters (p[-1]
    // and p[0] both letters).
    const __m128i dropped = _mm_or_si128(_mm_cmpeq_epi8(kinds, _mm_setzero_si128()),
                                         _mm_and_si128(Letters(Load(p - 1)), Letters(bytes)));
    // movemask gives a 1 for each dropped byte, and flipping the sixteen bits leaves the kept
    // places.
    return static_cast<unsigned>(_mm_movemask_epi8(dropped)) ^ 0xFFFFu;
}

[[gnu::target("ssse3")]] uint64_t PlacesByShuffles(const unsigned char* p, const PhraseSieve::Tables& t) {
    // Bit i of the result stands for p[i]; the last group reads up to p[64].
    return static_cast<uint64_t>(SixteenPlaces(p, t)) | static_cast<uint64_t>(SixteenPlaces(p + 16, t)) << 16 |
           static_cast<uint64_t>(SixteenPlaces(p + 32, t)) << 32 | static_cast<uint64_t>(SixteenPlaces(p + 48, t)) << 48;
}

#endif

}  // namespace

PhraseSieve::PhraseSieve(const std::vector<Beginnings>& kinds) {
    for (size_t k = 0; k < kinds.size(); ++k) {
        // With eight kinds or fewer, kind k gets bit k; with more, k * 8 / size maps neighbours
        // together, so of 12 kinds, kind 5 gets bit 40 / 12 = 3.
        const auto bit = static_cast<uint8_t>(1u << (kinds.size() <= 8 ? k : k * 8 / kinds.size()));
        for (size_t b = 0; b < 256; ++b) {
            if (kinds[k].First[b]) {
                tables_.FirstLow[b & 15] |= bit;
                tables_.FirstHigh[b >> 4] |= bit;
            }
            if (kinds[k].Second[b]) {
                tables_.SecondLow[b & 15] |= bit;
                tables_.SecondHigh[b >> 4] |= bit;
            }
        }
    }
#if defined(ROAMLET_BYTE_SHUFFLES)
    if (__builtin_cpu_supports("ssse3")) places_ = PlacesByShuffles;
#endif
}

}  // namespace roamlet
