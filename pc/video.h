// The video adapter: text memory (inside Memory), the hardware cursor, its shape and
// the border colour. There is no CRT status port to poll: the host shows text memory
// whole before each wait for a key, so no write has to wait for a retrace.
#pragma once

#include <cstdint>
#include <span>

#include "pc/memory.h"

namespace pc {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kTextBytes = kRows * kCols * 2;  // 4000

struct Cell {
    std::uint8_t ch = 0x20;
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Video {
    Memory memory;
    int cursor_row = 1;  // 1-based, as the console driver and BIOS keep it
    int cursor_col = 1;
    std::uint8_t cursor_start = 0x06;  // scan lines of the cursor shape (BIOS function 01h)
    std::uint8_t cursor_end = 0x07;
    std::uint8_t border = 0;

    Video();

    bool cursor_hidden() const { return (cursor_start & 0x20) != 0; }

    // The 4000 bytes on display (character, attribute, character, ...).
    std::span<std::uint8_t, kTextBytes> text();
    std::span<const std::uint8_t, kTextBytes> text() const;

    // Cell access on the displayed buffer, 1-based; rows 1..25, columns 1..80.
    Cell cell(int row, int col) const;
    void set_cell(int row, int col, Cell c);
};

inline constexpr int cell_offset(int row, int col) { return ((row - 1) * kCols + (col - 1)) * 2; }

// The cell lies on the screen: rows 1..25, columns 1..80.
inline constexpr bool on_screen(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }

}  // namespace pc
