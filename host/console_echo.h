// The program's standard output while a command's output is on the real terminal,
// read by the console's own parser: text goes out as glyphs, CR, LF, BS and BEL act,
// escape sequences are dropped (the real terminal would read them differently from
// the PC's console). A sequence may be split across calls.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "pc/ansi_parser.h"

namespace host {

class ConsoleEcho {
public:
    void translate(std::span<const std::uint8_t> bytes, std::string& out);
    void reset() { parser_ = {}; }

private:
    pc::AnsiParser parser_;
};

}  // namespace host
