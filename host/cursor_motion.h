// Cursor movement on the real terminal: the shortest of the ANSI ways to get from where
// the cursor stands to a cell (absolute CUP, relative moves, CR, BS, column and row
// addressing), or nothing when it is there already. Coordinates are 0-based.
#pragma once

#include <string>

namespace host {

struct TermCursor {
    bool known = false;
    int row = 0;
    int col = 0;
    // A glyph was just written in the last column: the terminal waits to wrap, so the
    // column is no base for a relative move and the next glyph would land on the
    // next row.
    bool pending_wrap = false;
};

// glyph_follows: a glyph is written right after the move, so a pending wrap onto
// column 0 of the next row (never the last row: that would scroll) needs no move.
void append_cursor_move(std::string& out, const TermCursor& from, int row, int col, bool glyph_follows,
                        int term_rows);

// The length of what append_cursor_move would append.
int cursor_move_length(const TermCursor& from, int row, int col, bool glyph_follows, int term_rows);

void append_number(std::string& out, int n);

}  // namespace host
