#include "painter/editing.h"

#include "painter/display.h"
#include "painter/line_drawing.h"
#include "screen/screen_ops.h"

namespace painter {

using screen::at;

namespace {

constexpr std::uint8_t kBlank = 0x20;

// Moves one cell to another, rewriting the screen only where the cell changes.
void copy_cell(EditorState& st, screen::Canvas& cv, int row, int col, int from_row, int from_col) {
    const std::uint8_t ch = cv.chars[at(from_row, from_col)];
    const std::uint8_t attr = cv.attrs[at(from_row, from_col)];
    if (ch != cv.chars[at(row, col)] || attr != cv.attrs[at(row, col)] || st.dimmed[at(row, col)])
        update_cell(st, cv, row, col, ch, attr);
}

void blank_cell(EditorState& st, screen::Canvas& cv, int row, int col, std::uint8_t attr) {
    if (cv.chars[at(row, col)] != kBlank || cv.attrs[at(row, col)] != attr || st.dimmed[at(row, col)])
        update_cell(st, cv, row, col, kBlank, attr);
}

// The colour a drawn or typed cell takes.
std::uint8_t drawing_attribute(const EditorState& st, const screen::Canvas& cv, int row, int col) {
    return st.colour_on ? st.attribute : cv.attrs[at(row, col)];
}

void move_by(EditorState& st, std::int16_t direction) {
    switch (direction) {
    case dir::kUp: st.cursor_row = row_up(st.cursor_row); break;
    case dir::kDown: st.cursor_row = row_down(st.cursor_row); break;
    case dir::kLeft: st.cursor_col = col_left(st.cursor_col); break;
    default: st.cursor_col = col_right(st.cursor_col); break;
    }
    place_cursor(st);
}

// Steps 2 and 3 of a drawing move: the move, then the enter step in the line modes.
void move_and_enter(EditorState& st, screen::Canvas& cv, std::int16_t direction) {
    move_by(st, direction);
    if (st.graph_mode == graph::kSingle || st.graph_mode == graph::kDouble || st.graph_mode == graph::kBold) {
        const int r = st.cursor_row;
        const int c = st.cursor_col;
        const std::uint8_t ch = enter_glyph(st.graph_mode, direction, cv.chars[at(r, c)]);
        update_cell(st, cv, r, c, ch, drawing_attribute(st, cv, r, c));
    }
}

void shift_rows_down(EditorState& st, screen::Canvas& cv) {
    for (int r = screen::kDesignRows; r > st.cursor_row; --r)
        for (int c = 1; c <= 80; ++c) copy_cell(st, cv, r, c, r - 1, c);
}

}  // namespace

std::int16_t row_up(std::int16_t row) { return row <= 1 ? 24 : static_cast<std::int16_t>(row - 1); }
std::int16_t row_down(std::int16_t row) { return row >= 24 ? 1 : static_cast<std::int16_t>(row + 1); }
std::int16_t col_left(std::int16_t col) { return col <= 1 ? 80 : static_cast<std::int16_t>(col - 1); }
std::int16_t col_right(std::int16_t col) { return col >= 80 ? 1 : static_cast<std::int16_t>(col + 1); }

void place_cursor(const EditorState& st) { screen::ansi_goto(st.cursor_row, st.cursor_col); }

void drawing_move(EditorState& st, screen::Canvas& cv, std::int16_t direction) {
    if (st.graph_mode != graph::kOff) {
        std::int16_t previous = st.direction;
        st.direction = direction;
        if (previous == dir::kNone) previous = direction;
        const int r = st.cursor_row;
        const int c = st.cursor_col;
        const std::uint8_t ch =
            leave_glyph(st.graph_mode, st.previous_graph_mode, direction, previous, cv.chars[at(r, c)]);
        st.previous_graph_mode = st.graph_mode;
        update_cell(st, cv, r, c, ch, drawing_attribute(st, cv, r, c));
    }
    move_and_enter(st, cv, direction);
}

void tab_forward(EditorState& st) {
    st.cursor_col = static_cast<std::int16_t>(st.cursor_col + 10);
    if (st.cursor_col > 80) {
        st.cursor_col = 1;
        st.cursor_row = row_down(st.cursor_row);
    }
    place_cursor(st);
}

void tab_back(EditorState& st) {
    st.cursor_col = static_cast<std::int16_t>(st.cursor_col - 10);
    if (st.cursor_col < 1) {
        st.cursor_col = 80;
        st.cursor_row = row_up(st.cursor_row);
    }
    place_cursor(st);
}

void home(EditorState& st) {
    st.cursor_row = 1;
    st.cursor_col = 1;
    place_cursor(st);
}

void page_up(EditorState& st) {
    st.cursor_row = row_up(st.cursor_row);
    st.cursor_col = 1;
    place_cursor(st);
}

void page_down(EditorState& st) {
    st.cursor_row = row_down(st.cursor_row);
    st.cursor_col = 1;
    place_cursor(st);
}

void type_character(EditorState& st, screen::Canvas& cv, std::uint8_t ch) {
    const int r = st.cursor_row;
    const int c = st.cursor_col;
    update_cell(st, cv, r, c, ch, drawing_attribute(st, cv, r, c));
    st.direction = dir::kRight;
    move_and_enter(st, cv, dir::kRight);
}

void insert_blank(EditorState& st, screen::Canvas& cv) {
    const int r = st.cursor_row;
    for (int c = 80; c > st.cursor_col; --c) copy_cell(st, cv, r, c, r, c - 1);
    blank_cell(st, cv, r, st.cursor_col, st.colour_on ? st.attribute : screen::kDefaultAttribute);
}

void delete_at_cursor(EditorState& st, screen::Canvas& cv) {
    const int r = st.cursor_row;
    for (int c = st.cursor_col; c < 80; ++c) copy_cell(st, cv, r, c, r, c + 1);
    blank_cell(st, cv, r, 80, screen::kDefaultAttribute);
}

void erase_to_end(EditorState& st, screen::Canvas& cv) {
    for (int c = st.cursor_col; c <= 80; ++c) blank_cell(st, cv, st.cursor_row, c, screen::kDefaultAttribute);
}

void insert_line(EditorState& st, screen::Canvas& cv) {
    shift_rows_down(st, cv);
    for (int c = 1; c <= 80; ++c) blank_cell(st, cv, st.cursor_row, c, screen::kDefaultAttribute);
}

void repeat_line(EditorState& st, screen::Canvas& cv) { shift_rows_down(st, cv); }

void delete_line(EditorState& st, screen::Canvas& cv) {
    for (int r = st.cursor_row; r < screen::kDesignRows; ++r)
        for (int c = 1; c <= 80; ++c) copy_cell(st, cv, r, c, r + 1, c);
    for (int c = 1; c <= 80; ++c) blank_cell(st, cv, screen::kDesignRows, c, screen::kDefaultAttribute);
}

void copy_right(EditorState& st, screen::Canvas& cv) {
    const std::uint8_t ch = cv.chars[at(st.cursor_row, st.cursor_col)];
    const std::uint8_t attr = cv.attrs[at(st.cursor_row, st.cursor_col)];
    st.cursor_col = col_right(st.cursor_col);
    place_cursor(st);
    update_cell(st, cv, st.cursor_row, st.cursor_col, ch, attr);
}

}  // namespace painter
