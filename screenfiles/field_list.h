// The field list (.dfd): one line per run of "@" in rows 1..24: row, column, length,
// Attribute of the first cell and its escape text, separated by single blanks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "screen/canvas.h"

namespace screenfiles {

// Lines end in LF; the file is written as a DOS text file (CR LF).
std::string encode_field_list(const screen::Canvas& canvas);

// The lines of the field list file that describe a field on the design (row 1..24,
// column 1..80, a length of at least 1), read as the list menus read them; 0 when the
// file does not open.
std::size_t fields_in_file(std::string_view file_name);

}  // namespace screenfiles
