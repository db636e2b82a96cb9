// The dBASE format command: NAME.FMT with a use line for the chosen database and
// indexes, then for every field the user picks and places a colour line and a say, get
// or prompt get line (dBASE counts rows and columns from 0), a prompt's variable made
// first unless it exists, and a read line when anything is to be entered. Placed fields are marked on the Canvas as runs of "@".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/canvas.h"

namespace dbase {

// Enter gives 0; the arrows move row (1..24) or column (1..80) with wrap-around and
// give 1; any other key beeps and is skipped.
int placement_key(int& row, int& col);

struct Placement {
    int row = 2;
    int col = 2;
};

// The cells of a field that reaches past column 80 go on at column 1 of the same row.
int field_column(int col, int k);

// Moves a highlighted field of `length` cells from row 2, column 2 until Enter, then
// marks it with "@" on the Canvas (Attributes unchanged) and on the screen.
Placement place_field(screen::Canvas& canvas, int length);

// The whole command. Fields go anywhere on rows 1..24, whatever the working region.
// Ends the program when a database or menu screen cannot be read. Result 0.
int generate_format_file(screen::Canvas& canvas, std::string_view name);

}  // namespace dbase
