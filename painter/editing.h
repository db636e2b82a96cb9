// The editing keys of the key loop: cursor moves, drawing moves, typing, and the moves
// of cells and whole rows.
#pragma once

#include <cstdint>

#include "painter/editor_state.h"
#include "pc/key_codes.h"
#include "screen/canvas.h"
#include "screen/cursor_step.h"

namespace painter {

screen::Position cursor(const EditorState& st);
void set_cursor(EditorState& st, screen::Position p);
void place_cursor(const EditorState& st);

// Up, Down, Left, Right with their direction: the leave step, the move, the enter step.
void drawing_move(EditorState& st, screen::Canvas& canvas, std::int16_t direction);

// Tab, Shift-Tab, Home, PgUp and PgDn: moves that never draw. False for any other key.
bool cursor_key(EditorState& st, pc::Key key);

void type_character(EditorState& st, screen::Canvas& canvas, std::uint8_t ch);
void insert_blank(EditorState& st, screen::Canvas& canvas);
void delete_at_cursor(EditorState& st, screen::Canvas& canvas);
void erase_to_end(EditorState& st, screen::Canvas& canvas);
void insert_line(EditorState& st, screen::Canvas& canvas);
void repeat_line(EditorState& st, screen::Canvas& canvas);
void delete_line(EditorState& st, screen::Canvas& canvas);
void copy_right(EditorState& st, screen::Canvas& canvas);

}  // namespace painter
