/*
 * Two 256-entry tables give each byte its mirror image, so a lookup needs no branch and no range
 * check. Both are built at compile time by one function, which starts from the identity and then
 * applies a list of pairs. Mirroring twice gives the first byte back, as long as no byte stands in
 * two pairs of the same list.
 */
#include "painter/flip.h"

#include <array>
#include <utility>

namespace painter {

namespace {

using Pair = std::pair<std::uint8_t, std::uint8_t>;
using Table = std::array<std::uint8_t, 256>;

template <std::size_t N>
constexpr Table swapping(const std::array<Pair, N>& pairs) {
    Table t{};
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
    for (const auto& [a, b] : pairs) {
        t[a] = b;
        t[b] = a;
    }
    return t;
}

// Each pair once; the table swaps both ways.
constexpr Table kLeftRight = swapping(std::to_array<Pair>({
    {0xDA, 0xBF},  // ┌ ┐
    {0xC0, 0xD9},  // └ ┘
    {0xC3, 0xB4},  // ├ ┤
    {0xC9, 0xBB},  // ╔ ╗
    {0xC8, 0xBC},  // ╚ ╝
    {0xCC, 0xB9},  // ╠ ╣
    {0xD5, 0xB8},  // ╒ ╕
    {0xD6, 0xB7},  // ╓ ╖
    {0xD4, 0xBE},  // ╘ ╛
    {0xD3, 0xBD},  // ╙ ╜
    {0xC6, 0xB5},  // ╞ ╡
    {0xC7, 0xB6},  // ╟ ╢
    {0xDD, 0xDE},  // ▌ ▐
    {0x10, 0x11},  // ► ◄
    {0x1A, 0x1B},  // → ←
    {'(', ')'},
    {'[', ']'},
    {'{', '}'},
    {'<', '>'},
    {'/', '\\'},
    {0xAE, 0xAF},  // « »
    {0xA9, 0xAA},  // ⌐ ¬
    {0xF3, 0xF2},  // ≤ ≥
}));

// A byte may have another partner here than in the table above: 0xDA goes to 0xBF there and to
// 0xC0 here.
constexpr Table kTopBottom = swapping(std::to_array<Pair>({
    {0xDA, 0xC0},  // ┌ └
    {0xBF, 0xD9},  // ┐ ┘
    {0xC2, 0xC1},  // ┬ ┴
    {0xC9, 0xC8},  // ╔ ╚
    {0xBB, 0xBC},  // ╗ ╝
    {0xCB, 0xCA},  // ╦ ╩
    {0xD5, 0xD4},  // ╒ ╘
    {0xB8, 0xBE},  // ╕ ╛
    {0xD6, 0xD3},  // ╓ ╙
    {0xB7, 0xBD},  // ╖ ╜
    {0xD1, 0xCF},  // ╤ ╧
    {0xD2, 0xD0},  // ╥ ╨
    {0xDF, 0xDC},  // ▀ ▄
    {0x1E, 0x1F},  // ▲ ▼
    {0x18, 0x19},  // ↑ ↓
    {'/', '\\'},
    {'!', 0xAD},  // ! ¡
    {0xF4, 0xF5},  // ⌠ ⌡
}));

}  // namespace

std::uint8_t mirror_left_right(std::uint8_t ch) { return kLeftRight[ch]; }
std::uint8_t mirror_top_bottom(std::uint8_t ch) { return kTopBottom[ch]; }

}  // namespace painter
