// Sorts out, sixty-four places of a text at a time, those where no phrase
// of a set can begin: the byte there or the one after it is not among the
// phrases' first or second bytes, or it lies inside a word (an ASCII letter
// both before it and in it). It looks at sixteen bytes at once with the
// processor's byte shuffles, where the processor has them; the places it
// keeps are looked at one by one after it.
#pragma once

#include <array>
#include <cstdint>

namespace roamlet {

class PhraseSieve {
public:
    using ByteSet = std::array<bool, 256>;
    // By the bytes that phrases begin with, and those they go on with.
    PhraseSieve(const ByteSet& firstBytes, const ByteSet& secondBytes);
    PhraseSieve() = default;

    // Whether Places can be asked on this processor.
    bool Usable() const { return places_ != nullptr; }

    // A bit for each of the places p[0, 64) where a phrase may begin (and
    // maybe some more). It reads p[-1] to p[64].
    uint64_t Places(const unsigned char* p) const { return places_(p, tables_); }

    // A set of bytes as the shuffles test it: bytes whose high half is h
    // and low half l are in it when High[h] & Low[l] is not 0. A set of
    // bytes whose high halves have more than eight different sets of low
    // halves comes out larger than asked.
    struct Tables {
        std::array<uint8_t, 16> FirstLow{}, FirstHigh{}, SecondLow{}, SecondHigh{};
    };
    static void Split(const ByteSet& bytes, std::array<uint8_t, 16>& low, std::array<uint8_t, 16>& high);

private:
    using PlacesFunction = uint64_t (*)(const unsigned char*, const Tables&);
    PlacesFunction places_ = nullptr;
    Tables tables_;
};

}  // namespace roamlet
