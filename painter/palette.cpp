#include "painter/palette.h"

#include "painter/pointing.h"
#include "screen/canvas.h"
#include "screen/screen_ops.h"

namespace painter {

namespace {

constexpr std::int16_t kSize = 16;
constexpr std::int16_t kFrame = kSize + 1;

void draw_palette() {
    for (std::int16_t r = 1; r <= kSize; ++r)
        for (std::int16_t c = 1; c <= kSize; ++c) screen::screen_put_cell(r, c, 0xFE, (r - 1) * kSize + (c - 1));
    // The frame on the right and below; the grid starts at the screen's corner.
    for (std::int16_t r = 1; r <= kSize; ++r) screen::screen_put_cell(r, kFrame, 0xBA, screen::kDefaultAttribute);
    for (std::int16_t c = 1; c <= kSize; ++c) screen::screen_put_cell(kFrame, c, 0xCD, screen::kDefaultAttribute);
    screen::screen_put_cell(kFrame, kFrame, 0xBC, screen::kDefaultAttribute);
    screen::show_message_line("COLOR PALETTE - CURSOR positions, ENTER selects, ESC quits");
}

}  // namespace

int palette_cursor_loop(std::int16_t* row, std::int16_t* col) {
    // A tab step of one cell: Shift-Tab and Alt-T go through the 256 values in reading order.
    constexpr screen::Grid kGrid{kSize, kSize, 1};
    screen::Position p{*row, *col};
    const int result =
        point(p, {{kGrid, kPointingKeys}, false, [&](const pc::MouseEvent& e, screen::Position) { return click_to_choose(e, kGrid); }});
    *row = p.row;
    *col = p.col;
    return result;
}

int colour_palette(std::uint8_t* attribute) {
    draw_palette();
    std::int16_t row = 1;
    std::int16_t col = 2;
    screen::ansi_goto(row, col);
    if (palette_cursor_loop(&row, &col) != 0) return -1;
    *attribute = screen::screen_read_cell(row, col).attr;
    return 0;
}

}  // namespace painter
