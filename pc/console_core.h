// What the PC's console driver (pc/console.h) and the terminal's reading of a file
// (pc/terminal_console.h) share, so that both read what they both know alike: the
// screen they draw on, the cursor and its waiting wrap, the saved cursor, the colours
// as the PC's codes set them, the line feed, and the PC's cursor moves and erases.
//
// Writing past the last column wraps: after a character in the last column the cursor
// waits there, and only what comes next decides. A character, a cursor move up, down,
// forward or back and an erase first carry the wrap out (column 1 of the next row,
// scrolling at row 25), so they act where a PC console, which wraps at once, has them
// act. A CR, LF, BS or cursor placement drops the wrap. So a full-width line followed
// by CR LF takes one row, not two, and a 24-row screen file of full lines printed line
// by line does not scroll its first row away.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "pc/ansi_colours.h"
#include "pc/ansi_parser.h"
#include "pc/text_buffer.h"
#include "pc/text_writer.h"

namespace pc {

struct ConsoleCore {
    ConsoleCore(int& row, int& col, int cols) : row(row), col(col), cols(cols) {}

    // Each reports where a scroll was refused (fewer characters taken, or false);
    // nothing of the refused event is done then.
    std::size_t draw(std::span<const std::uint8_t> run);
    // BS, LF and CR; BEL is each reading's own.
    bool control(std::uint8_t b);
    bool csi(const CsiSequence& s);
    // Set and reset mode: only line wrap (7) has a meaning on a text screen.
    void private_mode(const CsiSequence& s);
    // The PC's codes of a select graphic rendition on the colours; `other(i, c)` takes
    // the code at parameter i that the PC does not know and returns the index of the
    // last parameter it took.
    template <typename Other>
    unsigned rendition(const CsiSequence& s, Other&& other);
    // The colours as text takes them: reverse and concealed laid over.
    void set_attribute(unsigned c);
    void save_cursor();
    void restore_cursor();
    void blank(int from_row, int from_col, int to_row, int to_col);
    bool carry_out_wrap();
    void line_feed();

    // Colours as codes 0, 1, 4, 5 and 30-47 set them: an Attribute, and above it a
    // terminal's bright colours, which stay bright whatever intensity says. Reverse and
    // concealed are modes laid over them, so that a later colour code does not undo
    // them. attribute is what text takes.
    static constexpr unsigned kForeground = 0x07;
    static constexpr unsigned kBackground = 0x70;
    static constexpr unsigned kBrightForeground = 0x100;
    static constexpr unsigned kBrightBackground = 0x200;

    // The text buffer, found once for each write: which buffer is on display cannot
    // change while the console draws.
    TextWriter screen{nullptr, nullptr};
    int& row;  // the cursor, 1-based
    int& col;
    int cols;
    unsigned colours = 0x07;
    bool reverse = false;
    bool concealed = false;
    std::uint8_t attribute = 0x07;
    int saved_row = 1;
    int saved_col = 1;
    bool wrap = true;
    bool wrap_pending = false;  // a character stands in the last column; the next one wraps
    // The PC's write_until_scroll: a scroll is refused, and that it was is noted.
    bool no_scroll = false;
    bool stopped = false;
    // Given each row that scrolls off the top, before it goes.
    std::function<void(std::span<const std::uint8_t> row)> scrolled_off;
    // A screen of its own, which scrolls by moving its window: none for the PC's video.
    TextBuffer* buffer = nullptr;

private:
    bool scroll_refused();
};

// On a colour adapter the underline shows as a blue foreground; reverse swaps the
// colours and leaves intensity and blink with them; concealed text is drawn in the
// background colour without intensity, so that it cannot be seen.
template <typename Other>
unsigned ConsoleCore::rendition(const CsiSequence& s, Other&& other) {
    unsigned c = colours;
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
            reverse = concealed = false;
            break;
        case 1: c |= 0x08; break;
        case 4: c = (c & ~(kForeground | kBrightForeground)) | 0x01; break;
        case 5: c |= 0x80; break;
        case 7: reverse = true; break;
        case 8: concealed = true; break;
        default: i = other(i, c); break;
        }
    }
    colours = c;
    return c;
}

}  // namespace pc
