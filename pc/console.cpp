// Data model: the driver draws into the displayed text buffer of the Video and keeps
// the cursor there (1-based). Its own state is the current attribute, the saved
// cursor, the wrap mode and the parser's state, which lives in the object so that a
// sequence split across two writes still works.
//
// Writing past column 80 wraps: after a character in column 80 the cursor waits there,
// and only what comes next decides. A character, a cursor move up, down, forward or
// back and an erase to the end of the line first carry the wrap out (column 1 of the
// next row, scrolling at row 25), so they act where a PC console, which wraps at once,
// has them act. A CR, LF, BS or cursor placement drops the wrap. So a full-width line
// followed by CR LF takes one row, not two, and a 24-row screen file of full lines
// printed line by line does not scroll its first row away.
#include "pc/console.h"

#include <algorithm>

#include "pc/ansi_colours.h"
#include "pc/control_bytes.h"

namespace pc {

Console::Console(Video& video, std::function<void()> bell) : video_(video), bell_(std::move(bell)) {}

void Console::write(std::string_view bytes) {
    write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

struct Console::Events {
    Console& console;
    std::size_t text(std::span<const std::uint8_t> run) { return console.text(run); }
    bool control(std::uint8_t b) { return console.control(b); }
    bool csi(const CsiSequence& s) {
        // Colours first: nearly every sequence of a screen file is one.
        if (s.final_byte == 'm' && !s.private_marker) {
            console.select_graphic_rendition(s);
            return true;
        }
        return console.csi(s);
    }
};

void Console::write(std::span<const std::uint8_t> bytes) {
    screen_ = video_.writer();
    Events events{*this};
    parse_ansi(parser_, bytes, events);
}

Console::Taken Console::write_until_scroll(std::span<const std::uint8_t> bytes) {
    screen_ = video_.writer();
    Events events{*this};
    no_scroll_ = true;
    stopped_ = false;
    const std::size_t n = parse_ansi(parser_, bytes, events);
    no_scroll_ = false;
    return {n, stopped_};
}

Console::Taken Console::write_until_scroll(std::string_view bytes) {
    return write_until_scroll(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// A run is copied a row at a time.
std::size_t Console::text(std::span<const std::uint8_t> run) {
    const std::uint8_t* p = run.data();
    const std::uint8_t* const end = p + run.size();
    const std::uint8_t attr = attribute_;
    int& col = video_.cursor_col;
    while (p != end) {
        if (wrap_pending_ && !carry_out_wrap()) return static_cast<std::size_t>(p - run.data());
        const int room = kCols - col + 1;
        const int n = static_cast<int>(std::min<std::ptrdiff_t>(room, end - p));
        screen_.put_text(video_.cursor_row, col, std::span<const std::uint8_t>(p, static_cast<std::size_t>(n)), attr);
        p += n;
        if (n < room) {
            col += n;
            break;
        }
        // The last cell drawn was column 80.
        col = kCols;
        wrap_pending_ = wrap_;
    }
    return run.size();
}

bool Console::control(std::uint8_t b) {
    switch (b) {
    case control_byte::kBell:
        if (bell_) bell_();
        break;
    case control_byte::kBackspace:
        wrap_pending_ = false;
        if (video_.cursor_col > 1) --video_.cursor_col;
        break;
    case control_byte::kLineFeed:
        if (scroll_refused()) return false;
        wrap_pending_ = false;
        line_feed();
        break;
    case control_byte::kReturn:
        wrap_pending_ = false;
        video_.cursor_col = 1;
        break;
    default: break;
    }
    return true;
}

// Blanks in the current colour from one cell to another, both included, row by row.
void Console::blank(int from_row, int from_col, int to_row, int to_col) {
    for (int r = from_row; r <= to_row; ++r) {
        const int first = r == from_row ? from_col : 1;
        const int last = r == to_row ? to_col : kCols;
        screen_.fill(r, first, last - first + 1, 0x20, attribute_);
    }
}

bool Console::scroll_refused() {
    if (!no_scroll_ || video_.cursor_row < kRows) return false;
    stopped_ = true;
    return true;
}

bool Console::carry_out_wrap() {
    if (!wrap_pending_) return true;
    if (scroll_refused()) return false;
    wrap_pending_ = false;
    video_.cursor_col = 1;
    line_feed();
    return true;
}

void Console::line_feed() {
    if (video_.cursor_row < kRows) {
        ++video_.cursor_row;
        return;
    }
    screen_.scroll_up(0x20, attribute_);
}

// On a colour adapter the underline shows as a blue foreground; reverse swaps the
// colours and leaves intensity and blink with them; concealed text is drawn in the
// background colour without intensity, so that it cannot be seen.
void Console::select_graphic_rendition(const CsiSequence& s) {
    std::uint8_t c = colours_;
    for (int i = 0; i < s.count; ++i) {
        const int p = s.params[i] == CsiSequence::kMissing ? 0 : s.params[i];
        // Colours first: most codes are one.
        const unsigned colour = static_cast<unsigned>(p - 30);
        if (colour < 8) {
            c = static_cast<std::uint8_t>((c & 0xF8) | pc_colour_of_ansi(static_cast<int>(colour)));
            continue;
        }
        if (colour - 10 < 8) {
            c = static_cast<std::uint8_t>((c & 0x8F) | pc_colour_of_ansi(static_cast<int>(colour - 10)) << 4);
            continue;
        }
        switch (p) {
        case 0:
            c = 0x07;
            reverse_ = concealed_ = false;
            break;
        case 1: c |= 0x08; break;
        case 4: c = static_cast<std::uint8_t>((c & 0xF8) | 0x01); break;
        case 5: c |= 0x80; break;
        case 7: reverse_ = true; break;
        case 8: concealed_ = true; break;
        default: break;
        }
    }
    colours_ = c;
    if (reverse_) c = static_cast<std::uint8_t>((c & 0x88) | (c & 0x07) << 4 | (c & 0x70) >> 4);
    if (concealed_) c = static_cast<std::uint8_t>((c & 0xF0) | (c & 0x70) >> 4);
    attribute_ = c;
}

// A waiting wrap is carried out before the sequences that move the cursor from where
// it stands or act there, as on a PC console, which has moved on already; the ones
// that place the cursor drop it; ignored and unknown ones leave everything as it was.
bool Console::csi(const CsiSequence& s) {
    int& row = video_.cursor_row;
    int& col = video_.cursor_col;
    if (s.private_marker) {
        // Set and reset mode: only line wrap (7) has a meaning on a text screen.
        if ((s.final_byte == 'h' || s.final_byte == 'l') && s.param(0, -1) == 7) {
            wrap_ = s.final_byte == 'h';
            if (!wrap_) wrap_pending_ = false;
        }
        return true;
    }
    const int count = std::max(s.params[0], 1);  // a missing count is 1 as well
    switch (s.final_byte) {
    case 'm': select_graphic_rendition(s); break;
    case 'H':
    case 'f':
        wrap_pending_ = false;
        row = std::clamp(s.param(0, 1), 1, kRows);
        col = std::clamp(s.param(1, 1), 1, kCols);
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
        col = std::min(col + count, kCols);
        break;
    case 'D':
        if (!carry_out_wrap()) return false;
        col = std::max(col - count, 1);
        break;
    case 's':
        saved_row_ = row;
        saved_col_ = col;
        break;
    case 'u':
        wrap_pending_ = false;
        row = saved_row_;
        col = saved_col_;
        break;
    case 'J':
        if (s.param(0, 0) == 2) {
            wrap_pending_ = false;
            blank(1, 1, kRows, kCols);
            row = 1;
            col = 1;
        }
        break;
    case 'K':
        if (!carry_out_wrap()) return false;
        blank(row, col, row, kCols);
        break;
    default:
        // Device status reports (n) and key reassignment (p) are never acted upon: a
        // screen file must not be able to type keys or remap them. Others are unknown.
        break;
    }
    return true;
}

}  // namespace pc
