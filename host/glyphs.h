// Code page 437 bytes as the UTF-8 text a terminal shows, from the PC's character
// generator table (pc::kCp437); 00h shows as a blank.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pc/ansi_parser.h"

namespace host {

std::string_view glyph_utf8(std::uint8_t b);

// The program's standard output while a command's output is on the real terminal,
// read by the console's own parser: text goes out as glyphs, CR, LF, BS and BEL act,
// escape sequences are dropped (the real terminal would read them differently from
// the PC's console). A sequence may be split across calls.
class ConsoleEcho {
public:
    void translate(std::span<const std::uint8_t> bytes, std::string& out);
    void reset() { parser_ = {}; }

private:
    pc::AnsiParser parser_;
};

}  // namespace host
