// The editing keys of the key loop: cursor moves, drawing moves, typing, and the moves
// of cells and whole rows.
#pragma once

#include <cstdint>

#include "painter/editor_state.h"
#include "screen/canvas.h"

namespace painter {

// Wrap-around steps of the cursor over rows 1..24 and columns 1..80.
std::int16_t row_up(std::int16_t row);
std::int16_t row_down(std::int16_t row);
std::int16_t col_left(std::int16_t col);
std::int16_t col_right(std::int16_t col);

void place_cursor(const EditorState& st);

// Up, Down, Left, Right with their direction: the leave step, the move, the enter step.
void drawing_move(EditorState& st, screen::Canvas& canvas, std::int16_t direction);

// Tab, Shift-Tab, Home, PgUp and PgDn: moves that never draw.
void tab_forward(EditorState& st);
void tab_back(EditorState& st);
void home(EditorState& st);
void page_up(EditorState& st);
void page_down(EditorState& st);

void type_character(EditorState& st, screen::Canvas& canvas, std::uint8_t ch);
void insert_blank(EditorState& st, screen::Canvas& canvas);
void delete_at_cursor(EditorState& st, screen::Canvas& canvas);
void erase_to_end(EditorState& st, screen::Canvas& canvas);
void insert_line(EditorState& st, screen::Canvas& canvas);
void repeat_line(EditorState& st, screen::Canvas& canvas);
void delete_line(EditorState& st, screen::Canvas& canvas);
void copy_right(EditorState& st, screen::Canvas& canvas);

}  // namespace painter
