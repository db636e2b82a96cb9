// The bytes that act in a console stream instead of showing as their glyphs: the
// console driver rings at BEL, steps back at BS, ends lines at LF and CR and begins a
// sequence at ESC, and 1Ah ends a text file before the console sees it. A file that is
// printed through the console (the ANSI screen file) cannot carry any of them.
#pragma once

#include <cstdint>

namespace pc {

namespace control_byte {

inline constexpr std::uint8_t kBell = 0x07;
inline constexpr std::uint8_t kBackspace = 0x08;
inline constexpr std::uint8_t kLineFeed = 0x0A;
inline constexpr std::uint8_t kReturn = 0x0D;
inline constexpr std::uint8_t kFileEnd = 0x1A;
inline constexpr std::uint8_t kEscape = 0x1B;

// One bit per byte below 20h.
inline constexpr std::uint32_t kDriverActs = 1u << kBell | 1u << kBackspace | 1u << kLineFeed | 1u << kReturn |
                                             1u << kEscape;
inline constexpr std::uint32_t kStreamActs = kDriverActs | 1u << kFileEnd;

}  // namespace control_byte

// What the console driver acts on.
constexpr bool console_driver_acts(std::uint8_t b) { return b < 0x20 && (control_byte::kDriverActs >> b & 1u) != 0; }

// What acts in a text file printed through the console: those and the file's end.
constexpr bool acts_in_console_stream(std::uint8_t b) {
    return b < 0x20 && (control_byte::kStreamActs >> b & 1u) != 0;
}

}  // namespace pc
