#include "screen/canvas.h"

#include "screen/screen_ops.h"

namespace screen {

int capture_screen(Plane& chars, Plane& attrs) {
    for (std::int16_t r = 1; r <= pc::kRows; ++r) {
        for (std::int16_t c = 1; c <= pc::kCols; ++c) {
            const pc::Cell cell = screen_read_cell(r, c);
            chars[at(r, c)] = cell.ch;
            attrs[at(r, c)] = cell.attr;
        }
    }
    return 0;
}

int redraw_canvas(const Plane& chars, const Plane& attrs) {
    for (std::int16_t r = 1; r <= pc::kRows; ++r)
        for (std::int16_t c = 1; c <= pc::kCols; ++c) screen_put_cell(r, c, chars[at(r, c)], attrs[at(r, c)]);
    return 0;
}

int show_message_line(std::string_view text) {
    for (std::int16_t c = 1; c <= pc::kCols; ++c) {
        const std::size_t i = static_cast<std::size_t>(c - 1);
        const std::uint8_t ch = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
        screen_put_cell(kStatusRow, c, ch, kMessageAttribute);
    }
    return 0;
}

}  // namespace screen
