/*
 * Turns an xterm colour number into RGB by arithmetic, and matches an RGB value to the PC palette
 * entry at the least squared distance.
 */
#include "pc/palette.h"

namespace pc {

const std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

namespace {

constexpr std::array<std::uint8_t, 6> kCubeLevels = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

int distance2(Rgb a, Rgb b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

Rgb xterm256_rgb(int index) {
    if (index >= 232) {
        // The greys rise in steps of 10, from 8 at 232 to 238 at 255.
        const auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {v, v, v};
    }
    // The rest is a number in base 6: 110 gives 94, digits 2, 3, 4, so 87h, AFh, D7h.
    const int i = index - 16;
    return {kCubeLevels[i / 36], kCubeLevels[i / 6 % 6], kCubeLevels[i % 6]};
}

std::uint8_t nearest_pc_colour(Rgb c) {
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (distance2(c, kVgaPalette[i]) < distance2(c, kVgaPalette[best])) best = i;
    return static_cast<std::uint8_t>(best);
}

}  // namespace pc
