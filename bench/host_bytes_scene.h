// The screen changes that the host output benchmark measures, shared by the program on
// the emulated PC and the ncursesw reference so that both draw exactly the same thing.
// Keys: c one cell's glyph and foreground, C one cell's glyph and both colours, t a
// character typed at the cursor (it moves on), m the cursor moves, f every cell
// changes with the colour changing every three cells (f: both colours at each change,
// g: one of them), n nothing changes.
#pragma once

#include <array>
#include <cstdint>

namespace bench {

struct SceneCell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
};

struct Scene {
    std::array<SceneCell, 25 * 80> cells;
    int cursor_row = 20;  // 1-based
    int cursor_col = 10;
    int step = 0;

    Scene();
    SceneCell& at(int row, int col) { return cells[(row - 1) * 80 + (col - 1)]; }
    // Returns false for the key that ends the program.
    bool apply(char key);
};

}  // namespace bench
