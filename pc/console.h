// The ANSI console driver: the byte stream a program writes to its standard output,
// interpreted the way a PC's ANSI driver does it on a colour adapter. The parser
// (pc/ansi_parser.h) splits the stream into events; the console is their listener that
// writes into the displayed text buffer and moves the hardware cursor of the Video.
// It never talks to a terminal.
//
// The same driver prints a file made elsewhere onto a screen of its own, any number of
// columns wide, reading also what today's terminals do beyond a PC's driver, so that a
// file reads alike wherever the system shows it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "pc/ansi_parser.h"
#include "pc/text_buffer.h"
#include "pc/video.h"

namespace pc {

// How the console reads its stream. By default as the PC's driver. With terminal set,
// as a terminal reads a file made on it as well: tabs move to the next of every eighth
// column; SGR 2 and 22 (normal intensity), 25, 27, 28, 39, 49, the bright colours
// 90-97 and 100-107 and the colours 38;5;N, 48;5;N, 38;2;R;G;B and 48;2;R;G;B, each
// the nearest of the PC's; CSI E, F, G, `, a, d, e and X, erase in display 0 and 1, in
// line 1 and 2, ESC 7 and ESC 8; the sequences a terminal skips are skipped whole.
struct ConsoleReading {
    bool terminal = false;
    // With terminal: the text is UTF-8, each character the code page 437 byte nearest
    // to it (pc::unicode_to_cp437_nearest), a wide one followed by a blank; control
    // characters and marks that take no cell take none.
    bool utf8 = false;
    // With terminal: a bright background sets the blink bit, as iCE colours mean it;
    // otherwise it is shown as its colour without intensity.
    bool ice = false;
};

class Console {
public:
    Console(Video& video, std::function<void()> bell);
    // On a screen of its own, read as reading says. Each row that scrolls off its top
    // is given to scrolled_off first. Bells ring nowhere.
    Console(TextBuffer& screen, ConsoleReading reading,
            std::function<void(std::span<const std::uint8_t> row)> scrolled_off = {});

    void write(std::span<const std::uint8_t> bytes);
    void write(std::string_view bytes);

    // As write, up to the first byte that would scroll the screen (a line feed on row
    // 25, or a waiting wrap carried out there): that one and all after it are left
    // unwritten, so what the screen shows stays. A sequence that would scroll is read
    // and dropped. For the PC's reading; the terminal's reads every byte.
    struct Taken {
        std::size_t bytes;  // read from the start
        bool stopped;       // something would have scrolled
    };
    Taken write_until_scroll(std::span<const std::uint8_t> bytes);
    Taken write_until_scroll(std::string_view bytes);

    // The end of the stream: the bytes of a UTF-8 character cut off there are drawn
    // as "?" each.
    void finish();

    // The colour that text and clearing take, as set by the last select graphic rendition.
    std::uint8_t attribute() const { return attribute_; }

private:
    struct Events;  // what the parser reaches: text, control and csi below

    // The parser's events, acting on screen_. Each tells the parser where a scroll was
    // refused (fewer characters taken, or false); nothing of the refused event is done.
    std::size_t terminal_text(std::span<const std::uint8_t> run);
    std::size_t draw(std::span<const std::uint8_t> run);
    void draw_utf8(std::span<const std::uint8_t> run);
    void flush_utf8();
    void tab();
    bool control(std::uint8_t b);
    bool csi(const CsiSequence& s);
    bool pc_csi(const CsiSequence& s);
    std::optional<bool> terminal_csi(const CsiSequence& s);
    void escape(std::uint8_t b);
    void select_graphic_rendition(const CsiSequence& s);
    template <bool kTerminal>
    void rendition(const CsiSequence& s);
    int terminal_rendition(const CsiSequence& s, int i, unsigned& c);
    bool scroll_refused();
    bool carry_out_wrap();
    void line_feed();
    void blank(int from_row, int from_col, int to_row, int to_col);
    TextWriter writer() const { return video_ != nullptr ? video_->writer() : buffer_->writer(); }

    Video* video_ = nullptr;        // the PC's screen, or
    TextBuffer* buffer_ = nullptr;  // one of its own
    int& row_;                      // the cursor, 1-based
    int& col_;
    int cols_;
    ConsoleReading reading_;
    std::function<void()> bell_;
    std::function<void(std::span<const std::uint8_t>)> scrolled_off_;
    AnsiParser parser_;
    // The text buffer, found once for each write: which buffer is on display cannot
    // change while the console draws.
    TextWriter screen_{nullptr, nullptr};
    // Colours as codes 0, 1, 4, 5 and 30-47 set them: an Attribute, and above it a
    // terminal's bright colours, which stay bright whatever intensity says. Reverse and
    // concealed are modes laid over them, so that a later colour code does not undo
    // them. attribute_ is what text takes.
    static constexpr unsigned kForeground = 0x07;
    static constexpr unsigned kBackground = 0x70;
    static constexpr unsigned kBrightForeground = 0x100;
    static constexpr unsigned kBrightBackground = 0x200;
    unsigned colours_ = 0x07;
    bool reverse_ = false;
    bool concealed_ = false;
    std::uint8_t attribute_ = 0x07;
    int saved_row_ = 1;
    int saved_col_ = 1;
    bool wrap_ = true;
    bool wrap_pending_ = false;  // a character stands in the last column; the next one wraps
    bool no_scroll_ = false;     // in write_until_scroll
    bool stopped_ = false;
    std::array<std::uint8_t, 4> utf8_pending_{};  // the first bytes of a character, its rest to come
    std::size_t utf8_pending_count_ = 0;
    // The cell of the last character a run drew, which a combining mark at the start
    // of the next run still joins (e, then U+0301, is é); gone at anything but text.
    struct LastLetter {
        int row = 0, col = 0;
        std::uint8_t ch = 0, attr = 0;
    };
    std::optional<LastLetter> last_letter_;
};

}  // namespace pc
