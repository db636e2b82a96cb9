/*
 * Carries out the editing keys on the design: moving, line drawing, typing, and inserting or
 * deleting cells and whole rows. Cells are read from the Canvas and written through update_cell,
 * so Canvas and screen change together. Edits that shift cells also push a carry to
 * st.field_moves, with the same rows and columns, so that the fields can follow; the two must be
 * changed together. st.direction and st.previous_graph_mode carry the line drawing from one move
 * to the next.
 */
#include "painter/editing.h"

#include "painter/display.h"
#include "painter/line_drawing.h"
#include "screen/screen_ops.h"

namespace painter {

using screen::at;

namespace {

constexpr std::uint8_t kBlank = 0x20;

// Moves one cell to another, rewriting the screen only where the cell changes.
void copy_cell(EditorState& st, screen::DesignCanvas& cv, int row, int col, int from_row, int from_col) {
    const std::uint8_t ch = cv.chars[at(from_row, from_col)];
    const std::uint8_t attr = cv.attrs[at(from_row, from_col)];
    // An equal cell is skipped only if it is not dimmed: a dimmed one matches in the Canvas but
    // not on the screen, and has to be written.
    if (ch != cv.chars[at(row, col)] || attr != cv.attrs[at(row, col)] || st.dimmed[at(row, col)])
        update_cell(st, cv, row, col, ch, attr);
}

void blank_cell(EditorState& st, screen::DesignCanvas& cv, int row, int col, std::uint8_t attr) {
    if (cv.chars[at(row, col)] != kBlank || cv.attrs[at(row, col)] != attr || st.dimmed[at(row, col)])
        update_cell(st, cv, row, col, kBlank, attr);
}

// The colour a drawn or typed cell takes.
std::uint8_t drawing_attribute(const EditorState& st, const screen::Canvas& cv, int row, int col) {
    // With colour off, the cell keeps the Attribute it already has, so drawing over a coloured
    // area does not change its colours.
    return st.colour_on ? st.attribute : cv.attrs[at(row, col)];
}

void move(EditorState& st, screen::Step step) {
    set_cursor(st, screen::step(cursor(st), step, screen::kDesignGrid));
    place_cursor(st);
}

void move_by(EditorState& st, std::int16_t direction) {
    switch (direction) {
    case dir::kUp: move(st, screen::Step::up); break;
    case dir::kDown: move(st, screen::Step::down); break;
    case dir::kLeft: move(st, screen::Step::left); break;
    default: move(st, screen::Step::right); break;
    }
}

// These keys only move: cursor_key writes no cell and leaves the drawing direction as it was.
constexpr screen::KeyStep kCursorKeys[] = {
    {pc::ordinary_key(pc::key::kTab), screen::Step::tab},
    {pc::extended_key(pc::key::kShiftTab), screen::Step::back_tab},
    {pc::extended_key(pc::key::kHome), screen::Step::home},
    {pc::extended_key(pc::key::kPgUp), screen::Step::page_up},
    {pc::extended_key(pc::key::kPgDn), screen::Step::page_down},
};

// Steps 2 and 3 of a drawing move: the move, then the enter step in the line modes.
void move_and_enter(EditorState& st, screen::DesignCanvas& cv, std::int16_t direction) {
    move_by(st, direction);
    // Only the three line modes change the cell entered. The glyph depends on the character
    // already there, so it is read after the move.
    if (st.graph_mode == graph::kSingle || st.graph_mode == graph::kDouble || st.graph_mode == graph::kBold) {
        const int r = st.cursor_row;
        const int c = st.cursor_col;
        const std::uint8_t ch = enter_glyph(st.graph_mode, direction, cv.chars[at(r, c)]);
        update_cell(st, cv, r, c, ch, drawing_attribute(st, cv, r, c));
    }
}

// Rows first..last of the design go `by` rows down (up when negative), and the fields on them.
void carry_rows(EditorState& st, int first, int last, int by, bool copy = false) {
    st.field_moves.carries.push_back({FieldCarry::How::shift, first, last, 1, pc::kCols, by, 0, copy});
}

void shift_rows_down(EditorState& st, screen::DesignCanvas& cv) {
    // Goes from the bottom up, so each row is read before it is overwritten: with the cursor on
    // row 5, 24 takes 23, and so on until 6 takes 5. The old row 24 is lost, and the cursor's row
    // keeps its contents.
    for (int r = screen::kDesignRows; r > st.cursor_row; --r)
        for (int c = 1; c <= pc::kCols; ++c) copy_cell(st, cv, r, c, r - 1, c);
}

}  // namespace

screen::Position cursor(const EditorState& st) { return {st.cursor_row, st.cursor_col}; }

void set_cursor(EditorState& st, screen::Position p) {
    st.cursor_row = p.row;
    st.cursor_col = p.col;
}

void place_cursor(const EditorState& st) { screen::ansi_goto(st.cursor_row, st.cursor_col); }

void drawing_move(EditorState& st, screen::DesignCanvas& cv, std::int16_t direction) {
    if (st.graph_mode != graph::kOff) {
        // The old direction is saved before the new one replaces it, because the glyph left behind
        // depends on both, as a corner does.
        std::int16_t previous = st.direction;
        st.direction = direction;
        // With no earlier move, the line is taken to have come the same way, so it starts
        // straight.
        if (previous == dir::kNone) previous = direction;
        const int r = st.cursor_row;
        const int c = st.cursor_col;
        const std::uint8_t ch =
            leave_glyph(st.graph_mode, st.previous_graph_mode, direction, previous, cv.chars[at(r, c)]);
        // Updated only after leave_glyph has used the old value, which tells it the mode of the
        // move before.
        st.previous_graph_mode = st.graph_mode;
        update_cell(st, cv, r, c, ch, drawing_attribute(st, cv, r, c));
    }
    move_and_enter(st, cv, direction);
}

bool cursor_key(EditorState& st, pc::Key key) {
    const auto p = screen::cursor_step(cursor(st), key, {screen::kDesignGrid, kCursorKeys});
    // A key that is no cursor key changes nothing, and false tells the caller so.
    if (!p) return false;
    set_cursor(st, *p);
    place_cursor(st);
    return true;
}

void type_character(EditorState& st, screen::DesignCanvas& cv, std::uint8_t ch) {
    const int r = st.cursor_row;
    const int c = st.cursor_col;
    update_cell(st, cv, r, c, ch, drawing_attribute(st, cv, r, c));
    // Typing counts as a move to the right, so a line drawn next takes right as its previous
    // direction.
    st.direction = dir::kRight;
    move_and_enter(st, cv, dir::kRight);
}

std::uint8_t blank_attribute(const EditorState& st) { return st.colour_on ? st.attribute : screen::kDefaultAttribute; }

void erase_before_cursor(EditorState& st, screen::DesignCanvas& cv) {
    // The move comes first, so the cell blanked is the one the cursor lands on; the rest of the
    // row does not close up.
    move(st, screen::Step::left);
    blank_cell(st, cv, st.cursor_row, st.cursor_col, blank_attribute(st));
}

void insert_blank(EditorState& st, screen::DesignCanvas& cv) {
    const int r = st.cursor_row;
    // Fields move from the cursor's column to column 79 only, since the cell in column 80 is
    // pushed out. With the cursor in column 80 this range is empty and the cell is just blanked.
    st.field_moves.carries.push_back({FieldCarry::How::shift, r, r, st.cursor_col, pc::kCols - 1, 0, +1});
    // From right to left, so that no cell is overwritten before it has been copied.
    for (int c = pc::kCols; c > st.cursor_col; --c) copy_cell(st, cv, r, c, r, c - 1);
    blank_cell(st, cv, r, st.cursor_col, blank_attribute(st));
}

void delete_at_cursor(EditorState& st, screen::DesignCanvas& cv) {
    const int r = st.cursor_row;
    st.field_moves.carries.push_back({FieldCarry::How::shift, r, r, st.cursor_col + 1, pc::kCols, 0, -1});
    // From left to right, the reverse of insert_blank, because here each cell takes the one to its
    // right.
    for (int c = st.cursor_col; c < pc::kCols; ++c) copy_cell(st, cv, r, c, r, c + 1);
    blank_cell(st, cv, r, pc::kCols, screen::kDefaultAttribute);
}

void erase_to_end(EditorState& st, screen::DesignCanvas& cv) {
    // The cursor's own cell is blanked too, and the blanks take the default Attribute even with
    // colour on.
    for (int c = st.cursor_col; c <= pc::kCols; ++c) blank_cell(st, cv, st.cursor_row, c, screen::kDefaultAttribute);
}

void insert_line(EditorState& st, screen::DesignCanvas& cv) {
    // Row 24 is left out of the carry because its cells drop off the design.
    carry_rows(st, st.cursor_row, screen::kDesignRows - 1, +1);
    shift_rows_down(st, cv);
    for (int c = 1; c <= pc::kCols; ++c) blank_cell(st, cv, st.cursor_row, c, screen::kDefaultAttribute);
}

void repeat_line(EditorState& st, screen::DesignCanvas& cv) {
    // The rows below are recorded first and then the copy into the row they free. No blanking
    // follows, as the shift leaves the cursor's row in place and a second one under it.
    carry_rows(st, st.cursor_row + 1, screen::kDesignRows - 1, +1);
    carry_rows(st, st.cursor_row, st.cursor_row, +1, true);
    shift_rows_down(st, cv);
}

void delete_line(EditorState& st, screen::DesignCanvas& cv) {
    carry_rows(st, st.cursor_row + 1, screen::kDesignRows, -1);
    // From the top down, so each row is read before it is replaced. On row 24 nothing moves up and
    // the row is only blanked.
    for (int r = st.cursor_row; r < screen::kDesignRows; ++r)
        for (int c = 1; c <= pc::kCols; ++c) copy_cell(st, cv, r, c, r + 1, c);
    for (int c = 1; c <= pc::kCols; ++c) blank_cell(st, cv, screen::kDesignRows, c, screen::kDefaultAttribute);
}

void copy_right(EditorState& st, screen::DesignCanvas& cv) {
    // Character and Attribute are read before the move, as the cursor then stands on the target.
    // The Attribute is copied whether colour is on or off.
    const std::uint8_t ch = cv.chars[at(st.cursor_row, st.cursor_col)];
    const std::uint8_t attr = cv.attrs[at(st.cursor_row, st.cursor_col)];
    move(st, screen::Step::right);
    update_cell(st, cv, st.cursor_row, st.cursor_col, ch, attr);
}

}  // namespace painter
