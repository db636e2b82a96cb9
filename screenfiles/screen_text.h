// The ANSI screen file (.scr): one line per row of the region, in one of three text
// modes. The text returned here has LF line ends; it is written as a DOS text file, so
// every LF is stored as CR LF.
#pragma once

#include <cstdint>
#include <string>

#include "screen/canvas.h"

namespace screenfiles {

enum class TextMode { ansi = 1, plain = 2, ascii = 3 };

// The ASCII stand-in of a code page 437 character in the ASCII text mode.
std::uint8_t ascii_replacement(std::uint8_t ch);

// A character that a console acts on instead of showing it (07h rings, 08h steps
// back, 0Ah and 0Dh end lines, 1Ah ends a text file, 1Bh starts a sequence) as the
// nearest glyph that shows as itself: 07h bullet F9h, 08h and 0Ah blocks DBh, 0Dh
// note 0Eh, the arrows 1Ah and 1Bh > and <. Every other character is itself.
std::uint8_t console_stand_in(std::uint8_t ch);

// How many cells of the region hold a character with a stand-in.
int console_characters(const screen::Canvas& canvas, const screen::Region& region);

// In the ANSI mode each line places itself with ESC[row;colf and carries a colour
// sequence wherever the Attribute changes; the first cell always has one, and the last
// written Attribute carries over from row to row. clear_first puts ESC[2J in front
// (ANSI mode only). In every mode a character the console acts on is written as its
// stand-in, so that the file reads back whole.
std::string encode_screen_text(const screen::Canvas& canvas, const screen::Region& region, TextMode mode,
                               bool clear_first);

}  // namespace screenfiles
