// The colours of the PC's text screen as the VGA shows them, and the colours that
// today's terminals number, so that a colour named either way finds its PC colour.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The VGA text palette in PC colour order (colour 6 is brown, not dark yellow).
extern const std::array<Rgb, 16> kVgaPalette;

// Entry 16..255 of the xterm palette: the 6 x 6 x 6 cube, then 24 greys. Entries
// 0..15 are each terminal's own choice.
Rgb xterm256_rgb(int index);

// The PC colour nearest to c; of two as near, the lower number.
std::uint8_t nearest_pc_colour(Rgb c);

}  // namespace pc
