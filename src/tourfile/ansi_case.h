// Letter case of single Windows-1252 characters, for the scanner and the
// value decoder, which work character by character on large buffers.
#pragma once

namespace roamlet {

constexpr unsigned char AnsiUpper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A: return 0x8A;   // s caron
        case 0x9C: return 0x8C;   // oe
        case 0x9E: return 0x8E;   // z caron
        case 0xFF: return 0x9F;   // y diaeresis
        default: return c;
    }
}

constexpr unsigned char AnsiLower(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return c;
    }
}

constexpr char AnsiUpper(char c) {
    return static_cast<char>(AnsiUpper(static_cast<unsigned char>(c)));
}
constexpr char AnsiLower(char c) {
    return static_cast<char>(AnsiLower(static_cast<unsigned char>(c)));
}

constexpr bool IsAnsiLowerLetter(char c) {
    return AnsiUpper(c) != c;
}

}  // namespace roamlet
