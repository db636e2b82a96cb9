// The ANSI console driver: the byte stream a program writes to its standard output,
// interpreted the way a PC's ANSI driver does it on a colour adapter. The parser
// (pc/ansi_parser.h) splits the stream into events; the console is their listener that
// writes into the displayed text buffer and moves the hardware cursor of the Video.
// It never talks to a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "pc/ansi_parser.h"
#include "pc/video.h"

namespace pc {

class Console {
public:
    Console(Video& video, std::function<void()> bell);

    void write(std::span<const std::uint8_t> bytes);
    void write(std::string_view bytes);

    // As write, up to the first byte that would scroll the screen (a line feed on row
    // 25, or a waiting wrap carried out there): that one and all after it are left
    // unwritten, so what the screen shows stays. A sequence that would scroll is read
    // and dropped.
    struct Taken {
        std::size_t bytes;  // read from the start
        bool stopped;       // something would have scrolled
    };
    Taken write_until_scroll(std::span<const std::uint8_t> bytes);
    Taken write_until_scroll(std::string_view bytes);

    // The colour that text and clearing take, as set by the last select graphic rendition.
    std::uint8_t attribute() const { return attribute_; }

private:
    struct Events;  // what the parser reaches: text, control and csi below

    // The parser's events, acting on screen_. Each tells the parser where a scroll was
    // refused (fewer characters taken, or false); nothing of the refused event is done.
    std::size_t text(std::span<const std::uint8_t> run);
    bool control(std::uint8_t b);
    bool csi(const CsiSequence& s);
    void select_graphic_rendition(const CsiSequence& s);
    bool scroll_refused();
    bool carry_out_wrap();
    void line_feed();
    void blank(int from_row, int from_col, int to_row, int to_col);

    Video& video_;
    std::function<void()> bell_;
    AnsiParser parser_;
    // The displayed text buffer, found once for each write: which buffer is on display
    // cannot change while the console draws.
    TextWriter screen_{nullptr, nullptr};
    // Colours as codes 0, 1, 4, 5 and 30-47 set them; reverse and concealed are modes
    // laid over them, so that a later colour code does not undo them. attribute_ is
    // what text takes.
    std::uint8_t colours_ = 0x07;
    bool reverse_ = false;
    bool concealed_ = false;
    std::uint8_t attribute_ = 0x07;
    int saved_row_ = 1;
    int saved_col_ = 1;
    bool wrap_ = true;
    bool wrap_pending_ = false;  // a character stands in column 80; the next one wraps
    bool no_scroll_ = false;     // in write_until_scroll
    bool stopped_ = false;
};

}  // namespace pc
