// ANSI colour numbers (codes 30-37 and 40-47: black, red, green, yellow, blue,
// magenta, cyan, white) and the PC's colour numbers (black, blue, green, cyan, red,
// magenta, yellow, white) put the same eight colours in two orders: the red and blue
// bits change places. Swapping them back is the same step, so one table serves both ways.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr std::array<std::uint8_t, 8> kAnsiPcColourOrder = {0, 4, 2, 6, 1, 5, 3, 7};

// Both take the low three bits of their argument.
constexpr std::uint8_t pc_colour_of_ansi(int ansi) { return kAnsiPcColourOrder[ansi & 7]; }
constexpr std::uint8_t ansi_colour_of_pc(int pc_colour) { return kAnsiPcColourOrder[pc_colour & 7]; }

}  // namespace pc
