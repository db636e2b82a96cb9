// Moving a position over a grid of cells with the cursor keys. Every step wraps: past
// the last row comes the first, before the first the last, and so for the columns.
// The key loops differ in which keys they take and in how far a tab goes (ten columns
// on the design, one cell in reading order on the palette), so each loop gives its
// grid and its own table of keys.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "pc/key_codes.h"

namespace screen {

struct Position {
    std::int16_t row = 1;
    std::int16_t col = 1;
    friend bool operator==(const Position&, const Position&) = default;
};

struct Grid {
    std::int16_t rows = 1;
    std::int16_t cols = 1;
    std::int16_t tab = 1;  // columns of a tab step
};

enum class Step {
    up,
    down,
    left,
    right,
    tab,        // tab columns on; past the last column: column 1 of the next row
    back_tab,   // tab columns back; before column 1: the last column of the row above
    page_up,    // the row above, column 1
    page_down,  // the row below, column 1
    home,       // row 1, column 1
};

Position step(Position p, Step s, Grid grid);

struct KeyStep {
    pc::Key key;
    Step step;
};

// What a loop's cursor keys are and where they move.
struct CursorKeys {
    Grid grid;
    std::span<const KeyStep> keys;
};

// The position after key, or nullopt for a key the loop does not take.
std::optional<Position> cursor_step(Position p, pc::Key key, const CursorKeys& keys);

// The arrows alone, for the loops that take no other cursor key.
inline constexpr KeyStep kArrowKeys[] = {
    {pc::extended_key(pc::key::kUp), Step::up},
    {pc::extended_key(pc::key::kDown), Step::down},
    {pc::extended_key(pc::key::kLeft), Step::left},
    {pc::extended_key(pc::key::kRight), Step::right},
};

}  // namespace screen
