#include "pc/console_core.h"

#include "pc/control_bytes.h"

namespace pc {

// A run is copied a row at a time.
std::size_t ConsoleCore::draw(std::span<const std::uint8_t> run) {
    const std::uint8_t* p = run.data();
    const std::uint8_t* const end = p + run.size();
    const std::uint8_t attr = attribute;
    while (p != end) {
        if (wrap_pending && !carry_out_wrap()) return static_cast<std::size_t>(p - run.data());
        const int room = cols - col + 1;
        const int n = static_cast<int>(std::min<std::ptrdiff_t>(room, end - p));
        screen.put_text(row, col, std::span<const std::uint8_t>(p, static_cast<std::size_t>(n)), attr);
        p += n;
        if (n < room) {
            col += n;
            break;
        }
        // The last cell drawn was the last column.
        col = cols;
        wrap_pending = wrap;
    }
    return run.size();
}

bool ConsoleCore::control(std::uint8_t b) {
    switch (b) {
    case control_byte::kBackspace:
        wrap_pending = false;
        if (col > 1) --col;
        break;
    case control_byte::kLineFeed:
        if (scroll_refused()) return false;
        wrap_pending = false;
        line_feed();
        break;
    case control_byte::kReturn:
        wrap_pending = false;
        col = 1;
        break;
    default: break;
    }
    return true;
}

void ConsoleCore::private_mode(const CsiSequence& s) {
    if ((s.final_byte == 'h' || s.final_byte == 'l') && s.param(0, -1) == 7) {
        wrap = s.final_byte == 'h';
        if (!wrap) wrap_pending = false;
    }
}

void ConsoleCore::set_attribute(unsigned c) {
    if (reverse) c = (c & 0x88) | (c & 0x07) << 4 | (c & 0x70) >> 4;
    if (concealed) c = (c & 0xF0) | (c & 0x70) >> 4;
    attribute = static_cast<std::uint8_t>(c);
}

void ConsoleCore::save_cursor() {
    saved_row = row;
    saved_col = col;
}

void ConsoleCore::restore_cursor() {
    wrap_pending = false;
    row = saved_row;
    col = saved_col;
}

// A waiting wrap is carried out before the sequences that move the cursor from where
// it stands or act there, as on a PC console, which has moved on already; the ones
// that place the cursor drop it; unknown ones leave everything as it was.
bool ConsoleCore::csi(const CsiSequence& s) {
    const int count = std::max(s.params[0], 1);  // a missing count is 1 as well
    switch (s.final_byte) {
    case 'H':
    case 'f':
        wrap_pending = false;
        row = std::clamp(s.param(0, 1), 1, kRows);
        col = std::clamp(s.param(1, 1), 1, cols);
        break;
    case 'A':
        if (!carry_out_wrap()) return false;
        row = std::max(row - count, 1);
        break;
    case 'B':
        if (!carry_out_wrap()) return false;
        row = std::min(row + count, kRows);
        break;
    case 'C':
        if (!carry_out_wrap()) return false;
        col = std::min(col + count, cols);
        break;
    case 'D':
        if (!carry_out_wrap()) return false;
        col = std::max(col - count, 1);
        break;
    case 's': save_cursor(); break;
    case 'u': restore_cursor(); break;
    case 'J':
        if (s.param(0, 0) == 2) {
            wrap_pending = false;
            blank(1, 1, kRows, cols);
            row = 1;
            col = 1;
        }
        break;
    case 'K':
        if (!carry_out_wrap()) return false;
        blank(row, col, row, cols);
        break;
    default:
        // Device status reports (n) and key reassignment (p) are never acted upon: a
        // screen file must not be able to type keys or remap them. Others are unknown.
        break;
    }
    return true;
}

// Blanks in the current colour from one cell to another, both included, row by row.
void ConsoleCore::blank(int from_row, int from_col, int to_row, int to_col) {
    for (int r = from_row; r <= to_row; ++r) {
        const int first = r == from_row ? from_col : 1;
        const int last = r == to_row ? to_col : cols;
        if (last >= first) screen.fill(r, first, last - first + 1, 0x20, attribute);
    }
}

bool ConsoleCore::scroll_refused() {
    if (!no_scroll || row < kRows) return false;
    stopped = true;
    return true;
}

bool ConsoleCore::carry_out_wrap() {
    if (!wrap_pending) return true;
    if (scroll_refused()) return false;
    wrap_pending = false;
    col = 1;
    line_feed();
    return true;
}

void ConsoleCore::line_feed() {
    if (row < kRows) {
        ++row;
        return;
    }
    if (scrolled_off) scrolled_off(std::span<const std::uint8_t>(screen.cell_at(1, 1), static_cast<std::size_t>(cols) * 2));
    if (buffer == nullptr) {
        screen.scroll_up(0x20, attribute);
        return;
    }
    // A screen of its own scrolls without moving its rows, so a line feed costs the same
    // however wide it is and however much has scrolled.
    buffer->scroll_up(0x20, attribute);
    screen = buffer->writer();
}

}  // namespace pc
