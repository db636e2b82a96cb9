// Data model: the driver draws into a text buffer (the displayed one of the Video, or
// one of its own) and keeps the cursor there (1-based). Its own state is the current
// rendition, the saved cursor, the wrap mode and the parser's state, which lives in the
// object so that a sequence split across two writes still works; so do the first bytes
// of a UTF-8 character.
//
// Writing past the last column wraps: after a character in the last column the cursor
// waits there, and only what comes next decides. A character, a cursor move up, down,
// forward or back and an erase first carry the wrap out (column 1 of the next row,
// scrolling at row 25), so they act where a PC console, which wraps at once, has them
// act. A CR, LF, BS or cursor placement drops the wrap. So a full-width line followed
// by CR LF takes one row, not two, and a 24-row screen file of full lines printed line
// by line does not scroll its first row away.
#include "pc/console.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "pc/ansi_colours.h"
#include "pc/charset.h"
#include "pc/control_bytes.h"
#include "pc/palette.h"

namespace pc {

Console::Console(Video& video, std::function<void()> bell)
    : video_(&video), row_(video.cursor_row), col_(video.cursor_col), cols_(kCols), bell_(std::move(bell)) {}

Console::Console(TextBuffer& screen, ConsoleReading reading,
                 std::function<void(std::span<const std::uint8_t> row)> scrolled_off)
    : buffer_(&screen),
      row_(screen.cursor_row),
      col_(screen.cursor_col),
      cols_(screen.cols),
      reading_(reading),
      scrolled_off_(std::move(scrolled_off)) {
    parser_.terminal = reading.terminal;
}

void Console::write(std::string_view bytes) {
    write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

struct Console::Events {
    Console& console;
    std::size_t text(std::span<const std::uint8_t> run) {
        return console.reading_.terminal ? console.terminal_text(run) : console.draw(run);
    }
    // A UTF-8 character cut off by anything but the rest of it.
    void character_cut_off() {
        if (console.utf8_pending_count_ != 0 || console.last_letter_) console.flush_utf8();
    }
    bool control(std::uint8_t b) {
        character_cut_off();
        return console.control(b);
    }
    bool csi(const CsiSequence& s) {
        character_cut_off();
        // Colours first: nearly every sequence of a screen file is one.
        if (s.final_byte == 'm' && !s.private_marker && !(s.intermediate && console.reading_.terminal)) {
            console.select_graphic_rendition(s);
            return true;
        }
        return console.csi(s);
    }
    void escape(std::uint8_t b) {
        character_cut_off();
        console.escape(b);
    }
};

void Console::write(std::span<const std::uint8_t> bytes) {
    screen_ = writer();
    Events events{*this};
    parse_ansi(parser_, bytes, events);
}

Console::Taken Console::write_until_scroll(std::span<const std::uint8_t> bytes) {
    screen_ = writer();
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

void Console::finish() {
    screen_ = writer();
    flush_utf8();
}

// Tabs move; UTF-8 is decoded.
std::size_t Console::terminal_text(std::span<const std::uint8_t> run) {
    const std::uint8_t* p = run.data();
    const std::uint8_t* const end = p + run.size();
    while (p != end) {
        const void* found = std::memchr(p, 0x09, static_cast<std::size_t>(end - p));
        const std::uint8_t* const piece_end = found != nullptr ? static_cast<const std::uint8_t*>(found) : end;
        const std::span<const std::uint8_t> piece(p, piece_end);
        if (reading_.utf8) draw_utf8(piece);
        else draw(piece);
        if (piece_end == end) break;
        flush_utf8();
        tab();
        p = piece_end + 1;
    }
    return run.size();
}

// A run is copied a row at a time.
std::size_t Console::draw(std::span<const std::uint8_t> run) {
    const std::uint8_t* p = run.data();
    const std::uint8_t* const end = p + run.size();
    const std::uint8_t attr = attribute_;
    while (p != end) {
        if (wrap_pending_ && !carry_out_wrap()) return static_cast<std::size_t>(p - run.data());
        const int room = cols_ - col_ + 1;
        const int n = static_cast<int>(std::min<std::ptrdiff_t>(room, end - p));
        screen_.put_text(row_, col_, std::span<const std::uint8_t>(p, static_cast<std::size_t>(n)), attr);
        p += n;
        if (n < room) {
            col_ += n;
            break;
        }
        // The last cell drawn was the last column.
        col_ = cols_;
        wrap_pending_ = wrap_;
    }
    return run.size();
}

namespace {

// The characters of a UTF-8 text as the cells they take, a piece at a time.
struct CellBytes {
    std::array<std::uint8_t, 256> bytes{};
    std::size_t count = 0;
    bool mark_may_follow = false;  // the last byte is a character's own cell, still here

    template <typename Draw>
    void add(std::uint8_t b, Draw& draw) {
        if (count == bytes.size()) flush(draw);
        bytes[count++] = b;
    }
    template <typename Draw>
    void character(char32_t cp, Draw& draw) {
        if (is_combining_mark(cp) && mark_may_follow) {
            bytes[count - 1] = with_combining_mark(bytes[count - 1], cp);
            return;
        }
        mark_may_follow = false;
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || takes_no_cell(cp)) return;
        add(unicode_to_cp437_nearest(cp), draw);
        mark_may_follow = !takes_two_cells(cp);
        if (takes_two_cells(cp)) add(0x20, draw);
    }
    template <typename Draw>
    void flush(Draw& draw) {
        if (count != 0) draw(std::span<const std::uint8_t>(bytes.data(), count));
        count = 0;
        mark_may_follow = false;
    }
};

// The bytes begin a character whose other bytes have not come yet.
bool cut_off_character(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    const std::size_t len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 1;
    if (s.size() >= len) return false;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
    return true;
}

}  // namespace

void Console::draw_utf8(std::span<const std::uint8_t> run) {
    std::string joined;
    std::string_view s(reinterpret_cast<const char*>(run.data()), run.size());
    if (utf8_pending_count_ != 0) {
        joined.assign(reinterpret_cast<const char*>(utf8_pending_.data()), utf8_pending_count_);
        joined.append(s);
        s = joined;
        utf8_pending_count_ = 0;
    }
    auto to_screen = [this](std::span<const std::uint8_t> cells) { draw(cells); };
    CellBytes cells;
    while (!s.empty()) {
        if (static_cast<unsigned char>(s[0]) >= 0x80 && s.size() < 4 && cut_off_character(s)) {
            std::memcpy(utf8_pending_.data(), s.data(), s.size());
            utf8_pending_count_ = s.size();
            break;
        }
        const auto cp = utf8_decode_front(s);
        if (cp && is_combining_mark(*cp) && cells.count == 0 && last_letter_) {
            // The mark of the letter the last run ended with.
            LastLetter& l = *last_letter_;
            l.ch = with_combining_mark(l.ch, *cp);
            screen_.put_text(l.row, l.col, std::span<const std::uint8_t>(&l.ch, 1), l.attr);
            continue;
        }
        last_letter_.reset();
        if (cp) {
            cells.character(*cp, to_screen);
        } else {
            cells.add('?', to_screen);
            cells.mark_may_follow = false;
        }
    }
    if (!cells.mark_may_follow) {
        cells.flush(to_screen);
        return;
    }
    // The last letter alone, to know its cell.
    const std::uint8_t letter = cells.bytes[--cells.count];
    cells.flush(to_screen);
    const bool wrap_first = wrap_pending_;
    const int row = row_, col = col_;
    if (draw(std::span<const std::uint8_t>(&letter, 1)) == 0) return;
    // After a waiting wrap the letter stands in column 1 of the row the cursor is on now,
    // which on a screen one column wide at its last row is the row and column it was.
    last_letter_ = wrap_first ? LastLetter{row_, 1, letter, attribute_} : LastLetter{row, col, letter, attribute_};
}

// A character broken off by anything but more of its bytes; no mark joins a letter
// across it.
void Console::flush_utf8() {
    last_letter_.reset();
    if (utf8_pending_count_ == 0) return;
    const std::array<std::uint8_t, 4> marks = {'?', '?', '?', '?'};
    const std::size_t n = utf8_pending_count_;
    utf8_pending_count_ = 0;
    draw(std::span<const std::uint8_t>(marks.data(), n));
}

// To the next column after a multiple of eight, at most the last; a waiting wrap stays.
void Console::tab() {
    if (wrap_pending_) return;
    col_ = std::min((col_ - 1) / 8 * 8 + 9, cols_);
}

bool Console::control(std::uint8_t b) {
    switch (b) {
    case control_byte::kBell:
        if (bell_) bell_();
        break;
    case control_byte::kBackspace:
        wrap_pending_ = false;
        if (col_ > 1) --col_;
        break;
    case control_byte::kLineFeed:
        if (scroll_refused()) return false;
        wrap_pending_ = false;
        line_feed();
        break;
    case control_byte::kReturn:
        wrap_pending_ = false;
        col_ = 1;
        break;
    default: break;
    }
    return true;
}

// Blanks in the current colour from one cell to another, both included, row by row.
void Console::blank(int from_row, int from_col, int to_row, int to_col) {
    for (int r = from_row; r <= to_row; ++r) {
        const int first = r == from_row ? from_col : 1;
        const int last = r == to_row ? to_col : cols_;
        if (last >= first) screen_.fill(r, first, last - first + 1, 0x20, attribute_);
    }
}

bool Console::scroll_refused() {
    if (!no_scroll_ || row_ < kRows) return false;
    stopped_ = true;
    return true;
}

bool Console::carry_out_wrap() {
    if (!wrap_pending_) return true;
    if (scroll_refused()) return false;
    wrap_pending_ = false;
    col_ = 1;
    line_feed();
    return true;
}

void Console::line_feed() {
    if (row_ < kRows) {
        ++row_;
        return;
    }
    if (scrolled_off_)
        scrolled_off_(std::span<const std::uint8_t>(screen_.cell_at(1, 1), static_cast<std::size_t>(cols_) * 2));
    if (buffer_ == nullptr) {
        screen_.scroll_up(0x20, attribute_);
        return;
    }
    // A screen of its own scrolls without moving its rows, so a line feed costs the same
    // however wide it is and however much has scrolled.
    buffer_->scroll_up(0x20, attribute_);
    screen_ = buffer_->writer();
}

// On a colour adapter the underline shows as a blue foreground; reverse swaps the
// colours and leaves intensity and blink with them; concealed text is drawn in the
// background colour without intensity, so that it cannot be seen. A bright background
// is its colour without intensity, the blink bit set with iCE colours. (The colour
// nearest by RGB distance would be brown for dark grey and for bright red: brown lies
// between them all.)
void Console::select_graphic_rendition(const CsiSequence& s) {
    if (reading_.terminal) rendition<true>(s);
    else rendition<false>(s);
}

// One reading's codes, the PC's without a call in its way.
template <bool kTerminal>
void Console::rendition(const CsiSequence& s) {
    unsigned c = colours_;
    for (int i = 0; i < s.count; ++i) {
        const int p = s.params[i] == CsiSequence::kMissing ? 0 : s.params[i];
        // Colours first: most codes are one.
        const unsigned colour = static_cast<unsigned>(p - 30);
        if (colour < 8) {
            c = (c & ~(kForeground | kBrightForeground)) | pc_colour_of_ansi(static_cast<int>(colour));
            continue;
        }
        if (colour - 10 < 8) {
            c = (c & ~(kBackground | kBrightBackground)) | pc_colour_of_ansi(static_cast<int>(colour - 10)) << 4;
            continue;
        }
        switch (p) {
        case 0:
            c = 0x07;
            reverse_ = concealed_ = false;
            break;
        case 1: c |= 0x08; break;
        case 4: c = (c & ~(kForeground | kBrightForeground)) | 0x01; break;
        case 5: c |= 0x80; break;
        case 7: reverse_ = true; break;
        case 8: concealed_ = true; break;
        default:
            if constexpr (kTerminal) i = terminal_rendition(s, i, c);
            break;
        }
    }
    colours_ = c;
    if constexpr (kTerminal) {
        if ((c & kBrightForeground) != 0) c |= 0x08;
        if ((c & kBrightBackground) != 0 && reading_.ice) c |= 0x80;
    }
    if (reverse_) c = (c & 0x88) | (c & 0x07) << 4 | (c & 0x70) >> 4;
    if (concealed_) c = (c & 0xF0) | (c & 0x70) >> 4;
    attribute_ = static_cast<std::uint8_t>(c);
}

namespace {

// The PC colour of entry n of a terminal's 256 colours: 0..15 are its ANSI colours,
// the rest colours of their own.
std::uint8_t pc_colour_of_xterm(int n) {
    if (n < 16) return static_cast<std::uint8_t>(pc_colour_of_ansi(n) | (n & 8));
    return nearest_pc_colour(xterm256_rgb(n));
}

}  // namespace

// The codes a terminal knows beyond the PC's driver, on the colours c; returns the
// index of the last parameter the code took (38 and 48 take the ones after them).
int Console::terminal_rendition(const CsiSequence& s, int i, unsigned& c) {
    const auto set_fg = [&c](int colour) {
        c = (c & ~(kForeground | kBrightForeground)) | (colour & 7) | (colour >= 8 ? kBrightForeground : 0);
    };
    const auto set_bg = [&c](int colour) {
        c = (c & ~(kBackground | kBrightBackground)) | (colour & 7) << 4 | (colour >= 8 ? kBrightBackground : 0);
    };
    const int p = s.params[i];
    if (p >= 90 && p <= 97) {
        set_fg(pc_colour_of_ansi(p - 90) | 8);
        return i;
    }
    if (p >= 100 && p <= 107) {
        set_bg(pc_colour_of_ansi(p - 100) | 8);
        return i;
    }
    switch (p) {
    case 2:
    case 22: c &= ~0x08u; return i;
    case 25: c &= ~0x80u; return i;
    case 27: reverse_ = false; return i;
    case 28: concealed_ = false; return i;
    case 39: set_fg(7); return i;
    case 49: set_bg(0); return i;
    case 38:
    case 48: break;
    default: return i;
    }
    // 38;5;N or 38;2;R;G;B; an empty parameter is 0, a colour cut short or out of range
    // is none.
    const auto at = [&](int k) { return s.params[k] == CsiSequence::kMissing ? 0 : s.params[k]; };
    if (i + 1 >= s.count) return i;
    const int mode = at(i + 1);
    const int need = mode == 5 ? 1 : mode == 2 ? 3 : 0;
    const int last = i + 1 + need;
    if (need == 0 || last >= s.count) return std::min(last, s.count - 1);
    for (int k = i + 2; k <= last; ++k)
        if (at(k) > 255) return last;
    const std::uint8_t colour =
        mode == 5 ? pc_colour_of_xterm(at(i + 2))
                  : nearest_pc_colour(Rgb{static_cast<std::uint8_t>(at(i + 2)), static_cast<std::uint8_t>(at(i + 3)),
                                          static_cast<std::uint8_t>(at(i + 4))});
    if (p == 38) set_fg(colour);
    else set_bg(colour);
    return last;
}

// A waiting wrap is carried out before the sequences that move the cursor from where
// it stands or act there, as on a PC console, which has moved on already; the ones
// that place the cursor drop it; ignored and unknown ones leave everything as it was.
bool Console::csi(const CsiSequence& s) {
    if (s.private_marker) {
        // Set and reset mode: only line wrap (7) has a meaning on a text screen.
        const bool wrap_mode = (s.final_byte == 'h' || s.final_byte == 'l') && s.param(0, -1) == 7;
        if (wrap_mode && !(s.intermediate && reading_.terminal)) {
            wrap_ = s.final_byte == 'h';
            if (!wrap_) wrap_pending_ = false;
        }
        return true;
    }
    if (reading_.terminal) {
        if (s.intermediate) return true;
        if (const auto done = terminal_csi(s)) return *done;
    }
    return pc_csi(s);
}

bool Console::pc_csi(const CsiSequence& s) {
    const int count = std::max(s.params[0], 1);  // a missing count is 1 as well
    switch (s.final_byte) {
    case 'm': select_graphic_rendition(s); break;
    case 'H':
    case 'f':
        wrap_pending_ = false;
        row_ = std::clamp(s.param(0, 1), 1, kRows);
        col_ = std::clamp(s.param(1, 1), 1, cols_);
        break;
    case 'A':
        if (!carry_out_wrap()) return false;
        row_ = std::max(row_ - count, 1);
        break;
    case 'B':
        if (!carry_out_wrap()) return false;
        row_ = std::min(row_ + count, kRows);
        break;
    case 'C':
        if (!carry_out_wrap()) return false;
        col_ = std::min(col_ + count, cols_);
        break;
    case 'D':
        if (!carry_out_wrap()) return false;
        col_ = std::max(col_ - count, 1);
        break;
    case 's':
        saved_row_ = row_;
        saved_col_ = col_;
        break;
    case 'u':
        wrap_pending_ = false;
        row_ = saved_row_;
        col_ = saved_col_;
        break;
    case 'J':
        if (s.param(0, 0) == 2) {
            wrap_pending_ = false;
            blank(1, 1, kRows, cols_);
            row_ = 1;
            col_ = 1;
        }
        break;
    case 'K':
        if (!carry_out_wrap()) return false;
        blank(row_, col_, row_, cols_);
        break;
    default:
        // Device status reports (n) and key reassignment (p) are never acted upon: a
        // screen file must not be able to type keys or remap them. Others are unknown.
        break;
    }
    return true;
}

// The sequences a terminal adds, and erasing in line and display as it reads them (the
// PC's driver erases to the end of the line whatever the parameter says); nullopt for
// the PC's own.
std::optional<bool> Console::terminal_csi(const CsiSequence& s) {
    const int count = std::max(s.params[0], 1);
    switch (s.final_byte) {
    case 'a':
    case 'e': {
        CsiSequence relative = s;
        relative.final_byte = s.final_byte == 'a' ? 'C' : 'B';
        return pc_csi(relative);
    }
    case 'E':
    case 'F':
        wrap_pending_ = false;
        row_ = s.final_byte == 'E' ? std::min(row_ + count, kRows) : std::max(row_ - count, 1);
        col_ = 1;
        return true;
    case 'G':
    case '`':
        wrap_pending_ = false;
        col_ = std::clamp(s.param(0, 1), 1, cols_);
        return true;
    case 'd':
        wrap_pending_ = false;
        row_ = std::clamp(s.param(0, 1), 1, kRows);
        return true;
    case 'J':
        if (s.param(0, 0) == 0 || s.param(0, 0) == 1) {
            if (!carry_out_wrap()) return false;
            if (s.param(0, 0) == 0) blank(row_, col_, kRows, cols_);
            else blank(1, 1, row_, col_);
            return true;
        }
        break;
    case 'K':
        if (!carry_out_wrap()) return false;
        if (s.param(0, 0) == 0) blank(row_, col_, row_, cols_);
        else if (s.param(0, 0) == 1) blank(row_, 1, row_, col_);
        else if (s.param(0, 0) == 2) blank(row_, 1, row_, cols_);
        return true;
    case 'X':
        if (!carry_out_wrap()) return false;
        blank(row_, col_, row_, std::min(col_ + count - 1, cols_));
        return true;
    default: break;
    }
    return std::nullopt;
}

void Console::escape(std::uint8_t b) {
    if (!reading_.terminal) return;
    if (b == '7') {
        saved_row_ = row_;
        saved_col_ = col_;
    } else if (b == '8') {
        wrap_pending_ = false;
        row_ = saved_row_;
        col_ = saved_col_;
    }
}

}  // namespace pc
