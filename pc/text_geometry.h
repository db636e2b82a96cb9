// The text screen's shape: 25 rows of 80 cells, each a character byte and an
// attribute byte, row after row.
#pragma once

namespace pc {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kRowBytes = kCols * 2;
inline constexpr int kTextBytes = kRows * kRowBytes;  // 4000

inline constexpr int cell_offset(int row, int col) { return ((row - 1) * kCols + (col - 1)) * 2; }

// The cell lies on the screen: rows 1..25, columns 1..80.
inline constexpr bool on_screen(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }

}  // namespace pc
