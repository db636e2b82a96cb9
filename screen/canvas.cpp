/*
 * Moves cells between the planes, which keep characters and attributes apart inside margins, and
 * the screen, which interleaves the two without margins. Rows going out are packed into a local
 * buffer and handed to screen_put_cells in one call; rows coming in are split straight into both
 * planes. The message line goes out the same way, with one fixed attribute.
 */
#include "screen/canvas.h"

#include <span>

#include "screen/row_cells.h"
#include "screen/screen_ops.h"

namespace screen {

namespace {

// The planes' cells as video memory holds them, into a row of the screen.
template <typename AttrOf>
void put_row(int row, int first_col, int last_col, const Plane& chars, AttrOf attr_of) {
    // An empty range writes nothing. Otherwise the range must lie within columns 1 to 80, as the
    // buffer holds just one screen row.
    if (first_col > last_col) return;
    std::array<std::uint8_t, pc::kRowBytes> cells;
    std::size_t n = 0;
    for (int c = first_col; c <= last_col; ++c) {
        cells[n++] = chars[at(row, c)];
        cells[n++] = attr_of(c);
    }
    screen_put_cells(static_cast<std::int16_t>(row), static_cast<std::int16_t>(first_col),
                     std::span<const std::uint8_t>(cells.data(), n));
}

}  // namespace

void put_plane_row(int row, int first_col, int last_col, const Plane& chars, const Plane& attrs) {
    put_row(row, first_col, last_col, chars, [&](int c) { return attrs[at(row, c)]; });
}

void put_plane_row(int row, int first_col, int last_col, const Plane& chars, std::uint8_t attr) {
    put_row(row, first_col, last_col, chars, [attr](int) { return attr; });
}

bool row_shows_planes(const std::uint8_t* cells, const Plane& chars, const Plane& attrs, int row) {
    // Index of the row's first shown cell, past the left margin: row 2 gives 2 * 82 + 1 = 165.
    const auto n = static_cast<std::size_t>(at(row, 1));
    return row_cells::same(row_cells::Cells(cells, pc::kRowBytes), row_cells::ConstRow(&chars[n], pc::kCols),
                           row_cells::ConstRow(&attrs[n], pc::kCols));
}

int capture_screen(Plane& chars, Plane& attrs) {
    for (std::int16_t r = 1; r <= pc::kRows; ++r) {
        const auto n = static_cast<std::size_t>(at(r, 1));
        row_cells::split(screen_row(r), row_cells::Row(&chars[n], pc::kCols), row_cells::Row(&attrs[n], pc::kCols));
    }
    return 0;
}

int redraw_canvas(const Plane& chars, const Plane& attrs) {
    for (int r = 1; r <= pc::kRows; ++r) put_plane_row(r, 1, pc::kCols, chars, attrs);
    return 0;
}

int show_message_line(std::string_view text) {
    std::array<std::uint8_t, pc::kRowBytes> cells;
    for (std::size_t i = 0; i < pc::kCols; ++i) {
        // Padding to the full width wipes the rest of a longer message shown before.
        cells[2 * i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
        cells[2 * i + 1] = kMessageAttribute;
    }
    screen_put_cells(kStatusRow, 1, cells);
    return 0;
}

}  // namespace screen
