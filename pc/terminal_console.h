// The console driver reading a file made on today's terminals, on a screen of its own
// any number of columns wide, as vrmimport prints a file: what the PC's driver knows
// is read by the same code (pc/console_core.h), so that a code page 437 file gives the
// cells the painter shows for it; beyond it, what a terminal reads: tabs to the next
// of every eighth column; SGR 2 and 22 (normal intensity), 25, 27, 28, 39, 49, the
// bright colours 90-97 and 100-107 and the colours 38;5;N, 48;5;N, 38;2;R;G;B and
// 48;2;R;G;B, each the nearest of the PC's; CSI E, F, G, `, a, d, e and X, erase in
// display 0 and 1, in line 1 and 2, ESC 7 and ESC 8; the sequences a terminal skips
// are skipped whole (the parser's terminal grammar). Each row that scrolls off the
// top is handed over first. Nothing rings: a BEL in a code page 437 file is its glyph,
// as the file's other control bytes are, and in a UTF-8 file no cell, as a terminal
// shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "pc/ansi_parser.h"
#include "pc/console_core.h"
#include "pc/text_buffer.h"
#include "pc/utf8_cells.h"

namespace pc {

struct TerminalReading {
    // The text is UTF-8, its characters the cells of the one decoder of outside text
    // (pc/utf8_cells.h); otherwise code page 437 bytes, each its own glyph.
    bool utf8 = false;
    // A bright background sets the blink bit, as iCE colours mean it; otherwise it is
    // shown as its colour without intensity.
    bool ice = false;
};

class TerminalConsole {
public:
    TerminalConsole(TextBuffer& screen, TerminalReading reading,
                    std::function<void(std::span<const std::uint8_t> row)> scrolled_off = {});

    void write(std::span<const std::uint8_t> bytes);
    void write(std::string_view bytes);

    // The end of the stream: a UTF-8 character cut off there is a "?".
    void finish();

    // The colour that text and clearing take, as set by the last select graphic rendition.
    std::uint8_t attribute() const { return core_.attribute; }

private:
    struct Events;  // what the parser reaches
    struct Cells;   // what the decoder of UTF-8 gives, drawn a run at a time

    std::size_t text(std::span<const std::uint8_t> run);
    void draw_utf8(std::span<const std::uint8_t> run);
    void cut_off();
    void tab();
    bool control(std::uint8_t b);
    bool csi(const CsiSequence& s);
    int rendition(const CsiSequence& s, int i, unsigned& c);
    void escape(std::uint8_t b);

    TextBuffer& buffer_;
    TerminalReading reading_;
    ConsoleCore core_;
    AnsiParser parser_;
    Utf8Cells utf8_;
    // The cell of the last character a run drew, which a combining mark at the start
    // of the next run still joins (e, then U+0301, is é).
    struct LastLetter {
        int row = 0, col = 0;
        std::uint8_t attr = 0;
    };
    std::optional<LastLetter> last_letter_;
};

}  // namespace pc
