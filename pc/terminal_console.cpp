// Data model: the driver draws into a text buffer of its own and keeps the cursor there
// (1-based); its state beyond the PC driver's (pc/console_core.h) is the decoder of a
// UTF-8 character whose bytes may come in two writes, and the cell of the last letter
// drawn, which a combining accent in the next write still joins.
#include "pc/terminal_console.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "pc/control_bytes.h"
#include "pc/palette.h"

namespace pc {

TerminalConsole::TerminalConsole(TextBuffer& screen, TerminalReading reading,
                                 std::function<void(std::span<const std::uint8_t> row)> scrolled_off)
    : buffer_(screen), reading_(reading), core_(screen.cursor_row, screen.cursor_col, screen.cols) {
    core_.scrolled_off = std::move(scrolled_off);
    core_.buffer = &buffer_;
    parser_.terminal = true;
}

struct TerminalConsole::Events {
    TerminalConsole& console;
    std::size_t text(std::span<const std::uint8_t> run) { return console.text(run); }
    bool control(std::uint8_t b) { return console.control(b); }
    bool csi(const CsiSequence& s) { return console.csi(s); }
    void escape(std::uint8_t b) { console.escape(b); }
};

// The decoder's cells, drawn a run at a time.
struct TerminalConsole::Cells {
    explicit Cells(TerminalConsole& c) : console(c) {}

    TerminalConsole& console;
    std::array<std::uint8_t, 256> bytes;  // the first `count` are the run
    std::size_t count = 0;

    void cell(std::uint8_t b) {
        if (count == bytes.size()) flush();
        bytes[count++] = b;
    }
    void join(std::uint8_t b) {
        if (count != 0) {
            bytes[count - 1] = b;
            return;
        }
        // The letter the last write ended with.
        if (const std::optional<LastLetter>& l = console.last_letter_)
            console.core_.screen.put_text(l->row, l->col, std::span<const std::uint8_t>(&b, 1), l->attr);
    }
    void control(char32_t cp) {
        if (cp != U'\t') return;
        flush();
        console.tab();
    }
    void flush() {
        if (count != 0) console.core_.draw(std::span<const std::uint8_t>(bytes.data(), count));
        count = 0;
    }
};

void TerminalConsole::write(std::string_view bytes) {
    write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void TerminalConsole::write(std::span<const std::uint8_t> bytes) {
    core_.screen = buffer_.writer();
    Events events{*this};
    parse_ansi(parser_, bytes, events);
}

void TerminalConsole::finish() {
    core_.screen = buffer_.writer();
    cut_off();
}

std::size_t TerminalConsole::text(std::span<const std::uint8_t> run) {
    if (reading_.utf8) {
        draw_utf8(run);
        return run.size();
    }
    // Code page 437: each byte its glyph, but a tab moves.
    const std::uint8_t* p = run.data();
    const std::uint8_t* const end = p + run.size();
    while (p != end) {
        const void* found = std::memchr(p, 0x09, static_cast<std::size_t>(end - p));
        const std::uint8_t* const piece_end = found != nullptr ? static_cast<const std::uint8_t*>(found) : end;
        core_.draw(std::span<const std::uint8_t>(p, piece_end));
        if (piece_end == end) break;
        tab();
        p = piece_end + 1;
    }
    return run.size();
}

void TerminalConsole::draw_utf8(std::span<const std::uint8_t> run) {
    Cells cells(*this);
    for (const std::uint8_t b : run) utf8_.take(b, cells);
    if (!utf8_.joinable()) {
        cells.flush();
        last_letter_.reset();
        return;
    }
    if (cells.count == 0) return;  // only accents, joined to the last write's letter
    // The last letter alone, to know its cell for an accent in the next write.
    const std::uint8_t letter = cells.bytes[--cells.count];
    cells.flush();
    const bool wrap_first = core_.wrap_pending;
    const int col = core_.col;
    core_.draw(std::span<const std::uint8_t>(&letter, 1));
    last_letter_ = LastLetter{core_.row, wrap_first ? 1 : col, core_.attribute};
}

// Anything but text: a character cut off there is a "?", and no accent joins a letter
// across it.
void TerminalConsole::cut_off() {
    last_letter_.reset();
    if (!utf8_.partial() && !utf8_.joinable()) return;
    Cells cells(*this);
    utf8_.cut(cells);
    cells.flush();
}

// To the next column after a multiple of eight, at most the last; a waiting wrap stays.
void TerminalConsole::tab() {
    if (core_.wrap_pending) return;
    core_.col = std::min((core_.col - 1) / 8 * 8 + 9, core_.cols);
}

bool TerminalConsole::control(std::uint8_t b) {
    cut_off();
    if (b == control_byte::kBell) {
        if (!reading_.utf8) core_.draw(std::span<const std::uint8_t>(&b, 1));
        return true;
    }
    return core_.control(b);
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
// index of the last parameter the code took (38 and 48 take the ones after them). A
// bright background is its colour without intensity, the blink bit set with iCE
// colours. (The colour nearest by RGB distance would be brown for dark grey and for
// bright red: brown lies between them all.)
int TerminalConsole::rendition(const CsiSequence& s, int i, unsigned& c) {
    constexpr unsigned kForeground = ConsoleCore::kForeground, kBackground = ConsoleCore::kBackground;
    constexpr unsigned kBrightForeground = ConsoleCore::kBrightForeground;
    constexpr unsigned kBrightBackground = ConsoleCore::kBrightBackground;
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
    case 27: core_.reverse = false; return i;
    case 28: core_.concealed = false; return i;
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

// The sequences a terminal adds, and erasing in line and display as it reads them (the
// PC's driver erases to the end of the line whatever the parameter says); the PC's own
// for the rest. Those with intermediate bytes mean nothing on a text screen.
bool TerminalConsole::csi(const CsiSequence& s) {
    cut_off();
    if (s.intermediate) return true;
    if (s.private_marker) {
        core_.private_mode(s);
        return true;
    }
    const int count = std::max(s.params[0], 1);
    switch (s.final_byte) {
    case 'm': {
        unsigned c = core_.rendition(s, [this, &s](int i, unsigned& colours) { return rendition(s, i, colours); });
        if ((c & ConsoleCore::kBrightForeground) != 0) c |= 0x08;
        if ((c & ConsoleCore::kBrightBackground) != 0 && reading_.ice) c |= 0x80;
        core_.set_attribute(c);
        return true;
    }
    case 'a':
    case 'e': {
        CsiSequence relative = s;
        relative.final_byte = s.final_byte == 'a' ? 'C' : 'B';
        return core_.csi(relative);
    }
    case 'E':
    case 'F':
        core_.wrap_pending = false;
        core_.row = s.final_byte == 'E' ? std::min(core_.row + count, kRows) : std::max(core_.row - count, 1);
        core_.col = 1;
        return true;
    case 'G':
    case '`':
        core_.wrap_pending = false;
        core_.col = std::clamp(s.param(0, 1), 1, core_.cols);
        return true;
    case 'd':
        core_.wrap_pending = false;
        core_.row = std::clamp(s.param(0, 1), 1, kRows);
        return true;
    case 'J':
        if (s.param(0, 0) == 0 || s.param(0, 0) == 1) {
            core_.carry_out_wrap();
            if (s.param(0, 0) == 0) core_.blank(core_.row, core_.col, kRows, core_.cols);
            else core_.blank(1, 1, core_.row, core_.col);
            return true;
        }
        break;
    case 'K':
        core_.carry_out_wrap();
        if (s.param(0, 0) == 0) core_.blank(core_.row, core_.col, core_.row, core_.cols);
        else if (s.param(0, 0) == 1) core_.blank(core_.row, 1, core_.row, core_.col);
        else if (s.param(0, 0) == 2) core_.blank(core_.row, 1, core_.row, core_.cols);
        return true;
    case 'X':
        core_.carry_out_wrap();
        core_.blank(core_.row, core_.col, core_.row, std::min(core_.col + count - 1, core_.cols));
        return true;
    default: break;
    }
    return core_.csi(s);
}

void TerminalConsole::escape(std::uint8_t b) {
    cut_off();
    if (b == '7') core_.save_cursor();
    else if (b == '8') core_.restore_cursor();
}

}  // namespace pc
