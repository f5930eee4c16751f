// Sorts out, sixty-four places of a text at a time, those where no phrase
// of a set can begin: the pair of bytes there begins no phrase, or the
// place lies inside a word (an ASCII letter both before it and in it). It
// looks at sixteen bytes at once with the processor's byte shuffles, where
// the processor has them; the places it keeps are looked at one by one
// after it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace roamlet {

class PhraseSieve {
public:
    using ByteSet = std::array<bool, 256>;
    // Beginnings of phrases: a byte of First, then a byte of Second.
    struct Beginnings {
        ByteSet First{}, Second{};
    };
    // By kinds of beginnings. The sieve tells eight kinds apart; of more,
    // neighbours in the order given are taken together.
    explicit PhraseSieve(const std::vector<Beginnings>& kinds);
    PhraseSieve() = default;

    // Whether Places can be asked on this processor.
    bool Usable() const { return places_ != nullptr; }

    // A bit for each of the places p[0, 64) where a phrase may begin (and
    // maybe some more). It reads p[-1] to p[64].
    uint64_t Places(const unsigned char* p) const { return places_(p, tables_); }

    // A bit for each kind of beginning that a byte may be the first byte
    // of: FirstLow[low half] & FirstHigh[high half]; the same for second
    // bytes. A kind's sets come out larger than asked unless each is the
    // bytes of some low halves with some high halves.
    struct Tables {
        std::array<uint8_t, 16> FirstLow{}, FirstHigh{}, SecondLow{}, SecondHigh{};
    };
    const Tables& tables() const { return tables_; }

private:
    using PlacesFunction = uint64_t (*)(const unsigned char*, const Tables&);
    PlacesFunction places_ = nullptr;
    Tables tables_;
};

}  // namespace roamlet
