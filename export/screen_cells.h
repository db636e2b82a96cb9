// The cell model every export starts from: the screen as the painter shows a design,
// rows 1..rows of 80 cells (a code page 437 byte and an Attribute each), with the
// border colour of the design.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

#include "pc/video.h"

namespace exporter {

inline constexpr int kCols = pc::kCols;

struct ScreenCells {
    int rows = 24;  // 24, the design; 25 with the status row
    std::array<pc::Cell, pc::kRows * pc::kCols> cells{};
    std::uint8_t border = 7;

    // 1-based, as everywhere in the system.
    pc::Cell at(int row, int col) const { return cells[static_cast<std::size_t>((row - 1) * kCols + col - 1)]; }
    void set(int row, int col, pc::Cell c) { cells[static_cast<std::size_t>((row - 1) * kCols + col - 1)] = c; }
};

// A cell that shows no glyph: a blank, or 00h, which the PC draws as one.
inline bool is_blank(pc::Cell c) { return c.ch == 0x20 || c.ch == 0x00; }

// What makes an export impossible: a message for the user, without the program name.
struct ExportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace exporter
