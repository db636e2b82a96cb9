// A text screen that no adapter shows: 25 rows of any number of columns and a cursor,
// for the console to print a file on that was made for a screen of another width.
//
// Its rows are a window that slides down a store of many more rows (256 KiB): a scroll
// moves the window by one row and blanks the new last row, and only when the window
// reaches the store's end are its 24 other rows copied back to the start. So a line feed
// costs the same however many rows have scrolled before, as in the rings of rows that
// terminal emulators keep, and the 25 rows always lie one after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/text_damage.h"
#include "pc/text_geometry.h"
#include "pc/text_writer.h"
#include "pc/video.h"

namespace pc {

class TextBuffer {
public:
    // Blanks in 07h, the cursor at row 1, column 1, as a screen after power-on.
    explicit TextBuffer(int columns);

    int cols;
    TextDamage damage;
    int cursor_row = 1;
    int cursor_col = 1;

    // For the rows as they are now: a scroll moves them.
    TextWriter writer() { return TextWriter{first_row(), &damage, cols}; }
    // 1-based; rows 1..25, columns 1..cols.
    Cell cell(int row, int col) const;
    std::span<const std::uint8_t> row(int r) const;
    // Every cell, character and attribute, row 1 first.
    std::span<const std::uint8_t> cells() const;

    // Rows 2..25 up by one, row 25 then all alike; every row counts as changed.
    void scroll_up(std::uint8_t ch, std::uint8_t attr);

private:
    std::uint8_t* first_row() { return store_.data() + top_ * row_bytes(); }
    const std::uint8_t* first_row() const { return store_.data() + top_ * row_bytes(); }
    std::size_t row_bytes() const { return static_cast<std::size_t>(cols) * 2; }

    std::vector<std::uint8_t> store_;  // rows of cells, the window's 25 among them
    std::size_t rows_ = 0;             // in the store
    std::size_t top_ = 0;              // the store's row that is row 1
};

}  // namespace pc
