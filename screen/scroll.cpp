/*
 * Scrolls by reading displayed cells back and writing them some rows away, then blanks the rows
 * that came free. Everything works on the screen itself without a buffer, so the order of the row
 * copies matters.
 */
#include "screen/scroll.h"

#include <algorithm>
#include <cstdlib>

#include "screen/canvas.h"
#include "screen/screen_ops.h"

namespace screen {

void scroll_window(int top, int bottom, int left, int right, int n) {
    // Screen rows and columns from here on, clipped to the screen.
    const int first_row = std::max(top + 1, 1);
    const int last_row = std::min(bottom + 1, pc::kRows);
    const int first_col = std::max(left + 1, 1);
    const int last_col = std::min(right + 1, pc::kCols);
    if (first_row > last_row || first_col > last_col) return;
    const int height = last_row - first_row + 1;
    int lines = std::abs(n);
    // With lines equal to height the copy loops do nothing and the blanking covers the window: for
    // rows 5..9 and n = 0, lines is 5 and 5 + 5 is already past 9.
    if (lines == 0 || lines > height) lines = height;
    const bool up = n >= 0;

    const auto copy_row = [&](int to, int from) {
        for (int c = first_col; c <= last_col; ++c) {
            const pc::Cell cell = screen_read_cell(static_cast<std::int16_t>(from), static_cast<std::int16_t>(c));
            screen_put_cell(static_cast<std::int16_t>(to), static_cast<std::int16_t>(c), cell.ch, cell.attr);
        }
    };
    const auto blank_row = [&](int row) {
        for (int c = first_col; c <= last_col; ++c)
            screen_put_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(c), ' ', kDefaultAttribute);
    };
    if (up) {
        // Top row first, so each row is read before it is overwritten; scrolling down needs the
        // opposite order.
        for (int r = first_row; r + lines <= last_row; ++r) copy_row(r, r + lines);
        for (int r = last_row - lines + 1; r <= last_row; ++r) blank_row(r);
    } else {
        for (int r = last_row; r - lines >= first_row; --r) copy_row(r, r - lines);
        for (int r = first_row; r < first_row + lines; ++r) blank_row(r);
    }
}

}  // namespace screen
