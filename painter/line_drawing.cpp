// Box-line characters are described by a shape, the set of arms that leave the cell's
// centre (0 up-down, 1 left-right, 2 right-down, 3 left-down, 4 up-right, 5 up-left,
// 6 up-down-right, 7 up-down-left, 8 left-right-down, 9 left-right-up, 10 all four),
// and by a set, the weight of its vertical and horizontal lines. Each set is a text in
// shape order; the two mixed sets have no straight lines and start at shape 2.
#include "painter/line_drawing.h"

#include <array>
#include <string_view>

#include "painter/editor_state.h"

namespace painter {

namespace {

enum class Set { none, single, dbl, double_vertical, double_horizontal };

constexpr std::string_view kSingleSet = "\xB3\xC4\xDA\xBF\xC0\xD9\xC3\xB4\xC2\xC1\xC5";
constexpr std::string_view kDoubleSet = "\xBA\xCD\xC9\xBB\xC8\xBC\xCC\xB9\xCB\xCA\xCE";
constexpr std::string_view kDoubleVerticalSet = "\xD6\xB7\xD3\xBD\xC7\xB6\xD2\xD0\xD7";
constexpr std::string_view kDoubleHorizontalSet = "\xD5\xB8\xD4\xBE\xC6\xB5\xD1\xCF\xD8";

// [shape][direction]: the shape after a line arrives moving in that direction.
constexpr std::array<std::array<std::uint8_t, 4>, 11> kEnter = {{
    {6, 7, 0, 0}, {1, 1, 8, 9}, {2, 8, 2, 6}, {8, 3, 3, 7}, {4, 9, 6, 4}, {9, 5, 7, 5},
    {6, 10, 6, 6}, {10, 7, 7, 7}, {8, 8, 8, 10}, {9, 9, 10, 9}, {10, 10, 10, 10},
}};

// [shape][direction]: the shape after a line leaves in that direction.
constexpr std::array<std::array<std::uint8_t, 4>, 11> kLeave = {{
    {7, 6, 0, 0}, {1, 1, 9, 8}, {8, 2, 6, 2}, {3, 8, 7, 3}, {9, 4, 4, 6}, {5, 9, 5, 7},
    {10, 6, 6, 6}, {7, 10, 7, 7}, {8, 8, 10, 8}, {9, 9, 9, 10}, {10, 10, 10, 10},
}};

// [leaving direction][arriving direction, 4 = none]: the shape laid in a cell without a line.
constexpr std::array<std::array<std::uint8_t, 5>, 4> kTurn = {{
    {1, 1, 3, 5, 1}, {1, 1, 2, 4, 1}, {4, 5, 0, 0, 0}, {2, 3, 0, 0, 0},
}};

// Modes 2..8, [mode - 2][direction].
constexpr std::array<std::array<std::uint8_t, 4>, 7> kFill = {{
    {0xDF, 0xDC, 0xDD, 0xDE},  // BOLD half blocks
    {0xDB, 0xDB, 0xDB, 0xDB},  // SOLID
    {0xB0, 0xB0, 0xB0, 0xB0},  // SHADEL
    {0xB1, 0xB1, 0xB1, 0xB1},  // SHADEM
    {0xB2, 0xB2, 0xB2, 0xB2},  // SHADEH
    {0x1B, 0x1A, 0x18, 0x19},  // ARROWS
    {0x11, 0x10, 0x00, 0x00},  // POINTER; up and down keep the character
}};

struct Line {
    Set set = Set::none;
    int shape = 0;
};

Line classify(std::uint8_t ch) {
    const char c = static_cast<char>(ch);
    if (auto i = kSingleSet.find(c); i != std::string_view::npos) return {Set::single, static_cast<int>(i)};
    if (auto i = kDoubleSet.find(c); i != std::string_view::npos) return {Set::dbl, static_cast<int>(i)};
    if (auto i = kDoubleVerticalSet.find(c); i != std::string_view::npos)
        return {Set::double_vertical, static_cast<int>(i) + 2};
    if (auto i = kDoubleHorizontalSet.find(c); i != std::string_view::npos)
        return {Set::double_horizontal, static_cast<int>(i) + 2};
    return {};
}

std::uint8_t glyph(Set set, int shape) {
    switch (set) {
    case Set::single: return static_cast<std::uint8_t>(kSingleSet[shape]);
    case Set::dbl: return static_cast<std::uint8_t>(kDoubleSet[shape]);
    case Set::double_vertical: return static_cast<std::uint8_t>(kDoubleVerticalSet[shape - 2]);
    case Set::double_horizontal: return static_cast<std::uint8_t>(kDoubleHorizontalSet[shape - 2]);
    case Set::none: break;
    }
    return 0;
}

bool vertical(std::int16_t d) { return d == dir::kUp || d == dir::kDown; }

// The axis the line moves along takes the mode's weight; the other axis keeps the
// weight the character had.
Set joined_set(bool single_mode, std::int16_t d, Set had) {
    if (single_mode) {
        if (vertical(d)) return had == Set::double_vertical ? Set::single : Set::double_horizontal;
        return had == Set::double_horizontal ? Set::single : Set::double_vertical;
    }
    if (vertical(d)) return had == Set::double_horizontal ? Set::dbl : Set::double_vertical;
    return had == Set::double_vertical ? Set::dbl : Set::double_horizontal;
}

}  // namespace

std::uint8_t leave_glyph(std::int16_t mode, std::int16_t previous_mode, std::int16_t d, std::int16_t p,
                         std::uint8_t ch) {
    if (mode >= graph::kBold && mode <= graph::kPointer) {
        if (mode == graph::kPointer && vertical(d)) return ch;
        return kFill[mode - graph::kBold][d];
    }
    const bool single_mode = mode == graph::kSingle;
    const Set own = single_mode ? Set::single : Set::dbl;
    const Line line = classify(ch);
    const int n = line.set == Set::none ? kTurn[d][p] : kLeave[line.shape][d];
    Set set;
    if (line.set == own || n < 2) {
        set = own;
    } else if (line.set == Set::none) {
        // A corner laid just after the mode changed keeps the other weight on the arm
        // it arrived by.
        if (mode == previous_mode) set = own;
        else if (single_mode) set = vertical(d) ? Set::double_horizontal : Set::double_vertical;
        else set = vertical(d) ? Set::double_vertical : Set::double_horizontal;
    } else {
        set = joined_set(single_mode, d, line.set);
    }
    return glyph(set, n);
}

std::uint8_t enter_glyph(std::int16_t mode, std::int16_t d, std::uint8_t ch) {
    const Line line = classify(ch);
    if (line.set == Set::none) return ch;
    const int n = kEnter[line.shape][d];
    const bool single_mode = mode == graph::kSingle;
    const Set own = single_mode ? Set::single : Set::dbl;
    const Set set = (line.set == own || n < 2) ? own : joined_set(single_mode, d, line.set);
    return glyph(set, n);
}

}  // namespace painter
