// A text screen that no adapter shows: 25 rows of any number of columns and a cursor,
// for the console to print a file on that was made for a screen of another width.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pc/text_damage.h"
#include "pc/text_geometry.h"
#include "pc/text_writer.h"
#include "pc/video.h"

namespace pc {

struct TextBuffer {
    // Blanks in 07h, the cursor at row 1, column 1, as a screen after power-on.
    explicit TextBuffer(int columns);

    int cols;
    std::vector<std::uint8_t> text;  // character, attribute, ... row after row
    TextDamage damage;
    int cursor_row = 1;
    int cursor_col = 1;

    TextWriter writer() { return TextWriter{text.data(), &damage, cols}; }
    // 1-based; rows 1..25, columns 1..cols.
    Cell cell(int row, int col) const;
    std::span<const std::uint8_t> row(int r) const;
};

}  // namespace pc
