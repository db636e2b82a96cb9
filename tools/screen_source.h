// A screen kept as a text a person can read and diff: the characters as UTF-8, the
// colours as a map of key letters beside them, the rectangle and the border colour.
//
//   # a comment
//   screen MENU                 the base name of the files
//   rect 2 33 2 17              first column, last column, first row, last row
//   border 7                    0..255 (optional, 7 if absent)
//   outputs vrm scr dfd         which files to make (vrm if absent)
//   scr clear                   the .scr begins by clearing the screen (ANSI mode)
//   colour B 1F                 key letter and Attribute in hex; the rest is a comment
//   text                        the rows of the rectangle, padded with blanks
//   ...
//   end
//   colours                     one key per cell; a short row repeats its last key,
//   ...                         missing rows repeat the last row
//   end
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/canvas.h"

namespace tools {

struct ScreenSource {
    std::string name;
    screen::Region rect;
    std::uint8_t border = 7;
    bool want_vrm = true;
    bool want_scr = false;
    bool want_dfd = false;
    bool scr_clear = false;
    screen::Canvas canvas;  // the rectangle's cells; the rest blank in 07h
};

struct ParseResult {
    ScreenSource source;
    std::vector<std::string> errors;  // each "line N: ...", N counted from 1; none when the source is sound
};

ParseResult parse_screen_source(std::string_view text);

}  // namespace tools
