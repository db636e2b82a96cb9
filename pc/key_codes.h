// The keys of the PC keyboard as a program reads them through DOS: an ordinary key is
// one byte, an extended key is a 0 followed by its scan code. The one table of their
// names, for the terminal's key decoding below and the programs above.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// One key, whole: an ordinary key's byte, or an extended key's scan code.
struct Key {
    bool extended = false;
    std::uint8_t code = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

constexpr Key ordinary_key(std::uint8_t byte) { return Key{false, byte}; }
constexpr Key extended_key(std::uint8_t scan) { return Key{true, scan}; }

namespace key {

// Ordinary keys: the byte itself.
inline constexpr std::uint8_t kCtrlA = 1;
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kCtrlD = 4;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kCtrlL = 12;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlR = 18;
inline constexpr std::uint8_t kCtrlZ = 26;
inline constexpr std::uint8_t kEsc = 27;

// Extended keys: the scan code after the 0.
inline constexpr std::uint8_t kCtrlAt = 3;  // Ctrl-@ (Ctrl-2) has no byte of its own
inline constexpr std::uint8_t kAltBackspace = 14;
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kKeypadCentre = 76;  // keypad 5 without Num Lock
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
// The terminal's Backspace key. The PC gives it as 08h, as it gives Ctrl-H; a terminal
// tells the two apart, so the key has a code of its own, one no PC key uses: the
// editor erases with it and types the glyph of 08h with Ctrl-H.
inline constexpr std::uint8_t kBackspaceKey = 240;

// Alt and a letter gives the scan code of the letter's key, A to Z.
inline constexpr std::array<std::uint8_t, 26> kLetterScan = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};
inline constexpr std::uint8_t kAltB = kLetterScan['B' - 'A'];
inline constexpr std::uint8_t kAltF = kLetterScan['F' - 'A'];
inline constexpr std::uint8_t kAltT = kLetterScan['T' - 'A'];
inline constexpr std::uint8_t kAltU = kLetterScan['U' - 'A'];
inline constexpr std::uint8_t kAltV = kLetterScan['V' - 'A'];
inline constexpr std::uint8_t kAltW = kLetterScan['W' - 'A'];
inline constexpr std::uint8_t kAltY = kLetterScan['Y' - 'A'];

}  // namespace key

// A step back in a line being typed: the Backspace key, or 08h as DOS gives it.
constexpr bool steps_back(Key k) {
    return k == ordinary_key(key::kBackspace) || k == extended_key(key::kBackspaceKey);
}

}  // namespace pc
