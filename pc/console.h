// The ANSI console driver: the byte stream a program writes to its standard output,
// interpreted the way a PC's ANSI driver does it on a colour adapter. The parser
// (pc/ansi_parser.h) splits the stream into events; the console is their listener that
// writes into the displayed text buffer and moves the hardware cursor of the Video.
// It never talks to a terminal. A file made on today's terminals is read by
// pc/terminal_console.h, which shares this driver's own part (pc/console_core.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "pc/ansi_parser.h"
#include "pc/console_core.h"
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
    std::uint8_t attribute() const { return core_.attribute; }

private:
    struct Events;  // what the parser reaches

    Video& video_;
    std::function<void()> bell_;
    ConsoleCore core_;
    AnsiParser parser_;
};

}  // namespace pc
