// The field list (.dfd): one line per run of "@" in rows 1..24: row, column, length,
// Attribute of the first cell and its escape text, separated by single blanks.
#pragma once

#include <string>

#include "screen/canvas.h"

namespace screenfiles {

// Lines end in LF; the file is written as a DOS text file (CR LF).
std::string encode_field_list(const screen::Canvas& canvas);

}  // namespace screenfiles
