// The design as two byte planes, and the helpers that move whole screens between a
// pair of planes and video memory. A plane is 26 rows of 82 bytes, addressed
// [row × 82 + column]; rows 1..25 and columns 1..80 hold screen cells, row 0 and
// columns 0 and 81 are margins that are never shown.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/video.h"
#include "screen/cursor_step.h"

namespace screen {

inline constexpr int kPlaneRows = pc::kRows + 1;
inline constexpr int kPlaneCols = pc::kCols + 2;

// The design is the screen but for its last row, the painter's status line.
inline constexpr int kDesignRows = pc::kRows - 1;
inline constexpr int kStatusRow = pc::kRows;

// The cursor's way over the design: its rows and columns, a tab of ten columns.
inline constexpr Grid kDesignGrid{kDesignRows, pc::kCols, 10};

using Plane = std::array<std::uint8_t, kPlaneRows * kPlaneCols>;

inline constexpr int at(int row, int col) { return row * kPlaneCols + col; }

struct Canvas {
    Plane chars{};
    Plane attrs{};
    friend bool operator==(const Canvas&, const Canvas&) = default;
};

// One flag per cell of a plane.
using CellMask = std::array<bool, kPlaneRows * kPlaneCols>;

// The working region: columns and rows, 1-based and inclusive.
struct Region {
    std::int16_t first_col = 1;
    std::int16_t last_col = pc::kCols;
    std::int16_t first_row = 1;
    std::int16_t last_row = kDesignRows;
    friend bool operator==(const Region&, const Region&) = default;
};

inline constexpr std::uint8_t kMessageAttribute = 0x4F;
inline constexpr std::uint8_t kDimAttribute = 0x7F;
inline constexpr std::uint8_t kDefaultAttribute = 0x07;

// Cells first_col..last_col of a row from the planes onto the screen, in their own
// attributes or all in attr; only the cells that differ are written.
void put_plane_row(int row, int first_col, int last_col, const Plane& chars, const Plane& attrs);
void put_plane_row(int row, int first_col, int last_col, const Plane& chars, std::uint8_t attr);

// The row of cells (as video memory holds them) shows the planes' cells of that row.
bool row_shows_planes(const std::uint8_t* cells, const Plane& chars, const Plane& attrs, int row);

// Reads every displayed cell into the planes. Result 0.
int capture_screen(Plane& chars, Plane& attrs);

// Writes every screen cell from the planes to the screen. Result 0.
int redraw_canvas(const Plane& chars, const Plane& attrs);

// The text on the status row from column 1 in 4Fh, then blanks in 4Fh to the last
// column; nothing beyond it is shown. Result 0.
int show_message_line(std::string_view text);

}  // namespace screen
