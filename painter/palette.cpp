#include "painter/palette.h"

#include "painter/pointing.h"
#include "pc/key_codes.h"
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
    using screen::Step;
    namespace k = pc::key;
    // Shift-Tab and Alt-T step through the 256 values in reading order.
    static constexpr screen::KeyStep kKeys[] = {
        {pc::extended_key(k::kUp), Step::up},
        {pc::extended_key(k::kDown), Step::down},
        {pc::extended_key(k::kLeft), Step::left},
        {pc::extended_key(k::kRight), Step::right},
        {pc::extended_key(k::kHome), Step::home},
        {pc::extended_key(k::kPgUp), Step::page_up},
        {pc::extended_key(k::kPgDn), Step::page_down},
        {pc::extended_key(k::kShiftTab), Step::back_tab},
        {pc::extended_key(k::kAltT), Step::tab},
    };
    screen::Position p{*row, *col};
    const int result = point(p, {{screen::Grid{kSize, kSize, 1}, kKeys}});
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
