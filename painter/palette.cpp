#include "painter/palette.h"

#include "screen/canvas.h"
#include "painter/loop_key.h"
#include "pc/key_codes.h"
#include "screen/screen_ops.h"

namespace painter {

namespace {

constexpr int kSize = 16;

std::int16_t wrap_up(std::int16_t v) { return v <= 1 ? kSize : static_cast<std::int16_t>(v - 1); }
std::int16_t wrap_down(std::int16_t v) { return v >= kSize ? 1 : static_cast<std::int16_t>(v + 1); }

void draw_palette() {
    for (std::int16_t r = 1; r <= kSize; ++r)
        for (std::int16_t c = 1; c <= kSize; ++c) screen::screen_put_cell(r, c, 0xFE, (r - 1) * 16 + (c - 1));
    for (std::int16_t r = 1; r <= kSize; ++r) screen::screen_put_cell(r, 17, 0xBA, screen::kDefaultAttribute);
    for (std::int16_t c = 1; c <= kSize; ++c) screen::screen_put_cell(17, c, 0xCD, screen::kDefaultAttribute);
    screen::screen_put_cell(17, 17, 0xBC, screen::kDefaultAttribute);
    screen::show_message_line("COLOR PALETTE - CURSOR positions, ENTER selects, ESC quits");
}

}  // namespace

int palette_cursor_loop(std::int16_t* row, std::int16_t* col) {
    namespace k = pc::key;
    for (;;) {
        const LoopKey key = read_loop_key();
        if (key.kind == LoopKey::enter) return 0;
        if (key.kind == LoopKey::esc) return -1;
        switch (key.scan) {
        case k::kUp: *row = wrap_up(*row); break;
        case k::kDown: *row = wrap_down(*row); break;
        case k::kLeft: *col = wrap_up(*col); break;
        case k::kRight: *col = wrap_down(*col); break;
        case k::kHome:
            *row = 1;
            *col = 1;
            break;
        case k::kPgUp:
            *row = wrap_up(*row);
            *col = 1;
            break;
        case k::kPgDn:
            *row = wrap_down(*row);
            *col = 1;
            break;
        case k::kShiftTab:
            if (*col == 1) *row = wrap_up(*row);
            *col = wrap_up(*col);
            break;
        case k::kAltT:
            if (*col == kSize) *row = wrap_down(*row);
            *col = wrap_down(*col);
            break;
        default:
            screen::beep();
            continue;
        }
        screen::ansi_goto(*row, *col);
    }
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
