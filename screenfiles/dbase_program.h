// The dBASE program (.prg) that redraws the working region: a border line, then for
// every run of cells in one colour a colour line and a say line at the run's place
// (dBASE counts rows and columns from 0), then the lines of the design's format file,
// which is consumed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/canvas.h"

namespace screenfiles {

// "set color to F[+][*]/B" and a line feed: + for a bright foreground, * for blink.
std::string set_color_line(std::uint8_t attribute);

// The dBASE expression that yields text exactly: the text in double quotes as it is,
// unless it holds a double quote (then apostrophes delimit it; a text holding both
// goes in pieces, each in the quote it does not hold) or a character that no delimiter
// can carry in a program line (0Ah, 0Dh, 1Ah), which is written as chr(n), the pieces
// joined by +.
std::string dbase_string(std::string_view text);

// "@ row,col say " with the expression of text and a line feed.
std::string say_line(int row, int col, std::string_view text);

// The border line and the body for the region; lines end in LF (written as a DOS text
// file). A character 00h is said as the blank the screen shows for it.
std::string encode_dbase_program(const screen::Canvas& canvas, const screen::Region& region, std::uint8_t border);

// Writes NAME.prg, with NAME.fmt (any case) appended and then deleted. Every failure
// is shown on row 25 until a key is pressed and leaves the old NAME.prg and NAME.fmt as they were. Result 0
// when the program was written, -1 otherwise.
int write_dbase_program(const screen::Canvas& canvas, std::string_view name, const screen::Region& region,
                        std::uint8_t border);

}  // namespace screenfiles
