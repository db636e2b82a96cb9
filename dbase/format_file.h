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

// Enter gives 0; the arrows move row (1..24) or column (1..last_col) with wrap-around
// and give 1; any other key beeps and is skipped.
int placement_key(int& row, int& col, int last_col = pc::kCols);

struct Placement {
    int row = 2;
    int col = 2;
};

// The last column a field of `length` cells can start in and still end in its row by
// column 80; column 1 for a field longer than a row.
int last_field_column(int length);

// Moves a highlighted field of `length` cells from row 2, column 2 until Enter, then
// marks it with "@" on the Canvas (Attributes unchanged) and on the screen. The field
// stays inside its row: the columns it can start in end at last_field_column (and it
// starts there when column 2 is past it); of a field longer than a row, the cells up
// to column 80.
Placement place_field(screen::Canvas& canvas, int length);

// The whole command. Fields go anywhere on rows 1..24, whatever the working region.
// A chosen file that is no dBASE database is named on row 25 and the command ends as
// with NONE. Ends the program when a database or menu screen cannot be read. Result 0.
int generate_format_file(screen::Canvas& canvas, std::string_view name);

}  // namespace dbase
